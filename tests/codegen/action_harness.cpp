#include "action_harness.h"

#include <string>

#include "codegen/genkr.h"
#include "codegen/match.h"
#include "symbols/type.h"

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

int chosen_rule(pcodell_t *node, const char *nt) {
  for (int i = 1; _ntname[i]; i++)
    if (std::string(_ntname[i]) == nt)
      return _rule(node->state, i);
  return -1;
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
