// Loading of addresses into pointer registers and variables.
#include "codegen/genkr.h"

#include <cstring>

#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "options/options.h"
#include "symbols/symtbl.h"

// Appends one instruction to `list`.
static ocode *s_add(ocode *list, inst *ins, int32_t line, const char *file) {
  // `list` may be null, as when okrLoadStackSymAddress needs no bank selection; the instruction
  // then starts the list.
  return objAppend(list, objInst(ins, line, file));
}

// Low-byte register of FSR f (0, 1 or 2).
static symbol_t *s_fsr_low(int32_t f) {
  // Checked here because the choice below would take any other number for FSR2.
  KR_ASSERT(f >= 0 && f <= 2);
  return f == 0 ? FSR0Lsym : f == 1 ? FSR1Lsym : FSR2Lsym;
}

// Loads the address of symbol plus offset into the whole register pair. Where LFSR may be used it
// takes two elements, the instruction and its second word, and W is left alone; otherwise both
// bytes travel through W, whose old value is lost.
ocode *okrLoadFSR(int32_t f, const okr_operand &address, int32_t line, const char *file) {
  KR_ASSERT(address.place == okr_place::constant && address.kind == RELOC_CONST);
  symbol_t *low = s_fsr_low(f), *s = address.value.sym;
  int32_t o = address.reloc_offset;
  if (gen_options().lfsr_valid) {
    // The second word has to follow its LFSR directly, and both carry the same symbol and offset
    // because each holds a part of the same address.
    ocode *list = objInst(ikr_LFSR(s, o, f), line, file);
    return s_add(list, ikr_LFSR2(s, o), line, file);
  }
  ocode *list = objInst(ikr_LADDRL(s, o), line, file);
  list = s_add(list, ikr_MOVWF(low, 0), line, file);
  list = s_add(list, ikr_LADDRH(s, o), line, file);
  // Offset 1 from the low register is the high one, as FSRnH lies directly after FSRnL.
  return s_add(list, ikr_MOVWF(low, 1), line, file);
}

// Works like okrLoadFSR, with the same two routes and the same loss of W on the longer one, but
// through the instructions that refer to a section's end instead of a symbol's address.
ocode *okrLoadScnEndFSR(int32_t f, const okr_operand &section, int32_t line, const char *file) {
  KR_ASSERT(section.place == okr_place::constant && section.kind == RELOC_CONST);
  symbol_t *low = s_fsr_low(f), *s = section.value.sym;
  int32_t o = section.reloc_offset;
  // The operand has to be a section symbol, told by the leading dot: ".tmpdata" passes, "count"
  // does not.
  KR_ASSERT(!strncmp(".", s->name, 1));
  if (gen_options().lfsr_valid) {
    ocode *list = objInst(ikr_LFSRSCNEND(s, o, f), line, file);
    return s_add(list, ikr_LFSRSCNEND2(s, o), line, file);
  }
  ocode *list = objInst(ikr_LSCNENDL(s, o), line, file);
  list = s_add(list, ikr_MOVWF(low, 0), line, file);
  list = s_add(list, ikr_LSCNENDH(s, o), line, file);
  return s_add(list, ikr_MOVWF(low, 1), line, file);
}

// The number of the file-select register that `d` is part of (FSR0, FSR0L,
// FSR0H and the same of FSR1 and FSR2), or -1. Recognised by the register
// symbols themselves, so that a variable whose name merely begins with "FSR"
// is stored to like any other.
static int32_t s_fsr_number(const symbol_t *d) {
  if (d == nullptr)
    return -1;
  if (d == FSR0sym || d == FSR0Lsym || d == FSR0Hsym)
    return 0;
  if (d == FSR1sym || d == FSR1Lsym || d == FSR1Hsym)
    return 1;
  if (d == FSR2sym || d == FSR2Lsym || d == FSR2Hsym)
    return 2;
  return -1;
}

ocode *okrLoadAddressF(int32_t n, const okr_operand &dst, const okr_operand &address, int32_t line,
                       const char *file) {
  // A file-select register as destination goes to okrLoadFSR, which can use LFSR instead of two
  // moves through W.
  int32_t f = s_fsr_number(dst.location_symbol());
  if (f >= 0) {
    // An FSR takes a two-byte address; a three-byte one would have no place for its upper byte.
    KR_ASSERT(n == 2);
    return okrLoadFSR(f, address, line, file);
  }
  KR_ASSERT(address.place == okr_place::constant && address.kind == RELOC_CONST);
  symbol_t *d = dst.location_symbol(), *s = address.value.sym;
  int32_t p = dst.off, o = address.reloc_offset;
  // Each byte goes through W, lowest first. With n = 3 and dst.off = 4 the bytes land at offsets
  // 4, 5 and 6; with n = 2 the last one is left out.
  ocode *list = objInst(ikr_LADDRL(s, o), line, file);
  list = s_add(list, ikr_MOVWF(d, p), line, file);
  list = s_add(list, ikr_LADDRH(s, o), line, file);
  list = s_add(list, ikr_MOVWF(d, p + 1), line, file);
  if (n == 3) {
    list = s_add(list, ikr_LADDRU(s, o), line, file);
    list = s_add(list, ikr_MOVWF(d, p + 2), line, file);
  }
  return list;
}

// A two-byte address fills only the low and high bytes of the table pointer; with the upper byte
// zero it points into the first 64 KB of program memory. W is not touched.
ocode *okrClearTblptrUpper(int32_t line, const char *file) {
  return objInst(ikr_CLRF(TBLPTRUsym, 0), line, file);
}

// Stores FSR2 + k, the address of a stack object, into the two bytes of `dst`, low byte first.
// FSR2 itself is only read.
ocode *okrLoadStackSymAddress(int32_t k, const okr_operand &dst, int32_t line, const char *file) {
  KR_ASSERT(dst.is_file());
  const okr_operand fsr2 = okr_sfr(FSR2Lsym);
  // With nothing to add, the two bytes of FSR2 are copied as they are.
  if (k == 0) {
    ocode *list = okrMovFFX(1, fsr2, dst, line, file);
    return objAppend(list, okrMovFFX(1, fsr2.byte(1), dst.byte(1), line, file));
  }
  ocode *list = dst.needs_banksel() ? okrBanksel(dst, line, file) : nullptr;
  list = s_add(list, ikr_opWF(MOVF, FSR2Lsym, 0, 0), line, file);
  // The carry of this addition is used by ADDWFC below; the MOVWF and MOVLW in between leave the
  // flags alone, and nothing that changes the carry may be put there.
  list = s_add(list, ikr_ADDLW(k & 0xFF), line, file);
  list = s_add(list, ikr_MOVWF(dst.sym, dst.off), line, file);
  if (gen_options().stack_multi_bank_flag) {
    list = s_add(list, ikr_MOVLW(k >> 8), line, file);
    // Adds the high byte of k and the carry. With FSR2 = 0x04F0 and k = 0x123, the low bytes give
    // 0x13 and a carry, the high ones 0x04 + 0x01 + 1 = 0x06, so 0x0613 is stored.
    list = s_add(list, ikr_opWF(ADDWFC, FSR2Lsym, 1, 0), line, file);
    return s_add(list, ikr_MOVWF(dst.sym, dst.off + 1), line, file);
  }
  // The stack lies in one bank: no carry reaches the high byte.
  return objAppend(list, okrMovFFX(1, fsr2.byte(1), dst.byte(1), line, file));
}
