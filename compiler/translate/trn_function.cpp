// Function definitions: the state of the function being translated, its
// forward label references and the statement list with its brackets. Each
// build lays out the frames its own way (trn_frame_<mode>.cpp).
#include <cstddef>
#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/cerror.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trn_decl.h"
#include "options/options.h"
#include "translate/trnlayer.h"

symbol_t *s_current_function = nullptr;
symbol_t *sReturnLabel = nullptr;
type_t *sReturnType = nullptr;
int sInFunctionFlag = 0;
int sInFunctionBodyFlag = 0;
int32_t sParamFrameSize = 0;
int32_t sStackFrameSize = 0;

// Labels referenced before their definition, newest last; a definition
// clears its entry (null) rather than moving the newer ones.
static std::vector<symbol_t *> s_forward_references;
// Per name, the positions of its live entries, newest last: a definition
// takes the newest one without comparing names. Label names live as long as
// their records, which are never freed.
static std::unordered_map<std::string_view, std::vector<size_t>> s_forward_positions;
// The entries not yet cleared.
static size_t s_forward_live = 0;

int trnInFunction() { return sInFunctionFlag; }
int trnInFunctionBody() { return sInFunctionBodyFlag; }
symbol_t *trn_return_label() { return sReturnLabel; }
type_t *trn_return_type() { return sReturnType; }
int32_t trn_param_frame_size() { return sParamFrameSize; }

void trn_add_forward_reference(symbol_t *label) {
  s_forward_positions[label->name].push_back(s_forward_references.size());
  s_forward_references.push_back(label);
  ++s_forward_live;
}

// Forgets the newest forward reference to a label of that name: 1 when
// there was one.
int trn_remove_forward_reference(const char *name) {
  auto found = s_forward_positions.find(name);
  if (found == s_forward_positions.end() || found->second.empty())
    return 0;
  s_forward_references[found->second.back()] = nullptr;
  found->second.pop_back();
  --s_forward_live;
  return 1;
}

// Forgets every forward reference.
static void s_clear_forward_references() {
  s_forward_references.clear();
  s_forward_positions.clear();
  s_forward_live = 0;
}

// The function a definition opens when its declarator was refused (its
// message posted: the name of an object, another linkage): a symbol that no
// scope knows, of the refused type (else a function returning int), so that
// the body is still checked while the run already ends in error.
static symbol_t *s_stand_in_function(const char *name) {
  KR_ASSERT(get_error_count() > 0);
  type_t *type = trn_refused_function_type(name);
  if (type == nullptr) {
    type = type_create();
    type->type = FUNCTION_TYPE;
    type->location = ROM_LOC;
    type->range = trnGetDefaultRange(trn_options(), ROM_LOC);
    type->next = type_copy(int_type);
  }
  return sym_create_symbol(name, type, NO_LINKAGE, EXTERN_SCLASS);
}

// Opens a function definition for both builds: the in-function flag, the
// return label, the function's symbol (declared by its declarator) marked
// as defined, and its return type. No forward label reference may remain
// from an earlier function.
symbol_t *trn_open_function(const char *name) {
  KR_ASSERT(s_current_function == nullptr);
  sInFunctionFlag = 1;
  sReturnLabel = trn_internal_label("return");
  s_current_function = sym_lookup_sym(name, 0);
  if (s_current_function == nullptr || !trn_is_function_type(s_current_function->data.var.type))
    s_current_function = s_stand_in_function(name);
  if (s_current_function->decl_flags & DECL_FUNCTION_DEFINED)
    post_error(MSG_REDEFINITION, name);
  else
    s_current_function->decl_flags |= DECL_FUNCTION_DEFINED;
  sReturnType = type_function_return_type(s_current_function->data.var.type);
  // A structure or union returned by value must be complete where the
  // function is defined: after 1165 the definition goes on returning int,
  // so that nothing later sizes the incomplete type.
  if (trn_check_illegal_tag_reference(sReturnType)) {
    type_t *function_type = type_copy(s_current_function->data.var.type);
    function_type->next = type_copy(int_type);
    s_current_function->data.var.type = function_type;
    sReturnType = type_function_return_type(function_type);
  }
  KR_ASSERT(s_forward_live == 0);
  s_clear_forward_references();
  return s_current_function;
}

// Ends a function definition: its brackets around the parameters and the
// body, the return label before the end; labels still only referenced are
// reported.
stmt *trnFunction(symbol_t *function, stmt *params, stmt *body, int32_t line, const char *file, int32_t end_line,
                  const char *end_file) {
  stmt *ret = stmtCreate(ll_label(sReturnLabel, end_line, end_file));
  stmt *begin = stmtCreate(ll_function_begin(function, sParamFrameSize, sStackFrameSize, line, file));
  sInFunctionFlag = 0;
  sInFunctionBodyFlag = 0;
  stmt *list = begin;
  if (params != nullptr)
    stmtAppend(list, params);
  if (body != nullptr)
    stmtAppend(list, body);
  stmtAppend(list, ret);
  stmtAppend(list, stmtCreate(ll_function_end(function, sParamFrameSize, sStackFrameSize, end_line, end_file)));
  for (auto it = s_forward_references.rbegin(); it != s_forward_references.rend(); ++it)
    if (*it != nullptr)
      post_error(MSG_UNDEFINED_LABEL, (*it)->name, function->name);
  s_clear_forward_references();
  s_current_function = nullptr;
  return list;
}
