// Readable dumps of the COFF records and of a whole model. The record texts
// are the coff library's, so dumps of the compiler's and the converter's
// files compare line by line.
#include "converter/coffmodel.h"

#include <ostream>

void print(const filehdr &record, std::ostream &os) { coff_print_filehdr(record, os); }
void print(const opthdr &record, std::ostream &os) { coff_print_opthdr(record, os); }
void print(const scnhdr &record, std::ostream &os) { coff_print_scnhdr(record, os); }
void print(const syment &record, std::ostream &os) { coff_print_syment(record, os); }
void print(const reloc &record, std::ostream &os) { coff_print_reloc(record, os); }
void print(const coff_lineno &record, std::ostream &os) { coff_print_lineno(record, os); }
void print(const gnu_lineno &record, std::ostream &os) { coff_print_gnu_lineno(record, os); }
void print(const aux_file &record, std::ostream &os) { coff_print_aux_file(record, os); }
void print(const aux_scn &record, std::ostream &os) { coff_print_aux_scn(record, os); }
void print(const aux_tag &record, std::ostream &os) { coff_print_aux_tag(record, os); }
void print(const aux_eos &record, std::ostream &os) { coff_print_aux_eos(record, os); }
void print(const aux_fcn &record, std::ostream &os) { coff_print_aux_fcn(record, os); }
void print(const aux_arr &record, std::ostream &os) { coff_print_aux_arr(record, os); }
void print(const aux_eobf &record, std::ostream &os) { coff_print_aux_eobf(record, os); }
void print(const aux_bobf &record, std::ostream &os) { coff_print_aux_bobf(record, os); }
void print(const aux_var &record, std::ostream &os) { coff_print_aux_var(record, os); }
void print(const aux_field &record, std::ostream &os) { coff_print_aux_field(record, os); }
void print(const aux_fcn_calls &record, std::ostream &os) { coff_print_aux_fcn_calls(record, os); }

// Dumps one section: header, line entries, relocations and raw data. A name
// the maps do not hold dumps as an empty section (the model is not changed).
static void s_print_section(const Coff &model, const std::string &name, std::ostream &os) {
  auto header = model.cScnHdr.find(name);
  print(header != model.cScnHdr.end() ? header->second : scnhdr{}, os);
  os << std::endl;
  auto lines = model.cLineNum.find(name);
  if (lines != model.cLineNum.end() && !lines->second.empty()) {
    for (const coff_lineno &line : lines->second)
      print(line, os);
    os << std::endl;
  }
  auto relocs = model.cReloc.find(name);
  if (relocs != model.cReloc.end() && !relocs->second.empty()) {
    for (const reloc &r : relocs->second)
      print(r, os);
    os << std::endl;
  }
  os << "Raw Data: " << std::endl;
  auto data = model.cScnData.find(name);
  if (data != model.cScnData.end() && data->second.size() != 0) {
    data->second.print(os);
    os << std::endl << std::endl;
  }
}

// Dumps the whole model: headers, sections by number, symbols, strings.
void Coff::print(std::ostream &os) const {
  os << "CoffFile: " << std::endl << std::endl;
  ::print(cFileHdr, os);
  os << std::endl;
  ::print(cOptHdr, os);
  os << std::endl;
  for (const auto &[number, name] : cScnNum)
    s_print_section(*this, name, os);

  os << "Symbol Table: " << std::endl;
  for (size_t i = 0; i < cSymbol.size(); ++i) {
    os << "Index[" << i << "]= ";
    // An entry without a kind, or with a code no auxiliary kind has, shows
    // as a primary entry.
    int kind = i < cAuxType.size() ? cAuxType[i] : AUX_NONE;
    if (kind < AUX_NONE || kind > AUX_FIELD)
      kind = AUX_NONE;
    coff_print_aux(static_cast<coff_aux_kind>(kind), cSymbol[i], os);
  }
  if (!cSymbol.empty())
    os << std::endl;

  os << "String Table: " << std::endl;
  for (const auto &[offset, text] : cStringTable)
    os << "Offset[" << offset << "]= " << text << std::endl;
  if (!cStringTable.empty())
    os << std::endl;
}
