// Pass-2 actions of x /= y and x %= y on bytes and fields through the
// support library: one row of the emitter each, naming where x lies and the
// routine.
#include "codegen/genkr.h"
#include "grammar-extended/genkr_mlib8.h"

using dp = div8_place;

// v8ram8: I_DIV8AS(I_IND8RAM8(pram8),marg8)
int _action_2_rule_4127(pcodell_t *n) { return ml8_assign(n, {dp::named, &__div08ssym}); }
// v8ram16: I_DIV8AS(I_IND8RAM16(pram16),marg8)
int _action_2_rule_4128(pcodell_t *n) { return ml8_assign(n, {dp::named, &__div08ssym}); }
// v8stk_i: I_DIV8AS(I_IND8RAM16(pstk_i),marg8)
int _action_2_rule_4129(pcodell_t *n) { return ml8_assign(n, {dp::frame, &__div08ssym}); }
// rv8fsr0: I_DIV8AS(rv8fsr0,marg8)
int _action_2_rule_4130(pcodell_t *n) { return ml8_assign(n, {dp::fsr0, &__div08ssym}); }
// rv8tblptr: I_DIV8AS(rv8tblptr,marg8)
int _action_2_rule_4131(pcodell_t *n) { return ml8_assign(n, {dp::tblptr, &__div08ssym}); }
// vbitfram8: I_DIV8AS(I_IND8RAM8(bitfram8),marg8)
int _action_2_rule_4132(pcodell_t *n) { return ml8_assign(n, {dp::field_access, &__div08ssym}); }
// vbitfram16: I_DIV8AS(I_IND8RAM16(bitfram16),marg8)
int _action_2_rule_4133(pcodell_t *n) { return ml8_assign(n, {dp::field_banked, &__div08ssym}); }
// rvbitffsr0: I_DIV8AS(rvbitffsr0,marg8)
int _action_2_rule_4134(pcodell_t *n) { return ml8_assign(n, {dp::field_fsr0, &__div08ssym}); }
// rvbitftblptr: I_DIV8AS(rvbitftblptr,marg8)
int _action_2_rule_4135(pcodell_t *n) { return ml8_assign(n, {dp::field_tblptr, &__div08ssym}); }
// v8ram8: I_DIV8AU(I_IND8RAM8(pram8),marg8)
int _action_2_rule_4136(pcodell_t *n) { return ml8_assign(n, {dp::named, &__div08usym}); }
// v8ram16: I_DIV8AU(I_IND8RAM16(pram16),marg8)
int _action_2_rule_4137(pcodell_t *n) { return ml8_assign(n, {dp::named, &__div08usym}); }
// v8stk_i: I_DIV8AU(I_IND8RAM16(pstk_i),marg8)
int _action_2_rule_4138(pcodell_t *n) { return ml8_assign(n, {dp::frame, &__div08usym}); }
// rv8fsr0: I_DIV8AU(rv8fsr0,marg8)
int _action_2_rule_4139(pcodell_t *n) { return ml8_assign(n, {dp::fsr0, &__div08usym}); }
// rv8tblptr: I_DIV8AU(rv8tblptr,marg8)
int _action_2_rule_4140(pcodell_t *n) { return ml8_assign(n, {dp::tblptr, &__div08usym}); }
// vbitfram8: I_DIV8AU(I_IND8RAM8(bitfram8),marg8)
int _action_2_rule_4141(pcodell_t *n) { return ml8_assign(n, {dp::field_access, &__div08usym}); }
// vbitfram16: I_DIV8AU(I_IND8RAM16(bitfram16),marg8)
int _action_2_rule_4142(pcodell_t *n) { return ml8_assign(n, {dp::field_banked, &__div08usym}); }
// rvbitffsr0: I_DIV8AU(rvbitffsr0,marg8)
int _action_2_rule_4143(pcodell_t *n) { return ml8_assign(n, {dp::field_fsr0, &__div08usym}); }
// rvbitftblptr: I_DIV8AU(rvbitftblptr,marg8)
int _action_2_rule_4144(pcodell_t *n) { return ml8_assign(n, {dp::field_tblptr, &__div08usym}); }
// v8ram8: I_MOD8AS(I_IND8RAM8(pram8),marg8)
int _action_2_rule_4145(pcodell_t *n) { return ml8_assign(n, {dp::named, &__mod08ssym}); }
// v8ram16: I_MOD8AS(I_IND8RAM16(pram16),marg8)
int _action_2_rule_4146(pcodell_t *n) { return ml8_assign(n, {dp::named, &__mod08ssym}); }
// v8stk_i: I_MOD8AS(I_IND8RAM16(pstk_i),marg8)
int _action_2_rule_4147(pcodell_t *n) { return ml8_assign(n, {dp::frame, &__mod08ssym}); }
// rv8fsr0: I_MOD8AS(rv8fsr0,marg8)
int _action_2_rule_4148(pcodell_t *n) { return ml8_assign(n, {dp::fsr0, &__mod08ssym}); }
// rv8tblptr: I_MOD8AS(rv8tblptr,marg8)
int _action_2_rule_4149(pcodell_t *n) { return ml8_assign(n, {dp::tblptr, &__mod08ssym}); }
// vbitfram8: I_MOD8AS(I_IND8RAM8(bitfram8),marg8)
int _action_2_rule_4150(pcodell_t *n) { return ml8_assign(n, {dp::field_access, &__mod08ssym}); }
// vbitfram16: I_MOD8AS(I_IND8RAM16(bitfram16),marg8)
int _action_2_rule_4151(pcodell_t *n) { return ml8_assign(n, {dp::field_banked, &__mod08ssym}); }
// rvbitffsr0: I_MOD8AS(rvbitffsr0,marg8)
int _action_2_rule_4152(pcodell_t *n) { return ml8_assign(n, {dp::field_fsr0, &__mod08ssym}); }
// rvbitftblptr: I_MOD8AS(rvbitftblptr,marg8)
int _action_2_rule_4153(pcodell_t *n) { return ml8_assign(n, {dp::field_tblptr, &__mod08ssym}); }
// v8ram8: I_MOD8AU(I_IND8RAM8(pram8),marg8)
int _action_2_rule_4154(pcodell_t *n) { return ml8_assign(n, {dp::named, &__mod08usym}); }
// v8ram16: I_MOD8AU(I_IND8RAM16(pram16),marg8)
int _action_2_rule_4155(pcodell_t *n) { return ml8_assign(n, {dp::named, &__mod08usym}); }
// v8stk_i: I_MOD8AU(I_IND8RAM16(pstk_i),marg8)
int _action_2_rule_4156(pcodell_t *n) { return ml8_assign(n, {dp::frame, &__mod08usym}); }
// rv8fsr0: I_MOD8AU(rv8fsr0,marg8)
int _action_2_rule_4157(pcodell_t *n) { return ml8_assign(n, {dp::fsr0, &__mod08usym}); }
// rv8tblptr: I_MOD8AU(rv8tblptr,marg8)
int _action_2_rule_4158(pcodell_t *n) { return ml8_assign(n, {dp::tblptr, &__mod08usym}); }
// vbitfram8: I_MOD8AU(I_IND8RAM8(bitfram8),marg8)
int _action_2_rule_4159(pcodell_t *n) { return ml8_assign(n, {dp::field_access, &__mod08usym}); }
// vbitfram16: I_MOD8AU(I_IND8RAM16(bitfram16),marg8)
int _action_2_rule_4160(pcodell_t *n) { return ml8_assign(n, {dp::field_banked, &__mod08usym}); }
// rvbitffsr0: I_MOD8AU(rvbitffsr0,marg8)
int _action_2_rule_4161(pcodell_t *n) { return ml8_assign(n, {dp::field_fsr0, &__mod08usym}); }
// rvbitftblptr: I_MOD8AU(rvbitftblptr,marg8)
int _action_2_rule_4162(pcodell_t *n) { return ml8_assign(n, {dp::field_tblptr, &__mod08usym}); }
