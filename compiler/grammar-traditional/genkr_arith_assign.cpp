#include "grammar-traditional/genkr_arith_assign.h"

#include <vector>

#include "codegen/genkr.h"
#include "codegen/genkr16.h"
#include "codegen/genkr24.h"
#include "codegen/genkr8.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_frame.h"

namespace {

// A matrix column: operator, width and signedness.
struct column {
  aa_op op;
  int8_t n;
  bool is_signed;
};

// A matrix row: the result, the destination and the source, and the rule
// of each column (0 where the column has none).
struct row {
  aa_result result;
  aa_dest dest;
  aa_src src;
  int rules[4];
};

using enum aa_result;
using enum aa_dest;
using enum aa_src;

constexpr column kMul16[] = {{aa_op::mul, 2, true}, {aa_op::mul, 2, false}};
constexpr column kDivMod16[] = {{aa_op::div, 2, true},
                                {aa_op::div, 2, false},
                                {aa_op::mod, 2, true},
                                {aa_op::mod, 2, false}};
constexpr column kCopSubWide[] = {{aa_op::cop, 3, false},
                                  {aa_op::cop, 4, false},
                                  {aa_op::sub, 3, false},
                                  {aa_op::sub, 4, false}};
constexpr column kMulWide[] = {{aa_op::mul, 3, true},
                               {aa_op::mul, 3, false},
                               {aa_op::mul, 4, true},
                               {aa_op::mul, 4, false}};
constexpr column kDivWide[] = {{aa_op::div, 3, true},
                               {aa_op::div, 3, false},
                               {aa_op::div, 4, true},
                               {aa_op::div, 4, false}};
constexpr column kModWide[] = {{aa_op::mod, 3, true},
                               {aa_op::mod, 3, false},
                               {aa_op::mod, 4, true},
                               {aa_op::mod, 4, false}};

// 16-bit multiplication: signed, unsigned.
constexpr row kMul16Rows[] = {
    {variable, access, barg, {2628, 2646}},     {registers, access, barg, {2629, 2647}},
    {variable, access, aarg, {2630, 2648}},     {registers, access, aarg, {2631, 2649}},
    {variable, access, constant, {2632, 2650}}, {variable, banked, barg, {2633, 2651}},
    {registers, banked, barg, {2634, 2652}},    {variable, banked, aarg, {2635, 2653}},
    {registers, banked, aarg, {2636, 2654}},    {variable, banked, constant, {2639, 2655}},
    {pointer, fsr0, ram, {2640, 2656}},         {registers, fsr0, ram, {2641, 2657}},
    {pointer, fsr0, constant, {2642, 2658}},    {pointer, tblptr, ram, {2643, 2659}},
    {registers, tblptr, ram, {2644, 2660}},     {pointer, tblptr, constant, {2645, 2661}},
};

// 16-bit division and remainder: DIV signed, DIV unsigned, MOD signed, MOD
// unsigned (the registers are the quotient's or the remainder's).
constexpr row kDivMod16Rows[] = {
    {variable, access, barg, {2662, 2674, 2687, 2699}},
    {registers, access, barg, {2663, 2675, 2688, 2700}},
    {variable, access, constant, {2664, 2676, 2689, 2701}},
    {variable, banked, barg, {2665, 2677, 2690, 2702}},
    {registers, banked, barg, {2666, 2678, 2691, 2703}},
    {variable, banked, constant, {2667, 2680, 2692, 2704}},
    {pointer, fsr0, ram, {2668, 2681, 2693, 2705}},
    {registers, fsr0, ram, {2669, 2682, 2694, 2706}},
    {pointer, fsr0, constant, {2670, 2683, 2695, 2707}},
    {pointer, tblptr, ram, {2671, 2684, 2696, 2708}},
    {registers, tblptr, ram, {2672, 2685, 2697, 2709}},
    {pointer, tblptr, constant, {2673, 2686, 2698, 2710}},
};

// 24- and 32-bit commutative operators and subtraction: cop 24, cop 32,
// SUB 24, SUB 32.
constexpr row kCopSubWideRows[] = {
    {variable, access, frame, {2713, 2887, 2745, 2922}},      {variable, access, sfr, {2714, 0, 2746, 0}},
    {variable, banked, frame, {2720, 2894, 2752, 2929}},      {variable, banked, sfr, {2721, 0, 2753, 0}},
    {target_banked, fsr0, frame, {2729, 2906, 2761, 2938}},   {none, fsr0, frame, {2730, 2907, 2762, 2939}},
    {target_banked, tblptr, frame, {2738, 2915, 2769, 2946}}, {none, tblptr, frame, {2739, 2916, 2770, 2947}},
};

// 24- and 32-bit multiplication: 24 signed, 24 unsigned, 32 signed, 32
// unsigned (the registers are the whole product).
constexpr row kMulWideRows[] = {
    {variable, access, barg, {2773, 2793, 2950, 2971}},
    {registers, access, barg, {2774, 2794, 2951, 2972}},
    {variable, access, aarg, {2775, 2795, 2952, 2973}},
    {registers, access, aarg, {2776, 2796, 2953, 2974}},
    {variable, access, constant, {2777, 2797, 2954, 2975}},
    {variable, banked, barg, {2778, 2798, 2955, 2976}},
    {registers, banked, barg, {2779, 2799, 2956, 2977}},
    {variable, banked, aarg, {2780, 2800, 2957, 2978}},
    {registers, banked, aarg, {2781, 2801, 2958, 2979}},
    {variable, banked, constant, {2782, 2802, 2960, 2981}},
    {pointer, fsr0, ram, {2783, 2803, 2961, 2982}},
    {registers, fsr0, ram, {2784, 2804, 2962, 2983}},
    {pointer, fsr0, frame, {2785, 2805, 2963, 2984}},
    {registers, fsr0, frame, {2786, 2806, 2964, 2985}},
    {pointer, fsr0, constant, {2787, 2807, 2965, 2986}},
    {pointer, tblptr, ram, {2788, 2808, 2966, 2987}},
    {registers, tblptr, ram, {2789, 2809, 2967, 2988}},
    {pointer, tblptr, frame, {2790, 2810, 2968, 2989}},
    {registers, tblptr, frame, {2791, 2811, 2969, 2990}},
    {pointer, tblptr, constant, {2792, 2812, 2970, 2991}},
};

// 24- and 32-bit division, columns as for multiplication (the registers
// are the quotient).
constexpr row kDivWideRows[] = {
    {variable, access, barg, {2813, 2829, 2992, 3008}},
    {registers, access, barg, {2814, 2830, 2993, 3009}},
    {variable, access, constant, {2815, 2831, 2994, 3010}},
    {variable, banked, barg, {2816, 2832, 2995, 3011}},
    {registers, banked, barg, {2817, 2833, 2996, 3012}},
    {variable, banked, constant, {2818, 2834, 2997, 3013}},
    {pointer, fsr0, ram, {2819, 2835, 2998, 3016}},
    {registers, fsr0, ram, {2820, 2836, 2999, 3017}},
    {pointer, fsr0, frame, {2821, 2837, 3000, 3018}},
    {registers, fsr0, frame, {2822, 2838, 3001, 3019}},
    {pointer, fsr0, constant, {2823, 2839, 3002, 3020}},
    {pointer, tblptr, ram, {2824, 2840, 3003, 3021}},
    {registers, tblptr, ram, {2825, 2841, 3004, 3022}},
    {pointer, tblptr, frame, {2826, 2842, 3005, 3023}},
    {registers, tblptr, frame, {2827, 2843, 3006, 3024}},
    {pointer, tblptr, constant, {2828, 2844, 3007, 3025}},
};

// 24- and 32-bit remainder, columns as for multiplication (the registers
// are the remainder).
constexpr row kModWideRows[] = {
    {variable, access, barg, {2845, 2865, 3026, 3046}},
    {registers, access, barg, {2846, 2866, 3027, 3047}},
    {variable, access, constant, {2847, 2867, 3028, 3048}},
    {variable, banked, barg, {2848, 2868, 3029, 3049}},
    {registers, banked, barg, {2849, 2869, 3030, 3050}},
    {variable, banked, constant, {2850, 2870, 3031, 3051}},
    {pointer, fsr0, ram, {2851, 2871, 3032, 3052}},
    {registers, fsr0, ram, {2852, 2872, 3033, 3053}},
    {pointer, fsr0, frame, {2853, 2873, 3034, 3054}},
    {registers, fsr0, frame, {2854, 2874, 3035, 3055}},
    {target_access, fsr0, constant, {2855, 2875, 3036, 3056}},
    {target_banked, fsr0, constant, {2856, 2876, 3037, 3057}},
    {none, fsr0, constant, {2857, 2877, 3038, 3058}},
    {pointer, tblptr, ram, {2858, 2878, 3039, 3059}},
    {registers, tblptr, ram, {2859, 2879, 3040, 3060}},
    {pointer, tblptr, frame, {2860, 2880, 3041, 3061}},
    {registers, tblptr, frame, {2861, 2881, 3042, 3062}},
    {target_access, tblptr, constant, {2862, 2882, 3043, 3063}},
    {target_banked, tblptr, constant, {2863, 2883, 3044, 3064}},
    {none, tblptr, constant, {2864, 2884, 3045, 3065}},
};

// A matrix: its columns and its rows.
struct matrix {
  const column *columns;
  int column_count;
  const row *rows;
  int row_count;
};

template <int C, int R> constexpr matrix s_matrix(const column (&c)[C], const row (&r)[R]) {
  return {c, C, r, R};
}

const matrix kMatrices[] = {
    s_matrix(kMul16, kMul16Rows),     s_matrix(kDivMod16, kDivMod16Rows), s_matrix(kCopSubWide, kCopSubWideRows),
    s_matrix(kMulWide, kMulWideRows), s_matrix(kDivWide, kDivWideRows),   s_matrix(kModWide, kModWideRows),
};

// Every cell of the matrices, made once.
const std::vector<aa_cell> &s_cells() {
  static const std::vector<aa_cell> cells = [] {
    std::vector<aa_cell> all;
    for (const matrix &m : kMatrices)
      for (int r = 0; r < m.row_count; r++)
        for (int c = 0; c < m.column_count; c++) {
          const row &x = m.rows[r];
          const column &y = m.columns[c];
          if (x.rules[c])
            all.push_back({x.rules[c], y.op, y.n, y.is_signed, x.dest, x.src, x.result});
        }
    return all;
  }();
  return cells;
}

// A location handed to a helper.
struct location {
  symbol_t *sym;
  int32_t offset;
  int32_t banked;
};

} // namespace

const aa_cell *gt_arith_assign_cell(int rule) {
  for (const aa_cell &cell : s_cells())
    if (cell.rule == rule)
      return &cell;
  return nullptr;
}

// The destination as the helpers take it.
static location s_destination(const aa_cell &cell, const attrib_record &kid) {
  switch (cell.dest) {
  case access:
    return {kid.loc.sym, kid.loc.offset, 0};
  case banked:
    return {kid.loc.sym, kid.loc.offset, 1};
  case fsr0:
    return {INDF0sym, 0, 0};
  default:
    return {TBLPTRDEREFsym, 0, 0};
  }
}

// The source as the helpers take it (not for a constant).
static location s_source(const aa_cell &cell, const attrib_record &kid) {
  switch (cell.src) {
  case barg:
    return {gt_library_register(lib_group::barg, cell.n), 0, 0};
  case aarg:
    return {gt_library_register(lib_group::aarg, cell.n), 0, 0};
  case frame:
    return {INDF2sym, gt_frame_offset(kid), 0};
  default:
    return {kid.loc.sym, kid.loc.offset, 0};
  }
}

// The target that receives a copy of the result: the own location, or none.
static location s_target(const aa_cell &cell, const attrib_record &own) {
  if (cell.result == target_access)
    return {own.loc.sym, own.loc.offset, 0};
  if (cell.result == target_banked)
    return {own.loc.sym, own.loc.offset, 1};
  return {nullptr, 0, 0};
}

// The bytes past the destination's first that a multiplication by the
// constant k leaves FSR0 or TBLPTR: the store of 0 walks over every byte,
// the byte move of a shift by 8 (k = 2^8 or -2^8) over all but the last of
// a program-memory value and three bytes of a value at FSR0. The other
// forms bring the pointer back themselves.
static int32_t s_mul_constant_walk(const aa_cell &cell, int32_t k) {
  uint32_t mask = cell.n == 4 ? 0xFFFFFFFFu : (1u << (8 * cell.n)) - 1;
  uint32_t value = static_cast<uint32_t>(k) & mask, negated = (0u - value) & mask;
  if (value == 0)
    return cell.n;
  if (value == 0x100 || negated == 0x100)
    return cell.dest == fsr0 ? 3 : cell.n - 1;
  return 0;
}

// Steps FSR0 or TBLPTR back by c bytes.
static void s_step_back(code_list &code, aa_dest dest, int32_t c) {
  for (int32_t i = 0; i < c; i++) {
    if (dest == fsr0)
      code.add(ikr_opWF(MOVF, POSTDEC0sym, 0, 1));
    else
      code.add(ikr_TBLRDPOSTDEC());
  }
}

// The helper call of a constant cell.
static ocode *s_constant_form(const aa_cell &cell, const location &d, const location &t, int32_t k, int32_t line,
                              const char *file) {
  int32_t s = cell.is_signed ? 1 : 0;
  if (cell.n == 2) {
    int32_t k16 = static_cast<int16_t>(k & 0xFFFF);
    switch (cell.op) {
    case aa_op::mul:
      return okrMUL16A_Iconst(okr_location(d.sym, d.offset, d.banked), k16, line, file);
    case aa_op::div:
      return okrDIV16A_Iconst(s, okr_location(d.sym, d.offset, d.banked), k16, line, file);
    default:
      return okrMOD16A_Iconst(s, okr_location(d.sym, d.offset, d.banked), k16, line, file);
    }
  }
  switch (cell.op) {
  case aa_op::mul:
    return okrMULLongA_Iconst(cell.n, okr_location(d.sym, d.offset, d.banked), k, line, file);
  case aa_op::div:
    return okrDIVLongA_Iconst(s, cell.n, okr_location(d.sym, d.offset, d.banked), k, line, file);
  default:
    return okrMODLongA_Iconst(s, cell.n, okr_location(t.sym, t.offset, t.banked),
                              okr_location(d.sym, d.offset, d.banked), k, line, file);
  }
}

// The helper call of a cell whose source is a location; the remainder's
// divisor sign is tested at run time.
static ocode *s_location_form(const aa_cell &cell, uint32_t cop, const location &d, const location &s,
                              const location &t, int32_t line, const char *file) {
  int32_t sg = cell.is_signed ? 1 : 0;
  switch (cell.op) {
  case aa_op::cop:
    return okrcopLongA(cop, cell.n, okr_location(t.sym, t.offset, 0), okr_location(d.sym, d.offset, d.banked),
                       okr_location(s.sym, s.offset, 0), line, file);
  case aa_op::sub:
    return okrSUBLongA(cell.n, okr_location(t.sym, t.offset, 0), okr_location(d.sym, d.offset, d.banked),
                       okr_location(s.sym, s.offset, 0), line, file);
  case aa_op::mul:
    return cell.n == 2 ? okrMUL16A(okr_location(d.sym, d.offset, 0), okr_location(s.sym, s.offset, 0), line, file)
                       : okrMULLongA(cell.n, okr_location(d.sym, d.offset, 0), okr_location(s.sym, s.offset, 0),
                                     line, file);
  case aa_op::div:
    return cell.n == 2
               ? okrDIV16A(sg, okr_location(d.sym, d.offset, 0), okr_location(s.sym, s.offset, 0), line, file)
               : okrDIVLongA(sg, cell.n, okr_location(d.sym, d.offset, 0), okr_location(s.sym, s.offset, 0), line,
                             file);
  default:
    return cell.n == 2
               ? okrMOD16A(sg, 0, okr_location(d.sym, d.offset, 0), okr_location(s.sym, s.offset, 0), line, file)
               : okrMODLongA(sg, cell.n, 0, okr_location(d.sym, d.offset, 0), okr_location(s.sym, s.offset, 0),
                             line, file);
  }
}

int gt_arith_assign(pcodell_t *node, int rule) {
  const aa_cell *cell = gt_arith_assign_cell(rule);
  KR_ASSERT(cell);
  attrib_record &own = attrib_own();
  const attrib_record &dst = attrib_kid(0), &src = attrib_kid(1);
  bool through_pointer = cell->dest == fsr0 || cell->dest == tblptr;
  // The code that loads FSR0 or TBLPTR runs right before the node's own.
  code_list code{node->line, node->file};
  code.add(through_pointer ? objAppend(src.ilist, dst.ilist) : objAppend(dst.ilist, src.ilist));
  location d = s_destination(*cell, dst), t = s_target(*cell, own);
  if (cell->src == constant) {
    code.add(s_constant_form(*cell, d, t, src.icnst, node->line, node->file));
    if (cell->op == aa_op::mul && cell->result == pointer && cell->n > 2)
      s_step_back(code, cell->dest, s_mul_constant_walk(*cell, src.icnst));
  } else {
    code.add(s_location_form(*cell, node->data.expr.cop, d, s_source(*cell, src), t, node->line, node->file));
  }
  if (cell->result == variable)
    own.loc = dst.loc;
  own.ilist = code.list;
  return 0;
}

int gt_cop16_from_slot(pcodell_t *node, bool at_base) {
  attrib_record &own = attrib_own();
  const attrib_record &dst = attrib_kid(0), &src = attrib_kid(1);
  uint32_t cop = node->data.expr.cop;
  code_list code{node->line, node->file};
  code.add(objAppend(dst.ilist, src.ilist));
  symbol_t *d = dst.loc.sym;
  int32_t o = dst.loc.offset, k = gt_frame_offset(src);
  // At offset 0 the slot is walked up and back; elsewhere each byte is
  // reached through PLUSW2, the offset in W.
  if (at_base) {
    code.add(ikr_opWF(MOVF, POSTINC2sym, 0, 0));
  } else {
    code.add(ikr_MOVLW(k & 0xFF));
    code.add(ikr_opWF(MOVF, PLUSW2sym, 0, 0));
  }
  code.add(okrcopWF(cop, d, o, 1, 0, node->line, node->file));
  if (at_base) {
    code.add(ikr_opWF(MOVF, POSTDEC2sym, 0, 0));
  } else {
    code.add(ikr_MOVLW((k + 1) & 0xFF));
    code.add(ikr_opWF(MOVF, PLUSW2sym, 0, 0));
  }
  code.add(okrcopWFNext(cop, d, o + 1, 1, 0, node->line, node->file));
  own.ilist = code.list;
  return 0;
}

int gt_cop16_slot_by_w(pcodell_t *node) {
  attrib_record &own = attrib_own();
  const attrib_record &slot = attrib_kid(0), &w = attrib_kid(1);
  code_list code{node->line, node->file};
  code.add(objAppend(slot.ilist, w.ilist));
  // W's high byte is 0: an addition carries into the slot's high byte, an
  // and clears it, or and exclusive or leave it.
  switch (node->data.expr.cop) {
  case B_ADD:
    code.add(ikr_opWF(ADDWF, POSTINC2sym, 0, 1));
    code.add(ikr_MOVLW(0));
    code.add(ikr_opWF(ADDWFC, POSTDEC2sym, 0, 1));
    break;
  case B_AND:
    code.add(ikr_opWF(ANDWF, POSTINC2sym, 0, 1));
    code.add(ikr_CLRF(POSTDEC2sym, 0));
    break;
  case B_OR:
    code.add(ikr_opWF(IORWF, INDF2sym, 0, 1));
    break;
  case B_XOR:
    code.add(ikr_opWF(XORWF, INDF2sym, 0, 1));
    break;
  default:
    _assert("cop is B_ADD, B_AND, B_OR or B_XOR (genkr-arith-assign16)", __FILE__, __LINE__);
  }
  gt_set_frame_offset(own, gt_frame_offset(slot));
  own.ilist = code.list;
  return 0;
}

int gt_cop32_slot_by_ram(pcodell_t *node) {
  attrib_record &own = attrib_own();
  const attrib_record &slot = attrib_kid(0), &src = attrib_kid(1);
  uint32_t cop = node->data.expr.cop;
  code_list code{node->line, node->file};
  code.add(objAppend(slot.ilist, src.ilist));
  // The slot is walked up over bytes 0 to 2, the last byte steps back, and
  // two plain steps bring FSR2 to the frame base.
  for (int32_t i = 0; i < 4; i++) {
    code.add(ikr_opWF(MOVF, src.loc.sym, src.loc.offset + i, 0));
    symbol_t *byte = i < 3 ? POSTINC2sym : POSTDEC2sym;
    code.add(i == 0 ? okrcopWF(cop, byte, 0, 1, 0, node->line, node->file)
                    : okrcopWFNext(cop, byte, 0, 1, 0, node->line, node->file));
  }
  code.add(ikr_opWF(MOVF, POSTDEC2sym, 0, 1));
  code.add(ikr_opWF(MOVF, POSTDEC2sym, 0, 1));
  own.ilist = code.list;
  return 0;
}
