// Classification of COFF records: symbol kinds, auxiliary-entry kinds,
// header flags and section kinds.
#include "coff/coff.h"

// True when some derivation slot of the symbol's type is an array.
bool coff_is_array(const syment *symbol) {
  for (unsigned slot = 0; slot < COFF_N_DSLOTS; ++slot)
    if (coff_derivation(symbol->n_type, slot) == DT_ARY)
      return true;
  return false;
}

// True when the outermost derivation is a function.
bool coff_is_function(const syment *symbol) { return coff_derivation(symbol->n_type, 0) == DT_FCN; }

// True for a structure, union or enumeration tag.
bool coff_is_tag(const syment *symbol) {
  return symbol->n_sclass == C_STRTAG || symbol->n_sclass == C_UNTAG || symbol->n_sclass == C_ENTAG;
}

// True when the base type is a structure, union or enumeration.
bool coff_is_sue_var(const syment *symbol) {
  uint32_t base = coff_base_type(symbol->n_type);
  return base == T_STRUCT || base == T_UNION || base == T_ENUM;
}

// True for a section symbol.
bool coff_isScn(const syment *symbol) { return symbol->n_sclass == C_SECTIONSYM; }

// True for a symbol whose value the linker relocates.
bool coff_isRelocatable(const syment *symbol) {
  switch (symbol->n_sclass) {
  case C_EXT:
  case C_STAT:
  case C_LABEL:
  case C_BLOCK:
  case C_FCN:
    return symbol->n_scnum > 0;
  default:
    return false;
  }
}

// True when the symbol's in-place name is `text`.
static bool s_named(const syment *symbol, const char *text) {
  return !coff_name_in_table(symbol->n_name) && coff_inline_name(symbol->n_name) == text;
}

// Kind of the auxiliary entry that follows a symbol.
coff_aux_kind coff_has_aux(const syment *symbol) {
  if (symbol->n_numaux == 0)
    return AUX_NONE;
  if (symbol->n_sclass == C_FILE)
    return AUX_FILE;
  if (symbol->n_sclass == C_EOS)
    return AUX_EOS;
  if (symbol->n_sclass == C_FIELD)
    return AUX_FIELD;
  if (coff_is_array(symbol))
    return AUX_ARR;
  if (coff_is_function(symbol))
    return AUX_FCN;
  if (s_named(symbol, ".bf") || s_named(symbol, ".bb"))
    return AUX_BOBF;
  if (s_named(symbol, ".ef") || s_named(symbol, ".eb"))
    return AUX_EOBF;
  if (coff_is_tag(symbol))
    return AUX_TAG;
  if (coff_is_sue_var(symbol))
    return AUX_VAR;
  if (coff_isScn(symbol))
    return AUX_SCN;
  return AUX_NONE;
}

// True when the file may hold relocations.
bool coff_hasRelocation(const filehdr *header) { return (header->f_flags & FH_NO_RELOC) == 0; }

// True for an executable file.
bool coff_isExecutable(const filehdr *header) { return (header->f_flags & FH_EXECUTABLE) != 0; }

// True when the file may hold line numbers.
bool coff_hasLineNumbers(const filehdr *header) { return (header->f_flags & FH_NO_LINENO) == 0; }

// True when the file may hold local symbols.
bool coff_hasLocalSymbols(const filehdr *header) { return (header->f_flags & FH_NO_LOCALS) == 0; }

// The section's kind, from the first kind bit found in the order code, idata,
// udata, romdata, activation record.
coff_scn_kind getScnType(const scnhdr *header) {
  uint32_t flags = header->s_flags;
  if (flags & SCN_CODE)
    return COFF_SCN_CODE;
  if (flags & SCN_IDATA)
    return COFF_SCN_IDATA;
  if (flags & SCN_UDATA)
    return COFF_SCN_UDATA;
  if (flags & SCN_ROMDATA)
    return COFF_SCN_ROMDATA;
  if (flags & SCN_ACTREC)
    return COFF_SCN_ACTREC;
  return COFF_SCN_NONE;
}

// True for an activation-record section.
bool isScnActRec(const scnhdr *header) { return (header->s_flags & SCN_ACTREC) != 0; }

// True for a section at a fixed address.
bool isScnAbs(const scnhdr *header) { return (header->s_flags & SCN_ABSOLUTE) != 0; }

// True for a shared section.
bool isScnShared(const scnhdr *header) { return (header->s_flags & SCN_SHARED) != 0; }

// True for an overlaid section.
bool isScnOverlay(const scnhdr *header) { return (header->s_flags & SCN_OVERLAY) != 0; }
bool isScnAccess(const scnhdr *header) { return (header->s_flags & SCN_ACCESS) != 0; }

// Sets the section flags from a compiler section kind and the attributes.
void set_scn_flags(scnhdr *header, int kind, bool absolute, bool shared, bool overlay, bool access) {
  static const uint32_t kind_bits[] = {0, SCN_CODE, SCN_IDATA, SCN_UDATA, SCN_ROMDATA, SCN_ACTREC, SCN_UDATA};
  uint32_t flags = kind >= 0 && kind <= COFF_SCN_TMPDATA ? kind_bits[kind] : 0;
  if (absolute)
    flags |= SCN_ABSOLUTE;
  if (shared)
    flags |= SCN_SHARED;
  if (overlay)
    flags |= SCN_OVERLAY;
  if (access)
    flags |= SCN_ACCESS;
  header->s_flags = flags;
}
