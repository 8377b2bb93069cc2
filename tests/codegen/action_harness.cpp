#include "action_harness.h"

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include "std_regex.h"
#include <string>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
#include "front/const.h"
#include "symbols/type.h"
#include "run_program.h"

action_records run_action(int pass, int rule, pcodell_t *node, const action_records &in) {
  reduce_reset_for_tests();
  s_attrib_stack[0] = in.own;
  for (int k = 0; k < sATTRIBMAXKIDS; ++k)
    s_attrib_stack[1 + k] = in.kid[k];
  s_attrib_stack_tos = s_attrib_stack + 1;
  if (pass == 0)
    _action_0(rule, node);
  else if (pass == 1)
    _action_1(rule, node);
  else
    _action_2(rule, node);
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
  _label(tree);
  sReduce(tree, goal);
  return s_attrib_stack[0].ilist;
}

attrib_record reduce_into(pcodell_t *tree, int goal, const attrib_record &own) {
  reduce_reset_for_tests();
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
  std::string name = text.substr(start, text.find('(', start) - start);
  for (int32_t op = LL_FIRST_OPCODE; op <= LL_LAST_OPCODE; op++)
    if (const char *known = pcodell_get_opcode_name(op); known && name == known)
      return op;
  return 0;
}

pcodell_t *long_leaf(int32_t opcode, uint32_t value) {
  pcodell_t *c = tree_node(opcode);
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
  static int made = 0;
  symbol_t *sym = make_variable(("l" + std::to_string(++made)).c_str(), NEAR_RANGE);
  sym->data.var.offset = offset;
  pcodell_t *leaf = tree_node(I_IDSTK);
  leaf->data.expr.var.sym = sym;
  return leaf;
}

pcodell_t *frame_byte(int32_t offset) { return tree_node(I_IND8RAM16, frame_leaf(offset)); }

int nonterminal(const char *nt) {
  for (int i = 1; _ntname[i]; i++)
    if (std::string(_ntname[i]) == nt)
      return i;
  return 0;
}

int chosen(pcodell_t *node, const char *nt) {
  int i = nonterminal(nt);
  return i ? _rule(node->state, i) : -1;
}

plan plan_leaf(const attrib_record &r) {
  plan p;
  p.leaf = r;
  return p;
}

// Reduces one node of a plan into the record at the top of the stack.
static void s_reduce_plan(const plan &p) {
  attrib_record *own = ++s_attrib_stack_tos - 1;
  if (p.rule == 0) {
    auto logic = own->LOGIC;
    *own = p.leaf;
    own->LOGIC = logic;
    return;
  }
  _action_0(p.rule, p.node);
  if (!p.kids.empty()) {
    s_reduce_plan(p.kids[0]);
    attrib_record *after_kid0 = s_attrib_stack_tos;
    s_attrib_stack_tos = own + 1;
    _action_1(p.rule, p.node);
    s_attrib_stack_tos = after_kid0;
    for (size_t k = 1; k < p.kids.size(); ++k)
      s_reduce_plan(p.kids[k]);
    s_attrib_stack_tos -= p.kids.size();
  }
  _action_2(p.rule, p.node);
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
  genInitSymbols();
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
  std::string inner = pattern.substr(open + 1, pattern.size() - open - 2);
  int depth = 0;
  size_t from = 0;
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

std::map<int, int> rule_costs(const std::string &name) {
  std::ifstream in(fixture_dir() + "/../compiler/grammar-extended/" + name);
  static const std::regex row("^ *([0-9]+) +[A-Za-z_0-9]+: +\\S+ +([0-9]+)");
  std::map<int, int> costs;
  std::string line;
  std::smatch m;
  while (std::getline(in, line))
    if (std::regex_search(line, m, row))
      costs[std::stoi(m[1].str())] = std::stoi(m[2].str());
  return costs;
}

std::map<int, int> rule_counts(const std::string &name) {
  std::ifstream in(fixture_dir() + "/../compiler/grammar-extended/" + name);
  static const std::regex row("^ *([0-9]+) .* (byte_eq|word_eq|byte_above)\\([LR],([0-9]+)\\)");
  std::map<int, int> counts;
  std::string line;
  std::smatch m;
  while (std::getline(in, line))
    if (std::regex_search(line, m, row))
      counts[std::stoi(m[1].str())] = std::stoi(m[3].str()) + (m[2].str() == "byte_above" ? 1 : 0);
  return counts;
}

namespace {

// The places of the nonterminals as the %place lines of a grammar folder's
// kinds files give them ("*" matching any run of word characters).
std::vector<std::pair<std::regex, std::string>> s_places(const std::string &folder) {
  std::vector<std::pair<std::regex, std::string>> places;
  for (const char *file : {"genkr-kinds", "genkr-families"}) {
    std::ifstream in(fixture_dir() + "/../compiler/" + folder + "/" + file);
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("%place ", 0) != 0)
        continue;
      std::istringstream fields(line.substr(7));
      std::string place, pattern;
      fields >> place;
      while (fields >> pattern)
        places.emplace_back(std::regex(std::regex_replace(pattern, std::regex("\\*"), "\\w*")), place);
    }
  }
  return places;
}

// The row word as the generator reads it: @N is the place of the rule's
// operand N (0 the left side, then the pattern's nonterminals in order), and
// a place marked with "!" is that place.
std::string s_row_word(std::string word, const std::vector<std::string> &operands,
                       const std::vector<std::pair<std::regex, std::string>> &places) {
  if (!word.empty() && word.back() == '!')
    word.pop_back();
  if (word.size() != 2 || word[0] != '@')
    return word;
  size_t n = static_cast<size_t>(word[1] - '0');
  if (n >= operands.size())
    throw std::invalid_argument("no operand " + word);
  for (const auto &[pattern, place] : places)
    if (std::regex_match(operands[n], pattern))
      return place;
  throw std::invalid_argument("no place for " + operands[n]);
}

} // namespace

std::map<int, std::vector<std::string>> rule_actions(const std::string &name, const std::string &folder) {
  std::ifstream in(fixture_dir() + "/../compiler/" + folder + "/" + name);
  static const std::regex row("^ *([0-9]+) +([a-z][A-Za-z_0-9]*): +(\\S+) .* => ([A-Za-z_0-9]+)(\\((.*)\\))?$");
  static const std::regex word("[^ ,{}]+");
  static const std::regex identifier("[A-Za-z_][A-Za-z_0-9]*");
  const auto places = s_places(folder);
  std::map<int, std::vector<std::string>> actions;
  std::string line;
  std::smatch m;
  while (std::getline(in, line)) {
    if (!std::regex_search(line, m, row))
      continue;
    std::vector<std::string> operands{m[2].str()};
    std::string pattern = m[3].str();
    for (std::sregex_iterator w(pattern.begin(), pattern.end(), identifier), end; w != end; ++w)
      if (std::islower(static_cast<unsigned char>(w->str()[0])))
        operands.push_back(w->str());
    std::vector<std::string> &words = actions[std::stoi(m[1].str())];
    words.push_back(m[4].str());
    std::string args = m[6].str();
    for (std::sregex_iterator w(args.begin(), args.end(), word), end; w != end; ++w)
      words.push_back(s_row_word(w->str(), operands, places));
  }
  return actions;
}

void expect_picks(const std::vector<pick> &picks) {
  for (const pick &p : picks) {
    SCOPED_TRACE(p.rule);
    _label(p.tree);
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
  std::map<std::string, std::string> names;
  static const std::regex fresh("__tmplbl_[0-9]+");
  static const std::regex branch("^\\( *[0-9]+\\): OC_([A-Z]+) ");
  std::vector<std::string> out;
  for (const ocode *oc = list; oc; oc = oc->next) {
    std::string line;
    if (oc->type == OC_LABEL) {
      line = std::string(oc->data.label.sym->name) + ":";
    } else {
      ocode *alone = const_cast<ocode *>(oc);
      ocode *next = alone->next;
      alone->next = nullptr;
      line = code_lines(alone).at(0);
      alone->next = next;
      std::smatch m;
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
