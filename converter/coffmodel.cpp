// The converter's COFF model: copying, names and record classification.
#include "converter/coffmodel.h"

#include <cstdint>
#include <cstring>

#include "converter/error.h"

Coff::Coff() : cFileHdr{}, cOptHdr{} {}

Coff::Coff(const Coff &other) : Coff() { init(other); }

// Deep assignment; assigning a model to itself changes nothing.
Coff &Coff::operator=(const Coff &other) {
  if (this != &other)
    init(other);
  return *this;
}

Coff::~Coff() = default;

// Copies every member of another model.
void Coff::init(const Coff &other) {
  if (this == &other)
    return;
  cFileName = other.cFileName;
  cFileHdr = other.cFileHdr;
  cOptHdr = other.cOptHdr;
  cScnNum = other.cScnNum;
  cScnHdr = other.cScnHdr;
  cScnData = other.cScnData;
  cReloc = other.cReloc;
  cLineNum = other.cLineNum;
  cSymbol = other.cSymbol;
  cAuxType = other.cAuxType;
  cStringTable = other.cStringTable;
}

// ---- Names.

// The name of a name field; a string-table offset that names no string is
// a fatal error with `missing`.
static std::string s_get_name(const char *field, const std::map<int, std::string> &strings, const char *missing) {
  if (!coff_name_in_table(field))
    return coff_inline_name(field);
  uint32_t offset = coff_name_offset(field);
  auto found = offset <= INT32_MAX ? strings.find(static_cast<int>(offset)) : strings.end();
  if (found == strings.end()) {
    Error::report(Error::ERROR, "Coff::getName()", missing, true);
    return std::string();
  }
  return found->second;
}

// The name of a symbol.
std::string Coff::getName(const syment &symbol, const std::map<int, std::string> &strings) {
  return s_get_name(symbol.n_name, strings, "Unable to find symbol name in string table.");
}

// The name of a section.
std::string Coff::getName(const scnhdr &header, const std::map<int, std::string> &strings) {
  return s_get_name(header.s_name, strings, "Unable to find section name in string table.");
}

// The file name of a .file entry's auxiliary entry.
std::string Coff::getName(const aux_file &file, const std::map<int, std::string> &strings) {
  auto found = file.x_offset <= INT32_MAX ? strings.find(static_cast<int>(file.x_offset)) : strings.end();
  if (found == strings.end()) {
    Error::report(Error::ERROR, "Coff::getName()", "Unable to find aux_file name in string table.", true);
    return std::string();
  }
  return found->second;
}

// Stores a name in place, or as the offset of the first equal string.
static void s_set_name(char *field, const std::map<int, std::string> &strings, const std::string &name,
                       const char *what) {
  std::memset(field, 0, COFF_NAMESZ);
  if (name.size() <= COFF_NAMESZ) {
    std::memcpy(field, name.data(), name.size());
    return;
  }
  for (const auto &[offset, text] : strings) {
    if (text == name) {
      coff_set_name_offset(field, static_cast<uint32_t>(offset));
      return;
    }
  }
  Error::report(Error::ERROR, "Coff::setName()",
                std::string("Could not find ") + what + " name '" + name + "' in string table.", true);
}

// Stores a symbol's name.
void Coff::setName(syment &symbol, const std::map<int, std::string> &strings, const std::string &name) {
  s_set_name(symbol.n_name, strings, name, "symbol");
}

// Stores a section's name.
void Coff::setName(scnhdr &header, const std::map<int, std::string> &strings, const std::string &name) {
  s_set_name(header.s_name, strings, name, "section");
}

// ---- Sections and symbols.

Coff::ScnType Coff::getScnType(const scnhdr &header) { return static_cast<ScnType>(::getScnType(&header)); }

bool Coff::needsString(const scnhdr &header) { return coff_name_in_table(header.s_name); }
bool Coff::needsString(const syment &symbol) { return coff_name_in_table(symbol.n_name); }
bool Coff::isAbs(const scnhdr &header) { return (header.s_flags & SCN_ABSOLUTE) != 0; }
bool Coff::isShared(const scnhdr &header) { return (header.s_flags & SCN_SHARED) != 0; }
bool Coff::isOverlay(const scnhdr &header) { return (header.s_flags & SCN_OVERLAY) != 0; }
bool Coff::isAccess(const scnhdr &header) { return (header.s_flags & SCN_ACCESS) != 0; }

// Sets the flags from a kind and the attributes.
void Coff::setScnFlags(scnhdr &header, ScnType type, bool abs, bool shared, bool access) {
  static const uint32_t kind_bits[] = {0, SCN_CODE, SCN_IDATA, SCN_UDATA, SCN_ROMDATA, SCN_ACTREC};
  uint32_t flags = type >= NONE && type <= ACTREC ? kind_bits[type] : 0;
  if (abs)
    flags |= SCN_ABSOLUTE;
  if (shared)
    flags |= SCN_SHARED;
  if (access)
    flags |= SCN_ACCESS;
  header.s_flags = flags;
}

bool Coff::isExtDefinition(const syment &symbol) { return symbol.n_sclass == C_EXT && symbol.n_scnum > 0; }
bool Coff::isExtReference(const syment &symbol) { return symbol.n_sclass == C_EXT && symbol.n_scnum == 0; }

bool isAry(const syment &symbol) { return coff_is_array(&symbol); }
bool isFcn(const syment &symbol) { return coff_is_function(&symbol); }
bool isTag(const syment &symbol) { return coff_is_tag(&symbol); }
bool isField(const syment &symbol) { return symbol.n_sclass == C_FIELD; }
bool isVar(const syment &symbol) { return coff_is_sue_var(&symbol); }
bool isRelocatable(const syment &symbol) { return coff_isRelocatable(&symbol); }
bool hasRelocation(const filehdr &header) { return coff_hasRelocation(&header); }
bool isExecutable(const filehdr &header) { return coff_isExecutable(&header); }
bool hasLineNumbers(const filehdr &header) { return coff_hasLineNumbers(&header); }
bool hasLocalSymbols(const filehdr &header) { return coff_hasLocalSymbols(&header); }
bool hasFcnIndex(const coff_lineno &line) { return (line.l_flags & 1) != 0; }
bool isTextScn(const scnhdr &header) { return (header.s_flags & SCN_CODE) != 0; }
bool isDataScn(const scnhdr &header) { return (header.s_flags & SCN_IDATA) != 0; }
bool isBssScn(const scnhdr &header) { return (header.s_flags & SCN_UDATA) != 0; }
bool isRomDataScn(const scnhdr &header) { return (header.s_flags & SCN_ROMDATA) != 0; }
bool isActRecScn(const scnhdr &header) { return (header.s_flags & SCN_ACTREC) != 0; }

// A section symbol; the linker also marks sections as statics named ".xxx".
bool isScn(const syment &symbol) {
  return symbol.n_sclass == C_SECTIONSYM || (symbol.n_sclass == C_STAT && symbol.n_name[0] == '.');
}

// True when the in-place name of a symbol is `text` (a name in the string
// table never is).
static bool s_named(const syment &symbol, const char *text) {
  return !coff_name_in_table(symbol.n_name) && coff_inline_name(symbol.n_name) == text;
}

// Kind of the first auxiliary entry, by the first test that holds.
AuxType hasAux(const syment &symbol) {
  if (symbol.n_numaux == 0)
    return AUX_NONE;
  if (symbol.n_sclass == C_FILE)
    return AUX_FILE;
  if (symbol.n_sclass == C_EOS)
    return AUX_EOS;
  if (isAry(symbol))
    return AUX_ARR;
  if (isFcn(symbol))
    return AUX_FCN;
  if (isField(symbol))
    return AUX_FIELD;
  if (s_named(symbol, ".bf"))
    return AUX_BOBF;
  if (s_named(symbol, ".ef"))
    return AUX_EOBF;
  if (s_named(symbol, ".bb"))
    return AUX_BOBF;
  if (s_named(symbol, ".eb"))
    return AUX_EOBF;
  if (isTag(symbol))
    return AUX_TAG;
  if (isVar(symbol))
    return AUX_VAR;
  if (isScn(symbol))
    return AUX_SCN;
  return AUX_NONE;
}

bool operator<(const reloc &a, const reloc &b) { return a.r_vaddr < b.r_vaddr; }
bool operator==(const reloc &a, const reloc &b) {
  return a.r_vaddr == b.r_vaddr && a.r_symndx == b.r_symndx && a.r_type == b.r_type;
}
bool operator<(const coff_lineno &a, const coff_lineno &b) { return a.l_lnno < b.l_lnno; }
bool operator==(const coff_lineno &a, const coff_lineno &b) {
  return a.l_srcndx == b.l_srcndx && a.l_lnno == b.l_lnno && a.l_paddr == b.l_paddr;
}
