// Pass-2 actions of the 24- and 32-bit compound assignments x += y, x &= y,
// x |= y, x ^= y (I_cop24A, I_cop32A, the sub-operator saying which) and
// x -= y (I_SUB24A, I_SUB32A): one row of the wide family's table each
// (genkr_wide_actions.cpp).
//
// The object lies in access or banked RAM (it then becomes the value of the
// expression), or behind FSR0 or TBLPTR; through a pointer the new value
// is also copied into the target the parent chose, unless the rule is a
// statement. A target in RAM joins its own code first; a pointer target
// joins the operand's code first, so that the pointer is loaded last.
#include "grammar-extended/genkr_wide.h"

// v24ram8: I_cop24A(I_IND24RAM8(pram8),v24ram8)
int _action_2_rule_2750(pcodell_t *n) { return ga_wide(n, 2750); }
// v24ram8: I_cop24A(I_IND24RAM8(pram8),v24ram16)
int _action_2_rule_2751(pcodell_t *n) { return ga_wide(n, 2751); }
// v24ram8: I_cop24A(I_IND24RAM8(pram8),v24stk_i)
int _action_2_rule_2752(pcodell_t *n) { return ga_wide(n, 2752); }
// v24ram8: I_cop24A(I_IND24RAM8(pram8),rv24fsr0)
int _action_2_rule_2753(pcodell_t *n) { return ga_wide(n, 2753); }
// v24ram8: I_cop24A(I_IND24RAM8(pram8),rv24tblptr)
int _action_2_rule_2754(pcodell_t *n) { return ga_wide(n, 2754); }
// v24ram8: I_cop24A(I_IND24RAM8(pram8),icnst)
int _action_2_rule_2755(pcodell_t *n) { return ga_wide(n, 2755); }
// v24ram16: I_cop24A(I_IND24RAM16(pram16),v24ram8)
int _action_2_rule_2756(pcodell_t *n) { return ga_wide(n, 2756); }
// v24ram16: I_cop24A(I_IND24RAM16(pram16),v24ram16)
int _action_2_rule_2757(pcodell_t *n) { return ga_wide(n, 2757); }
// v24ram16: I_cop24A(I_IND24RAM16(pram16),v24stk_i)
int _action_2_rule_2758(pcodell_t *n) { return ga_wide(n, 2758); }
// v24ram16: I_cop24A(I_IND24RAM16(pram16),rv24fsr0)
int _action_2_rule_2759(pcodell_t *n) { return ga_wide(n, 2759); }
// v24ram16: I_cop24A(I_IND24RAM16(pram16),rv24tblptr)
int _action_2_rule_2760(pcodell_t *n) { return ga_wide(n, 2760); }
// v24ram16: I_cop24A(I_IND24RAM16(pram16),icnst)
int _action_2_rule_2761(pcodell_t *n) { return ga_wide(n, 2761); }
// rv24ram16: I_cop24A(rv24fsr0,v24ram8)
int _action_2_rule_2762(pcodell_t *n) { return ga_wide(n, 2762); }
// stmt: I_cop24A(rv24fsr0,v24ram8)
int _action_2_rule_2763(pcodell_t *n) { return ga_wide(n, 2763); }
// rv24ram16: I_cop24A(rv24fsr0,v24ram16)
int _action_2_rule_2764(pcodell_t *n) { return ga_wide(n, 2764); }
// stmt: I_cop24A(rv24fsr0,v24ram16)
int _action_2_rule_2765(pcodell_t *n) { return ga_wide(n, 2765); }
// rv24ram16: I_cop24A(rv24fsr0,v24stk_i)
int _action_2_rule_2766(pcodell_t *n) { return ga_wide(n, 2766); }
// stmt: I_cop24A(rv24fsr0,v24stk_i)
int _action_2_rule_2767(pcodell_t *n) { return ga_wide(n, 2767); }
// rv24ram8: I_cop24A(rv24fsr0,icnst)
int _action_2_rule_2768(pcodell_t *n) { return ga_wide(n, 2768); }
// rv24ram16: I_cop24A(rv24fsr0,icnst)
int _action_2_rule_2769(pcodell_t *n) { return ga_wide(n, 2769); }
// stmt: I_cop24A(rv24fsr0,icnst)
int _action_2_rule_2770(pcodell_t *n) { return ga_wide(n, 2770); }
// rv24ram16: I_cop24A(rv24tblptr,v24ram8)
int _action_2_rule_2771(pcodell_t *n) { return ga_wide(n, 2771); }
// stmt: I_cop24A(rv24tblptr,v24ram8)
int _action_2_rule_2772(pcodell_t *n) { return ga_wide(n, 2772); }
// rv24ram16: I_cop24A(rv24tblptr,v24ram16)
int _action_2_rule_2773(pcodell_t *n) { return ga_wide(n, 2773); }
// stmt: I_cop24A(rv24tblptr,v24ram16)
int _action_2_rule_2774(pcodell_t *n) { return ga_wide(n, 2774); }
// rv24ram16: I_cop24A(rv24tblptr,v24stk_i)
int _action_2_rule_2775(pcodell_t *n) { return ga_wide(n, 2775); }
// stmt: I_cop24A(rv24tblptr,v24stk_i)
int _action_2_rule_2776(pcodell_t *n) { return ga_wide(n, 2776); }
// rv24ram8: I_cop24A(rv24tblptr,icnst)
int _action_2_rule_2777(pcodell_t *n) { return ga_wide(n, 2777); }
// rv24ram16: I_cop24A(rv24tblptr,icnst)
int _action_2_rule_2778(pcodell_t *n) { return ga_wide(n, 2778); }
// stmt: I_cop24A(rv24tblptr,icnst)
int _action_2_rule_2779(pcodell_t *n) { return ga_wide(n, 2779); }
// v24ram8: I_SUB24A(I_IND24RAM8(pram8),v24ram8)
int _action_2_rule_2780(pcodell_t *n) { return ga_wide(n, 2780); }
// v24ram8: I_SUB24A(I_IND24RAM8(pram8),v24ram16)
int _action_2_rule_2781(pcodell_t *n) { return ga_wide(n, 2781); }
// v24ram8: I_SUB24A(I_IND24RAM8(pram8),v24stk_i)
int _action_2_rule_2782(pcodell_t *n) { return ga_wide(n, 2782); }
// v24ram8: I_SUB24A(I_IND24RAM8(pram8),rv24fsr0)
int _action_2_rule_2783(pcodell_t *n) { return ga_wide(n, 2783); }
// v24ram8: I_SUB24A(I_IND24RAM8(pram8),rv24tblptr)
int _action_2_rule_2784(pcodell_t *n) { return ga_wide(n, 2784); }
// v24ram8: I_SUB24A(I_IND24RAM8(pram8),icnst)
int _action_2_rule_2785(pcodell_t *n) { return ga_wide(n, 2785); }
// v24ram16: I_SUB24A(I_IND24RAM16(pram16),v24ram8)
int _action_2_rule_2786(pcodell_t *n) { return ga_wide(n, 2786); }
// v24ram16: I_SUB24A(I_IND24RAM16(pram16),v24ram16)
int _action_2_rule_2787(pcodell_t *n) { return ga_wide(n, 2787); }
// v24ram16: I_SUB24A(I_IND24RAM16(pram16),v24stk_i)
int _action_2_rule_2788(pcodell_t *n) { return ga_wide(n, 2788); }
// v24ram16: I_SUB24A(I_IND24RAM16(pram16),rv24fsr0)
int _action_2_rule_2789(pcodell_t *n) { return ga_wide(n, 2789); }
// v24ram16: I_SUB24A(I_IND24RAM16(pram16),rv24tblptr)
int _action_2_rule_2790(pcodell_t *n) { return ga_wide(n, 2790); }
// v24ram16: I_SUB24A(I_IND24RAM16(pram16),icnst)
int _action_2_rule_2791(pcodell_t *n) { return ga_wide(n, 2791); }
// rv24ram16: I_SUB24A(rv24fsr0,v24ram8)
int _action_2_rule_2792(pcodell_t *n) { return ga_wide(n, 2792); }
// stmt: I_SUB24A(rv24fsr0,v24ram8)
int _action_2_rule_2793(pcodell_t *n) { return ga_wide(n, 2793); }
// rv24ram16: I_SUB24A(rv24fsr0,v24ram16)
int _action_2_rule_2794(pcodell_t *n) { return ga_wide(n, 2794); }
// stmt: I_SUB24A(rv24fsr0,v24ram16)
int _action_2_rule_2795(pcodell_t *n) { return ga_wide(n, 2795); }
// rv24ram16: I_SUB24A(rv24fsr0,v24stk_i)
int _action_2_rule_2796(pcodell_t *n) { return ga_wide(n, 2796); }
// stmt: I_SUB24A(rv24fsr0,v24stk_i)
int _action_2_rule_2797(pcodell_t *n) { return ga_wide(n, 2797); }
// rv24ram16: I_SUB24A(rv24fsr0,icnst)
int _action_2_rule_2798(pcodell_t *n) { return ga_wide(n, 2798); }
// stmt: I_SUB24A(rv24fsr0,icnst)
int _action_2_rule_2799(pcodell_t *n) { return ga_wide(n, 2799); }
// rv24ram16: I_SUB24A(rv24tblptr,v24ram8)
int _action_2_rule_2800(pcodell_t *n) { return ga_wide(n, 2800); }
// stmt: I_SUB24A(rv24tblptr,v24ram8)
int _action_2_rule_2801(pcodell_t *n) { return ga_wide(n, 2801); }
// rv24ram16: I_SUB24A(rv24tblptr,v24ram16)
int _action_2_rule_2802(pcodell_t *n) { return ga_wide(n, 2802); }
// stmt: I_SUB24A(rv24tblptr,v24ram16)
int _action_2_rule_2803(pcodell_t *n) { return ga_wide(n, 2803); }
// rv24ram16: I_SUB24A(rv24tblptr,v24stk_i)
int _action_2_rule_2804(pcodell_t *n) { return ga_wide(n, 2804); }
// stmt: I_SUB24A(rv24tblptr,v24stk_i)
int _action_2_rule_2805(pcodell_t *n) { return ga_wide(n, 2805); }
// rv24ram16: I_SUB24A(rv24tblptr,icnst)
int _action_2_rule_2806(pcodell_t *n) { return ga_wide(n, 2806); }
// stmt: I_SUB24A(rv24tblptr,icnst)
int _action_2_rule_2807(pcodell_t *n) { return ga_wide(n, 2807); }
// v32ram8: I_cop32A(I_IND32RAM8(pram8),v32ram8)
int _action_2_rule_2808(pcodell_t *n) { return ga_wide(n, 2808); }
// v32ram8: I_cop32A(I_IND32RAM8(pram8),v32ram16)
int _action_2_rule_2809(pcodell_t *n) { return ga_wide(n, 2809); }
// v32ram8: I_cop32A(I_IND32RAM8(pram8),v32stk_i)
int _action_2_rule_2810(pcodell_t *n) { return ga_wide(n, 2810); }
// v32ram8: I_cop32A(I_IND32RAM8(pram8),s32ram8)
int _action_2_rule_2811(pcodell_t *n) { return ga_wide(n, 2811); }
// v32ram8: I_cop32A(I_IND32RAM8(pram8),rv32fsr0)
int _action_2_rule_2812(pcodell_t *n) { return ga_wide(n, 2812); }
// v32ram8: I_cop32A(I_IND32RAM8(pram8),rv32tblptr)
int _action_2_rule_2813(pcodell_t *n) { return ga_wide(n, 2813); }
// v32ram8: I_cop32A(I_IND32RAM8(pram8),icnst)
int _action_2_rule_2814(pcodell_t *n) { return ga_wide(n, 2814); }
// v32ram16: I_cop32A(I_IND32RAM16(pram16),v32ram8)
int _action_2_rule_2815(pcodell_t *n) { return ga_wide(n, 2815); }
// v32ram16: I_cop32A(I_IND32RAM16(pram16),v32ram16)
int _action_2_rule_2816(pcodell_t *n) { return ga_wide(n, 2816); }
// v32ram16: I_cop32A(I_IND32RAM16(pram16),v32stk_i)
int _action_2_rule_2817(pcodell_t *n) { return ga_wide(n, 2817); }
// v32ram16: I_cop32A(I_IND32RAM16(pram16),I_C16TO32U(v16ram16))
int _action_2_rule_2818(pcodell_t *n) { return ga_wide(n, 2818); }
// v32ram16: I_cop32A(I_IND32RAM16(pram16),I_C8TO32U(v8ram16))
int _action_2_rule_2819(pcodell_t *n) { return ga_wide(n, 2819); }
// v32ram16: I_cop32A(I_IND32RAM16(pram16),s32ram8)
int _action_2_rule_2820(pcodell_t *n) { return ga_wide(n, 2820); }
// v32ram16: I_cop32A(I_IND32RAM16(pram16),rv32fsr0)
int _action_2_rule_2821(pcodell_t *n) { return ga_wide(n, 2821); }
// v32ram16: I_cop32A(I_IND32RAM16(pram16),rv32tblptr)
int _action_2_rule_2822(pcodell_t *n) { return ga_wide(n, 2822); }
// v32ram16: I_cop32A(I_IND32RAM16(pram16),icnst)
int _action_2_rule_2823(pcodell_t *n) { return ga_wide(n, 2823); }
// rv32ram16: I_cop32A(rv32fsr0,v32ram8)
int _action_2_rule_2824(pcodell_t *n) { return ga_wide(n, 2824); }
// stmt: I_cop32A(rv32fsr0,v32ram8)
int _action_2_rule_2825(pcodell_t *n) { return ga_wide(n, 2825); }
// rv32ram16: I_cop32A(rv32fsr0,v32ram16)
int _action_2_rule_2826(pcodell_t *n) { return ga_wide(n, 2826); }
// stmt: I_cop32A(rv32fsr0,v32ram16)
int _action_2_rule_2827(pcodell_t *n) { return ga_wide(n, 2827); }
// rv32ram16: I_cop32A(rv32fsr0,v32stk_i)
int _action_2_rule_2828(pcodell_t *n) { return ga_wide(n, 2828); }
// stmt: I_cop32A(rv32fsr0,v32stk_i)
int _action_2_rule_2829(pcodell_t *n) { return ga_wide(n, 2829); }
// rv32ram8: I_cop32A(rv32fsr0,icnst)
int _action_2_rule_2830(pcodell_t *n) { return ga_wide(n, 2830); }
// rv32ram16: I_cop32A(rv32fsr0,icnst)
int _action_2_rule_2831(pcodell_t *n) { return ga_wide(n, 2831); }
// stmt: I_cop32A(rv32fsr0,icnst)
int _action_2_rule_2832(pcodell_t *n) { return ga_wide(n, 2832); }
// rv32ram16: I_cop32A(rv32tblptr,v32ram8)
int _action_2_rule_2833(pcodell_t *n) { return ga_wide(n, 2833); }
// stmt: I_cop32A(rv32tblptr,v32ram8)
int _action_2_rule_2834(pcodell_t *n) { return ga_wide(n, 2834); }
// rv32ram16: I_cop32A(rv32tblptr,v32ram16)
int _action_2_rule_2835(pcodell_t *n) { return ga_wide(n, 2835); }
// stmt: I_cop32A(rv32tblptr,v32ram16)
int _action_2_rule_2836(pcodell_t *n) { return ga_wide(n, 2836); }
// rv32ram16: I_cop32A(rv32tblptr,v32stk_i)
int _action_2_rule_2837(pcodell_t *n) { return ga_wide(n, 2837); }
// stmt: I_cop32A(rv32tblptr,v32stk_i)
int _action_2_rule_2838(pcodell_t *n) { return ga_wide(n, 2838); }
// rv32ram8: I_cop32A(rv32tblptr,icnst)
int _action_2_rule_2839(pcodell_t *n) { return ga_wide(n, 2839); }
// rv32ram16: I_cop32A(rv32tblptr,icnst)
int _action_2_rule_2840(pcodell_t *n) { return ga_wide(n, 2840); }
// stmt: I_cop32A(rv32tblptr,icnst)
int _action_2_rule_2841(pcodell_t *n) { return ga_wide(n, 2841); }
// v32ram8: I_SUB32A(I_IND32RAM8(pram8),v32ram8)
int _action_2_rule_2842(pcodell_t *n) { return ga_wide(n, 2842); }
// v32ram8: I_SUB32A(I_IND32RAM8(pram8),v32ram16)
int _action_2_rule_2843(pcodell_t *n) { return ga_wide(n, 2843); }
// v32ram8: I_SUB32A(I_IND32RAM8(pram8),v32stk_i)
int _action_2_rule_2844(pcodell_t *n) { return ga_wide(n, 2844); }
// v32ram8: I_SUB32A(I_IND32RAM8(pram8),s32ram8)
int _action_2_rule_2845(pcodell_t *n) { return ga_wide(n, 2845); }
// v32ram8: I_SUB32A(I_IND32RAM8(pram8),rv32fsr0)
int _action_2_rule_2846(pcodell_t *n) { return ga_wide(n, 2846); }
// v32ram8: I_SUB32A(I_IND32RAM8(pram8),rv32tblptr)
int _action_2_rule_2847(pcodell_t *n) { return ga_wide(n, 2847); }
// v32ram8: I_SUB32A(I_IND32RAM8(pram8),icnst)
int _action_2_rule_2848(pcodell_t *n) { return ga_wide(n, 2848); }
// v32ram16: I_SUB32A(I_IND32RAM16(pram16),v32ram8)
int _action_2_rule_2849(pcodell_t *n) { return ga_wide(n, 2849); }
// v32ram16: I_SUB32A(I_IND32RAM16(pram16),v32ram16)
int _action_2_rule_2850(pcodell_t *n) { return ga_wide(n, 2850); }
// v32ram16: I_SUB32A(I_IND32RAM16(pram16),v32stk_i)
int _action_2_rule_2851(pcodell_t *n) { return ga_wide(n, 2851); }
// v32ram16: I_SUB32A(I_IND32RAM16(pram16),s32ram8)
int _action_2_rule_2852(pcodell_t *n) { return ga_wide(n, 2852); }
// v32ram16: I_SUB32A(I_IND32RAM16(pram16),rv32fsr0)
int _action_2_rule_2853(pcodell_t *n) { return ga_wide(n, 2853); }
// v32ram16: I_SUB32A(I_IND32RAM16(pram16),rv32tblptr)
int _action_2_rule_2854(pcodell_t *n) { return ga_wide(n, 2854); }
// v32ram16: I_SUB32A(I_IND32RAM16(pram16),icnst)
int _action_2_rule_2855(pcodell_t *n) { return ga_wide(n, 2855); }
// rv32ram16: I_SUB32A(rv32fsr0,v32ram8)
int _action_2_rule_2856(pcodell_t *n) { return ga_wide(n, 2856); }
// stmt: I_SUB32A(rv32fsr0,v32ram8)
int _action_2_rule_2857(pcodell_t *n) { return ga_wide(n, 2857); }
// rv32ram16: I_SUB32A(rv32fsr0,v32ram16)
int _action_2_rule_2858(pcodell_t *n) { return ga_wide(n, 2858); }
// stmt: I_SUB32A(rv32fsr0,v32ram16)
int _action_2_rule_2859(pcodell_t *n) { return ga_wide(n, 2859); }
// rv32ram16: I_SUB32A(rv32fsr0,v32stk_i)
int _action_2_rule_2860(pcodell_t *n) { return ga_wide(n, 2860); }
// stmt: I_SUB32A(rv32fsr0,v32stk_i)
int _action_2_rule_2861(pcodell_t *n) { return ga_wide(n, 2861); }
// rv32ram16: I_SUB32A(rv32fsr0,icnst)
int _action_2_rule_2862(pcodell_t *n) { return ga_wide(n, 2862); }
// stmt: I_SUB32A(rv32fsr0,icnst)
int _action_2_rule_2863(pcodell_t *n) { return ga_wide(n, 2863); }
// rv32ram16: I_SUB32A(rv32tblptr,v32ram8)
int _action_2_rule_2864(pcodell_t *n) { return ga_wide(n, 2864); }
// stmt: I_SUB32A(rv32tblptr,v32ram8)
int _action_2_rule_2865(pcodell_t *n) { return ga_wide(n, 2865); }
// rv32ram16: I_SUB32A(rv32tblptr,v32ram16)
int _action_2_rule_2866(pcodell_t *n) { return ga_wide(n, 2866); }
// stmt: I_SUB32A(rv32tblptr,v32ram16)
int _action_2_rule_2867(pcodell_t *n) { return ga_wide(n, 2867); }
// rv32ram16: I_SUB32A(rv32tblptr,v32stk_i)
int _action_2_rule_2868(pcodell_t *n) { return ga_wide(n, 2868); }
// stmt: I_SUB32A(rv32tblptr,v32stk_i)
int _action_2_rule_2869(pcodell_t *n) { return ga_wide(n, 2869); }
// rv32ram16: I_SUB32A(rv32tblptr,icnst)
int _action_2_rule_2870(pcodell_t *n) { return ga_wide(n, 2870); }
// stmt: I_SUB32A(rv32tblptr,icnst)
int _action_2_rule_2871(pcodell_t *n) { return ga_wide(n, 2871); }
