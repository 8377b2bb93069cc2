// Pass-2 actions of the float conversions, operations, compares and the
// test against zero: the operands pushed as support-library operands, one
// routine called on them. A conversion's call makes no stack-usage record;
// an operation or compare records its call. A compare leaves 1 or 0 in W,
// and the test inverts the equality with 0.0 so that Z is clear exactly
// when the float is not zero.
#include "codegen/genkr.h"
#include "grammar-extended/genkr_mlib.h"

// marg32: I_C8STOF(marg8)
int _action_2_rule_4304(pcodell_t *p) { return ml_action(p, {ml::convert, 1, at::computed, &__cast08sFPsym}); }
// marg32: I_C8UTOF(marg8)
int _action_2_rule_4305(pcodell_t *p) { return ml_action(p, {ml::convert, 1, at::computed, &__cast08uFPsym}); }
// marg32: I_C16STOF(marg16)
int _action_2_rule_4306(pcodell_t *p) { return ml_action(p, {ml::convert, 2, at::computed, &__cast16sFPsym}); }
// marg32: I_C16UTOF(marg16)
int _action_2_rule_4307(pcodell_t *p) { return ml_action(p, {ml::convert, 2, at::computed, &__cast16uFPsym}); }
// marg32: I_C24STOF(marg24)
int _action_2_rule_4308(pcodell_t *p) { return ml_action(p, {ml::convert, 3, at::computed, &__cast24sFPsym}); }
// marg32: I_C24UTOF(marg24)
int _action_2_rule_4309(pcodell_t *p) { return ml_action(p, {ml::convert, 3, at::computed, &__cast24uFPsym}); }
// marg32: I_C32STOF(marg32)
int _action_2_rule_4310(pcodell_t *p) { return ml_action(p, {ml::convert, 4, at::computed, &__cast32sFPsym}); }
// marg32: I_C32UTOF(marg32)
int _action_2_rule_4311(pcodell_t *p) { return ml_action(p, {ml::convert, 4, at::computed, &__cast32uFPsym}); }
// marg8: I_CFTO8(marg32)
int _action_2_rule_4312(pcodell_t *p) { return ml_action(p, {ml::convert, 4, at::computed, &__castFP08sym}); }
// marg16: I_CFTO16(marg32)
int _action_2_rule_4313(pcodell_t *p) { return ml_action(p, {ml::convert, 4, at::computed, &__castFP16sym}); }
// marg24: I_CFTO24(marg32)
int _action_2_rule_4314(pcodell_t *p) { return ml_action(p, {ml::convert, 4, at::computed, &__castFP24sym}); }
// marg32: I_CFTO32(marg32)
int _action_2_rule_4315(pcodell_t *p) { return ml_action(p, {ml::convert, 4, at::computed, &__castFP32sym}); }
// marg32: I_ADDF(marg32,marg32)
int _action_2_rule_4316(pcodell_t *p) { return ml_action(p, {ml::call, 4, at::computed, &__addFPsym}); }
// marg32: I_SUBF(marg32,marg32)
int _action_2_rule_4317(pcodell_t *p) { return ml_action(p, {ml::call, 4, at::computed, &__subFPsym}); }
// marg32: I_MULF(marg32,marg32)
int _action_2_rule_4318(pcodell_t *p) { return ml_action(p, {ml::call, 4, at::computed, &__mulFPsym}); }
// marg32: I_DIVF(marg32,marg32)
int _action_2_rule_4319(pcodell_t *p) { return ml_action(p, {ml::call, 4, at::computed, &__divFPsym}); }
// wregZE: I_LTF(marg32,marg32)
int _action_2_rule_4320(pcodell_t *p) { return ml_action(p, {ml::call, 4, at::computed, &__ltFPsym}); }
// wregZE: I_GTF(marg32,marg32)
int _action_2_rule_4321(pcodell_t *p) { return ml_action(p, {ml::call, 4, at::computed, &__gtFPsym}); }
// wregZE: I_EQF(marg32,marg32)
int _action_2_rule_4322(pcodell_t *p) { return ml_action(p, {ml::call, 4, at::computed, &__eqFPsym}); }
// wreg: I_LTF(marg32,marg32)
int _action_2_rule_4323(pcodell_t *p) { return ml_action(p, {ml::call, 4, at::computed, &__ltFPsym}); }
// wreg: I_GTF(marg32,marg32)
int _action_2_rule_4324(pcodell_t *p) { return ml_action(p, {ml::call, 4, at::computed, &__gtFPsym}); }
// wreg: I_EQF(marg32,marg32)
int _action_2_rule_4325(pcodell_t *p) { return ml_action(p, {ml::call, 4, at::computed, &__eqFPsym}); }
// bnzero: I_TSTF(marg32)
int _action_2_rule_4326(pcodell_t *p) { return ml_action(p, {ml::float_test, 4}); }
