// Pass-2 actions of the jumps, the conditional jumps, the flag classes and
// their chains, `logic` with `!`, `&&` and `||`, conditions stored as 0 or 1,
// and the `||` chains of bytes in W: one row of the condition emitter each.
#include "grammar-extended/genkr_branch.h"

// stmt: I_JMP
int _action_2_rule_1475(pcodell_t *n) { return gc_condition(n, {cond_step::jump}); }
// stmt: I_IF(bcarry)
int _action_2_rule_1476(pcodell_t *n) { return gc_condition(n, {cond_step::jump_if, flag::carry}); }
// stmt: I_IF(bncarry)
int _action_2_rule_1477(pcodell_t *n) { return gc_condition(n, {cond_step::jump_if, flag::ncarry}); }
// stmt: I_IF(bzero)
int _action_2_rule_1478(pcodell_t *n) { return gc_condition(n, {cond_step::jump_if, flag::zero}); }
// stmt: I_IF(bnzero)
int _action_2_rule_1479(pcodell_t *n) { return gc_condition(n, {cond_step::jump_if, flag::nzero}); }
// bcarry: I_TST8(bcarry)
int _action_2_rule_1480(pcodell_t *n) { return gc_condition(n, {cond_step::same}); }
// bncarry: I_TST8(bncarry)
int _action_2_rule_1481(pcodell_t *n) { return gc_condition(n, {cond_step::same}); }
// bzero: I_TST8(bzero)
int _action_2_rule_1482(pcodell_t *n) { return gc_condition(n, {cond_step::same}); }
// bnzero: I_TST8(bnzero)
int _action_2_rule_1483(pcodell_t *n) { return gc_condition(n, {cond_step::same}); }
// bcarry: I_TST16(bcarry)
int _action_2_rule_1484(pcodell_t *n) { return gc_condition(n, {cond_step::same}); }
// bncarry: I_TST16(bncarry)
int _action_2_rule_1485(pcodell_t *n) { return gc_condition(n, {cond_step::same}); }
// bzero: I_TST16(bzero)
int _action_2_rule_1486(pcodell_t *n) { return gc_condition(n, {cond_step::same}); }
// bnzero: I_TST16(bnzero)
int _action_2_rule_1487(pcodell_t *n) { return gc_condition(n, {cond_step::same}); }
// bcarry: I_LNOT(bncarry)
int _action_2_rule_1488(pcodell_t *n) { return gc_condition(n, {cond_step::same}); }
// bncarry: I_LNOT(bcarry)
int _action_2_rule_1489(pcodell_t *n) { return gc_condition(n, {cond_step::same}); }
// bzero: I_LNOT(bnzero)
int _action_2_rule_1490(pcodell_t *n) { return gc_condition(n, {cond_step::same}); }
// bnzero: I_LNOT(bzero)
int _action_2_rule_1491(pcodell_t *n) { return gc_condition(n, {cond_step::same}); }
// logic: I_LNOT(logic)
int _action_2_rule_1492(pcodell_t *n) { return gc_condition(n, {cond_step::same}); }
// wreg: logic
int _action_2_rule_1493(pcodell_t *n) { return gc_condition(n, {cond_step::logic_value}); }
// rv16ram8: bcarry
int _action_2_rule_1494(pcodell_t *n) { return gc_condition(n, {cond_step::flag_value, flag::carry, 2, false}); }
// rv16ram8: bncarry
int _action_2_rule_1495(pcodell_t *n) { return gc_condition(n, {cond_step::flag_value, flag::ncarry, 2, false}); }
// rv16ram8: bzero
int _action_2_rule_1496(pcodell_t *n) { return gc_condition(n, {cond_step::flag_value, flag::zero, 2, false}); }
// rv16ram8: bnzero
int _action_2_rule_1497(pcodell_t *n) { return gc_condition(n, {cond_step::flag_value, flag::nzero, 2, false}); }
// rv16ram8: logic
int _action_2_rule_1498(pcodell_t *n) { return gc_condition(n, {cond_step::logic_value, flag::zero, 2, false}); }
// rv16ram16: bcarry
int _action_2_rule_1499(pcodell_t *n) { return gc_condition(n, {cond_step::flag_value, flag::carry, 2, true}); }
// rv16ram16: bncarry
int _action_2_rule_1500(pcodell_t *n) { return gc_condition(n, {cond_step::flag_value, flag::ncarry, 2, true}); }
// rv16ram16: bzero
int _action_2_rule_1501(pcodell_t *n) { return gc_condition(n, {cond_step::flag_value, flag::zero, 2, true}); }
// rv16ram16: bnzero
int _action_2_rule_1502(pcodell_t *n) { return gc_condition(n, {cond_step::flag_value, flag::nzero, 2, true}); }
// rv16ram16: logic
int _action_2_rule_1503(pcodell_t *n) { return gc_condition(n, {cond_step::logic_value, flag::zero, 2, true}); }
// rv24ram8: bcarry
int _action_2_rule_1504(pcodell_t *n) { return gc_condition(n, {cond_step::flag_value, flag::carry, 3, false}); }
// rv24ram8: bncarry
int _action_2_rule_1505(pcodell_t *n) { return gc_condition(n, {cond_step::flag_value, flag::ncarry, 3, false}); }
// rv24ram8: bzero
int _action_2_rule_1506(pcodell_t *n) { return gc_condition(n, {cond_step::flag_value, flag::zero, 3, false}); }
// rv24ram8: bnzero
int _action_2_rule_1507(pcodell_t *n) { return gc_condition(n, {cond_step::flag_value, flag::nzero, 3, false}); }
// rv24ram8: logic
int _action_2_rule_1508(pcodell_t *n) { return gc_condition(n, {cond_step::logic_value, flag::zero, 3, false}); }
// rv24ram16: bcarry
int _action_2_rule_1509(pcodell_t *n) { return gc_condition(n, {cond_step::flag_value, flag::carry, 3, true}); }
// rv24ram16: bncarry
int _action_2_rule_1510(pcodell_t *n) { return gc_condition(n, {cond_step::flag_value, flag::ncarry, 3, true}); }
// rv24ram16: bzero
int _action_2_rule_1511(pcodell_t *n) { return gc_condition(n, {cond_step::flag_value, flag::zero, 3, true}); }
// rv24ram16: bnzero
int _action_2_rule_1512(pcodell_t *n) { return gc_condition(n, {cond_step::flag_value, flag::nzero, 3, true}); }
// rv24ram16: logic
int _action_2_rule_1513(pcodell_t *n) { return gc_condition(n, {cond_step::logic_value, flag::zero, 3, true}); }
// rv32ram8: bcarry
int _action_2_rule_1514(pcodell_t *n) { return gc_condition(n, {cond_step::flag_value, flag::carry, 4, false}); }
// rv32ram8: bncarry
int _action_2_rule_1515(pcodell_t *n) { return gc_condition(n, {cond_step::flag_value, flag::ncarry, 4, false}); }
// rv32ram8: bzero
int _action_2_rule_1516(pcodell_t *n) { return gc_condition(n, {cond_step::flag_value, flag::zero, 4, false}); }
// rv32ram8: bnzero
int _action_2_rule_1517(pcodell_t *n) { return gc_condition(n, {cond_step::flag_value, flag::nzero, 4, false}); }
// rv32ram8: logic
int _action_2_rule_1518(pcodell_t *n) { return gc_condition(n, {cond_step::logic_value, flag::zero, 4, false}); }
// rv32ram16: bcarry
int _action_2_rule_1519(pcodell_t *n) { return gc_condition(n, {cond_step::flag_value, flag::carry, 4, true}); }
// rv32ram16: bncarry
int _action_2_rule_1520(pcodell_t *n) { return gc_condition(n, {cond_step::flag_value, flag::ncarry, 4, true}); }
// rv32ram16: bzero
int _action_2_rule_1521(pcodell_t *n) { return gc_condition(n, {cond_step::flag_value, flag::zero, 4, true}); }
// rv32ram16: bnzero
int _action_2_rule_1522(pcodell_t *n) { return gc_condition(n, {cond_step::flag_value, flag::nzero, 4, true}); }
// rv32ram16: logic
int _action_2_rule_1523(pcodell_t *n) { return gc_condition(n, {cond_step::logic_value, flag::zero, 4, true}); }
// bzero: bnzero
int _action_2_rule_1524(pcodell_t *n) { return gc_condition(n, {cond_step::toggle, flag::zero}); }
// bnzero: bzero
int _action_2_rule_1525(pcodell_t *n) { return gc_condition(n, {cond_step::toggle, flag::zero}); }
// bcarry: bncarry
int _action_2_rule_1526(pcodell_t *n) { return gc_condition(n, {cond_step::toggle, flag::carry}); }
// bncarry: bcarry
int _action_2_rule_1527(pcodell_t *n) { return gc_condition(n, {cond_step::toggle, flag::carry}); }
// stmt: I_IF(logic)
int _action_2_rule_1528(pcodell_t *n) { return gc_condition(n, {cond_step::jump_logic}); }
// logic: I_TST8(logic)
int _action_2_rule_1529(pcodell_t *n) { return gc_condition(n, {cond_step::same}); }
// logic: bnzero
int _action_2_rule_1530(pcodell_t *n) { return gc_condition(n, {cond_step::to_logic, flag::nzero}); }
// logic: bzero
int _action_2_rule_1531(pcodell_t *n) { return gc_condition(n, {cond_step::to_logic, flag::zero}); }
// logic: bncarry
int _action_2_rule_1532(pcodell_t *n) { return gc_condition(n, {cond_step::to_logic, flag::ncarry}); }
// logic: bcarry
int _action_2_rule_1533(pcodell_t *n) { return gc_condition(n, {cond_step::to_logic, flag::carry}); }
// logic: I_LAND(logic,logic)
int _action_2_rule_1534(pcodell_t *n) { return gc_condition(n, {cond_step::join}); }
// logic: I_LOR(logic,logic)
int _action_2_rule_1535(pcodell_t *n) { return gc_condition(n, {cond_step::join}); }
// bnzero: lor_wreg
int _action_2_rule_1536(pcodell_t *n) { return gc_condition(n, {cond_step::same}); }
// lor_wreg: I_TST8(I_IND8RAM16(pram16))
int _action_2_rule_1537(pcodell_t *n) { return gc_condition(n, {cond_step::lor_load}); }
// lor_wreg: I_TST8(lor_wreg)
int _action_2_rule_1538(pcodell_t *n) { return gc_condition(n, {cond_step::same}); }
// lor_wreg: I_LOR(lor_wreg,I_TST8(I_IND8RAM16(I_IDRAM16)))
int _action_2_rule_1539(pcodell_t *n) { return gc_condition(n, {cond_step::lor_or}); }
