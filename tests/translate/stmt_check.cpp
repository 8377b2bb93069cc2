// The statement-list check of the translation tests.
#include "stmt_check.h"

#include <map>
#include <string>
#include <vector>

#include "symbols/symtbl.h"
#include "translate/pcodell.h"

namespace {

// The labels and jump targets of the function being checked.
struct function_state {
  // Symbol of the I_BFUNCT now open. An I_EFUNCT must carry the same symbol, compared by address,
  // not by name.
  const symbol_t *function = nullptr;
  // How often a symbol was defined as a label. The key is the pointer, so two symbols with the
  // same name are counted apart.
  std::map<const symbol_t *, int> labels;
  // Kept until I_EFUNCT, since a forward jump is met before its label. Two jumps to one label
  // leave two entries.
  std::vector<const symbol_t *> targets;
};

std::string s_name(const symbol_t *sym) { return sym != nullptr && sym->name != nullptr ? sym->name : "(null)"; }

std::string s_op(const pcodell_t *node) {
  const char *name = pcodell_get_opcode_name(node->opcode);
  return name != nullptr ? name : "#" + std::to_string(node->opcode);
}

// Checks the kids of every node of a tree against the operator table and
// collects the labels the tree jumps to.
std::string s_check_tree(const pcodell_t *node, function_state &f) {
  if (node == nullptr)
    return "";
  if (pcodell_get_opcode_name(node->opcode) == nullptr)
    return "unknown operator " + s_op(node);
  int kids = pcodell_get_opcode_kids(node->opcode);
  int present = (node->left != nullptr ? 1 : 0) + (node->right != nullptr ? 1 : 0);
  // A negative kid count accepts every shape. A single kid has to be the left one: a lone right
  // kid fails, though the message then gives 1 for both counts.
  bool shaped = kids < 0 || (kids == 0 && present == 0) ||
                (kids == 1 && node->left != nullptr && node->right == nullptr) || (kids == 2 && present == 2);
  if (!shaped)
    return s_op(node) + " at line " + std::to_string(node->line) + " has " + std::to_string(present) +
           " kids, its operator " + std::to_string(kids);
  // The range test needs the opcodes from I_RET to I_RETX to be contiguous. Returns count as jumps
  // because they carry a label too.
  if (node->opcode == I_JMP || node->opcode == I_IF || (node->opcode >= I_RET && node->opcode <= I_RETX))
    f.targets.push_back(node->data.jmp.label);
  if (node->opcode >= I_SWITCH8 && node->opcode <= I_SWITCH32 && node->data.sw.info != nullptr) {
    const switch_record_t *record = node->data.sw.info;
    f.targets.push_back(record->exit_label);
    // A switch may lack a default label, but its exit label is collected unconditionally.
    if (record->default_label != nullptr)
      f.targets.push_back(record->default_label);
    for (const switch_case_t *c = record->cases; c != nullptr; c = c->next)
      f.targets.push_back(c->label);
  }
  std::string fault = s_check_tree(node->left, f);
  // The left subtree's fault wins; the right one is visited only when the left has none.
  return fault.empty() ? s_check_tree(node->right, f) : fault;
}

} // namespace

std::string check_statement_list(const stmt *list) {
  function_state f;
  bool open = false;
  for (const stmt *s = list; s != nullptr; s = s->next) {
    const pcodell_t *tree = s->tree;
    if (tree == nullptr)
      return "a statement without a tree";
    if (tree->opcode == I_BFUNCT) {
      if (open)
        return "I_BFUNCT of " + s_name(tree->data.func.sym) + " inside " + s_name(f.function);
      // Drops labels counted between functions, so they can't satisfy a jump in this one.
      f = function_state();
      f.function = tree->data.func.sym;
      open = true;
      continue;
    }
    if (tree->opcode == I_EFUNCT) {
      // The open flag is tested first because a closed state has a null function, which would
      // match a null symbol.
      if (!open || tree->data.func.sym != f.function)
        return "I_EFUNCT of " + s_name(tree->data.func.sym) + " without its I_BFUNCT";
      // Looking up an unseen target inserts 0, so a missing label is reported as defined 0 times
      // and a doubled one as 2. A doubled label that nothing jumps to passes.
      for (const symbol_t *target : f.targets)
        if (f.labels[target] != 1)
          return "label " + s_name(target) + " of " + s_name(f.function) + " is defined " +
                 std::to_string(f.labels[target]) + " times";
      f = function_state();
      open = false;
      continue;
    }
    if (tree->opcode == I_LABEL || tree->opcode == I_ENUM_LABEL)
      ++f.labels[tree->data.label.sym];
    std::string fault = s_check_tree(tree, f);
    if (!fault.empty())
      return fault;
    // Outside a function no I_EFUNCT would resolve the targets, so one jump is already a fault.
    if (!open && !f.targets.empty())
      return "a jump outside a function";
  }
  if (open)
    return "I_BFUNCT of " + s_name(f.function) + " without I_EFUNCT";
  return "";
}
