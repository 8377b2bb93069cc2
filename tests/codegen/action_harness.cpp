/*
 * Runs rule actions of the code generator on a hand-filled attribute stack and turns the code they
 * leave into comparable text. run_action runs one action, reduce_tree and reduce_into send a
 * labelled tree through sReduce, and reduce_plan plays the driver for a plan written by hand. They
 * share s_attrib_stack and its top pointer, so each resets them first and takes its result before
 * the next reset. A second group loads the grammar's rows once and picks costs, constants and
 * actions from them by rule file.
 */
#include "action_harness.h"

#include <cctype>
#include <fstream>
#include <map>
#include "std_regex.h"
#include <string>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
#include "front/const.h"
#include "options/options.h"
#include "symbols/type.h"
#include "target/target.h"

action_records run_action(int pass, int rule, pcodell_t *node, const action_records &in) {
  reduce_reset_for_tests();
  s_attrib_stack[0] = in.own;
  for (int k = 0; k < sATTRIBMAXKIDS; ++k)
    s_attrib_stack[1 + k] = in.kid[k];
  s_attrib_stack_tos = s_attrib_stack + 1;
  // Any value other than 0 and 1 selects pass 2.
  if (pass == 0)
    _action_0(rule, node);
  else if (pass == 1)
    _action_1(rule, node);
  else
    _action_2(rule, node);
  // The records are copied out before the reset below empties the stack.
  action_records out;
  out.own = s_attrib_stack[0];
  for (int k = 0; k < sATTRIBMAXKIDS; ++k)
    out.kid[k] = s_attrib_stack[1 + k];
  reduce_reset_for_tests();
  return out;
}

ocode *pass2_code(int rule, pcodell_t *node, const attrib_record &own, const attrib_record &k0,
                  const attrib_record &k1) {
  action_records in;
  in.own = own;
  in.kid[0] = k0;
  in.kid[1] = k1;
  return run_action(2, rule, node, in).own.ilist;
}

ocode *reduce_tree(pcodell_t *tree, int goal) {
  reduce_reset_for_tests();
  // Labelling must come first: it stores in each node the rule choices that the reduction follows.
  _label(tree);
  sReduce(tree, goal);
  return s_attrib_stack[0].ilist;
}

attrib_record reduce_into(pcodell_t *tree, int goal, const attrib_record &own) {
  reduce_reset_for_tests();
  // Set after the reset, which would wipe it, and before the reduction, whose actions read it.
  s_attrib_stack[0] = own;
  _label(tree);
  sReduce(tree, goal);
  attrib_record out = s_attrib_stack[0];
  reduce_reset_for_tests();
  return out;
}

pcodell_t *tree_node(int32_t opcode, pcodell_t *left, pcodell_t *right, int32_t line) {
  return pcodell_create(opcode, left, right, line, "test.c");
}

pcodell_t *byte_leaf(uint32_t value) {
  pcodell_t *c = tree_node(I_CNST8);
  c->data.expr.cnst.value.type = CONST_UCHAR;
  c->data.expr.cnst.value.value.word = value & 0xFF;
  return c;
}

pcodell_t *word_leaf(uint32_t value) {
  pcodell_t *c = tree_node(I_CNST16);
  c->data.expr.cnst.value.type = CONST_UINT;
  c->data.expr.cnst.value.value.word = value & 0xFFFF;
  return c;
}

int32_t rule_operator(int rule) {
  std::string text = _string[rule];
  size_t start = text.find(": ") + 2;
  // Without a parenthesis the count runs past the end and substr takes the rest of the text. A
  // chain rule thus yields a nonterminal's name, which matches no operator and gives 0.
  std::string name = text.substr(start, text.find('(', start) - start);
  for (int32_t op = LL_FIRST_OPCODE; op <= LL_LAST_OPCODE; op++)
    if (const char *known = pcodell_get_opcode_name(op); known && name == known)
      return op;
  return 0;
}

pcodell_t *long_leaf(int32_t opcode, uint32_t value) {
  pcodell_t *c = tree_node(opcode);
  // Every opcode but I_CNST24 is treated as 32 bits wide. With I_CNST24, 0x12345678 is stored as
  // 0x345678.
  bool short_long = opcode == I_CNST24;
  c->data.expr.cnst.value.type = short_long ? CONST_USHORTLONG : CONST_ULONG;
  c->data.expr.cnst.value.value.word = short_long ? value & 0xFFFFFF : value;
  return c;
}

// A banked variable read through the indirection `op`.
static pcodell_t *s_banked(symbol_t *sym, int32_t op) {
  pcodell_t *id = tree_node(I_IDRAM16);
  id->data.expr.var.sym = sym;
  return tree_node(op, id);
}

pcodell_t *banked_byte(symbol_t *sym) { return s_banked(sym, I_IND8RAM16); }

pcodell_t *banked_word(symbol_t *sym) { return s_banked(sym, I_IND16RAM16); }

pcodell_t *frame_leaf(int32_t offset) {
  // The offset lives in the symbol, not in the leaf, so each leaf needs its own variable; the
  // counter keeps their names (l1, l2 ...) distinct.
  static int made = 0;
  symbol_t *sym = make_variable(("l" + std::to_string(++made)).c_str(), NEAR_RANGE);
  sym->data.var.offset = offset;
  pcodell_t *leaf = tree_node(I_IDSTK);
  leaf->data.expr.var.sym = sym;
  return leaf;
}

pcodell_t *frame_byte(int32_t offset) { return tree_node(I_IND8RAM16, frame_leaf(offset)); }

int nonterminal(const char *nt) {
  // Entry 0 is skipped because 0 is the answer for an unknown name; a null entry ends the table.
  for (int i = 1; _ntname[i]; i++)
    if (std::string(_ntname[i]) == nt)
      return i;
  return 0;
}

int chosen(pcodell_t *node, const char *nt) {
  int i = nonterminal(nt);
  // An unknown nonterminal gives -1, so a misspelt name cannot pass for a node without a rule,
  // which gives 0.
  return i ? _rule(node->state, i) : -1;
}

plan plan_leaf(const attrib_record &r) {
  // The rule stays 0, the mark by which s_reduce_plan copies the record instead of running
  // actions.
  plan p;
  p.leaf = r;
  return p;
}

// Reduces one node of a plan into the record at the top of the stack.
static void s_reduce_plan(const plan &p) {
  // Each call leaves the top one entry higher than it found it. From an empty stack the root takes
  // entry 0 with the top at 1, kid 0 takes entry 1 and kid 1 entry 2, which are the parent's tos+0
  // and tos+1.
  attrib_record *own = ++s_attrib_stack_tos - 1;
  if (p.rule == 0) {
    // The parent's earlier passes may already have written the condition words here, and copying
    // the whole leaf would overwrite them.
    auto logic = own->LOGIC;
    *own = p.leaf;
    own->LOGIC = logic;
    return;
  }
  _action_0(p.rule, p.node);
  if (!p.kids.empty()) {
    s_reduce_plan(p.kids[0]);
    attrib_record *after_kid0 = s_attrib_stack_tos;
    // Pass 1 must see the parent's own top, so it is lowered for the call and then put back for
    // the next kid. Kid 0's own kids start at the entry that is kid 1's, so whatever the parent
    // hands to kid 1 has to be written now, after kid 0.
    s_attrib_stack_tos = own + 1;
    _action_1(p.rule, p.node);
    s_attrib_stack_tos = after_kid0;
    for (size_t k = 1; k < p.kids.size(); ++k)
      s_reduce_plan(p.kids[k]);
    // Each kid raised the top by one; pass 2 expects it just above the parent's record again.
    s_attrib_stack_tos -= p.kids.size();
  }
  _action_2(p.rule, p.node);
  // Kids with rules have stamped their code by now, so a 0 marks elements this rule added or took
  // over unstamped from a leaf.
  for (ocode *oc = own->ilist; oc; oc = oc->next)
    if (oc->rule == 0)
      oc->rule = p.rule;
}

ocode *reduce_plan(const plan &root, const attrib_record *own) {
  reduce_reset_for_tests();
  if (own)
    s_attrib_stack[0] = *own;
  s_reduce_plan(root);
  ocode *code = s_attrib_stack[0].ilist;
  reduce_reset_for_tests();
  return code;
}

std::vector<int> rules_of(const ocode *list) {
  std::vector<int> rules;
  for (; list; list = list->next)
    rules.push_back(list->rule);
  return rules;
}

void ActionTest::SetUp() {
  CodegenTest::SetUp();
  genInitSymbols(cfg_current(), tgt_current());
  n = make_variable("n", NEAR_RANGE);
  f = make_variable("f", FAR_RANGE);
  s = make_variable("s", FAR_RANGE);
}

attrib_record ActionTest::at_loc(symbol_t *sym, int32_t off) {
  attrib_record r{};
  r.loc.sym = sym;
  r.loc.offset = off;
  return r;
}

attrib_record ActionTest::with_code(attrib_record r, int32_t marker) {
  r.ilist = objInst(ikr_MOVLW(marker), 1, "t.c");
  return r;
}

std::vector<std::string> ActionTest::listing(int rule, pcodell_t *node, const attrib_record &k0,
                                             const attrib_record &k1) {
  // The own record stays zeroed; a rule that reads a target from it needs pass2_code.
  action_records in;
  in.kid[0] = k0;
  in.kid[1] = k1;
  return named(run_action(2, rule, node, in).own.ilist);
}

rule_parts split_rule(int rule) {
  std::string text = _string[rule];
  rule_parts parts;
  parts.lhs = text.substr(0, text.find(':'));
  std::string pattern = text.substr(text.find(": ") + 2);
  size_t open = pattern.find('(');
  parts.op = pattern.substr(0, open);
  if (open == std::string::npos)
    return parts;
  // Drops the opening parenthesis and the final character, taken to be its partner: "I_SHL16(a,b)"
  // has 12 characters with the parenthesis at 7, so 3 remain, "a,b".
  std::string inner = pattern.substr(open + 1, pattern.size() - open - 2);
  int depth = 0;
  size_t from = 0;
  // Runs one step past the end so that the last operand, which no comma follows, is stored too.
  for (size_t i = 0; i <= inner.size(); i++) {
    if (i == inner.size() || (inner[i] == ',' && depth == 0)) {
      parts.operands.push_back(inner.substr(from, i - from));
      from = i + 1;
    } else {
      depth += inner[i] == '(' ? 1 : inner[i] == ')' ? -1 : 0;
    }
  }
  return parts;
}

namespace {

// The tab-separated fields of one record.
std::vector<std::string> s_fields(const std::string &line) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
    fields.push_back(line.substr(from, tab - from));
  // The rest after the last tab is stored even when empty, so there is at least one field and f[0]
  // is valid for the caller.
  fields.push_back(line.substr(from));
  return fields;
}

// A field that holds a number; `where` names the record.
int s_number(const std::string &field, const std::string &where) {
  size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(field, &used);
  } catch (const std::logic_error &) {
    used = 0;
  }
  // The whole field must be used up: "12x" stops after 2 of 3 characters and is refused. Empty and
  // out-of-range fields arrive here with 0 used, so every failure names its record.
  if (used == 0 || used != field.size())
    throw std::runtime_error(where + ": " + field + " is not a number");
  return value;
}

std::map<int, grammar_rule> s_read_rules(const std::string &path) {
  std::ifstream in(path);
  if (!in)
    throw std::runtime_error(path + ": cannot read the grammar's rows");
  std::map<int, grammar_rule> rules;
  // Stays valid while rules are added, since a std::map does not move its elements.
  grammar_rule *last = nullptr;
  std::string line;
  for (int lineno = 1; std::getline(in, line); lineno++) {
    if (line.empty() || line[0] == '#')
      continue;
    std::vector<std::string> f = s_fields(line);
    const std::string where = path + ":" + std::to_string(lineno);
    if (f[0] == "rule" && f.size() == 9) {
      grammar_rule &r = rules[s_number(f[1], where)];
      r.number = s_number(f[1], where);
      r.file = f[2];
      r.lhs = f[3];
      r.pattern = f[4];
      r.cost = s_number(f[5], where);
      // A lone "-" stands for an empty field.
      r.test = f[6] == "-" ? "" : f[6];
      r.mode = f[7] == "-" ? "" : f[7];
      r.penalty = s_number(f[8], where);
      last = &r;
    } else if ((f[0] == "action" && f.size() >= 4) || (f[0] == "hook" && f.size() == 4)) {
      // Action and hook records must follow their own rule's record, before the next rule begins.
      if (!last || last->number != s_number(f[1], where))
        throw std::runtime_error(where + ": an action apart from its rule");
      // Keyed by pass, so a later record for the same pass replaces the earlier one.
      rule_action &a = last->actions[s_number(f[2], where)];
      a.family = f[3];
      a.hook = f[0] == "hook";
      a.words.assign(f.begin() + 4, f.end());
    } else {
      throw std::runtime_error(where + ": not a rule or action record");
    }
  }
  return rules;
}

} // namespace

const std::map<int, grammar_rule> &grammar_rules() {
  // Read at the first call and kept; if reading throws, the next call tries again.
  static const std::map<int, grammar_rule> rules = s_read_rules(KR_GRAMMAR_ROWS);
  return rules;
}

std::map<int, int> rule_costs(const std::string &name) {
  std::map<int, int> costs;
  for (const auto &[n, r] : grammar_rules())
    if (r.file == name)
      costs[n] = r.cost;
  return costs;
}

std::map<int, int> rule_counts(const std::string &name) {
  static const std::regex count("(byte_eq|word_eq|byte_above)\\([LR],(0[xX][0-9A-Fa-f]+|[0-9]+)\\)");
  std::map<int, int> counts;
  for (const auto &[n, r] : grammar_rules()) {
    std::smatch m;
    // The first matching condition in the test counts. Base 0 lets stoi take both notations:
    // byte_above(R,0x10) gives 16 + 1 = 17, word_eq(L,5) gives 5.
    if (r.file == name && std::regex_search(r.test, m, count))
      counts[n] = std::stoi(m[2].str(), nullptr, 0) + (m[1].str() == "byte_above" ? 1 : 0);
  }
  return counts;
}

std::map<int, std::vector<std::string>> rule_actions(const std::string &name) {
  std::map<int, std::vector<std::string>> actions;
  for (const auto &[n, r] : grammar_rules()) {
    auto pass2 = r.actions.find(2);
    if (r.file != name || pass2 == r.actions.end() || pass2->second.hook)
      continue;
    // The entry is made only here, so rules without a pass-2 family action are absent rather than
    // empty.
    std::vector<std::string> &words = actions[n];
    words.push_back(pass2->second.family);
    words.insert(words.end(), pass2->second.words.begin(), pass2->second.words.end());
  }
  return actions;
}

void expect_picks(const std::vector<pick> &picks) {
  for (const pick &p : picks) {
    SCOPED_TRACE(p.rule);
    _label(p.tree);
    // A failed expectation does not leave the loop, so the tree is still freed and the remaining
    // picks are tried.
    EXPECT_EQ(chosen(p.tree, p.nt), p.rule);
    pcodellFreeTree(p.tree);
  }
}

std::vector<std::string> marked(const ocode *list) {
  std::vector<std::string> out;
  for (const ocode *oc = list; oc; oc = oc->next) {
    if (oc->type == OC_PUSH_TEMPS) {
      out.push_back("PUSH_TEMPS");
    } else if (oc->type == OC_POP_TEMPS) {
      out.push_back("POP_TEMPS");
    } else if (oc->type == OC_INST) {
      out.push_back(inst_print(oc->data.inst.ins));
    } else {
      std::string element = print_element(oc);
      out.push_back(element.substr(element.find("): ") + 3));
    }
  }
  return out;
}

std::vector<std::string> named(const ocode *list) {
  // Local to the call, so each listing starts again at L1.
  std::map<std::string, std::string> names;
  static const std::regex fresh("__tmplbl_[0-9]+");
  static const std::regex branch("^\\( *[0-9]+\\): OC_([A-Z]+) ");
  std::vector<std::string> out;
  for (const ocode *oc = list; oc; oc = oc->next) {
    std::string line;
    if (oc->type == OC_LABEL) {
      line = std::string(oc->data.label.sym->name) + ":";
    } else {
      // The element is unlinked for a moment so that code_lines prints it alone; the link is
      // restored because the loop goes on through it.
      ocode *alone = const_cast<ocode *>(oc);
      ocode *next = alone->next;
      alone->next = nullptr;
      line = code_lines(alone).at(0);
      alone->next = next;
      std::smatch m;
      // Only pseudo-branches match: "(   3): OC_BZ __tmplbl_7" becomes "bz __tmplbl_7" here and
      // "bz L1" below. Instruction lines stay as they are.
      if (std::regex_search(line, m, branch)) {
        std::string op = m[1].str() == "BRANCH" ? "bra" : m[1].str();
        for (char &ch : op)
          ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        line = op + " " + m.suffix().str();
      }
    }
    std::string renamed;
    std::sregex_iterator it(line.begin(), line.end(), fresh), end;
    size_t last = 0;
    for (; it != end; ++it) {
      // The lookup inserts a missing label, so names.size() already counts it and the first one
      // becomes L1. Later uses find the same name.
      std::string &name = names[it->str()];
      if (name.empty())
        name = "L" + std::to_string(names.size());
      renamed += line.substr(last, it->position() - last) + name;
      last = it->position() + it->length();
    }
    out.push_back(renamed + line.substr(last));
  }
  return out;
}

attrib_record constant_record(int32_t kind, gcnst_value value, int32_t offset) {
  attrib_record c{};
  c.gcnst.type = kind;
  c.gcnst.value = value;
  c.gcnst.offset = offset;
  return c;
}
