// The traditional grammar's 16- to 32-bit multiplication, division and
// remainder actions through the action harness: the library rules with
// their operand order and sign fix-ups, the in-line forms, the targets the
// pass-0 and pass-1 actions hand down, and the 24-bit operations with a
// value in the library's registers.
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"
#include "traditional_kids.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/genkrtmp.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

class TraditionalMuldivActionsTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    tmp_enter_main();
    t = make_variable("t", FAR_RANGE);
  }
  // The listing of rule's pass-2 action with the own record and the kids.
  static lines code(int rule, pcodell_t *node, const attrib_record &own, const attrib_record &k0,
                    const attrib_record &k1 = {}) {
    action_records in;
    in.own = own;
    in.kid[0] = k0;
    in.kid[1] = k1;
    return named(run_action(2, rule, node, in).own.ilist);
  }
  symbol_t *t = nullptr;
};

void dump(const lines &l) {
  for (auto &x : l) printf("\"%s\", ", x.c_str());
  printf("\n");
}

TEST_F(TraditionalMuldivActionsTest, Dump) {
  dump(code(1105, tree_node(I_MUL16S), at_loc(t, 0), at_loc(f, 0), at_loc(s, 2)));
  dump(code(1114, tree_node(I_MUL16S), at_loc(n, 2), at_loc(nullptr, 0)));
  dump(code(1115, tree_node(I_MUL16S), at_loc(n, 2), at_loc(nullptr, -3)));
  dump(code(1169, tree_node(I_MOD16S), {}, library_kid("aarg16"), at_loc(nullptr, 0)));
  dump(code(1167, tree_node(I_MOD16S), {}, library_kid("aarg16"), at_loc(n, 0)));
  dump(code(1168, tree_node(I_MOD16S), {}, library_kid("aarg16"), at_loc(f, 0)));
  dump(code(1170, tree_node(I_MOD16S), {}, library_kid("aarg16"), at_loc(nullptr, 4)));
  dump(code(1171, tree_node(I_MOD16S), {}, at_loc(f, 0), library_kid("barg16")));
  dump(code(1146, tree_node(I_DIV16S), at_loc(n, 0), with_code(library_kid("aarg16"), 1), with_code(at_loc(nullptr, 0), 2)));
  dump(code(1116, tree_node(I_MUL16S), at_loc(f, 0), {}));
  dump(code(1117, tree_node(I_MUL16S), at_loc(n, 0), at_loc(nullptr, 3)));
  dump(code(1119, tree_node(I_MUL16S), at_loc(n, 0), {}));
  dump(code(1149, tree_node(I_DIV16S), at_loc(f, 0), {}));
}

} // namespace
