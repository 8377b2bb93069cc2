// Declarations in the traditional build: locals without a class take the
// command line's default class (static, overlay or auto), parameters may be
// static (overlay ones become static), a static parameter is passed through
// its alias "__<function>:<number>", auto parameters lie below the frame
// pointer, and data keeps the range it is declared with.
#include <string>

#include "common/cerror.h"
#include "options/options.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trn_decl.h"
#include "translate/trnlayer.h"

// The effective storage class of a declarator.
static uint32_t s_process_sclass(const char *name, uint32_t sclass, const type_t *type, bool file_scope,
                                 bool parameter, bool proto) {
  bool function = trn_is_function_type(type);
  if (sclass == NO_SCLASS && !file_scope && !function) {
    sclass = static_cast<uint32_t>(trn_options().default_local_storage_class);
    if (parameter && sclass == OVERLAY_SCLASS)
      sclass = STATIC_SCLASS;
    return sclass;
  }
  if (parameter && sclass == OVERLAY_SCLASS) {
    // A definition declares each parameter twice, in its prototype and for
    // its body: warn once, at the prototype.
    if (proto)
      post_error(MSG_OVERLAY_MADE_STATIC, name);
    return STATIC_SCLASS;
  }
  if (!file_scope && !function)
    return sclass;
  if (function && !file_scope && sclass == STATIC_SCLASS) {
    post_error(MSG_STORAGE_CLASS_IGNORED, name);
    sclass = NO_SCLASS;
  }
  return trn_outer_sclass(name, sclass, function);
}

// Checks the declared symbol; the first check that fails posts its message
// and refuses the declaration (true). An overlay local marks its function.
static bool s_process_declaration(symbol_t *sym, const type_t *type, bool parameter, bool file_scope) {
  bool function = trn_is_function_type(type);
  uint32_t sclass = sym->data.var.sclass;
  struct check {
    bool fails;
    int message;
  } checks[] = {
      {function && sclass == OVERLAY_SCLASS, MSG_OVERLAY_FUNCTION},
      {parameter && sclass == EXTERN_SCLASS, MSG_EXTERN_NOT_ALLOWED},
      {sclass == OVERLAY_SCLASS && type->range == NEAR_RANGE, MSG_NEAR_OVERLAY_VARIABLE},
      {parameter && type->location == ROM_LOC, MSG_PARAMETER_IN_ROM},
      {!file_scope && !function && type->location == ROM_LOC && sclass != STATIC_SCLASS &&
           sclass != EXTERN_SCLASS,
       MSG_AUTO_LOCAL_IN_ROM},
  };
  for (const check &c : checks)
    if (c.fails) {
      post_error(c.message, sym->name);
      return true;
    }
  if (!file_scope && !function && sclass == OVERLAY_SCLASS) {
    KR_ASSERT(s_current_function != nullptr);
    s_current_function->has_overlay_locals = 1;
  }
  return false;
}

// The alias "__<function>:<number>" of a static or overlay parameter: the
// one already declared, else a new symbol at file scope with the
// parameter's type and class and the function's linkage.
static symbol_t *s_declare_param_alias(symbol_t *function, type_t *type, uint32_t sclass, int number,
                                       int32_t line, const char *file) {
  KR_ASSERT(function != nullptr && function->name != nullptr);
  std::string name = "__" + std::string(function->name) + ":" + std::to_string(number);
  if (symbol_t *existing = sym_lookup_sym(name.c_str(), 2))
    return existing;
  symbol_t *alias = sym_create_symbol(name.c_str(), type, function->linkage, sclass);
  alias->alias_flags |= SYM_IS_ALIAS;
  sym_declare_symbol(alias, 1, line, file);
  return alias;
}

// A function joins the list of its linkage; the static and overlay
// parameters of its prototype get their aliases. A function pointer may not
// have such parameters: 1175, the parameter becomes auto, and true.
static bool s_process_function(symbol_t *sym, int32_t line, const char *file) {
  type_t *type = sym->data.var.type;
  bool is_function = trn_is_function_type(type);
  if (is_function)
    trn_note_function(sym);
  const type_t *function = type;
  while (function != nullptr && function->type != FUNCTION_TYPE)
    function = function->next;
  if (function == nullptr)
    return false;
  bool refused = false;
  int number = 0;
  for (param_t *p = function->data.params; p != nullptr; p = p->next, ++number) {
    KR_ASSERT(p->sclass >= STATIC_SCLASS && p->sclass <= AUTO);
    if (p->sclass == AUTO)
      continue;
    if (!is_function) {
      post_error(MSG_STATIC_PARAMETER_IN_FUNCTION_POINTER, sym->name);
      p->sclass = AUTO;
      refused = true;
    } else if (p->alias == nullptr) {
      p->alias = s_declare_param_alias(sym, p->type, p->sclass, number, line, file);
    }
  }
  return refused;
}

// A parameter: its prototype mark and adjusted type; an auto parameter of a
// definition takes its place in the parameter frame (1301 past 120 bytes
// refuses it), a static one its alias. Every parameter takes a number.
static bool s_process_parameter(symbol_t *sym, bool proto, int32_t line, const char *file) {
  if (proto)
    sym->decl_flags |= DECL_PROTOTYPE_PARAM;
  else
    sym->decl_flags &= static_cast<uint8_t>(~DECL_PROTOTYPE_PARAM);
  sym->data.var.type = trn_adjust_parameter_type(sym->data.var.type);
  bool refused = false;
  switch (sym->data.var.sclass) {
  case AUTO:
    if (!proto)
      refused = trn_allocate_parameter(sym);
    break;
  case STATIC_SCLASS:
  case OVERLAY_SCLASS:
    if (!proto && sym->alias == nullptr)
      sym->alias = s_declare_param_alias(s_current_function, sym->data.var.type, sym->data.var.sclass,
                                         sCurParamNumber, line, file);
    break;
  default:
    KR_ASSERT(!"parameter of an unexpected class");
  }
  ++sCurParamNumber;
  return refused;
}

// Declares a name: the symbol made or merged into, or null when the
// declaration was refused.
symbol_t *trn_declare_sym(const char *name, type_t *type, uint32_t sclass, int proto, int defparam, int32_t line,
                          const char *file) {
  KR_ASSERT(name != nullptr && type != nullptr);
  trn_declarator_place place = trn_place_declarator(type, proto, defparam);
  bool file_scope = place.file_scope;
  bool parameter = place.parameter;
  sclass = s_process_sclass(name, sclass, type, file_scope, parameter, proto != 0);
  if (type->type == BASIC_TYPE && type->data.bt == BT_VOID) {
    post_error(MSG_VOID_OBJECT);
    type = type_copy(int_type);
  }

  symbol_t *sym = trn_enter_declaration(name, type, sclass, file_scope, true, line, file);
  if (sym == nullptr)
    return nullptr;
  if (s_process_declaration(sym, sym->data.var.type, parameter, file_scope))
    return nullptr;
  if (s_process_function(sym, line, file))
    return nullptr;
  if (parameter && s_process_parameter(sym, proto != 0, line, file))
    return nullptr;
  return sym;
}

// A refused prototype parameter takes the default class of locals.
uint32_t trn_refused_parameter_class() {
  return static_cast<uint32_t>(trn_options().default_local_storage_class);
}

// Data keeps its declared range.
uint32_t trn_data_range(uint32_t range) { return range; }

// rom and ram written together conflict in either order; the later word
// wins.
void trn_check_location_conflict(uint32_t pending, uint32_t written) {
  if (pending != NO_LOC && pending != written)
    post_error(MSG_CONFLICTING_ROM_RAM);
}

// An overlay object outside every function: 1155, and it becomes static.
void trn_overlay_outside_function(symbol_t *sym) {
  post_error(MSG_OVERLAY_OUTSIDE_FUNCTION, sym->name);
  sym->data.var.sclass = STATIC_SCLASS;
}

// A function declared but not defined here refers to the aliases of its
// static and overlay parameters in the defining module: they become extern.
static void s_extern_aliases(symbol_t *function) {
  if (function->decl_flags & DECL_FUNCTION_DEFINED)
    return;
  const type_t *type = function->data.var.type;
  if (!trn_is_function_type(type))
    return;
  for (const param_t *p = type->data.params; p != nullptr; p = p->next) {
    if (p->sclass != STATIC_SCLASS && p->sclass != OVERLAY_SCLASS)
      continue;
    KR_ASSERT(p->alias != nullptr);
    p->alias->data.var.sclass = EXTERN_SCLASS;
  }
}

// The end of the module: the aliases of functions only declared become
// references.
void sPostProcessNonStaticFunctions() { trn_for_each_nonstatic_function(s_extern_aliases); }
