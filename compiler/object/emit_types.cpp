// The object writer's type information: storage classes, type words, the
// structure and union tags with their members, and the auxiliary entries of
// array, structure and union variables and members.
#include <string>

#include "common/cerror.h"
#include "object/emit_internal.h"
#include "translate/llbuild.h"

// True for a structure or union tag with a definition: the tags that are written.
static bool s_is_written_tag(const tag_t *tag) {
  return tag && tag->type && (tag->kind == STRUCT_TAG || tag->kind == UNION_TAG);
}

// Declared ahead because the two functions call each other: a tag's members may use further tags.
static void s_define_sue_tag(const tag_t *tag);

void s_process_tag_type(const type_t *type) {
  // The whole chain is walked, so a pointer to a structure or an array of them also brings its tag
  // into the table.
  for (const type_t *t = type; t; t = t->next)
    if (t->type == SUE_TYPE && s_is_written_tag(t->data.sue.tag))
      s_define_sue_tag(t->data.sue.tag);
}

uint8_t s_convert_storage_class(const symbol_t *sym) {
  // Labels are settled first, before linkage or the variable data is looked at.
  if (sym->type == SYM_LABEL)
    return C_LABEL;
  // Linkage outranks the declared storage class, which decides only for symbols with neither
  // external nor internal linkage.
  if (sym->linkage == EXTERNAL_LINKAGE)
    return C_EXT;
  if (sym->linkage == INTERNAL_LINKAGE)
    return C_STAT;
  switch (sym->data.var.sclass) {
  case STATIC_SCLASS:
  case OVERLAY_SCLASS:
    return C_STAT;
  case AUTO:
    return C_AUTO;
  default:
    KR_ASSERT(!"storage class without object-file class");
    return 0;
  }
}

// Base type code of a basic node.
static uint32_t s_basic_base(const type_t *t) {
  bool is_signed = t->data2 & TYPE_SIGNED;
  bool is_short = t->data2 & TYPE_SHORT;
  bool is_long = t->data2 & TYPE_LONG;
  switch (t->data.bt) {
  case BT_VOID:
    return T_VOID;
  case BT_CHAR:
    return is_signed ? T_CHAR : T_UCHAR;
  case BT_INT:
    // Both flags together mean short long, so this test must stand before the two single ones.
    if (is_short && is_long)
      return is_signed ? T_SLONG : T_USLONG;
    if (is_short)
      return is_signed ? T_SHORT : T_USHORT;
    if (is_long)
      return is_signed ? T_LONG : T_ULONG;
    return is_signed ? T_INT : T_UINT;
  case BT_FLOAT:
    return T_FLOAT;
  case 0:
    return T_NULL;
  default:
    KR_ASSERT(!"basic type without object-file base");
    return 0;
  }
}

uint32_t s_convert_type(const type_t *type) {
  uint32_t word = 0;
  unsigned slot = 0;
  const type_t *t = type;
  // The base type takes the low bits and each derivation a slot above it, outermost first: an
  // array of pointers to char has DT_ARY in slot 0, DT_PTR in slot 1 and the base T_CHAR.
  for (; t && (t->type == POINTER_TYPE || t->type == ARRAY_TYPE || t->type == FUNCTION_TYPE); t = t->next) {
    uint32_t code = DT_PTR;
    if (t->type == FUNCTION_TYPE) {
      code = DT_FCN;
    } else if (t->type == ARRAY_TYPE) {
      // The memory pointed to, not where the pointer itself lives, selects a ROM pointer code. A
      // ROM target with neither range keeps DT_PTR.
      code = DT_ARY;
    } else if (t->next && t->next->location == ROM_LOC) {
      if (t->next->range == NEAR_RANGE)
        code = DT_ROMPTR;
      else if (t->next->range == FAR_RANGE)
        code = DT_FARROMPTR;
    }
    // Derivations beyond the last slot are dropped from the word, but the walk goes on to reach
    // the base type.
    if (slot < COFF_N_DSLOTS)
      word |= code << (COFF_N_BTSHFT + COFF_N_TSHIFT * slot);
    slot++;
  }
  KR_ASSERT(t != nullptr);
  uint32_t base = 0;
  if (t->type == BASIC_TYPE) {
    base = s_basic_base(t);
  } else {
    KR_ASSERT(t->type == SUE_TYPE);
    const tag_t *tag = t->data.sue.tag;
    // A tag that is not defined has no kind to record, so it counts as void;
    // s_add_aux_arr_or_sue_var then adds no entry for it unless an array is involved.
    if (tag == nullptr || tag->type == nullptr)
      base = T_VOID;
    else
      base = tag->kind == STRUCT_TAG ? T_STRUCT : tag->kind == UNION_TAG ? T_UNION : T_ENUM;
  }
  return (word | base) & 0xFFFF;
}

// The structure or union tag at the end of a type chain that gets written, or null.
static const tag_t *s_chain_tag(const type_t *type) {
  const tag_t *found = nullptr;
  for (const type_t *t = type; t; t = t->next)
    if (t->type == SUE_TYPE && s_is_written_tag(t->data.sue.tag))
      found = t->data.sue.tag;
  return found;
}

// Index of a written tag (-1 while it is being written); fatal 154 when the
// tag is not in the symbol table at all.
static int64_t s_tag_index(const tag_t *tag) {
  auto found = g_emit->tags.find(tag);
  if (found == g_emit->tags.end()) {
    post_error(MSG_SUETAG_NOT_IN_COFF_SYMBOLS, tag->name ? tag->name : "");
    return 0;
  }
  return found->second;
}

uint32_t emit_last_tag_index(const type_t *type) {
  const tag_t *tag = s_chain_tag(type);
  // The result is 0 both for a type without a written tag and for a tag still being written. Call
  // s_process_tag_type first, as s_function_begin does, or the lookup reports an error.
  if (tag == nullptr)
    return 0;
  int64_t index = s_tag_index(tag);
  return index < 0 ? 0 : static_cast<uint32_t>(index);
}

void s_add_aux_arr_or_sue_var(const type_t *type, uint32_t entry) {
  const tag_t *tag = s_chain_tag(type);
  int64_t tag_index = tag ? s_tag_index(tag) : 0;
  // The choice is made from the converted word, so an array in any slot counts, also one behind a
  // pointer. `entry` must be the last symbol appended, since its auxiliary entry has to follow it.
  uint32_t word = s_convert_type(type);
  bool is_array = false;
  for (unsigned slot = 0; slot < COFF_N_DSLOTS; slot++)
    if (coff_derivation(word, slot) == DT_ARY)
      is_array = true;
  uint32_t base = coff_base_type(word);
  if (!is_array && base != T_STRUCT && base != T_UNION && base != T_ENUM)
    return;
  uint32_t aux = emit_append_entry();
  syment &aux_entry = g_emit->symbols[aux];
  uint32_t known = tag && tag_index >= 0 ? static_cast<uint32_t>(tag_index) : 0;
  if (is_array) {
    aux_arr arr{};
    arr.x_tagndx = known;
    arr.x_size = static_cast<uint16_t>(ll_sizeof_type(type));
    unsigned dim = 0;
    // Dimensions go in outermost first and other nodes are skipped: `int a[2][3]` gives 2 and 3,
    // and the unused places stay 0.
    for (const type_t *t = type; t && dim < COFF_AUX_ARR_DIMS; t = t->next)
      if (t->type == ARRAY_TYPE)
        arr.x_dimen[dim++] = static_cast<uint16_t>(t->data.count);
    coff_aux_put(aux_entry, arr);
  } else {
    // An enumeration has no written tag, so `tag` is null for it and its entry carries index 0 and
    // size 0.
    if (base != T_ENUM)
      KR_ASSERT(tag != nullptr);
    aux_var var{};
    var.x_tagndx = known;
    // This is the size of the structure or union itself, even when the type is a pointer to it.
    var.x_size = tag ? static_cast<uint16_t>(tag->type->size) : 0;
    coff_aux_put(aux_entry, var);
  }
  // The symbol was appended with a count of 0, which is raised only now that an entry really
  // follows it.
  g_emit->symbols[entry].n_numaux = 1;
  // The tag has no index yet, so x_tagndx was stored as 0 and the place of the entry is noted.
  if (tag && tag_index < 0)
    g_emit->forward_tags.push_back({tag, aux});
}

// Appends one member of a structure or union.
static void s_sue_member(const su_member_t *member, bool is_union) {
  // The first pass of s_define_sue_tag has already handled these types, so no other tag is written
  // into the middle of this member list.
  s_process_tag_type(member->type);
  // The counter runs on across tags, so two unnamed members do not get the same generated name.
  std::string name = member->name ? member->name : "__member_" + std::to_string(g_emit->member_counter++);
  uint32_t type = s_convert_type(member->type);
  if (member->is_bitfield) {
    // A bit-field's value counts in bits where other members use bytes: byte offset 2 with bit
    // offset 3 gives 19.
    uint32_t value = 8 * member->offset + member->bit_offset;
    emit_append_symbol(name, value, N_ABS, type, C_FIELD, 1);
    aux_field field{};
    field.x_size = static_cast<uint16_t>(member->bit_width);
    coff_aux_put(g_emit->symbols[emit_append_entry()], field);
    return;
  }
  uint32_t entry = emit_append_symbol(name, member->offset, N_ABS, type, is_union ? C_MOU : C_MOS, 0);
  s_add_aux_arr_or_sue_var(member->type, entry);
}

// Writes a structure or union tag with its members and .eos, after the
// tags its members use.
static void s_define_sue_tag(const tag_t *tag) {
  if (g_emit->tags.count(tag))
    return;
  const sue_def_t *def = tag->type;
  KR_ASSERT(def->type != ENUM_TAG);
  // The mark stops the recursion when a member leads back to this tag, as in a structure that
  // holds a pointer to itself.
  g_emit->tags[tag] = -1;
  for (const su_member_t *m = def->data.su.members; m; m = m->next)
    s_process_tag_type(m->type);

  // Taken only after the loop, which may have appended other tags. Nothing may be appended between
  // here and the tag's own symbol, or the index would be wrong.
  uint32_t index = static_cast<uint32_t>(g_emit->symbols.size());
  g_emit->tags[tag] = index;
  auto &forward = g_emit->forward_tags;
  while (!forward.empty() && forward.back().tag == tag) {
    syment &waiting = g_emit->symbols[forward.back().entry];
    // x_tagndx is the first word of both aux_arr and aux_var.
    aux_var var = coff_aux_get<aux_var>(waiting);
    var.x_tagndx = index;
    coff_aux_put(waiting, var);
    forward.pop_back();
  }
  bool is_union = def->type == UNION_TAG;
  emit_append_symbol(tag->name ? tag->name : "", 0, N_DEBUG, is_union ? T_UNION : T_STRUCT,
                     is_union ? C_UNTAG : C_STRTAG, 1);
  aux_tag aux{};
  aux.x_size = static_cast<uint16_t>(def->size);
  uint32_t aux_index = emit_append_entry();
  coff_aux_put(g_emit->symbols[aux_index], aux);
  // Tags are chained in the order written: each one's x_endndx is filled in when the next tag
  // starts, and the last keeps 0.
  if (g_emit->prev_tag_aux >= 0) {
    syment &previous = g_emit->symbols[g_emit->prev_tag_aux];
    aux_tag prev = coff_aux_get<aux_tag>(previous);
    prev.x_endndx = index;
    coff_aux_put(previous, prev);
  }
  g_emit->prev_tag_aux = aux_index;

  // The members come after the tag has its real index, so a member that points to this same
  // structure records it at once.
  for (const su_member_t *m = def->data.su.members; m; m = m->next)
    s_sue_member(m, is_union);

  emit_append_symbol(".eos", 0, N_DEBUG, 0, C_EOS, 1);
  aux_eos eos{};
  eos.x_tagndx = index;
  eos.x_size = static_cast<uint16_t>(def->size);
  coff_aux_put(g_emit->symbols[emit_append_entry()], eos);
}
