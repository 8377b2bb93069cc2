// Pass-0, pass-1 and pass-2 actions of the traditional grammar's own
// 24-bit arithmetic: addition, the bitwise operators and subtraction with
// one operand in the math library's registers (its code joined last, so
// that no other call runs between the call that left it there and its
// use), and multiplication, division and remainder, from the operands'
// registers through the library or by an integer constant on the target.
#include "grammar-traditional/genkr_arithmetic24.h"

#include <cstdint>

#include "codegen/genkr24.h"
#include "codegen/reduce.h"
#include "grammar-traditional/genkr_arith_wide.h"

namespace {

// An operation with a library value: add, and, or, exclusive or (by the
// node's sub-operator) or subtract; the banks of the target and of the
// two operands, and the kid that holds the library value.
struct library_value_row {
  int rule;
  bool subtract;
  bool target_banked;
  bool banked[2];
  int8_t library_kid;
};

const library_value_row kWithLibraryValue[] = {
    {1232, false, false, {false, false}, 1},
    {1233, false, false, {true, false}, 1},
    {1234, false, false, {false, false}, 0},
    {1235, false, false, {false, true}, 0},
    {1236, false, true, {false, false}, 1},
    {1237, false, true, {true, false}, 1},
    {1238, false, true, {false, false}, 0},
    {1239, false, true, {false, true}, 0},
    {1268, true, false, {false, false}, 1},
    {1269, true, false, {true, false}, 1},
    {1270, true, false, {false, false}, 0},
    {1271, true, false, {false, true}, 0},
    {1272, true, true, {false, false}, 1},
    {1273, true, true, {true, false}, 1},
    {1274, true, true, {false, false}, 0},
    {1275, true, true, {false, true}, 0},
};

constexpr lib_group A = lib_group::aarg;
constexpr lib_group B = lib_group::barg;

const wide_library_row kLibrary[] = {
    {1294, wide_op::mul, true, 3, 0, A, false},
    {1295, wide_op::mul, true, 3, 0, A, true},
    {1296, wide_op::mul, true, 3, 1, A, false},
    {1297, wide_op::mul, true, 3, 1, A, true},
    {1298, wide_op::mul, true, 3, 0, B, false},
    {1299, wide_op::mul, true, 3, 0, B, true},
    {1300, wide_op::mul, true, 3, 1, B, false},
    {1301, wide_op::mul, true, 3, 1, B, true},
    {1306, wide_op::mul, false, 3, 0, A, false},
    {1307, wide_op::mul, false, 3, 0, A, true},
    {1308, wide_op::mul, false, 3, 1, A, false},
    {1309, wide_op::mul, false, 3, 1, A, true},
    {1310, wide_op::mul, false, 3, 0, B, false},
    {1311, wide_op::mul, false, 3, 0, B, true},
    {1312, wide_op::mul, false, 3, 1, B, false},
    {1313, wide_op::mul, false, 3, 1, B, true},
    {1318, wide_op::div, true, 3, 0, A, false},
    {1319, wide_op::div, true, 3, 0, A, true},
    {1320, wide_op::div, true, 3, 1, B, false},
    {1321, wide_op::div, true, 3, 1, B, true},
    {1324, wide_op::div, false, 3, 0, A, false},
    {1325, wide_op::div, false, 3, 0, A, true},
    {1326, wide_op::div, false, 3, 1, B, false},
    {1327, wide_op::div, false, 3, 1, B, true},
    {1330, wide_op::mod, true, 3, 0, A, false},
    {1331, wide_op::mod, true, 3, 0, A, true},
    {1332, wide_op::mod, true, 3, 1, B, false},
    {1333, wide_op::mod, true, 3, 1, B, true},
    {1336, wide_op::mod, false, 3, 0, A, false},
    {1337, wide_op::mod, false, 3, 0, A, true},
    {1338, wide_op::mod, false, 3, 1, B, false},
    {1339, wide_op::mod, false, 3, 1, B, true},
};

const wide_constant_row kByConstant[] = {
    {1302, wide_op::mul, true, 3, false, 1},
    {1303, wide_op::mul, true, 3, true, 1},
    {1304, wide_op::mul, true, 3, false, 0},
    {1305, wide_op::mul, true, 3, true, 0},
    {1314, wide_op::mul, false, 3, false, 1},
    {1315, wide_op::mul, false, 3, true, 1},
    {1316, wide_op::mul, false, 3, false, 0},
    {1317, wide_op::mul, false, 3, true, 0},
    {1322, wide_op::div, true, 3, false, 1},
    {1323, wide_op::div, true, 3, true, 1},
    {1328, wide_op::div, false, 3, false, 1},
    {1329, wide_op::div, false, 3, true, 1},
    {1334, wide_op::mod, true, 3, false, 1},
    {1335, wide_op::mod, true, 3, true, 1},
    {1340, wide_op::mod, false, 3, false, 1},
    {1341, wide_op::mod, false, 3, true, 1},
};

} // namespace

// kid 0 op kid 1 into the target: the other operand's code, then the
// library value's, then the three bytes through W.
int ta24_with_library_value(pcodell_t *p, int rule) {
  const library_value_row &row = gt_row(kWithLibraryValue, rule);
  const attrib_record &x = attrib_kid(0), &y = attrib_kid(1);
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file};
  code.add(attrib_kid(1 - row.library_kid).ilist);
  code.add(attrib_kid(row.library_kid).ilist);
  int32_t tb = row.target_banked ? 1 : 0, xb = row.banked[0] ? 1 : 0, yb = row.banked[1] ? 1 : 0;
  code.add(row.subtract ? okrSUBLong(3, own.loc.sym, own.loc.offset, tb, x.loc.sym, x.loc.offset, xb, y.loc.sym,
                                     y.loc.offset, yb, p->line, p->file)
                        : okrcopLong(p->data.expr.cop, 3, own.loc.sym, own.loc.offset, tb, x.loc.sym, x.loc.offset,
                                     xb, y.loc.sym, y.loc.offset, yb, p->line, p->file));
  own.ilist = code.list;
  return 0;
}

// ---- Pass 2

// aarg48: I_MUL24S(aarg24,v24ram16)
int _action_2_rule_1294(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1294)); }
// aarg48: I_MUL24S(aarg24,v24stk)
int _action_2_rule_1295(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1295)); }
// aarg48: I_MUL24S(v24ram16,aarg24)
int _action_2_rule_1296(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1296)); }
// aarg48: I_MUL24S(v24stk,aarg24)
int _action_2_rule_1297(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1297)); }
// aarg48: I_MUL24S(barg24,v24ram16)
int _action_2_rule_1298(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1298)); }
// aarg48: I_MUL24S(barg24,v24stk)
int _action_2_rule_1299(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1299)); }
// aarg48: I_MUL24S(v24ram16,barg24)
int _action_2_rule_1300(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1300)); }
// aarg48: I_MUL24S(v24stk,barg24)
int _action_2_rule_1301(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1301)); }
// rv24ram8: I_MUL24S(rv24ram8,icnst)
int _action_2_rule_1302(pcodell_t *p) { return gt_wide_by_constant(p, gt_row(kByConstant, 1302)); }
// rv24ram16: I_MUL24S(rv24ram16,icnst)
int _action_2_rule_1303(pcodell_t *p) { return gt_wide_by_constant(p, gt_row(kByConstant, 1303)); }
// rv24ram8: I_MUL24S(icnst,rv24ram8)
int _action_2_rule_1304(pcodell_t *p) { return gt_wide_by_constant(p, gt_row(kByConstant, 1304)); }
// rv24ram16: I_MUL24S(icnst,rv24ram16)
int _action_2_rule_1305(pcodell_t *p) { return gt_wide_by_constant(p, gt_row(kByConstant, 1305)); }
// aarg48: I_MUL24U(aarg24,v24ram16)
int _action_2_rule_1306(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1306)); }
// aarg48: I_MUL24U(aarg24,v24stk)
int _action_2_rule_1307(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1307)); }
// aarg48: I_MUL24U(v24ram16,aarg24)
int _action_2_rule_1308(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1308)); }
// aarg48: I_MUL24U(v24stk,aarg24)
int _action_2_rule_1309(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1309)); }
// aarg48: I_MUL24U(barg24,v24ram16)
int _action_2_rule_1310(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1310)); }
// aarg48: I_MUL24U(barg24,v24stk)
int _action_2_rule_1311(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1311)); }
// aarg48: I_MUL24U(v24ram16,barg24)
int _action_2_rule_1312(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1312)); }
// aarg48: I_MUL24U(v24stk,barg24)
int _action_2_rule_1313(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1313)); }
// rv24ram8: I_MUL24U(rv24ram8,icnst)
int _action_2_rule_1314(pcodell_t *p) { return gt_wide_by_constant(p, gt_row(kByConstant, 1314)); }
// rv24ram16: I_MUL24U(rv24ram16,icnst)
int _action_2_rule_1315(pcodell_t *p) { return gt_wide_by_constant(p, gt_row(kByConstant, 1315)); }
// rv24ram8: I_MUL24U(icnst,rv24ram8)
int _action_2_rule_1316(pcodell_t *p) { return gt_wide_by_constant(p, gt_row(kByConstant, 1316)); }
// rv24ram16: I_MUL24U(icnst,rv24ram16)
int _action_2_rule_1317(pcodell_t *p) { return gt_wide_by_constant(p, gt_row(kByConstant, 1317)); }
// aarg24: I_DIV24S(aarg24,v24ram16)
int _action_2_rule_1318(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1318)); }
// aarg24: I_DIV24S(aarg24,v24stk)
int _action_2_rule_1319(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1319)); }
// aarg24: I_DIV24S(v24ram16,barg24)
int _action_2_rule_1320(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1320)); }
// aarg24: I_DIV24S(v24stk,barg24)
int _action_2_rule_1321(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1321)); }
// rv24ram8: I_DIV24S(rv24ram8,icnst)
int _action_2_rule_1322(pcodell_t *p) { return gt_wide_by_constant(p, gt_row(kByConstant, 1322)); }
// rv24ram16: I_DIV24S(rv24ram16,icnst)
int _action_2_rule_1323(pcodell_t *p) { return gt_wide_by_constant(p, gt_row(kByConstant, 1323)); }
// aarg24: I_DIV24U(aarg24,v24ram16)
int _action_2_rule_1324(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1324)); }
// aarg24: I_DIV24U(aarg24,v24stk)
int _action_2_rule_1325(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1325)); }
// aarg24: I_DIV24U(v24ram16,barg24)
int _action_2_rule_1326(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1326)); }
// aarg24: I_DIV24U(v24stk,barg24)
int _action_2_rule_1327(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1327)); }
// rv24ram8: I_DIV24U(rv24ram8,icnst)
int _action_2_rule_1328(pcodell_t *p) { return gt_wide_by_constant(p, gt_row(kByConstant, 1328)); }
// rv24ram16: I_DIV24U(rv24ram16,icnst)
int _action_2_rule_1329(pcodell_t *p) { return gt_wide_by_constant(p, gt_row(kByConstant, 1329)); }
// rem24: I_MOD24S(aarg24,v24ram16)
int _action_2_rule_1330(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1330)); }
// rem24: I_MOD24S(aarg24,v24stk)
int _action_2_rule_1331(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1331)); }
// rem24: I_MOD24S(v24ram16,barg24)
int _action_2_rule_1332(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1332)); }
// rem24: I_MOD24S(v24stk,barg24)
int _action_2_rule_1333(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1333)); }
// rv24ram8: I_MOD24S(rv24ram8,icnst)
int _action_2_rule_1334(pcodell_t *p) { return gt_wide_by_constant(p, gt_row(kByConstant, 1334)); }
// rv24ram16: I_MOD24S(rv24ram16,icnst)
int _action_2_rule_1335(pcodell_t *p) { return gt_wide_by_constant(p, gt_row(kByConstant, 1335)); }
// rem24: I_MOD24U(aarg24,v24ram16)
int _action_2_rule_1336(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1336)); }
// rem24: I_MOD24U(aarg24,v24stk)
int _action_2_rule_1337(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1337)); }
// rem24: I_MOD24U(v24ram16,barg24)
int _action_2_rule_1338(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1338)); }
// rem24: I_MOD24U(v24stk,barg24)
int _action_2_rule_1339(pcodell_t *p) { return gt_wide_library(p, gt_row(kLibrary, 1339)); }
// rv24ram8: I_MOD24U(rv24ram8,icnst)
int _action_2_rule_1340(pcodell_t *p) { return gt_wide_by_constant(p, gt_row(kByConstant, 1340)); }
// rv24ram16: I_MOD24U(rv24ram16,icnst)
int _action_2_rule_1341(pcodell_t *p) { return gt_wide_by_constant(p, gt_row(kByConstant, 1341)); }
