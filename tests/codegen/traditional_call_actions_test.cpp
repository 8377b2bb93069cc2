// The traditional grammar's own call, argument and return actions, run
// through the action harness: arguments pushed from frame slots and frame
// addresses, calls whose result comes back in the A registers (direct and
// through each kind of function pointer, with their pass-0 marker), and
// returns into the A registers.
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/genkrtmp.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

class TraditionalCallActionsTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    tmp_enter_main();
  }
  // The instructions of a list, the temporaries markers as words and the
  // pseudo-branches without their line number.
  static lines text(const ocode *list) {
    lines out;
    for (const ocode *oc = list; oc; oc = oc->next) {
      if (oc->type == OC_PUSH_TEMPS) {
        out.push_back("PUSH_TEMPS");
      } else if (oc->type == OC_POP_TEMPS) {
        out.push_back("POP_TEMPS");
      } else if (oc->type == OC_INST) {
        out.push_back(inst_print(oc->data.inst.ins));
      } else {
        std::string element = print_element(oc);
        out.push_back(element.substr(element.find("): ") + 3));
      }
    }
    return out;
  }
  // The listing of an argument push: kid 0 (earlier arguments) marked 1,
  // kid 1 at frame offset k marked 2.
  static lines push(int rule, int32_t k) {
    return listing(rule, tree_node(I_NOP), with_code(attrib_record{}, 1), with_code(at_loc(nullptr, k), 2));
  }
};

TEST_F(TraditionalCallActionsTest, FrameArgumentsArePushedLowByteFirstAndFsr2EndsAtTheBase) {
  const lines head = {"movlw 1", "movlw 2"};
  struct row {
    int rule;
    int32_t k;
    lines pushes;
  };
  const std::vector<row> rows = {
      {3685, 4, {"movlw 4", "movff PLUSW2", "word2 POSTINC1"}},
      {3686, 0, {"movff INDF2", "word2 POSTINC1"}},
      {3693, -3, {"movlw 253", "movff PLUSW2", "word2 POSTINC1", "movlw 254", "movff PLUSW2", "word2 POSTINC1"}},
      {3694, 0, {"movff POSTINC2", "word2 POSTINC1", "movff POSTDEC2", "word2 POSTINC1"}},
      {3695, 0, {"movff FSR2L", "word2 POSTINC1", "movff FSR2L + 1", "word2 POSTINC1"}},
      {3696, 0, {"movff FSR2L", "word2 POSTINC1", "movff FSR2L + 1", "word2 POSTINC1"}},
      {3696, -3, {"movf FSR2L, 0, 0", "addlw 253", "movwf POSTINC1, 0", "movlw 255", "addwfc FSR2L + 1, 0, 0",
                  "movwf POSTINC1, 0"}},
      {3696, 5, {"movf FSR2L, 0, 0", "addlw 5", "movwf POSTINC1, 0", "movlw 0", "addwfc FSR2L + 1, 0, 0",
                 "movwf POSTINC1, 0"}},
      {3698, 2, {"movlw 2", "movff PLUSW2", "word2 POSTINC1", "clrf POSTINC1, 0"}},
      {3699, 0, {"movff INDF2", "word2 POSTINC1", "clrf POSTINC1, 0"}},
      {3706, -1, {"movlw 255", "movff PLUSW2", "word2 POSTINC1", "movff INDF2", "word2 POSTINC1", "movlw 1",
                  "movff PLUSW2", "word2 POSTINC1"}},
      {3707, 0, {"movff POSTINC2", "word2 POSTINC1", "movff POSTINC2", "word2 POSTINC1", "movff POSTDEC2",
                 "word2 POSTINC1", "movf POSTDEC2, 1, 0"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(std::to_string(r.rule) + " at " + std::to_string(r.k));
    lines expected = head;
    expected.insert(expected.end(), r.pushes.begin(), r.pushes.end());
    EXPECT_EQ(push(r.rule, r.k), expected);
  }
}

TEST_F(TraditionalCallActionsTest, CallsIntoTheARegistersReachTheFunctionAndReleaseTheArguments) {
  symbol_t *fn = make_variable("fn", NEAR_RANGE);
  const lines head = {"movlw 1", "PUSH_TEMPS", "movlw 2"};
  const lines release = {"movf POSTDEC1, 1, 0", "movf POSTDEC1, 1, 0", "movf POSTDEC1, 1, 0", "POP_TEMPS"};
  const lines stub = {"movf fn, 0, 0", "movwf PCL, 0"};
  const lines pclath = {"movff fn + 1", "word2 PCLATH"};
  const lines pclatu = {"movff fn + 2", "word2 PCLATU"};
  struct row {
    std::vector<int> rules;
    lines call;
  };
  auto join = [](std::initializer_list<lines> parts) {
    lines all;
    for (const lines &p : parts)
      all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  const std::vector<row> rows = {
      {{3734, 3740}, {"call fn, 0", "word2 fn"}},
      {{3735, 3741}, join({{"OC_BRANCH 5"}, pclath, stub, {"rcall -5"}})},
      {{3736, 3742}, join({{"OC_BRANCH 7"}, pclatu, pclath, stub, {"rcall -7"}})},
      {{3737, 3743}, join({{"OC_BRANCH 6"}, pclath, {"movlb high( fn )"}, stub, {"rcall -6"}})},
      {{3738, 3744}, join({{"OC_BRANCH 8"}, pclatu, pclath, {"movlb high( fn )"}, stub, {"rcall -8"}})},
  };
  for (const row &r : rows)
    for (int rule : r.rules) {
      SCOPED_TRACE(rule);
      pcodell_t *node = tree_node(I_NOP);
      node->data.call.arg_size = 3;
      action_records in;
      in.kid[0] = with_code(at_loc(fn, 0), 1);
      in.kid[1] = with_code(attrib_record{}, 2);
      in.own.ilist = run_action(0, rule, node, in).own.ilist; // the marker
      EXPECT_EQ(text(run_action(2, rule, node, in).own.ilist), join({head, r.call, release}));
    }
  // The A registers name the result: the chain copies the call's record.
  for (int rule : {3733, 3739}) {
    action_records in;
    in.kid[0] = with_code(at_loc(AARGB2sym, 0), 4);
    action_records out = run_action(2, rule, tree_node(I_NOP), in);
    EXPECT_EQ(out.own.loc.sym, AARGB2sym);
    EXPECT_EQ(out.own.ilist, in.kid[0].ilist);
  }
}

TEST_F(TraditionalCallActionsTest, ReturnsLeaveTheValueInTheARegistersAndBranchToTheExit) {
  pcodell_t *ret = tree_node(I_NOP);
  ret->data.jmp.label = make_label("exit");
  for (int rule : {3761, 3763}) {
    action_records in;
    in.kid[0] = with_code(at_loc(AARGB3sym, 0), 1);
    EXPECT_EQ(text(run_action(2, rule, ret, in).own.ilist), (lines{"movlw 1", "OC_BRANCH exit"}));
  }
  EXPECT_EQ(text(run_action(2, 3765, ret, {}).own.ilist),
            (lines{"movff POSTINC2", "word2 __AARGB3", "movff POSTINC2", "word2 __AARGB3 + 1", "movff POSTINC2",
                   "word2 __AARGB3 + 2", "movff POSTDEC2", "word2 __AARGB3 + 3", "movf POSTDEC2, 1, 0",
                   "movf POSTDEC2, 1, 0", "OC_BRANCH exit"}));
}

} // namespace
