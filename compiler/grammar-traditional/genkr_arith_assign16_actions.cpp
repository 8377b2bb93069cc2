// Pass-2 actions of the traditional grammar's 16-bit compound assignments:
// multiply, divide and remainder through the math library or by a constant
// in line, and the commutative operators with a stack-slot operand. Each
// is a cell of the family's matrices or one of its slot forms
// (genkr_arith_assign.cpp).
#include "grammar-traditional/genkr_arith_assign.h"

// stmt: I_cop16A(I_IND16RAM8(pram8),v16stk)
int _action_2_rule_2592(pcodell_t *p) { return gt_cop16_from_slot(p, false); }
// stmt: I_cop16A(I_IND16RAM8(pram8),v16stk0)
int _action_2_rule_2593(pcodell_t *p) { return gt_cop16_from_slot(p, true); }
// v16stk0: I_cop16A(v16stk0,wregZE)
int _action_2_rule_2606(pcodell_t *p) { return gt_cop16_slot_by_w(p); }
// v16ram8: I_MUL16AS(I_IND16RAM8(pram8),barg16)
int _action_2_rule_2628(pcodell_t *p) { return gt_arith_assign(p, 2628); }
// aarg32: I_MUL16AS(I_IND16RAM8(pram8),barg16)
int _action_2_rule_2629(pcodell_t *p) { return gt_arith_assign(p, 2629); }
// v16ram8: I_MUL16AS(I_IND16RAM8(pram8),aarg16)
int _action_2_rule_2630(pcodell_t *p) { return gt_arith_assign(p, 2630); }
// aarg32: I_MUL16AS(I_IND16RAM8(pram8),aarg16)
int _action_2_rule_2631(pcodell_t *p) { return gt_arith_assign(p, 2631); }
// v16ram8: I_MUL16AS(I_IND16RAM8(pram8),icnst)
int _action_2_rule_2632(pcodell_t *p) { return gt_arith_assign(p, 2632); }
// v16ram16: I_MUL16AS(I_IND16RAM16(pram16),barg16)
int _action_2_rule_2633(pcodell_t *p) { return gt_arith_assign(p, 2633); }
// aarg32: I_MUL16AS(I_IND16RAM16(pram16),barg16)
int _action_2_rule_2634(pcodell_t *p) { return gt_arith_assign(p, 2634); }
// v16ram16: I_MUL16AS(I_IND16RAM16(pram16),aarg16)
int _action_2_rule_2635(pcodell_t *p) { return gt_arith_assign(p, 2635); }
// aarg32: I_MUL16AS(I_IND16RAM16(pram16),aarg16)
int _action_2_rule_2636(pcodell_t *p) { return gt_arith_assign(p, 2636); }
// v16ram16: I_MUL16AS(I_IND16RAM16(pram16),icnst)
int _action_2_rule_2639(pcodell_t *p) { return gt_arith_assign(p, 2639); }
// rv16fsr0: I_MUL16AS(rv16fsr0,v16ram16)
int _action_2_rule_2640(pcodell_t *p) { return gt_arith_assign(p, 2640); }
// aarg32: I_MUL16AS(rv16fsr0,v16ram16)
int _action_2_rule_2641(pcodell_t *p) { return gt_arith_assign(p, 2641); }
// rv16fsr0: I_MUL16AS(rv16fsr0,icnst)
int _action_2_rule_2642(pcodell_t *p) { return gt_arith_assign(p, 2642); }
// rv16tblptr: I_MUL16AS(rv16tblptr,v16ram16)
int _action_2_rule_2643(pcodell_t *p) { return gt_arith_assign(p, 2643); }
// aarg32: I_MUL16AS(rv16tblptr,v16ram16)
int _action_2_rule_2644(pcodell_t *p) { return gt_arith_assign(p, 2644); }
// rv16tblptr: I_MUL16AS(rv16tblptr,icnst)
int _action_2_rule_2645(pcodell_t *p) { return gt_arith_assign(p, 2645); }
// v16ram8: I_MUL16AU(I_IND16RAM8(pram8),barg16)
int _action_2_rule_2646(pcodell_t *p) { return gt_arith_assign(p, 2646); }
// aarg32: I_MUL16AU(I_IND16RAM8(pram8),barg16)
int _action_2_rule_2647(pcodell_t *p) { return gt_arith_assign(p, 2647); }
// v16ram8: I_MUL16AU(I_IND16RAM8(pram8),aarg16)
int _action_2_rule_2648(pcodell_t *p) { return gt_arith_assign(p, 2648); }
// aarg32: I_MUL16AU(I_IND16RAM8(pram8),aarg16)
int _action_2_rule_2649(pcodell_t *p) { return gt_arith_assign(p, 2649); }
// v16ram8: I_MUL16AU(I_IND16RAM8(pram8),icnst)
int _action_2_rule_2650(pcodell_t *p) { return gt_arith_assign(p, 2650); }
// v16ram16: I_MUL16AU(I_IND16RAM16(pram16),barg16)
int _action_2_rule_2651(pcodell_t *p) { return gt_arith_assign(p, 2651); }
// aarg32: I_MUL16AU(I_IND16RAM16(pram16),barg16)
int _action_2_rule_2652(pcodell_t *p) { return gt_arith_assign(p, 2652); }
// v16ram16: I_MUL16AU(I_IND16RAM16(pram16),aarg16)
int _action_2_rule_2653(pcodell_t *p) { return gt_arith_assign(p, 2653); }
// aarg32: I_MUL16AU(I_IND16RAM16(pram16),aarg16)
int _action_2_rule_2654(pcodell_t *p) { return gt_arith_assign(p, 2654); }
// v16ram16: I_MUL16AU(I_IND16RAM16(pram16),icnst)
int _action_2_rule_2655(pcodell_t *p) { return gt_arith_assign(p, 2655); }
// rv16fsr0: I_MUL16AU(rv16fsr0,v16ram16)
int _action_2_rule_2656(pcodell_t *p) { return gt_arith_assign(p, 2656); }
// aarg32: I_MUL16AU(rv16fsr0,v16ram16)
int _action_2_rule_2657(pcodell_t *p) { return gt_arith_assign(p, 2657); }
// rv16fsr0: I_MUL16AU(rv16fsr0,icnst)
int _action_2_rule_2658(pcodell_t *p) { return gt_arith_assign(p, 2658); }
// rv16tblptr: I_MUL16AU(rv16tblptr,v16ram16)
int _action_2_rule_2659(pcodell_t *p) { return gt_arith_assign(p, 2659); }
// aarg32: I_MUL16AU(rv16tblptr,v16ram16)
int _action_2_rule_2660(pcodell_t *p) { return gt_arith_assign(p, 2660); }
// rv16tblptr: I_MUL16AU(rv16tblptr,icnst)
int _action_2_rule_2661(pcodell_t *p) { return gt_arith_assign(p, 2661); }
// v16ram8: I_DIV16AS(I_IND16RAM8(pram8),barg16)
int _action_2_rule_2662(pcodell_t *p) { return gt_arith_assign(p, 2662); }
// aarg16: I_DIV16AS(I_IND16RAM8(pram8),barg16)
int _action_2_rule_2663(pcodell_t *p) { return gt_arith_assign(p, 2663); }
// v16ram8: I_DIV16AS(I_IND16RAM8(pram8),icnst)
int _action_2_rule_2664(pcodell_t *p) { return gt_arith_assign(p, 2664); }
// v16ram16: I_DIV16AS(I_IND16RAM16(pram16),barg16)
int _action_2_rule_2665(pcodell_t *p) { return gt_arith_assign(p, 2665); }
// aarg16: I_DIV16AS(I_IND16RAM16(pram16),barg16)
int _action_2_rule_2666(pcodell_t *p) { return gt_arith_assign(p, 2666); }
// v16ram16: I_DIV16AS(I_IND16RAM16(pram16),icnst)
int _action_2_rule_2667(pcodell_t *p) { return gt_arith_assign(p, 2667); }
// rv16fsr0: I_DIV16AS(rv16fsr0,v16ram16)
int _action_2_rule_2668(pcodell_t *p) { return gt_arith_assign(p, 2668); }
// aarg16: I_DIV16AS(rv16fsr0,v16ram16)
int _action_2_rule_2669(pcodell_t *p) { return gt_arith_assign(p, 2669); }
// rv16fsr0: I_DIV16AS(rv16fsr0,icnst)
int _action_2_rule_2670(pcodell_t *p) { return gt_arith_assign(p, 2670); }
// rv16tblptr: I_DIV16AS(rv16tblptr,v16ram16)
int _action_2_rule_2671(pcodell_t *p) { return gt_arith_assign(p, 2671); }
// aarg16: I_DIV16AS(rv16tblptr,v16ram16)
int _action_2_rule_2672(pcodell_t *p) { return gt_arith_assign(p, 2672); }
// rv16tblptr: I_DIV16AS(rv16tblptr,icnst)
int _action_2_rule_2673(pcodell_t *p) { return gt_arith_assign(p, 2673); }
// v16ram8: I_DIV16AU(I_IND16RAM8(pram8),barg16)
int _action_2_rule_2674(pcodell_t *p) { return gt_arith_assign(p, 2674); }
// aarg16: I_DIV16AU(I_IND16RAM8(pram8),barg16)
int _action_2_rule_2675(pcodell_t *p) { return gt_arith_assign(p, 2675); }
// v16ram8: I_DIV16AU(I_IND16RAM8(pram8),icnst)
int _action_2_rule_2676(pcodell_t *p) { return gt_arith_assign(p, 2676); }
// v16ram16: I_DIV16AU(I_IND16RAM16(pram16),barg16)
int _action_2_rule_2677(pcodell_t *p) { return gt_arith_assign(p, 2677); }
// aarg16: I_DIV16AU(I_IND16RAM16(pram16),barg16)
int _action_2_rule_2678(pcodell_t *p) { return gt_arith_assign(p, 2678); }
// v16ram16: I_DIV16AU(I_IND16RAM16(pram16),icnst)
int _action_2_rule_2680(pcodell_t *p) { return gt_arith_assign(p, 2680); }
// rv16fsr0: I_DIV16AU(rv16fsr0,v16ram16)
int _action_2_rule_2681(pcodell_t *p) { return gt_arith_assign(p, 2681); }
// aarg16: I_DIV16AU(rv16fsr0,v16ram16)
int _action_2_rule_2682(pcodell_t *p) { return gt_arith_assign(p, 2682); }
// rv16fsr0: I_DIV16AU(rv16fsr0,icnst)
int _action_2_rule_2683(pcodell_t *p) { return gt_arith_assign(p, 2683); }
// rv16tblptr: I_DIV16AU(rv16tblptr,v16ram16)
int _action_2_rule_2684(pcodell_t *p) { return gt_arith_assign(p, 2684); }
// aarg16: I_DIV16AU(rv16tblptr,v16ram16)
int _action_2_rule_2685(pcodell_t *p) { return gt_arith_assign(p, 2685); }
// rv16tblptr: I_DIV16AU(rv16tblptr,icnst)
int _action_2_rule_2686(pcodell_t *p) { return gt_arith_assign(p, 2686); }
// v16ram8: I_MOD16AS(I_IND16RAM8(pram8),barg16)
int _action_2_rule_2687(pcodell_t *p) { return gt_arith_assign(p, 2687); }
// rem16: I_MOD16AS(I_IND16RAM8(pram8),barg16)
int _action_2_rule_2688(pcodell_t *p) { return gt_arith_assign(p, 2688); }
// v16ram8: I_MOD16AS(I_IND16RAM8(pram8),icnst)
int _action_2_rule_2689(pcodell_t *p) { return gt_arith_assign(p, 2689); }
// v16ram16: I_MOD16AS(I_IND16RAM16(pram16),barg16)
int _action_2_rule_2690(pcodell_t *p) { return gt_arith_assign(p, 2690); }
// rem16: I_MOD16AS(I_IND16RAM16(pram16),barg16)
int _action_2_rule_2691(pcodell_t *p) { return gt_arith_assign(p, 2691); }
// v16ram16: I_MOD16AS(I_IND16RAM16(pram16),icnst)
int _action_2_rule_2692(pcodell_t *p) { return gt_arith_assign(p, 2692); }
// rv16fsr0: I_MOD16AS(rv16fsr0,v16ram16)
int _action_2_rule_2693(pcodell_t *p) { return gt_arith_assign(p, 2693); }
// rem16: I_MOD16AS(rv16fsr0,v16ram16)
int _action_2_rule_2694(pcodell_t *p) { return gt_arith_assign(p, 2694); }
// rv16fsr0: I_MOD16AS(rv16fsr0,icnst)
int _action_2_rule_2695(pcodell_t *p) { return gt_arith_assign(p, 2695); }
// rv16tblptr: I_MOD16AS(rv16tblptr,v16ram16)
int _action_2_rule_2696(pcodell_t *p) { return gt_arith_assign(p, 2696); }
// rem16: I_MOD16AS(rv16tblptr,v16ram16)
int _action_2_rule_2697(pcodell_t *p) { return gt_arith_assign(p, 2697); }
// rv16tblptr: I_MOD16AS(rv16tblptr,icnst)
int _action_2_rule_2698(pcodell_t *p) { return gt_arith_assign(p, 2698); }
// v16ram8: I_MOD16AU(I_IND16RAM8(pram8),barg16)
int _action_2_rule_2699(pcodell_t *p) { return gt_arith_assign(p, 2699); }
// rem16: I_MOD16AU(I_IND16RAM8(pram8),barg16)
int _action_2_rule_2700(pcodell_t *p) { return gt_arith_assign(p, 2700); }
// v16ram8: I_MOD16AU(I_IND16RAM8(pram8),icnst)
int _action_2_rule_2701(pcodell_t *p) { return gt_arith_assign(p, 2701); }
// v16ram16: I_MOD16AU(I_IND16RAM16(pram16),barg16)
int _action_2_rule_2702(pcodell_t *p) { return gt_arith_assign(p, 2702); }
// rem16: I_MOD16AU(I_IND16RAM16(pram16),barg16)
int _action_2_rule_2703(pcodell_t *p) { return gt_arith_assign(p, 2703); }
// v16ram16: I_MOD16AU(I_IND16RAM16(pram16),icnst)
int _action_2_rule_2704(pcodell_t *p) { return gt_arith_assign(p, 2704); }
// rv16fsr0: I_MOD16AU(rv16fsr0,v16ram16)
int _action_2_rule_2705(pcodell_t *p) { return gt_arith_assign(p, 2705); }
// rem16: I_MOD16AU(rv16fsr0,v16ram16)
int _action_2_rule_2706(pcodell_t *p) { return gt_arith_assign(p, 2706); }
// rv16fsr0: I_MOD16AU(rv16fsr0,icnst)
int _action_2_rule_2707(pcodell_t *p) { return gt_arith_assign(p, 2707); }
// rv16tblptr: I_MOD16AU(rv16tblptr,v16ram16)
int _action_2_rule_2708(pcodell_t *p) { return gt_arith_assign(p, 2708); }
// rem16: I_MOD16AU(rv16tblptr,v16ram16)
int _action_2_rule_2709(pcodell_t *p) { return gt_arith_assign(p, 2709); }
// rv16tblptr: I_MOD16AU(rv16tblptr,icnst)
int _action_2_rule_2710(pcodell_t *p) { return gt_arith_assign(p, 2710); }
