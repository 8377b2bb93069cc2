// Declaring a name, what both builds share: the lists of declared
// functions, linkage, redeclaration checks and merges, the adjustment of
// parameter types, and the -l print of declared symbols. Storage classes,
// the checks of the declared symbol and parameters are each build's own
// (trn_declare_<mode>.cpp).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/cerror.h"
#include "options/options.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trn_decl.h"
#include "translate/trnlayer.h"

trn_param_cell *s_param_list = nullptr;
int sCurParamNumber = 0;

// Functions declared in the file, by linkage, newest first.
struct trn_function_cell {
  symbol_t *sym;
  trn_function_cell *next;
};
static trn_function_cell *sStaticFunctionList = nullptr;
static trn_function_cell *sNonStaticFunctionList = nullptr;

// Pushes a function onto the list of its linkage (at every declaration).
void trn_note_function(symbol_t *function) {
  auto *cell = static_cast<trn_function_cell *>(std::calloc(1, sizeof(trn_function_cell)));
  if (cell == nullptr) {
    post_error(MSG_OUT_OF_MEMORY);
    KR_ASSERT(!"out of memory");
  }
  cell->sym = function;
  trn_function_cell *&list = function->linkage == INTERNAL_LINKAGE ? sStaticFunctionList : sNonStaticFunctionList;
  cell->next = list;
  list = cell;
}

// Calls `visit` for each function with internal linkage, newest first.
void trn_for_each_static_function(void (*visit)(symbol_t *)) {
  for (trn_function_cell *c = sStaticFunctionList; c != nullptr; c = c->next)
    visit(c->sym);
}

// Calls `visit` for each function without internal linkage, newest first.
void trn_for_each_nonstatic_function(void (*visit)(symbol_t *)) {
  for (trn_function_cell *c = sNonStaticFunctionList; c != nullptr; c = c->next)
    visit(c->sym);
}

// True for a type chain whose outermost node is a function.
bool trn_is_function_type(const type_t *type) { return type != nullptr && type->type == FUNCTION_TYPE; }

// 1 after message 1165 when the type (or an array's element) is a
// structure or union whose tag has no definition; a pointer to one is fine.
int trn_check_illegal_tag_reference(const type_t *type) {
  for (const type_t *t = type; t != nullptr; t = t->next) {
    if (t->type == SUE_TYPE) {
      const tag_t *tag = t->data.sue.tag;
      if (tag != nullptr && tag->kind != ENUM_TAG && tag->type == nullptr) {
        post_error(MSG_INCOMPLETE_TAG_REFERENCE, tag->name);
        return 1;
      }
      return 0;
    }
    if (t->type != ARRAY_TYPE)
      return 0;
  }
  return 0;
}

// A declaration without declarator: the tag it names is already defined.
void *trnDeclareType(type_t *) { return nullptr; }

// The linkage of a declaration.
static uint32_t s_determine_linkage(const symbol_t *earlier, uint32_t sclass, const type_t *type,
                                    bool file_scope) {
  if (file_scope && sclass == STATIC_SCLASS)
    return INTERNAL_LINKAGE;
  if (sclass == EXTERN_SCLASS)
    return earlier != nullptr && earlier->linkage == INTERNAL_LINKAGE ? INTERNAL_LINKAGE : EXTERNAL_LINKAGE;
  if (file_scope && sclass == NO_SCLASS && !trn_is_function_type(type))
    return EXTERNAL_LINKAGE;
  return NO_LINKAGE;
}

// Reports a redeclaration that the linkages do not allow; true drops it.
static bool s_check_redeclaration(const char *name, const symbol_t *earlier, uint32_t linkage) {
  switch (linkage) {
  case NO_LINKAGE:
    // An outer symbol that an extern declaration made visible in this
    // block is declared here too.
    if (earlier->nesting_level == sym_get_nesting_level() || sym_lookup_sym(name, 1) == earlier) {
      post_error(MSG_REDECLARATION, name);
      return true;
    }
    return false;
  case EXTERNAL_LINKAGE:
  case INTERNAL_LINKAGE: {
    uint32_t other = linkage == EXTERNAL_LINKAGE ? INTERNAL_LINKAGE : EXTERNAL_LINKAGE;
    if (earlier->linkage == other) {
      post_error(MSG_INCONSISTENT_LINKAGE, name);
      return true;
    }
    if (earlier->linkage == NO_LINKAGE) {
      post_error(MSG_REDECLARATION, name);
      return true;
    }
    return false;
  }
  default:
    KR_ASSERT(!"unknown linkage");
  }
  return false;
}

// Merges a redeclaration into the earlier symbol: the array length or the
// prototype it did not have yet.
static void s_process_redeclaration(symbol_t *earlier, type_t *type) {
  type_t *kept = earlier->data.var.type;
  if (!are_types_compatible(kept, type, 1)) {
    post_error(MSG_REDECLARATION_TYPE_MISMATCH, earlier->name);
    earlier->data.var.type = type;
    kept = type;
  }
  if (type->type == ARRAY_TYPE) {
    KR_ASSERT(kept->type == ARRAY_TYPE);
    if (kept->data.count == 0)
      kept->data.count = type->data.count;
    else if (type->data.count != 0 && type->data.count != kept->data.count)
      post_error(MSG_REDECLARATION_TYPE_MISMATCH, earlier->name);
  } else if (type->type == FUNCTION_TYPE && kept->type == FUNCTION_TYPE && !(kept->data2 & TYPE_PROTOTYPED)) {
    kept->data2 |= TYPE_PROTOTYPED | (type->data2 & TYPE_ELLIPSIS);
    kept->data.params = type->data.params;
  }
}

// The class at file scope and of a function anywhere: auto is refused with
// 2072 and leaves no class; a function without a class is extern.
uint32_t trn_outer_sclass(const char *name, uint32_t sclass, bool function) {
  if (sclass == AUTO) {
    post_error(MSG_STORAGE_CLASS_IGNORED, name);
    sclass = NO_SCLASS;
  }
  if (function && sclass == NO_SCLASS)
    sclass = EXTERN_SCLASS;
  return sclass;
}

// A parameter's array type becomes a pointer to (a copy of) its element,
// in the element's memory; a function type a pointer to the function in
// data memory. The new pointer is not const.
type_t *trn_adjust_parameter_type(type_t *type) {
  if (type->type == ARRAY_TYPE) {
    type_t *element = type_copy(type->next);
    type_t *pointer = type_reference(element);
    pointer->location = element->location;
    pointer->range = element->range;
    pointer->is_const = 0;
    return pointer;
  }
  if (type->type == FUNCTION_TYPE) {
    type_t *pointer = type_reference(type);
    pointer->is_const = 0;
    return pointer;
  }
  return type;
}

// Where a declarator stands: a parameter inside a definition's header or
// with either flag, at file scope outside every function unless a
// prototype's parameter. A parameter's array or function type (inside the
// header or with the parameter-list flag) becomes a pointer.
trn_declarator_place trn_place_declarator(type_t *&type, int proto, int defparam) {
  bool in_header = trnInFunction() && !trnInFunctionBody();
  if (in_header || defparam)
    type = trn_adjust_parameter_type(type);
  return {!trnInFunction() && !proto, in_header || defparam || proto};
}

// The latest file-scope function declarator when it was refused (null
// type otherwise), with its name.
static std::string s_refused_function_name;
static type_t *s_refused_function_type = nullptr;

type_t *trn_refused_function_type(const char *name) {
  if (s_refused_function_type == nullptr || s_refused_function_name != name)
    return nullptr;
  return s_refused_function_type;
}

// Looks the name up, settles its linkage and checks the redeclaration, then
// merges into the earlier symbol or creates a new one declared in the
// current scope (a prototype's parameter too, which the later parameters'
// declarators may name); null when the redeclaration is refused (after
// "cant redeclare" with translator debugging when `print_refusal`).
symbol_t *trn_enter_declaration(const char *name, type_t *type, uint32_t sclass, bool file_scope,
                                bool print_refusal, int32_t line, const char *file) {
  symbol_t *earlier = sym_lookup_sym(name, 0);
  // An extern declaration beneath an enclosing block's object of the name
  // does not redeclare that object: it names the object with linkage that
  // the block's one hides (a new one when there is none), which becomes
  // visible in this block.
  bool unhide = false;
  if (earlier != nullptr && sclass == EXTERN_SCLASS && earlier->linkage == NO_LINKAGE &&
      earlier->nesting_level != sym_get_nesting_level()) {
    earlier = sym_lookup_linked_sym(name);
    unhide = earlier != nullptr;
  }
  uint32_t linkage = s_determine_linkage(earlier, sclass, type, file_scope);
  if (file_scope && trn_is_function_type(type))
    s_refused_function_type = nullptr;
  if (earlier != nullptr && s_check_redeclaration(name, earlier, linkage)) {
    if (file_scope && trn_is_function_type(type)) {
      s_refused_function_name = name;
      s_refused_function_type = type;
    }
    if (print_refusal && trn_options().debug_trans_flag)
      print_symbol("cant redeclare", name, type, sclass, linkage, line, file);
    return nullptr;
  }
  if (std::strcmp(name, "main") == 0 && trn_is_function_type(type) && linkage != INTERNAL_LINKAGE &&
      !are_types_compatible(type, void_function_type, 1))
    post_error(MSG_MAIN_SIGNATURE);

  if (earlier != nullptr && linkage != NO_LINKAGE) {
    s_process_redeclaration(earlier, type);
    earlier->linkage = linkage;
    // An extern declaration of a name of internal linkage refers to the
    // static object or function, which stays static.
    if (sclass != EXTERN_SCLASS || linkage != INTERNAL_LINKAGE)
      earlier->data.var.sclass = sclass;
    if (sclass != EXTERN_SCLASS)
      sym_declare_symbol(earlier, 0, line, file);
    else if (unhide)
      sym_bind_in_current_scope(earlier);
    if (trn_options().debug_trans_flag)
      print_symbol(earlier->data.var.init != nullptr ? "redeclaringinitialized" : "redeclaring", name,
                   earlier->data.var.type, sclass, linkage, line, file);
    return earlier;
  }
  symbol_t *sym = sym_create_symbol(name, type, linkage, sclass);
  if (trn_options().debug_trans_flag)
    print_symbol("declaring", name, type, sclass, linkage, line, file);
  sym_declare_symbol(sym, 0, line, file);
  return sym;
}

// The letter of a storage class in the -l print.
static char s_sclass_letter(uint32_t sclass) {
  switch (sclass) {
  case EXTERN_SCLASS:
    return 'E';
  case STATIC_SCLASS:
    return 'S';
  case OVERLAY_SCLASS:
    return 'O';
  case AUTO:
    return 'A';
  case 104:
    return 'T';
  default:
    return 'N';
  }
}

// The structures whose members are being printed, outermost first.
static std::vector<const sue_def_t *> s_printing;

// Prints one type chain: each node as <location range const volatile kind>,
// a structure followed by its members. A structure reached again inside its
// own members is printed by its tag name, so a self-referential one ends.
static void s_print_type(const type_t *type) {
  for (const type_t *t = type; t != nullptr; t = t->next) {
    const char *location = t->location == NO_LOC    ? "."
                           : t->location == RAM_LOC ? "A"
                           : t->location == ROM_LOC ? "O"
                                                    : "?";
    const char *range = t->range == NO_RANGE     ? "."
                        : t->range == NEAR_RANGE ? "N"
                        : t->range == FAR_RANGE  ? "F"
                                                 : "?";
    std::printf("<%s%s%s%s ", location, range, t->is_const ? "C" : ".", t->is_volatile ? "V" : ".");
    switch (t->type) {
    case BASIC_TYPE:
      std::printf("BSC");
      break;
    case SUE_TYPE:
      std::printf("SUE");
      break;
    case POINTER_TYPE:
      std::printf("PTR");
      break;
    case ARRAY_TYPE:
      std::printf("ARY[%d]", static_cast<int>(t->data.count));
      break;
    case FUNCTION_TYPE:
      std::printf("FCN");
      break;
    default:
      break;
    }
    if (t->type == SUE_TYPE && t->data.sue.tag != nullptr && t->data.sue.tag->kind == STRUCT_TAG &&
        t->data.sue.tag->type != nullptr) {
      const tag_t *tag = t->data.sue.tag;
      if (std::find(s_printing.begin(), s_printing.end(), tag->type) != s_printing.end()) {
        std::printf(" struct %s", tag->name != nullptr ? tag->name : "");
      } else {
        s_printing.push_back(tag->type);
        for (const su_member_t *m = tag->type->data.su.members; m != nullptr; m = m->next)
          print_symbol(nullptr, m->name != nullptr ? m->name : "", m->type, 0, 0, 0, "");
        s_printing.pop_back();
      }
    }
    std::printf(">");
  }
}

// The -l line of a declared symbol (without a prefix: a member inside its
// structure's brackets).
void print_symbol(const char *prefix, const char *name, const type_t *type, uint32_t sclass, uint32_t linkage,
                  int32_t line, const char *) {
  if (prefix != nullptr) {
    char linkage_letter = linkage == EXTERNAL_LINKAGE ? 'E' : linkage == INTERNAL_LINKAGE ? 'I' : 'N';
    std::printf("%4d %s[%s] %c%c", static_cast<int>(line), prefix, name, s_sclass_letter(sclass), linkage_letter);
  } else {
    std::printf("[%s]", name);
  }
  s_print_type(type);
  if (prefix != nullptr)
    std::printf("\n");
  std::fflush(stdout);
}
