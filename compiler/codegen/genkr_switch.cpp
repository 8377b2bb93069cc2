// The multi-way branch of a switch statement on a 16-, 24- or 32-bit value:
// an equality test and a branch per case, then the branch to the default
// (or, without one, to the end of the switch).
#include "codegen/genkr16.h"
#include "codegen/genkr24.h"
#include "codegen/olayer.h"
#include "translate/pcodell.h"

// The dispatch with the equality test of `n` bytes.
static ocode *s_switch(int32_t n, const okr_operand &x, switch_record_t *sw, int32_t line, const char *file) {
  // Appended at the remembered end: a switch may have thousands of cases.
  ocode *list = nullptr;
  ocode *last = nullptr;
  for (switch_case_t *c = sw->cases; c; c = c->next) {
    gcnst_value value = gcnst_int(c->value);
    ocode *test = n == 2 ? okrEqual16_Gconst(x, okr_constant(INT_CONST, value, 0), line, file)
                         : okrEqual_Gconst(n, x, okr_constant(INT_CONST, value, 0), line, file);
    list = objAppendAt(list, &last, test);
    list = objAppendAt(list, &last, objBZSymbol(c->label, line, file));
  }
  symbol_t *otherwise = sw->default_label ? sw->default_label : sw->exit_label;
  return objAppendAt(list, &last, objBranchSymbol(otherwise, line, file));
}

ocode *okrSwitch16(const okr_operand &value, switch_record_t *sw, int32_t line, const char *file) {
  return s_switch(2, value, sw, line, file);
}

ocode *okrSwitch24(const okr_operand &value, switch_record_t *sw, int32_t line, const char *file) {
  return s_switch(3, value, sw, line, file);
}

ocode *okrSwitch32(const okr_operand &value, switch_record_t *sw, int32_t line, const char *file) {
  return s_switch(4, value, sw, line, file);
}
