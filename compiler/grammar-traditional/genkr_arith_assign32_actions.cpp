// Pass-2 actions of the traditional grammar's 24- and 32-bit compound
// assignments: the commutative operators and subtraction with a stack-slot
// or register source, one 32-bit slot destination, and multiply, divide and
// remainder through the math library or by a constant. Each is a cell of
// the family's matrices or one of its slot forms (genkr_arith_assign.cpp).
#include "grammar-traditional/genkr_arith_assign.h"

// v24ram8: I_cop24A(I_IND24RAM8(pram8),v24stk)
int _action_2_rule_2713(pcodell_t *p) { return gt_arith_assign(p, 2713); }
// v24ram8: I_cop24A(I_IND24RAM8(pram8),s24ram8)
int _action_2_rule_2714(pcodell_t *p) { return gt_arith_assign(p, 2714); }
// v24ram16: I_cop24A(I_IND24RAM16(pram16),v24stk)
int _action_2_rule_2720(pcodell_t *p) { return gt_arith_assign(p, 2720); }
// v24ram16: I_cop24A(I_IND24RAM16(pram16),s24ram8)
int _action_2_rule_2721(pcodell_t *p) { return gt_arith_assign(p, 2721); }
// rv24ram16: I_cop24A(rv24fsr0,v24stk)
int _action_2_rule_2729(pcodell_t *p) { return gt_arith_assign(p, 2729); }
// stmt: I_cop24A(rv24fsr0,v24stk)
int _action_2_rule_2730(pcodell_t *p) { return gt_arith_assign(p, 2730); }
// rv24ram16: I_cop24A(rv24tblptr,v24stk)
int _action_2_rule_2738(pcodell_t *p) { return gt_arith_assign(p, 2738); }
// stmt: I_cop24A(rv24tblptr,v24stk)
int _action_2_rule_2739(pcodell_t *p) { return gt_arith_assign(p, 2739); }
// v24ram8: I_SUB24A(I_IND24RAM8(pram8),v24stk)
int _action_2_rule_2745(pcodell_t *p) { return gt_arith_assign(p, 2745); }
// v24ram8: I_SUB24A(I_IND24RAM8(pram8),s24ram8)
int _action_2_rule_2746(pcodell_t *p) { return gt_arith_assign(p, 2746); }
// v24ram16: I_SUB24A(I_IND24RAM16(pram16),v24stk)
int _action_2_rule_2752(pcodell_t *p) { return gt_arith_assign(p, 2752); }
// v24ram16: I_SUB24A(I_IND24RAM16(pram16),s24ram8)
int _action_2_rule_2753(pcodell_t *p) { return gt_arith_assign(p, 2753); }
// rv24ram16: I_SUB24A(rv24fsr0,v24stk)
int _action_2_rule_2761(pcodell_t *p) { return gt_arith_assign(p, 2761); }
// stmt: I_SUB24A(rv24fsr0,v24stk)
int _action_2_rule_2762(pcodell_t *p) { return gt_arith_assign(p, 2762); }
// rv24ram16: I_SUB24A(rv24tblptr,v24stk)
int _action_2_rule_2769(pcodell_t *p) { return gt_arith_assign(p, 2769); }
// stmt: I_SUB24A(rv24tblptr,v24stk)
int _action_2_rule_2770(pcodell_t *p) { return gt_arith_assign(p, 2770); }
// v24ram8: I_MUL24AS(I_IND24RAM8(pram8),barg24)
int _action_2_rule_2773(pcodell_t *p) { return gt_arith_assign(p, 2773); }
// aarg48: I_MUL24AS(I_IND24RAM8(pram8),barg24)
int _action_2_rule_2774(pcodell_t *p) { return gt_arith_assign(p, 2774); }
// v24ram8: I_MUL24AS(I_IND24RAM8(pram8),aarg24)
int _action_2_rule_2775(pcodell_t *p) { return gt_arith_assign(p, 2775); }
// aarg48: I_MUL24AS(I_IND24RAM8(pram8),aarg24)
int _action_2_rule_2776(pcodell_t *p) { return gt_arith_assign(p, 2776); }
// v24ram8: I_MUL24AS(I_IND24RAM8(pram8),icnst)
int _action_2_rule_2777(pcodell_t *p) { return gt_arith_assign(p, 2777); }
// v24ram16: I_MUL24AS(I_IND24RAM16(pram16),barg24)
int _action_2_rule_2778(pcodell_t *p) { return gt_arith_assign(p, 2778); }
// aarg48: I_MUL24AS(I_IND24RAM16(pram16),barg24)
int _action_2_rule_2779(pcodell_t *p) { return gt_arith_assign(p, 2779); }
// v24ram16: I_MUL24AS(I_IND24RAM16(pram16),aarg24)
int _action_2_rule_2780(pcodell_t *p) { return gt_arith_assign(p, 2780); }
// aarg48: I_MUL24AS(I_IND24RAM16(pram16),aarg24)
int _action_2_rule_2781(pcodell_t *p) { return gt_arith_assign(p, 2781); }
// v24ram16: I_MUL24AS(I_IND24RAM16(pram16),icnst)
int _action_2_rule_2782(pcodell_t *p) { return gt_arith_assign(p, 2782); }
// rv24fsr0: I_MUL24AS(rv24fsr0,v24ram16)
int _action_2_rule_2783(pcodell_t *p) { return gt_arith_assign(p, 2783); }
// aarg48: I_MUL24AS(rv24fsr0,v24ram16)
int _action_2_rule_2784(pcodell_t *p) { return gt_arith_assign(p, 2784); }
// rv24fsr0: I_MUL24AS(rv24fsr0,v24stk)
int _action_2_rule_2785(pcodell_t *p) { return gt_arith_assign(p, 2785); }
// aarg48: I_MUL24AS(rv24fsr0,v24stk)
int _action_2_rule_2786(pcodell_t *p) { return gt_arith_assign(p, 2786); }
// rv24fsr0: I_MUL24AS(rv24fsr0,icnst)
int _action_2_rule_2787(pcodell_t *p) { return gt_arith_assign(p, 2787); }
// rv24tblptr: I_MUL24AS(rv24tblptr,v24ram16)
int _action_2_rule_2788(pcodell_t *p) { return gt_arith_assign(p, 2788); }
// aarg48: I_MUL24AS(rv24tblptr,v24ram16)
int _action_2_rule_2789(pcodell_t *p) { return gt_arith_assign(p, 2789); }
// rv24tblptr: I_MUL24AS(rv24tblptr,v24stk)
int _action_2_rule_2790(pcodell_t *p) { return gt_arith_assign(p, 2790); }
// aarg48: I_MUL24AS(rv24tblptr,v24stk)
int _action_2_rule_2791(pcodell_t *p) { return gt_arith_assign(p, 2791); }
// rv24tblptr: I_MUL24AS(rv24tblptr,icnst)
int _action_2_rule_2792(pcodell_t *p) { return gt_arith_assign(p, 2792); }
// v24ram8: I_MUL24AU(I_IND24RAM8(pram8),barg24)
int _action_2_rule_2793(pcodell_t *p) { return gt_arith_assign(p, 2793); }
// aarg48: I_MUL24AU(I_IND24RAM8(pram8),barg24)
int _action_2_rule_2794(pcodell_t *p) { return gt_arith_assign(p, 2794); }
// v24ram8: I_MUL24AU(I_IND24RAM8(pram8),aarg24)
int _action_2_rule_2795(pcodell_t *p) { return gt_arith_assign(p, 2795); }
// aarg48: I_MUL24AU(I_IND24RAM8(pram8),aarg24)
int _action_2_rule_2796(pcodell_t *p) { return gt_arith_assign(p, 2796); }
// v24ram8: I_MUL24AU(I_IND24RAM8(pram8),icnst)
int _action_2_rule_2797(pcodell_t *p) { return gt_arith_assign(p, 2797); }
// v24ram16: I_MUL24AU(I_IND24RAM16(pram16),barg24)
int _action_2_rule_2798(pcodell_t *p) { return gt_arith_assign(p, 2798); }
// aarg48: I_MUL24AU(I_IND24RAM16(pram16),barg24)
int _action_2_rule_2799(pcodell_t *p) { return gt_arith_assign(p, 2799); }
// v24ram16: I_MUL24AU(I_IND24RAM16(pram16),aarg24)
int _action_2_rule_2800(pcodell_t *p) { return gt_arith_assign(p, 2800); }
// aarg48: I_MUL24AU(I_IND24RAM16(pram16),aarg24)
int _action_2_rule_2801(pcodell_t *p) { return gt_arith_assign(p, 2801); }
// v24ram16: I_MUL24AU(I_IND24RAM16(pram16),icnst)
int _action_2_rule_2802(pcodell_t *p) { return gt_arith_assign(p, 2802); }
// rv24fsr0: I_MUL24AU(rv24fsr0,v24ram16)
int _action_2_rule_2803(pcodell_t *p) { return gt_arith_assign(p, 2803); }
// aarg48: I_MUL24AU(rv24fsr0,v24ram16)
int _action_2_rule_2804(pcodell_t *p) { return gt_arith_assign(p, 2804); }
// rv24fsr0: I_MUL24AU(rv24fsr0,v24stk)
int _action_2_rule_2805(pcodell_t *p) { return gt_arith_assign(p, 2805); }
// aarg48: I_MUL24AU(rv24fsr0,v24stk)
int _action_2_rule_2806(pcodell_t *p) { return gt_arith_assign(p, 2806); }
// rv24fsr0: I_MUL24AU(rv24fsr0,icnst)
int _action_2_rule_2807(pcodell_t *p) { return gt_arith_assign(p, 2807); }
// rv24tblptr: I_MUL24AU(rv24tblptr,v24ram16)
int _action_2_rule_2808(pcodell_t *p) { return gt_arith_assign(p, 2808); }
// aarg48: I_MUL24AU(rv24tblptr,v24ram16)
int _action_2_rule_2809(pcodell_t *p) { return gt_arith_assign(p, 2809); }
// rv24tblptr: I_MUL24AU(rv24tblptr,v24stk)
int _action_2_rule_2810(pcodell_t *p) { return gt_arith_assign(p, 2810); }
// aarg48: I_MUL24AU(rv24tblptr,v24stk)
int _action_2_rule_2811(pcodell_t *p) { return gt_arith_assign(p, 2811); }
// rv24tblptr: I_MUL24AU(rv24tblptr,icnst)
int _action_2_rule_2812(pcodell_t *p) { return gt_arith_assign(p, 2812); }
// v24ram8: I_DIV24AS(I_IND24RAM8(pram8),barg24)
int _action_2_rule_2813(pcodell_t *p) { return gt_arith_assign(p, 2813); }
// aarg24: I_DIV24AS(I_IND24RAM8(pram8),barg24)
int _action_2_rule_2814(pcodell_t *p) { return gt_arith_assign(p, 2814); }
// v24ram8: I_DIV24AS(I_IND24RAM8(pram8),icnst)
int _action_2_rule_2815(pcodell_t *p) { return gt_arith_assign(p, 2815); }
// v24ram16: I_DIV24AS(I_IND24RAM16(pram16),barg24)
int _action_2_rule_2816(pcodell_t *p) { return gt_arith_assign(p, 2816); }
// aarg24: I_DIV24AS(I_IND24RAM16(pram16),barg24)
int _action_2_rule_2817(pcodell_t *p) { return gt_arith_assign(p, 2817); }
// v24ram16: I_DIV24AS(I_IND24RAM16(pram16),icnst)
int _action_2_rule_2818(pcodell_t *p) { return gt_arith_assign(p, 2818); }
// rv24fsr0: I_DIV24AS(rv24fsr0,v24ram16)
int _action_2_rule_2819(pcodell_t *p) { return gt_arith_assign(p, 2819); }
// aarg24: I_DIV24AS(rv24fsr0,v24ram16)
int _action_2_rule_2820(pcodell_t *p) { return gt_arith_assign(p, 2820); }
// rv24fsr0: I_DIV24AS(rv24fsr0,v24stk)
int _action_2_rule_2821(pcodell_t *p) { return gt_arith_assign(p, 2821); }
// aarg24: I_DIV24AS(rv24fsr0,v24stk)
int _action_2_rule_2822(pcodell_t *p) { return gt_arith_assign(p, 2822); }
// rv24fsr0: I_DIV24AS(rv24fsr0,icnst)
int _action_2_rule_2823(pcodell_t *p) { return gt_arith_assign(p, 2823); }
// rv24tblptr: I_DIV24AS(rv24tblptr,v24ram16)
int _action_2_rule_2824(pcodell_t *p) { return gt_arith_assign(p, 2824); }
// aarg24: I_DIV24AS(rv24tblptr,v24ram16)
int _action_2_rule_2825(pcodell_t *p) { return gt_arith_assign(p, 2825); }
// rv24tblptr: I_DIV24AS(rv24tblptr,v24stk)
int _action_2_rule_2826(pcodell_t *p) { return gt_arith_assign(p, 2826); }
// aarg24: I_DIV24AS(rv24tblptr,v24stk)
int _action_2_rule_2827(pcodell_t *p) { return gt_arith_assign(p, 2827); }
// rv24tblptr: I_DIV24AS(rv24tblptr,icnst)
int _action_2_rule_2828(pcodell_t *p) { return gt_arith_assign(p, 2828); }
// v24ram8: I_DIV24AU(I_IND24RAM8(pram8),barg24)
int _action_2_rule_2829(pcodell_t *p) { return gt_arith_assign(p, 2829); }
// aarg24: I_DIV24AU(I_IND24RAM8(pram8),barg24)
int _action_2_rule_2830(pcodell_t *p) { return gt_arith_assign(p, 2830); }
// v24ram8: I_DIV24AU(I_IND24RAM8(pram8),icnst)
int _action_2_rule_2831(pcodell_t *p) { return gt_arith_assign(p, 2831); }
// v24ram16: I_DIV24AU(I_IND24RAM16(pram16),barg24)
int _action_2_rule_2832(pcodell_t *p) { return gt_arith_assign(p, 2832); }
// aarg24: I_DIV24AU(I_IND24RAM16(pram16),barg24)
int _action_2_rule_2833(pcodell_t *p) { return gt_arith_assign(p, 2833); }
// v24ram16: I_DIV24AU(I_IND24RAM16(pram16),icnst)
int _action_2_rule_2834(pcodell_t *p) { return gt_arith_assign(p, 2834); }
// rv24fsr0: I_DIV24AU(rv24fsr0,v24ram16)
int _action_2_rule_2835(pcodell_t *p) { return gt_arith_assign(p, 2835); }
// aarg24: I_DIV24AU(rv24fsr0,v24ram16)
int _action_2_rule_2836(pcodell_t *p) { return gt_arith_assign(p, 2836); }
// rv24fsr0: I_DIV24AU(rv24fsr0,v24stk)
int _action_2_rule_2837(pcodell_t *p) { return gt_arith_assign(p, 2837); }
// aarg24: I_DIV24AU(rv24fsr0,v24stk)
int _action_2_rule_2838(pcodell_t *p) { return gt_arith_assign(p, 2838); }
// rv24fsr0: I_DIV24AU(rv24fsr0,icnst)
int _action_2_rule_2839(pcodell_t *p) { return gt_arith_assign(p, 2839); }
// rv24tblptr: I_DIV24AU(rv24tblptr,v24ram16)
int _action_2_rule_2840(pcodell_t *p) { return gt_arith_assign(p, 2840); }
// aarg24: I_DIV24AU(rv24tblptr,v24ram16)
int _action_2_rule_2841(pcodell_t *p) { return gt_arith_assign(p, 2841); }
// rv24tblptr: I_DIV24AU(rv24tblptr,v24stk)
int _action_2_rule_2842(pcodell_t *p) { return gt_arith_assign(p, 2842); }
// aarg24: I_DIV24AU(rv24tblptr,v24stk)
int _action_2_rule_2843(pcodell_t *p) { return gt_arith_assign(p, 2843); }
// rv24tblptr: I_DIV24AU(rv24tblptr,icnst)
int _action_2_rule_2844(pcodell_t *p) { return gt_arith_assign(p, 2844); }
// v24ram8: I_MOD24AS(I_IND24RAM8(pram8),barg24)
int _action_2_rule_2845(pcodell_t *p) { return gt_arith_assign(p, 2845); }
// rem24: I_MOD24AS(I_IND24RAM8(pram8),barg24)
int _action_2_rule_2846(pcodell_t *p) { return gt_arith_assign(p, 2846); }
// v24ram8: I_MOD24AS(I_IND24RAM8(pram8),icnst)
int _action_2_rule_2847(pcodell_t *p) { return gt_arith_assign(p, 2847); }
// v24ram16: I_MOD24AS(I_IND24RAM16(pram16),barg24)
int _action_2_rule_2848(pcodell_t *p) { return gt_arith_assign(p, 2848); }
// rem24: I_MOD24AS(I_IND24RAM16(pram16),barg24)
int _action_2_rule_2849(pcodell_t *p) { return gt_arith_assign(p, 2849); }
// v24ram16: I_MOD24AS(I_IND24RAM16(pram16),icnst)
int _action_2_rule_2850(pcodell_t *p) { return gt_arith_assign(p, 2850); }
// rv24fsr0: I_MOD24AS(rv24fsr0,v24ram16)
int _action_2_rule_2851(pcodell_t *p) { return gt_arith_assign(p, 2851); }
// rem24: I_MOD24AS(rv24fsr0,v24ram16)
int _action_2_rule_2852(pcodell_t *p) { return gt_arith_assign(p, 2852); }
// rv24fsr0: I_MOD24AS(rv24fsr0,v24stk)
int _action_2_rule_2853(pcodell_t *p) { return gt_arith_assign(p, 2853); }
// rem24: I_MOD24AS(rv24fsr0,v24stk)
int _action_2_rule_2854(pcodell_t *p) { return gt_arith_assign(p, 2854); }
// rv24ram8: I_MOD24AS(rv24fsr0,icnst)
int _action_2_rule_2855(pcodell_t *p) { return gt_arith_assign(p, 2855); }
// rv24ram16: I_MOD24AS(rv24fsr0,icnst)
int _action_2_rule_2856(pcodell_t *p) { return gt_arith_assign(p, 2856); }
// stmt: I_MOD24AS(rv24fsr0,icnst)
int _action_2_rule_2857(pcodell_t *p) { return gt_arith_assign(p, 2857); }
// rv24tblptr: I_MOD24AS(rv24tblptr,v24ram16)
int _action_2_rule_2858(pcodell_t *p) { return gt_arith_assign(p, 2858); }
// rem24: I_MOD24AS(rv24tblptr,v24ram16)
int _action_2_rule_2859(pcodell_t *p) { return gt_arith_assign(p, 2859); }
// rv24tblptr: I_MOD24AS(rv24tblptr,v24stk)
int _action_2_rule_2860(pcodell_t *p) { return gt_arith_assign(p, 2860); }
// rem24: I_MOD24AS(rv24tblptr,v24stk)
int _action_2_rule_2861(pcodell_t *p) { return gt_arith_assign(p, 2861); }
// rv24ram8: I_MOD24AS(rv24tblptr,icnst)
int _action_2_rule_2862(pcodell_t *p) { return gt_arith_assign(p, 2862); }
// rv24ram16: I_MOD24AS(rv24tblptr,icnst)
int _action_2_rule_2863(pcodell_t *p) { return gt_arith_assign(p, 2863); }
// stmt: I_MOD24AS(rv24tblptr,icnst)
int _action_2_rule_2864(pcodell_t *p) { return gt_arith_assign(p, 2864); }
// v24ram8: I_MOD24AU(I_IND24RAM8(pram8),barg24)
int _action_2_rule_2865(pcodell_t *p) { return gt_arith_assign(p, 2865); }
// rem24: I_MOD24AU(I_IND24RAM8(pram8),barg24)
int _action_2_rule_2866(pcodell_t *p) { return gt_arith_assign(p, 2866); }
// v24ram8: I_MOD24AU(I_IND24RAM8(pram8),icnst)
int _action_2_rule_2867(pcodell_t *p) { return gt_arith_assign(p, 2867); }
// v24ram16: I_MOD24AU(I_IND24RAM16(pram16),barg24)
int _action_2_rule_2868(pcodell_t *p) { return gt_arith_assign(p, 2868); }
// rem24: I_MOD24AU(I_IND24RAM16(pram16),barg24)
int _action_2_rule_2869(pcodell_t *p) { return gt_arith_assign(p, 2869); }
// v24ram16: I_MOD24AU(I_IND24RAM16(pram16),icnst)
int _action_2_rule_2870(pcodell_t *p) { return gt_arith_assign(p, 2870); }
// rv24fsr0: I_MOD24AU(rv24fsr0,v24ram16)
int _action_2_rule_2871(pcodell_t *p) { return gt_arith_assign(p, 2871); }
// rem24: I_MOD24AU(rv24fsr0,v24ram16)
int _action_2_rule_2872(pcodell_t *p) { return gt_arith_assign(p, 2872); }
// rv24fsr0: I_MOD24AU(rv24fsr0,v24stk)
int _action_2_rule_2873(pcodell_t *p) { return gt_arith_assign(p, 2873); }
// rem24: I_MOD24AU(rv24fsr0,v24stk)
int _action_2_rule_2874(pcodell_t *p) { return gt_arith_assign(p, 2874); }
// rv24ram8: I_MOD24AU(rv24fsr0,icnst)
int _action_2_rule_2875(pcodell_t *p) { return gt_arith_assign(p, 2875); }
// rv24ram16: I_MOD24AU(rv24fsr0,icnst)
int _action_2_rule_2876(pcodell_t *p) { return gt_arith_assign(p, 2876); }
// stmt: I_MOD24AU(rv24fsr0,icnst)
int _action_2_rule_2877(pcodell_t *p) { return gt_arith_assign(p, 2877); }
// rv24tblptr: I_MOD24AU(rv24tblptr,v24ram16)
int _action_2_rule_2878(pcodell_t *p) { return gt_arith_assign(p, 2878); }
// rem24: I_MOD24AU(rv24tblptr,v24ram16)
int _action_2_rule_2879(pcodell_t *p) { return gt_arith_assign(p, 2879); }
// rv24tblptr: I_MOD24AU(rv24tblptr,v24stk)
int _action_2_rule_2880(pcodell_t *p) { return gt_arith_assign(p, 2880); }
// rem24: I_MOD24AU(rv24tblptr,v24stk)
int _action_2_rule_2881(pcodell_t *p) { return gt_arith_assign(p, 2881); }
// rv24ram8: I_MOD24AU(rv24tblptr,icnst)
int _action_2_rule_2882(pcodell_t *p) { return gt_arith_assign(p, 2882); }
// rv24ram16: I_MOD24AU(rv24tblptr,icnst)
int _action_2_rule_2883(pcodell_t *p) { return gt_arith_assign(p, 2883); }
// stmt: I_MOD24AU(rv24tblptr,icnst)
int _action_2_rule_2884(pcodell_t *p) { return gt_arith_assign(p, 2884); }
// v32ram8: I_cop32A(I_IND32RAM8(pram8),v32stk)
int _action_2_rule_2887(pcodell_t *p) { return gt_arith_assign(p, 2887); }
// v32ram16: I_cop32A(I_IND32RAM16(pram16),v32stk)
int _action_2_rule_2894(pcodell_t *p) { return gt_arith_assign(p, 2894); }
// stmt: I_cop32A(v32stk0,v32ram8)
int _action_2_rule_2901(pcodell_t *p) { return gt_cop32_slot_by_ram(p); }
// rv32ram16: I_cop32A(rv32fsr0,v32stk)
int _action_2_rule_2906(pcodell_t *p) { return gt_arith_assign(p, 2906); }
// stmt: I_cop32A(rv32fsr0,v32stk)
int _action_2_rule_2907(pcodell_t *p) { return gt_arith_assign(p, 2907); }
// rv32ram16: I_cop32A(rv32tblptr,v32stk)
int _action_2_rule_2915(pcodell_t *p) { return gt_arith_assign(p, 2915); }
// stmt: I_cop32A(rv32tblptr,v32stk)
int _action_2_rule_2916(pcodell_t *p) { return gt_arith_assign(p, 2916); }
// v32ram8: I_SUB32A(I_IND32RAM8(pram8),v32stk)
int _action_2_rule_2922(pcodell_t *p) { return gt_arith_assign(p, 2922); }
// v32ram16: I_SUB32A(I_IND32RAM16(pram16),v32stk)
int _action_2_rule_2929(pcodell_t *p) { return gt_arith_assign(p, 2929); }
// rv32ram16: I_SUB32A(rv32fsr0,v32stk)
int _action_2_rule_2938(pcodell_t *p) { return gt_arith_assign(p, 2938); }
// stmt: I_SUB32A(rv32fsr0,v32stk)
int _action_2_rule_2939(pcodell_t *p) { return gt_arith_assign(p, 2939); }
// rv32ram16: I_SUB32A(rv32tblptr,v32stk)
int _action_2_rule_2946(pcodell_t *p) { return gt_arith_assign(p, 2946); }
// stmt: I_SUB32A(rv32tblptr,v32stk)
int _action_2_rule_2947(pcodell_t *p) { return gt_arith_assign(p, 2947); }
// v32ram8: I_MUL32AS(I_IND32RAM8(pram8),barg32)
int _action_2_rule_2950(pcodell_t *p) { return gt_arith_assign(p, 2950); }
// aarg64: I_MUL32AS(I_IND32RAM8(pram8),barg32)
int _action_2_rule_2951(pcodell_t *p) { return gt_arith_assign(p, 2951); }
// v32ram8: I_MUL32AS(I_IND32RAM8(pram8),aarg32)
int _action_2_rule_2952(pcodell_t *p) { return gt_arith_assign(p, 2952); }
// aarg64: I_MUL32AS(I_IND32RAM8(pram8),aarg32)
int _action_2_rule_2953(pcodell_t *p) { return gt_arith_assign(p, 2953); }
// v32ram8: I_MUL32AS(I_IND32RAM8(pram8),icnst)
int _action_2_rule_2954(pcodell_t *p) { return gt_arith_assign(p, 2954); }
// v32ram16: I_MUL32AS(I_IND32RAM16(pram16),barg32)
int _action_2_rule_2955(pcodell_t *p) { return gt_arith_assign(p, 2955); }
// aarg64: I_MUL32AS(I_IND32RAM16(pram16),barg32)
int _action_2_rule_2956(pcodell_t *p) { return gt_arith_assign(p, 2956); }
// v32ram16: I_MUL32AS(I_IND32RAM16(pram16),aarg32)
int _action_2_rule_2957(pcodell_t *p) { return gt_arith_assign(p, 2957); }
// aarg64: I_MUL32AS(I_IND32RAM16(pram16),aarg32)
int _action_2_rule_2958(pcodell_t *p) { return gt_arith_assign(p, 2958); }
// v32ram16: I_MUL32AS(I_IND32RAM16(pram16),icnst)
int _action_2_rule_2960(pcodell_t *p) { return gt_arith_assign(p, 2960); }
// rv32fsr0: I_MUL32AS(rv32fsr0,v32ram16)
int _action_2_rule_2961(pcodell_t *p) { return gt_arith_assign(p, 2961); }
// aarg64: I_MUL32AS(rv32fsr0,v32ram16)
int _action_2_rule_2962(pcodell_t *p) { return gt_arith_assign(p, 2962); }
// rv32fsr0: I_MUL32AS(rv32fsr0,v32stk)
int _action_2_rule_2963(pcodell_t *p) { return gt_arith_assign(p, 2963); }
// aarg64: I_MUL32AS(rv32fsr0,v32stk)
int _action_2_rule_2964(pcodell_t *p) { return gt_arith_assign(p, 2964); }
// rv32fsr0: I_MUL32AS(rv32fsr0,icnst)
int _action_2_rule_2965(pcodell_t *p) { return gt_arith_assign(p, 2965); }
// rv32tblptr: I_MUL32AS(rv32tblptr,v32ram16)
int _action_2_rule_2966(pcodell_t *p) { return gt_arith_assign(p, 2966); }
// aarg64: I_MUL32AS(rv32tblptr,v32ram16)
int _action_2_rule_2967(pcodell_t *p) { return gt_arith_assign(p, 2967); }
// rv32tblptr: I_MUL32AS(rv32tblptr,v32stk)
int _action_2_rule_2968(pcodell_t *p) { return gt_arith_assign(p, 2968); }
// aarg64: I_MUL32AS(rv32tblptr,v32stk)
int _action_2_rule_2969(pcodell_t *p) { return gt_arith_assign(p, 2969); }
// rv32tblptr: I_MUL32AS(rv32tblptr,icnst)
int _action_2_rule_2970(pcodell_t *p) { return gt_arith_assign(p, 2970); }
// v32ram8: I_MUL32AU(I_IND32RAM8(pram8),barg32)
int _action_2_rule_2971(pcodell_t *p) { return gt_arith_assign(p, 2971); }
// aarg64: I_MUL32AU(I_IND32RAM8(pram8),barg32)
int _action_2_rule_2972(pcodell_t *p) { return gt_arith_assign(p, 2972); }
// v32ram8: I_MUL32AU(I_IND32RAM8(pram8),aarg32)
int _action_2_rule_2973(pcodell_t *p) { return gt_arith_assign(p, 2973); }
// aarg64: I_MUL32AU(I_IND32RAM8(pram8),aarg32)
int _action_2_rule_2974(pcodell_t *p) { return gt_arith_assign(p, 2974); }
// v32ram8: I_MUL32AU(I_IND32RAM8(pram8),icnst)
int _action_2_rule_2975(pcodell_t *p) { return gt_arith_assign(p, 2975); }
// v32ram16: I_MUL32AU(I_IND32RAM16(pram16),barg32)
int _action_2_rule_2976(pcodell_t *p) { return gt_arith_assign(p, 2976); }
// aarg64: I_MUL32AU(I_IND32RAM16(pram16),barg32)
int _action_2_rule_2977(pcodell_t *p) { return gt_arith_assign(p, 2977); }
// v32ram16: I_MUL32AU(I_IND32RAM16(pram16),aarg32)
int _action_2_rule_2978(pcodell_t *p) { return gt_arith_assign(p, 2978); }
// aarg64: I_MUL32AU(I_IND32RAM16(pram16),aarg32)
int _action_2_rule_2979(pcodell_t *p) { return gt_arith_assign(p, 2979); }
// v32ram16: I_MUL32AU(I_IND32RAM16(pram16),icnst)
int _action_2_rule_2981(pcodell_t *p) { return gt_arith_assign(p, 2981); }
// rv32fsr0: I_MUL32AU(rv32fsr0,v32ram16)
int _action_2_rule_2982(pcodell_t *p) { return gt_arith_assign(p, 2982); }
// aarg64: I_MUL32AU(rv32fsr0,v32ram16)
int _action_2_rule_2983(pcodell_t *p) { return gt_arith_assign(p, 2983); }
// rv32fsr0: I_MUL32AU(rv32fsr0,v32stk)
int _action_2_rule_2984(pcodell_t *p) { return gt_arith_assign(p, 2984); }
// aarg64: I_MUL32AU(rv32fsr0,v32stk)
int _action_2_rule_2985(pcodell_t *p) { return gt_arith_assign(p, 2985); }
// rv32fsr0: I_MUL32AU(rv32fsr0,icnst)
int _action_2_rule_2986(pcodell_t *p) { return gt_arith_assign(p, 2986); }
// rv32tblptr: I_MUL32AU(rv32tblptr,v32ram16)
int _action_2_rule_2987(pcodell_t *p) { return gt_arith_assign(p, 2987); }
// aarg64: I_MUL32AU(rv32tblptr,v32ram16)
int _action_2_rule_2988(pcodell_t *p) { return gt_arith_assign(p, 2988); }
// rv32tblptr: I_MUL32AU(rv32tblptr,v32stk)
int _action_2_rule_2989(pcodell_t *p) { return gt_arith_assign(p, 2989); }
// aarg64: I_MUL32AU(rv32tblptr,v32stk)
int _action_2_rule_2990(pcodell_t *p) { return gt_arith_assign(p, 2990); }
// rv32tblptr: I_MUL32AU(rv32tblptr,icnst)
int _action_2_rule_2991(pcodell_t *p) { return gt_arith_assign(p, 2991); }
// v32ram8: I_DIV32AS(I_IND32RAM8(pram8),barg32)
int _action_2_rule_2992(pcodell_t *p) { return gt_arith_assign(p, 2992); }
// aarg32: I_DIV32AS(I_IND32RAM8(pram8),barg32)
int _action_2_rule_2993(pcodell_t *p) { return gt_arith_assign(p, 2993); }
// v32ram8: I_DIV32AS(I_IND32RAM8(pram8),icnst)
int _action_2_rule_2994(pcodell_t *p) { return gt_arith_assign(p, 2994); }
// v32ram16: I_DIV32AS(I_IND32RAM16(pram16),barg32)
int _action_2_rule_2995(pcodell_t *p) { return gt_arith_assign(p, 2995); }
// aarg32: I_DIV32AS(I_IND32RAM16(pram16),barg32)
int _action_2_rule_2996(pcodell_t *p) { return gt_arith_assign(p, 2996); }
// v32ram16: I_DIV32AS(I_IND32RAM16(pram16),icnst)
int _action_2_rule_2997(pcodell_t *p) { return gt_arith_assign(p, 2997); }
// rv32fsr0: I_DIV32AS(rv32fsr0,v32ram16)
int _action_2_rule_2998(pcodell_t *p) { return gt_arith_assign(p, 2998); }
// aarg32: I_DIV32AS(rv32fsr0,v32ram16)
int _action_2_rule_2999(pcodell_t *p) { return gt_arith_assign(p, 2999); }
// rv32fsr0: I_DIV32AS(rv32fsr0,v32stk)
int _action_2_rule_3000(pcodell_t *p) { return gt_arith_assign(p, 3000); }
// aarg32: I_DIV32AS(rv32fsr0,v32stk)
int _action_2_rule_3001(pcodell_t *p) { return gt_arith_assign(p, 3001); }
// rv32fsr0: I_DIV32AS(rv32fsr0,icnst)
int _action_2_rule_3002(pcodell_t *p) { return gt_arith_assign(p, 3002); }
// rv32tblptr: I_DIV32AS(rv32tblptr,v32ram16)
int _action_2_rule_3003(pcodell_t *p) { return gt_arith_assign(p, 3003); }
// aarg32: I_DIV32AS(rv32tblptr,v32ram16)
int _action_2_rule_3004(pcodell_t *p) { return gt_arith_assign(p, 3004); }
// rv32tblptr: I_DIV32AS(rv32tblptr,v32stk)
int _action_2_rule_3005(pcodell_t *p) { return gt_arith_assign(p, 3005); }
// aarg32: I_DIV32AS(rv32tblptr,v32stk)
int _action_2_rule_3006(pcodell_t *p) { return gt_arith_assign(p, 3006); }
// rv32tblptr: I_DIV32AS(rv32tblptr,icnst)
int _action_2_rule_3007(pcodell_t *p) { return gt_arith_assign(p, 3007); }
// v32ram8: I_DIV32AU(I_IND32RAM8(pram8),barg32)
int _action_2_rule_3008(pcodell_t *p) { return gt_arith_assign(p, 3008); }
// aarg32: I_DIV32AU(I_IND32RAM8(pram8),barg32)
int _action_2_rule_3009(pcodell_t *p) { return gt_arith_assign(p, 3009); }
// v32ram8: I_DIV32AU(I_IND32RAM8(pram8),icnst)
int _action_2_rule_3010(pcodell_t *p) { return gt_arith_assign(p, 3010); }
// v32ram16: I_DIV32AU(I_IND32RAM16(pram16),barg32)
int _action_2_rule_3011(pcodell_t *p) { return gt_arith_assign(p, 3011); }
// aarg32: I_DIV32AU(I_IND32RAM16(pram16),barg32)
int _action_2_rule_3012(pcodell_t *p) { return gt_arith_assign(p, 3012); }
// v32ram16: I_DIV32AU(I_IND32RAM16(pram16),icnst)
int _action_2_rule_3013(pcodell_t *p) { return gt_arith_assign(p, 3013); }
// rv32fsr0: I_DIV32AU(rv32fsr0,v32ram16)
int _action_2_rule_3016(pcodell_t *p) { return gt_arith_assign(p, 3016); }
// aarg32: I_DIV32AU(rv32fsr0,v32ram16)
int _action_2_rule_3017(pcodell_t *p) { return gt_arith_assign(p, 3017); }
// rv32fsr0: I_DIV32AU(rv32fsr0,v32stk)
int _action_2_rule_3018(pcodell_t *p) { return gt_arith_assign(p, 3018); }
// aarg32: I_DIV32AU(rv32fsr0,v32stk)
int _action_2_rule_3019(pcodell_t *p) { return gt_arith_assign(p, 3019); }
// rv32fsr0: I_DIV32AU(rv32fsr0,icnst)
int _action_2_rule_3020(pcodell_t *p) { return gt_arith_assign(p, 3020); }
// rv32tblptr: I_DIV32AU(rv32tblptr,v32ram16)
int _action_2_rule_3021(pcodell_t *p) { return gt_arith_assign(p, 3021); }
// aarg32: I_DIV32AU(rv32tblptr,v32ram16)
int _action_2_rule_3022(pcodell_t *p) { return gt_arith_assign(p, 3022); }
// rv32tblptr: I_DIV32AU(rv32tblptr,v32stk)
int _action_2_rule_3023(pcodell_t *p) { return gt_arith_assign(p, 3023); }
// aarg32: I_DIV32AU(rv32tblptr,v32stk)
int _action_2_rule_3024(pcodell_t *p) { return gt_arith_assign(p, 3024); }
// rv32tblptr: I_DIV32AU(rv32tblptr,icnst)
int _action_2_rule_3025(pcodell_t *p) { return gt_arith_assign(p, 3025); }
// v32ram8: I_MOD32AS(I_IND32RAM8(pram8),barg32)
int _action_2_rule_3026(pcodell_t *p) { return gt_arith_assign(p, 3026); }
// rem32: I_MOD32AS(I_IND32RAM8(pram8),barg32)
int _action_2_rule_3027(pcodell_t *p) { return gt_arith_assign(p, 3027); }
// v32ram8: I_MOD32AS(I_IND32RAM8(pram8),icnst)
int _action_2_rule_3028(pcodell_t *p) { return gt_arith_assign(p, 3028); }
// v32ram16: I_MOD32AS(I_IND32RAM16(pram16),barg32)
int _action_2_rule_3029(pcodell_t *p) { return gt_arith_assign(p, 3029); }
// rem32: I_MOD32AS(I_IND32RAM16(pram16),barg32)
int _action_2_rule_3030(pcodell_t *p) { return gt_arith_assign(p, 3030); }
// v32ram16: I_MOD32AS(I_IND32RAM16(pram16),icnst)
int _action_2_rule_3031(pcodell_t *p) { return gt_arith_assign(p, 3031); }
// rv32fsr0: I_MOD32AS(rv32fsr0,v32ram16)
int _action_2_rule_3032(pcodell_t *p) { return gt_arith_assign(p, 3032); }
// rem32: I_MOD32AS(rv32fsr0,v32ram16)
int _action_2_rule_3033(pcodell_t *p) { return gt_arith_assign(p, 3033); }
// rv32fsr0: I_MOD32AS(rv32fsr0,v32stk)
int _action_2_rule_3034(pcodell_t *p) { return gt_arith_assign(p, 3034); }
// rem32: I_MOD32AS(rv32fsr0,v32stk)
int _action_2_rule_3035(pcodell_t *p) { return gt_arith_assign(p, 3035); }
// rv32ram8: I_MOD32AS(rv32fsr0,icnst)
int _action_2_rule_3036(pcodell_t *p) { return gt_arith_assign(p, 3036); }
// rv32ram16: I_MOD32AS(rv32fsr0,icnst)
int _action_2_rule_3037(pcodell_t *p) { return gt_arith_assign(p, 3037); }
// stmt: I_MOD32AS(rv32fsr0,icnst)
int _action_2_rule_3038(pcodell_t *p) { return gt_arith_assign(p, 3038); }
// rv32tblptr: I_MOD32AS(rv32tblptr,v32ram16)
int _action_2_rule_3039(pcodell_t *p) { return gt_arith_assign(p, 3039); }
// rem32: I_MOD32AS(rv32tblptr,v32ram16)
int _action_2_rule_3040(pcodell_t *p) { return gt_arith_assign(p, 3040); }
// rv32tblptr: I_MOD32AS(rv32tblptr,v32stk)
int _action_2_rule_3041(pcodell_t *p) { return gt_arith_assign(p, 3041); }
// rem32: I_MOD32AS(rv32tblptr,v32stk)
int _action_2_rule_3042(pcodell_t *p) { return gt_arith_assign(p, 3042); }
// rv32ram8: I_MOD32AS(rv32tblptr,icnst)
int _action_2_rule_3043(pcodell_t *p) { return gt_arith_assign(p, 3043); }
// rv32ram16: I_MOD32AS(rv32tblptr,icnst)
int _action_2_rule_3044(pcodell_t *p) { return gt_arith_assign(p, 3044); }
// stmt: I_MOD32AS(rv32tblptr,icnst)
int _action_2_rule_3045(pcodell_t *p) { return gt_arith_assign(p, 3045); }
// v32ram8: I_MOD32AU(I_IND32RAM8(pram8),barg32)
int _action_2_rule_3046(pcodell_t *p) { return gt_arith_assign(p, 3046); }
// rem32: I_MOD32AU(I_IND32RAM8(pram8),barg32)
int _action_2_rule_3047(pcodell_t *p) { return gt_arith_assign(p, 3047); }
// v32ram8: I_MOD32AU(I_IND32RAM8(pram8),icnst)
int _action_2_rule_3048(pcodell_t *p) { return gt_arith_assign(p, 3048); }
// v32ram16: I_MOD32AU(I_IND32RAM16(pram16),barg32)
int _action_2_rule_3049(pcodell_t *p) { return gt_arith_assign(p, 3049); }
// rem32: I_MOD32AU(I_IND32RAM16(pram16),barg32)
int _action_2_rule_3050(pcodell_t *p) { return gt_arith_assign(p, 3050); }
// v32ram16: I_MOD32AU(I_IND32RAM16(pram16),icnst)
int _action_2_rule_3051(pcodell_t *p) { return gt_arith_assign(p, 3051); }
// rv32fsr0: I_MOD32AU(rv32fsr0,v32ram16)
int _action_2_rule_3052(pcodell_t *p) { return gt_arith_assign(p, 3052); }
// rem32: I_MOD32AU(rv32fsr0,v32ram16)
int _action_2_rule_3053(pcodell_t *p) { return gt_arith_assign(p, 3053); }
// rv32fsr0: I_MOD32AU(rv32fsr0,v32stk)
int _action_2_rule_3054(pcodell_t *p) { return gt_arith_assign(p, 3054); }
// rem32: I_MOD32AU(rv32fsr0,v32stk)
int _action_2_rule_3055(pcodell_t *p) { return gt_arith_assign(p, 3055); }
// rv32ram8: I_MOD32AU(rv32fsr0,icnst)
int _action_2_rule_3056(pcodell_t *p) { return gt_arith_assign(p, 3056); }
// rv32ram16: I_MOD32AU(rv32fsr0,icnst)
int _action_2_rule_3057(pcodell_t *p) { return gt_arith_assign(p, 3057); }
// stmt: I_MOD32AU(rv32fsr0,icnst)
int _action_2_rule_3058(pcodell_t *p) { return gt_arith_assign(p, 3058); }
// rv32tblptr: I_MOD32AU(rv32tblptr,v32ram16)
int _action_2_rule_3059(pcodell_t *p) { return gt_arith_assign(p, 3059); }
// rem32: I_MOD32AU(rv32tblptr,v32ram16)
int _action_2_rule_3060(pcodell_t *p) { return gt_arith_assign(p, 3060); }
// rv32tblptr: I_MOD32AU(rv32tblptr,v32stk)
int _action_2_rule_3061(pcodell_t *p) { return gt_arith_assign(p, 3061); }
// rem32: I_MOD32AU(rv32tblptr,v32stk)
int _action_2_rule_3062(pcodell_t *p) { return gt_arith_assign(p, 3062); }
// rv32ram8: I_MOD32AU(rv32tblptr,icnst)
int _action_2_rule_3063(pcodell_t *p) { return gt_arith_assign(p, 3063); }
// rv32ram16: I_MOD32AU(rv32tblptr,icnst)
int _action_2_rule_3064(pcodell_t *p) { return gt_arith_assign(p, 3064); }
// stmt: I_MOD32AU(rv32tblptr,icnst)
int _action_2_rule_3065(pcodell_t *p) { return gt_arith_assign(p, 3065); }
