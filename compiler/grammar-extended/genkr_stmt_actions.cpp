// Pass-2 actions of the statement rules: function begin and end, empty
// statements and labels.
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "translate/pcodell.h"

// stmt: I_BFUNCT
int _action_2_rule_1(pcodell_t *node) {
  attrib_own().ilist = objBeginFunct(node->data.func.sym, node->line, node->file);
  return 0;
}

// stmt: I_EFUNCT
int _action_2_rule_2(pcodell_t *node) {
  attrib_own().ilist = objEndFunct(node->data.func.sym, node->line, node->file);
  return 0;
}

// stmt: I_NOP
int _action_2_rule_5(pcodell_t *) {
  attrib_own().ilist = nullptr;
  return 0;
}

// stmt: label
int _action_2_rule_12(pcodell_t *) {
  attrib_own() = attrib_kid(0);
  return 0;
}

// label: I_LABEL
int _action_2_rule_13(pcodell_t *node) {
  attrib_own().ilist = objLabel(node->data.label.sym, node->line, node->file);
  return 0;
}
