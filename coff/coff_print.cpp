// Readable dumps of the COFF records and of a whole in-memory file. The texts
// are fixed so that dumps of the compiler's and the converter's files compare.
#include "coff/coff.h"

#include <cstdio>
#include <ctime>
#include <iostream>
#include <ostream>

// Formats the low `width` bytes of a value as fixed-width hexadecimal.
std::string hexPrint(uint32_t value, int width) {
  if (width < 1 || width > 4)
    return "<NaN>";
  uint32_t masked = width == 4 ? value : value & ((1u << (8 * width)) - 1);
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*lx", 2 * width, static_cast<unsigned long>(masked));
  return text;
}

// The calendar text of a time stamp, or "<invalid time>" when the C library
// cannot render it.
std::string coff_time_text(uint32_t timdat) {
  std::time_t t = static_cast<std::time_t>(timdat);
  const char *text = std::ctime(&t);
  if (text == nullptr)
    return "<invalid time>";
  std::string s(text);
  size_t end = s.find('\n');
  return end == std::string::npos ? s : s.substr(0, end);
}

// An 8-bit field as a signed number.
static int s_s8(uint8_t v) { return static_cast<int8_t>(v); }

// The name part of a name field: the in-place name or the string-table offset.
static void s_print_name(const char *field, const char *inline_label, const char *offset_label,
                         std::ostream &os) {
  if (coff_name_in_table(field))
    os << offset_label << coff_name_offset(field);
  else
    os << inline_label << coff_inline_name(field);
}

// Dumps the file header.
void coff_print_filehdr(const filehdr &r, std::ostream &os) {
  os << "File Header: " << std::endl;
  os << "f_magic=" << r.f_magic << std::endl;
  os << "f_nscns=" << r.f_nscns << std::endl;
  os << "f_timdat=" << r.f_timdat << " (" << coff_time_text(r.f_timdat) << ") " << std::endl;
  os << "f_symptr=" << hexPrint(r.f_symptr, 4) << std::endl;
  os << "f_nsyms=" << r.f_nsyms << std::endl;
  os << "f_opthdr=" << r.f_opthdr << std::endl;
  os << "f_flags=" << hexPrint(r.f_flags, 2) << std::endl;
}

// Dumps the optional header.
void coff_print_opthdr(const opthdr &r, std::ostream &os) {
  os << "Optional Header: " << std::endl;
  os << "magic=" << r.magic << std::endl;
  os << "vstamp=" << r.vstamp << std::endl;
  os << "proc_type=" << hexPrint(r.proc_type, 4) << std::endl;
  os << "rom_width_bits=" << r.rom_width_bits << std::endl;
  os << "ram_width_bits=" << r.ram_width_bits << std::endl;
}

// Dumps a section header.
void coff_print_scnhdr(const scnhdr &r, std::ostream &os) {
  os << "Section Header: " << std::endl;
  s_print_name(r.s_name, "_s_name=", "_s_offset=", os);
  os << std::endl;
  os << "s_paddr=" << hexPrint(r.s_paddr, 4) << std::endl;
  os << "s_vaddr=" << hexPrint(r.s_vaddr, 4) << std::endl;
  os << "s_size=" << hexPrint(r.s_size, 4) << std::endl;
  os << "s_scnptr=" << hexPrint(r.s_scnptr, 4) << std::endl;
  os << "s_relptr=" << hexPrint(r.s_relptr, 4) << std::endl;
  os << "s_lnnoptr=" << hexPrint(r.s_lnnoptr, 4) << std::endl;
  os << "s_nreloc=" << r.s_nreloc << std::endl;
  os << "s_nlnno=" << r.s_nlnno << std::endl;
  os << "s_flags=" << hexPrint(r.s_flags, 4) << std::endl;
}

// Dumps a symbol-table entry on one line.
void coff_print_syment(const syment &r, std::ostream &os) {
  os << "Symbol: ";
  s_print_name(r.n_name, "_n_name=", "_n_offset=", os);
  os << ", n_value=" << hexPrint(r.n_value, 4) << ", n_scnum=" << r.n_scnum
     << ", n_type=" << hexPrint(r.n_type, 4) << ", n_sclass=" << s_s8(r.n_sclass)
     << ", n_numaux=" << static_cast<unsigned>(r.n_numaux) << std::endl;
}

// Dumps a relocation entry.
void coff_print_reloc(const reloc &r, std::ostream &os) {
  os << "Relocation: r_vaddr=" << hexPrint(r.r_vaddr, 4) << ", r_symndx=" << r.r_symndx
     << ", r_offset=" << r.r_offset << ", r_type=" << r.r_type << std::endl;
}

// Dumps a line-number entry.
void coff_print_lineno(const coff_lineno &r, std::ostream &os) {
  os << "Line Number: l_srcndx=" << r.l_srcndx << ", l_lnno=" << r.l_lnno
     << ", l_paddr=" << hexPrint(r.l_paddr, 4) << ", l_flags=" << hexPrint(r.l_flags, 2)
     << ", l_fcnndx=" << r.l_fcnndx << std::endl;
}

// Dumps an old-layout relocation entry.
void coff_print_gnu_reloc(const gnu_reloc &r, std::ostream &os) {
  os << "Gnu Relocation: r_vaddr=" << hexPrint(r.r_vaddr, 4) << ", r_symndx=" << r.r_symndx
     << ", r_type=" << r.r_type << std::endl;
}

// Dumps an old-layout line-number entry: its address, or for line 0 the
// function's symbol index.
void coff_print_gnu_lineno(const gnu_lineno &r, std::ostream &os) {
  os << "Gnu Line Number: " << std::endl;
  if (r.l_lnno != 0) {
    os << "l_paddr=" << hexPrint(r.l_paddr, 4) << std::endl;
    os << "l_lnno=" << r.l_lnno << std::endl;
  } else {
    os << "l_symndx=" << r.l_paddr << std::endl;
  }
}

// Dumps an aux_file entry.
void coff_print_aux_file(const aux_file &r, std::ostream &os) {
  os << "Aux File: x_offset=" << r.x_offset << ", x_incline=" << r.x_incline
     << ", x_flags=" << hexPrint(r.x_flags, 1) << std::endl;
}

// Dumps an aux_scn entry.
void coff_print_aux_scn(const aux_scn &r, std::ostream &os) {
  os << "Aux Scn: x_scnlen=" << r.x_scnlen << ", x_nreloc=" << r.x_nreloc << ", x_nlinno=" << r.x_nlinno
     << std::endl;
}

// Dumps an aux_tag entry.
void coff_print_aux_tag(const aux_tag &r, std::ostream &os) {
  os << "Aux Tag: x_size=" << r.x_size << ", x_endndx=" << r.x_endndx << std::endl;
}

// Dumps an aux_eos entry.
void coff_print_aux_eos(const aux_eos &r, std::ostream &os) {
  os << "Aux Eos: x_tagndx=" << r.x_tagndx << ", x_size=" << r.x_size << std::endl;
}

// Dumps an aux_fcn entry.
void coff_print_aux_fcn(const aux_fcn &r, std::ostream &os) {
  os << "Aux Fcn: x_tagndx=" << r.x_tagndx << " (unused?), x_size=" << r.x_size
     << " (unused?), x_lnnoptr=" << hexPrint(r.x_lnnoptr, 4) << ", x_endndx=" << r.x_endndx
     << ", x_actscnum=" << r.x_actscnum << std::endl;
}

// Dumps an aux_arr entry; only the first four dimensions are shown.
void coff_print_aux_arr(const aux_arr &r, std::ostream &os) {
  os << "Aux Arr: x_tagndx=" << r.x_tagndx << " (unused?), x_lnno=" << r.x_lnno
     << " (unused?), x_size=" << r.x_size;
  for (int i = 0; i < 4; ++i)
    os << ", x_dimen[" << i << "]=" << r.x_dimen[i];
  os << std::endl;
}

// Dumps an aux_bobf entry.
void coff_print_aux_bobf(const aux_bobf &r, std::ostream &os) {
  os << "Aux Bobf: x_srcndx=" << r.x_srcndx << ", x_lnno=" << r.x_lnno << ", x_endndx=" << r.x_endndx
     << std::endl;
}

// Dumps an aux_eobf entry.
void coff_print_aux_eobf(const aux_eobf &r, std::ostream &os) {
  os << "Aux Eobf: x_srcndx=" << r.x_srcndx << ", x_lnno=" << r.x_lnno << std::endl;
}

// Dumps an aux_var entry.
void coff_print_aux_var(const aux_var &r, std::ostream &os) {
  os << "Aux Var: x_tagndx=" << r.x_tagndx << ", x_size=" << r.x_size << std::endl;
}

// Dumps an aux_field entry.
void coff_print_aux_field(const aux_field &r, std::ostream &os) {
  os << "Aux Field: x_size=" << r.x_size << std::endl;
}

// Dumps a call entry.
void coff_print_aux_fcn_calls(const aux_fcn_calls &r, std::ostream &os) {
  os << "Aux Calls: x_calleendx=" << r.x_calleendx << ", x_is_interrupt=" << r.x_is_interrupt << std::endl;
}

// Dumps an entry as the view of the given auxiliary kind (a symbol for 0).
void coff_print_aux(coff_aux_kind kind, const syment &e, std::ostream &os) {
  switch (kind) {
  case AUX_NONE:
    coff_print_syment(e, os);
    break;
  case AUX_FILE:
    coff_print_aux_file(coff_aux_get<aux_file>(e), os);
    break;
  case AUX_SCN:
    coff_print_aux_scn(coff_aux_get<aux_scn>(e), os);
    break;
  case AUX_TAG:
    coff_print_aux_tag(coff_aux_get<aux_tag>(e), os);
    break;
  case AUX_EOS:
    coff_print_aux_eos(coff_aux_get<aux_eos>(e), os);
    break;
  case AUX_FCN:
    coff_print_aux_fcn(coff_aux_get<aux_fcn>(e), os);
    break;
  case AUX_ARR:
    coff_print_aux_arr(coff_aux_get<aux_arr>(e), os);
    break;
  case AUX_EOBF:
    coff_print_aux_eobf(coff_aux_get<aux_eobf>(e), os);
    break;
  case AUX_BOBF:
    coff_print_aux_bobf(coff_aux_get<aux_bobf>(e), os);
    break;
  case AUX_VAR:
    coff_print_aux_var(coff_aux_get<aux_var>(e), os);
    break;
  case AUX_FCN_CALLS:
    coff_print_aux_fcn_calls(coff_aux_get<aux_fcn_calls>(e), os);
    break;
  case AUX_FIELD:
    coff_print_aux_field(coff_aux_get<aux_field>(e), os);
    break;
  }
}

// Dumps raw data: two digits a byte, a blank after each group of four, a
// line end after each 32 bytes and after the last.
void coff_print_raw_data(const uint8_t *data, size_t size, std::ostream &os) {
  for (size_t i = 0; i < size; ++i) {
    if (i != 0 && i % 4 == 0) {
      os << " ";
      if (i % 32 == 0)
        os << std::endl;
    }
    os << hexPrint(data[i], 1).substr(2);
  }
  os << std::endl;
}

// Dumps a whole file: headers, each section with its line numbers,
// relocations and raw data, the symbol table and the string table.
void coff_print(const coff_file_t *file, std::ostream &os) {
  os << "CoffFile: ";
  if (file->path.empty())
    os << "<unnamed>";
  else
    os << '"' << file->path << '"';
  os << std::endl << std::endl;
  coff_print_filehdr(file->file_header, os);
  os << std::endl;
  coff_print_opthdr(file->opt_header, os);
  os << std::endl;
  for (const coff_section_t &section : file->sections) {
    coff_print_scnhdr(section.header, os);
    os << std::endl;
    for (const coff_lineno &line : section.lines)
      coff_print_lineno(line, os);
    if (!section.lines.empty())
      os << std::endl;
    for (const reloc &r : section.relocs)
      coff_print_reloc(r, os);
    if (!section.relocs.empty())
      os << std::endl;
    os << "Raw Data: " << std::endl;
    if (!section.data.empty()) {
      coff_print_raw_data(section.data.data(), section.data.size(), os);
      os << std::endl << std::endl;
    }
  }
  os << "Symbol Table: " << std::endl;
  const std::vector<syment> &symbols = file->symbols;
  for (size_t i = 0; i < symbols.size();) {
    os << "Index[" << i << "]= ";
    coff_print_syment(symbols[i], os);
    coff_aux_kind kind = coff_has_aux(&symbols[i]);
    if (kind == AUX_NONE) { // entries of an unknown kind are shown as symbols
      ++i;
      continue;
    }
    size_t aux_end = i + 1 + symbols[i].n_numaux;
    for (size_t j = i + 1; j < aux_end && j < symbols.size(); ++j) {
      os << "Index[" << j << "]= ";
      coff_print_aux(j == i + 1 ? kind : AUX_FCN_CALLS, symbols[j], os);
    }
    i = aux_end;
  }
  if (!symbols.empty())
    os << std::endl;
  os << "String Table: " << std::endl;
  const std::vector<uint8_t> &table = file->string_table;
  bool any = false;
  for (size_t offset = 4; offset < table.size();) {
    std::string text;
    coff_string_at(file, static_cast<uint32_t>(offset), text);
    os << "Offset[" << offset << "]= " << text << std::endl;
    any = true;
    offset += text.size() + 1;
  }
  if (any)
    os << std::endl;
}

// Dumps a whole file to the standard output.
void coff_print(const coff_file_t *file) { coff_print(file, std::cout); }
