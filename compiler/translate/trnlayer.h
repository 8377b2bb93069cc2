// The translator's operations that the tree grammar's actions call: the
// translation unit and function definitions, declarations, statements,
// initializers, expressions, pragmas and string literals, and the module
// state they share.
#pragma once

#include <cstdint>

#include "front/semval.h"
#include "translate/pcodell.h"

struct ilist;
struct kr_options;
struct param_t;
struct pcodehl;
struct symbol_t;
struct type_t;
struct typehl;

// An item of an initializer: a value or a braced list (translated
// initializers, consumed by trnProcessInitializers).
struct trn_init_item;

// ------------------------------------------------------------ module state

// The settings that the translation unit was opened with (trnInitialize).
const kr_options &trn_options();

// The symbol "__VoidSym", made by trnInitialize.
extern symbol_t *VoidSym;

// Takes the unit's settings and creates the predefined types and VoidSym
// (once per compilation).
void trnInitialize(const kr_options &options);

// "___<prefix>_lbl<counter>" as an owned string (free with std::free).
char *sGetInternalLabelName(const char *prefix);
// A new label symbol with an internal name in the current label scope.
symbol_t *trn_internal_label(const char *prefix);

// Break and continue targets of the loops and switches being translated.
void sPushBreakTarget(symbol_t *label);
void sPushContinueTarget(symbol_t *label);
void sPopBreakTarget();
void sPopContinueTarget();
symbol_t *sTopBreakTarget();
symbol_t *sTopContinueTarget();

// Functions declared so far, by linkage (for the end-of-file checks).
void trn_note_function(symbol_t *function);

// The constant value of a high-level constant expression (array sizes,
// bit-field widths, enumerator values); the constant 0 after message 1219
// when it is not one.
pcodell_t *s_constant_expression(pcodehl *tree);

// ----------------------------------------------- unit and function bodies

stmt *trnPostProcess(stmt *list);
symbol_t *trn_begin_function(const char *name, int32_t line, const char *file);
void trn_begin_function_body();
stmt *trnFunction(symbol_t *function, stmt *params, stmt *body, int32_t line, const char *file, int32_t end_line,
                  const char *end_file);
// Stores each call result of at most four bytes whose member's address is
// used as a value into a hidden local of the function, before its frame
// is closed, and drops the member of a one-byte result whose value is
// unused; first it places the values of commas (trn_place_comma_values).
void trn_hold_register_results(stmt *body);
// A hidden auto local for a structure value of the statement being walked
// by trn_hold_register_results (the holders of one statement share no
// bytes; later statements reuse them).
symbol_t *trn_result_holder(const type_t *type, int32_t line, const char *file);
// Whether a comma's last operand (through commas) computes a structure
// into the place that takes the value: a call's result wider than four
// bytes, or a conditional's of such structures.
bool trn_is_placed_comma(const pcodell_t *node);
// Moves the left operands of such commas out around the node that takes
// the value, or holds the value in a hidden local where nothing may run
// ahead of it; the statement's new tree.
pcodell_t *trn_place_comma_values(pcodell_t *tree);
int trnInFunction();
int trnInFunctionBody();
// The current function's return label, a copy of its return type and its
// parameter frame size.
symbol_t *trn_return_label();
type_t *trn_return_type();
int32_t trn_param_frame_size();
// Gives an automatic local its frame offset and grows the frame (message
// 1300 past the build's limit).
void trn_allocate_local(symbol_t *sym);
// The return node of a checked value (null: none) for the build's frame.
pcodell_t *trn_return_node(pcodell_t *value, symbol_t *label, int32_t line, const char *file);
// Opens a function definition in both builds (flag, return label, defined
// mark, return type) and returns the function's symbol.
symbol_t *trn_open_function(const char *name);
// The traditional build's openings of a definition and of its body.
symbol_t *trnBeginFunction(const char *name);
void trnBeginFunctionBody();
// Labels referenced before their definition.
void trn_add_forward_reference(symbol_t *label);
int trn_remove_forward_reference(const char *name);
// Calls `visit` for each function with internal linkage, newest first.
void trn_for_each_static_function(void (*visit)(symbol_t *));
// Set while the parameters of a function declarator are declared.
extern int sInPrototypeFlag;
// The function being defined, null outside a definition, with its return
// label and type, the in-function and in-body flags, and the bytes of its
// auto parameters (or of a wide return value) and of its auto locals.
extern symbol_t *s_current_function;
extern symbol_t *sReturnLabel;
extern type_t *sReturnType;
extern int sInFunctionFlag;
extern int sInFunctionBodyFlag;
extern int32_t sParamFrameSize;
extern int32_t sStackFrameSize;

// ------------------------------------------------------------ declarations

type_t *trnResolveType(typehl *list, int32_t line, const char *file);
uint32_t trnResolveSclass(typehl *list);
symbol_t *trn_declare_sym(const char *name, type_t *type, uint32_t sclass, int proto, int defparam, int32_t line,
                          const char *file);
void *trnDeclareType(type_t *type);
void trn_declare_tag_only(typehl *list);
stmt *trnProcessInitializers(symbol_t *sym, trn_init_item *init);
trn_init_item *trnInitializerValue(pcodell_t *value);
trn_init_item *trnInitializerList(trn_init_item *first, trn_init_item *second, int braced);
void trnFreeInitializerItems(trn_init_item *items);
// Frees the initializer items not freed yet (after a stopped translation).
void trn_release_initializer_items();
// Frees the interrupt records that no function took.
void trn_release_interrupts();
int trn_check_illegal_tag_reference(const type_t *type);
void print_symbol(const char *prefix, const char *name, const type_t *type, uint32_t sclass, uint32_t linkage,
                  int32_t line, const char *file);

// Parameters of the function being defined, newest first, and the number
// of parameters processed for the current function.
struct trn_param_cell {
  symbol_t *sym;
  trn_param_cell *next;
};
extern trn_param_cell *s_param_list;
extern int sCurParamNumber;

// -------------------------------------------------------------- statements

pcodell_t *trnNop(int32_t line, const char *file);
// The in-line assembly block `record` of the H_ASM node at line and file.
stmt *trnAssembly(ilist *record, int32_t line, const char *file);
stmt *trnCompoundStatement(stmt *statements, stmt *declarations);
stmt *trnLabel(const char *name, stmt *statement, int32_t line, const char *file);
stmt *trnJumpStatement(const char *name, int32_t line, const char *file);
stmt *trnEnumLabel(const char *text, stmt *statement, int32_t line, const char *file);
stmt *trnIfStatement(pcodell_t *cond, stmt *then, int32_t line, const char *file);
stmt *trnIfElseStatement(pcodell_t *cond, stmt *then, stmt *otherwise, int32_t line, const char *file,
                         int32_t else_line, const char *else_file);
void trnEnterLoopStatement(const char *kind, symbol_t **continue_label, symbol_t **break_label);
stmt *trnWhileStatement(pcodell_t *cond, stmt *body, symbol_t *continue_label, symbol_t *break_label,
                        int32_t line, const char *file);
stmt *trnDoWhileStatement(pcodell_t *cond, stmt *body, symbol_t *continue_label, symbol_t *break_label,
                          int32_t line, const char *file);
stmt *trnForStatement(pcodell_t *init, pcodell_t *cond, pcodell_t *incr, stmt *body, symbol_t *continue_label,
                      symbol_t *break_label, int32_t line, const char *file);
stmt *trnBreakStatement(int32_t line, const char *file);
stmt *trnContinueStatement(int32_t line, const char *file);
pcodell_t *trnSwitchStatementBegin(pcodell_t *control, int32_t line, const char *file);
stmt *trnCaseStatement(pcodell_t *value, stmt *statement, int32_t line, const char *file);
stmt *trnDefaultStatement(stmt *statement, int32_t line, const char *file);
stmt *trnSwitchStatementEnd(pcodell_t *control, stmt *body, int32_t line, const char *file);
stmt *trnReturnStatement(pcodell_t *value, int32_t line, const char *file);

// ------------------------------------------------------------- expressions

int trnConfirmLval(pcodell_t *node);
pcodell_t *trnLvalueToRvalue(pcodell_t *node, int32_t line, const char *file);
pcodell_t *trnAdd(pcodell_t *a, pcodell_t *b, int flag, int32_t line, const char *file);
pcodell_t *trnSub(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnMul(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnDiv(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnMod(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnBitwiseAnd(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnBitwiseOr(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnBitwiseXor(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnShiftLeft(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnShiftRight(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnBitwiseNot(pcodell_t *a, int32_t line, const char *file);
pcodell_t *trnAssign(pcodell_t *a, pcodell_t *b, int flag, int32_t line, const char *file);
pcodell_t *trnAddAssign(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnSubAssign(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnMulAssign(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnDivAssign(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnModAssign(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnShiftLeft_assign(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnShiftRight_assign(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnAndAssign(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnOrAssign(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnXorAssign(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnEqual(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnNotEqual(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnLessThan(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnLessThanEqual(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnGreaterThan(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnGreaterThanEqual(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trn_logical_or(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnLogicalAnd(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnConditional(pcodell_t *c, pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnCommaExpression(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
// The tree of an expression whose value is unused.
pcodell_t *trn_discard_value(pcodell_t *e);
pcodell_t *trnIdent(const char *name, int flag, int is_called, int32_t line, const char *file);
pcodell_t *trnIndir(pcodell_t *a, int32_t line, const char *file);
pcodell_t *trnReference(pcodell_t *a, int32_t line, const char *file);
pcodell_t *trnIndex(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *trnLogicalNot(pcodell_t *a, int32_t line, const char *file);
pcodell_t *trnUnaryPlus(pcodell_t *a, int32_t line, const char *file);
pcodell_t *trnUnaryMinus(pcodell_t *a, int32_t line, const char *file);
pcodell_t *trnPreIncrement(pcodell_t *a, int32_t line, const char *file);
pcodell_t *trnPostIncrement(pcodell_t *a, int32_t line, const char *file);
pcodell_t *trnPreDecrement(pcodell_t *a, int32_t line, const char *file);
pcodell_t *trnPostDecrement(pcodell_t *a, int32_t line, const char *file);
pcodell_t *trnMemberAccess(pcodell_t *a, const char *name, int is_dot, int32_t line, const char *file);
pcodell_t *trnCast(pcodell_t *a, type_t *type, int32_t line, const char *file);
pcodell_t *trnConstant(uint32_t code, uint32_t value, int32_t line, const char *file);
pcodell_t *trnSizeofExpression(pcodell_t *a, int32_t line, const char *file);
pcodell_t *trnITTYPEExpression(pcodell_t *a, int32_t line, const char *file);
pcodell_t *trn_sizeof_type(typehl *list, int32_t line, const char *file);
pcodell_t *trn_call(pcodell_t *function, pcodell_t *args, int32_t line, const char *file);
pcodell_t *trnArg(pcodell_t *value, param_t *param, pcodell_t *callee, int number, int extra_allowed,
                  int32_t line, const char *file);

// ------------------------------------------------- pragmas, string literals

pcodell_t *trnPragma(const semval_t &record, int32_t line, const char *file);
pcodell_t *trnStringLiteral(const char *bytes, uint32_t length, int32_t line, const char *file);
