// Pass-2 actions of the 24- and 32-bit add, and, or, exclusive or and
// subtraction into a target in access or banked RAM, into a compiler
// temporary, and of the low byte of a masked 32-bit value: one row of the
// family's table each. The table also holds the rows of the compound
// assignments, whose actions lie in genkr_compound_wide_actions.cpp.
//
// An operand reached through FSR0 or TBLPTR has its code joined last, right
// before the byte walk that reads it; a constant rule joins its constant's
// code first. Where the left operand is a special-register value (s32ram8)
// the right operand in memory gets a bank selection per access, also in the
// access bank.
#include "grammar-extended/genkr_wide.h"

#include <algorithm>
#include <iterator>

using namespace wide_rows;

namespace {

// The family's rules, in rule order: text, recipe, target, how kid 0 and
// kid 1 are handed over, order of the kids' code.
const wide_row s_rows[] = {
    {1261, "rv24ram8: I_cop24(v24ram8,v24ram8)", three_address, access, access, access, k0_k1},
    {1262, "rv24ram8: I_cop24(v24ram16,v24ram8)", three_address, access, banked, access, k0_k1},
    {1263, "rv24ram8: I_cop24(v24ram8,v24ram16)", three_address, access, access, banked, k0_k1},
    {1264, "rv24ram8: I_cop24(v24ram16,v24ram16)", three_address, access, banked, banked, k0_k1},
    {1265, "rv24ram16: I_cop24(v24ram8,v24ram8)", three_address, banked, access, access, k0_k1},
    {1266, "rv24ram16: I_cop24(v24ram16,v24ram8)", three_address, banked, banked, access, k0_k1},
    {1267, "rv24ram16: I_cop24(v24ram8,v24ram16)", three_address, banked, access, banked, k0_k1},
    {1268, "rv24ram16: I_cop24(v24ram16,v24ram16)", three_address, banked, banked, banked, k0_k1},
    {1269, "rv24ram8: I_cop24(v24ram8,rv24fsr0)", three_address, access, access, fsr0, k0_k1},
    {1270, "rv24ram8: I_cop24(v24ram16,rv24fsr0)", three_address, access, banked, fsr0, k0_k1},
    {1271, "rv24ram8: I_cop24(rv24fsr0,v24ram8)", three_address, access, fsr0, access, k1_k0},
    {1272, "rv24ram8: I_cop24(rv24fsr0,v24ram16)", three_address, access, fsr0, banked, k1_k0},
    {1273, "rv24ram16: I_cop24(v24ram8,rv24fsr0)", three_address, banked, access, fsr0, k0_k1},
    {1274, "rv24ram16: I_cop24(v24ram16,rv24fsr0)", three_address, banked, banked, fsr0, k0_k1},
    {1275, "rv24ram16: I_cop24(rv24fsr0,v24ram8)", three_address, banked, fsr0, access, k1_k0},
    {1276, "rv24ram16: I_cop24(rv24fsr0,v24ram16)", three_address, banked, fsr0, banked, k1_k0},
    {1277, "rv24ram8: I_cop24(v24ram8,rv24tblptr)", three_address, access, access, tblptr, k0_k1},
    {1278, "rv24ram8: I_cop24(v24ram16,rv24tblptr)", three_address, access, banked, tblptr, k0_k1},
    {1279, "rv24ram8: I_cop24(rv24tblptr,v24ram8)", three_address, access, tblptr, access, k1_k0},
    {1280, "rv24ram8: I_cop24(rv24tblptr,v24ram16)", three_address, access, tblptr, banked, k1_k0},
    {1281, "rv24ram16: I_cop24(v24ram8,rv24tblptr)", three_address, banked, access, tblptr, k0_k1},
    {1282, "rv24ram16: I_cop24(v24ram16,rv24tblptr)", three_address, banked, banked, tblptr, k0_k1},
    {1283, "rv24ram16: I_cop24(rv24tblptr,v24ram8)", three_address, banked, tblptr, access, k1_k0},
    {1284, "rv24ram16: I_cop24(rv24tblptr,v24ram16)", three_address, banked, tblptr, banked, k1_k0},
    {1285, "rv24ram8: I_cop24(rv24ram8,icnst)", in_place, access, target, constant, k1_k0},
    {1286, "rv24ram16: I_cop24(rv24ram16,icnst)", in_place, banked, target, constant, k1_k0},
    {1287, "rv24ram8: I_cop24(icnst,rv24ram8)", in_place, access, constant, target, k1_k0},
    {1288, "rv24ram16: I_cop24(icnst,rv24ram16)", in_place, banked, constant, target, k1_k0},
    {1289, "rv24ram8: I_SUB24(v24ram8,v24ram8)", three_address, access, access, access, k0_k1},
    {1290, "rv24ram8: I_SUB24(v24ram16,v24ram8)", three_address, access, banked, access, k0_k1},
    {1291, "rv24ram8: I_SUB24(v24ram8,v24ram16)", three_address, access, access, banked, k0_k1},
    {1292, "rv24ram8: I_SUB24(v24ram16,v24ram16)", three_address, access, banked, banked, k0_k1},
    {1293, "rv24ram16: I_SUB24(v24ram8,v24ram8)", three_address, banked, access, access, k0_k1},
    {1294, "rv24ram16: I_SUB24(v24ram16,v24ram8)", three_address, banked, banked, access, k0_k1},
    {1295, "rv24ram16: I_SUB24(v24ram8,v24ram16)", three_address, banked, access, banked, k0_k1},
    {1296, "rv24ram16: I_SUB24(v24ram16,v24ram16)", three_address, banked, banked, banked, k0_k1},
    {1297, "rv24ram8: I_SUB24(v24ram8,rv24fsr0)", three_address, access, access, fsr0, k0_k1},
    {1298, "rv24ram8: I_SUB24(v24ram16,rv24fsr0)", three_address, access, banked, fsr0, k0_k1},
    {1299, "rv24ram8: I_SUB24(rv24fsr0,v24ram8)", three_address, access, fsr0, access, k1_k0},
    {1300, "rv24ram8: I_SUB24(rv24fsr0,v24ram16)", three_address, access, fsr0, banked, k1_k0},
    {1301, "rv24ram16: I_SUB24(v24ram8,rv24fsr0)", three_address, banked, access, fsr0, k0_k1},
    {1302, "rv24ram16: I_SUB24(v24ram16,rv24fsr0)", three_address, banked, banked, fsr0, k0_k1},
    {1303, "rv24ram16: I_SUB24(rv24fsr0,v24ram8)", three_address, banked, fsr0, access, k1_k0},
    {1304, "rv24ram16: I_SUB24(rv24fsr0,v24ram16)", three_address, banked, fsr0, banked, k1_k0},
    {1305, "rv24ram8: I_SUB24(v24ram8,rv24tblptr)", three_address, access, access, tblptr, k0_k1},
    {1306, "rv24ram8: I_SUB24(v24ram16,rv24tblptr)", three_address, access, banked, tblptr, k0_k1},
    {1307, "rv24ram8: I_SUB24(rv24tblptr,v24ram8)", three_address, access, tblptr, access, k1_k0},
    {1308, "rv24ram8: I_SUB24(rv24tblptr,v24ram16)", three_address, access, tblptr, banked, k1_k0},
    {1309, "rv24ram16: I_SUB24(v24ram8,rv24tblptr)", three_address, banked, access, tblptr, k0_k1},
    {1310, "rv24ram16: I_SUB24(v24ram16,rv24tblptr)", three_address, banked, banked, tblptr, k0_k1},
    {1311, "rv24ram16: I_SUB24(rv24tblptr,v24ram8)", three_address, banked, tblptr, access, k1_k0},
    {1312, "rv24ram16: I_SUB24(rv24tblptr,v24ram16)", three_address, banked, tblptr, banked, k1_k0},
    {1313, "rv24ram8: I_SUB24(rv24ram8,icnst)", in_place, access, target, constant, k1_k0},
    {1314, "rv24ram16: I_SUB24(rv24ram16,icnst)", in_place, banked, target, constant, k1_k0},
    {1343, "rv32ram8: I_cop32(v32ram8,v32ram8)", three_address, access, access, access, k0_k1},
    {1344, "rv32ram8: I_cop32(v32ram16,v32ram8)", three_address, access, banked, access, k0_k1},
    {1345, "rv32ram8: I_cop32(v32ram8,v32ram16)", three_address, access, access, banked, k0_k1},
    {1346, "rv32ram8: I_cop32(v32ram16,v32ram16)", three_address, access, banked, banked, k0_k1},
    {1347, "rv32ram16: I_cop32(v32ram8,v32ram8)", three_address, banked, access, access, k0_k1},
    {1348, "rv32ram16: I_cop32(v32ram16,v32ram8)", three_address, banked, banked, access, k0_k1},
    {1349, "rv32ram16: I_cop32(v32ram8,v32ram16)", three_address, banked, access, banked, k0_k1},
    {1350, "rv32ram16: I_cop32(v32ram16,v32ram16)", three_address, banked, banked, banked, k0_k1},
    {1351, "tmp32: I_cop32(tmp32,v32ram8)", accumulate, none, temporary, access, k0_k1},
    {1352, "tmp32: I_cop32(tmp32,v32ram16)", accumulate, none, temporary, banked, k0_k1},
    {1353, "tmp32: I_cop32(rv32fsr0,tmp32)", accumulate, none, fsr0, temporary, k1_k0},
    {1354, "wreg: I_C32TO8(I_cop32(v32ram8,I_CNST32))", masked_low, none, access, constant, k0_k1},
    {1355, "wreg: I_C32TO8(I_cop32(v32ram16,I_CNST32))", masked_low, none, banked, constant, k0_k1},
    {1356, "rv32ram8: I_cop32(v32ram8,s32ram8)", three_address, access, access, access, k0_k1},
    {1357, "rv32ram8: I_cop32(v32ram16,s32ram8)", three_address, access, banked, access, k0_k1},
    {1358, "rv32ram8: I_cop32(s32ram8,v32ram8)", three_address, access, access, banked, k1_k0},
    {1359, "rv32ram8: I_cop32(s32ram8,v32ram16)", three_address, access, access, banked, k1_k0},
    {1360, "rv32ram16: I_cop32(v32ram8,s32ram8)", three_address, banked, access, access, k0_k1},
    {1361, "rv32ram16: I_cop32(v32ram16,s32ram8)", three_address, banked, banked, access, k0_k1},
    {1362, "rv32ram16: I_cop32(s32ram8,v32ram8)", three_address, banked, access, banked, k1_k0},
    {1363, "rv32ram16: I_cop32(s32ram8,v32ram16)", three_address, banked, access, banked, k1_k0},
    {1364, "rv32ram8: I_cop32(v32ram8,rv32fsr0)", three_address, access, access, fsr0, k0_k1},
    {1365, "rv32ram8: I_cop32(v32ram16,rv32fsr0)", three_address, access, banked, fsr0, k0_k1},
    {1366, "rv32ram8: I_cop32(rv32fsr0,v32ram8)", three_address, access, fsr0, access, k1_k0},
    {1367, "rv32ram8: I_cop32(rv32fsr0,v32ram16)", three_address, access, fsr0, banked, k1_k0},
    {1368, "rv32ram16: I_cop32(v32ram8,rv32fsr0)", three_address, banked, access, fsr0, k0_k1},
    {1369, "rv32ram16: I_cop32(v32ram16,rv32fsr0)", three_address, banked, banked, fsr0, k0_k1},
    {1370, "rv32ram16: I_cop32(rv32fsr0,v32ram8)", three_address, banked, fsr0, access, k1_k0},
    {1371, "rv32ram16: I_cop32(rv32fsr0,v32ram16)", three_address, banked, fsr0, banked, k1_k0},
    {1372, "rv32ram8: I_cop32(v32ram8,rv32tblptr)", three_address, access, access, tblptr, k0_k1},
    {1373, "rv32ram8: I_cop32(v32ram16,rv32tblptr)", three_address, access, banked, tblptr, k0_k1},
    {1374, "rv32ram8: I_cop32(rv32tblptr,v32ram8)", three_address, access, tblptr, access, k1_k0},
    {1375, "rv32ram8: I_cop32(rv32tblptr,v32ram16)", three_address, access, tblptr, banked, k1_k0},
    {1376, "rv32ram16: I_cop32(v32ram8,rv32tblptr)", three_address, banked, access, tblptr, k0_k1},
    {1377, "rv32ram16: I_cop32(v32ram16,rv32tblptr)", three_address, banked, banked, tblptr, k0_k1},
    {1378, "rv32ram16: I_cop32(rv32tblptr,v32ram8)", three_address, banked, tblptr, access, k1_k0},
    {1379, "rv32ram16: I_cop32(rv32tblptr,v32ram16)", three_address, banked, tblptr, banked, k1_k0},
    {1380, "rv32ram8: I_cop32(rv32ram8,icnst)", in_place, access, target, constant, k1_k0},
    {1381, "rv32ram16: I_cop32(rv32ram16,icnst)", in_place, banked, target, constant, k1_k0},
    {1382, "rv32ram8: I_cop32(icnst,rv32ram8)", in_place, access, constant, target, k1_k0},
    {1383, "rv32ram16: I_cop32(icnst,rv32ram16)", in_place, banked, constant, target, k1_k0},
    {1384, "rv32ram16: I_cop32(rv32tblptr,icnst)", rom_constant, banked, tblptr, constant, k1_k0},
    {1385, "rv32ram8: I_SUB32(v32ram8,v32ram8)", three_address, access, access, access, k0_k1},
    {1386, "rv32ram8: I_SUB32(v32ram16,v32ram8)", three_address, access, banked, access, k0_k1},
    {1387, "rv32ram8: I_SUB32(v32ram8,v32ram16)", three_address, access, access, banked, k0_k1},
    {1388, "rv32ram8: I_SUB32(v32ram16,v32ram16)", three_address, access, banked, banked, k0_k1},
    {1389, "rv32ram16: I_SUB32(v32ram8,v32ram8)", three_address, banked, access, access, k0_k1},
    {1390, "rv32ram16: I_SUB32(v32ram16,v32ram8)", three_address, banked, banked, access, k0_k1},
    {1391, "rv32ram16: I_SUB32(v32ram8,v32ram16)", three_address, banked, access, banked, k0_k1},
    {1392, "rv32ram16: I_SUB32(v32ram16,v32ram16)", three_address, banked, banked, banked, k0_k1},
    {1393, "rv32ram8: I_SUB32(v32ram8,s32ram8)", three_address, access, access, access, k0_k1},
    {1394, "rv32ram8: I_SUB32(v32ram16,s32ram8)", three_address, access, banked, access, k0_k1},
    {1395, "rv32ram8: I_SUB32(s32ram8,v32ram8)", three_address, access, access, banked, k1_k0},
    {1396, "rv32ram8: I_SUB32(s32ram8,v32ram16)", three_address, access, access, banked, k1_k0},
    {1397, "rv32ram16: I_SUB32(v32ram8,s32ram8)", three_address, banked, access, access, k0_k1},
    {1398, "rv32ram16: I_SUB32(v32ram16,s32ram8)", three_address, banked, banked, access, k0_k1},
    {1399, "rv32ram16: I_SUB32(s32ram8,v32ram8)", three_address, banked, access, banked, k1_k0},
    {1400, "rv32ram16: I_SUB32(s32ram8,v32ram16)", three_address, banked, access, banked, k1_k0},
    {1401, "rv32ram8: I_SUB32(v32ram8,rv32fsr0)", three_address, access, access, fsr0, k0_k1},
    {1402, "rv32ram8: I_SUB32(v32ram16,rv32fsr0)", three_address, access, banked, fsr0, k0_k1},
    {1403, "rv32ram8: I_SUB32(rv32fsr0,v32ram8)", three_address, access, fsr0, access, k1_k0},
    {1404, "rv32ram8: I_SUB32(rv32fsr0,v32ram16)", three_address, access, fsr0, banked, k1_k0},
    {1405, "rv32ram16: I_SUB32(v32ram8,rv32fsr0)", three_address, banked, access, fsr0, k0_k1},
    {1406, "rv32ram16: I_SUB32(v32ram16,rv32fsr0)", three_address, banked, banked, fsr0, k0_k1},
    {1407, "rv32ram16: I_SUB32(rv32fsr0,v32ram8)", three_address, banked, fsr0, access, k1_k0},
    {1408, "rv32ram16: I_SUB32(rv32fsr0,v32ram16)", three_address, banked, fsr0, banked, k1_k0},
    {1409, "rv32ram8: I_SUB32(v32ram8,rv32tblptr)", three_address, access, access, tblptr, k0_k1},
    {1410, "rv32ram8: I_SUB32(v32ram16,rv32tblptr)", three_address, access, banked, tblptr, k0_k1},
    {1411, "rv32ram8: I_SUB32(rv32tblptr,v32ram8)", three_address, access, tblptr, access, k1_k0},
    {1412, "rv32ram8: I_SUB32(rv32tblptr,v32ram16)", three_address, access, tblptr, banked, k1_k0},
    {1413, "rv32ram16: I_SUB32(v32ram8,rv32tblptr)", three_address, banked, access, tblptr, k0_k1},
    {1414, "rv32ram16: I_SUB32(v32ram16,rv32tblptr)", three_address, banked, banked, tblptr, k0_k1},
    {1415, "rv32ram16: I_SUB32(rv32tblptr,v32ram8)", three_address, banked, tblptr, access, k1_k0},
    {1416, "rv32ram16: I_SUB32(rv32tblptr,v32ram16)", three_address, banked, tblptr, banked, k1_k0},
    {1417, "rv32ram8: I_SUB32(rv32ram8,icnst)", in_place, access, target, constant, k1_k0},
    {1418, "rv32ram16: I_SUB32(rv32ram16,icnst)", in_place, banked, target, constant, k1_k0},
    // The compound assignments x op= y: `target` is where a copy of the new
    // value goes, kid 0 the object, kid 1 the operand; a pointer object joins
    // the operand's code first (genkr_compound_wide_actions.cpp).
    {2750, "v24ram8: I_cop24A(I_IND24RAM8(pram8),v24ram8)", compound, none, access, access, k0_k1},
    {2751, "v24ram8: I_cop24A(I_IND24RAM8(pram8),v24ram16)", compound, none, access, banked, k0_k1},
    {2752, "v24ram8: I_cop24A(I_IND24RAM8(pram8),v24stk_i)", compound, none, access, frame, k0_k1},
    {2753, "v24ram8: I_cop24A(I_IND24RAM8(pram8),rv24fsr0)", compound, none, access, fsr0, k0_k1},
    {2754, "v24ram8: I_cop24A(I_IND24RAM8(pram8),rv24tblptr)", compound, none, access, tblptr, k0_k1},
    {2755, "v24ram8: I_cop24A(I_IND24RAM8(pram8),icnst)", compound, none, access, constant, k0_k1},
    {2756, "v24ram16: I_cop24A(I_IND24RAM16(pram16),v24ram8)", compound, none, banked, access, k0_k1},
    {2757, "v24ram16: I_cop24A(I_IND24RAM16(pram16),v24ram16)", compound, none, banked, banked, k0_k1},
    {2758, "v24ram16: I_cop24A(I_IND24RAM16(pram16),v24stk_i)", compound, none, banked, frame, k0_k1},
    {2759, "v24ram16: I_cop24A(I_IND24RAM16(pram16),rv24fsr0)", compound, none, banked, fsr0, k0_k1},
    {2760, "v24ram16: I_cop24A(I_IND24RAM16(pram16),rv24tblptr)", compound, none, banked, tblptr, k0_k1},
    {2761, "v24ram16: I_cop24A(I_IND24RAM16(pram16),icnst)", compound, none, banked, constant, k0_k1},
    {2762, "rv24ram16: I_cop24A(rv24fsr0,v24ram8)", compound, banked, fsr0, access, k1_k0},
    {2763, "stmt: I_cop24A(rv24fsr0,v24ram8)", compound, none, fsr0, access, k1_k0},
    {2764, "rv24ram16: I_cop24A(rv24fsr0,v24ram16)", compound, banked, fsr0, banked, k1_k0},
    {2765, "stmt: I_cop24A(rv24fsr0,v24ram16)", compound, none, fsr0, banked, k1_k0},
    {2766, "rv24ram16: I_cop24A(rv24fsr0,v24stk_i)", compound, banked, fsr0, frame, k1_k0},
    {2767, "stmt: I_cop24A(rv24fsr0,v24stk_i)", compound, none, fsr0, frame, k1_k0},
    {2768, "rv24ram8: I_cop24A(rv24fsr0,icnst)", compound, access, fsr0, constant, k1_k0},
    {2769, "rv24ram16: I_cop24A(rv24fsr0,icnst)", compound, banked, fsr0, constant, k1_k0},
    {2770, "stmt: I_cop24A(rv24fsr0,icnst)", compound, none, fsr0, constant, k1_k0},
    {2771, "rv24ram16: I_cop24A(rv24tblptr,v24ram8)", compound, banked, tblptr, access, k1_k0},
    {2772, "stmt: I_cop24A(rv24tblptr,v24ram8)", compound, none, tblptr, access, k1_k0},
    {2773, "rv24ram16: I_cop24A(rv24tblptr,v24ram16)", compound, banked, tblptr, banked, k1_k0},
    {2774, "stmt: I_cop24A(rv24tblptr,v24ram16)", compound, none, tblptr, banked, k1_k0},
    {2775, "rv24ram16: I_cop24A(rv24tblptr,v24stk_i)", compound, banked, tblptr, frame, k1_k0},
    {2776, "stmt: I_cop24A(rv24tblptr,v24stk_i)", compound, none, tblptr, frame, k1_k0},
    {2777, "rv24ram8: I_cop24A(rv24tblptr,icnst)", compound, access, tblptr, constant, k1_k0},
    {2778, "rv24ram16: I_cop24A(rv24tblptr,icnst)", compound, banked, tblptr, constant, k1_k0},
    {2779, "stmt: I_cop24A(rv24tblptr,icnst)", compound, none, tblptr, constant, k1_k0},
    {2780, "v24ram8: I_SUB24A(I_IND24RAM8(pram8),v24ram8)", compound, none, access, access, k0_k1},
    {2781, "v24ram8: I_SUB24A(I_IND24RAM8(pram8),v24ram16)", compound, none, access, banked, k0_k1},
    {2782, "v24ram8: I_SUB24A(I_IND24RAM8(pram8),v24stk_i)", compound, none, access, frame, k0_k1},
    {2783, "v24ram8: I_SUB24A(I_IND24RAM8(pram8),rv24fsr0)", compound, none, access, fsr0, k0_k1},
    {2784, "v24ram8: I_SUB24A(I_IND24RAM8(pram8),rv24tblptr)", compound, none, access, tblptr, k0_k1},
    {2785, "v24ram8: I_SUB24A(I_IND24RAM8(pram8),icnst)", compound, none, access, constant, k0_k1},
    {2786, "v24ram16: I_SUB24A(I_IND24RAM16(pram16),v24ram8)", compound, none, banked, access, k0_k1},
    {2787, "v24ram16: I_SUB24A(I_IND24RAM16(pram16),v24ram16)", compound, none, banked, banked, k0_k1},
    {2788, "v24ram16: I_SUB24A(I_IND24RAM16(pram16),v24stk_i)", compound, none, banked, frame, k0_k1},
    {2789, "v24ram16: I_SUB24A(I_IND24RAM16(pram16),rv24fsr0)", compound, none, banked, fsr0, k0_k1},
    {2790, "v24ram16: I_SUB24A(I_IND24RAM16(pram16),rv24tblptr)", compound, none, banked, tblptr, k0_k1},
    {2791, "v24ram16: I_SUB24A(I_IND24RAM16(pram16),icnst)", compound, none, banked, constant, k0_k1},
    {2792, "rv24ram16: I_SUB24A(rv24fsr0,v24ram8)", compound, banked, fsr0, access, k1_k0},
    {2793, "stmt: I_SUB24A(rv24fsr0,v24ram8)", compound, none, fsr0, access, k1_k0},
    {2794, "rv24ram16: I_SUB24A(rv24fsr0,v24ram16)", compound, banked, fsr0, banked, k1_k0},
    {2795, "stmt: I_SUB24A(rv24fsr0,v24ram16)", compound, none, fsr0, banked, k1_k0},
    {2796, "rv24ram16: I_SUB24A(rv24fsr0,v24stk_i)", compound, banked, fsr0, frame, k1_k0},
    {2797, "stmt: I_SUB24A(rv24fsr0,v24stk_i)", compound, none, fsr0, frame, k1_k0},
    {2798, "rv24ram16: I_SUB24A(rv24fsr0,icnst)", compound, banked, fsr0, constant, k1_k0},
    {2799, "stmt: I_SUB24A(rv24fsr0,icnst)", compound, none, fsr0, constant, k1_k0},
    {2800, "rv24ram16: I_SUB24A(rv24tblptr,v24ram8)", compound, banked, tblptr, access, k1_k0},
    {2801, "stmt: I_SUB24A(rv24tblptr,v24ram8)", compound, none, tblptr, access, k1_k0},
    {2802, "rv24ram16: I_SUB24A(rv24tblptr,v24ram16)", compound, banked, tblptr, banked, k1_k0},
    {2803, "stmt: I_SUB24A(rv24tblptr,v24ram16)", compound, none, tblptr, banked, k1_k0},
    {2804, "rv24ram16: I_SUB24A(rv24tblptr,v24stk_i)", compound, banked, tblptr, frame, k1_k0},
    {2805, "stmt: I_SUB24A(rv24tblptr,v24stk_i)", compound, none, tblptr, frame, k1_k0},
    {2806, "rv24ram16: I_SUB24A(rv24tblptr,icnst)", compound, banked, tblptr, constant, k1_k0},
    {2807, "stmt: I_SUB24A(rv24tblptr,icnst)", compound, none, tblptr, constant, k1_k0},
    {2808, "v32ram8: I_cop32A(I_IND32RAM8(pram8),v32ram8)", compound, none, access, access, k0_k1},
    {2809, "v32ram8: I_cop32A(I_IND32RAM8(pram8),v32ram16)", compound, none, access, banked, k0_k1},
    {2810, "v32ram8: I_cop32A(I_IND32RAM8(pram8),v32stk_i)", compound, none, access, frame, k0_k1},
    {2811, "v32ram8: I_cop32A(I_IND32RAM8(pram8),s32ram8)", compound, none, access, access, k0_k1},
    {2812, "v32ram8: I_cop32A(I_IND32RAM8(pram8),rv32fsr0)", compound, none, access, fsr0, k0_k1},
    {2813, "v32ram8: I_cop32A(I_IND32RAM8(pram8),rv32tblptr)", compound, none, access, tblptr, k0_k1},
    {2814, "v32ram8: I_cop32A(I_IND32RAM8(pram8),icnst)", compound, none, access, constant, k0_k1},
    {2815, "v32ram16: I_cop32A(I_IND32RAM16(pram16),v32ram8)", compound, none, banked, access, k0_k1},
    {2816, "v32ram16: I_cop32A(I_IND32RAM16(pram16),v32ram16)", compound, none, banked, banked, k0_k1},
    {2817, "v32ram16: I_cop32A(I_IND32RAM16(pram16),v32stk_i)", compound, none, banked, frame, k0_k1},
    {2818, "v32ram16: I_cop32A(I_IND32RAM16(pram16),I_C16TO32U(v16ram16))", compound, none, banked, zext16, k0_k1},
    {2819, "v32ram16: I_cop32A(I_IND32RAM16(pram16),I_C8TO32U(v8ram16))", compound, none, banked, zext8, k0_k1},
    {2820, "v32ram16: I_cop32A(I_IND32RAM16(pram16),s32ram8)", compound, none, banked, access, k0_k1},
    {2821, "v32ram16: I_cop32A(I_IND32RAM16(pram16),rv32fsr0)", compound, none, banked, fsr0, k0_k1},
    {2822, "v32ram16: I_cop32A(I_IND32RAM16(pram16),rv32tblptr)", compound, none, banked, tblptr, k0_k1},
    {2823, "v32ram16: I_cop32A(I_IND32RAM16(pram16),icnst)", compound, none, banked, constant, k0_k1},
    {2824, "rv32ram16: I_cop32A(rv32fsr0,v32ram8)", compound, banked, fsr0, access, k1_k0},
    {2825, "stmt: I_cop32A(rv32fsr0,v32ram8)", compound, none, fsr0, access, k1_k0},
    {2826, "rv32ram16: I_cop32A(rv32fsr0,v32ram16)", compound, banked, fsr0, banked, k1_k0},
    {2827, "stmt: I_cop32A(rv32fsr0,v32ram16)", compound, none, fsr0, banked, k1_k0},
    {2828, "rv32ram16: I_cop32A(rv32fsr0,v32stk_i)", compound, banked, fsr0, frame, k1_k0},
    {2829, "stmt: I_cop32A(rv32fsr0,v32stk_i)", compound, none, fsr0, frame, k1_k0},
    {2830, "rv32ram8: I_cop32A(rv32fsr0,icnst)", compound, access, fsr0, constant, k1_k0},
    {2831, "rv32ram16: I_cop32A(rv32fsr0,icnst)", compound, banked, fsr0, constant, k1_k0},
    {2832, "stmt: I_cop32A(rv32fsr0,icnst)", compound, none, fsr0, constant, k1_k0},
    {2833, "rv32ram16: I_cop32A(rv32tblptr,v32ram8)", compound, banked, tblptr, access, k1_k0},
    {2834, "stmt: I_cop32A(rv32tblptr,v32ram8)", compound, none, tblptr, access, k1_k0},
    {2835, "rv32ram16: I_cop32A(rv32tblptr,v32ram16)", compound, banked, tblptr, banked, k1_k0},
    {2836, "stmt: I_cop32A(rv32tblptr,v32ram16)", compound, none, tblptr, banked, k1_k0},
    {2837, "rv32ram16: I_cop32A(rv32tblptr,v32stk_i)", compound, banked, tblptr, frame, k1_k0},
    {2838, "stmt: I_cop32A(rv32tblptr,v32stk_i)", compound, none, tblptr, frame, k1_k0},
    {2839, "rv32ram8: I_cop32A(rv32tblptr,icnst)", compound, access, tblptr, constant, k1_k0},
    {2840, "rv32ram16: I_cop32A(rv32tblptr,icnst)", compound, banked, tblptr, constant, k1_k0},
    {2841, "stmt: I_cop32A(rv32tblptr,icnst)", compound, none, tblptr, constant, k1_k0},
    {2842, "v32ram8: I_SUB32A(I_IND32RAM8(pram8),v32ram8)", compound, none, access, access, k0_k1},
    {2843, "v32ram8: I_SUB32A(I_IND32RAM8(pram8),v32ram16)", compound, none, access, banked, k0_k1},
    {2844, "v32ram8: I_SUB32A(I_IND32RAM8(pram8),v32stk_i)", compound, none, access, frame, k0_k1},
    {2845, "v32ram8: I_SUB32A(I_IND32RAM8(pram8),s32ram8)", compound, none, access, access, k0_k1},
    {2846, "v32ram8: I_SUB32A(I_IND32RAM8(pram8),rv32fsr0)", compound, none, access, fsr0, k0_k1},
    {2847, "v32ram8: I_SUB32A(I_IND32RAM8(pram8),rv32tblptr)", compound, none, access, tblptr, k0_k1},
    {2848, "v32ram8: I_SUB32A(I_IND32RAM8(pram8),icnst)", compound, none, access, constant, k0_k1},
    {2849, "v32ram16: I_SUB32A(I_IND32RAM16(pram16),v32ram8)", compound, none, banked, access, k0_k1},
    {2850, "v32ram16: I_SUB32A(I_IND32RAM16(pram16),v32ram16)", compound, none, banked, banked, k0_k1},
    {2851, "v32ram16: I_SUB32A(I_IND32RAM16(pram16),v32stk_i)", compound, none, banked, frame, k0_k1},
    {2852, "v32ram16: I_SUB32A(I_IND32RAM16(pram16),s32ram8)", compound, none, banked, access, k0_k1},
    {2853, "v32ram16: I_SUB32A(I_IND32RAM16(pram16),rv32fsr0)", compound, none, banked, fsr0, k0_k1},
    {2854, "v32ram16: I_SUB32A(I_IND32RAM16(pram16),rv32tblptr)", compound, none, banked, tblptr, k0_k1},
    {2855, "v32ram16: I_SUB32A(I_IND32RAM16(pram16),icnst)", compound, none, banked, constant, k0_k1},
    {2856, "rv32ram16: I_SUB32A(rv32fsr0,v32ram8)", compound, banked, fsr0, access, k1_k0},
    {2857, "stmt: I_SUB32A(rv32fsr0,v32ram8)", compound, none, fsr0, access, k1_k0},
    {2858, "rv32ram16: I_SUB32A(rv32fsr0,v32ram16)", compound, banked, fsr0, banked, k1_k0},
    {2859, "stmt: I_SUB32A(rv32fsr0,v32ram16)", compound, none, fsr0, banked, k1_k0},
    {2860, "rv32ram16: I_SUB32A(rv32fsr0,v32stk_i)", compound, banked, fsr0, frame, k1_k0},
    {2861, "stmt: I_SUB32A(rv32fsr0,v32stk_i)", compound, none, fsr0, frame, k1_k0},
    {2862, "rv32ram16: I_SUB32A(rv32fsr0,icnst)", compound, banked, fsr0, constant, k1_k0},
    {2863, "stmt: I_SUB32A(rv32fsr0,icnst)", compound, none, fsr0, constant, k1_k0},
    {2864, "rv32ram16: I_SUB32A(rv32tblptr,v32ram8)", compound, banked, tblptr, access, k1_k0},
    {2865, "stmt: I_SUB32A(rv32tblptr,v32ram8)", compound, none, tblptr, access, k1_k0},
    {2866, "rv32ram16: I_SUB32A(rv32tblptr,v32ram16)", compound, banked, tblptr, banked, k1_k0},
    {2867, "stmt: I_SUB32A(rv32tblptr,v32ram16)", compound, none, tblptr, banked, k1_k0},
    {2868, "rv32ram16: I_SUB32A(rv32tblptr,v32stk_i)", compound, banked, tblptr, frame, k1_k0},
    {2869, "stmt: I_SUB32A(rv32tblptr,v32stk_i)", compound, none, tblptr, frame, k1_k0},
    {2870, "rv32ram16: I_SUB32A(rv32tblptr,icnst)", compound, banked, tblptr, constant, k1_k0},
    {2871, "stmt: I_SUB32A(rv32tblptr,icnst)", compound, none, tblptr, constant, k1_k0},
};

} // namespace

// Looks up a rule's row by binary search on the rule number and returns a pointer into s_rows, or
// nullptr when the table has no row for that number. The table is local to this file, so code
// elsewhere, such as the compound assignment actions, can reach a row only through a function like
// this one. The row has static storage: the pointer stays valid for the whole run, and the caller
// must neither free it nor write through it. The rule numbers have gaps, 1315 to 1342 and 1419 to
// 2749, so a number between the first and last rule can still give nullptr.
const wide_row *wide_row_of(int rule) {
  // One past the last row. It serves twice: as the upper bound of the search and as the value the
  // search returns when the number asked for is larger than the last one in the table, 2871. It
  // must not be dereferenced.
  const wide_row *end = std::end(s_rows);
  // Finds the first row whose number is not less than `rule`. This relies on s_rows being in
  // ascending order of rule number: a new row has to go in at its sorted place, since one appended
  // out of order could make the search miss it or its neighbours, with no error at build time. The
  // lambda compares a row with a plain int, so no dummy row is needed as the search key. With 252
  // rows a lookup takes about eight comparisons.
  const wide_row *row =
      std::lower_bound(std::begin(s_rows), end, rule, [](const wide_row &r, int n) { return r.rule < n; });
  // The search gives the nearest row at or above the number, not necessarily a match, so the
  // number is compared again. Rule 1384 lands on its own row and is returned; 1320 lies in a gap,
  // lands on the row of 1343 and gives nullptr; 2900 is past the last row, lands on `end` and
  // gives nullptr too. The test against `end` must come first, because reading row->rule there
  // would read beyond the array.
  return row != end && row->rule == rule ? row : nullptr;
}

// rv24ram8: I_cop24(v24ram8,v24ram8)
int _action_2_rule_1261(pcodell_t *n) { return ga_wide(n, 1261); }
// rv24ram8: I_cop24(v24ram16,v24ram8)
int _action_2_rule_1262(pcodell_t *n) { return ga_wide(n, 1262); }
// rv24ram8: I_cop24(v24ram8,v24ram16)
int _action_2_rule_1263(pcodell_t *n) { return ga_wide(n, 1263); }
// rv24ram8: I_cop24(v24ram16,v24ram16)
int _action_2_rule_1264(pcodell_t *n) { return ga_wide(n, 1264); }
// rv24ram16: I_cop24(v24ram8,v24ram8)
int _action_2_rule_1265(pcodell_t *n) { return ga_wide(n, 1265); }
// rv24ram16: I_cop24(v24ram16,v24ram8)
int _action_2_rule_1266(pcodell_t *n) { return ga_wide(n, 1266); }
// rv24ram16: I_cop24(v24ram8,v24ram16)
int _action_2_rule_1267(pcodell_t *n) { return ga_wide(n, 1267); }
// rv24ram16: I_cop24(v24ram16,v24ram16)
int _action_2_rule_1268(pcodell_t *n) { return ga_wide(n, 1268); }
// rv24ram8: I_cop24(v24ram8,rv24fsr0)
int _action_2_rule_1269(pcodell_t *n) { return ga_wide(n, 1269); }
// rv24ram8: I_cop24(v24ram16,rv24fsr0)
int _action_2_rule_1270(pcodell_t *n) { return ga_wide(n, 1270); }
// rv24ram8: I_cop24(rv24fsr0,v24ram8)
int _action_2_rule_1271(pcodell_t *n) { return ga_wide(n, 1271); }
// rv24ram8: I_cop24(rv24fsr0,v24ram16)
int _action_2_rule_1272(pcodell_t *n) { return ga_wide(n, 1272); }
// rv24ram16: I_cop24(v24ram8,rv24fsr0)
int _action_2_rule_1273(pcodell_t *n) { return ga_wide(n, 1273); }
// rv24ram16: I_cop24(v24ram16,rv24fsr0)
int _action_2_rule_1274(pcodell_t *n) { return ga_wide(n, 1274); }
// rv24ram16: I_cop24(rv24fsr0,v24ram8)
int _action_2_rule_1275(pcodell_t *n) { return ga_wide(n, 1275); }
// rv24ram16: I_cop24(rv24fsr0,v24ram16)
int _action_2_rule_1276(pcodell_t *n) { return ga_wide(n, 1276); }
// rv24ram8: I_cop24(v24ram8,rv24tblptr)
int _action_2_rule_1277(pcodell_t *n) { return ga_wide(n, 1277); }
// rv24ram8: I_cop24(v24ram16,rv24tblptr)
int _action_2_rule_1278(pcodell_t *n) { return ga_wide(n, 1278); }
// rv24ram8: I_cop24(rv24tblptr,v24ram8)
int _action_2_rule_1279(pcodell_t *n) { return ga_wide(n, 1279); }
// rv24ram8: I_cop24(rv24tblptr,v24ram16)
int _action_2_rule_1280(pcodell_t *n) { return ga_wide(n, 1280); }
// rv24ram16: I_cop24(v24ram8,rv24tblptr)
int _action_2_rule_1281(pcodell_t *n) { return ga_wide(n, 1281); }
// rv24ram16: I_cop24(v24ram16,rv24tblptr)
int _action_2_rule_1282(pcodell_t *n) { return ga_wide(n, 1282); }
// rv24ram16: I_cop24(rv24tblptr,v24ram8)
int _action_2_rule_1283(pcodell_t *n) { return ga_wide(n, 1283); }
// rv24ram16: I_cop24(rv24tblptr,v24ram16)
int _action_2_rule_1284(pcodell_t *n) { return ga_wide(n, 1284); }
// rv24ram8: I_cop24(rv24ram8,icnst)
int _action_2_rule_1285(pcodell_t *n) { return ga_wide(n, 1285); }
// rv24ram16: I_cop24(rv24ram16,icnst)
int _action_2_rule_1286(pcodell_t *n) { return ga_wide(n, 1286); }
// rv24ram8: I_cop24(icnst,rv24ram8)
int _action_2_rule_1287(pcodell_t *n) { return ga_wide(n, 1287); }
// rv24ram16: I_cop24(icnst,rv24ram16)
int _action_2_rule_1288(pcodell_t *n) { return ga_wide(n, 1288); }
// rv24ram8: I_SUB24(v24ram8,v24ram8)
int _action_2_rule_1289(pcodell_t *n) { return ga_wide(n, 1289); }
// rv24ram8: I_SUB24(v24ram16,v24ram8)
int _action_2_rule_1290(pcodell_t *n) { return ga_wide(n, 1290); }
// rv24ram8: I_SUB24(v24ram8,v24ram16)
int _action_2_rule_1291(pcodell_t *n) { return ga_wide(n, 1291); }
// rv24ram8: I_SUB24(v24ram16,v24ram16)
int _action_2_rule_1292(pcodell_t *n) { return ga_wide(n, 1292); }
// rv24ram16: I_SUB24(v24ram8,v24ram8)
int _action_2_rule_1293(pcodell_t *n) { return ga_wide(n, 1293); }
// rv24ram16: I_SUB24(v24ram16,v24ram8)
int _action_2_rule_1294(pcodell_t *n) { return ga_wide(n, 1294); }
// rv24ram16: I_SUB24(v24ram8,v24ram16)
int _action_2_rule_1295(pcodell_t *n) { return ga_wide(n, 1295); }
// rv24ram16: I_SUB24(v24ram16,v24ram16)
int _action_2_rule_1296(pcodell_t *n) { return ga_wide(n, 1296); }
// rv24ram8: I_SUB24(v24ram8,rv24fsr0)
int _action_2_rule_1297(pcodell_t *n) { return ga_wide(n, 1297); }
// rv24ram8: I_SUB24(v24ram16,rv24fsr0)
int _action_2_rule_1298(pcodell_t *n) { return ga_wide(n, 1298); }
// rv24ram8: I_SUB24(rv24fsr0,v24ram8)
int _action_2_rule_1299(pcodell_t *n) { return ga_wide(n, 1299); }
// rv24ram8: I_SUB24(rv24fsr0,v24ram16)
int _action_2_rule_1300(pcodell_t *n) { return ga_wide(n, 1300); }
// rv24ram16: I_SUB24(v24ram8,rv24fsr0)
int _action_2_rule_1301(pcodell_t *n) { return ga_wide(n, 1301); }
// rv24ram16: I_SUB24(v24ram16,rv24fsr0)
int _action_2_rule_1302(pcodell_t *n) { return ga_wide(n, 1302); }
// rv24ram16: I_SUB24(rv24fsr0,v24ram8)
int _action_2_rule_1303(pcodell_t *n) { return ga_wide(n, 1303); }
// rv24ram16: I_SUB24(rv24fsr0,v24ram16)
int _action_2_rule_1304(pcodell_t *n) { return ga_wide(n, 1304); }
// rv24ram8: I_SUB24(v24ram8,rv24tblptr)
int _action_2_rule_1305(pcodell_t *n) { return ga_wide(n, 1305); }
// rv24ram8: I_SUB24(v24ram16,rv24tblptr)
int _action_2_rule_1306(pcodell_t *n) { return ga_wide(n, 1306); }
// rv24ram8: I_SUB24(rv24tblptr,v24ram8)
int _action_2_rule_1307(pcodell_t *n) { return ga_wide(n, 1307); }
// rv24ram8: I_SUB24(rv24tblptr,v24ram16)
int _action_2_rule_1308(pcodell_t *n) { return ga_wide(n, 1308); }
// rv24ram16: I_SUB24(v24ram8,rv24tblptr)
int _action_2_rule_1309(pcodell_t *n) { return ga_wide(n, 1309); }
// rv24ram16: I_SUB24(v24ram16,rv24tblptr)
int _action_2_rule_1310(pcodell_t *n) { return ga_wide(n, 1310); }
// rv24ram16: I_SUB24(rv24tblptr,v24ram8)
int _action_2_rule_1311(pcodell_t *n) { return ga_wide(n, 1311); }
// rv24ram16: I_SUB24(rv24tblptr,v24ram16)
int _action_2_rule_1312(pcodell_t *n) { return ga_wide(n, 1312); }
// rv24ram8: I_SUB24(rv24ram8,icnst)
int _action_2_rule_1313(pcodell_t *n) { return ga_wide(n, 1313); }
// rv24ram16: I_SUB24(rv24ram16,icnst)
int _action_2_rule_1314(pcodell_t *n) { return ga_wide(n, 1314); }
// rv32ram8: I_cop32(v32ram8,v32ram8)
int _action_2_rule_1343(pcodell_t *n) { return ga_wide(n, 1343); }
// rv32ram8: I_cop32(v32ram16,v32ram8)
int _action_2_rule_1344(pcodell_t *n) { return ga_wide(n, 1344); }
// rv32ram8: I_cop32(v32ram8,v32ram16)
int _action_2_rule_1345(pcodell_t *n) { return ga_wide(n, 1345); }
// rv32ram8: I_cop32(v32ram16,v32ram16)
int _action_2_rule_1346(pcodell_t *n) { return ga_wide(n, 1346); }
// rv32ram16: I_cop32(v32ram8,v32ram8)
int _action_2_rule_1347(pcodell_t *n) { return ga_wide(n, 1347); }
// rv32ram16: I_cop32(v32ram16,v32ram8)
int _action_2_rule_1348(pcodell_t *n) { return ga_wide(n, 1348); }
// rv32ram16: I_cop32(v32ram8,v32ram16)
int _action_2_rule_1349(pcodell_t *n) { return ga_wide(n, 1349); }
// rv32ram16: I_cop32(v32ram16,v32ram16)
int _action_2_rule_1350(pcodell_t *n) { return ga_wide(n, 1350); }
// tmp32: I_cop32(tmp32,v32ram8)
int _action_2_rule_1351(pcodell_t *n) { return ga_wide(n, 1351); }
// tmp32: I_cop32(tmp32,v32ram16)
int _action_2_rule_1352(pcodell_t *n) { return ga_wide(n, 1352); }
// tmp32: I_cop32(rv32fsr0,tmp32)
int _action_2_rule_1353(pcodell_t *n) { return ga_wide(n, 1353); }
// wreg: I_C32TO8(I_cop32(v32ram8,I_CNST32))
int _action_2_rule_1354(pcodell_t *n) { return ga_wide(n, 1354); }
// wreg: I_C32TO8(I_cop32(v32ram16,I_CNST32))
int _action_2_rule_1355(pcodell_t *n) { return ga_wide(n, 1355); }
// rv32ram8: I_cop32(v32ram8,s32ram8)
int _action_2_rule_1356(pcodell_t *n) { return ga_wide(n, 1356); }
// rv32ram8: I_cop32(v32ram16,s32ram8)
int _action_2_rule_1357(pcodell_t *n) { return ga_wide(n, 1357); }
// rv32ram8: I_cop32(s32ram8,v32ram8)
int _action_2_rule_1358(pcodell_t *n) { return ga_wide(n, 1358); }
// rv32ram8: I_cop32(s32ram8,v32ram16)
int _action_2_rule_1359(pcodell_t *n) { return ga_wide(n, 1359); }
// rv32ram16: I_cop32(v32ram8,s32ram8)
int _action_2_rule_1360(pcodell_t *n) { return ga_wide(n, 1360); }
// rv32ram16: I_cop32(v32ram16,s32ram8)
int _action_2_rule_1361(pcodell_t *n) { return ga_wide(n, 1361); }
// rv32ram16: I_cop32(s32ram8,v32ram8)
int _action_2_rule_1362(pcodell_t *n) { return ga_wide(n, 1362); }
// rv32ram16: I_cop32(s32ram8,v32ram16)
int _action_2_rule_1363(pcodell_t *n) { return ga_wide(n, 1363); }
// rv32ram8: I_cop32(v32ram8,rv32fsr0)
int _action_2_rule_1364(pcodell_t *n) { return ga_wide(n, 1364); }
// rv32ram8: I_cop32(v32ram16,rv32fsr0)
int _action_2_rule_1365(pcodell_t *n) { return ga_wide(n, 1365); }
// rv32ram8: I_cop32(rv32fsr0,v32ram8)
int _action_2_rule_1366(pcodell_t *n) { return ga_wide(n, 1366); }
// rv32ram8: I_cop32(rv32fsr0,v32ram16)
int _action_2_rule_1367(pcodell_t *n) { return ga_wide(n, 1367); }
// rv32ram16: I_cop32(v32ram8,rv32fsr0)
int _action_2_rule_1368(pcodell_t *n) { return ga_wide(n, 1368); }
// rv32ram16: I_cop32(v32ram16,rv32fsr0)
int _action_2_rule_1369(pcodell_t *n) { return ga_wide(n, 1369); }
// rv32ram16: I_cop32(rv32fsr0,v32ram8)
int _action_2_rule_1370(pcodell_t *n) { return ga_wide(n, 1370); }
// rv32ram16: I_cop32(rv32fsr0,v32ram16)
int _action_2_rule_1371(pcodell_t *n) { return ga_wide(n, 1371); }
// rv32ram8: I_cop32(v32ram8,rv32tblptr)
int _action_2_rule_1372(pcodell_t *n) { return ga_wide(n, 1372); }
// rv32ram8: I_cop32(v32ram16,rv32tblptr)
int _action_2_rule_1373(pcodell_t *n) { return ga_wide(n, 1373); }
// rv32ram8: I_cop32(rv32tblptr,v32ram8)
int _action_2_rule_1374(pcodell_t *n) { return ga_wide(n, 1374); }
// rv32ram8: I_cop32(rv32tblptr,v32ram16)
int _action_2_rule_1375(pcodell_t *n) { return ga_wide(n, 1375); }
// rv32ram16: I_cop32(v32ram8,rv32tblptr)
int _action_2_rule_1376(pcodell_t *n) { return ga_wide(n, 1376); }
// rv32ram16: I_cop32(v32ram16,rv32tblptr)
int _action_2_rule_1377(pcodell_t *n) { return ga_wide(n, 1377); }
// rv32ram16: I_cop32(rv32tblptr,v32ram8)
int _action_2_rule_1378(pcodell_t *n) { return ga_wide(n, 1378); }
// rv32ram16: I_cop32(rv32tblptr,v32ram16)
int _action_2_rule_1379(pcodell_t *n) { return ga_wide(n, 1379); }
// rv32ram8: I_cop32(rv32ram8,icnst)
int _action_2_rule_1380(pcodell_t *n) { return ga_wide(n, 1380); }
// rv32ram16: I_cop32(rv32ram16,icnst)
int _action_2_rule_1381(pcodell_t *n) { return ga_wide(n, 1381); }
// rv32ram8: I_cop32(icnst,rv32ram8)
int _action_2_rule_1382(pcodell_t *n) { return ga_wide(n, 1382); }
// rv32ram16: I_cop32(icnst,rv32ram16)
int _action_2_rule_1383(pcodell_t *n) { return ga_wide(n, 1383); }
// rv32ram16: I_cop32(rv32tblptr,icnst)
int _action_2_rule_1384(pcodell_t *n) { return ga_wide(n, 1384); }
// rv32ram8: I_SUB32(v32ram8,v32ram8)
int _action_2_rule_1385(pcodell_t *n) { return ga_wide(n, 1385); }
// rv32ram8: I_SUB32(v32ram16,v32ram8)
int _action_2_rule_1386(pcodell_t *n) { return ga_wide(n, 1386); }
// rv32ram8: I_SUB32(v32ram8,v32ram16)
int _action_2_rule_1387(pcodell_t *n) { return ga_wide(n, 1387); }
// rv32ram8: I_SUB32(v32ram16,v32ram16)
int _action_2_rule_1388(pcodell_t *n) { return ga_wide(n, 1388); }
// rv32ram16: I_SUB32(v32ram8,v32ram8)
int _action_2_rule_1389(pcodell_t *n) { return ga_wide(n, 1389); }
// rv32ram16: I_SUB32(v32ram16,v32ram8)
int _action_2_rule_1390(pcodell_t *n) { return ga_wide(n, 1390); }
// rv32ram16: I_SUB32(v32ram8,v32ram16)
int _action_2_rule_1391(pcodell_t *n) { return ga_wide(n, 1391); }
// rv32ram16: I_SUB32(v32ram16,v32ram16)
int _action_2_rule_1392(pcodell_t *n) { return ga_wide(n, 1392); }
// rv32ram8: I_SUB32(v32ram8,s32ram8)
int _action_2_rule_1393(pcodell_t *n) { return ga_wide(n, 1393); }
// rv32ram8: I_SUB32(v32ram16,s32ram8)
int _action_2_rule_1394(pcodell_t *n) { return ga_wide(n, 1394); }
// rv32ram8: I_SUB32(s32ram8,v32ram8)
int _action_2_rule_1395(pcodell_t *n) { return ga_wide(n, 1395); }
// rv32ram8: I_SUB32(s32ram8,v32ram16)
int _action_2_rule_1396(pcodell_t *n) { return ga_wide(n, 1396); }
// rv32ram16: I_SUB32(v32ram8,s32ram8)
int _action_2_rule_1397(pcodell_t *n) { return ga_wide(n, 1397); }
// rv32ram16: I_SUB32(v32ram16,s32ram8)
int _action_2_rule_1398(pcodell_t *n) { return ga_wide(n, 1398); }
// rv32ram16: I_SUB32(s32ram8,v32ram8)
int _action_2_rule_1399(pcodell_t *n) { return ga_wide(n, 1399); }
// rv32ram16: I_SUB32(s32ram8,v32ram16)
int _action_2_rule_1400(pcodell_t *n) { return ga_wide(n, 1400); }
// rv32ram8: I_SUB32(v32ram8,rv32fsr0)
int _action_2_rule_1401(pcodell_t *n) { return ga_wide(n, 1401); }
// rv32ram8: I_SUB32(v32ram16,rv32fsr0)
int _action_2_rule_1402(pcodell_t *n) { return ga_wide(n, 1402); }
// rv32ram8: I_SUB32(rv32fsr0,v32ram8)
int _action_2_rule_1403(pcodell_t *n) { return ga_wide(n, 1403); }
// rv32ram8: I_SUB32(rv32fsr0,v32ram16)
int _action_2_rule_1404(pcodell_t *n) { return ga_wide(n, 1404); }
// rv32ram16: I_SUB32(v32ram8,rv32fsr0)
int _action_2_rule_1405(pcodell_t *n) { return ga_wide(n, 1405); }
// rv32ram16: I_SUB32(v32ram16,rv32fsr0)
int _action_2_rule_1406(pcodell_t *n) { return ga_wide(n, 1406); }
// rv32ram16: I_SUB32(rv32fsr0,v32ram8)
int _action_2_rule_1407(pcodell_t *n) { return ga_wide(n, 1407); }
// rv32ram16: I_SUB32(rv32fsr0,v32ram16)
int _action_2_rule_1408(pcodell_t *n) { return ga_wide(n, 1408); }
// rv32ram8: I_SUB32(v32ram8,rv32tblptr)
int _action_2_rule_1409(pcodell_t *n) { return ga_wide(n, 1409); }
// rv32ram8: I_SUB32(v32ram16,rv32tblptr)
int _action_2_rule_1410(pcodell_t *n) { return ga_wide(n, 1410); }
// rv32ram8: I_SUB32(rv32tblptr,v32ram8)
int _action_2_rule_1411(pcodell_t *n) { return ga_wide(n, 1411); }
// rv32ram8: I_SUB32(rv32tblptr,v32ram16)
int _action_2_rule_1412(pcodell_t *n) { return ga_wide(n, 1412); }
// rv32ram16: I_SUB32(v32ram8,rv32tblptr)
int _action_2_rule_1413(pcodell_t *n) { return ga_wide(n, 1413); }
// rv32ram16: I_SUB32(v32ram16,rv32tblptr)
int _action_2_rule_1414(pcodell_t *n) { return ga_wide(n, 1414); }
// rv32ram16: I_SUB32(rv32tblptr,v32ram8)
int _action_2_rule_1415(pcodell_t *n) { return ga_wide(n, 1415); }
// rv32ram16: I_SUB32(rv32tblptr,v32ram16)
int _action_2_rule_1416(pcodell_t *n) { return ga_wide(n, 1416); }
// rv32ram8: I_SUB32(rv32ram8,icnst)
int _action_2_rule_1417(pcodell_t *n) { return ga_wide(n, 1417); }
// rv32ram16: I_SUB32(rv32ram16,icnst)
int _action_2_rule_1418(pcodell_t *n) { return ga_wide(n, 1418); }
