// Checks of the COFF model's cross references, and removal of a section.
#include "converter/coffmodel.h"

#include <cstdint>

#include "converter/error.h"

namespace {

// Reports a failed check.
void s_verify_error(const std::string &text) { Error::report(Error::ERROR, "Coff::verify()", text, false); }

// Whether the string table holds a string at `offset`.
bool s_has_string(const Coff &model, uint32_t offset) {
  return offset <= INT32_MAX && model.cStringTable.count(static_cast<int>(offset)) != 0;
}

} // namespace

// Runs every check, reporting each failure; true when none failed.
bool Coff::verify() {
  int failures = 0;
  auto fail = [&](const std::string &text) {
    s_verify_error(text);
    ++failures;
  };
  const std::string file = "Coff file '" + cFileName + "'";
  // An index is too large past the last entry; with no entries none is.
  auto too_large = [&](uint32_t index) { return !cSymbol.empty() && index > cSymbol.size() - 1; };
  auto aux_type = [&](size_t i) { return i < cAuxType.size() ? cAuxType[i] : AUX_NONE; };

  for (size_t i = 0; i < cSymbol.size(); ++i) {
    const syment &s = cSymbol[i];
    bool special = s.n_scnum >= -3 && s.n_scnum <= 0; // erased, debug, absolute, undefined
    if (aux_type(i) == AUX_NONE && !special && cScnNum.count(s.n_scnum) == 0)
      fail(file + " symbol[" + std::to_string(i) + "] has an invalid n_scnum.");
  }
  for (size_t i = 0; i < cSymbol.size(); ++i) {
    const syment &s = cSymbol[i];
    if (aux_type(i) == AUX_NONE && needsString(s) && !s_has_string(*this, coff_name_offset(s.n_name)))
      fail(file + " symbol[" + std::to_string(i) + "] has an invalid n_offset.");
  }
  size_t k = 0;
  for (const auto &[name, header] : cScnHdr) {
    if (needsString(header) && !s_has_string(*this, coff_name_offset(header.s_name)))
      fail(file + " section[" + std::to_string(k) + "] has an invalid s_offset.");
    ++k;
  }
  for (const auto &[name, entries] : cReloc) {
    if (entries.empty())
      continue;
    if (cSymbol.empty()) {
      fail(file + " has relocation entries but an empty symbol table.");
      continue;
    }
    for (size_t r = 0; r < entries.size(); ++r)
      if (too_large(entries[r].r_symndx))
        fail(file + ", section '" + name + "' reloc[" + std::to_string(r) + "] has an invalid r_symndx.");
  }
  for (size_t i = 0; i < cSymbol.size(); ++i) {
    bool bad = false;
    switch (aux_type(i)) {
    case AUX_TAG:
      bad = too_large(coff_aux_get<aux_tag>(cSymbol[i]).x_endndx);
      break;
    case AUX_BOBF:
      bad = too_large(coff_aux_get<aux_bobf>(cSymbol[i]).x_endndx);
      break;
    case AUX_EOS:
      bad = too_large(coff_aux_get<aux_eos>(cSymbol[i]).x_tagndx);
      break;
    case AUX_ARR:
      bad = too_large(coff_aux_get<aux_arr>(cSymbol[i]).x_tagndx);
      break;
    case AUX_VAR:
      bad = too_large(coff_aux_get<aux_var>(cSymbol[i]).x_tagndx);
      break;
    case AUX_FCN: {
      aux_fcn fcn = coff_aux_get<aux_fcn>(cSymbol[i]);
      bad = too_large(fcn.x_tagndx) || too_large(fcn.x_endndx);
      break;
    }
    case AUX_FCN_CALLS: {
      // A call through a pointer names no callee.
      uint32_t callee = coff_aux_get<aux_fcn_calls>(cSymbol[i]).x_calleendx;
      bad = callee != COFF_CALLEE_POINTER && too_large(callee);
      break;
    }
    default:
      break;
    }
    if (bad)
      fail(file + " symbol[" + std::to_string(i) + "] has an invalid index.");
  }
  for (const auto &[name, entries] : cLineNum) {
    for (size_t l = 0; l < entries.size(); ++l) {
      std::string where = file + ", section '" + name + "' line[" + std::to_string(l) + "] has an invalid ";
      if (too_large(entries[l].l_srcndx))
        fail(where + "l_srcndx.");
      if (too_large(entries[l].l_fcnndx))
        fail(where + "l_fcnndx.");
    }
  }
  if (cScnHdr.size() != cScnNum.size())
    fail(file + ", cScnHdr.size() != cScnNum.size() . ");
  return failures == 0;
}

// Removes a section by name and marks the first symbol-table entry of that
// in-place name as belonging to no section; nothing is renumbered.
void Coff::eraseSection(const std::string &name) {
  for (auto it = cScnNum.begin(); it != cScnNum.end(); ++it) {
    if (it->second == name) {
      cScnNum.erase(it);
      break;
    }
  }
  cScnHdr.erase(name);
  cScnData.erase(name);
  cReloc.erase(name);
  cLineNum.erase(name);
  for (syment &entry : cSymbol) {
    if (coff_inline_name(entry.n_name) == name) {
      entry.n_scnum = -3;
      break;
    }
  }
}
