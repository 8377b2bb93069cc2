// Function definitions: the state of the function being translated, its
// frame of parameters and the statement list with its brackets.
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "common/cerror.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trnlayer.h"

// Largest frame of parameters, frame pointer and automatic locals.
static constexpr int32_t MAX_FRAME_SIZE = 96;

symbol_t *s_current_function = nullptr;
static symbol_t *sReturnLabel = nullptr;
static type_t *sReturnType = nullptr;
static int sInFunctionFlag = 0;
static int sInFunctionBodyFlag = 0;
static int32_t s_param_frame_size = 0;
static int32_t s_stack_frame_size = 0;

// Labels referenced before their definition, newest last.
static std::vector<symbol_t *> s_forward_references;

int trnInFunction() { return sInFunctionFlag; }
int trnInFunctionBody() { return sInFunctionBodyFlag; }
symbol_t *trn_return_label() { return sReturnLabel; }
type_t *trn_return_type() { return sReturnType; }
int32_t trn_param_frame_size() { return s_param_frame_size; }

// Gives an automatic local its frame offset after the parameters and the
// frame pointer; a frame above 96 bytes is message 1300.
void trn_allocate_local(symbol_t *sym) {
  auto pointer_size = static_cast<int32_t>(ll_get_frame_pointer_size());
  sym->data.var.offset = s_param_frame_size + s_stack_frame_size + pointer_size;
  s_stack_frame_size += static_cast<int32_t>(ll_sizeof_type(sym->data.var.type));
  if (s_param_frame_size + pointer_size + s_stack_frame_size > MAX_FRAME_SIZE)
    post_error(1300);
}

void trn_add_forward_reference(symbol_t *label) { s_forward_references.push_back(label); }

// Forgets the newest forward reference to a label of that name: 1 when
// there was one.
int trn_remove_forward_reference(const char *name) {
  for (auto it = s_forward_references.rbegin(); it != s_forward_references.rend(); ++it)
    if (std::strcmp((*it)->name, name) == 0) {
      s_forward_references.erase(std::next(it).base());
      return 1;
    }
  return 0;
}

// Starts a function definition: the return label, the function's symbol
// (declared by its declarator) marked as defined, and its return type.
symbol_t *trn_begin_function(const char *name, int32_t, const char *) {
  KR_ASSERT(s_current_function == nullptr);
  sCurParamNumber = 0;
  sInFunctionFlag = 1;
  sReturnLabel = trn_internal_label("return");
  s_current_function = sym_lookup_sym(name, 0);
  KR_ASSERT(s_current_function != nullptr);
  if (s_current_function->decl_flags & DECL_FUNCTION_DEFINED)
    post_error(1504, name);
  else
    s_current_function->decl_flags |= DECL_FUNCTION_DEFINED;
  sReturnType = type_function_return_type(s_current_function->data.var.type);
  KR_ASSERT(s_forward_references.empty());
  return s_current_function;
}

// Starts the body: the parameters get their frame offsets, the last
// declared one at offset 0.
void trn_begin_function_body() {
  sInFunctionBodyFlag = 1;
  s_param_frame_size = 0;
  while (s_param_list != nullptr) {
    trn_param_cell *cell = s_param_list;
    s_param_list = cell->next;
    cell->sym->data.var.offset = s_param_frame_size;
    s_param_frame_size += static_cast<int32_t>(ll_sizeof_type(cell->sym->data.var.type));
    if (s_param_frame_size > MAX_FRAME_SIZE)
      post_error(1300);
    std::free(cell);
  }
  s_stack_frame_size = 0;
}

// Ends a function definition: its brackets around the parameters and the
// body, the return label before the end; labels still only referenced are
// reported.
stmt *trnFunction(symbol_t *function, stmt *params, stmt *body, int32_t line, const char *file,
                  int32_t end_line, const char *end_file) {
  stmt *ret = stmtCreate(ll_label(sReturnLabel, end_line, end_file));
  stmt *begin =
      stmtCreate(ll_function_begin(function, s_param_frame_size, s_stack_frame_size, line, file));
  sInFunctionFlag = 0;
  sInFunctionBodyFlag = 0;
  stmt *list = begin;
  if (params != nullptr)
    stmtAppend(list, params);
  if (body != nullptr)
    stmtAppend(list, body);
  stmtAppend(list, ret);
  stmtAppend(list, stmtCreate(ll_function_end(function, s_param_frame_size, s_stack_frame_size,
                                              end_line, end_file)));
  for (auto it = s_forward_references.rbegin(); it != s_forward_references.rend(); ++it)
    post_error(1111, (*it)->name, function->name);
  s_forward_references.clear();
  s_current_function = nullptr;
  return list;
}
