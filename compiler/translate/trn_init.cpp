// Declarations met in the tree: the initializer records of a declared name,
// the bookkeeping of its definition and placement, and blocks.
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "common/cerror.h"
#include "common/list.h"
#include "options/options.h"
#include "symbols/symtbl.h"
#include "translate/ll_init.h"
#include "translate/llbuild.h"
#include "translate/trn_decl.h"
#include "translate/trnlayer.h"

// The records not freed yet. A message that ends the compilation in the
// middle of the tree grammar leaves the records on its stack behind, and
// trn_release_initializer_items frees them.
static std::unordered_set<trn_init_item *> s_live_items;

// A zeroed record of a kind.
static trn_init_item *s_item(uint32_t kind) {
  auto *item = static_cast<trn_init_item *>(std::calloc(1, sizeof(trn_init_item)));
  if (item == nullptr) {
    post_error(MSG_OUT_OF_MEMORY);
    KR_ASSERT(!"out of memory");
  }
  item->kind = kind;
  s_live_items.insert(item);
  return item;
}

// Frees the records still live; their trees go with the low-level nodes.
void trn_release_initializer_items() {
  for (trn_init_item *item : s_live_items)
    std::free(item);
  s_live_items.clear();
}

// A record holding one initializer value.
trn_init_item *trnInitializerValue(pcodell_t *value) {
  trn_init_item *item = s_item(INIT_ITEM_VALUE);
  item->expr = value;
  if (value != nullptr) {
    item->line = value->line;
    item->file = value->file;
  }
  return item;
}

// The last item of a chain, from the tail its first item keeps.
static trn_init_item *s_chain_tail(trn_init_item *chain) {
  trn_init_item *last = chain->tail != nullptr ? chain->tail : chain;
  while (last->next != nullptr)
    last = last->next;
  return last;
}

// Joins two chains; a braced list is put between brace records.
trn_init_item *trnInitializerList(trn_init_item *first, trn_init_item *second, int braced) {
  trn_init_item *chain = second;
  if (first != nullptr) {
    trn_init_item *last = s_chain_tail(first);
    last->next = second;
    first->tail = second != nullptr ? s_chain_tail(second) : last;
    if (second != nullptr)
      second->tail = nullptr;
    chain = first;
  }
  if (!braced)
    return chain;
  trn_init_item *open = s_item(INIT_ITEM_OPEN);
  trn_init_item *close = s_item(INIT_ITEM_CLOSE);
  open->next = chain;
  if (chain != nullptr) {
    s_chain_tail(chain)->next = close;
    chain->tail = nullptr;
  } else {
    open->next = close;
  }
  open->tail = close;
  return open;
}

// Frees a chain of records with their trees.
void trnFreeInitializerItems(trn_init_item *items) {
  while (items != nullptr) {
    trn_init_item *next = items->next;
    pcodellFreeTree(items->expr);
    s_live_items.erase(items);
    std::free(items);
    items = next;
  }
}

// True for a type that an initializer can fill.
static bool s_initializable(const type_t *type) {
  return type->type == SUE_TYPE || type->type == ARRAY_TYPE || is_type_scalar(type) || type->enum_tag != nullptr;
}

// Settles the data section of a data-memory object of class 0 or 101. An
// object declared first without and now with an initializer leaves the
// default udata section: it moves to the end of the master list, behind
// the section switch that names its new section.
static void s_place_in_data_section(symbol_t *sym) {
  sym->locate_flags |= LOCATE_SECTION;
  char *name = sym->data.var.init != nullptr ? sym_get_current_idata_scn_name()
                                             : sym_get_current_udata_scn_name();
  if (sym->section_name != nullptr && std::strcmp(sym->section_name, name) != 0 &&
      std::strcmp(sym->section_name, sym_get_default_udata_scn_name()) == 0)
    move_sym_to_end(master_symbol_list, sym);
  std::free(sym->section_name);
  sym->section_name = name;
}

// After a declared name: its definition marks, its placement, the frame
// offset of an automatic local and the statements of its initializer.
stmt *trnProcessInitializers(symbol_t *sym, trn_init_item *init) {
  const type_t *type = sym->data.var.type;
  if (init != nullptr && !s_initializable(type)) {
    post_error(MSG_EXTRANEOUS_INITIALIZERS);
    trnFreeInitializerItems(init);
    init = nullptr;
  }
  if (init != nullptr && sym->nesting_level == 0 && trnInFunctionBody()) {
    // Only an extern declaration in a block names an object of the file;
    // it may not initialize it.
    post_error(MSG_EXTERN_BLOCK_INITIALIZER, sym->name);
    trnFreeInitializerItems(init);
    init = nullptr;
  }
  if (sym->nesting_level == 0) {
    if (init != nullptr) {
      if (sym->decl_flags & DECL_DEFINED_INIT)
        post_error(MSG_REDEFINITION, sym->name);
      else
        sym->decl_flags |= DECL_DEFINED_INIT;
    } else if (sym->data.var.sclass == NO_SCLASS || sym->data.var.sclass == STATIC_SCLASS) {
      sym->decl_flags |= DECL_DEFINED_NO_INIT;
    }
  } else if (sym->data.var.sclass == EXTERN_SCLASS && init != nullptr) {
    post_error(MSG_EXTERN_BLOCK_INITIALIZER, sym->name);
  }

  bool object = !(sym->enum_flags & ENUM_CONSTANT) && type != nullptr && type->type != FUNCTION_TYPE;
  bool data_object = object && type->location == RAM_LOC;
  // An overlay object outside every function has no activation record,
  // whichever memory it is in: its class is settled before its initializer,
  // which so becomes a static image instead of assignments outside any
  // function.
  if (object && sym->data.var.sclass == OVERLAY_SCLASS && s_current_function == nullptr)
    trn_overlay_outside_function(sym);

  // A declaration outside every function leaves no statement: its empty
  // one would make no code, and each statement's code ends with the
  // temporaries cleared anyway. Under -x it stays, since the trees and the
  // reductions are traced.
  bool empty_statement = trnInFunction() || trn_options().debug_code_gen_flag;
  stmt *statements = ll_process_initializers(sym, init, empty_statement);
  trnFreeInitializerItems(init);

  if (data_object) {
    switch (sym->data.var.sclass) {
    case NO_SCLASS:
    case STATIC_SCLASS:
      s_place_in_data_section(sym);
      break;
    case OVERLAY_SCLASS:
      sym->locate_flags |= LOCATE_SECTION;
      std::free(sym->section_name);
      sym->section_name = sym_make_act_rec_scn_name(s_current_function->name);
      break;
    default:
      break;
    }
  }
  if (trnInFunctionBody() && sym->data.var.sclass == AUTO)
    trn_allocate_local(sym);
  return statements;
}

// An I_NOP tree.
pcodell_t *trnNop(int32_t line, const char *file) { return ll_nop_statement(line, file); }

// A block: its declarations' statements, then its statements.
stmt *trnCompoundStatement(stmt *statements, stmt *declarations) {
  if (declarations == nullptr)
    return statements;
  if (statements != nullptr)
    stmtAppend(declarations, statements);
  return declarations;
}
