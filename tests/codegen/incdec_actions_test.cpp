// The pass-2 actions of the 8- to 32-bit increments and decrements: their
// listings for each way of reaching the object and of using the value, the
// step's bytes (1, 0x0101, 300; 256 and 0xFF for 24 bits, whose bytes below
// the step's lowest non-zero byte are left alone), the destinations in FSR0
// or TBLPTR that
// wait until the pointer is no longer needed, and every rule run on the
// simulator with random values, each rule's shape read from its own rule
// text: the new object, the value handed on, STATUS.Z of the statement
// forms and where FSR0 and TBLPTR are left.
#include <cstdint>
#include <string>
#include <vector>

#include "action_sim.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/match.h"
#include "codegen/olayer.h"

namespace {

using lines = std::vector<std::string>;

// An increment or decrement node of the operator with the step `step`.
pcodell_t *step_node(int32_t op, int32_t step = 1) {
  pcodell_t *node = tree_node(op);
  node->data.expr.step = step;
  return node;
}

// One listing of a rule on a node of `op` with the step `step`, kid 0's
// record and the own record.
struct step_listing {
  int rule;
  int32_t op;
  int32_t step;
  attrib_record kid;
  attrib_record own;
  lines expected;
};

class IncDecActionsTest : public ActionTest {
protected:
  void expect_listings(const std::vector<step_listing> &cases) {
    for (const step_listing &c : cases) {
      SCOPED_TRACE(c.rule);
      EXPECT_EQ(code(c.rule, step_node(c.op, c.step), c.kid, c.own), c.expected);
    }
  }
  // The rule's action on kid 0's record and the own record `own` (the
  // destination the parent chose).
  action_records run(int rule, pcodell_t *node, attrib_record kid0, attrib_record own = {}) {
    action_records in;
    in.own = own;
    in.kid[0] = kid0;
    return run_action(2, rule, node, in);
  }
  lines code(int rule, pcodell_t *node, attrib_record kid0, attrib_record own = {}) {
    return code_lines(run(rule, node, kid0, own).own.ilist);
  }
};

TEST_F(IncDecActionsTest, ByteFormsChangeTheObjectInPlace) {
  struct listing {
    int rule;
    int32_t op;
    attrib_record kid;
    lines expected;
  };
  const std::vector<listing> cases = {
      // Post forms: the statement changes the byte; the value form loads the
      // old byte into W first.
      {717, I_PSTINC8RAM, at_loc(n, 2), {"incf n + 2, 1, 0"}},
      {720, I_PSTINC8RAM, at_loc(f, 0), {"movlb high( f )", "movf f, 0, 1", "incf f, 1, 1"}},
      {721, I_PSTINC8RAM, at_loc(nullptr, 5), {"incf 5, 1, 0"}},
      {722, I_PSTINC8RAM, at_loc(nullptr, 5), {"movf 5, 0, 0", "incf 5, 1, 0"}},
      {734, I_PSTDEC8RAM, {}, {"movf INDF0, 0, 0", "decf INDF0, 1, 0"}},
      {736, I_PSTDEC8ROM, {}, {"tblrd", "movf TABLAT, 0, 0", "decf TABLAT, 1, 0", "tblwt"}},
      // Pre forms: the same change, the value being the object itself.
      {739, I_PREINC8RAM, at_loc(f, 1), {"movlb high( f + 1 )", "incf f + 1, 1, 1"}},
      {745, I_PREINC8ROM, {}, {"tblrd", "incf TABLAT, 1, 0", "tblwt"}},
      {751, I_PREDEC8RAM, at_loc(nullptr, 7), {"decf 7, 1, 0"}},
      {754, I_PREDEC8RAM, {}, {"decf INDF0, 1, 0"}},
  };
  for (const listing &c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(code(c.rule, step_node(c.op), c.kid), c.expected);
  }
  // The value of a pre form is published where the object lies.
  action_records out = run(740, step_node(I_PREINC8RAM), at_loc(f, 3));
  EXPECT_EQ(out.own.loc.sym, f);
  EXPECT_EQ(out.own.loc.offset, 3);
  EXPECT_EQ(run(752, step_node(I_PREDEC8RAM), at_loc(nullptr, 9)).own.loc.offset, 9);
  // Kid 0's code (the load of FSR0) comes first.
  attrib_record loaded{};
  loaded.ilist = objInst(ikr_MOVLW(0x33), 1, "t.c");
  EXPECT_EQ(code(723, step_node(I_PSTINC8RAM), loaded), (lines{"movlw 51", "incf INDF0, 1, 0"}));
}

TEST_F(IncDecActionsTest, WordFormsAddTheStepWithTheCarry) {
  attrib_record none{};
  const std::vector<step_listing> cases = {
      // ++x on a banked int: INCF, then the carry into the high byte.
      {1201,
       I_PREINC16RAM,
       1,
       at_loc(f, 0),
       none,
       {"movlb high( f )", "incf f, 1, 1", "movlw 0", "addwfc f + 1, 1, 1"}},
      // p-- on a pointer to 300-byte objects in the access bank.
      {1230,
       I_PSTDEC16RAM,
       300,
       at_loc(n, 0),
       none,
       {"movlw 44", "subwf n, 1, 0", "movlw 1", "subwfb n + 1, 1, 0"}},
      // A step of 0x0101 in data memory: INCF on the low byte, 1 added with
      // the carry to the high byte.
      {1206, I_PSTINC16RAM, 0x0101, at_loc(n, 0), none, {"incf n, 1, 0", "movlw 1", "addwfc n + 1, 1, 0"}},
      // In program memory only a step of exactly 1 takes INCF.
      {1251,
       I_PSTINC16ROM,
       0x0101,
       none,
       none,
       {"tblrd", "movlw 1", "addwf TABLAT, 1, 0", "tblwtpostinc", "tblrd", "movlw 1", "addwfc TABLAT, 1, 0",
        "tblwt"}},
      {1253,
       I_PREDEC16ROM,
       1,
       none,
       none,
       {"tblrd", "decf TABLAT, 1, 0", "tblwtpostinc", "tblrd", "movlw 0", "subwfb TABLAT, 1, 0", "tblwt"}},
      // x++ into a banked target: BANKSEL x first, the old bytes copied.
      {1207,
       I_PSTINC16RAM,
       1,
       at_loc(f, 0),
       at_loc(s, 0),
       {"movlb high( f )", "movff f", "word2 s", "movff f + 1", "word2 s + 1", "incf f, 1, 1", "movlw 0",
        "addwfc f + 1, 1, 1"}},
      // x-- into a frame slot through W.
      {1240,
       I_PSTDEC16RAM,
       1,
       at_loc(n, 0),
       at_loc(nullptr, 6),
       {"movf n, 0, 0", "movwf 6, 0", "movf n + 1, 0, 0", "movwf 7, 0", "decf n, 1, 0", "movlw 0",
        "subwfb n + 1, 1, 0"}},
      // A frame slot: MOVSF of the new value after the update.
      {1221,
       I_PREINC16RAM,
       2,
       at_loc(nullptr, 4),
       at_loc(n, 0),
       {"movlw 2", "addwf 4, 1, 0", "movlw 0", "addwfc 5, 1, 0", "movsf 4", "word2 n", "movsf 5", "word2 n + 1"}},
      // A frame slot into another: MOVSS; into itself: none.
      {1218,
       I_PSTINC16RAM,
       1,
       at_loc(nullptr, 4),
       at_loc(nullptr, 8),
       {"movss 4", "word2 8", "movss 5", "word2 9", "incf 4, 1, 0", "movlw 0", "addwfc 5, 1, 0"}},
      {1218,
       I_PSTINC16RAM,
       1,
       at_loc(nullptr, 4),
       at_loc(nullptr, 4),
       {"incf 4, 1, 0", "movlw 0", "addwfc 5, 1, 0"}},
      // Through FSR0: the old value copied walking forward and back, the
      // high byte updated at INDF0.
      {1210,
       I_PSTINC16RAM,
       1,
       none,
       at_loc(s, 2),
       {"movff POSTINC0", "word2 s + 2", "movff POSTDEC0", "word2 s + 3", "incf POSTINC0, 1, 0", "movlw 0",
        "addwfc INDF0, 1, 0"}},
      // With FSR0L as the target the old value waits in PRODL:PRODH until
      // FSR0 is no longer needed.
      {1210,
       I_PSTINC16RAM,
       1,
       none,
       at_loc(FSR0Lsym, 0),
       {"movff POSTINC0", "word2 PRODL", "movff POSTDEC0", "word2 PRODL + 1", "incf POSTINC0, 1, 0", "movlw 0",
        "addwfc INDF0, 1, 0", "movff PRODL", "word2 FSR0L", "movff PRODL + 1", "word2 FSR0L + 1"}},
      {1236,
       I_PREDEC16RAM,
       1,
       none,
       at_loc(FSR0Lsym, 0),
       {"decf POSTINC0, 1, 0", "movlw 0", "subwfb POSTDEC0, 1, 0", "movff POSTINC0", "word2 PRODL",
        "movff POSTDEC0", "word2 PRODL + 1", "movff PRODL", "word2 FSR0L", "movff PRODL + 1", "word2 FSR0L + 1"}},
      {1243,
       I_PSTDEC16RAM,
       1,
       none,
       at_loc(nullptr, 3),
       {"movf POSTINC0, 0, 0", "movwf 3, 0", "movf POSTDEC0, 0, 0", "movwf 4, 0", "decf POSTINC0, 1, 0",
        "movlw 0", "subwfb POSTDEC0, 1, 0"}},
      // Through TBLPTR into TBLPTRL: the new low byte waits in PRODL.
      {1250,
       I_PREINC16ROM,
       1,
       none,
       at_loc(TBLPTRLsym, 0),
       {"tblrd", "incf TABLAT, 1, 0", "tblwtpostinc", "movff TABLAT", "word2 PRODL", "tblrd", "movlw 0",
        "addwfc TABLAT, 1, 0", "tblwt", "movff PRODL", "word2 TBLPTRL", "movff TABLAT", "word2 TBLPTRL + 1"}},
      {1252,
       I_PSTINC16ROM,
       1,
       none,
       at_loc(TBLPTRLsym, 0),
       {"tblrd", "movff TABLAT", "word2 PRODL", "incf TABLAT, 1, 0", "tblwtpostinc", "tblrd", "movff TABLAT",
        "word2 PRODL + 1", "movlw 0", "addwfc TABLAT, 1, 0", "tblwt", "movff PRODL", "word2 TBLPTRL",
        "movff PRODL + 1", "word2 TBLPTRL + 1"}},
      // --*p into a frame slot through TBLPTR (rule 1258).
      {1258,
       I_PREDEC16ROM,
       1,
       none,
       at_loc(nullptr, 2),
       {"tblrd", "decf TABLAT, 1, 0", "tblwtpostinc", "movf TABLAT, 0, 0", "movwf 2, 0", "tblrd", "movlw 0",
        "subwfb TABLAT, 1, 0", "tblwt", "movf TABLAT, 0, 0", "movwf 3, 0"}},
  };
  expect_listings(cases);
  // The pre form giving the variable itself publishes its location.
  action_records out = run(1203, step_node(I_PREINC16RAM), at_loc(f, 4));
  EXPECT_EQ(out.own.loc.sym, f);
  EXPECT_EQ(out.own.loc.offset, 4);
}

TEST_F(IncDecActionsTest, WideFormsChangeTheBytesFromTheStepsLowestNonZeroByte) {
  attrib_record none{};
  const std::vector<step_listing> cases = {
      // ++x on a 24-bit access variable: INCF, then the carry up.
      {1315,
       I_PREINC24RAM,
       1,
       at_loc(n, 0),
       none,
       {"incf n, 1, 0", "movlw 0", "addwfc n + 1, 1, 0", "movlw 0", "addwfc n + 2, 1, 0"}},
      // A step of 256: nothing on the low byte.
      {1329,
       I_PSTINC24RAM,
       256,
       at_loc(f, 0),
       none,
       {"movlb high( f )", "incf f + 1, 1, 1", "movlw 0", "addwfc f + 2, 1, 1"}},
      {1322,
       I_PREDEC24RAM,
       256,
       at_loc(f, 0),
       none,
       {"movlb high( f )", "decf f + 1, 1, 1", "movlw 0", "subwfb f + 2, 1, 1"}},
      {1335,
       I_PSTDEC24RAM,
       0xFF,
       at_loc(n, 0),
       none,
       {"movlw 255", "subwf n, 1, 0", "movlw 0", "subwfb n + 1, 1, 0", "movlw 0", "subwfb n + 2, 1, 0"}},
      {1318,
       I_PREINC24RAM,
       256,
       none,
       none,
       {"movf POSTINC0, 1, 0", "incf POSTINC0, 1, 0", "movlw 0", "addwfc POSTINC0, 1, 0"}},
      // The old value through FSR0 into dst: the skipped byte copied with
      // the step, the others copied from INDF0 before their change.
      {1331,
       I_PSTINC24RAM,
       256,
       none,
       at_loc(s, 0),
       {"movff POSTINC0", "word2 s", "movff INDF0", "word2 s + 1", "incf POSTINC0, 1, 0", "movff INDF0",
        "word2 s + 2", "movlw 0", "addwfc POSTINC0, 1, 0"}},
      {1341,
       I_PSTDEC24ROM,
       1,
       none,
       at_loc(s, 0),
       {"tblrd", "movff TABLAT", "word2 s", "decf TABLAT, 1, 0", "tblwtpostinc", "tblrd", "movff TABLAT",
        "word2 s + 1", "movlw 0", "subwfb TABLAT, 1, 0", "tblwtpostinc", "tblrd", "movff TABLAT", "word2 s + 2",
        "movlw 0", "subwfb TABLAT, 1, 0", "tblwtpostinc"}},
      // Into TBLPTR itself: the bytes wait in PRODL, PRODH and INDF1.
      {1319,
       I_PREINC24ROM,
       0x10000,
       none,
       at_loc(TBLPTRLsym, 0),
       {"tblrdpostinc", "movff TABLAT", "word2 PRODL", "tblrdpostinc", "movff TABLAT", "word2 PRODH", "tblrd",
        "incf TABLAT, 1, 0", "movff TABLAT", "word2 INDF1", "tblwtpostinc", "movff PRODL", "word2 TBLPTRL",
        "movff PRODH", "word2 TBLPTRL + 1", "movff INDF1", "word2 TBLPTRL + 2"}},
      // 32 bits: one MOVLW 0 for the three carries.
      {1431,
       I_PREINC32RAM,
       1,
       at_loc(f, 0),
       none,
       {"movlb high( f )", "incf f, 1, 1", "movlw 0", "addwfc f + 1, 1, 1", "addwfc f + 2, 1, 1",
        "addwfc f + 3, 1, 1"}},
      {1445,
       I_PSTDEC32RAM,
       1,
       none,
       none,
       {"decf POSTINC0, 1, 0", "movlw 0", "subwfb POSTINC0, 1, 0", "subwfb POSTINC0, 1, 0",
        "subwfb POSTINC0, 1, 0"}},
      // The value forms through FSR0 end on the last byte.
      {1440,
       I_PREINC32RAM,
       1,
       none,
       at_loc(s, 0),
       {"incf INDF0, 1, 0", "movff POSTINC0", "word2 s", "movlw 0", "addwfc INDF0, 1, 0", "movff POSTINC0",
        "word2 s + 1", "addwfc INDF0, 1, 0", "movff POSTINC0", "word2 s + 2", "addwfc INDF0, 1, 0", "movff INDF0",
        "word2 s + 3"}},
      // --x in program memory: the last byte written without the step.
      {1451,
       I_PREDEC32ROM,
       1,
       none,
       none,
       {"tblrd", "decf TABLAT, 1, 0", "tblwtpostinc", "tblrd", "movlw 0", "subwfb TABLAT, 1, 0", "tblwtpostinc",
        "tblrd", "subwfb TABLAT, 1, 0", "tblwtpostinc", "tblrd", "subwfb TABLAT, 1, 0", "tblwt"}},
  };
  expect_listings(cases);
  // The pre forms on a variable publish its location; the 32-bit step is 1
  // whatever the node says.
  action_records out = run(1315, step_node(I_PREINC24RAM), at_loc(n, 4));
  EXPECT_EQ(out.own.loc.sym, n);
  EXPECT_EQ(out.own.loc.offset, 4);
  EXPECT_EQ(code(1423, step_node(I_PREINC32RAM, 4), at_loc(n, 0)),
            (lines{"incf n, 1, 0", "movlw 0", "addwfc n + 1, 1, 0", "addwfc n + 2, 1, 0", "addwfc n + 3, 1, 0"}));
}

// ------------------------------------------------------------ simulator

// What a rule's text says about it: the direction, pre or post, where the
// object lies and where its value goes.
struct step_rule {
  int rule;
  bool down;
  bool post;
  move_side object; // access, banked, frame, fsr0, tblptr
  move_side value;  // where the value goes: computed for none (a statement),
                    // w (8-bit post forms), access or banked (the object
                    // itself, or a destination), frame (a frame slot)
  bool itself;      // the value is the object itself
  bool status_z;    // stmt_Z: STATUS.Z reflects the new value
};

// Reads the shape of rule `rule` from its text "lhs: OP(operand)".
step_rule read_rule(int rule) {
  std::string text = _string[rule];
  std::string lhs = text.substr(0, text.find(':'));
  std::string pattern = text.substr(text.find(": ") + 2);
  step_rule r{};
  r.rule = rule;
  r.down = pattern.find("DEC") != std::string::npos;
  r.post = pattern.find("PST") != std::string::npos;
  auto has = [&](const char *s) { return pattern.find(s) != std::string::npos; };
  r.object = has("tblptr")                   ? move_side{okr_place::tblptr}
             : has("fsr0")                   ? move_side{okr_place::fsr0}
             : has("stk_i")                  ? move_side{okr_place::frame}
             : has("ram16") || has("pram16") ? move_side{okr_place::banked}
                                             : move_side{okr_place::access};
  r.status_z = lhs == "stmt_Z";
  r.itself = lhs == "v8ram8" || lhs == "v8ram16" || lhs == "v8stk_i" || lhs == "rv8fsr0" || lhs == "tablat" ||
             lhs == "v16ram8" || lhs == "v16ram16" || lhs == "v24ram8" || lhs == "v24ram16" || lhs == "v32ram8" ||
             lhs == "v32ram16";
  r.value = lhs == "stmt" || lhs == "stmt_Z" ? move_side{okr_place::w, move_form::computed}
            : lhs == "wreg"                  ? move_side{okr_place::w}
            : lhs == "rv16stk_i"             ? move_side{okr_place::frame}
            : lhs == "rv16ram16" || lhs == "rv24ram16" || lhs == "rv32ram16" ? move_side{okr_place::banked}
            : lhs == "rv16ram8"                                              ? move_side{okr_place::access}
                                                                             : r.object;
  return r;
}

// The operator of a rule: its text's operator name.
int32_t rule_operator(int rule) {
  std::string text = _string[rule];
  std::string pattern = text.substr(text.find(": ") + 2);
  std::string name = pattern.substr(0, pattern.find('('));
  static const std::vector<std::pair<std::string, int32_t>> ops = {
      {"I_PSTINC8RAM", I_PSTINC8RAM},   {"I_PSTDEC8RAM", I_PSTDEC8RAM},   {"I_PREINC8RAM", I_PREINC8RAM},
      {"I_PREDEC8RAM", I_PREDEC8RAM},   {"I_PSTINC8ROM", I_PSTINC8ROM},   {"I_PSTDEC8ROM", I_PSTDEC8ROM},
      {"I_PREINC8ROM", I_PREINC8ROM},   {"I_PREDEC8ROM", I_PREDEC8ROM},   {"I_PSTINC16RAM", I_PSTINC16RAM},
      {"I_PSTDEC16RAM", I_PSTDEC16RAM}, {"I_PREINC16RAM", I_PREINC16RAM}, {"I_PREDEC16RAM", I_PREDEC16RAM},
      {"I_PSTINC16ROM", I_PSTINC16ROM}, {"I_PSTDEC16ROM", I_PSTDEC16ROM}, {"I_PREINC16ROM", I_PREINC16ROM},
      {"I_PREDEC16ROM", I_PREDEC16ROM}, {"I_PSTINC24RAM", I_PSTINC24RAM}, {"I_PSTDEC24RAM", I_PSTDEC24RAM},
      {"I_PREINC24RAM", I_PREINC24RAM}, {"I_PREDEC24RAM", I_PREDEC24RAM}, {"I_PSTINC24ROM", I_PSTINC24ROM},
      {"I_PSTDEC24ROM", I_PSTDEC24ROM}, {"I_PREINC24ROM", I_PREINC24ROM}, {"I_PREDEC24ROM", I_PREDEC24ROM},
      {"I_PSTINC32RAM", I_PSTINC32RAM}, {"I_PSTDEC32RAM", I_PSTDEC32RAM}, {"I_PREINC32RAM", I_PREINC32RAM},
      {"I_PREDEC32RAM", I_PREDEC32RAM}, {"I_PSTINC32ROM", I_PSTINC32ROM}, {"I_PSTDEC32ROM", I_PSTDEC32ROM},
      {"I_PREINC32ROM", I_PREINC32ROM}, {"I_PREDEC32ROM", I_PREDEC32ROM},
  };
  for (const auto &[n, op] : ops)
    if (n == name)
      return op;
  ADD_FAILURE() << "no operator " << name;
  return I_NOP;
}

class IncDecSimTest : public ActionSimTest {
protected:
  // Frame indexes of an object and of a destination slot.
  static constexpr int32_t kObjectSlot = 4;
  static constexpr int32_t kValueSlot = 10;

  // The address of the object of a class (in program memory for tblptr).
  static uint32_t object_address(move_side where) {
    switch (where.place) {
    case okr_place::access:
      return kNearSrc;
    case okr_place::banked:
      return kFarSrc;
    case okr_place::frame:
      return kFrame + kObjectSlot;
    case okr_place::fsr0:
      return kFsr0Data;
    default:
      return kRom;
    }
  }
  uint32_t read(move_side where, uint32_t address, int width) {
    return where.at(okr_place::tblptr) ? get_rom(address, width) : get_data(address, width);
  }
};

TEST_F(IncDecSimTest, EveryByteRuleGivesTheNewByteAndTheValue) {
  for (int rule = 717; rule <= 756; rule++) {
    step_rule r = read_rule(rule);
    SCOPED_TRACE(_string[rule]);
    for (uint32_t v = 0; v < 256; v++) {
      start();
      action_records in;
      source(r.object, 1, v, kObjectSlot, in.kid[0]);
      action_records out = run_action(2, rule, step_node(rule_operator(rule)), in);
      if (!run(out.own.ilist))
        return;
      uint32_t expected = (v + (r.down ? 0xFF : 1)) & 0xFF;
      uint32_t address = object_address(r.object);
      bool ok = read(r.object, address, 1) == expected;
      if (r.value.at(okr_place::w))
        ok &= bench->core().w() == v;
      if (r.status_z)
        ok &= bench->core().flag(sim::kZ) == (expected == 0);
      // The pointers stay on the byte.
      ok &= bench->core().fsr(0) == kFsr0Data && bench->core().tblptr() == kRom;
      if (r.itself) {
        // The value is read where the own record says it lies.
        if (r.object.at(okr_place::access) || r.object.at(okr_place::banked))
          ok &= out.own.loc.sym == in.kid[0].loc.sym && out.own.loc.offset == in.kid[0].loc.offset;
        else if (r.object.at(okr_place::frame))
          ok &= out.own.loc.offset == kObjectSlot;
        else if (r.object.at(okr_place::tblptr))
          ok &= bench->core().tablat() == expected;
      }
      if (!ok) {
        ADD_FAILURE() << "byte " << v;
        return;
      }
    }
  }
}

TEST_F(IncDecSimTest, EveryWordRuleGivesTheNewValueTheCopyAndThePointers) {
  for (int rule = 1201; rule <= 1260; rule++) {
    step_rule r = read_rule(rule);
    for (uint32_t step : {1u, 2u, 0x0101u, 300u}) {
      SCOPED_TRACE(std::string(_string[rule]) + " step " + std::to_string(step));
      for (int round = 0; round < kRounds; round++) {
        uint32_t v = round == 0 ? 0xFFFF : round == 1 ? 0 : round == 2 ? 0x00FF : value(2);
        start();
        bench->core().set_status(static_cast<uint8_t>(rng() & 0x1F));
        action_records in;
        source(r.object, 2, v, kObjectSlot, in.kid[0]);
        uint32_t value_address = r.value.form == move_form::computed || r.itself
                                     ? 0
                                     : destination(r.value, kValueSlot, in.own);
        action_records out = run_action(2, rule, step_node(rule_operator(rule), static_cast<int32_t>(step)), in);
        if (!run(out.own.ilist))
          return;
        uint32_t expected = (r.down ? v - step : v + step) & 0xFFFF;
        EXPECT_EQ(read(r.object, object_address(r.object), 2), expected) << "value " << v;
        if (value_address) {
          EXPECT_EQ(get_data(value_address, 2), r.post ? v : expected) << "value " << v;
        }
        if (r.itself) {
          EXPECT_EQ(out.own.loc.sym, in.kid[0].loc.sym);
        }
        if (r.object.at(okr_place::fsr0)) {
          // A statement and a post form into RAM leave FSR0 on the high byte.
          bool high = r.value.form == move_form::computed || (r.post && !r.value.at(okr_place::frame));
          EXPECT_EQ(bench->core().fsr(0), kFsr0Data + (high ? 1 : 0));
        }
        if (r.object.at(okr_place::tblptr)) {
          EXPECT_EQ(bench->core().tblptr(), kRom + 1);
        }
        if (HasFailure())
          return;
      }
    }
  }
}

TEST_F(IncDecSimTest, ADestinationInThePointerItselfGetsTheValueAfterTheUpdate) {
  // p = q++ and p = ++q with p loaded into FSR0 or TBLPTR: the pointer ends
  // holding the value, the object being changed through the old pointer.
  struct pointer_case {
    int rule;
    move_side object;
    symbol_t *target;
  };
  const std::vector<pointer_case> cases = {
      {1210, move_side{okr_place::fsr0}, FSR0Lsym},     {1212, move_side{okr_place::fsr0}, FSR0Lsym},
      {1234, move_side{okr_place::fsr0}, FSR0Lsym},     {1236, move_side{okr_place::fsr0}, FSR0Lsym},
      {1250, move_side{okr_place::tblptr}, TBLPTRLsym}, {1252, move_side{okr_place::tblptr}, TBLPTRLsym},
      {1254, move_side{okr_place::tblptr}, TBLPTRLsym}, {1256, move_side{okr_place::tblptr}, TBLPTRLsym},
  };
  for (const pointer_case &c : cases) {
    step_rule r = read_rule(c.rule);
    SCOPED_TRACE(_string[c.rule]);
    for (int round = 0; round < kRounds; round++) {
      // FSR0 holds 12 bits: keep the value a data address.
      uint32_t v = value(2) & (c.object.at(okr_place::fsr0) ? 0x0FFF : 0xFFFF);
      start();
      action_records in;
      source(c.object, 2, v, 0, in.kid[0]);
      in.own.loc = {c.target, 0};
      if (!run(run_action(2, c.rule, step_node(rule_operator(c.rule), 3), in).own.ilist))
        return;
      uint32_t expected = (r.down ? v - 3 : v + 3) & 0xFFFF;
      EXPECT_EQ(read(c.object, object_address(c.object), 2), expected);
      uint32_t pointer = c.object.at(okr_place::fsr0) ? bench->core().fsr(0) : bench->core().tblptr() & 0xFFFF;
      uint32_t mask = c.object.at(okr_place::fsr0) ? 0x0FFF : 0xFFFF;
      EXPECT_EQ(pointer, (r.post ? v : expected) & mask);
      if (HasFailure())
        return;
    }
  }
}

TEST_F(IncDecSimTest, EveryWideRuleGivesTheNewValueTheCopyAndThePointers) {
  std::vector<int> rules;
  for (int rule = 1315; rule <= 1454; rule++)
    if (rule <= 1342 || rule >= 1423)
      rules.push_back(rule);
  for (int rule : rules) {
    step_rule r = read_rule(rule);
    bool wide32 = rule >= 1423;
    int width = wide32 ? 4 : 3;
    std::vector<uint32_t> steps = wide32 ? std::vector<uint32_t>{1} : std::vector<uint32_t>{1, 255, 256, 0x10000};
    for (uint32_t step : steps) {
      SCOPED_TRACE(std::string(_string[rule]) + " step " + std::to_string(step));
      for (int round = 0; round < kRounds; round++) {
        uint32_t v = round == 0 ? mask_of(width) : round == 1 ? 0 : round == 2 ? 0x00FFFF : value(width);
        start();
        bench->core().set_status(static_cast<uint8_t>(rng() & 0x1F));
        action_records in;
        source(r.object, width, v, kObjectSlot, in.kid[0]);
        uint32_t value_address = r.value.form == move_form::computed || r.itself
                                     ? 0
                                     : destination(r.value, kValueSlot, in.own);
        action_records out = run_action(2, rule, step_node(rule_operator(rule), static_cast<int32_t>(step)), in);
        if (!run(out.own.ilist))
          return;
        uint32_t amount = wide32 ? 1 : step;
        uint32_t expected = (r.down ? v - amount : v + amount) & mask_of(width);
        EXPECT_EQ(read(r.object, object_address(r.object), width), expected) << "value " << v;
        if (value_address) {
          EXPECT_EQ(get_data(value_address, width), r.post ? v : expected) << "value " << v;
        }
        if (r.itself) {
          EXPECT_EQ(out.own.loc.sym, in.kid[0].loc.sym);
          EXPECT_EQ(out.own.loc.offset, in.kid[0].loc.offset);
        }
        // FSR0 ends past the value, but on its last byte after a 32-bit
        // value form; TBLPTR past a 24-bit value and on a 32-bit one's last.
        if (r.object.at(okr_place::fsr0)) {
          bool on_last = wide32 && r.value.form != move_form::computed;
          EXPECT_EQ(bench->core().fsr(0), kFsr0Data + width - (on_last ? 1 : 0));
        }
        if (r.object.at(okr_place::tblptr)) {
          EXPECT_EQ(bench->core().tblptr(), kRom + width - (wide32 ? 1 : 0));
        }
        if (HasFailure())
          return;
      }
    }
  }
}

TEST_F(IncDecSimTest, AFarPointerIncrementedIntoTBLPTRHoldsTheValueAfterwards) {
  // p = q++ (and the other three) with q a 24-bit pointer in program memory
  // reached through TBLPTR and p TBLPTR itself.
  for (int rule : {1319, 1325, 1333, 1341}) {
    step_rule r = read_rule(rule);
    for (uint32_t step : {1u, 256u, 0x10000u, 3u}) {
      SCOPED_TRACE(std::string(_string[rule]) + " step " + std::to_string(step));
      for (int round = 0; round < kRounds; round++) {
        uint32_t v = value(3) & 0x3FFFFF;
        start();
        action_records in;
        source(move_side{okr_place::tblptr}, 3, v, 0, in.kid[0]);
        in.own.loc = {TBLPTRLsym, 0};
        if (!run(run_action(2, rule, step_node(rule_operator(rule), static_cast<int32_t>(step)), in).own.ilist))
          return;
        uint32_t expected = (r.down ? v - step : v + step) & 0xFFFFFF;
        EXPECT_EQ(get_rom(kRom, 3), expected);
        EXPECT_EQ(bench->core().tblptr(), (r.post ? v : expected) & 0x3FFFFF);
        if (HasFailure())
          return;
      }
    }
  }
}

} // namespace
