// Pass-2 actions of the 16-bit subtraction into a word of data memory
// (access or banked) and into a stack-frame slot: one row of the family's
// table each.
//
// A target in TBLPTRL with an operand read through TBLPTR keeps the low
// result byte in INDF1 until the operand's second table read, as the
// FSR0L guard does with TABLAT. Rule 1108 joins its pushed operand's code
// before the product's, so that nothing runs between setting PROD and
// reading it.
#include "grammar-extended/genkr_sub16.h"

#include <iterator>

using namespace sub16_rows;

namespace {

// The family's rules: text, shape, order of the kids' code, bank
// selection, in-place form, FSR0L guard.
const sub16_row s_rows[] = {
    {1014, "rv16ram16: I_SUB16(v16ram16,v16ram16)", w_sub, k0_k1, each},
    {1015, "rv16ram16: I_SUB16(v16ram8,v16ram16)", w_sub, k0_k1, each},
    {1016, "rv16ram16: I_SUB16(v16ram16,v16ram8)", w_sub, k0_k1, each},
    {1017, "rv16ram16: I_SUB16(v16ram8,v16ram8)", w_sub, k0_k1, target},
    {1018, "rv16ram8: I_SUB16(v16ram16,v16ram16)", swapped_high, k0_k1, each},
    {1019, "rv16ram8: I_SUB16(v16ram8,v16ram16)", w_sub, k0_k1, right},
    {1020, "rv16ram8: I_SUB16(v16ram16,v16ram8)", w_sub, k0_k1, left},
    {1021, "rv16ram8: I_SUB16(v16ram8,v16ram8)", w_sub},
    {1022, "rv16ram8: I_SUB16(v16ram16,s16ram8)", w_sub, k0_k1, left, true},
    {1023, "rv16ram8: I_SUB16(v16ram8,s16ram8)", w_sub, k0_k1, none, true},
    {1024, "rv16ram16: I_SUB16(v16ram16,s16ram8)", w_sub, k0_k1, each, true},
    {1025, "rv16ram16: I_SUB16(v16ram8,s16ram8)", w_sub, k0_k1, target, true},
    {1026, "rv16ram8: I_SUB16(v16ram8,v16stk_i)", w_sub, k0_k1, none, true},
    {1027, "rv16ram16: I_SUB16(v16ram16,v16stk_i)", w_sub, k0_k1, each_high, true},
    {1028, "rv16ram16: I_SUB16(s16ram8,v16ram16)", w_sub, k1_k0, each},
    {1029, "rv16ram16: I_SUB16(s16ram8,v16ram8)", w_sub, k1_k0, target},
    {1030, "rv16ram8: I_SUB16(s16ram8,v16ram16)", w_sub, k1_k0, right},
    {1031, "rv16ram8: I_SUB16(s16ram8,v16ram8)", w_sub, k1_k0},
    {1032, "rv16ram8: I_SUB16(v16ram16,rv16fsr0)", w_sub, k0_k1, left, false, true},
    {1033, "rv16ram8: I_SUB16(v16ram8,rv16fsr0)", w_sub, k0_k1, none, false, true},
    {1034, "rv16ram16: I_SUB16(v16ram16,rv16fsr0)", w_sub, k0_k1, each, false, true},
    {1035, "rv16ram16: I_SUB16(v16ram8,rv16fsr0)", w_sub, k0_k1, target, false, true},
    {1036, "rv16ram16: I_SUB16(rv16fsr0,v16ram16)", w_sub, k1_k0, each, false, true},
    {1037, "rv16ram16: I_SUB16(rv16fsr0,v16ram8)", w_sub, k1_k0, target, false, true},
    {1038, "rv16ram8: I_SUB16(rv16fsr0,v16ram16)", w_sub, k1_k0, right, false, true},
    {1039, "rv16ram8: I_SUB16(rv16fsr0,v16ram8)", w_sub, k1_k0, none, false, true},
    {1040, "rv16ram8: I_SUB16(v16ram16,rv16tblptr)", w_sub, k0_k1, left},
    {1041, "rv16ram8: I_SUB16(v16ram8,rv16tblptr)", w_sub},
    {1042, "rv16ram16: I_SUB16(v16ram16,rv16tblptr)", w_sub, k0_k1, each},
    {1043, "rv16ram16: I_SUB16(v16ram8,rv16tblptr)", w_sub, k0_k1, target},
    {1044, "rv16ram16: I_SUB16(rv16tblptr,v16ram16)", w_sub, k1_k0, each},
    {1045, "rv16ram16: I_SUB16(rv16tblptr,v16ram8)", w_sub, k1_k0, target},
    {1046, "rv16ram8: I_SUB16(rv16tblptr,v16ram16)", w_sub, k1_k0, right},
    {1047, "rv16ram8: I_SUB16(rv16tblptr,v16ram8)", w_sub, k1_k0},
    {1048, "rv16ram8: I_SUB16(rv16ram8,gcnst)", in_target, k1_k0},
    {1049, "rv16ram8: I_SUB16(rv16ram8,I_CNST16)", in_target},
    {1050, "rv16ram16: I_SUB16(rv16ram16,I_CNST16)", in_target, k0_k1, target},
    {1051, "rv16ram16: I_SUB16(rv16ram16,gcnst)", in_target, k1_k0, target},
    {1052, "rv16ram8: I_SUB16(gcnst,rv16ram8)", in_target, k1_k0},
    {1053, "rv16ram16: I_SUB16(gcnst,rv16ram16)", in_target, k1_k0, target},
    {1054, "rv16stk_i: I_SUB16(v16stk_i,v16stk_i)", w_sub, k0_k1, none, true},
    {1055, "rv16stk_i: I_SUB16(v16stk_i,marg16)", w_sub, k0_k1, none, true},
    {1056, "rv16stk_i: I_SUB16(marg16,v16stk_i)", pushed_minuend},
    {1057, "rv16stk_i: I_SUB16(v16stk_i,s16ram8)", w_sub, k0_k1, none, true},
    {1058, "rv16stk_i: I_SUB16(s16ram8,v16stk_i)", w_sub, k1_k0},
    {1059, "rv16stk_i: I_SUB16(v16stk_i,rv16fsr0)", w_sub, k0_k1, none, true},
    {1060, "rv16stk_i: I_SUB16(rv16fsr0,v16stk_i)", w_sub, k1_k0},
    {1061, "rv16stk_i: I_SUB16(v16stk_i,rv16tblptr)", w_sub, k0_k1, none, true},
    {1062, "rv16stk_i: I_SUB16(rv16tblptr,v16stk_i)", w_sub, k1_k0},
    {1063, "rv16stk_i: I_SUB16(v16stk_i,v16ram8)", w_sub, k0_k1, none, true},
    {1064, "rv16stk_i: I_SUB16(v16ram8,v16stk_i)", w_sub},
    {1065, "rv16stk_i: I_SUB16(v16stk_i,v16ram16)", w_sub, k0_k1, right, true},
    {1066, "rv16stk_i: I_SUB16(v16ram16,v16stk_i)", w_sub, k0_k1, left},
    {1067, "rv16stk_i: I_SUB16(v16stk_i,gcnst)", w_sub, k0_k1, none, true},
    {1068, "rv16stk_i: I_SUB16(gcnst,v16stk_i)", const_minuend},
    {1069, "rv16stk_i: I_SUB16(v16stk_i,I_CNST16)", minus_one, k0_k1, none, true},
    {1070, "rv16stk_i: I_SUB16(v16stk_i,wregZE)", w_sub, k0_k1, none, true},
    {1071, "rv16stk_i: I_SUB16(wregZE,v16stk_i)", wze_minuend, k1_k0},
    {1072, "rv16stk_i: I_SUB16(v16stk_i,wregC)", carry_sub, k0_k1, none, true},
    {1073, "rv16stk_i: I_SUB16(wregC,v16stk_i)", carry_minuend, k1_k0, none, true},
    {1074, "rv16stk_i: I_SUB16(v16ram8,v16ram8)", w_sub},
    {1075, "rv16stk_i: I_SUB16(v16ram8,marg16)", w_sub},
    {1076, "rv16stk_i: I_SUB16(marg16,v16ram8)", pushed_minuend},
    {1077, "rv16stk_i: I_SUB16(v16ram8,s16ram8)", w_sub},
    {1078, "rv16stk_i: I_SUB16(s16ram8,v16ram8)", w_sub, k1_k0},
    {1079, "rv16stk_i: I_SUB16(v16ram8,rv16fsr0)", w_sub},
    {1080, "rv16stk_i: I_SUB16(rv16fsr0,v16ram8)", w_sub, k1_k0},
    {1081, "rv16stk_i: I_SUB16(v16ram8,rv16tblptr)", w_sub},
    {1082, "rv16stk_i: I_SUB16(rv16tblptr,v16ram8)", w_sub, k1_k0},
    {1083, "rv16stk_i: I_SUB16(v16ram8,v16ram16)", w_sub, k0_k1, right},
    {1084, "rv16stk_i: I_SUB16(v16ram16,v16ram8)", w_sub, k0_k1, left},
    {1085, "rv16stk_i: I_SUB16(v16ram8,gcnst)", w_sub},
    {1086, "rv16stk_i: I_SUB16(gcnst,v16ram8)", const_minuend},
    {1087, "rv16stk_i: I_SUB16(v16ram8,I_CNST16)", minus_one},
    {1088, "rv16stk_i: I_SUB16(v16ram8,wregZE)", w_sub},
    {1089, "rv16stk_i: I_SUB16(wregZE,v16ram8)", wze_minuend, k1_k0},
    {1090, "rv16stk_i: I_SUB16(v16ram8,wregC)", carry_sub},
    {1091, "rv16stk_i: I_SUB16(wregC,v16ram8)", carry_minuend, k1_k0},
    {1092, "rv16stk_i: I_SUB16(v16ram16,v16ram16)", swapped_high, k0_k1, each_high},
    {1093, "rv16stk_i: I_SUB16(v16ram16,marg16)", w_sub, k0_k1, left},
    {1094, "rv16stk_i: I_SUB16(marg16,v16ram16)", pushed_minuend, k0_k1, right},
    {1095, "rv16stk_i: I_SUB16(v16ram16,s16ram8)", w_sub, k0_k1, left},
    {1096, "rv16stk_i: I_SUB16(s16ram8,v16ram16)", w_sub, k1_k0, right},
    {1097, "rv16stk_i: I_SUB16(v16ram16,rv16fsr0)", w_sub, k0_k1, left},
    {1098, "rv16stk_i: I_SUB16(rv16fsr0,v16ram16)", w_sub, k1_k0, right},
    {1099, "rv16stk_i: I_SUB16(v16ram16,rv16tblptr)", w_sub, k0_k1, left},
    {1100, "rv16stk_i: I_SUB16(rv16tblptr,v16ram16)", w_sub, k1_k0, right},
    {1101, "rv16stk_i: I_SUB16(v16ram16,gcnst)", w_sub, k0_k1, left},
    {1102, "rv16stk_i: I_SUB16(gcnst,v16ram16)", const_minuend, k0_k1, right},
    {1103, "rv16stk_i: I_SUB16(v16ram16,I_CNST16)", minus_one, k0_k1, left},
    {1104, "rv16stk_i: I_SUB16(v16ram16,wregZE)", w_sub, k0_k1, left},
    {1105, "rv16stk_i: I_SUB16(wregZE,v16ram16)", wze_minuend, k1_k0, right},
    {1106, "rv16stk_i: I_SUB16(v16ram16,wregC)", carry_sub, k0_k1, left},
    {1107, "rv16stk_i: I_SUB16(wregC,v16ram16)", carry_minuend, k1_k0, right},
    {1108, "rv16stk_i: I_SUB16(marg16,s16ram8)", pushed_minuend},
    {1109, "rv16stk_i: I_SUB16(s16ram8,marg16)", w_sub, k1_k0},
    {1110, "rv16stk_i: I_SUB16(marg16,rv16fsr0)", pushed_minuend},
    {1111, "rv16stk_i: I_SUB16(rv16fsr0,marg16)", w_sub, k1_k0},
    {1112, "rv16stk_i: I_SUB16(marg16,rv16tblptr)", pushed_minuend},
    {1113, "rv16stk_i: I_SUB16(rv16tblptr,marg16)", w_sub, k1_k0},
    {1114, "rv16stk_i: I_SUB16(marg16,gcnst)", pushed_minus_k, k1_k0},
    {1115, "rv16stk_i: I_SUB16(gcnst,marg16)", const_minuend},
    {1116, "rv16stk_i: I_SUB16(marg16,I_CNST16)", minus_one},
    {1117, "rv16stk_i: I_SUB16(marg16,wregZE)", w_pushed},
    {1118, "rv16stk_i: I_SUB16(wregZE,marg16)", w_pushed, k1_k0},
    {1119, "rv16stk_i: I_SUB16(marg16,wregC)", w_pushed},
    {1120, "rv16stk_i: I_SUB16(wregC,marg16)", w_pushed, k1_k0},
    {1121, "rv16stk_i: I_SUB16(s16ram8,gcnst)", w_sub, k1_k0},
    {1122, "rv16stk_i: I_SUB16(gcnst,s16ram8)", const_minuend},
    {1123, "rv16stk_i: I_SUB16(s16ram8,I_CNST16)", minus_one},
    {1124, "rv16stk_i: I_SUB16(rv16tblptr,gcnst)", w_sub, k1_k0},
    {1125, "rv16stk_i: I_SUB16(gcnst,rv16tblptr)", const_minuend},
    {1126, "rv16stk_i: I_SUB16(rv16tblptr,I_CNST16)", minus_one},
    {1127, "rv16stk_i: I_SUB16(rv16fsr0,gcnst)", w_sub, k1_k0},
    {1128, "rv16stk_i: I_SUB16(gcnst,rv16fsr0)", const_minuend},
    {1129, "rv16stk_i: I_SUB16(rv16fsr0,I_CNST16)", minus_one},
    {1130, "rv16ram8: I_SUB16(v16stk_i,v16stk_i)", w_sub},
    {1131, "rv16ram8: I_SUB16(v16stk_i,marg16)", w_sub},
    {1132, "rv16ram8: I_SUB16(marg16,v16stk_i)", pushed_minuend},
    {1133, "rv16ram8: I_SUB16(v16stk_i,s16ram8)", w_sub},
    {1134, "rv16ram8: I_SUB16(s16ram8,v16stk_i)", w_sub, k1_k0},
    {1135, "rv16ram8: I_SUB16(v16stk_i,rv16fsr0)", w_sub, k0_k1, none, false, true},
    {1136, "rv16ram8: I_SUB16(rv16fsr0,v16stk_i)", w_sub, k1_k0, none, false, true},
    {1137, "rv16ram8: I_SUB16(v16stk_i,rv16tblptr)", w_sub},
    {1138, "rv16ram8: I_SUB16(rv16tblptr,v16stk_i)", w_sub, k1_k0},
    {1139, "rv16ram8: I_SUB16(v16stk_i,v16ram8)", w_sub},
    {1140, "rv16ram8: I_SUB16(v16ram8,v16stk_i)", w_sub},
    {1141, "rv16ram8: I_SUB16(v16stk_i,v16ram16)", w_sub, k0_k1, right},
    {1142, "rv16ram8: I_SUB16(v16ram16,v16stk_i)", w_sub, k0_k1, left},
    {1143, "rv16ram8: I_SUB16(v16stk_i,gcnst)", w_sub},
    {1144, "rv16ram8: I_SUB16(gcnst,v16stk_i)", const_minuend},
    {1145, "rv16ram8: I_SUB16(v16stk_i,I_CNST16)", minus_one},
    {1146, "rv16ram8: I_SUB16(v16stk_i,wregZE)", w_sub},
    {1147, "rv16ram8: I_SUB16(wregZE,v16stk_i)", wze_minuend, k1_k0},
    {1148, "rv16ram8: I_SUB16(v16stk_i,wregC)", carry_sub},
    {1149, "rv16ram8: I_SUB16(wregC,v16stk_i)", carry_minuend, k1_k0},
    {1150, "rv16ram16: I_SUB16(v16stk_i,v16stk_i)", w_sub, k0_k1, target},
    {1151, "rv16ram16: I_SUB16(v16stk_i,marg16)", w_sub, k0_k1, target},
    {1152, "rv16ram16: I_SUB16(marg16,v16stk_i)", pushed_minuend, k0_k1, target},
    {1153, "rv16ram16: I_SUB16(v16stk_i,s16ram8)", w_sub, k0_k1, target},
    {1154, "rv16ram16: I_SUB16(s16ram8,v16stk_i)", w_sub, k1_k0, target},
    {1155, "rv16ram16: I_SUB16(v16stk_i,rv16fsr0)", w_sub, k0_k1, target, false, true},
    {1156, "rv16ram16: I_SUB16(rv16fsr0,v16stk_i)", w_sub, k1_k0, target, false, true},
    {1157, "rv16ram16: I_SUB16(v16stk_i,rv16tblptr)", w_sub, k0_k1, target},
    {1158, "rv16ram16: I_SUB16(rv16tblptr,v16stk_i)", w_sub, k1_k0, target},
    {1159, "rv16ram16: I_SUB16(v16stk_i,v16ram8)", w_sub, k0_k1, target},
    {1160, "rv16ram16: I_SUB16(v16ram8,v16stk_i)", w_sub, k0_k1, target},
    {1161, "rv16ram16: I_SUB16(v16stk_i,v16ram16)", w_sub, k0_k1, each},
    {1162, "rv16ram16: I_SUB16(v16ram16,v16stk_i)", w_sub, k0_k1, left_load},
    {1163, "rv16ram16: I_SUB16(v16stk_i,gcnst)", w_sub, k0_k1, target},
    {1164, "rv16ram16: I_SUB16(gcnst,v16stk_i)", const_minuend, k0_k1, target},
    {1165, "rv16ram16: I_SUB16(v16stk_i,I_CNST16)", minus_one, k0_k1, target},
    {1166, "rv16ram16: I_SUB16(v16stk_i,wregZE)", w_sub, k0_k1, target},
    {1167, "rv16ram16: I_SUB16(wregZE,v16stk_i)", wze_minuend, k1_k0, target},
    {1168, "rv16ram16: I_SUB16(v16stk_i,wregC)", carry_sub, k0_k1, target},
    {1169, "rv16ram16: I_SUB16(wregC,v16stk_i)", carry_minuend, k1_k0, target},
};

} // namespace

// Finds a rule's row by position instead of by search: the rule number less the first row's number
// is the index into `s_rows`. This works only while the table is in ascending order with no gaps
// or duplicates, because the number stored in the row found is not compared with `rule`. A row
// left out or put in the wrong place would silently give later rules the shape, join order and
// bank selection of a neighbour. The result points into the constant static table, so it stays
// valid for the whole run and the caller must not free it.
const sub16_row *sub16_row_of(int rule) {
  // The base comes from the first row, not from a literal, so the lookup still holds if the whole
  // block of rules is renumbered, provided the numbers stay consecutive. It also means the table
  // must keep at least one row.
  int first = s_rows[0].rule;
  // The upper bound is exclusive and follows the table's length: with rows 1014 to 1169 there are
  // 156 entries, so 1169 is accepted and 1170 is the first number refused. The size is cast to int
  // so that the sum and the comparison stay signed. A number outside the family, negative ones
  // included, yields a null pointer, which a caller has to test for before reading the row.
  if (rule < first || rule >= first + static_cast<int>(std::size(s_rows)))
    return nullptr;
  // The range test above keeps this index between 0 and the last row. For example, rule 1018 gives
  // 1018 - 1014 = 4, the fifth row, which is the `swapped_high` subtraction of two banked words
  // into access memory; rule 1169 gives 155, the last row.
  return &s_rows[rule - first];
}

// rv16ram16: I_SUB16(v16ram16,v16ram16)
int _action_2_rule_1014(pcodell_t *n) { return ga_sub16(n, 1014); }
// rv16ram16: I_SUB16(v16ram8,v16ram16)
int _action_2_rule_1015(pcodell_t *n) { return ga_sub16(n, 1015); }
// rv16ram16: I_SUB16(v16ram16,v16ram8)
int _action_2_rule_1016(pcodell_t *n) { return ga_sub16(n, 1016); }
// rv16ram16: I_SUB16(v16ram8,v16ram8)
int _action_2_rule_1017(pcodell_t *n) { return ga_sub16(n, 1017); }
// rv16ram8: I_SUB16(v16ram16,v16ram16)
int _action_2_rule_1018(pcodell_t *n) { return ga_sub16(n, 1018); }
// rv16ram8: I_SUB16(v16ram8,v16ram16)
int _action_2_rule_1019(pcodell_t *n) { return ga_sub16(n, 1019); }
// rv16ram8: I_SUB16(v16ram16,v16ram8)
int _action_2_rule_1020(pcodell_t *n) { return ga_sub16(n, 1020); }
// rv16ram8: I_SUB16(v16ram8,v16ram8)
int _action_2_rule_1021(pcodell_t *n) { return ga_sub16(n, 1021); }
// rv16ram8: I_SUB16(v16ram16,s16ram8)
int _action_2_rule_1022(pcodell_t *n) { return ga_sub16(n, 1022); }
// rv16ram8: I_SUB16(v16ram8,s16ram8)
int _action_2_rule_1023(pcodell_t *n) { return ga_sub16(n, 1023); }
// rv16ram16: I_SUB16(v16ram16,s16ram8)
int _action_2_rule_1024(pcodell_t *n) { return ga_sub16(n, 1024); }
// rv16ram16: I_SUB16(v16ram8,s16ram8)
int _action_2_rule_1025(pcodell_t *n) { return ga_sub16(n, 1025); }
// rv16ram8: I_SUB16(v16ram8,v16stk_i)
int _action_2_rule_1026(pcodell_t *n) { return ga_sub16(n, 1026); }
// rv16ram16: I_SUB16(v16ram16,v16stk_i)
int _action_2_rule_1027(pcodell_t *n) { return ga_sub16(n, 1027); }
// rv16ram16: I_SUB16(s16ram8,v16ram16)
int _action_2_rule_1028(pcodell_t *n) { return ga_sub16(n, 1028); }
// rv16ram16: I_SUB16(s16ram8,v16ram8)
int _action_2_rule_1029(pcodell_t *n) { return ga_sub16(n, 1029); }
// rv16ram8: I_SUB16(s16ram8,v16ram16)
int _action_2_rule_1030(pcodell_t *n) { return ga_sub16(n, 1030); }
// rv16ram8: I_SUB16(s16ram8,v16ram8)
int _action_2_rule_1031(pcodell_t *n) { return ga_sub16(n, 1031); }
// rv16ram8: I_SUB16(v16ram16,rv16fsr0)
int _action_2_rule_1032(pcodell_t *n) { return ga_sub16(n, 1032); }
// rv16ram8: I_SUB16(v16ram8,rv16fsr0)
int _action_2_rule_1033(pcodell_t *n) { return ga_sub16(n, 1033); }
// rv16ram16: I_SUB16(v16ram16,rv16fsr0)
int _action_2_rule_1034(pcodell_t *n) { return ga_sub16(n, 1034); }
// rv16ram16: I_SUB16(v16ram8,rv16fsr0)
int _action_2_rule_1035(pcodell_t *n) { return ga_sub16(n, 1035); }
// rv16ram16: I_SUB16(rv16fsr0,v16ram16)
int _action_2_rule_1036(pcodell_t *n) { return ga_sub16(n, 1036); }
// rv16ram16: I_SUB16(rv16fsr0,v16ram8)
int _action_2_rule_1037(pcodell_t *n) { return ga_sub16(n, 1037); }
// rv16ram8: I_SUB16(rv16fsr0,v16ram16)
int _action_2_rule_1038(pcodell_t *n) { return ga_sub16(n, 1038); }
// rv16ram8: I_SUB16(rv16fsr0,v16ram8)
int _action_2_rule_1039(pcodell_t *n) { return ga_sub16(n, 1039); }
// rv16ram8: I_SUB16(v16ram16,rv16tblptr)
int _action_2_rule_1040(pcodell_t *n) { return ga_sub16(n, 1040); }
// rv16ram8: I_SUB16(v16ram8,rv16tblptr)
int _action_2_rule_1041(pcodell_t *n) { return ga_sub16(n, 1041); }
// rv16ram16: I_SUB16(v16ram16,rv16tblptr)
int _action_2_rule_1042(pcodell_t *n) { return ga_sub16(n, 1042); }
// rv16ram16: I_SUB16(v16ram8,rv16tblptr)
int _action_2_rule_1043(pcodell_t *n) { return ga_sub16(n, 1043); }
// rv16ram16: I_SUB16(rv16tblptr,v16ram16)
int _action_2_rule_1044(pcodell_t *n) { return ga_sub16(n, 1044); }
// rv16ram16: I_SUB16(rv16tblptr,v16ram8)
int _action_2_rule_1045(pcodell_t *n) { return ga_sub16(n, 1045); }
// rv16ram8: I_SUB16(rv16tblptr,v16ram16)
int _action_2_rule_1046(pcodell_t *n) { return ga_sub16(n, 1046); }
// rv16ram8: I_SUB16(rv16tblptr,v16ram8)
int _action_2_rule_1047(pcodell_t *n) { return ga_sub16(n, 1047); }
// rv16ram8: I_SUB16(rv16ram8,gcnst)
int _action_2_rule_1048(pcodell_t *n) { return ga_sub16(n, 1048); }
// rv16ram8: I_SUB16(rv16ram8,I_CNST16)
int _action_2_rule_1049(pcodell_t *n) { return ga_sub16(n, 1049); }
// rv16ram16: I_SUB16(rv16ram16,I_CNST16)
int _action_2_rule_1050(pcodell_t *n) { return ga_sub16(n, 1050); }
// rv16ram16: I_SUB16(rv16ram16,gcnst)
int _action_2_rule_1051(pcodell_t *n) { return ga_sub16(n, 1051); }
// rv16ram8: I_SUB16(gcnst,rv16ram8)
int _action_2_rule_1052(pcodell_t *n) { return ga_sub16(n, 1052); }
// rv16ram16: I_SUB16(gcnst,rv16ram16)
int _action_2_rule_1053(pcodell_t *n) { return ga_sub16(n, 1053); }
// rv16stk_i: I_SUB16(v16stk_i,v16stk_i)
int _action_2_rule_1054(pcodell_t *n) { return ga_sub16(n, 1054); }
// rv16stk_i: I_SUB16(v16stk_i,marg16)
int _action_2_rule_1055(pcodell_t *n) { return ga_sub16(n, 1055); }
// rv16stk_i: I_SUB16(marg16,v16stk_i)
int _action_2_rule_1056(pcodell_t *n) { return ga_sub16(n, 1056); }
// rv16stk_i: I_SUB16(v16stk_i,s16ram8)
int _action_2_rule_1057(pcodell_t *n) { return ga_sub16(n, 1057); }
// rv16stk_i: I_SUB16(s16ram8,v16stk_i)
int _action_2_rule_1058(pcodell_t *n) { return ga_sub16(n, 1058); }
// rv16stk_i: I_SUB16(v16stk_i,rv16fsr0)
int _action_2_rule_1059(pcodell_t *n) { return ga_sub16(n, 1059); }
// rv16stk_i: I_SUB16(rv16fsr0,v16stk_i)
int _action_2_rule_1060(pcodell_t *n) { return ga_sub16(n, 1060); }
// rv16stk_i: I_SUB16(v16stk_i,rv16tblptr)
int _action_2_rule_1061(pcodell_t *n) { return ga_sub16(n, 1061); }
// rv16stk_i: I_SUB16(rv16tblptr,v16stk_i)
int _action_2_rule_1062(pcodell_t *n) { return ga_sub16(n, 1062); }
// rv16stk_i: I_SUB16(v16stk_i,v16ram8)
int _action_2_rule_1063(pcodell_t *n) { return ga_sub16(n, 1063); }
// rv16stk_i: I_SUB16(v16ram8,v16stk_i)
int _action_2_rule_1064(pcodell_t *n) { return ga_sub16(n, 1064); }
// rv16stk_i: I_SUB16(v16stk_i,v16ram16)
int _action_2_rule_1065(pcodell_t *n) { return ga_sub16(n, 1065); }
// rv16stk_i: I_SUB16(v16ram16,v16stk_i)
int _action_2_rule_1066(pcodell_t *n) { return ga_sub16(n, 1066); }
// rv16stk_i: I_SUB16(v16stk_i,gcnst)
int _action_2_rule_1067(pcodell_t *n) { return ga_sub16(n, 1067); }
// rv16stk_i: I_SUB16(gcnst,v16stk_i)
int _action_2_rule_1068(pcodell_t *n) { return ga_sub16(n, 1068); }
// rv16stk_i: I_SUB16(v16stk_i,I_CNST16)
int _action_2_rule_1069(pcodell_t *n) { return ga_sub16(n, 1069); }
// rv16stk_i: I_SUB16(v16stk_i,wregZE)
int _action_2_rule_1070(pcodell_t *n) { return ga_sub16(n, 1070); }
// rv16stk_i: I_SUB16(wregZE,v16stk_i)
int _action_2_rule_1071(pcodell_t *n) { return ga_sub16(n, 1071); }
// rv16stk_i: I_SUB16(v16stk_i,wregC)
int _action_2_rule_1072(pcodell_t *n) { return ga_sub16(n, 1072); }
// rv16stk_i: I_SUB16(wregC,v16stk_i)
int _action_2_rule_1073(pcodell_t *n) { return ga_sub16(n, 1073); }
// rv16stk_i: I_SUB16(v16ram8,v16ram8)
int _action_2_rule_1074(pcodell_t *n) { return ga_sub16(n, 1074); }
// rv16stk_i: I_SUB16(v16ram8,marg16)
int _action_2_rule_1075(pcodell_t *n) { return ga_sub16(n, 1075); }
// rv16stk_i: I_SUB16(marg16,v16ram8)
int _action_2_rule_1076(pcodell_t *n) { return ga_sub16(n, 1076); }
// rv16stk_i: I_SUB16(v16ram8,s16ram8)
int _action_2_rule_1077(pcodell_t *n) { return ga_sub16(n, 1077); }
// rv16stk_i: I_SUB16(s16ram8,v16ram8)
int _action_2_rule_1078(pcodell_t *n) { return ga_sub16(n, 1078); }
// rv16stk_i: I_SUB16(v16ram8,rv16fsr0)
int _action_2_rule_1079(pcodell_t *n) { return ga_sub16(n, 1079); }
// rv16stk_i: I_SUB16(rv16fsr0,v16ram8)
int _action_2_rule_1080(pcodell_t *n) { return ga_sub16(n, 1080); }
// rv16stk_i: I_SUB16(v16ram8,rv16tblptr)
int _action_2_rule_1081(pcodell_t *n) { return ga_sub16(n, 1081); }
// rv16stk_i: I_SUB16(rv16tblptr,v16ram8)
int _action_2_rule_1082(pcodell_t *n) { return ga_sub16(n, 1082); }
// rv16stk_i: I_SUB16(v16ram8,v16ram16)
int _action_2_rule_1083(pcodell_t *n) { return ga_sub16(n, 1083); }
// rv16stk_i: I_SUB16(v16ram16,v16ram8)
int _action_2_rule_1084(pcodell_t *n) { return ga_sub16(n, 1084); }
// rv16stk_i: I_SUB16(v16ram8,gcnst)
int _action_2_rule_1085(pcodell_t *n) { return ga_sub16(n, 1085); }
// rv16stk_i: I_SUB16(gcnst,v16ram8)
int _action_2_rule_1086(pcodell_t *n) { return ga_sub16(n, 1086); }
// rv16stk_i: I_SUB16(v16ram8,I_CNST16)
int _action_2_rule_1087(pcodell_t *n) { return ga_sub16(n, 1087); }
// rv16stk_i: I_SUB16(v16ram8,wregZE)
int _action_2_rule_1088(pcodell_t *n) { return ga_sub16(n, 1088); }
// rv16stk_i: I_SUB16(wregZE,v16ram8)
int _action_2_rule_1089(pcodell_t *n) { return ga_sub16(n, 1089); }
// rv16stk_i: I_SUB16(v16ram8,wregC)
int _action_2_rule_1090(pcodell_t *n) { return ga_sub16(n, 1090); }
// rv16stk_i: I_SUB16(wregC,v16ram8)
int _action_2_rule_1091(pcodell_t *n) { return ga_sub16(n, 1091); }
// rv16stk_i: I_SUB16(v16ram16,v16ram16)
int _action_2_rule_1092(pcodell_t *n) { return ga_sub16(n, 1092); }
// rv16stk_i: I_SUB16(v16ram16,marg16)
int _action_2_rule_1093(pcodell_t *n) { return ga_sub16(n, 1093); }
// rv16stk_i: I_SUB16(marg16,v16ram16)
int _action_2_rule_1094(pcodell_t *n) { return ga_sub16(n, 1094); }
// rv16stk_i: I_SUB16(v16ram16,s16ram8)
int _action_2_rule_1095(pcodell_t *n) { return ga_sub16(n, 1095); }
// rv16stk_i: I_SUB16(s16ram8,v16ram16)
int _action_2_rule_1096(pcodell_t *n) { return ga_sub16(n, 1096); }
// rv16stk_i: I_SUB16(v16ram16,rv16fsr0)
int _action_2_rule_1097(pcodell_t *n) { return ga_sub16(n, 1097); }
// rv16stk_i: I_SUB16(rv16fsr0,v16ram16)
int _action_2_rule_1098(pcodell_t *n) { return ga_sub16(n, 1098); }
// rv16stk_i: I_SUB16(v16ram16,rv16tblptr)
int _action_2_rule_1099(pcodell_t *n) { return ga_sub16(n, 1099); }
// rv16stk_i: I_SUB16(rv16tblptr,v16ram16)
int _action_2_rule_1100(pcodell_t *n) { return ga_sub16(n, 1100); }
// rv16stk_i: I_SUB16(v16ram16,gcnst)
int _action_2_rule_1101(pcodell_t *n) { return ga_sub16(n, 1101); }
// rv16stk_i: I_SUB16(gcnst,v16ram16)
int _action_2_rule_1102(pcodell_t *n) { return ga_sub16(n, 1102); }
// rv16stk_i: I_SUB16(v16ram16,I_CNST16)
int _action_2_rule_1103(pcodell_t *n) { return ga_sub16(n, 1103); }
// rv16stk_i: I_SUB16(v16ram16,wregZE)
int _action_2_rule_1104(pcodell_t *n) { return ga_sub16(n, 1104); }
// rv16stk_i: I_SUB16(wregZE,v16ram16)
int _action_2_rule_1105(pcodell_t *n) { return ga_sub16(n, 1105); }
// rv16stk_i: I_SUB16(v16ram16,wregC)
int _action_2_rule_1106(pcodell_t *n) { return ga_sub16(n, 1106); }
// rv16stk_i: I_SUB16(wregC,v16ram16)
int _action_2_rule_1107(pcodell_t *n) { return ga_sub16(n, 1107); }
// rv16stk_i: I_SUB16(marg16,s16ram8)
int _action_2_rule_1108(pcodell_t *n) { return ga_sub16(n, 1108); }
// rv16stk_i: I_SUB16(s16ram8,marg16)
int _action_2_rule_1109(pcodell_t *n) { return ga_sub16(n, 1109); }
// rv16stk_i: I_SUB16(marg16,rv16fsr0)
int _action_2_rule_1110(pcodell_t *n) { return ga_sub16(n, 1110); }
// rv16stk_i: I_SUB16(rv16fsr0,marg16)
int _action_2_rule_1111(pcodell_t *n) { return ga_sub16(n, 1111); }
// rv16stk_i: I_SUB16(marg16,rv16tblptr)
int _action_2_rule_1112(pcodell_t *n) { return ga_sub16(n, 1112); }
// rv16stk_i: I_SUB16(rv16tblptr,marg16)
int _action_2_rule_1113(pcodell_t *n) { return ga_sub16(n, 1113); }
// rv16stk_i: I_SUB16(marg16,gcnst)
int _action_2_rule_1114(pcodell_t *n) { return ga_sub16(n, 1114); }
// rv16stk_i: I_SUB16(gcnst,marg16)
int _action_2_rule_1115(pcodell_t *n) { return ga_sub16(n, 1115); }
// rv16stk_i: I_SUB16(marg16,I_CNST16)
int _action_2_rule_1116(pcodell_t *n) { return ga_sub16(n, 1116); }
// rv16stk_i: I_SUB16(marg16,wregZE)
int _action_2_rule_1117(pcodell_t *n) { return ga_sub16(n, 1117); }
// rv16stk_i: I_SUB16(wregZE,marg16)
int _action_2_rule_1118(pcodell_t *n) { return ga_sub16(n, 1118); }
// rv16stk_i: I_SUB16(marg16,wregC)
int _action_2_rule_1119(pcodell_t *n) { return ga_sub16(n, 1119); }
// rv16stk_i: I_SUB16(wregC,marg16)
int _action_2_rule_1120(pcodell_t *n) { return ga_sub16(n, 1120); }
// rv16stk_i: I_SUB16(s16ram8,gcnst)
int _action_2_rule_1121(pcodell_t *n) { return ga_sub16(n, 1121); }
// rv16stk_i: I_SUB16(gcnst,s16ram8)
int _action_2_rule_1122(pcodell_t *n) { return ga_sub16(n, 1122); }
// rv16stk_i: I_SUB16(s16ram8,I_CNST16)
int _action_2_rule_1123(pcodell_t *n) { return ga_sub16(n, 1123); }
// rv16stk_i: I_SUB16(rv16tblptr,gcnst)
int _action_2_rule_1124(pcodell_t *n) { return ga_sub16(n, 1124); }
// rv16stk_i: I_SUB16(gcnst,rv16tblptr)
int _action_2_rule_1125(pcodell_t *n) { return ga_sub16(n, 1125); }
// rv16stk_i: I_SUB16(rv16tblptr,I_CNST16)
int _action_2_rule_1126(pcodell_t *n) { return ga_sub16(n, 1126); }
// rv16stk_i: I_SUB16(rv16fsr0,gcnst)
int _action_2_rule_1127(pcodell_t *n) { return ga_sub16(n, 1127); }
// rv16stk_i: I_SUB16(gcnst,rv16fsr0)
int _action_2_rule_1128(pcodell_t *n) { return ga_sub16(n, 1128); }
// rv16stk_i: I_SUB16(rv16fsr0,I_CNST16)
int _action_2_rule_1129(pcodell_t *n) { return ga_sub16(n, 1129); }
// rv16ram8: I_SUB16(v16stk_i,v16stk_i)
int _action_2_rule_1130(pcodell_t *n) { return ga_sub16(n, 1130); }
// rv16ram8: I_SUB16(v16stk_i,marg16)
int _action_2_rule_1131(pcodell_t *n) { return ga_sub16(n, 1131); }
// rv16ram8: I_SUB16(marg16,v16stk_i)
int _action_2_rule_1132(pcodell_t *n) { return ga_sub16(n, 1132); }
// rv16ram8: I_SUB16(v16stk_i,s16ram8)
int _action_2_rule_1133(pcodell_t *n) { return ga_sub16(n, 1133); }
// rv16ram8: I_SUB16(s16ram8,v16stk_i)
int _action_2_rule_1134(pcodell_t *n) { return ga_sub16(n, 1134); }
// rv16ram8: I_SUB16(v16stk_i,rv16fsr0)
int _action_2_rule_1135(pcodell_t *n) { return ga_sub16(n, 1135); }
// rv16ram8: I_SUB16(rv16fsr0,v16stk_i)
int _action_2_rule_1136(pcodell_t *n) { return ga_sub16(n, 1136); }
// rv16ram8: I_SUB16(v16stk_i,rv16tblptr)
int _action_2_rule_1137(pcodell_t *n) { return ga_sub16(n, 1137); }
// rv16ram8: I_SUB16(rv16tblptr,v16stk_i)
int _action_2_rule_1138(pcodell_t *n) { return ga_sub16(n, 1138); }
// rv16ram8: I_SUB16(v16stk_i,v16ram8)
int _action_2_rule_1139(pcodell_t *n) { return ga_sub16(n, 1139); }
// rv16ram8: I_SUB16(v16ram8,v16stk_i)
int _action_2_rule_1140(pcodell_t *n) { return ga_sub16(n, 1140); }
// rv16ram8: I_SUB16(v16stk_i,v16ram16)
int _action_2_rule_1141(pcodell_t *n) { return ga_sub16(n, 1141); }
// rv16ram8: I_SUB16(v16ram16,v16stk_i)
int _action_2_rule_1142(pcodell_t *n) { return ga_sub16(n, 1142); }
// rv16ram8: I_SUB16(v16stk_i,gcnst)
int _action_2_rule_1143(pcodell_t *n) { return ga_sub16(n, 1143); }
// rv16ram8: I_SUB16(gcnst,v16stk_i)
int _action_2_rule_1144(pcodell_t *n) { return ga_sub16(n, 1144); }
// rv16ram8: I_SUB16(v16stk_i,I_CNST16)
int _action_2_rule_1145(pcodell_t *n) { return ga_sub16(n, 1145); }
// rv16ram8: I_SUB16(v16stk_i,wregZE)
int _action_2_rule_1146(pcodell_t *n) { return ga_sub16(n, 1146); }
// rv16ram8: I_SUB16(wregZE,v16stk_i)
int _action_2_rule_1147(pcodell_t *n) { return ga_sub16(n, 1147); }
// rv16ram8: I_SUB16(v16stk_i,wregC)
int _action_2_rule_1148(pcodell_t *n) { return ga_sub16(n, 1148); }
// rv16ram8: I_SUB16(wregC,v16stk_i)
int _action_2_rule_1149(pcodell_t *n) { return ga_sub16(n, 1149); }
// rv16ram16: I_SUB16(v16stk_i,v16stk_i)
int _action_2_rule_1150(pcodell_t *n) { return ga_sub16(n, 1150); }
// rv16ram16: I_SUB16(v16stk_i,marg16)
int _action_2_rule_1151(pcodell_t *n) { return ga_sub16(n, 1151); }
// rv16ram16: I_SUB16(marg16,v16stk_i)
int _action_2_rule_1152(pcodell_t *n) { return ga_sub16(n, 1152); }
// rv16ram16: I_SUB16(v16stk_i,s16ram8)
int _action_2_rule_1153(pcodell_t *n) { return ga_sub16(n, 1153); }
// rv16ram16: I_SUB16(s16ram8,v16stk_i)
int _action_2_rule_1154(pcodell_t *n) { return ga_sub16(n, 1154); }
// rv16ram16: I_SUB16(v16stk_i,rv16fsr0)
int _action_2_rule_1155(pcodell_t *n) { return ga_sub16(n, 1155); }
// rv16ram16: I_SUB16(rv16fsr0,v16stk_i)
int _action_2_rule_1156(pcodell_t *n) { return ga_sub16(n, 1156); }
// rv16ram16: I_SUB16(v16stk_i,rv16tblptr)
int _action_2_rule_1157(pcodell_t *n) { return ga_sub16(n, 1157); }
// rv16ram16: I_SUB16(rv16tblptr,v16stk_i)
int _action_2_rule_1158(pcodell_t *n) { return ga_sub16(n, 1158); }
// rv16ram16: I_SUB16(v16stk_i,v16ram8)
int _action_2_rule_1159(pcodell_t *n) { return ga_sub16(n, 1159); }
// rv16ram16: I_SUB16(v16ram8,v16stk_i)
int _action_2_rule_1160(pcodell_t *n) { return ga_sub16(n, 1160); }
// rv16ram16: I_SUB16(v16stk_i,v16ram16)
int _action_2_rule_1161(pcodell_t *n) { return ga_sub16(n, 1161); }
// rv16ram16: I_SUB16(v16ram16,v16stk_i)
int _action_2_rule_1162(pcodell_t *n) { return ga_sub16(n, 1162); }
// rv16ram16: I_SUB16(v16stk_i,gcnst)
int _action_2_rule_1163(pcodell_t *n) { return ga_sub16(n, 1163); }
// rv16ram16: I_SUB16(gcnst,v16stk_i)
int _action_2_rule_1164(pcodell_t *n) { return ga_sub16(n, 1164); }
// rv16ram16: I_SUB16(v16stk_i,I_CNST16)
int _action_2_rule_1165(pcodell_t *n) { return ga_sub16(n, 1165); }
// rv16ram16: I_SUB16(v16stk_i,wregZE)
int _action_2_rule_1166(pcodell_t *n) { return ga_sub16(n, 1166); }
// rv16ram16: I_SUB16(wregZE,v16stk_i)
int _action_2_rule_1167(pcodell_t *n) { return ga_sub16(n, 1167); }
// rv16ram16: I_SUB16(v16stk_i,wregC)
int _action_2_rule_1168(pcodell_t *n) { return ga_sub16(n, 1168); }
// rv16ram16: I_SUB16(wregC,v16stk_i)
int _action_2_rule_1169(pcodell_t *n) { return ga_sub16(n, 1169); }
