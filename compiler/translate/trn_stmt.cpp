// Statements: labels and goto, in-line assembly, if and if-else, the loops,
// break and continue, switch with its cases, and return. Control flow is
// spelled out with labels, jumps and conditional jumps; every label made
// here is an internal label of the current label scope.
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>

#include "common/cerror.h"
#include "front/pcodehl.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trn_expr.h"
#include "translate/trnlayer.h"

// The innermost open switch statement.
static switch_record_t *sSwitchStack = nullptr;

// The case values of each open switch statement, so that finding a repeated
// one does not walk all the cases before it.
static std::unordered_map<const switch_record_t *, std::unordered_set<int32_t>> sCaseValues;

// A list of the given statements in order; null entries are skipped.
static stmt *s_list(std::initializer_list<stmt *> parts) {
  // A part may itself be a whole list, such as the body of a loop, so a caller can pass blocks and
  // single statements alike. With nothing but null parts the result is null.
  stmt *list = nullptr;
  for (stmt *part : parts) {
    if (part == nullptr)
      continue;
    list = list == nullptr ? part : stmtAppend(list, part);
  }
  return list;
}

static stmt *s_one(pcodell_t *tree) { return stmtCreate(tree); }

// Places a label that exists already: the symbol comes from the caller, which may have jumped to
// it before.
static stmt *s_label(symbol_t *label, int32_t line, const char *file) {
  return s_one(ll_label(label, line, file));
}

static stmt *s_jump(symbol_t *label, int32_t line, const char *file) {
  return s_one(ll_jump_statement(label, line, file));
}

// An I_NOP statement.
static stmt *s_nop(int32_t line, const char *file) { return s_one(trnNop(line, file)); }

// The tree that is true when a condition is false.
static pcodell_t *s_negated_test(pcodell_t *cond, int32_t line, const char *file) {
  // The jumps built here skip code, so a condition is turned round first: "if (a) x" becomes "jump
  // past x when not a".
  return trnTest(trnLogicalNot(cond, line, file), line, file);
}

// ----------------------------------------------------------- labels, goto

stmt *trnLabel(const char *name, stmt *statement, int32_t line, const char *file) {
  symbol_t *label = sym_lookup_label(name);
  // A label found here was either defined earlier or merely jumped to. The forward-reference list
  // tells the two apart.
  bool existed = label != nullptr;
  if (!existed)
    label = sym_create_label(name);
  // The removal stands first in the test so that it runs for a new label too. An existing label
  // that was not waiting for its definition has one already, and that is the redefinition.
  if (!trn_remove_forward_reference(name) && existed)
    post_error(MSG_LABEL_REDEFINITION, name);
  return s_list({s_label(label, line, file), statement});
}

stmt *trnJumpStatement(const char *name, int32_t line, const char *file) {
  symbol_t *label = sym_lookup_label(name);
  if (label == nullptr) {
    label = sym_create_label(name);
    // The name waits here until trnLabel or a label in an assembly block defines it. A second goto
    // to the same name finds the symbol and adds no second reference.
    trn_add_forward_reference(label);
  }
  return s_jump(label, line, file);
}

// Every statement of the block is kept: the first becomes the kid of the
// I_ENUM_LABEL node and the others follow it.
stmt *trnEnumLabel(const char *name, stmt *statement, int32_t line, const char *file) {
  // Unlike trnLabel this does not consult the forward references: an existing label of that name
  // is reported, then used all the same so that the node has a symbol.
  symbol_t *label = sym_lookup_label(name);
  if (label != nullptr)
    post_error(MSG_LABEL_REDEFINITION, name);
  else
    label = sym_create_label(name);
  pcodell_t *kid;
  stmt *rest = nullptr;
  if (statement != nullptr) {
    // The tree and the tail are taken out of the first statement before it is freed, because
    // stmtFreeList would otherwise release them along with it. Just the emptied statement goes.
    kid = statement->tree;
    rest = statement->next;
    statement->tree = nullptr;
    statement->next = nullptr;
    stmtFreeList(statement);
  } else {
    // A label without a statement still needs a kid, so it gets a no-operation.
    kid = trnNop(line, file);
  }
  return s_list({s_one(ll_enum_label(kid, label, line, file)), rest});
}

stmt *trnAssembly(ilist *record, int32_t line, const char *file) {
  // The flag is put on the enclosing function, if there is one, before the block's names are
  // resolved.
  if (s_current_function != nullptr)
    s_current_function->decl_flags |= DECL_HAS_ASM;
  for (ilist *item = record; item != nullptr; item = item->next) {
    if (item->type == LABEL_HINST) {
      // A label of the block shares the label scope with C labels, so a goto may target it and the
      // block may jump to C labels. Defining it settles a pending forward reference; a repeated
      // definition is not reported here.
      symbol_t *label = sym_lookup_label(item->text);
      if (label == nullptr)
        label = sym_create_label(item->text);
      item->label = label;
      trn_remove_forward_reference(item->text);
    } else if (item->type == INST_HINST) {
      for (operandhl *operand = item->operands; operand != nullptr; operand = operand->next) {
        if (operand->name == nullptr)
          continue;
        // Symbols win over labels of the same name. A name that is neither becomes a label
        // awaiting its definition, so an instruction can jump forward to a label that comes later
        // in the block or in the function.
        symbol_t *sym = sym_lookup_sym(operand->name, 0);
        if (sym == nullptr)
          sym = sym_lookup_label(operand->name);
        if (sym == nullptr) {
          sym = sym_create_label(operand->name);
          trn_add_forward_reference(sym);
        }
        operand->symbol = sym;
      }
    } else {
      KR_ASSERT(!"in-line assembly item of an unknown kind");
    }
  }
  // The tree names the block's first instruction (a label record has no
  // line) in the H_ASM node's file: the record's own copy of the name goes
  // with the high-level tree, before code generation.
  for (const ilist *item = record; item != nullptr; item = item->next)
    if (item->type == INST_HINST && item->line > 0) {
      line = item->line;
      break;
    }
  return s_one(ll_assembly(record, line, file));
}

// ----------------------------------------------------------------- if

// The name of a new internal label; the caller frees it.
static char *s_label_name(const char *prefix) { return sGetInternalLabelName(prefix); }

stmt *trnIfStatement(pcodell_t *cond, stmt *then, int32_t line, const char *file) {
  if (!is_type_scalar(cond->type)) {
    post_error(MSG_IF_NOT_SCALAR);
    tx_drop(cond);
    // The guarded statements are kept without their test, so translation goes on after the
    // message.
    return then;
  }
  if (is_pcodell_constant(cond)) {
    bool zero = tx_constant_is_zero(cond);
    tx_drop(cond);
    if (!zero)
      return then;
    // The branch is still translated, behind a jump.
    char *name = s_label_name("if");
    // The jump comes before trnLabel on purpose: it creates the label and its forward reference,
    // and trnLabel then settles that reference. The result for "if (0) x" is: jump L, x, L,
    // no-operation.
    stmt *jump = trnJumpStatement(name, line, file);
    stmt *label = trnLabel(name, s_nop(line, file), line, file);
    std::free(name);
    return s_list({jump, then, label});
  }
  pcodell_t *test = s_negated_test(cond, line, file);
  char *name = s_label_name("if");
  stmt *after = trnLabel(name, s_nop(line, file), line, file);
  std::free(name);
  // The list returned by trnLabel starts with the label statement itself, so its symbol can be
  // read back from the first tree.
  symbol_t *label = after->tree->data.label.sym;
  // Layout: jump to L when the condition is false, the guarded statements, then L with its
  // no-operation.
  return s_list({s_one(ll_if_statement(test, label, line, file)), then, after});
}

stmt *trnIfElseStatement(pcodell_t *cond, stmt *then, stmt *otherwise, int32_t line, const char *file,
                         int32_t else_line, const char *else_file) {
  if (!is_type_scalar(cond->type)) {
    post_error(MSG_IF_NOT_SCALAR);
    tx_drop(cond);
    // The else branch has no place in the result, so it is released here; the then branch is
    // returned and passes to the caller.
    stmtFreeList(otherwise);
    return then;
  }
  // Both labels are made before the condition is examined, so the end label has the lower number,
  // for example "___if_lbl00004" and "___else_lbl00005".
  symbol_t *end = trn_internal_label("if");
  symbol_t *second = trn_internal_label("else");
  if (is_pcodell_constant(cond)) {
    bool zero = tx_constant_is_zero(cond);
    tx_drop(cond);
    if (zero) {
      post_error(MSG_ALWAYS_FALSE);
      // The same layout as for a condition known at run time, with a plain jump to the else branch
      // in place of the test.
      return s_list({s_jump(second, line, file), then, s_jump(end, else_line, else_file),
                     s_label(second, else_line, else_file), otherwise, s_label(end, else_line, else_file)});
    }
    post_error(MSG_ALWAYS_TRUE);
    // The then branch is entered directly, so no label is needed before the else branch, which
    // stays in the list behind the jump to the end.
    return s_list({then, s_jump(end, else_line, else_file), otherwise, s_label(end, else_line, else_file)});
  }
  pcodell_t *test = s_negated_test(cond, line, file);
  // The jump over the else branch belongs to the line before the else.
  int32_t jump_line = else_line > line && else_file == file ? else_line - 1 : else_line;
  return s_list({s_one(ll_if_statement(test, second, line, file)), then, s_jump(end, jump_line, else_file),
                 s_label(second, else_line, else_file), otherwise, s_label(end, else_line, else_file)});
}

// ---------------------------------------------------------------- loops

void trnEnterLoopStatement(const char *kind, symbol_t **continue_label, symbol_t **break_label) {
  *continue_label = trn_internal_label(kind);
  *break_label = trn_internal_label(kind);
  // Both targets must be in place before the body is translated, since break and continue look
  // them up at once. The function that ends the loop pops them and places the two labels.
  sPushBreakTarget(*break_label);
  sPushContinueTarget(*continue_label);
}

// Pops the targets of a loop.
static void s_leave_loop() {
  // The two stacks are popped together for a loop, whereas a switch pushes and pops a break target
  // alone.
  sPopBreakTarget();
  sPopContinueTarget();
}

// The statement that leaves a loop when its negated test holds: a
// conditional jump, nothing (an I_NOP) when the test is always false, a
// jump when it is always true.
static stmt *s_exit_test(pcodell_t *test, symbol_t *target, int32_t line, const char *file) {
  // The jump is taken when the test is true, so the caller chooses the sense: a while loop passes
  // the negated condition and the break label, a do loop the plain condition and its top label.
  if (!is_pcodell_constant(test))
    return s_one(ll_if_statement(test, target, line, file));
  bool zero = tx_constant_is_zero(test);
  tx_drop(test);
  return zero ? s_nop(line, file) : s_jump(target, line, file);
}

stmt *trnWhileStatement(pcodell_t *cond, stmt *body, symbol_t *continue_label, symbol_t *break_label,
                        int32_t line, const char *file) {
  // The targets are popped before the checks, so that a rejected condition leaves the stacks
  // balanced too.
  s_leave_loop();
  KR_ASSERT(continue_label != nullptr && break_label != nullptr);
  if (!is_type_scalar(cond->type)) {
    post_error(MSG_WHILE_NOT_SCALAR);
    tx_drop(cond);
    return body;
  }
  stmt *test = s_exit_test(s_negated_test(cond, line, file), break_label, line, file);
  // The continue label doubles as the top of the loop: a continue evaluates the condition again.
  return s_list({s_label(continue_label, line, file), test, body, s_jump(continue_label, line, file),
                 s_label(break_label, line, file)});
}

stmt *trnDoWhileStatement(pcodell_t *cond, stmt *body, symbol_t *continue_label, symbol_t *break_label,
                          int32_t line, const char *file) {
  s_leave_loop();
  KR_ASSERT(continue_label != nullptr && break_label != nullptr);
  if (!is_type_scalar(cond->type)) {
    post_error(MSG_DO_WHILE_NOT_SCALAR);
    tx_drop(cond);
    return body;
  }
  // The top needs a label of its own, because a continue has to reach the test at the bottom and
  // not the start of the body.
  symbol_t *top = trn_internal_label("do");
  // For "do x while (0)" the test becomes a no-operation and x runs once; for "while (1)" it
  // becomes a plain jump to the top.
  stmt *test = s_exit_test(trnTest(cond, line, file), top, line, file);
  return s_list({s_label(top, line, file), body, s_label(continue_label, line, file), test,
                 s_label(break_label, line, file)});
}

stmt *trnForStatement(pcodell_t *init, pcodell_t *cond, pcodell_t *incr, stmt *body, symbol_t *continue_label,
                      symbol_t *break_label, int32_t line, const char *file) {
  s_leave_loop();
  KR_ASSERT(continue_label != nullptr && break_label != nullptr);
  // An omitted condition counts as true, and as a nonzero constant it yields no test below.
  if (cond == nullptr)
    cond = trnConstant(CONST_SCHAR, 1, line, file);
  if (!is_type_scalar(cond->type)) {
    post_error(MSG_FOR_NOT_SCALAR);
    tx_drop(init);
    tx_drop(cond);
    tx_drop(incr);
    return body;
  }
  symbol_t *top = trn_internal_label("for");
  stmt *test = nullptr;
  if (!is_pcodell_constant(cond)) {
    test = s_one(ll_if_statement(s_negated_test(cond, line, file), break_label, line, file));
  } else {
    // A zero constant leaves through the break label before the body. For a nonzero one the test
    // stays null, and s_list skips it.
    if (tx_constant_is_zero(cond))
      test = s_jump(break_label, line, file);
    tx_drop(cond);
  }
  // The continue label stands before the increment, so a continue still performs it, and the jump
  // to the top then repeats the test but not the initialization.
  return s_list({s_one(init != nullptr ? init : trnNop(line, file)), s_label(top, line, file), test, body,
                 s_label(continue_label, line, file), incr != nullptr ? s_one(incr) : nullptr,
                 s_jump(top, line, file), s_label(break_label, line, file)});
}

stmt *trnBreakStatement(int32_t line, const char *file) {
  symbol_t *target = sTopBreakTarget();
  // A no-operation takes the place of the jump, so the caller still gets a statement.
  if (target == nullptr) {
    post_error(MSG_BREAK_OUTSIDE_LOOP);
    return s_nop(line, file);
  }
  return s_jump(target, line, file);
}

stmt *trnContinueStatement(int32_t line, const char *file) {
  symbol_t *target = sTopContinueTarget();
  // A switch provides no continue target: a continue inside one refers to the enclosing loop, and
  // is reported when there is none.
  if (target == nullptr) {
    post_error(MSG_CONTINUE_OUTSIDE_LOOP);
    return s_nop(line, file);
  }
  return s_jump(target, line, file);
}

// --------------------------------------------------------------- switch

pcodell_t *trnSwitchStatementBegin(pcodell_t *control, int32_t line, const char *file) {
  // The zeroed record starts with no cases and no default label; trnCaseStatement and
  // trnDefaultStatement rely on both being null.
  auto *record = static_cast<switch_record_t *>(std::calloc(1, sizeof(switch_record_t)));
  if (record == nullptr) {
    post_error(MSG_OUT_OF_MEMORY);
    KR_ASSERT(!"out of memory");
  }
  // The open switches form a chain from the innermost outwards, so case and default labels go to
  // the nearest one.
  record->enclosing = sSwitchStack;
  sSwitchStack = record;
  sCaseValues[record].clear();
  if (!ll_is_integral_type(control->type)) {
    // After the message a constant 0 stands in for the control, so the record is complete and the
    // cases and the end of the switch can be handled as usual.
    post_error(MSG_SWITCH_NOT_INTEGER);
    tx_drop(control);
    control = ll_new_signed_const(0, line, file);
  }
  control = trn_integer_promotion(control);
  record->exit_label = trn_internal_label("switchexit");
  // Taken after the promotion, since the case values are converted to this type. The record does
  // not hold the control itself, so the returned tree has to be kept for trnSwitchStatementEnd.
  record->type = type_copy(control->type);
  sPushBreakTarget(record->exit_label);
  return control;
}

stmt *trnCaseStatement(pcodell_t *value, stmt *statement, int32_t line, const char *file) {
  if (!ll_is_integral_type(value->type) || !is_pcodell_constant(value)) {
    post_error(MSG_CASE_NOT_CONSTANT);
    tx_drop(value);
    return statement;
  }
  switch_record_t *record = sSwitchStack;
  if (record == nullptr) {
    post_error(MSG_CASE_OUTSIDE_SWITCH);
    tx_drop(value);
    return statement;
  }
  // Converted before the comparison with earlier cases, so two constants that differ as written
  // but become equal in the control's type count as repeated.
  value = trnCast(value, record->type, line, file);
  const typed_const_t &c = value->data.expr.cnst.value;
  // The number is a 32-bit signed one whatever the type: an unsigned 32-bit 4294967295 is kept as
  // -1. It is read before the tree is dropped, because c refers into that tree.
  int32_t number = ll_is_signed_type(value->type)
                       ? get_signed_constant_value(c.type, c.value.word)
                       : static_cast<int32_t>(get_unsigned_constant_value(c.type, c.value.word));
  tx_drop(value);
  // The insertion both tests and records the value. On a repeat the first case keeps it, and the
  // statement is returned without a label.
  if (!sCaseValues[record].insert(number).second) {
    post_error(MSG_CASE_VALUE_REDEFINITION, static_cast<long>(number));
    return statement;
  }
  char prefix[32];
  // The longest prefix, "case_-2147483648", has 16 characters and fits. The label counter is added
  // to it, so equal values in different switches get distinct names, such as "___case_3_lbl00007".
  std::snprintf(prefix, sizeof prefix, "case_%ld", static_cast<long>(number));
  symbol_t *label = trn_internal_label(prefix);
  auto *cell = static_cast<switch_case_t *>(std::calloc(1, sizeof(switch_case_t)));
  if (cell == nullptr) {
    post_error(MSG_OUT_OF_MEMORY);
    KR_ASSERT(!"out of memory");
  }
  cell->value = number;
  cell->label = label;
  // Cases are put at the front, so the list runs from the last one written to the first.
  cell->next = record->cases;
  record->cases = cell;
  return s_list({s_label(label, line, file), statement});
}

stmt *trnDefaultStatement(stmt *statement, int32_t line, const char *file) {
  switch_record_t *record = sSwitchStack;
  if (record == nullptr) {
    post_error(MSG_DEFAULT_OUTSIDE_SWITCH);
    return statement;
  }
  // The first default stays in force; the statement of a further one is kept without a label.
  if (record->default_label != nullptr) {
    post_error(MSG_MULTIPLE_DEFAULT_LABELS);
    return statement;
  }
  record->default_label = trn_internal_label("default");
  return s_list({s_label(record->default_label, line, file), statement});
}

stmt *trnSwitchStatementEnd(pcodell_t *control, stmt *body, int32_t line, const char *file) {
  switch_record_t *record = sSwitchStack;
  KR_ASSERT(record != nullptr);
  // The enclosing switch becomes current again, and its case values and break target are untouched
  // by what the inner one recorded.
  sSwitchStack = record->enclosing;
  sCaseValues.erase(record);
  sPopBreakTarget();
  // The switch node takes the record with its cases and labels, which is why the record is not
  // freed here. The exit label follows the body, where a break lands.
  return s_list(
      {s_one(ll_switch_statement(control, record, line, file)), body, s_label(record->exit_label, line, file)});
}

// --------------------------------------------------------------- return

// Whether a value of e's type may be returned from a function returning R;
// 2054 is posted for a scalar accepted with a warning.
static bool s_return_accepted(const type_t *r, const pcodell_t *e) {
  const type_t *t = e->type;
  // The tests run from the plainly allowed pairs to the doubtful ones, and the first match
  // decides. Moving the last scalar test up would give a warning for pairs that are accepted
  // silently now.
  if (ll_is_arith_type(r) && ll_is_arith_type(t))
    return true;
  if (tx_is_struct_or_union(r) && tx_is_struct_or_union(t) && r->data.sue.tag->kind == t->data.sue.tag->kind &&
      are_types_compatible(r, t, 0))
    return true;
  if (tx_pointees_compatible(r, t, 0))
    return true;
  // A pointer to void matches another pointer when const, volatile and the place of the pointed-to
  // data agree.
  if (tx_one_points_to_void(r, t) && r->next->is_const == t->next->is_const &&
      r->next->is_volatile == t->next->is_volatile && tx_same_place(r->next, t->next))
    return true;
  // Returning the constant 0 as a pointer is silent; returning 5 fails this test and is accepted
  // with the warning below.
  if (ll_is_pointer_type(r) && tx_constant_is_zero(e))
    return true;
  if (is_type_scalar(r) && is_type_scalar(t)) {
    post_error(MSG_SUSPICIOUS_POINTER_CONVERSION);
    return true;
  }
  return false;
}

stmt *trnReturnStatement(pcodell_t *value, int32_t line, const char *file) {
  type_t *r = trn_return_type();
  symbol_t *label = trn_return_label();
  if (value == nullptr) {
    // The message does not replace the jump: the function is left through the return label either
    // way.
    if (!tx_is_void(r))
      post_error(MSG_RETURN_VALUE_EXPECTED);
    return s_jump(label, line, file);
  }
  if (tx_is_void(r)) {
    // The value is not evaluated.
    post_error(MSG_UNEXPECTED_RETURN_VALUE);
    tx_drop(value);
    return s_jump(label, line, file);
  }
  // The null check comes first because s_return_accepted reads the value's type.
  if (value->type == nullptr || !s_return_accepted(r, value)) {
    post_error(MSG_RETURN_TYPE_MISMATCH);
    tx_drop(value);
    return s_jump(label, line, file);
  }
  // A structure or union is passed on without a cast, having been accepted as compatible already.
  if (is_type_scalar(r))
    value = trnCast(value, r, line, file);
  return s_one(trn_return_node(value, label, line, file));
}
