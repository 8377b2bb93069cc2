// The debugging dump of a low-level tree (the -x output, and the tree the
// code generator cannot reduce).
#include <cstdio>

#include "symbols/symtbl.h"
#include "translate/pcodell.h"

// Nesting depth of the node being printed.
static int s_dump_depth = 0;

// True for a constant whose type is a basic node of the given base.
static bool s_constant_of_base(const pcodell_t *node, uint32_t base) {
  return is_pcodell_constant(node) && node->type != nullptr &&
         node->type->type == BASIC_TYPE && node->type->data.bt == base;
}

// The name of a label or identifier symbol, empty when absent.
static const char *s_symbol_name(const symbol_t *sym) {
  return sym != nullptr && sym->name != nullptr ? sym->name : "";
}

// Prints what follows the operator name on a node's line.
static void s_print_detail(const pcodell_t *node) {
  static const char *const cop_names[] = {"B_ADD", "B_AND", "B_OR", "B_XOR"};
  const typed_const_t &c = node->data.expr.cnst.value;
  if (node->opcode == I_JMP || node->opcode == I_IF) {
    std::printf("(%s)\n", s_symbol_name(node->data.jmp.label));
  } else if (node->opcode == I_LABEL) {
    std::printf("(%s)\n", s_symbol_name(node->data.label.sym));
  } else if (s_constant_of_base(node, BT_CHAR) || s_constant_of_base(node, BT_INT)) {
    std::printf("(%ld)\n", static_cast<long>(get_signed_constant_value(c.type, c.value.word)));
  } else if (s_constant_of_base(node, BT_FLOAT)) {
    std::printf("(%f)\n", static_cast<double>(const_bits_float(c.value.word)));
  } else if (isPcodellIdentifier(node)) {
    std::printf("(%s)\n", s_symbol_name(node->data.expr.var.sym));
  } else if (is_pcodell_commutativeOperator(node) && node->data.expr.cop < 4) {
    std::printf("(%s)\n", cop_names[node->data.expr.cop]);
  } else {
    std::printf("\n");
  }
}

// Prints the node's line, then its kids one level deeper.
void pcodell_dbg_dump_tree(const pcodell_t *node) {
  if (node == nullptr)
    return;
  std::printf("%4ld: ", static_cast<long>(node->line));
  for (int i = 0; i < s_dump_depth; ++i)
    std::printf("    ");
  const char *name = pcodell_get_opcode_name(node->opcode);
  std::printf("%s", name ? name : "--ERROR--");
  s_print_detail(node);
  ++s_dump_depth;
  pcodell_dbg_dump_tree(node->left);
  pcodell_dbg_dump_tree(node->right);
  --s_dump_depth;
  std::fflush(stdout);
}
