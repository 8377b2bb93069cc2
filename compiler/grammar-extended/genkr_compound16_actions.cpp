// Pass-2 actions of the 16-bit compound assignments x += y, x &= y, x |= y,
// x ^= y (I_cop16A, the sub-operator saying which) and x -= y (I_SUB16A):
// one row of the family's table each. The pairs of rules with the same
// text serve an addition or the logical operators, as their rows say.
#include "grammar-extended/genkr_compound16.h"

#include <iterator>

using namespace compound16_rows;

namespace {

// The family's rules, one per rule number from 2678 on: text, where the object (kid 0) and the
// operand (kid 1) lie, the sub-operators the rule serves.
const compound16_row s_rows[] = {
    {2678, "v16ram8: I_cop16A(I_IND16RAM8(pram8),v16ram8)", access, access},
    {2679, "v16ram8: I_cop16A(I_IND16RAM8(pram8),v16ram16)", access, banked},
    {2680, "v16ram8: I_cop16A(I_IND16RAM8(pram8),s16ram8)", access, access},
    {2681, "v16ram8: I_cop16A(I_IND16RAM8(pram8),v16stk_i)", access, frame},
    {2682, "v16ram8: I_cop16A(I_IND16RAM8(pram8),rv16fsr0)", access, fsr0},
    {2683, "v16ram8: I_cop16A(I_IND16RAM8(pram8),rv16tblptr)", access, tblptr},
    {2684, "v16ram8: I_cop16A(I_IND16RAM8(pram8),icnst)", access, icnst},
    {2685, "v16ram16: I_cop16A(I_IND16RAM16(pram16),v16ram8)", banked, access},
    {2686, "v16ram16: I_cop16A(I_IND16RAM16(pram16),v16ram16)", banked, banked},
    {2687, "v16ram16: I_cop16A(I_IND16RAM16(pram16),s16ram8)", banked, access},
    {2688, "v16ram16: I_cop16A(I_IND16RAM16(pram16),v16stk_i)", banked, frame},
    {2689, "v16ram16: I_cop16A(I_IND16RAM16(pram16),rv16fsr0)", banked, fsr0},
    {2690, "v16ram16: I_cop16A(I_IND16RAM16(pram16),rv16tblptr)", banked, tblptr},
    {2691, "v16ram16: I_cop16A(I_IND16RAM16(pram16),icnst)", banked, icnst},
    {2692, "rv16fsr0: I_cop16A(rv16fsr0,v16ram8)", fsr0, access},
    {2693, "rv16fsr0: I_cop16A(rv16fsr0,v16ram16)", fsr0, banked},
    {2694, "rv16fsr0: I_cop16A(rv16fsr0,icnst)", fsr0, icnst},
    {2695, "rv16fsr0: I_cop16A(rv16fsr0,v16stk_i)", fsr0, frame},
    {2696, "rv16tblptr: I_cop16A(rv16tblptr,v16ram8)", tblptr, access},
    {2697, "rv16tblptr: I_cop16A(rv16tblptr,v16ram16)", tblptr, banked},
    {2698, "rv16tblptr: I_cop16A(rv16tblptr,icnst)", tblptr, icnst},
    {2699, "rv16tblptr: I_cop16A(rv16tblptr,v16stk_i)", tblptr, frame},
    {2700, "v16stk_i: I_cop16A(I_IND16RAM16(pstk_i),v16stk_i)", frame, frame},
    {2701, "v16stk_i: I_cop16A(I_IND16RAM16(pstk_i),v16ram8)", frame, access},
    {2702, "v16stk_i: I_cop16A(I_IND16RAM16(pstk_i),v16ram16)", frame, banked},
    {2703, "v16stk_i: I_cop16A(I_IND16RAM16(pstk_i),s16ram8)", frame, access},
    {2704, "v16stk_i: I_cop16A(I_IND16RAM16(pstk_i),gcnst)", frame, gcnst},
    {2705, "v16stk_i: I_cop16A(I_IND16RAM16(pstk_i),wregZE)", frame, wze},
    {2706, "v16stk_i: I_cop16A(I_IND16RAM16(pstk_i),wregC)", frame, wc, add},
    {2707, "v16stk_i: I_cop16A(I_IND16RAM16(pstk_i),wregC)", frame, wc, logic},
    {2708, "v16stk_i: I_cop16A(I_IND16RAM16(pstk_i),I_C8TO16S(wreg))", frame, wsx, add},
    {2709, "v16stk_i: I_cop16A(I_IND16RAM16(pstk_i),I_C8TO16S(wreg))", frame, wsx, logic},
    {2710, "v16stk_i: I_cop16A(I_IND16RAM16(pstk_i),marg16)", frame, marg, add},
    {2711, "v16stk_i: I_cop16A(I_IND16RAM16(pstk_i),marg16)", frame, marg, logic},
    {2712, "v16stk_i: I_cop16A(I_IND16RAM16(pstk_i),rv16fsr0)", frame, fsr0},
    {2713, "v16stk_i: I_cop16A(I_IND16RAM16(pstk_i),rv16tblptr)", frame, tblptr},
    {2714, "v16ram8: I_SUB16A(I_IND16RAM8(pram8),v16ram8)", access, access},
    {2715, "v16ram8: I_SUB16A(I_IND16RAM8(pram8),v16ram16)", access, banked},
    {2716, "v16ram8: I_SUB16A(I_IND16RAM8(pram8),s16ram8)", access, access},
    {2717, "v16ram8: I_SUB16A(I_IND16RAM8(pram8),rv16fsr0)", access, fsr0},
    {2718, "v16ram8: I_SUB16A(I_IND16RAM8(pram8),rv16tblptr)", access, tblptr},
    {2719, "v16ram8: I_SUB16A(I_IND16RAM8(pram8),icnst)", access, icnst},
    {2720, "v16ram16: I_SUB16A(I_IND16RAM16(pram16),v16ram8)", banked, access},
    {2721, "v16ram16: I_SUB16A(I_IND16RAM16(pram16),v16ram16)", banked, banked},
    {2722, "v16ram16: I_SUB16A(I_IND16RAM16(pram16),s16ram8)", banked, access},
    {2723, "v16ram16: I_SUB16A(I_IND16RAM16(pram16),rv16fsr0)", banked, fsr0},
    {2724, "v16ram16: I_SUB16A(I_IND16RAM16(pram16),rv16tblptr)", banked, tblptr},
    {2725, "v16ram16: I_SUB16A(I_IND16RAM16(pram16),icnst)", banked, icnst},
    {2726, "rv16fsr0: I_SUB16A(rv16fsr0,v16ram8)", fsr0, access},
    {2727, "rv16fsr0: I_SUB16A(rv16fsr0,v16ram16)", fsr0, banked},
    {2728, "rv16fsr0: I_SUB16A(rv16fsr0,icnst)", fsr0, icnst},
    {2729, "rv16tblptr: I_SUB16A(rv16tblptr,v16ram8)", tblptr, access},
    {2730, "rv16tblptr: I_SUB16A(rv16tblptr,v16ram16)", tblptr, banked},
    {2731, "rv16tblptr: I_SUB16A(rv16tblptr,icnst)", tblptr, icnst},
    {2732, "v16stk_i: I_SUB16A(I_IND16RAM16(pstk_i),v16stk_i)", frame, frame},
    {2733, "v16stk_i: I_SUB16A(I_IND16RAM16(pstk_i),v16ram8)", frame, access},
    {2734, "v16stk_i: I_SUB16A(I_IND16RAM16(pstk_i),v16ram16)", frame, banked},
    {2735, "v16stk_i: I_SUB16A(I_IND16RAM16(pstk_i),s16ram8)", frame, access},
    {2736, "v16stk_i: I_SUB16A(I_IND16RAM16(pstk_i),marg16)", frame, marg},
    {2737, "v16stk_i: I_SUB16A(I_IND16RAM16(pstk_i),rv16fsr0)", frame, fsr0},
    {2738, "v16stk_i: I_SUB16A(I_IND16RAM16(pstk_i),rv16tblptr)", frame, tblptr},
    {2739, "v16stk_i: I_SUB16A(I_IND16RAM16(pstk_i),gcnst)", frame, gcnst},
    {2740, "v16stk_i: I_SUB16A(I_IND16RAM16(pstk_i),wregZE)", frame, wze},
    {2741, "v16stk_i: I_SUB16A(I_IND16RAM16(pstk_i),wregC)", frame, wc},
    {2742, "v16stk_i: I_SUB16A(I_IND16RAM16(pstk_i),I_C8TO16S(wreg))", frame, wsx},
    {2743, "v16ram8: I_SUB16A(I_IND16RAM8(pram8),v16stk_i)", access, frame},
    {2744, "v16ram16: I_SUB16A(I_IND16RAM16(pram16),v16stk_i)", banked, frame},
    {2745, "rv16tblptr: I_SUB16A(rv16tblptr,v16stk_i)", tblptr, frame},
    {2746, "rv16fsr0: I_SUB16A(rv16fsr0,v16stk_i)", fsr0, frame},
};

} // namespace

// Turns a rule number into its row by position, without a search: the distance from the first
// row's number is the index. This holds only while the table has one row per number, ascending and
// without a gap. A row left out or inserted in the middle would shift those after it, and the
// lookup would hand back a neighbour's row unnoticed, as the stored number is not compared with
// the one asked for. A number outside the table gives null, so a caller has to test the result
// before reading the row.
const compound16_row *compound16_row_of(int rule) {
  // The base is read from the first row, so moving the whole block to other numbers needs no
  // change here as long as they stay consecutive. Rows are ordered by number and not by shape: the
  // subtractions of a frame operand from access, banked, TBLPTR and FSR0 objects sit at the end,
  // 2743 to 2746, apart from their like. A new row goes where its number puts it.
  int first = s_rows[0].rule;
  // Both ends are tested before an index is formed. With 69 rows, 2677 fails the first test and
  // 2747, which is 2678 + 69, fails the second. std::size gives an unsigned count; the cast keeps
  // the sum and the comparison in int. The bound follows the table's length, so a row appended
  // with the next number is found at once.
  if (rule < first || rule >= first + static_cast<int>(std::size(s_rows)))
    return nullptr;
  // Rule 2706 gives index 28, an addition to a frame object; 2707, at index 29, has the same text
  // and places but serves the logical operators. Only the number tells such a pair apart. The
  // pointer leads into the constant table itself, which lasts for the whole run, so the caller may
  // keep it and must not free it.
  return &s_rows[rule - first];
}
