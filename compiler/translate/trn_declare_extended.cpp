// Declarations in the extended build: locals without a class and all
// parameters are auto (static and overlay parameters too, overlay locals
// with 2100), auto objects are far, and data memory is far in pointers,
// arrays and addresses.
#include <cstdlib>

#include "common/cerror.h"
#include "options/options.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trn_decl.h"
#include "translate/trnlayer.h"

// The storage class of a declaration after the defaults and corrections of
// its context.
static uint32_t s_process_sclass(const char *name, uint32_t sclass, const type_t *type, bool file_scope,
                                 bool parameter, bool proto) {
  bool function = trn_is_function_type(type);
  if (sclass == NO_SCLASS && !function && (trnInFunction() || parameter))
    sclass = AUTO;
  if (parameter) {
    if (sclass == STATIC_SCLASS) {
      if (proto)
        post_error(MSG_STATIC_PARAMETER_MADE_AUTO, name);
      sclass = AUTO;
    } else if (sclass == OVERLAY_SCLASS) {
      if (proto)
        post_error(MSG_OVERLAY_MADE_AUTO, name);
      sclass = AUTO;
    }
  }
  if (!file_scope && !parameter) {
    if (function && sclass == STATIC_SCLASS) {
      post_error(MSG_STORAGE_CLASS_IGNORED, name);
      sclass = NO_SCLASS;
    }
  }
  if (file_scope || function)
    return trn_outer_sclass(name, sclass, function);
  return sclass;
}

// Checks the declared symbol; true refuses the declaration.
static bool s_process_declaration(symbol_t *sym, const type_t *type, bool parameter, bool file_scope) {
  bool function = trn_is_function_type(type);
  uint32_t &sclass = sym->data.var.sclass;
  if (function && sclass == OVERLAY_SCLASS) {
    post_error(MSG_OBSOLETE_OVERLAY, sym->name);
    sclass = NO_SCLASS;
    return true;
  }
  if (parameter && sclass == EXTERN_SCLASS) {
    post_error(MSG_EXTERN_NOT_ALLOWED, sym->name);
    return true;
  }
  if (sclass == OVERLAY_SCLASS && !file_scope) {
    post_error(MSG_OVERLAY_MADE_AUTO, sym->name);
    sclass = AUTO;
  }
  if (parameter && type->location == ROM_LOC) {
    post_error(MSG_PARAMETER_IN_ROM, sym->name);
    return true;
  }
  if (!file_scope && !function && type->location == ROM_LOC && sclass != STATIC_SCLASS &&
      sclass != EXTERN_SCLASS) {
    post_error(MSG_AUTO_LOCAL_IN_ROM, sym->name);
    return true;
  }
  return false;
}

// A parameter: arrays and functions become pointers; a parameter of a
// definition joins the list that gets the frame offsets.
static void s_process_parameter(symbol_t *sym, bool proto) {
  KR_ASSERT(sym->data.var.sclass == AUTO);
  if (proto)
    sym->decl_flags |= DECL_PROTOTYPE_PARAM;
  sym->data.var.type = trn_adjust_parameter_type(sym->data.var.type);
  if (!proto) {
    auto *cell = static_cast<trn_param_cell *>(std::calloc(1, sizeof(trn_param_cell)));
    if (cell == nullptr) {
      post_error(MSG_OUT_OF_MEMORY);
      KR_ASSERT(!"out of memory");
    }
    cell->sym = sym;
    cell->next = s_param_list;
    s_param_list = cell;
  }
  ++sCurParamNumber;
}

// Declares a name: the symbol made or merged into, or null when the
// declaration was dropped.
symbol_t *trn_declare_sym(const char *name, type_t *type, uint32_t sclass, int proto, int defparam, int32_t line,
                          const char *file) {
  KR_ASSERT(name != nullptr && type != nullptr);
  trn_declarator_place place = trn_place_declarator(type, proto, defparam);
  bool file_scope = place.file_scope;
  bool parameter = place.parameter;
  sclass = s_process_sclass(name, sclass, type, file_scope, parameter, proto);
  if (sclass == AUTO) {
    if (proto && type->range == NEAR_RANGE)
      post_error(MSG_NEAR_AUTO_IGNORED, name);
    type->range = FAR_RANGE;
  }
  if (type->type == BASIC_TYPE && type->data.bt == BT_VOID) {
    post_error(MSG_VOID_OBJECT);
    type = type_copy(int_type);
  }

  symbol_t *sym = trn_enter_declaration(name, type, sclass, file_scope, false, line, file);
  if (sym == nullptr)
    return nullptr;
  if (s_process_declaration(sym, sym->data.var.type, parameter, file_scope))
    return nullptr;
  if (trn_is_function_type(sym->data.var.type))
    trn_note_function(sym);
  if (parameter)
    s_process_parameter(sym, proto != 0);
  return sym;
}

// A refused prototype parameter is auto, like every parameter here.
uint32_t trn_refused_parameter_class() { return AUTO; }

// Data memory is far wherever its address is taken or carried.
uint32_t trn_data_range(uint32_t) { return FAR_RANGE; }

// ram after rom conflicts; the later word wins.
void trn_check_location_conflict(uint32_t pending, uint32_t written) {
  if (written == RAM_LOC && pending == ROM_LOC)
    post_error(MSG_CONFLICTING_ROM_RAM);
}

// Overlay is for locals: 1304, and the object has no class.
void trn_overlay_outside_function(symbol_t *sym) {
  post_error(MSG_OBSOLETE_OVERLAY, sym->name);
  sym->data.var.sclass = NO_SCLASS;
}

// The extended build has no parameter aliases to settle.
void sPostProcessNonStaticFunctions() {}
