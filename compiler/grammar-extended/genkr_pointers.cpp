// Addresses and what is reached through them: the address records and the
// recipes that load an address or copy a value read through a pointer.
#include "grammar-extended/genkr_pointers.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "options/options.h"
#include "symbols/symtbl.h"

// Reads and writes the two address forms an attribute record can hold, and builds the instruction
// lists that load an address or copy what a pointer reaches. Both forms share `loc.offset`: it is
// a byte offset when `loc.sym` names an object and a frame index otherwise, so the caller must
// know the record's class. The loaders return lists without attaching them to a record; the
// actions append them after the kid's code. Ordinary copies go to `ga_move`, while targets that
// overlap the pointer itself get hand-ordered sequences.
okr_operand gp_named(const attrib_record &address) { return okr_address(address.loc.sym, address.loc.offset); }

void gp_set_named(attrib_record &address, symbol_t *sym, int32_t offset) {
  address.loc.sym = sym;
  address.loc.offset = offset;
}

int32_t gp_frame_index(const attrib_record &address) { return address.loc.offset; }

void gp_set_frame_index(attrib_record &address, int32_t k) { address.loc.offset = k; }

// An object at frame offset 100 gets index 100 % 96 = 4.
int32_t gp_frame_index_of(const symbol_t *sym) { return sym->data.var.offset % kFrameReach; }

int32_t gp_frame_sum(int32_t k, int32_t c) {
  // Unsigned addition: the sum wraps instead of overflowing.
  int32_t sum = static_cast<int32_t>(static_cast<uint32_t>(k) + static_cast<uint32_t>(c));
  // 90 + 10 gives 100 and becomes 4, while 90 + 6 stays 96 instead of becoming 0. The remainder
  // keeps its sign, so 2 + -5 stays -3.
  return sum == kFrameReach ? sum : sum % kFrameReach;
}

void gp_set_address_constant(attrib_record &record, const okr_operand &address) {
  KR_ASSERT(address.place == okr_place::constant && address.kind == RELOC_CONST);
  record.gcnst.type = RELOC_CONST;
  record.gcnst.value = address.value;
  record.gcnst.offset = address.reloc_offset;
}

ocode *gp_load_address(int32_t width, const operand &target, const okr_operand &address, int32_t line,
                       const char *file) {
  KR_ASSERT(width == 2 || width == 3);
  KR_ASSERT(address.place == okr_place::constant && address.kind == RELOC_CONST);
  return ga_move(width, target, ga_place(address), line, file);
}

// One instruction as a one-element list.
static ocode *s_one(inst *ins, int32_t line, const char *file) { return objInst(ins, line, file); }

ocode *gp_load_frame_address(const operand &target, int32_t k, int32_t line, const char *file) {
  KR_ASSERT(target.form == move_form::direct && target.place.is_file());
  symbol_t *x = target.place.sym;
  int32_t o = target.place.off;
  // With nothing to add, both bytes of FSR2 are copied directly, leaving W and the carry unused.
  if (k == 0) {
    ocode *list = okrMovFFX(1, okr_sfr(FSR2Lsym), okr_file(x, o, false), line, file);
    return objAppend(list, okrMovFFX(1, okr_sfr(FSR2Lsym, 1), okr_file(x, o + 1, false), line, file));
  }
  ocode *list = target.place.needs_banksel() ? okrBanksel(target.place, line, file) : nullptr;
  list = objAppend(list, s_one(ikr_opWF(MOVF, FSR2Lsym, 0, 0), line, file));
  // The carry set here feeds the ADDWFC below, so nothing in between may change it; MOVWF and
  // MOVLW do not.
  list = objAppend(list, s_one(ikr_ADDLW(k & 0xFF), line, file));
  list = objAppend(list, s_one(ikr_MOVWF(x, o), line, file));
  // For k = -3 the bytes are 0xFD and 0xFF. With FSR2 = 0x0510, the low sum is 0x0D with carry,
  // and 0x05 + 0xFF + 1 gives 0x05, so the target receives 0x050D.
  int32_t high = (k >> 8) & 0xFF;
  if (high != 0 || gen_options().stack_multi_bank_flag) {
    list = objAppend(list, s_one(ikr_MOVLW(high), line, file));
    list = objAppend(list, s_one(ikr_opWF(ADDWFC, FSR2Lsym, 1, 0), line, file));
    return objAppend(list, s_one(ikr_MOVWF(x, o + 1), line, file));
  }
  return objAppend(list, okrMovFFX(1, okr_sfr(FSR2Lsym, 1), okr_file(x, o + 1, false), line, file));
}

ocode *gp_read_through_fsr0(int32_t width, const operand &target, bool banked_rule, int32_t line,
                            const char *file) {
  const okr_operand &x = target.place;
  if (width == 2 && x.sym == FSR0Lsym) {
    // The high byte goes to FSR0H while FSR0 still points at it; the low
    // byte, kept in W, reaches FSR0L last.
    ocode *list = banked_rule ? okrBanksel(okr_file(x.sym, x.off, true), line, file) : nullptr;
    // The post-increment leaves FSR0 on the high byte, which INDF0 then reads. Bytes 0x34, 0x02 at
    // 0x0120 thus end as FSR0 = 0x0234.
    list = objAppend(list, s_one(ikr_opWF(MOVF, POSTINC0sym, 0, 0), line, file));
    list = objAppend(list, okrMovFFX(1, okr_sfr(INDF0sym), okr_file(x.sym, x.off + 1, false), line, file));
    return objAppend(list, s_one(ikr_MOVWF(x.sym, x.off), line, file));
  }
  return ga_move(width, target, ga_place(okr_fsr0(), pointer_walk::onto_last), line, file);
}

ocode *gp_read_through_tblptr(int32_t width, const operand &target, bool banked_rule, int32_t line,
                              const char *file) {
  if ((width == 2 || width == 3) && target.place.sym == TBLPTRLsym) {
    // Each byte of TBLPTR is written only after the last table read: the
    // low byte waits in W, the middle byte of three at INDF1.
    symbol_t *x = target.place.sym;
    int32_t o = target.place.off;
    ocode *list = banked_rule ? okrBanksel(okr_file(x, o, true), line, file) : nullptr;
    list = objAppend(list, s_one(ikr_TBLRDPOSTINC(), line, file));
    // The next table read overwrites TABLAT, so the low byte must leave it now.
    list = objAppend(list, s_one(ikr_opWF(MOVF, TABLATsym, 0, 0), line, file));
    if (width == 3) {
      list = objAppend(list, s_one(ikr_TBLRDPOSTINC(), line, file));
      list = objAppend(list, okrMovFFX(1, okr_sfr(TABLATsym), okr_sfr(INDF1sym), line, file));
    }
    // The last read does not increment.
    list = objAppend(list, s_one(ikr_TBLRD(), line, file));
    list = objAppend(list, okrMovFFX(1, okr_sfr(TABLATsym), okr_file(x, o + width - 1, false), line, file));
    if (width == 3)
      list = objAppend(list, okrMovFFX(1, okr_sfr(INDF1sym), okr_file(x, o + 1, false), line, file));
    // W still holds the low byte, because table reads and MOVFF leave W alone.
    return objAppend(list, s_one(ikr_MOVWF(x, o), line, file));
  }
  return ga_move(width, target, ga_place(okr_tblptr(), pointer_walk::onto_last), line, file);
}
