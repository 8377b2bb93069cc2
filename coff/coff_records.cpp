// Little-endian packing of the COFF records and of the auxiliary views.
#include "coff/coff.h"

#include <cstring>

// Reads a little-endian u16.
uint16_t coff_get16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Reads a little-endian u32.
uint32_t coff_get32(const uint8_t *p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// Writes a little-endian u16.
void coff_put16(uint8_t *p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// Writes a little-endian u32.
void coff_put32(uint8_t *p, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Signed 16-bit field from its two bytes.
static int16_t s_get_i16(const uint8_t *p) { return static_cast<int16_t>(coff_get16(p)); }

// Signed 16-bit field into its two bytes.
static void s_put_i16(uint8_t *p, int16_t v) { coff_put16(p, static_cast<uint16_t>(v)); }

// Packs the file header into its 20 bytes.
void coff_pack(const filehdr &r, uint8_t *out) {
  coff_put16(out + 0, r.f_magic);
  coff_put16(out + 2, r.f_nscns);
  coff_put32(out + 4, r.f_timdat);
  coff_put32(out + 8, r.f_symptr);
  coff_put32(out + 12, r.f_nsyms);
  coff_put16(out + 16, r.f_opthdr);
  coff_put16(out + 18, r.f_flags);
}

// Unpacks the file header from its 20 bytes.
void coff_unpack(const uint8_t *in, filehdr &r) {
  r.f_magic = coff_get16(in + 0);
  r.f_nscns = coff_get16(in + 2);
  r.f_timdat = coff_get32(in + 4);
  r.f_symptr = coff_get32(in + 8);
  r.f_nsyms = coff_get32(in + 12);
  r.f_opthdr = coff_get16(in + 16);
  r.f_flags = coff_get16(in + 18);
}

// Packs the optional header into its 18 bytes.
void coff_pack(const opthdr &r, uint8_t *out) {
  coff_put16(out + 0, r.magic);
  coff_put32(out + 2, r.vstamp);
  coff_put32(out + 6, r.proc_type);
  coff_put32(out + 10, r.rom_width_bits);
  coff_put32(out + 14, r.ram_width_bits);
}

// Unpacks the optional header from its 18 bytes.
void coff_unpack(const uint8_t *in, opthdr &r) {
  r.magic = coff_get16(in + 0);
  r.vstamp = coff_get32(in + 2);
  r.proc_type = coff_get32(in + 6);
  r.rom_width_bits = coff_get32(in + 10);
  r.ram_width_bits = coff_get32(in + 14);
}

// Packs a section header into its 40 bytes.
void coff_pack(const scnhdr &r, uint8_t *out) {
  std::memcpy(out, r.s_name, COFF_NAMESZ);
  coff_put32(out + 8, r.s_paddr);
  coff_put32(out + 12, r.s_vaddr);
  coff_put32(out + 16, r.s_size);
  coff_put32(out + 20, r.s_scnptr);
  coff_put32(out + 24, r.s_relptr);
  coff_put32(out + 28, r.s_lnnoptr);
  coff_put16(out + 32, r.s_nreloc);
  coff_put16(out + 34, r.s_nlnno);
  coff_put32(out + 36, r.s_flags);
}

// Unpacks a section header from its 40 bytes.
void coff_unpack(const uint8_t *in, scnhdr &r) {
  std::memcpy(r.s_name, in, COFF_NAMESZ);
  r.s_paddr = coff_get32(in + 8);
  r.s_vaddr = coff_get32(in + 12);
  r.s_size = coff_get32(in + 16);
  r.s_scnptr = coff_get32(in + 20);
  r.s_relptr = coff_get32(in + 24);
  r.s_lnnoptr = coff_get32(in + 28);
  r.s_nreloc = coff_get16(in + 32);
  r.s_nlnno = coff_get16(in + 34);
  r.s_flags = coff_get32(in + 36);
}

// Packs a symbol-table entry into its 20 bytes.
void coff_pack(const syment &r, uint8_t *out) {
  std::memcpy(out, r.n_name, COFF_NAMESZ);
  coff_put32(out + 8, r.n_value);
  s_put_i16(out + 12, r.n_scnum);
  coff_put32(out + 14, r.n_type);
  out[18] = r.n_sclass;
  out[19] = r.n_numaux;
}

// Unpacks a symbol-table entry from its 20 bytes.
void coff_unpack(const uint8_t *in, syment &r) {
  std::memcpy(r.n_name, in, COFF_NAMESZ);
  r.n_value = coff_get32(in + 8);
  r.n_scnum = s_get_i16(in + 12);
  r.n_type = coff_get32(in + 14);
  r.n_sclass = in[18];
  r.n_numaux = in[19];
}

// Packs a relocation entry into its 12 bytes.
void coff_pack(const reloc &r, uint8_t *out) {
  coff_put32(out + 0, r.r_vaddr);
  coff_put32(out + 4, r.r_symndx);
  s_put_i16(out + 8, r.r_offset);
  coff_put16(out + 10, r.r_type);
}

// Unpacks a relocation entry from its 12 bytes.
void coff_unpack(const uint8_t *in, reloc &r) {
  r.r_vaddr = coff_get32(in + 0);
  r.r_symndx = coff_get32(in + 4);
  r.r_offset = s_get_i16(in + 8);
  r.r_type = coff_get16(in + 10);
}

// Packs a line-number entry into its 16 bytes.
void coff_pack(const coff_lineno &r, uint8_t *out) {
  coff_put32(out + 0, r.l_srcndx);
  coff_put16(out + 4, r.l_lnno);
  coff_put32(out + 6, r.l_paddr);
  coff_put16(out + 10, r.l_flags);
  coff_put32(out + 12, r.l_fcnndx);
}

// Unpacks a line-number entry from its 16 bytes.
void coff_unpack(const uint8_t *in, coff_lineno &r) {
  r.l_srcndx = coff_get32(in + 0);
  r.l_lnno = coff_get16(in + 4);
  r.l_paddr = coff_get32(in + 6);
  r.l_flags = coff_get16(in + 10);
  r.l_fcnndx = coff_get32(in + 12);
}

// Packs an old-layout relocation entry into its 10 bytes.
void coff_pack(const gnu_reloc &r, uint8_t *out) {
  coff_put32(out + 0, r.r_vaddr);
  coff_put32(out + 4, r.r_symndx);
  coff_put16(out + 8, r.r_type);
}

// Unpacks an old-layout relocation entry from its 10 bytes.
void coff_unpack(const uint8_t *in, gnu_reloc &r) {
  r.r_vaddr = coff_get32(in + 0);
  r.r_symndx = coff_get32(in + 4);
  r.r_type = coff_get16(in + 8);
}

// Packs an old-layout line-number entry into its 6 bytes.
void coff_pack(const gnu_lineno &r, uint8_t *out) {
  coff_put32(out + 0, r.l_paddr);
  coff_put16(out + 4, r.l_lnno);
}

// Unpacks an old-layout line-number entry from its 6 bytes.
void coff_unpack(const uint8_t *in, gnu_lineno &r) {
  r.l_paddr = coff_get32(in + 0);
  r.l_lnno = coff_get16(in + 4);
}

// ---- Auxiliary views: each touches only the bytes of its own fields.

// Packs an aux_file view.
void coff_pack(const aux_file &r, uint8_t *e) {
  coff_put32(e + 0, r.x_offset);
  coff_put32(e + 4, r.x_incline);
  e[8] = r.x_flags;
}

// Unpacks an aux_file view.
void coff_unpack(const uint8_t *e, aux_file &r) {
  r.x_offset = coff_get32(e + 0);
  r.x_incline = coff_get32(e + 4);
  r.x_flags = e[8];
}

// Packs an aux_scn view.
void coff_pack(const aux_scn &r, uint8_t *e) {
  coff_put32(e + 0, r.x_scnlen);
  coff_put16(e + 4, r.x_nreloc);
  coff_put16(e + 6, r.x_nlinno);
}

// Unpacks an aux_scn view.
void coff_unpack(const uint8_t *e, aux_scn &r) {
  r.x_scnlen = coff_get32(e + 0);
  r.x_nreloc = coff_get16(e + 4);
  r.x_nlinno = coff_get16(e + 6);
}

// Packs an aux_tag view.
void coff_pack(const aux_tag &r, uint8_t *e) {
  coff_put16(e + 6, r.x_size);
  coff_put32(e + 12, r.x_endndx);
}

// Unpacks an aux_tag view.
void coff_unpack(const uint8_t *e, aux_tag &r) {
  r.x_size = coff_get16(e + 6);
  r.x_endndx = coff_get32(e + 12);
}

// Packs an aux_eos view.
void coff_pack(const aux_eos &r, uint8_t *e) {
  coff_put32(e + 0, r.x_tagndx);
  coff_put16(e + 6, r.x_size);
}

// Unpacks an aux_eos view.
void coff_unpack(const uint8_t *e, aux_eos &r) {
  r.x_tagndx = coff_get32(e + 0);
  r.x_size = coff_get16(e + 6);
}

// Packs an aux_fcn view.
void coff_pack(const aux_fcn &r, uint8_t *e) {
  coff_put32(e + 0, r.x_tagndx);
  coff_put32(e + 4, r.x_size);
  coff_put32(e + 8, r.x_lnnoptr);
  coff_put32(e + 12, r.x_endndx);
  s_put_i16(e + 16, r.x_actscnum);
}

// Unpacks an aux_fcn view.
void coff_unpack(const uint8_t *e, aux_fcn &r) {
  r.x_tagndx = coff_get32(e + 0);
  r.x_size = coff_get32(e + 4);
  r.x_lnnoptr = coff_get32(e + 8);
  r.x_endndx = coff_get32(e + 12);
  r.x_actscnum = s_get_i16(e + 16);
}

// Packs an aux_arr view.
void coff_pack(const aux_arr &r, uint8_t *e) {
  coff_put32(e + 0, r.x_tagndx);
  coff_put16(e + 4, r.x_lnno);
  coff_put16(e + 6, r.x_size);
  for (int i = 0; i < COFF_AUX_ARR_DIMS; ++i)
    coff_put16(e + 8 + 2 * i, r.x_dimen[i]);
}

// Unpacks an aux_arr view.
void coff_unpack(const uint8_t *e, aux_arr &r) {
  r.x_tagndx = coff_get32(e + 0);
  r.x_lnno = coff_get16(e + 4);
  r.x_size = coff_get16(e + 6);
  for (int i = 0; i < COFF_AUX_ARR_DIMS; ++i)
    r.x_dimen[i] = coff_get16(e + 8 + 2 * i);
}

// Packs an aux_bobf view.
void coff_pack(const aux_bobf &r, uint8_t *e) {
  coff_put32(e + 0, r.x_srcndx);
  coff_put16(e + 4, r.x_lnno);
  coff_put32(e + 12, r.x_endndx);
}

// Unpacks an aux_bobf view.
void coff_unpack(const uint8_t *e, aux_bobf &r) {
  r.x_srcndx = coff_get32(e + 0);
  r.x_lnno = coff_get16(e + 4);
  r.x_endndx = coff_get32(e + 12);
}

// Packs an aux_eobf view.
void coff_pack(const aux_eobf &r, uint8_t *e) {
  coff_put32(e + 0, r.x_srcndx);
  coff_put16(e + 4, r.x_lnno);
}

// Unpacks an aux_eobf view.
void coff_unpack(const uint8_t *e, aux_eobf &r) {
  r.x_srcndx = coff_get32(e + 0);
  r.x_lnno = coff_get16(e + 4);
}

// Packs an aux_var view.
void coff_pack(const aux_var &r, uint8_t *e) {
  coff_put32(e + 0, r.x_tagndx);
  coff_put16(e + 6, r.x_size);
}

// Unpacks an aux_var view.
void coff_unpack(const uint8_t *e, aux_var &r) {
  r.x_tagndx = coff_get32(e + 0);
  r.x_size = coff_get16(e + 6);
}

// Packs an aux_field view.
void coff_pack(const aux_field &r, uint8_t *e) { coff_put16(e + 6, r.x_size); }

// Unpacks an aux_field view.
void coff_unpack(const uint8_t *e, aux_field &r) { r.x_size = coff_get16(e + 6); }

// Packs an aux_fcn_calls view.
void coff_pack(const aux_fcn_calls &r, uint8_t *e) {
  coff_put32(e + 0, r.x_calleendx);
  coff_put32(e + 4, r.x_is_interrupt);
}

// Unpacks an aux_fcn_calls view.
void coff_unpack(const uint8_t *e, aux_fcn_calls &r) {
  r.x_calleendx = coff_get32(e + 0);
  r.x_is_interrupt = coff_get32(e + 4);
}

// ---- Name fields.

// True when the first four bytes of a name field are all zero.
bool coff_name_in_table(const char *field) {
  return field[0] == 0 && field[1] == 0 && field[2] == 0 && field[3] == 0;
}

// The string-table offset in the second word of a name field.
uint32_t coff_name_offset(const char *field) { return coff_get32(reinterpret_cast<const uint8_t *>(field) + 4); }

// Clears the first word of a name field and puts `offset` in the second.
void coff_set_name_offset(char *field, uint32_t offset) {
  std::memset(field, 0, 4);
  coff_put32(reinterpret_cast<uint8_t *>(field) + 4, offset);
}

// The name bytes of a field up to the first NUL, at most 8 characters.
std::string coff_inline_name(const char *field) {
  size_t n = 0;
  while (n < COFF_NAMESZ && field[n] != 0)
    ++n;
  return std::string(field, n);
}
