// Pass-2 actions of the structure-member rules: one row of the member
// emitter each, naming the recipe (a chain, an offset added to the record,
// or a pointer bumped and perhaps copied), the pointer register walked and
// whether a whole structure's size rides along.
#include "grammar-extended/genkr_member.h"

using mr = member_recipe;
using mp = member_pointer;

// pstk_i: I_MEMBERRAM16(I_IND8RAM16(pstk_i))
int _action_2_rule_3666(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// pstk_i: I_MEMBERRAM16(I_IND16RAM16(pstk_i))
int _action_2_rule_3667(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// pstk_i: I_MEMBERRAM16(I_IND24RAM16(pstk_i))
int _action_2_rule_3668(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// pstk_i: I_MEMBERRAM16(I_IND32RAM16(pstk_i))
int _action_2_rule_3669(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// pstk_i: I_MEMBERRAM16(I_INDXRAM16(pstk_i))
int _action_2_rule_3670(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// pram8: I_MEMBERRAM8(I_IND8RAM8(pram8))
int _action_2_rule_3671(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// pram8: I_MEMBERRAM8(I_IND16RAM8(pram8))
int _action_2_rule_3672(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// pram8: I_MEMBERRAM8(I_IND24RAM8(pram8))
int _action_2_rule_3673(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// pram8: I_MEMBERRAM8(I_IND32RAM8(pram8))
int _action_2_rule_3674(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// pram8: I_MEMBERRAM8(I_INDXRAM8(pram8))
int _action_2_rule_3675(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// pram16: I_MEMBERRAM16(I_IND8RAM16(pram16))
int _action_2_rule_3676(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// pram16: I_MEMBERRAM16(I_IND16RAM16(pram16))
int _action_2_rule_3677(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// pram16: I_MEMBERRAM16(I_IND24RAM16(pram16))
int _action_2_rule_3678(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// pram16: I_MEMBERRAM16(I_IND32RAM16(pram16))
int _action_2_rule_3679(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// pram16: I_MEMBERRAM16(I_INDXRAM16(pram16))
int _action_2_rule_3680(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// rv16ram16: I_MEMBERRAM16(rv8fsr0)
int _action_2_rule_3681(pcodell_t *n) { return gm_member(n, {mr::address, mp::fsr0}); }
// rv16ram16: I_MEMBERRAM16(rv16fsr0)
int _action_2_rule_3682(pcodell_t *n) { return gm_member(n, {mr::address, mp::fsr0}); }
// rv16ram16: I_MEMBERRAM16(rv24fsr0)
int _action_2_rule_3683(pcodell_t *n) { return gm_member(n, {mr::address, mp::fsr0}); }
// rv16ram16: I_MEMBERRAM16(rv32fsr0)
int _action_2_rule_3684(pcodell_t *n) { return gm_member(n, {mr::address, mp::fsr0}); }
// rv16ram16: I_MEMBERRAM16(rvXfsr0)
int _action_2_rule_3685(pcodell_t *n) { return gm_member(n, {mr::address, mp::fsr0}); }
// prom16: I_MEMBERROM16(I_IND8ROM16(prom16))
int _action_2_rule_3686(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// prom16: I_MEMBERROM16(I_IND16ROM16(prom16))
int _action_2_rule_3687(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// prom16: I_MEMBERROM16(I_IND24ROM16(prom16))
int _action_2_rule_3688(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// prom16: I_MEMBERROM16(I_IND32ROM16(prom16))
int _action_2_rule_3689(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// prom16: I_MEMBERROM16(I_INDXROM16(prom16))
int _action_2_rule_3690(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// prom24: I_MEMBERROM24(I_IND8ROM24(prom24))
int _action_2_rule_3691(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// prom24: I_MEMBERROM24(I_IND16ROM24(prom24))
int _action_2_rule_3692(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// prom24: I_MEMBERROM24(I_IND24ROM24(prom24))
int _action_2_rule_3693(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// prom24: I_MEMBERROM24(I_IND32ROM24(prom24))
int _action_2_rule_3694(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// prom24: I_MEMBERROM24(I_INDXROM24(prom24))
int _action_2_rule_3695(pcodell_t *n) { return gm_member(n, {mr::offset}); }
// rv16ram16: I_MEMBERROM16(rv8tblptr)
int _action_2_rule_3696(pcodell_t *n) { return gm_member(n, {mr::address, mp::near_tp}); }
// rv16ram16: I_MEMBERROM16(rv16tblptr)
int _action_2_rule_3697(pcodell_t *n) { return gm_member(n, {mr::address, mp::near_tp}); }
// rv16ram16: I_MEMBERROM16(rv24tblptr)
int _action_2_rule_3698(pcodell_t *n) { return gm_member(n, {mr::address, mp::near_tp}); }
// rv16ram16: I_MEMBERROM16(rv32tblptr)
int _action_2_rule_3699(pcodell_t *n) { return gm_member(n, {mr::address, mp::near_tp}); }
// rv16ram16: I_MEMBERROM16(rvXtblptr)
int _action_2_rule_3700(pcodell_t *n) { return gm_member(n, {mr::address, mp::near_tp}); }
// rv24ram16: I_MEMBERROM24(rv8tblptr)
int _action_2_rule_3701(pcodell_t *n) { return gm_member(n, {mr::address, mp::far_tp}); }
// rv24ram16: I_MEMBERROM24(rv16tblptr)
int _action_2_rule_3702(pcodell_t *n) { return gm_member(n, {mr::address, mp::far_tp}); }
// rv24ram16: I_MEMBERROM24(rv24tblptr)
int _action_2_rule_3703(pcodell_t *n) { return gm_member(n, {mr::address, mp::far_tp}); }
// rv24ram16: I_MEMBERROM24(rv32tblptr)
int _action_2_rule_3704(pcodell_t *n) { return gm_member(n, {mr::address, mp::far_tp}); }
// rv24ram16: I_MEMBERROM24(rvXtblptr)
int _action_2_rule_3705(pcodell_t *n) { return gm_member(n, {mr::address, mp::far_tp}); }
// vstructram8: v8ram8
int _action_2_rule_3706(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// vstructram8: v16ram8
int _action_2_rule_3707(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// vstructram8: v24ram8
int _action_2_rule_3708(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// vstructram8: v32ram8
int _action_2_rule_3709(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// vstructram8: vXram8
int _action_2_rule_3710(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// vstructram16: v8ram16
int _action_2_rule_3711(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// vstructram16: v16ram16
int _action_2_rule_3712(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// vstructram16: v24ram16
int _action_2_rule_3713(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// vstructram16: v32ram16
int _action_2_rule_3714(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// vstructram16: vXram16
int _action_2_rule_3715(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// vstructstk_i: v8stk_i
int _action_2_rule_3716(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// vstructstk_i: v16stk_i
int _action_2_rule_3717(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// vstructstk_i: v24stk_i
int _action_2_rule_3718(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// vstructstk_i: v32stk_i
int _action_2_rule_3719(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// vstructstk_i: vXstk_i
int _action_2_rule_3720(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// rvstructfsr0: rv8fsr0
int _action_2_rule_3721(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// rvstructfsr0: rv16fsr0
int _action_2_rule_3722(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// rvstructfsr0: rv24fsr0
int _action_2_rule_3723(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// rvstructfsr0: rv32fsr0
int _action_2_rule_3724(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// rvstructfsr0: rvXfsr0
int _action_2_rule_3725(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// vstructrom16: v8rom16
int _action_2_rule_3726(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// vstructrom16: v16rom16
int _action_2_rule_3727(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// vstructrom16: v24rom16
int _action_2_rule_3728(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// vstructrom16: v32rom16
int _action_2_rule_3729(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// vstructrom16: vXrom16
int _action_2_rule_3730(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// vstructrom24: v8rom24
int _action_2_rule_3731(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// vstructrom24: v16rom24
int _action_2_rule_3732(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// vstructrom24: v24rom24
int _action_2_rule_3733(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// vstructrom24: v32rom24
int _action_2_rule_3734(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// vstructrom24: vXrom24
int _action_2_rule_3735(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// rvstructtblptr: rv8tblptr
int _action_2_rule_3736(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// rvstructtblptr: rv16tblptr
int _action_2_rule_3737(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// rvstructtblptr: rv24tblptr
int _action_2_rule_3738(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// rvstructtblptr: rv32tblptr
int _action_2_rule_3739(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// rvstructtblptr: rvXtblptr
int _action_2_rule_3740(pcodell_t *n) { return gm_member(n, {mr::chain}); }
// v8ram8: I_IND8RAM8(I_MEMBERRAM8(vstructram8))
int _action_2_rule_3741(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v16ram8: I_IND16RAM8(I_MEMBERRAM8(vstructram8))
int _action_2_rule_3742(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v24ram8: I_IND24RAM8(I_MEMBERRAM8(vstructram8))
int _action_2_rule_3743(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v32ram8: I_IND32RAM8(I_MEMBERRAM8(vstructram8))
int _action_2_rule_3744(pcodell_t *n) { return gm_member(n, {mr::value}); }
// vXram8: I_INDXRAM8(I_MEMBERRAM8(vstructram8))
int _action_2_rule_3745(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v8ram16: I_IND8RAM16(I_MEMBERRAM16(vstructram16))
int _action_2_rule_3746(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v16ram16: I_IND16RAM16(I_MEMBERRAM16(vstructram16))
int _action_2_rule_3747(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v24ram16: I_IND24RAM16(I_MEMBERRAM16(vstructram16))
int _action_2_rule_3748(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v32ram16: I_IND32RAM16(I_MEMBERRAM16(vstructram16))
int _action_2_rule_3749(pcodell_t *n) { return gm_member(n, {mr::value}); }
// vXram16: I_INDXRAM16(I_MEMBERRAM16(vstructram16))
int _action_2_rule_3750(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v8stk_i: I_IND8RAM16(I_MEMBERRAM16(vstructstk_i))
int _action_2_rule_3751(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v16stk_i: I_IND8RAM16(I_MEMBERRAM16(vstructstk_i))
int _action_2_rule_3752(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v24stk_i: I_IND8RAM16(I_MEMBERRAM16(vstructstk_i))
int _action_2_rule_3753(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v32stk_i: I_IND8RAM16(I_MEMBERRAM16(vstructstk_i))
int _action_2_rule_3754(pcodell_t *n) { return gm_member(n, {mr::value}); }
// vXstk_i: I_IND8RAM16(I_MEMBERRAM16(vstructstk_i))
int _action_2_rule_3755(pcodell_t *n) { return gm_member(n, {mr::value}); }
// rv8fsr0: I_IND8RAM16(I_MEMBERRAM16(rvstructfsr0))
int _action_2_rule_3756(pcodell_t *n) { return gm_member(n, {mr::bump, mp::fsr0}); }
// rv16fsr0: I_IND16RAM16(I_MEMBERRAM16(rvstructfsr0))
int _action_2_rule_3757(pcodell_t *n) { return gm_member(n, {mr::bump, mp::fsr0}); }
// rv24fsr0: I_IND24RAM16(I_MEMBERRAM16(rvstructfsr0))
int _action_2_rule_3758(pcodell_t *n) { return gm_member(n, {mr::bump, mp::fsr0}); }
// rv32fsr0: I_IND32RAM16(I_MEMBERRAM16(rvstructfsr0))
int _action_2_rule_3759(pcodell_t *n) { return gm_member(n, {mr::bump, mp::fsr0}); }
// rvXfsr0: I_INDXRAM16(I_MEMBERRAM16(rvstructfsr0))
int _action_2_rule_3760(pcodell_t *n) { return gm_member(n, {mr::bump, mp::fsr0, true}); }
// v8rom16: I_IND8ROM16(I_MEMBERROM16(vstructrom16))
int _action_2_rule_3761(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v16rom16: I_IND16ROM16(I_MEMBERROM16(vstructrom16))
int _action_2_rule_3762(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v24rom16: I_IND24ROM16(I_MEMBERROM16(vstructrom16))
int _action_2_rule_3763(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v32rom16: I_IND32ROM16(I_MEMBERROM16(vstructrom16))
int _action_2_rule_3764(pcodell_t *n) { return gm_member(n, {mr::value}); }
// vXrom16: I_INDXROM16(I_MEMBERROM16(vstructrom16))
int _action_2_rule_3765(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v8rom24: I_IND8ROM24(I_MEMBERROM24(vstructrom24))
int _action_2_rule_3766(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v16rom24: I_IND16ROM24(I_MEMBERROM24(vstructrom24))
int _action_2_rule_3767(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v24rom24: I_IND24ROM24(I_MEMBERROM24(vstructrom24))
int _action_2_rule_3768(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v32rom24: I_IND32ROM24(I_MEMBERROM24(vstructrom24))
int _action_2_rule_3769(pcodell_t *n) { return gm_member(n, {mr::value}); }
// vXrom24: I_INDXROM24(I_MEMBERROM24(vstructrom24))
int _action_2_rule_3770(pcodell_t *n) { return gm_member(n, {mr::value}); }
// rv8tblptr: I_IND8ROM16(I_MEMBERROM16(rvstructtblptr))
int _action_2_rule_3771(pcodell_t *n) { return gm_member(n, {mr::bump, mp::near_tp}); }
// rv16tblptr: I_IND16ROM16(I_MEMBERROM16(rvstructtblptr))
int _action_2_rule_3772(pcodell_t *n) { return gm_member(n, {mr::bump, mp::near_tp}); }
// rv24tblptr: I_IND24ROM16(I_MEMBERROM16(rvstructtblptr))
int _action_2_rule_3773(pcodell_t *n) { return gm_member(n, {mr::bump, mp::near_tp}); }
// rv32tblptr: I_IND32ROM16(I_MEMBERROM16(rvstructtblptr))
int _action_2_rule_3774(pcodell_t *n) { return gm_member(n, {mr::bump, mp::near_tp}); }
// rvXtblptr: I_INDXROM16(I_MEMBERROM16(rvstructtblptr))
int _action_2_rule_3775(pcodell_t *n) { return gm_member(n, {mr::bump, mp::near_tp, true}); }
// rv8tblptr: I_IND8ROM24(I_MEMBERROM24(rvstructtblptr))
int _action_2_rule_3776(pcodell_t *n) { return gm_member(n, {mr::bump, mp::far_tp}); }
// rv16tblptr: I_IND16ROM24(I_MEMBERROM24(rvstructtblptr))
int _action_2_rule_3777(pcodell_t *n) { return gm_member(n, {mr::bump, mp::far_tp}); }
// rv24tblptr: I_IND24ROM24(I_MEMBERROM24(rvstructtblptr))
int _action_2_rule_3778(pcodell_t *n) { return gm_member(n, {mr::bump, mp::far_tp}); }
// rv32tblptr: I_IND32ROM24(I_MEMBERROM24(rvstructtblptr))
int _action_2_rule_3779(pcodell_t *n) { return gm_member(n, {mr::bump, mp::far_tp}); }
// rvXtblptr: I_INDXROM24(I_MEMBERROM24(rvstructtblptr))
int _action_2_rule_3780(pcodell_t *n) { return gm_member(n, {mr::bump, mp::far_tp, true}); }
// v8ram8: I_IND8ROM16(I_MEMBERROM16(vstructram8))
int _action_2_rule_3781(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v16ram8: I_IND16ROM16(I_MEMBERROM16(vstructram8))
int _action_2_rule_3782(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v24ram8: I_IND24ROM16(I_MEMBERROM16(vstructram8))
int _action_2_rule_3783(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v32ram8: I_IND32ROM16(I_MEMBERROM16(vstructram8))
int _action_2_rule_3784(pcodell_t *n) { return gm_member(n, {mr::value}); }
// vXram8: I_INDXROM16(I_MEMBERROM16(vstructram8))
int _action_2_rule_3785(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v8ram8: I_IND8ROM24(I_MEMBERROM24(vstructram8))
int _action_2_rule_3786(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v16ram8: I_IND16ROM24(I_MEMBERROM24(vstructram8))
int _action_2_rule_3787(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v24ram8: I_IND24ROM24(I_MEMBERROM24(vstructram8))
int _action_2_rule_3788(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v32ram8: I_IND32ROM24(I_MEMBERROM24(vstructram8))
int _action_2_rule_3789(pcodell_t *n) { return gm_member(n, {mr::value}); }
// vXram8: I_INDXROM24(I_MEMBERROM24(vstructram8))
int _action_2_rule_3790(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v8ram16: I_IND8ROM16(I_MEMBERROM16(vstructram16))
int _action_2_rule_3791(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v16ram16: I_IND16ROM16(I_MEMBERROM16(vstructram16))
int _action_2_rule_3792(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v24ram16: I_IND24ROM16(I_MEMBERROM16(vstructram16))
int _action_2_rule_3793(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v32ram16: I_IND32ROM16(I_MEMBERROM16(vstructram16))
int _action_2_rule_3794(pcodell_t *n) { return gm_member(n, {mr::value}); }
// vXram16: I_INDXROM16(I_MEMBERROM16(vstructram16))
int _action_2_rule_3795(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v8ram16: I_IND8ROM24(I_MEMBERROM24(vstructram16))
int _action_2_rule_3796(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v16ram16: I_IND16ROM24(I_MEMBERROM24(vstructram16))
int _action_2_rule_3797(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v24ram16: I_IND24ROM24(I_MEMBERROM24(vstructram16))
int _action_2_rule_3798(pcodell_t *n) { return gm_member(n, {mr::value}); }
// v32ram16: I_IND32ROM24(I_MEMBERROM24(vstructram16))
int _action_2_rule_3799(pcodell_t *n) { return gm_member(n, {mr::value}); }
// vXram16: I_INDXROM24(I_MEMBERROM24(vstructram16))
int _action_2_rule_3800(pcodell_t *n) { return gm_member(n, {mr::value}); }
