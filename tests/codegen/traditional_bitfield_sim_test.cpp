// The traditional grammar's bit-field stores and steps, and its branches on
// a frame byte's bit, on the simulator: fields of every width from 1 to 8
// at every bit offset, signed and unsigned, in a frame byte (constants
// stored bit by bit), behind FSR0 and in program memory (W merged in, the
// field post-incremented and post-decremented); the field must hold the C
// value afterwards, the byte's other bits must not change, the value the
// expression yields must be C's, and the pointers must be where they were.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"
#include "sim_mathlib.h"
#include "sim_ocode.h"
#include "traditional_kids.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/genkrtmp.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

namespace {

// The frame slots used here lie at 0x479 to 0x4F7, apart from the stack, the pointee and the
// temporary, so a stray write to one cannot pass for a right write to another.
constexpr uint32_t kFrame = 0x480;
constexpr uint32_t kStack = 0x600;
constexpr uint32_t kFsr0 = 0x540;
constexpr uint32_t kRom = 0x8000;
constexpr uint32_t kTemp = 0x070;

// The C value of a field of width w holding the bits v: sign-extended to a
// byte when signed.
uint32_t s_field_value(uint32_t v, int32_t w, bool is_signed) {
  // Width 3 gives m = 7. The bits 5 (101) have their top bit set, so a signed field yields 0xFD,
  // that is -3, and an unsigned one 5.
  uint32_t m = (1u << w) - 1;
  v &= m;
  if (is_signed && (v >> (w - 1)) & 1)
    v |= ~m;
  return v & 0xFF;
}

// Each test builds the kids' records, lets run_action produce the rule's code, and then calls
// bench.load, start, set_byte or poke where the byte matters, and go, in that order.
class TraditionalBitfieldSimTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    tmp_enter_main();
  }
  // Puts the machine in a junk state with known stack and frame pointers. The byte under test is
  // written or read only after this call, because the reset refills data memory.
  void start() {
    sim::Core &core = bench.core();
    reset_with_junk(core, rng, 0xF80);
    core.set_w(static_cast<uint8_t>(rng()));
    // A random bank keeps the code under test from passing by relying on a bank that happened to
    // be selected.
    core.set_bsr(static_cast<uint8_t>(rng() & 0x0F));
    core.set_fsr(1, kStack);
    core.set_fsr(2, kFrame);
    // These values differ from kFsr0 and kRom, so pointers_back can hold only if the kid's own
    // code loaded the pointer and the rule then restored or kept it.
    core.set_fsr(0, 0x0123);
    core.set_tblptr(0x004321);
  }
  // Runs the loaded code and checks that both stack pointers survive. The result is also false
  // after an earlier failed expectation in the same test, so callers leave their loops instead of
  // repeating the failure.
  bool go() {
    sim::RunResult r = bench.core().call(sim::OcodeBench::kOrigin);
    EXPECT_EQ(r.stop, sim::Stop::Returned) << sim::stop_name(r.stop) << " " << r.detail;
    EXPECT_EQ(bench.core().fsr(2), kFrame);
    EXPECT_EQ(bench.core().fsr(1), kStack);
    return r.stop == sim::Stop::Returned && !HasFailure();
  }
  // The code of a kid that points FSR0 (or TBLPTR) at the field's byte.
  static ocode *pointer_code(bool rom) {
    code_list code{1, "t.c"};
    uint32_t at = rom ? kRom : kFsr0;
    symbol_t *low = rom ? TBLPTRLsym : FSR0Lsym;
    // The pointer is loaded byte by byte from the low one: 0x540 becomes 0x40 and then 0x05, and
    // TBLPTR takes a third byte. Every step goes through W, so whatever W held before is lost.
    for (int i = 0; i < (rom ? 3 : 2); i++) {
      code.add(ikr_MOVLW(static_cast<int32_t>((at >> (8 * i)) & 0xFF)));
      code.add(ikr_MOVWF(low, i));
    }
    return code.list;
  }
  // The field's record behind the pointer.
  static attrib_record pointed(int32_t b, int32_t w, bool is_signed, bool rom) {
    attrib_record r{};
    // The location names the register that dereferences the pointer, so loading the pointer is
    // left to the instruction list attached below.
    r.loc = {rom ? TBLPTRDEREFsym : INDF0sym, 0};
    r.bitf = {b, w, is_signed ? 1 : 0};
    r.ilist = pointer_code(rom);
    return r;
  }
  uint8_t byte_at(bool rom) { return rom ? bench.core().program_byte(kRom) : bench.core().peek(kFsr0); }
  void set_byte(bool rom, uint8_t v) {
    if (rom)
      bench.core().write_program_byte(kRom, v);
    else
      bench.core().poke(kFsr0, v);
  }
  void pointers_back(bool rom) {
    if (rom)
      EXPECT_EQ(bench.core().tblptr(), kRom);
    else
      EXPECT_EQ(bench.core().fsr(0), kFsr0);
  }

  sim::OcodeBench bench{false, 12};
  // The fixed seed repeats the same values on every run, so a failure can be reproduced.
  std::mt19937 rng{193};
};

TEST_F(TraditionalBitfieldSimTest, ConstantsIntoFrameFieldsChangeOnlyTheFieldsBits) {
  struct row {
    int rule;
    bool one_bit, at_base;
  };
  // Two of the rules take only offset 0, and two are tried with one-bit fields alone, hence the
  // flags that narrow the loops.
  for (const row &r :
       std::vector<row>{{3854, false, false}, {3855, true, false}, {3856, true, true}, {3857, false, true}}) {
    for (int32_t w = 1; w <= (r.one_bit ? 1 : 8); w++)
      for (int32_t b = 0; b + w <= 8; b++)
        for (bool is_signed : {false, true})
          for (int32_t k : r.at_base ? std::vector<int32_t>{0} : std::vector<int32_t>{-7, 6, 119}) {
            SCOPED_TRACE(std::to_string(r.rule) + " width " + std::to_string(w) + " at bit " + std::to_string(b) +
                         (is_signed ? " signed" : "") + " frame " + std::to_string(k));
            // Several constants are wider than the narrow fields, to check that the surplus bits
            // are dropped: 9 in a field of width 3 stores 1.
            for (uint32_t c : {0u, 1u, 5u, 6u, 9u, 0x7Fu, 0x80u, 0xFFu, static_cast<uint32_t>(rng() & 0xFF)}) {
              action_records in;
              in.kid[0] = at_loc(nullptr, k);
              in.kid[0].bitf = {b, w, is_signed ? 1 : 0};
              action_records out = run_action(2, r.rule, tree_node(I_MOV8, nullptr, byte_leaf(c)), in);
              // The expression's value is what the field holds after the store, not the constant:
              // 5 in a signed field of width 3 yields 0xFD.
              EXPECT_EQ(static_cast<uint32_t>(out.own.icnst), s_field_value(c, w, is_signed)) << "c " << c;
              bench.load(out.own.ilist);
              start();
              uint8_t old = bench.core().peek(kFrame + k);
              if (!go())
                return;
              // For width 3 at bit 2 the mask is 0x1C. The constant 9 shifts to 0x24, of which
              // 0x04 lands in the field, and the bits outside 0x1C must keep their old state.
              uint32_t m = ((1u << w) - 1) << b;
              EXPECT_EQ(bench.core().peek(kFrame + k), ((old & ~m) | ((c << b) & m)) & 0xFF) << "c " << c;
            }
          }
  }
}

TEST_F(TraditionalBitfieldSimTest, WIsMergedIntoAFieldBehindFsr0OrTblptr) {
  for (bool rom : {false, true})
    for (int32_t w = 1; w <= 8; w++)
      for (int32_t b = 0; b + w <= 8; b++) {
        SCOPED_TRACE(std::string(rom ? "rom" : "ram") + " width " + std::to_string(w) + " at bit " +
                     std::to_string(b));
        for (int round = 0; round < 6; round++) {
          // The first two rounds clear and set the whole field, and the others mix the bits.
          uint32_t v = round == 0 ? 0 : round == 1 ? 0xFF : rng() & 0xFF;
          action_records in;
          in.kid[0] = pointed(b, w, false, rom);
          code_list value{1, "t.c"};
          value.add(ikr_MOVLW(static_cast<int32_t>(v)));
          in.kid[1].ilist = value.list;
          action_records out = run_action(2, rom ? 3868 : 3867, tree_node(I_MOV8), in);
          // The fresh temporary that holds W while the pointer is loaded.
          ASSERT_NE(out.kid[1].loc.sym, nullptr);
          // The temporary is known only once the rule has run, so its symbol gets an address here,
          // before loading. Subtracting the offset puts the byte itself at kTemp: with offset 2
          // the symbol lies at 0x6E.
          bench.symbols().data[out.kid[1].loc.sym->name] = kTemp - static_cast<uint32_t>(out.kid[1].loc.offset);
          bench.load(out.own.ilist);
          start();
          uint8_t old = static_cast<uint8_t>(rng());
          set_byte(rom, old);
          if (!go())
            return;
          uint32_t m = ((1u << w) - 1) << b;
          EXPECT_EQ(byte_at(rom), ((old & ~m) | ((v << b) & m)) & 0xFF) << "v " << v;
          pointers_back(rom);
        }
      }
}

TEST_F(TraditionalBitfieldSimTest, AStepOfAFieldLeavesTheOldValueInTheFirstArgument) {
  struct row {
    int rule;
    bool rom, decrement;
  };
  for (const row &r :
       std::vector<row>{{3923, false, false}, {3925, false, true}, {3929, true, false}, {3931, true, true}})
    for (int32_t w = 1; w <= 8; w++)
      for (int32_t b = 0; b + w <= 8; b++)
        for (bool is_signed : {false, true}) {
          SCOPED_TRACE(std::to_string(r.rule) + " width " + std::to_string(w) + " at bit " + std::to_string(b) +
                       (is_signed ? " signed" : ""));
          action_records in;
          in.kid[0] = pointed(b, w, is_signed, r.rom);
          action_records out = run_action(2, r.rule, tree_node(I_NOP), in);
          EXPECT_EQ(out.own.loc.sym, AARGB0sym);
          // The code depends on the field's shape but not on its contents, so one load serves all
          // values below.
          bench.load(out.own.ilist);
          uint32_t m = (1u << w) - 1;
          // Every value of the field: 0, its top (which wraps) and the rest.
          for (uint32_t x = 0; x <= m; x += (m > 16 ? 7 : 1)) {
            // Above width 4 the loop moves in steps of 7 and can miss the top value: at width 8 it
            // ends at 252. Adding m to each pass makes sure the wrapping case is run.
            for (uint32_t field : {x, m}) {
              start();
              // The field's bits are cleared in a random byte before the value is put in, so its
              // neighbours are random too.
              uint8_t old = static_cast<uint8_t>((rng() & ~(m << b)) | (field << b));
              set_byte(r.rom, old);
              if (!go())
                return;
              // The mask makes the step wrap within the field: at width 3, 7 + 1 gives 0 and 0 - 1
              // gives 7.
              uint32_t stepped = (r.decrement ? field - 1 : field + 1) & m;
              EXPECT_EQ(bench.core().peek(sim::math_register_addresses().at("__AARGB0")),
                        s_field_value(field, w, is_signed))
                  << "field " << field;
              EXPECT_EQ(byte_at(r.rom), ((old & ~(m << b)) | (stepped << b)) & 0xFF) << "field " << field;
              pointers_back(r.rom);
              if (HasFailure())
                return;
            }
          }
        }
}

TEST_F(TraditionalBitfieldSimTest, AnIncrementOfSevenInAThreeBitFieldStoresZero) {
  for (bool is_signed : {false, true}) {
    action_records in;
    in.kid[0] = pointed(2, 3, is_signed, false);
    bench.load(run_action(2, 3923, tree_node(I_NOP), in).own.ilist);
    start();
    // The byte is 0x9F: bits 2 to 4 hold 7 and the neighbours are 0x83. A carry out of the field
    // would show in bit 5.
    set_byte(false, 0x1C | 0x83);
    ASSERT_TRUE(go());
    EXPECT_EQ(byte_at(false), 0x83);
    // The old value 7 reads as -1 in a signed field of three bits, hence 0xFF.
    EXPECT_EQ(bench.core().peek(sim::math_register_addresses().at("__AARGB0")), is_signed ? 0xFF : 7);
  }
}

TEST_F(TraditionalBitfieldSimTest, ABranchOnAFrameBytesBitIsTakenExactlyWhenTheBitIsSetOrClear) {
  symbol_t *target = make_label("target");
  for (int rule : {3974, 3975, 3976, 3977})
    for (int32_t k : rule >= 3976 ? std::vector<int32_t>{0} : std::vector<int32_t>{-4, 3, 0})
      for (int32_t bit = 0; bit < 8; bit++) {
        SCOPED_TRACE(std::to_string(rule) + " frame " + std::to_string(k) + " bit " + std::to_string(bit));
        action_records in;
        in.kid[0] = at_loc(nullptr, k);
        // Only the bit number is set; the branch rules are given no field width.
        in.kid[0].bitf.offset = bit;
        pcodell_t *node = tree_node(I_IF);
        node->data.jmp.label = target;
        // Not taken: W := 1; taken: W := 2 at the label.
        code_list code{1, "t.c"};
        code.list = run_action(2, rule, node, in).own.ilist;
        code.add(ikr_MOVLW(1));
        code.add(ikr_RETURN(0));
        code.add(objLabel(target, 1, "t.c"));
        code.add(ikr_MOVLW(2));
        bench.load(code.list);
        // For bit 3 the bytes are 0, 0xFF, 0x08, 0xF7 and a random one, so the tested bit is seen
        // both alone set and alone clear, and a test of a wrong bit shows.
        for (uint32_t v : {0u, 0xFFu, 1u << bit, 0xFFu ^ (1u << bit), static_cast<uint32_t>(rng() & 0xFF)}) {
          start();
          bench.core().poke(kFrame + k, static_cast<uint8_t>(v));
          ASSERT_TRUE(go());
          bool set = (v >> bit) & 1;
          bool when_set = rule == 3974 || rule == 3976;
          // Rules 3974 and 3976 branch on a set bit, the other two on a clear one. With 3975 and a
          // clear bit both sides are false, hence equal, and W must be 2.
          EXPECT_EQ(bench.core().w(), set == when_set ? 2 : 1) << "byte " << v;
        }
      }
}

} // namespace
