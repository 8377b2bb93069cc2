// Running output-code lists on the simulator: literal branch distances
// counted as the code generator counts them, labels, symbol operands by
// relocation type, the bit-test branches, long branch forms and the
// refusals of lists that cannot be laid out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "sim_asm.h"
#include "sim_ocode.h"
#include "symbols/symtbl.h"

namespace sim {
namespace {

// Builds lists of hand-made records (no compiler code runs) and frees them.
class ListBuilder {
public:
  ~ListBuilder() {
    for (void *p : owned_)
      std::free(p);
  }

  symbol_t *symbol(const char *name) {
    auto *sym = make<symbol_t>();
    sym->name = const_cast<char *>(name);
    return sym;
  }

  ocode *element(int32_t type) {
    auto *oc = make<ocode>();
    oc->type = type;
    return oc;
  }

  // An instruction with up to three operands.
  ocode *ins(InstType op, std::vector<inst_operand> operands = {}) {
    auto *record = make<inst>();
    record->opcode = static_cast<int32_t>(op);
    for (size_t i = 0; i < operands.size(); ++i)
      record->operand[i] = operands[i];
    ocode *oc = element(OC_INST);
    oc->data.inst.ins = record;
    return oc;
  }

  ocode *label(symbol_t *sym) {
    ocode *oc = element(OC_LABEL);
    oc->data.label.sym = sym;
    return oc;
  }

  ocode *branch(int32_t kind, int32_t distance) {
    ocode *oc = element(kind);
    oc->data.branch.type = LITERAL_BRANCH;
    oc->data.branch.literal = distance;
    return oc;
  }

  ocode *branch_to(int32_t kind, symbol_t *label) {
    ocode *oc = element(kind);
    oc->data.branch.type = SYMBOL_BRANCH;
    oc->data.branch.label = label;
    return oc;
  }

  // A bit test of symbol+offset (banked as given) or, with a null symbol, of
  // frame byte `offset`.
  ocode *bit_test(int32_t kind, symbol_t *sym, int32_t offset, int32_t bit, int32_t distance) {
    ocode *oc = branch(kind, distance);
    auto &test = oc->data.branch.data;
    test.src_type = sym ? SRC_SYM : SRC_IDX;
    test.sym = sym;
    test.idx = offset;
    test.offset = sym ? offset : 0;
    test.bit = bit;
    return oc;
  }

  static inst_operand lit(int32_t value) {
    inst_operand op{};
    op.type = LITERAL_OP;
    op.data.literal = value;
    return op;
  }

  static inst_operand sym(symbol_t *s, int32_t offset, int16_t reloct) {
    inst_operand op{};
    op.type = SYMBOL_OP;
    op.data.symbol.sym = s;
    op.offset = offset;
    op.reloct = reloct;
    return op;
  }

  // Links the elements into one list and returns its head.
  static ocode *chain(std::vector<ocode *> elements) {
    for (size_t i = 0; i < elements.size(); ++i) {
      elements[i]->prev = i ? elements[i - 1] : nullptr;
      elements[i]->next = i + 1 < elements.size() ? elements[i + 1] : nullptr;
    }
    return elements.empty() ? nullptr : elements[0];
  }

private:
  template <typename T> T *make() {
    auto *p = static_cast<T *>(std::calloc(1, sizeof(T)));
    owned_.push_back(p);
    return p;
  }
  std::vector<void *> owned_;
};

using B = ListBuilder;

// File operand in the access bank's register half (an SFR by name) or of a
// banked variable.
inst_operand s_file(symbol_t *s, int32_t offset = 0) { return B::sym(s, offset, RELOCT_FILE); }

struct Fixture {
  ListBuilder b;
  OcodeBench bench;
  symbol_t *x = b.symbol("x"), *y = b.symbol("y"), *z = b.symbol("z");
  symbol_t *wreg = b.symbol("WREG"), *status = b.symbol("STATUS");

  explicit Fixture(bool extended = true) : bench(extended) {
    bench.symbols().data["x"] = 0x0A0;
    bench.symbols().data["y"] = 0x0B0;
    bench.symbols().data["z"] = 0x0C0;
  }

  // MOVF s,W or another byte operation on a banked variable (bank 0 here).
  ocode *op(InstType type, symbol_t *s, int32_t d, int32_t offset = 0) {
    return b.ins(type, {s_file(s, offset), B::lit(d), B::lit(1)});
  }
  ocode *movff(symbol_t *from, symbol_t *to) { return b.ins(MOVFF, {B::sym(from, 0, RELOCT_MOVFF_SRC)}); }
  ocode *movff2(symbol_t *to) { return b.ins(WORD2, {B::sym(to, 0, RELOCT_MOVFF_DST)}); }
};

// BZ and BNZ with literal distances: the MOVFF in between is two elements,
// its instruction and its WORD2; the label is not counted.
TEST(SimOcode, LiteralDistancesCountTwoWordInstructionsAsTwo) {
  for (InstType skip_when : {BZ, BNZ}) {
    for (uint8_t x : {0, 5}) {
      Fixture f;
      ocode *list = B::chain({
          f.op(MOVF, f.x, 0),                              // Z from x
          f.b.branch(skip_when == BZ ? OC_BZ : OC_BNZ, 5), // 0
          f.movff(f.x, f.y), f.movff2(f.y),                // 1, 2
          f.b.label(f.b.symbol("inside")),                 // not counted
          f.op(INCF, f.z, 1),                              // 3
          f.b.ins(MOVLW, {B::lit(0x77)}),                  // 4
          f.b.ins(MOVWF, {s_file(f.z, 1), B::lit(1)}),     // 5: the target
      });
      f.bench.core().poke(0x0A0, x);
      f.bench.core().poke(0x0B0, 0xEE);
      RunResult r = f.bench.run(list);
      ASSERT_EQ(r.stop, Stop::Returned) << r.detail;
      bool taken = (x == 0) == (skip_when == BZ);
      EXPECT_EQ(f.bench.core().peek(0x0B0), taken ? 0xEE : x) << getInstName(skip_when) << " x=" << int(x);
      EXPECT_EQ(f.bench.core().peek(0x0C0), taken ? 0 : 1);
      EXPECT_EQ(f.bench.core().peek(0x0C1), taken ? x : 0x77) << "distance 5 lands after the MOVLW";
    }
  }
}

// A backward literal branch: DECF and BNZ -1 count a byte down to zero; an
// instruction branch with a literal offset counts like a pseudo-branch of
// offset + 1.
TEST(SimOcode, BackwardLiteralBranchesLoop) {
  Fixture f;
  ocode *list = B::chain({
      f.b.ins(MOVLW, {B::lit(10)}),
      f.op(INCF, f.y, 1), // loop: y counts the rounds
      f.b.ins(DECF, {s_file(f.wreg), B::lit(1), B::lit(0)}),
      f.b.branch(OC_BNZ, -2),
      f.b.ins(BRA, {B::lit(1)}), // over the next instruction
      f.op(INCF, f.z, 1),
  });
  ASSERT_EQ(f.bench.run(list).stop, Stop::Returned);
  EXPECT_EQ(f.bench.core().peek(0x0B0), 10);
  EXPECT_EQ(f.bench.core().peek(0x0C0), 0);
}

// Operands by relocation type: the bytes of an address for literals, the
// 12-bit addresses of MOVFF and LFSR, and a call of a support routine.
TEST(SimOcode, SymbolOperandsTakeTheirRelocatedPart) {
  Fixture f;
  symbol_t *far = f.b.symbol("far"), *postinc0 = f.b.symbol("POSTINC0"), *div = f.b.symbol("__div16u");
  symbol_t *postinc1 = f.b.symbol("POSTINC1"), *postdec1 = f.b.symbol("POSTDEC1"), *indf1 = f.b.symbol("INDF1");
  f.bench.symbols().data["far"] = 0x5A7;
  ocode *list = B::chain({
      f.b.ins(MOVLW, {B::sym(far, 2, RELOCT_LOW)}),
      f.b.ins(MOVWF, {s_file(f.x), B::lit(1)}),
      f.b.ins(MOVLW, {B::sym(far, 2, RELOCT_HIGH)}),
      f.b.ins(MOVWF, {s_file(f.x, 1), B::lit(1)}),
      f.b.ins(LFSR, {B::lit(0), B::sym(far, 0, RELOCT_LFSR_1)}),
      f.b.ins(WORD2, {B::sym(far, 0, RELOCT_LFSR_2)}),
      // 100 / 7 by the support routine: right operand pushed first
      f.b.ins(MOVLW, {B::lit(7)}),
      f.b.ins(MOVWF, {s_file(postinc1), B::lit(0)}),
      f.b.ins(CLRF, {B::sym(postinc1, 0, RELOCT_LOW), B::lit(0)}),
      f.b.ins(MOVLW, {B::lit(100)}),
      f.b.ins(MOVWF, {s_file(postinc1), B::lit(0)}),
      f.b.ins(CLRF, {B::sym(postinc1, 0, RELOCT_LOW), B::lit(0)}),
      f.b.ins(CALL, {B::sym(div, 0, RELOCT_CALL), B::lit(0)}),
      f.b.ins(WORD2, {B::sym(div, 0, RELOCT_WORD2)}),
      f.b.ins(MOVF, {s_file(postdec1), B::lit(1), B::lit(0)}),
      f.movff(postdec1, f.z),
      f.movff2(f.z),
      f.b.ins(MOVFF, {B::sym(indf1, 0, RELOCT_MOVFF_SRC)}),
      f.b.ins(WORD2, {B::sym(f.y, 0, RELOCT_MOVFF_DST)}),
      f.b.ins(MOVF, {s_file(postinc0), B::lit(1), B::lit(0)}),
  });
  Core &core = f.bench.core();
  core.set_fsr(1, 0x300);
  RunResult r = f.bench.run(list);
  ASSERT_EQ(r.stop, Stop::Returned) << r.detail;
  EXPECT_EQ(core.peek_value(0x0A0, 2), 0x5A9u);
  EXPECT_EQ(core.fsr(0), 0x5A8);  // LFSR, then one step through POSTINC0
  EXPECT_EQ(core.peek(0x0C0), 0); // quotient 14: high byte, then low byte
  EXPECT_EQ(core.peek(0x0B0), 14);
  EXPECT_EQ(core.fsr(1), 0x300);
}

// Bit-test branches on a banked symbol and on a frame byte (indexed), with
// literal and label targets.
TEST(SimOcode, BitTestBranchesOnSymbolsAndFrameBytes) {
  for (int32_t kind : {OC_BTFBS, OC_BTFBC}) {
    for (bool bit_set : {false, true}) {
      for (bool frame : {false, true}) {
        Fixture f;
        symbol_t *done = f.b.symbol("done");
        ocode *test = frame ? f.b.bit_test(kind, nullptr, 3, 6, 0) : f.b.bit_test(kind, f.x, 1, 6, 0);
        test->data.branch.type = SYMBOL_BRANCH;
        test->data.branch.label = done;
        test->data.branch.data.banked = frame ? 0 : 1;
        ocode *list = B::chain({test, f.op(INCF, f.y, 1), f.b.label(done), f.op(INCF, f.z, 1)});
        Core &core = f.bench.core();
        core.set_fsr(2, 0x200);
        core.poke(frame ? 0x203 : 0x0A1, bit_set ? 0x40 : 0xBF);
        ASSERT_EQ(f.bench.run(list).stop, Stop::Returned);
        bool taken = bit_set == (kind == OC_BTFBS);
        EXPECT_EQ(core.peek(0x0B0), taken ? 0 : 1) << kind << " set=" << bit_set << " frame=" << frame;
        EXPECT_EQ(core.peek(0x0C0), 1);
      }
    }
  }
}

// A conditional branch beyond the reach of its 8-bit offset becomes the
// opposite branch over a BRA.
TEST(SimOcode, FarConditionalBranchesStillReach) {
  Fixture f;
  std::vector<ocode *> elements = {f.op(MOVF, f.x, 0), f.b.branch(OC_BZ, 202)};
  for (int i = 0; i < 200; ++i)
    elements.push_back(f.b.ins(NOP));
  elements.push_back(f.op(INCF, f.y, 1)); // 201: skipped when x is 0
  elements.push_back(f.op(INCF, f.z, 1)); // 202: the target
  ocode *list = B::chain(elements);
  ASSERT_EQ(f.bench.run(list).stop, Stop::Returned);
  EXPECT_EQ(f.bench.core().peek(0x0B0), 0);
  EXPECT_EQ(f.bench.core().peek(0x0C0), 1);
  EXPECT_EQ(f.bench.image().words.size(), 1u + 2u + 200u + 2u + 1u); // BZ as BNZ over BRA
}

TEST(SimOcode, ListsThatCannotBeLaidOutAreRefused) {
  Fixture f;
  std::vector<std::pair<std::string, ocode *>> cases;
  cases.push_back({"no address for symbol nowhere", B::chain({f.op(MOVF, f.b.symbol("nowhere"), 0)})});
  cases.push_back({"leaves the list", B::chain({f.b.ins(NOP), f.b.branch(OC_BRANCH, 2)})});
  cases.push_back({"leaves the list", B::chain({f.b.branch(OC_BZ, -1)})});
  cases.push_back({"outside the list", B::chain({f.b.branch_to(OC_BNZ, f.b.symbol("elsewhere"))})});
  ocode *block = f.b.branch(OC_BRANCH, 0);
  block->data.branch.type = BLOCK_BRANCH;
  cases.push_back({"block branches", B::chain({block})});
  cases.push_back({"a skip stands before", B::chain({f.b.ins(BTFSC, {s_file(f.x), B::lit(0), B::lit(1)}),
                                                     f.b.bit_test(OC_BTFBS, f.x, 0, 1, 1)})});
  for (auto &[message, list] : cases) {
    try {
      f.bench.run(list);
      ADD_FAILURE() << "not refused: " << message;
    } catch (const std::runtime_error &e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

// The traditional mode runs the instruction set without its extensions:
// an extended instruction, or an instruction or bit test that reaches a
// frame byte by its index, stops the run where it stands. A file register
// given by its symbol, or by a literal of the register half, runs.
TEST(SimOcode, TraditionalModeStopsAtExtendedInstructionsAndIndexedOperands) {
  struct Case {
    const char *name;
    ocode *(*make)(Fixture &f);
    bool refused;
  };
  const Case cases[] = {
      {"ADDFSR",
       [](Fixture &f) {
         return f.b.ins(ADDFSR, {B::lit(1), B::lit(2)});
       },
       true},
      {"PUSHL", [](Fixture &f) { return f.b.ins(PUSHL, {B::lit(7)}); }, true},
      {"MOVF of frame byte 3",
       [](Fixture &f) {
         return f.b.ins(MOVF, {B::lit(3), B::lit(0), B::lit(0)});
       },
       true},
      {"CLRF of frame byte 5",
       [](Fixture &f) {
         return f.b.ins(CLRF, {B::lit(5), B::lit(0)});
       },
       true},
      {"BSF of frame byte 0",
       [](Fixture &f) {
         return f.b.ins(BSF, {B::lit(0), B::lit(2), B::lit(0)});
       },
       true},
      {"bit test of frame byte 1", [](Fixture &f) { return f.b.bit_test(OC_BTFBS, nullptr, 1, 0, 1); }, true},
      {"MOVF of x", [](Fixture &f) { return f.op(MOVF, f.x, 0); }, false},
      {"bit test of x", [](Fixture &f) { return f.b.bit_test(OC_BTFBC, f.x, 0, 0, 1); }, false},
      {"MOVF of WREG by its literal",
       [](Fixture &f) {
         return f.b.ins(MOVF, {B::lit(0xE8), B::lit(1), B::lit(0)});
       },
       false},
  };
  for (const Case &c : cases) {
    for (bool extended : {false, true}) {
      Fixture f(extended);
      ocode *list = B::chain({f.op(INCF, f.y, 1), c.make(f), f.op(INCF, f.z, 1)});
      RunResult r = f.bench.run(list);
      if (c.refused && !extended) {
        EXPECT_EQ(r.stop, Stop::IllegalInstruction) << c.name;
        EXPECT_EQ(r.pc, OcodeBench::kOrigin + 2) << c.name;
        EXPECT_EQ(f.bench.core().peek(0x0B0), 1) << c.name;
        EXPECT_EQ(f.bench.core().peek(0x0C0), 0) << c.name;
      } else {
        EXPECT_EQ(r.stop, Stop::Returned) << c.name << " extended=" << extended << " " << r.detail;
        EXPECT_EQ(f.bench.core().peek(0x0C0), 1) << c.name;
      }
    }
  }
}

// Writing PCL jumps to PCLATU:PCLATH and the byte written, in both modes.
TEST(SimOcode, WritingPclJumpsThroughTheLatches) {
  for (bool extended : {false, true}) {
    Core core(extended);
    core.load_words(0x100, Asm(0x100)
                               .op(MOVLW, 0x01)
                               .op(MOVWF, kPCLATU & 0xFF, 0)
                               .op(MOVLW, 0x23)
                               .op(MOVWF, kPCLATH & 0xFF, 0)
                               .op(MOVLW, 0x40)
                               .op(MOVWF, kPCL & 0xFF, 0)
                               .words());
    core.load_words(0x12340, {encode(RETLW, 0x77)});
    RunResult r = core.call(0x100);
    EXPECT_EQ(r.stop, Stop::Returned) << extended;
    EXPECT_EQ(core.w(), 0x77) << extended;
  }
}

TEST(SimOcode, FunctionsOfAListAreCalledByName) {
  Fixture f;
  symbol_t *fn = f.b.symbol("twice");
  ocode *begin = f.b.element(OC_BFUNCT);
  begin->data.funct.sym = fn;
  ocode *end = f.b.element(OC_EFUNCT);
  end->data.funct.sym = fn;
  // unsigned char twice(unsigned char v): a one-bank frame whose FSR2
  // ends on v, at [0].
  symbol_t *fsr2l = f.b.symbol("FSR2L"), *fsr1l = f.b.symbol("FSR1L"), *postinc1 = f.b.symbol("POSTINC1");
  symbol_t *indf1 = f.b.symbol("INDF1");
  ocode *list = B::chain({
      f.b.ins(NOP),
      begin,
      f.b.ins(MOVFF, {B::sym(fsr2l, 0, RELOCT_MOVFF_SRC)}),
      f.b.ins(WORD2, {B::sym(postinc1, 0, RELOCT_MOVFF_DST)}),
      f.b.ins(MOVFF, {B::sym(fsr1l, 0, RELOCT_MOVFF_SRC)}),
      f.b.ins(WORD2, {B::sym(fsr2l, 0, RELOCT_MOVFF_DST)}),
      f.b.ins(SUBFSR, {B::lit(2), B::lit(2)}),
      f.b.ins(RLNCF, {B::lit(0), B::lit(0), B::lit(0)}),
      f.b.ins(ANDLW, {B::lit(0xFE)}),
      f.b.ins(SUBFSR, {B::lit(1), B::lit(1)}),
      f.b.ins(MOVFF, {B::sym(indf1, 0, RELOCT_MOVFF_SRC)}),
      f.b.ins(WORD2, {B::sym(fsr2l, 0, RELOCT_MOVFF_DST)}),
      f.b.ins(RETURN, {B::lit(0)}),
      end,
  });
  CallResult r = f.bench.call(list, "twice", {{0x21, 1}}, 1);
  ASSERT_TRUE(r.ok()) << stop_name(r.run.stop) << " " << r.run.detail << " " << r.problem;
  EXPECT_EQ(r.value, 0x42u);
}

} // namespace
} // namespace sim
