// The file instructions made from the description's operand roles
// (ikr_on_file, ikr_on_frame) are the records of each instruction's own
// constructor, for every file instruction the description lists.
#include <cstring>
#include <functional>
#include <map>

#include "fixture.h"

#include "codegen/inst.h"

namespace {

// Walks the instruction descriptions, picks those with a file operand, and builds each one twice:
// through the generic makers and through the dedicated constructor found in a table keyed by
// opcode. The two records are then compared slot by slot. A final count ties the table to the
// descriptions, so an instruction added to one side alone makes the test fail.
class InstOnFileTest : public CodegenTest {};

using file_maker = std::function<inst *(symbol_t *, int32_t, int32_t)>;
using frame_maker = std::function<inst *(int32_t, int32_t)>;

// Both makers end in one extra value, which is a destination or a bit number depending on the
// instruction. Constructors that have neither drop it, so that all fit one signature.
struct makers {
  file_maker file;
  frame_maker frame;
};

// The instructions' own constructors, by type.
std::map<InstType, makers> s_own_constructors() {
  std::map<InstType, makers> own;
  // These instructions share one constructor that takes the opcode. The lambdas capture op by
  // value because they are called long after the loop variable is gone.
  for (InstType op : {ADDWF, ADDWFC, ANDWF, COMF, DCFSNZ, DECF,   DECFSZ, INCF,   INCFSZ, INFSNZ, IORWF,
                      MOVF,  RLCF,   RLNCF, RRCF, RRNCF,  SUBFWB, SUBWF,  SUBWFB, SWAPF,  XORWF})
    own[op] = {[op](symbol_t *s, int32_t o, int32_t d) { return ikr_opWF(op, s, o, d); },
               [op](int32_t k, int32_t d) { return ikr_opWF_idx(op, k, d); }};
  own[MOVWF] = {[](symbol_t *s, int32_t o, int32_t) { return ikr_MOVWF(s, o); },
                [](int32_t k, int32_t) { return ikr_MOVWF_idx(k); }};
  own[MULWF] = {[](symbol_t *s, int32_t o, int32_t) { return ikr_MULWF(s, o); },
                [](int32_t k, int32_t) { return ikr_MULWF_idx(k); }};
  own[TSTFSZ] = {[](symbol_t *s, int32_t o, int32_t) { return ikr_TSTFSZ(s, o); },
                 [](int32_t k, int32_t) { return ikr_TSTFSZ_idx(k); }};
  own[CPFSLT] = {[](symbol_t *s, int32_t o, int32_t) { return ikr_CPFSLT(s, o); },
                 [](int32_t k, int32_t) { return ikr_CPFSLT_idx(k); }};
  own[CPFSGT] = {[](symbol_t *s, int32_t o, int32_t) { return ikr_CPFSGT(s, o); },
                 [](int32_t k, int32_t) { return ikr_CPFSGT_idx(k); }};
  own[CPFSEQ] = {[](symbol_t *s, int32_t o, int32_t) { return ikr_CPFSEQ(s, o); },
                 [](int32_t k, int32_t) { return ikr_CPFSEQ_idx(k); }};
  own[SETF] = {[](symbol_t *s, int32_t o, int32_t) { return ikr_SETF(s, o); },
               [](int32_t k, int32_t) { return ikr_SETF_idx(k); }};
  own[CLRF] = {[](symbol_t *s, int32_t o, int32_t) { return ikr_CLRF(s, o); },
               [](int32_t k, int32_t) { return ikr_CLRF_idx(k); }};
  own[NEGF] = {[](symbol_t *s, int32_t o, int32_t) { return ikr_NEGF(s, o); },
               [](int32_t k, int32_t) { return ikr_NEGF_idx(k); }};
  // From here on the last value is a bit number, not a destination.
  own[BCF] = {[](symbol_t *s, int32_t o, int32_t b) { return ikr_BCF(s, o, b); },
              [](int32_t k, int32_t b) { return ikr_BCF_idx(k, b); }};
  own[BSF] = {[](symbol_t *s, int32_t o, int32_t b) { return ikr_BSF(s, o, b); },
              [](int32_t k, int32_t b) { return ikr_BSF_idx(k, b); }};
  own[BTG] = {[](symbol_t *s, int32_t o, int32_t b) { return ikr_BTG(s, o, b); },
              [](int32_t k, int32_t b) { return ikr_BTG_idx(k, b); }};
  own[BTFSC] = {[](symbol_t *s, int32_t o, int32_t b) { return ikr_BTFSC(s, o, b); },
                [](int32_t k, int32_t b) { return ikr_BTFSC_idx(k, b); }};
  own[BTFSS] = {[](symbol_t *s, int32_t o, int32_t b) { return ikr_BTFSS(s, o, b); },
                [](int32_t k, int32_t b) { return ikr_BTFSS_idx(k, b); }};
  return own;
}

// Both records alike, operand by operand.
void expect_same(const inst *made, const inst *own, const char *what) {
  EXPECT_EQ(made->opcode, own->opcode) << what;
  EXPECT_EQ(made->is_inline, own->is_inline) << what;
  // All four slots are compared, including unused ones, so a stray operand shows as a type
  // mismatch.
  for (int i = 0; i < 4; i++) {
    const inst_operand &a = made->operand[i];
    const inst_operand &b = own->operand[i];
    EXPECT_EQ(a.type, b.type) << what << " operand " << i;
    EXPECT_EQ(a.offset, b.offset) << what << " operand " << i;
    EXPECT_EQ(a.reloct, b.reloct) << what << " operand " << i;
    // The value is read only when both sides hold the same kind of operand. If the kinds differ,
    // the type check above has already reported it.
    if (a.type == SYMBOL_OP && b.type == SYMBOL_OP) {
      EXPECT_EQ(a.data.symbol.sym, b.data.symbol.sym) << what << " operand " << i;
    } else if (a.type == LITERAL_OP && b.type == LITERAL_OP) {
      EXPECT_EQ(a.data.literal, b.data.literal) << what << " operand " << i;
    }
  }
}

TEST_F(InstOnFileTest, EveryFileInstructionIsItsOwnConstructorsRecord) {
  // One symbol of each range, so that both outcomes of the access bit are covered.
  symbol_t *banked = make_variable("x", FAR_RANGE);
  symbol_t *near = make_variable("n", NEAR_RANGE);
  std::map<InstType, makers> own = s_own_constructors();
  size_t checked = 0;
  for (size_t i = 0; i < mg_desc_KRENH_count; i++) {
    const MgInstDesc &desc = mg_desc_KRENH[i];
    // A negative index means the description has no operand in that role.
    if (mgDescOperandIndex(&desc, MG_ROLE_FILE) < 0)
      continue;
    const char *name = getInstName(desc.type);
    auto found = own.find(desc.type);
    // This must be an assertion that ends the test, since found is dereferenced below.
    ASSERT_NE(found, own.end()) << name << " has a file operand but no constructor";
    for (symbol_t *s : {banked, near}) {
      for (int32_t value : {0, 1, 5}) {
        // A destination is 0 or 1, so 5 is tried only where the value is a bit number. ADDWF runs
        // with 0 and 1, BCF with 0, 1 and 5, each for both symbols.
        if (value > 1 && mgDescOperandIndex(&desc, MG_ROLE_BIT) < 0)
          continue;
        expect_same(ikr_on_file(desc.type, s, 3, value), found->second.file(s, 3, value), name);
      }
    }
    // 0x1FE does not fit in eight bits, so both makers must also treat an oversized index alike.
    for (int32_t k : {0, 7, 0x1FE})
      expect_same(ikr_on_frame(desc.type, k, 1), found->second.frame(k, 1), name);
    checked++;
  }
  // Each description checked was found in the table, so a smaller count means a table entry that
  // no description with a file operand matched.
  EXPECT_EQ(checked, own.size());
}

} // namespace
