// The pass-0 and pass-1 actions: what each shape hands to the kids' records
// (and, for calls, `&&` and `||`, to the node's own code), run through the
// action harness.
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/genkrtmp.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
#include "options/options.h"
#include "target/target.h"

namespace {

// Records with recognisable contents in every field, so that a shape that
// writes a field it should leave alone shows.
action_records marked() {
  // The number n runs own, kid 0, kid 1, kid 2 as 1 to 4, so a value found after an action names
  // the record it came from. The own record is v1 + 10 with size 101 and flags 0x10; kid 0 is v2 +
  // 20 with size 102 and flags 0x20.
  action_records r;
  attrib_record *all[] = {&r.own, &r.kid[0], &r.kid[1], &r.kid[2]};
  int32_t n = 1;
  for (attrib_record *a : all) {
    a->loc.sym = make_variable(("v" + std::to_string(n)).c_str(), 0);
    a->loc.offset = 10 * n;
    a->size = 100 + n;
    a->LOGIC.true_lbl = make_label(("t" + std::to_string(n)).c_str());
    a->LOGIC.false_lbl = make_label(("f" + std::to_string(n)).c_str());
    // Multiples of 0x10 leave bit 0, the sense of the condition, clear in all four records. A test
    // that needs the sense set writes the flags itself.
    a->LOGIC.flags = 0x10 * n;
    // With no list to begin with, any code found in a record after an action was put there by that
    // action or by the test.
    a->ilist = nullptr;
    ++n;
  }
  return r;
}

class InheritedTest : public CodegenTest {
protected:
  // The base set-up runs before the current configuration and target are read. tmp_enter_main then
  // opens the context that the temporary shapes allocate from and that the call markers depend on.
  void SetUp() override {
    CodegenTest::SetUp();
    genInitSymbols(cfg_current(), tgt_current());
    tmp_enter_main();
  }
  // This initializer runs while the fixture is constructed, which is before SetUp, so the node
  // must not depend on anything SetUp prepares. It serves the rules whose expected results come
  // from the records alone.
  pcodell_t *node = tree_node(I_NOP);
};

// Symbols are compared by address, not by name. Size and labels are left out, so they need checks
// of their own.
bool same_loc(const attrib_record &a, const attrib_record &b) {
  return a.loc.sym == b.loc.sym && a.loc.offset == b.loc.offset;
}

TEST_F(InheritedTest, TheTablesHoldTheWrittenNumberOfActions) {
  int pass0 = 0, pass1 = 0;
  // Rules count from 1, and a null entry means the rule has no action in that pass. The totals
  // catch an entry that is added or dropped, but not one that moves to another rule number.
  for (int rule = 1; rule <= 4381; ++rule) {
    pass0 += _action_0_tbl[rule] != nullptr;
    pass1 += _action_1_tbl[rule] != nullptr;
  }
  EXPECT_EQ(pass0, 243);
  EXPECT_EQ(pass1, 68);
}

// Rules whose shapes copy the own target (and size, or only the frame index)
// to a kid.
struct copy_case {
  int pass;
  int rule;
  int kid;
  // loc stands for symbol and offset together, while offset_only takes the offset and keeps the
  // kid's own symbol. For kid 0, rule 120 turns v2 + 20, size 102 into v1 + 10, size 101; rule
  // 1010 gives v2 + 10 and leaves the size at 102.
  bool loc, offset_only, size;
};

TEST_F(InheritedTest, TargetShapesCopyTheOwnTargetToTheKid) {
  const std::vector<copy_case> cases = {
      {0, 116, 0, true, false, false},  {0, 3659, 0, true, false, false}, {0, 120, 0, true, false, true},
      {0, 1474, 0, true, false, true},  {0, 1010, 0, false, true, false}, {0, 3525, 0, false, true, false},
      {1, 911, 1, true, false, false},  {1, 2163, 1, true, false, false}, {1, 1465, 1, true, false, true},
      {1, 1011, 1, false, true, false}, {1, 1459, 2, true, false, false}, {1, 1469, 2, true, false, true},
  };
  for (const copy_case &c : cases) {
    SCOPED_TRACE(c.rule);
    // The input is kept beside the result so that untouched fields can be compared with what they
    // held before.
    action_records in = marked();
    action_records out = run_action(c.pass, c.rule, node, in);
    const attrib_record &kid = out.kid[c.kid];
    const attrib_record &before = in.kid[c.kid];
    EXPECT_EQ(kid.loc.sym, c.loc ? in.own.loc.sym : before.loc.sym);
    EXPECT_EQ(kid.loc.offset, c.loc || c.offset_only ? in.own.loc.offset : before.loc.offset);
    EXPECT_EQ(kid.size, c.size ? in.own.size : before.size);
    EXPECT_EQ(kid.LOGIC.true_lbl, before.LOGIC.true_lbl);
    // Own record and the other kids are left alone.
    EXPECT_TRUE(same_loc(out.own, in.own));
    for (int k = 0; k < 3; ++k) {
      if (k != c.kid) {
        EXPECT_TRUE(same_loc(out.kid[k], in.kid[k]));
      }
    }
  }
}

TEST_F(InheritedTest, PointerShapesHandKid0sLocationOrARegisterDown) {
  pcodell_t *indirection = tree_node(I_INDXRAM16);
  // Size 7 matches none of the marked sizes 101 to 104, so finding it in kid 1 shows that it was
  // read from the indirection node in the tree and not from a record.
  indirection->size = 7;
  pcodell_t *store = tree_node(I_MOVX, indirection, tree_node(I_NOP));
  action_records in = marked();

  // The three rules differ in how much they hand over: 185 gives kid 1 the location of kid 0, 361
  // adds the size of the indirection node, and 276 passes the offset but keeps kid 1's symbol.
  action_records out = run_action(1, 185, store, in);
  EXPECT_TRUE(same_loc(out.kid[1], in.kid[0]));
  EXPECT_EQ(out.kid[1].size, in.kid[1].size);
  out = run_action(1, 361, store, in);
  EXPECT_TRUE(same_loc(out.kid[1], in.kid[0]));
  EXPECT_EQ(out.kid[1].size, 7);
  out = run_action(1, 276, store, in);
  EXPECT_EQ(out.kid[1].loc.offset, in.kid[0].loc.offset);
  EXPECT_EQ(out.kid[1].loc.sym, in.kid[1].loc.sym);

  // The offset must become 0 as well: kid 0 starts at 20, and a leftover offset would address
  // something other than the register.
  for (int rule : {2411, 2433}) {
    out = run_action(0, rule, node, in);
    EXPECT_EQ(out.kid[0].loc.sym, FSR0Lsym);
    EXPECT_EQ(out.kid[0].loc.offset, 0);
  }
  for (int rule : {2436, 2454}) {
    out = run_action(0, rule, node, in);
    EXPECT_EQ(out.kid[0].loc.sym, TBLPTRLsym);
    EXPECT_EQ(out.kid[0].loc.offset, 0);
  }
}

TEST_F(InheritedTest, TemporaryShapesAllocateInTheCurrentContext) {
  symbol_t *T = tmp_get_sym();
  // next mirrors the allocator's position. Temporaries are laid end to end, so the order of the
  // runs below matters and each size must be added before the next check.
  uint32_t next = 0;
  // The chain rules into tmp8 .. tmp32 take 1 to 4 bytes.
  for (int rule = 132; rule <= 135; ++rule) {
    // Rules 132 to 135 take 1, 2, 3 and 4 bytes, so their offsets are 0, 1, 3 and 6 and next ends
    // at 10.
    action_records out = run_action(0, rule, node, marked());
    EXPECT_EQ(out.kid[0].loc.sym, T);
    EXPECT_EQ(out.kid[0].loc.offset, static_cast<int32_t>(next));
    next += static_cast<uint32_t>(rule - 131);
  }
  // Asking for zero bytes reports the current position without moving it; the next allocation is
  // still expected at 10.
  EXPECT_EQ(tmp_alloc(0), next);

  pcodell_t *ret = tree_node(I_RETX, tree_node(I_NOP));
  // Four places can supply the size of a temporary. Here it is the jump data of the return node;
  // the later cases use the indirection node below the assignment, kid 0's record, and the
  // argument node itself.
  ret->data.jmp.size = 6;
  action_records out = run_action(0, 3907, ret, marked());
  EXPECT_EQ(out.kid[0].loc.offset, static_cast<int32_t>(next));
  EXPECT_EQ(out.kid[0].size, 6);
  next += 6;

  pcodell_t *indirection = tree_node(I_INDXRAM16);
  indirection->size = 9;
  pcodell_t *assign = tree_node(I_MOVX, indirection, tree_node(I_NOP));
  out = run_action(1, 368, assign, marked());
  EXPECT_EQ(out.kid[1].loc.offset, static_cast<int32_t>(next));
  EXPECT_EQ(out.kid[1].size, 9);
  next += 9;

  action_records in = marked();
  // The plain node carries no size set by this test, so the 3 must come from kid 0's record. By
  // now 10 + 6 + 9 = 25 bytes are taken, which is the offset expected.
  in.kid[0].size = 3;
  out = run_action(1, 374, node, in);
  EXPECT_EQ(out.kid[1].loc.offset, static_cast<int32_t>(next));
  EXPECT_EQ(out.kid[1].size, 3);
  next += 3;

  pcodell_t *arg = tree_node(I_ARGX, tree_node(I_NOP), tree_node(I_NOP));
  arg->size = 5;
  out = run_action(1, 3856, arg, marked());
  EXPECT_EQ(out.kid[1].loc.sym, T);
  EXPECT_EQ(out.kid[1].loc.offset, static_cast<int32_t>(next));
  EXPECT_EQ(out.kid[1].size, 5);
}

TEST_F(InheritedTest, ConditionShapesHandLabelsAndSenseDown) {
  pcodell_t *jump = tree_node(I_IF, tree_node(I_NOP));
  jump->data.jmp.label = make_label("target");
  action_records in = marked();

  // Fresh labels: two new ones, the true label made first; sense 0 and the
  // other flag bits kept.
  in.kid[0].LOGIC.flags = 0x21;
  action_records out = run_action(0, 1493, node, in);
  ASSERT_NE(out.kid[0].LOGIC.true_lbl, nullptr);
  std::string t = out.kid[0].LOGIC.true_lbl->name, f = out.kid[0].LOGIC.false_lbl->name;
  EXPECT_EQ(t.rfind("__tmplbl_", 0), 0u);
  // The prefix has nine characters, so substr(9) leaves the counter. Comparing numbers rather than
  // strings keeps the order right when the counter gains a digit, as from 9 to 10.
  EXPECT_LT(std::stoi(t.substr(9)), std::stoi(f.substr(9)));
  EXPECT_EQ(out.kid[0].LOGIC.flags, 0x20);

  // A conditional jump supplies its own target as the true label; the false label is replaced and
  // the sense is 0.
  out = run_action(0, 1528, jump, in);
  EXPECT_EQ(out.kid[0].LOGIC.true_lbl, jump->data.jmp.label);
  EXPECT_NE(out.kid[0].LOGIC.false_lbl, in.kid[0].LOGIC.false_lbl);
  EXPECT_EQ(out.kid[0].LOGIC.flags & 1, 0);

  // The kid holds 0x21 before the run, so a result of 0x11 means the whole flag word was copied
  // from the own record, not just the sense bit.
  in.own.LOGIC.flags = 0x11;
  out = run_action(0, 1529, node, in);
  EXPECT_EQ(out.kid[0].LOGIC.true_lbl, in.own.LOGIC.true_lbl);
  EXPECT_EQ(out.kid[0].LOGIC.false_lbl, in.own.LOGIC.false_lbl);
  EXPECT_EQ(out.kid[0].LOGIC.flags, 0x11);

  // Negation swaps the labels and flips the sense; twice gives the original.
  struct negation {
    int32_t own_flags, kid_flags, expected;
  };
  // Bit 0 is the inverse of the own sense, while the other bits stay the kid's. Own 0 with kid
  // 0x20 gives 0x21, and own 1 with kid 0x21 gives 0x20.
  for (negation n : {negation{0, 0x20, 0x21}, negation{1, 0x21, 0x20}}) {
    in.own.LOGIC.flags = n.own_flags;
    in.kid[0].LOGIC.flags = n.kid_flags;
    out = run_action(0, 1492, node, in);
    EXPECT_EQ(out.kid[0].LOGIC.true_lbl, in.own.LOGIC.false_lbl);
    EXPECT_EQ(out.kid[0].LOGIC.false_lbl, in.own.LOGIC.true_lbl);
    EXPECT_EQ(out.kid[0].LOGIC.flags, n.expected);
  }
  action_records twice = in;
  twice.own.LOGIC.flags = 0;
  // The kid's record from the first negation becomes the own record of the second, as it would for
  // two nested negations.
  twice.own = run_action(0, 1492, node, twice).kid[0];
  out = run_action(0, 1492, node, twice);
  EXPECT_EQ(out.kid[0].LOGIC.true_lbl, in.own.LOGIC.true_lbl);
  EXPECT_EQ(out.kid[0].LOGIC.false_lbl, in.own.LOGIC.false_lbl);
  EXPECT_EQ(out.kid[0].LOGIC.flags & 1, 0);

  action_records unset = in;
  unset.own.LOGIC.false_lbl = nullptr;
  // Negation needs both labels set, and a missing one stops the compiler. The death test runs the
  // action in a child process, so the abort does not end this test.
  EXPECT_DEATH(run_action(0, 1492, node, unset), "Internal compiler error");
}

TEST_F(InheritedTest, AndAndOrPlaceTheLeftOperandsFallThroughLabel) {
  action_records in = marked();
  // With the own sense at 1, the 0 expected for || below cannot be a copy of it.
  in.own.LOGIC.flags = 1;
  // &&: the left operand fails to the parent's false label.
  action_records out = run_action(0, 1534, node, in);
  EXPECT_EQ(out.kid[0].LOGIC.false_lbl, in.own.LOGIC.false_lbl);
  EXPECT_NE(out.kid[0].LOGIC.true_lbl, in.kid[0].LOGIC.true_lbl);
  EXPECT_EQ(out.kid[0].LOGIC.flags & 1, 1);
  // ||: the left operand succeeds to the parent's true label.
  out = run_action(0, 1535, node, in);
  EXPECT_EQ(out.kid[0].LOGIC.true_lbl, in.own.LOGIC.true_lbl);
  EXPECT_NE(out.kid[0].LOGIC.false_lbl, in.kid[0].LOGIC.false_lbl);
  EXPECT_EQ(out.kid[0].LOGIC.flags & 1, 0);

  struct join_case {
    int rule;
    bool true_label; // which of kid 0's labels is placed
  };
  for (join_case c : {join_case{1534, true}, join_case{1535, false}}) {
    SCOPED_TRACE(c.rule);
    action_records j = marked();
    j.own.LOGIC.flags = 0x41;
    ocode *left = objInst(ikr_MOVLW(1), 1, "t.c");
    // Pass 1 runs once the left operand's code exists. The own list must start with this very
    // instruction and have the label appended, so that control falling out of the left operand
    // reaches the code of the right one.
    j.kid[0].ilist = left;
    out = run_action(1, c.rule, node, j);
    ASSERT_EQ(out.own.ilist, left);
    ASSERT_EQ(list_length(out.own.ilist), 2);
    EXPECT_EQ(left->next->type, OC_LABEL);
    EXPECT_EQ(left->next->data.label.sym, c.true_label ? j.kid[0].LOGIC.true_lbl : j.kid[0].LOGIC.false_lbl);
    // The right operand decides the whole condition, so it takes the parent's labels and its
    // complete flag word; kid 1 held 0x30 before.
    EXPECT_EQ(out.kid[1].LOGIC.true_lbl, j.own.LOGIC.true_lbl);
    EXPECT_EQ(out.kid[1].LOGIC.false_lbl, j.own.LOGIC.false_lbl);
    EXPECT_EQ(out.kid[1].LOGIC.flags, 0x41);
  }
}

TEST_F(InheritedTest, CallsGetAPushMarkerOnlyInTheSharedTemporariesContext) {
  // The last argument, 12, is the source line, and the marker must carry it.
  pcodell_t *call = tree_node(I_CALL, tree_node(I_NOP), tree_node(I_NOP), 12);
  for (int rule : {3806, 3858, 3894}) {
    action_records out = run_action(0, rule, call, marked());
    ASSERT_NE(out.own.ilist, nullptr);
    EXPECT_EQ(out.own.ilist->type, OC_PUSH_TEMPS);
    EXPECT_EQ(out.own.ilist->line, 12);
    EXPECT_EQ(out.own.ilist->next, nullptr);
  }
  tmp_enter_int();
  EXPECT_EQ(run_action(0, 3870, call, marked()).own.ilist, nullptr);
  tmp_exit_int("isr_tmp");
  tmp_enter_pragmatmp();
  EXPECT_EQ(run_action(0, 3870, call, marked()).own.ilist, nullptr);
  tmp_exit_pragmatmp("mytmp");
}

} // namespace
