// What the declaration files of the translator share among themselves: the
// type builder's word checks and the definitions of structures, unions and
// enumerations.
#pragma once

#include <cstdint>

struct enumeratorhl;
struct sue_def_t;
struct type_t;
struct typehl;

// Whether a declarator word may follow in a type builder's state.
int sTransitionOk(int state, int32_t kind);
// Applies one base word (char .. long) to a basic node.
void sAddTypename(type_t *node, int32_t kind);
// Defines a structure (kind 0) or union (kind 1) from its member words.
sue_def_t *sDefineSUEtype(uint32_t kind, typehl *members, int32_t line, const char *file);
// Frees a structure or union definition that no tag holds: its member
// records and their names (the member types are shared and stay).
void sFreeSUEdefinition(sue_def_t *definition);
// Defines an enumeration from its enumerators.
sue_def_t *sDefineEnum(enumeratorhl *enumerators, int32_t line, const char *file);

struct pcodell_t;
struct param_t;
struct symbol_t;

// ------------------------------------------ shared by the builds' variants

// Calls `visit` for each function without internal linkage, newest first.
void trn_for_each_nonstatic_function(void (*visit)(symbol_t *));
// True for a type chain whose outermost node is a function.
bool trn_is_function_type(const type_t *type);
// The class at file scope and of a function anywhere (auto refused, a
// function extern by default).
uint32_t trn_outer_sclass(const char *name, uint32_t sclass, bool function);
// A parameter's type as declared: arrays and functions become pointers.
type_t *trn_adjust_parameter_type(type_t *type);
// Where a declarator stands, its type adjusted when it is a parameter.
struct trn_declarator_place {
  bool file_scope;
  bool parameter;
};
trn_declarator_place trn_place_declarator(type_t *&type, int proto, int defparam);
// Lookup, linkage, redeclaration checks, merge or creation of a declared
// name; null when the redeclaration is refused.
symbol_t *trn_enter_declaration(const char *name, type_t *type, uint32_t sclass, bool file_scope,
                                bool print_refusal, int32_t line, const char *file);
// The type of the latest file-scope function declarator when it was
// refused and declared `name`, else null: the type that the definition it
// heads is translated with.
type_t *trn_refused_function_type(const char *name);

// ------------------------------------------- each build's own (variants)

// The class of a prototype parameter's record whose declaration was
// refused.
uint32_t trn_refused_parameter_class();
// The range that a data-memory object or pointee of the given range keeps
// in pointers, arrays and addresses (the extended build makes it far).
uint32_t trn_data_range(uint32_t range);
// Reports the location qualifier `written` that follows the pending one.
void trn_check_location_conflict(uint32_t pending, uint32_t written);
// An overlay object met outside any function: its message, its class.
void trn_overlay_outside_function(symbol_t *sym);
// The end of the module for the functions without internal linkage.
void sPostProcessNonStaticFunctions();
// The argument node of a checked and converted value for the parameter
// record (null when there is none) of a call of `callee`.
pcodell_t *trn_pass_argument(pcodell_t *value, const param_t *param, const pcodell_t *callee, int32_t line,
                             const char *file);
// The argument list of a call in the order its code is to run (the
// traditional build moves the assignments to parameter aliases after the
// calls of the other arguments).
pcodell_t *trn_order_arguments(pcodell_t *args, int32_t line, const char *file);
// Records a call through the function expression in the current
// function's call list.
void trn_record_call(const pcodell_t *function);
// Places an auto parameter of a definition in the parameter frame; true
// after 1301 (traditional build).
bool trn_allocate_parameter(symbol_t *sym);
