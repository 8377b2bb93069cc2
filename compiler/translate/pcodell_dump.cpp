// The debugging dump of a low-level tree (the -x output, and the tree the
// code generator cannot reduce).
#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "symbols/symtbl.h"
#include "translate/pcodell.h"

// Nesting depth of the node being printed.
static int s_dump_depth = 0;

// True for a constant whose type is a basic node of the given base.
static bool s_constant_of_base(const pcodell_t *node, uint32_t base) {
  return is_pcodell_constant(node) && node->type != nullptr && node->type->type == BASIC_TYPE &&
         node->type->data.bt == base;
}

// The name of a label or identifier symbol, empty when absent.
static const char *s_symbol_name(const symbol_t *sym) {
  return sym != nullptr && sym->name != nullptr ? sym->name : "";
}

// Appends printf-formatted text to `line`.
static void s_append(std::string &line, const char *format, ...) {
  char buffer[128];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n < 0)
    return;
  if (static_cast<size_t>(n) < sizeof buffer) {
    line += buffer;
    return;
  }
  std::string wide(static_cast<size_t>(n) + 1, '\0');
  va_start(args, format);
  std::vsnprintf(wide.data(), wide.size(), format, args);
  va_end(args);
  wide.resize(static_cast<size_t>(n));
  line += wide;
}

// Appends what follows the operator name on a node's line.
static void s_append_detail(std::string &line, const pcodell_t *node) {
  static const char *const cop_names[] = {"B_ADD", "B_AND", "B_OR", "B_XOR"};
  const typed_const_t &c = node->data.expr.cnst.value;
  if (node->opcode == I_JMP || node->opcode == I_IF) {
    s_append(line, "(%s)\n", s_symbol_name(node->data.jmp.label));
  } else if (node->opcode == I_LABEL) {
    s_append(line, "(%s)\n", s_symbol_name(node->data.label.sym));
  } else if (s_constant_of_base(node, BT_CHAR) || s_constant_of_base(node, BT_INT)) {
    s_append(line, "(%ld)\n", static_cast<long>(get_signed_constant_value(c.type, c.value.word)));
  } else if (s_constant_of_base(node, BT_FLOAT)) {
    s_append(line, "(%f)\n", static_cast<double>(const_bits_float(c.value.word)));
  } else if (isPcodellIdentifier(node)) {
    s_append(line, "(%s)\n", s_symbol_name(node->data.expr.var.sym));
  } else if (is_pcodell_commutativeOperator(node) && node->data.expr.cop < 4) {
    s_append(line, "(%s)\n", cop_names[node->data.expr.cop]);
  } else {
    line += "\n";
  }
}

// A node's line at a nesting depth: line number, four blanks a level, the
// operator and its detail.
static std::string s_node_line(const pcodell_t *node, int depth) {
  std::string line;
  s_append(line, "%4ld: ", static_cast<long>(node->line));
  line.append(static_cast<size_t>(depth) * 4, ' ');
  const char *name = pcodell_get_opcode_name(node->opcode);
  line += name ? name : "--ERROR--";
  s_append_detail(line, node);
  return line;
}

// Prints the node's line, then its kids one level deeper.
void pcodell_dbg_dump_tree(const pcodell_t *node) {
  if (node == nullptr)
    return;
  std::fputs(s_node_line(node, s_dump_depth).c_str(), stdout);
  ++s_dump_depth;
  pcodell_dbg_dump_tree(node->left);
  pcodell_dbg_dump_tree(node->right);
  --s_dump_depth;
  std::fflush(stdout);
}

// Prints the tree as pcodell_dbg_dump_tree does, but no more than `limit`
// bytes of it: the first line that would pass the limit is replaced by
// "...". A tree too large to read whole, as the diagnostic of a tree the
// code generator cannot reduce, stays short. The walk keeps its own stack,
// so a deep tree cannot exhaust the program's.
void pcodell_dbg_dump_tree_bounded(const pcodell_t *node, size_t limit) {
  std::vector<std::pair<const pcodell_t *, int>> pending;
  if (node != nullptr)
    pending.emplace_back(node, 0);
  size_t written = 0;
  while (!pending.empty()) {
    auto [p, depth] = pending.back();
    pending.pop_back();
    std::string line = s_node_line(p, depth);
    if (written + line.size() > limit) {
      std::fputs("...\n", stdout);
      break;
    }
    std::fputs(line.c_str(), stdout);
    written += line.size();
    if (p->right != nullptr)
      pending.emplace_back(p->right, depth + 1);
    if (p->left != nullptr)
      pending.emplace_back(p->left, depth + 1);
  }
  std::fflush(stdout);
}
