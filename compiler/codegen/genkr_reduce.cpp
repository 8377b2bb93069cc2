// The reduction driver: the attribute stack and the top-down reduction of a
// labelled statement tree, running each chosen rule's three action passes.
#include "codegen/reduce.h"

#include <cstdio>

#include "codegen/genkr.h"
#include "codegen/genkrtmp.h"
#include "codegen/inst.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "options/options.h"

attrib_record s_attrib_stack[sATTRIBSTACKSIZE];
attrib_record *s_attrib_stack_tos = s_attrib_stack;

// Bytes of the tree that a failed reduction prints: enough to show where
// it failed, however large the statement.
static constexpr size_t REDUCE_DUMP_LIMIT = 4096;

// Depth of the reduction, for the indentation of the -x trace.
static long level = 1;

int _action_0(int rule, pcodell_t *node) {
  match_action action = _action_0_tbl[rule];
  return action ? action(node) : 0;
}

int _action_1(int rule, pcodell_t *node) {
  match_action action = _action_1_tbl[rule];
  return action ? action(node) : 0;
}

int _action_2(int rule, pcodell_t *node) {
  match_action action = _action_2_tbl[rule];
  return action ? action(node) : 0;
}

const char *dbg_brg_rule_string(int rule) { return _string[rule]; }

void sAllocTempStorage(attrib_record *record, int32_t n) {
  record->loc.offset = static_cast<int32_t>(tmp_alloc(static_cast<uint32_t>(n)));
  record->loc.sym = tmp_get_sym();
}

// Translation refuses only the trees that could not be reduced here.
static_assert(PCODELL_DEPTH_LIMIT >= sATTRIBSTACKSIZE, "translation refuses trees that would reduce");

// Pushes the node's record. The node's actions write its own record and up
// to three kid records above it, so a push that leaves no room for them is
// refused rather than letting an action write past the stack: the statement
// nests too deeply to be reduced (1511, then the compilation stops).
static attrib_record *s_push() {
  if (s_attrib_stack_tos + 1 - s_attrib_stack + (sATTRIBMAXKIDS - 1) >= sATTRIBSTACKSIZE) {
    post_error(MSG_OUT_OF_TEMPS);
    throw cerror_abort{};
  }
  ++s_attrib_stack_tos;
  ++level;
  return s_attrib_stack_tos - 1;
}

// Whether the code begins with an instruction of in-line assembly.
static bool s_starts_inline(const ocode *list) {
  return list && list->type == OC_INST && list->data.inst.ins->is_inline;
}

// The last element of the stamped run that starts at `oc`, from the records
// at `records`; null when none starts there or the lists were edited since.
static ocode *s_stamped_run(const ocode *oc, const attrib_record *records, int count) {
  uint64_t edits = ocode_edit_count();
  for (int k = 0; k < count; ++k)
    if (records[k].stamped.first == oc && records[k].stamped.edits == edits)
      return records[k].stamped.last;
  return nullptr;
}

ocode *reduce_stamped_last(const ocode *first) {
  if (!first)
    return nullptr;
  return s_stamped_run(first, s_attrib_stack_tos, sATTRIBMAXKIDS);
}

void reduce_append(ocode *&list, appended_tail &tail, ocode *code) {
  if (code == nullptr)
    return;
  ocode *last = tail.head == list ? tail.last : reduce_stamped_last(list);
  list = objAppendRunAt(list, &last, code, reduce_stamped_last(code));
  tail = {last, list};
}

ocode *reduce_join(ocode *list, ocode *code) {
  appended_tail tail;
  reduce_append(list, tail, code);
  return list;
}

// Gives the code's unstamped elements the rule, stepping over the runs the
// kids' reductions stamped (every element of them is stamped already), and
// records the whole list as stamped.
static void s_stamp(attrib_record *own, int kids, int rule) {
  ocode *last = nullptr;
  for (ocode *oc = own->ilist; oc;) {
    if (ocode *run_last = s_stamped_run(oc, own + 1, kids)) {
      last = run_last;
      oc = run_last->next;
      continue;
    }
    if (oc->rule == 0)
      oc->rule = rule;
    last = oc;
    oc = oc->next;
  }
  own->stamped = {own->ilist, last, ocode_edit_count()};
}

void sReduce(pcodell_t *node, int goal) {
  int rule = _rule(node->state, goal);
  if (rule == 0) {
    pcodell_dbg_dump_tree_bounded(node, REDUCE_DUMP_LIMIT);
    post_error(MSG_INTERNAL, "unable to reduce tree:");
    return;
  }
  const uint16_t *nts = _nts[rule];
  if (gen_options().debug_code_gen_flag) {
    std::printf("%4ld: <%5d>", static_cast<long>(node->line), rule);
    std::printf("%*s", static_cast<int>(4 * level), "");
    std::printf("%s\n", _string[rule]);
  }

  attrib_record *own = s_push();
  if (own == s_attrib_stack)
    ocode_note_edit();
  pcodell_t *kids[sATTRIBMAXKIDS] = {nullptr, nullptr, nullptr};
  _kids(node, rule, kids);

  _action_0(rule, node);
  int kid_count = 0;
  if (nts[0] != 0) {
    sReduce(kids[0], nts[0]);
    attrib_record *after_kid0 = s_attrib_stack_tos;
    s_attrib_stack_tos = own + 1;
    _action_1(rule, node);
    s_attrib_stack_tos = after_kid0;
    int k = 1;
    for (; nts[k] != 0; ++k)
      sReduce(kids[k], nts[k]);
    s_attrib_stack_tos -= k;
    kid_count = k;
  }
  if (!(s_attrib_stack_tos > s_attrib_stack))
    _assert("s_attrib_stack_tos > s_attrib_stack", __FILE__, __LINE__);

  _action_2(rule, node);

  bool root = own == s_attrib_stack;
  // The statement's code is stamped while its kids' runs are whole: the
  // saving code frees the call markers, after which the stamp would walk
  // the whole statement again; the code it adds takes the rule instead.
  s_stamp(own, kid_count, rule);
  if (root && goal == STMT_GOAL && !s_starts_inline(own->ilist))
    own->ilist = tmp_save_and_restore(own->ilist, rule);
  --level;
  if (root) {
    if (goal == STMT_GOAL)
      tmp_clear();
    --s_attrib_stack_tos;
    // The runs recorded here state nothing about the lists once code that
    // does not count its edits (the optimizer) may have run.
    ocode_note_edit();
  }
}

void reduce_reset_for_tests() {
  ocode_note_edit();
  s_attrib_stack_tos = s_attrib_stack;
  level = 1;
}
