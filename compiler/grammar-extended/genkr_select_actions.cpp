// Pass-2 actions of the conditional expressions c ? a : b of every width:
// the condition's code, a branch to the else label when it fails, the first
// arm, a branch to the end label, the else label, the second arm and the end
// label. Both arms leave the value in the same place (W, or the result
// variable handed down to them), so nothing is emitted at the join.
#include "grammar-extended/genkr_branch.h"

// rv32ram16: I_COND32(bcarry,I_LEFT(cond32ram16,label))
int _action_2_rule_1455(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::carry}); }
// rv32ram16: I_COND32(bncarry,I_LEFT(cond32ram16,label))
int _action_2_rule_1456(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::ncarry}); }
// rv32ram16: I_COND32(bzero,I_LEFT(cond32ram16,label))
int _action_2_rule_1457(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::zero}); }
// rv32ram16: I_COND32(bnzero,I_LEFT(cond32ram16,label))
int _action_2_rule_1458(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::nzero}); }
// cond32ram16: I_CONDSEP(rv32ram16,I_RIGHT(label,rv32ram16))
int _action_2_rule_1459(pcodell_t *n) { return gc_condition(n, {cond_step::arms}); }
// rv32ram8: I_COND32(bcarry,I_LEFT(cond32ram8,label))
int _action_2_rule_1460(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::carry}); }
// rv32ram8: I_COND32(bncarry,I_LEFT(cond32ram8,label))
int _action_2_rule_1461(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::ncarry}); }
// rv32ram8: I_COND32(bzero,I_LEFT(cond32ram8,label))
int _action_2_rule_1462(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::zero}); }
// rv32ram8: I_COND32(bnzero,I_LEFT(cond32ram8,label))
int _action_2_rule_1463(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::nzero}); }
// cond32ram8: I_CONDSEP(rv32ram8,I_RIGHT(label,rv32ram8))
int _action_2_rule_1464(pcodell_t *n) { return gc_condition(n, {cond_step::arms}); }
// rvXram16: I_CONDX(bcarry,I_LEFT(condXram16,label))
int _action_2_rule_1465(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::carry}); }
// rvXram16: I_CONDX(bncarry,I_LEFT(condXram16,label))
int _action_2_rule_1466(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::ncarry}); }
// rvXram16: I_CONDX(bzero,I_LEFT(condXram16,label))
int _action_2_rule_1467(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::zero}); }
// rvXram16: I_CONDX(bnzero,I_LEFT(condXram16,label))
int _action_2_rule_1468(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::nzero}); }
// condXram16: I_CONDSEP(rvXram16,I_RIGHT(label,rvXram16))
int _action_2_rule_1469(pcodell_t *n) { return gc_condition(n, {cond_step::arms}); }
// rvXram8: I_CONDX(bcarry,I_LEFT(condXram8,label))
int _action_2_rule_1470(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::carry}); }
// rvXram8: I_CONDX(bncarry,I_LEFT(condXram8,label))
int _action_2_rule_1471(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::ncarry}); }
// rvXram8: I_CONDX(bzero,I_LEFT(condXram8,label))
int _action_2_rule_1472(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::zero}); }
// rvXram8: I_CONDX(bnzero,I_LEFT(condXram8,label))
int _action_2_rule_1473(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::nzero}); }
// condXram8: I_CONDSEP(rvXram8,I_RIGHT(label,rvXram8))
int _action_2_rule_1474(pcodell_t *n) { return gc_condition(n, {cond_step::arms}); }
// wreg: I_COND8(bcarry,I_LEFT(cond8,label))
int _action_2_rule_1647(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::carry}); }
// wreg: I_COND8(bncarry,I_LEFT(cond8,label))
int _action_2_rule_1648(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::ncarry}); }
// wreg: I_COND8(bzero,I_LEFT(cond8,label))
int _action_2_rule_1649(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::zero}); }
// wreg: I_COND8(bnzero,I_LEFT(cond8,label))
int _action_2_rule_1650(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::nzero}); }
// cond8: I_CONDSEP(wreg,I_RIGHT(label,wreg))
int _action_2_rule_1651(pcodell_t *n) { return gc_condition(n, {cond_step::arms}); }
// rv8ram16: I_COND8(bzero,I_LEFT(rcond8,label))
int _action_2_rule_1652(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::zero}); }
// rcond8: I_CONDSEP(rv8ram16,I_RIGHT(label,rv8ram16))
int _action_2_rule_1653(pcodell_t *n) { return gc_condition(n, {cond_step::arms}); }
// rv16ram16: I_COND16(bcarry,I_LEFT(cond16ram16,label))
int _action_2_rule_1969(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::carry}); }
// rv16ram16: I_COND16(bncarry,I_LEFT(cond16ram16,label))
int _action_2_rule_1970(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::ncarry}); }
// rv16ram16: I_COND16(bzero,I_LEFT(cond16ram16,label))
int _action_2_rule_1971(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::zero}); }
// rv16ram16: I_COND16(bnzero,I_LEFT(cond16ram16,label))
int _action_2_rule_1972(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::nzero}); }
// cond16ram16: I_CONDSEP(rv16ram16,I_RIGHT(label,rv16ram16))
int _action_2_rule_1973(pcodell_t *n) { return gc_condition(n, {cond_step::arms}); }
// rv16ram8: I_COND16(bcarry,I_LEFT(cond16ram8,label))
int _action_2_rule_1974(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::carry}); }
// rv16ram8: I_COND16(bncarry,I_LEFT(cond16ram8,label))
int _action_2_rule_1975(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::ncarry}); }
// rv16ram8: I_COND16(bzero,I_LEFT(cond16ram8,label))
int _action_2_rule_1976(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::zero}); }
// rv16ram8: I_COND16(bnzero,I_LEFT(cond16ram8,label))
int _action_2_rule_1977(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::nzero}); }
// cond16ram8: I_CONDSEP(rv16ram8,I_RIGHT(label,rv16ram8))
int _action_2_rule_1978(pcodell_t *n) { return gc_condition(n, {cond_step::arms}); }
// rv24ram16: I_COND24(bcarry,I_LEFT(cond24ram16,label))
int _action_2_rule_2155(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::carry}); }
// rv24ram16: I_COND24(bncarry,I_LEFT(cond24ram16,label))
int _action_2_rule_2156(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::ncarry}); }
// rv24ram16: I_COND24(bzero,I_LEFT(cond24ram16,label))
int _action_2_rule_2157(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::zero}); }
// rv24ram16: I_COND24(bnzero,I_LEFT(cond24ram16,label))
int _action_2_rule_2158(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::nzero}); }
// cond24ram16: I_CONDSEP(rv24ram16,I_RIGHT(label,rv24ram16))
int _action_2_rule_2159(pcodell_t *n) { return gc_condition(n, {cond_step::arms}); }
// rv24ram8: I_COND24(bcarry,I_LEFT(cond24ram8,label))
int _action_2_rule_2160(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::carry}); }
// rv24ram8: I_COND24(bncarry,I_LEFT(cond24ram8,label))
int _action_2_rule_2161(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::ncarry}); }
// rv24ram8: I_COND24(bzero,I_LEFT(cond24ram8,label))
int _action_2_rule_2162(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::zero}); }
// rv24ram8: I_COND24(bnzero,I_LEFT(cond24ram8,label))
int _action_2_rule_2163(pcodell_t *n) { return gc_condition(n, {cond_step::select, flag::nzero}); }
// cond24ram8: I_CONDSEP(rv24ram8,I_RIGHT(label,rv24ram8))
int _action_2_rule_2164(pcodell_t *n) { return gc_condition(n, {cond_step::arms}); }
