// 8-bit emit helpers.
#include "codegen/genkr8.h"

#include "codegen/genkr.h"
#include "codegen/genkr_internal.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "common/floatrep.h"
#include "translate/pcodell.h"

// Appends one instruction to `list`.
static ocode *s_add(ocode *list, inst *ins, int32_t line, const char *file) {
  // The list may be null, since several callers start from an empty one, so the returned head has
  // to be kept.
  return objAppend(list, objInst(ins, line, file));
}

// Maps an operator to its W-with-file instruction. Only addition differs for bytes above the
// first: ADDWFC takes in the carry of the byte below, while the logical operators work on each
// byte alone. An operator outside the four stops at the assertion.
InstType okr_cop_wf(uint32_t cop, bool next) {
  switch (cop) {
  case B_ADD:
    return next ? ADDWFC : ADDWF;
  case B_AND:
    return ANDWF;
  case B_OR:
    return IORWF;
  case B_XOR:
    return XORWF;
  default:
    KR_ASSERT(0);
    return ADDWF;
  }
}

// The operator itself is the index into the table, so the order of the entries has to match the
// numeric order of B_ADD, B_AND, B_OR and B_XOR.
ocode *okrcopLW(uint32_t cop, int32_t k, int32_t line, const char *file) {
  static const InstType ops[] = {ADDLW, ANDLW, IORLW, XORLW};
  KR_ASSERT(cop <= B_XOR);
  return objInst(ikr_opLW(ops[cop], k), line, file);
}

// SUBWF computes f - W, so the subtrahend must be in W beforehand. The result goes to W when d is
// 0 and back to the file register when d is 1.
ocode *okrSubWF(const okr_operand &f, int32_t d, int32_t line, const char *file) {
  KR_ASSERT(f.is_file());
  return objInst(ikr_opWF(SUBWF, f.sym, f.off, d), line, file);
}

// For a single byte or the lowest byte of a wider value: an addition here ignores the incoming
// carry. No BANKSEL is emitted, so a banked f needs its bank selected by the caller.
ocode *okrcopWF(uint32_t cop, const okr_operand &f, int32_t d, int32_t line, const char *file) {
  KR_ASSERT(f.is_file());
  return objInst(ikr_opWF(okr_cop_wf(cop, false), f.sym, f.off, d), line, file);
}

ocode *okrcopWF_idx(uint32_t cop, int32_t k, int32_t d, int32_t line, const char *file) {
  return objInst(ikr_opWF_idx(okr_cop_wf(cop, false), k, d), line, file);
}

// For the bytes above the lowest. An addition reads the carry left by the byte below, so whatever
// is emitted between the two must leave the carry alone; MOVLW, MOVWF and MOVFF do.
ocode *okrcopWFNext(uint32_t cop, const okr_operand &f, int32_t d, int32_t line, const char *file) {
  KR_ASSERT(f.is_file());
  return objInst(ikr_opWF(okr_cop_wf(cop, true), f.sym, f.off, d), line, file);
}

ocode *okrcopWFNext_idx(uint32_t cop, int32_t k, int32_t d, int32_t line, const char *file) {
  return objInst(ikr_opWF_idx(okr_cop_wf(cop, true), k, d), line, file);
}

// ---- Literals of general constants

// One literal instruction of a general constant: `op` with byte `byte` of
// an integer, or with the address byte that `address` makes of a symbol.
static ocode *s_literal(InstType op, inst *(*address)(symbol_t *, int32_t), int32_t kind, gcnst_value value,
                        int32_t offset, int byte, int32_t line, const char *file) {
  // An integer is cut to the wanted byte here: 0x1234 with byte 1 gives 0x12. The unsigned cast
  // keeps the shift free of sign bits.
  if (kind == INT_CONST) {
    int32_t b = static_cast<int32_t>((static_cast<uint32_t>(value.i) >> (8 * byte)) & 0xFF);
    // MOVLW has its own constructor; the other literal instructions share ikr_opLW.
    return objInst(op == MOVLW ? ikr_MOVLW(b) : ikr_opLW(op, b), line, file);
  }
  // For a symbol address, `op` and `byte` play no part: the `address` function alone decides both
  // the instruction and which address byte it takes, so each caller must pass a matching pair.
  KR_ASSERT(kind == RELOC_CONST);
  return objInst(address(value.sym, offset), line, file);
}

// The four loads differ in the byte they pick, 0 to 3, and in the address function for that byte.
// MOVLW changes no flags, so a carry chain can run across them.
ocode *okrLoadLiteralW(int32_t kind, gcnst_value value, int32_t offset, int32_t line, const char *file) {
  return s_literal(MOVLW, ikr_LADDRL, kind, value, offset, 0, line, file);
}
ocode *okrLoadLiteralHighW(int32_t kind, gcnst_value value, int32_t offset, int32_t line, const char *file) {
  return s_literal(MOVLW, ikr_LADDRH, kind, value, offset, 1, line, file);
}
ocode *okrLoadLiteralUpperW(int32_t kind, gcnst_value value, int32_t offset, int32_t line, const char *file) {
  return s_literal(MOVLW, ikr_LADDRU, kind, value, offset, 2, line, file);
}
ocode *okrLoadLiteralVeryUpperW(int32_t kind, gcnst_value value, int32_t offset, int32_t line, const char *file) {
  // Data and program addresses have three bytes: the fourth is 0.
  if (kind == RELOC_CONST)
    return objInst(ikr_MOVLW(0), line, file);
  // With symbol addresses already handled, only an integer gets past this point, which is why the
  // null address function below is never called.
  KR_ASSERT(kind == INT_CONST);
  return s_literal(MOVLW, nullptr, kind, value, offset, 3, line, file);
}
// SUBLW computes the literal minus W, not W minus the literal. Like the four helpers after it,
// this one works on the lowest byte of the constant only.
ocode *okrSubLiteralW(int32_t kind, gcnst_value value, int32_t offset, int32_t line, const char *file) {
  return s_literal(SUBLW, ikr_SUBADDRL, kind, value, offset, 0, line, file);
}
ocode *okrAddLiteralW(int32_t kind, gcnst_value value, int32_t offset, int32_t line, const char *file) {
  return s_literal(ADDLW, ikr_ADDLWADDRL, kind, value, offset, 0, line, file);
}
ocode *okrAndLiteralW(int32_t kind, gcnst_value value, int32_t offset, int32_t line, const char *file) {
  return s_literal(ANDLW, ikr_ANDLWADDRL, kind, value, offset, 0, line, file);
}
ocode *okrORLiteralW(int32_t kind, gcnst_value value, int32_t offset, int32_t line, const char *file) {
  return s_literal(IORLW, ikr_IORLWADDRL, kind, value, offset, 0, line, file);
}
ocode *okrXORLiteralW(int32_t kind, gcnst_value value, int32_t offset, int32_t line, const char *file) {
  return s_literal(XORLW, ikr_XORLWADDRL, kind, value, offset, 0, line, file);
}

// Stores one byte of a constant, the one at c.off, into f. Zero and 0xFF take one instruction and
// leave W as it was; other values pass through W, so W can't be relied on afterwards. The bank is
// not selected for CLRF and SETF, so it must already be right.
ocode *okrStoreLiteralF(const okr_operand &f, const okr_operand &c, int32_t line, const char *file) {
  KR_ASSERT(c.place == okr_place::constant);
  symbol_t *s = f.location_symbol();
  int32_t o = f.off, byte = c.off, kind = c.kind, reloc_offset = c.reloc_offset;
  gcnst_value value = c.value;
  ocode *list = nullptr;
  if (kind == FLOAT_CONST) {
    // A float is turned into its target bit pattern once and then handled as an integer, so its
    // bytes get the same short forms.
    value = gcnst_int(static_cast<int32_t>(get_float_representation(value.bits)));
    kind = INT_CONST;
  }
  if (kind == INT_CONST) {
    // Arithmetic shift: a negative value has 0xFF above its top byte.
    int32_t g = byte >= 0 && byte < 4 ? (value.i >> (8 * byte)) & 0xFF : (value.i < 0 ? 0xFF : 0);
    // For the value -2, byte 0 is 0xFE and needs the load through W, while bytes 1 to 3, and any
    // index beyond them, are 0xFF and become SETF. For the value 5, the bytes above the first
    // become CLRF.
    if (g == 0)
      return objInst(ikr_CLRF(s, o), line, file);
    if (g == 0xFF)
      return objInst(ikr_SETF(s, o), line, file);
    list = objInst(ikr_MOVLW(g), line, file);
  } else {
    KR_ASSERT(kind == RELOC_CONST);
    // An address has only a low, a high and an upper byte here; unlike okrLoadLiteralVeryUpperW, a
    // request for a fourth byte stops at the assertion instead of giving 0.
    KR_ASSERT(byte >= 0 && byte <= 2);
    inst *(*const address[])(symbol_t *, int32_t) = {ikr_LADDRL, ikr_LADDRH, ikr_LADDRU};
    list = objInst(address[byte](value.sym, reloc_offset), line, file);
  }
  // When the destination is W itself, the literal load has already put the byte in place.
  if (s != WREGsym)
    list = objAppend(list, okrMovWF(okr_file(s, o, false), line, file));
  return list;
}

// Returns the bit number when exactly one bit of the byte is set, else -1: 0x10 gives 4, while 0
// and 0x18 give -1. The argument must already be cut to eight bits, so callers mask a complement
// first.
int okr_single_bit(int32_t byte) {
  for (int b = 0; b < 8; b++)
    if (byte == (1 << b))
      return b;
  return -1;
}

// s+o cop= k in the shortest form; `next` for a byte above the first.
static ocode *s_cop_literal_f(uint32_t cop, symbol_t *s, int32_t o, int32_t k, bool next, int32_t line,
                              const char *file) {
  // Null means that the byte keeps its value and no code is needed. The short forms leave W
  // untouched; only the general form at the end overwrites it. The forms also set different flags,
  // so none should be read as the result of the operation.
  int32_t b = k & 0xFF;
  switch (cop) {
  case B_ADD:
    // Adding 0 to a byte above the first still has to bring in the carry: 0x01FF + 1 needs an
    // ADDWFC of 0 on the high byte. On the first byte nothing is emitted, and the carry stays what
    // it was before.
    if (b == 0 && !next)
      return nullptr;
    break;
  case B_AND:
    if (b == 0xFF)
      return nullptr;
    // An AND that clears a single bit becomes a BCF: for k = 0xF7 the complement is 0x08, so bit 3
    // is cleared.
    if (okr_single_bit(~b & 0xFF) >= 0)
      return objInst(ikr_BCF(s, o, okr_single_bit(~b & 0xFF)), line, file);
    if (b == 0)
      return objInst(ikr_CLRF(s, o), line, file);
    break;
  case B_OR:
    if (b == 0)
      return nullptr;
    if (okr_single_bit(b) >= 0)
      return objInst(ikr_BSF(s, o, okr_single_bit(b)), line, file);
    if (b == 0xFF)
      return objInst(ikr_SETF(s, o), line, file);
    break;
  case B_XOR:
    if (b == 0)
      return nullptr;
    if (okr_single_bit(b) >= 0)
      return objInst(ikr_BTG(s, o, okr_single_bit(b)), line, file);
    if (b == 0xFF)
      return objInst(ikr_opWF(COMF, s, o, 1), line, file);
    break;
  default:
    KR_ASSERT(0);
  }
  // MOVLW leaves the carry alone, so the ADDWFC of a higher byte still sees the carry of the byte
  // below.
  ocode *list = objInst(ikr_MOVLW(b), line, file);
  return s_add(list, ikr_opWF(okr_cop_wf(cop, next), s, o, 1), line, file);
}

ocode *okrcopLiteralF(uint32_t cop, const okr_operand &f, int32_t k, int32_t line, const char *file) {
  KR_ASSERT(f.is_file());
  return s_cop_literal_f(cop, f.sym, f.off, k, false, line, file);
}
ocode *okrcopLiteralFNext(uint32_t cop, const okr_operand &f, int32_t k, int32_t line, const char *file) {
  KR_ASSERT(f.is_file());
  return s_cop_literal_f(cop, f.sym, f.off, k, true, line, file);
}

// The bit instruction that applies bit 0 of `literal` to a one-bit field:
// BTG, BCF or BSF, or 0 when the field stays as it is.
static InstType s_bitfield_op(uint32_t cop, int32_t literal) {
  constexpr InstType none = 0;
  // In a field of one bit an addition is an exclusive or, because the carry out of the field is
  // dropped: 1 + 1 gives 0. AND with 1 and OR with 0 change nothing, and both callers then emit no
  // code.
  bool set = literal & 1;
  switch (cop) {
  case B_ADD:
  case B_XOR:
    return set ? InstType{BTG} : none;
  case B_AND:
    return set ? none : InstType{BCF};
  case B_OR:
    return set ? InstType{BSF} : none;
  default:
    KR_ASSERT(0);
    return 0;
  }
}

// Returns null when the field keeps its value. A single bit instruction changes the field without
// touching its neighbours or W; the bank of a banked f is left to the caller.
ocode *okrcopBitfieldOneLiteral(uint32_t cop, const okr_operand &f, int32_t bit, int32_t literal, int32_t line,
                                const char *file) {
  InstType op = s_bitfield_op(cop, literal);
  if (op == 0)
    return nullptr;
  return objInst(ikr_on_file(op, f.location_symbol(), f.off, bit), line, file);
}

ocode *okrcopBitfieldOneLiteral_idx(uint32_t cop, int32_t k, int32_t bit, int32_t literal, int32_t line,
                                    const char *file) {
  InstType op = s_bitfield_op(cop, literal);
  if (op == 0)
    return nullptr;
  return objInst(ikr_on_frame(op, k, bit), line, file);
}

// The result goes to W and the frame byte itself stays unchanged. Slot 0 is read directly through
// INDF2; any other slot needs its index in W, which PLUSW2 adds to FSR2 as a signed offset, and
// COMF then replaces that index with the result.
ocode *okrComplementStack8(int32_t k, int32_t line, const char *file) {
  if (k == 0)
    return objInst(ikr_opWF(COMF, INDF2sym, 0, 0), line, file);
  ocode *list = objInst(ikr_MOVLW(k), line, file);
  return s_add(list, ikr_opWF(COMF, PLUSW2sym, 0, 0), line, file);
}

// ---- Shifts

// A counted loop of one-bit steps: `test` (which sets Z from the count),
// BZ over the loop, the two step instructions, the count's decrement and
// BNZ back to the first step.
static ocode *s_count_loop(inst *test, inst *step1, inst *step2, inst *decrement, int32_t line,
                           const char *file) {
  ocode *list = objInst(test, line, file);
  // Distances count from the branch itself: 5 passes the two steps, the decrement and the BNZ, and
  // -3 in the BNZ returns to the first step. Both hold only while each step is a single one-word
  // instruction. The decrement must stay directly before the BNZ, since a step may change Z as
  // well.
  list = objAppend(list, objBZLiteral(5, line, file));
  list = s_add(list, step1, line, file);
  list = s_add(list, step2, line, file);
  list = s_add(list, decrement, line, file);
  return objAppend(list, objBNZLiteral(-3, line, file));
}

// The register that names a shifted or counting byte in one instruction;
// its bank is the caller's.
static okr_operand s_in_place(const okr_operand &f) { return okr_register_of(f.unbanked()); }

// The count in W is taken modulo 8, so 9 shifts by 1, and W ends as 0. Each step rotates without
// the carry and then clears the bit that came round: 0x05 becomes 0x82 and then 0x02.
ocode *okrSHR8InPlaceByW(const okr_operand &f, int32_t line, const char *file) {
  const okr_operand r = s_in_place(f);
  return s_count_loop(ikr_ANDLW(7), ikr_opWF(RRNCF, r.sym, r.off, 1), ikr_BCF(r.sym, r.off, 7),
                      ikr_opWF(DECF, WREGsym, 0, 1), line, file);
}
ocode *okrSHL8InPlaceByW(const okr_operand &f, int32_t line, const char *file) {
  const okr_operand r = s_in_place(f);
  return s_count_loop(ikr_ANDLW(7), ikr_opWF(RLNCF, r.sym, r.off, 1), ikr_BCF(r.sym, r.off, 0),
                      ikr_opWF(DECF, WREGsym, 0, 1), line, file);
}
// Here W holds the value and f the count. MOVF of f onto itself only sets Z, so the count is not
// reduced modulo 8; a count of 8 or more shifts everything out. The loop counts f down, so f ends
// as 0.
ocode *okrSHL8WInPlaceByF(const okr_operand &f, int32_t line, const char *file) {
  const okr_operand r = s_in_place(f);
  return s_count_loop(ikr_opWF(MOVF, r.sym, r.off, 1), ikr_opWF(RLNCF, WREGsym, 0, 1), ikr_ANDLW(0xFE),
                      ikr_opWF(DECF, r.sym, r.off, 1), line, file);
}
ocode *okrSHR8WInPlaceByF(const okr_operand &f, int32_t line, const char *file) {
  // RRNCF brings bit 0 round to bit 7 and the 0x7F mask drops it, which makes the shift unsigned:
  // 0x81 becomes 0xC0 and then 0x40.
  const okr_operand r = s_in_place(f);
  return s_count_loop(ikr_opWF(MOVF, r.sym, r.off, 1), ikr_opWF(RRNCF, WREGsym, 0, 1), ikr_ANDLW(0x7F),
                      ikr_opWF(DECF, r.sym, r.off, 1), line, file);
}

// The result is in PRODL, not in W. For 1 to 7 the shift is a multiplication by a power of two, so
// W keeps its value and PRODH receives the bits shifted out: 0x81 by 1 gives PRODH 0x01 and PRODL
// 0x02. For 8 a zero is stored, and for 0 W is copied as it is.
ocode *okrSHL8WbyConst(int32_t n, int32_t line, const char *file) {
  if (n >= 1 && n <= 7)
    return objInst(ikr_MULLW(1 << n), line, file);
  ocode *list = n == 8 ? objInst(ikr_MOVLW(0), line, file) : nullptr;
  return s_add(list, ikr_MOVWF(PRODLsym, 0), line, file);
}

ocode *okrSHR8WbyConst(int32_t n, int32_t line, const char *file) {
  if (n < 1 || n > 7)
    return nullptr;
  static const int32_t masks[] = {0, 0xFE, 0xFC, 0xF8, 0xF0, 0xE0, 0xC0, 0x80};
  // The bits that would fall off are cleared first, so plain rotations suffice and nothing is left
  // to mask afterwards. For n = 5, 0xE0 is swapped to 0x0E and rotated right to 0x07. The result
  // stays in W.
  ocode *list = objInst(ikr_ANDLW(masks[n]), line, file);
  auto w = [&](InstType op) { list = s_add(list, ikr_opWF(op, WREGsym, 0, 1), line, file); };
  switch (n) {
  case 1:
  case 2:
  case 3:
    for (int i = 0; i < n; i++)
      w(RRNCF);
    break;
  case 4:
    w(SWAPF);
    break;
  case 5:
    w(SWAPF);
    w(RRNCF);
    break;
  case 6:
    // A right shift by 6 is reached the shorter way round, as two left rotations: bits 7 and 6
    // land in bits 1 and 0.
    w(RLNCF);
    w(RLNCF);
    break;
  default:
    w(RLNCF);
    break;
  }
  return list;
}

// A byte shifted in place, a file register or a frame byte [k], under
// one instruction; its bank is the caller's.
static inst *s_shift_op(InstType opcode, const okr_operand &t, int32_t d) {
  // A frame byte needs the indexed form of the instruction with its slot number; anything else is
  // named as a register. The four helpers below make the same choice, so s_shift_by_const can
  // treat both kinds alike.
  if (t.place == okr_place::frame)
    return ikr_opWF_idx(opcode, t.off, d);
  const okr_operand r = s_in_place(t);
  return ikr_opWF(opcode, r.sym, r.off, d);
}
static inst *s_shift_bcf(const okr_operand &t, int32_t b) {
  if (t.place == okr_place::frame)
    return ikr_BCF_idx(t.off, b);
  const okr_operand r = s_in_place(t);
  return ikr_BCF(r.sym, r.off, b);
}
static inst *s_shift_clrf(const okr_operand &t) {
  if (t.place == okr_place::frame)
    return ikr_CLRF_idx(t.off);
  const okr_operand r = s_in_place(t);
  return ikr_CLRF(r.sym, r.off);
}
static inst *s_shift_movwf(const okr_operand &t) {
  if (t.place == okr_place::frame)
    return ikr_MOVWF_idx(t.off);
  const okr_operand r = s_in_place(t);
  return ikr_MOVWF(r.sym, r.off);
}
static inst *s_shift_mulwf(const okr_operand &t) {
  if (t.place == okr_place::frame)
    return ikr_MULWF_idx(t.off);
  const okr_operand r = s_in_place(t);
  return ikr_MULWF(r.sym, r.off);
}

// The in-place shift of a byte by a constant n of 1 to 7, left or right.
static ocode *s_shift_by_const(const okr_operand &t, bool left, int32_t n, int32_t line, const char *file) {
  // Any other count emits nothing, and s_shift_cost gives 0 words for it. Shifts by 1 and 7 and
  // the right shift by 2 leave W alone; the others overwrite it, and the left shift by 2 also
  // overwrites PRODH and PRODL.
  if (n < 1 || n > 7)
    return nullptr;
  ocode *list = nullptr;
  auto add = [&](inst *ins) { list = s_add(list, ins, line, file); };
  auto w = [&](InstType op) { add(ikr_opWF(op, WREGsym, 0, 1)); };
  switch (n) {
  case 1:
    // The bit about to leave is cleared before the rotation, so a zero comes round at the other
    // end and the carry is not involved.
    add(s_shift_bcf(t, left ? 7 : 0));
    add(s_shift_op(left ? RLNCF : RRNCF, t, 1));
    break;
  case 2:
    if (left) {
      // A left shift by 2 is a multiplication by 4, whose low byte in PRODL is the result. A frame
      // byte is written back through W, any other with a MOVFF; both copies take two words.
      add(ikr_MOVLW(4));
      add(s_shift_mulwf(t));
      if (t.place == okr_place::frame) {
        add(ikr_opWF(MOVF, PRODLsym, 0, 0));
        add(s_shift_movwf(t));
      } else {
        list = objAppend(list, okrMovFFX(1, okr_sfr(PRODLsym), t.unbanked(), line, file));
      }
    } else {
      for (int i = 0; i < 2; i++) {
        // RRCF shifts the carry into bit 7, so the carry has to be cleared again before each step:
        // the first step leaves the old bit 0 there.
        add(ikr_BCF(STATUSsym, 0, 0));
        add(s_shift_op(RRCF, t, 1));
      }
    }
    break;
  case 3:
    // A swap is a rotation by 4, so one more rotation the opposite way gives 3. Left on 0x01:
    // swapped to 0x10, rotated right to 0x08. The mask then removes the bits that came round, and
    // the byte is written only once, at the end.
    add(s_shift_op(SWAPF, t, 0));
    w(left ? RRNCF : RLNCF);
    add(ikr_ANDLW(left ? 0xF8 : 0x1F));
    add(s_shift_movwf(t));
    break;
  case 4:
    add(s_shift_op(SWAPF, t, 0));
    add(ikr_ANDLW(left ? 0xF0 : 0x0F));
    add(s_shift_movwf(t));
    break;
  case 5:
    add(s_shift_op(SWAPF, t, 0));
    // One further rotation in the direction of the shift makes 5 out of the swap's 4: left on 0x01
    // gives 0x10 and then 0x20.
    w(left ? RLNCF : RRNCF);
    add(ikr_ANDLW(left ? 0xE0 : 0x07));
    add(s_shift_movwf(t));
    break;
  case 6:
    // Two rotations the opposite way equal six in the wanted direction. The first one puts its
    // result in W, so the byte itself keeps its old value until the final store.
    add(s_shift_op(left ? RRNCF : RLNCF, t, 0));
    w(left ? RRNCF : RLNCF);
    add(ikr_ANDLW(left ? 0xC0 : 0x03));
    add(s_shift_movwf(t));
    break;
  default:
    // The one surviving bit goes round through the carry.
    add(s_shift_op(left ? RRCF : RLCF, t, 1));
    // CLRF changes only Z, so the carry still holds the saved bit for the second rotation. Left on
    // 0x01: the carry becomes 1, the byte 0, and then 0x80.
    add(s_shift_clrf(t));
    add(s_shift_op(left ? RRCF : RLCF, t, 1));
    break;
  }
  return list;
}

ocode *okrSHL8InPlaceByConst(const okr_operand &f, int32_t n, int32_t line, const char *file) {
  return s_shift_by_const(f, true, n, line, file);
}
ocode *okrSHR8InPlaceByConst(const okr_operand &f, int32_t n, int32_t line, const char *file) {
  return s_shift_by_const(f, false, n, line, file);
}
ocode *okrSHL8InPlaceByConst_idx(int32_t k, int32_t n, int32_t line, const char *file) {
  return s_shift_by_const(okr_frame(k), true, n, line, file);
}
ocode *okrSHR8InPlaceByConst_idx(int32_t k, int32_t n, int32_t line, const char *file) {
  return s_shift_by_const(okr_frame(k), false, n, line, file);
}

// Words of the in-place shifts by n, alike in all four forms.
static int s_shift_cost(uint32_t n) {
  // These numbers have to follow the sequences in s_shift_by_const. For n = 2, for example, the
  // left form is MOVLW, MULWF and a two-word copy and the right form is two pairs of BCF and RRCF,
  // 4 words each.
  static const int words[] = {0, 2, 4, 4, 3, 4, 4, 3};
  return n >= 1 && n <= 7 ? words[n] : 0;
}

int okrSHL8InPlaceByConstCost(uint32_t n) { return s_shift_cost(n); }
int okrSHL8InPlaceByConstCost_idx(uint32_t n) { return s_shift_cost(n); }
int okrSHR8InPlaceByConstCost(uint32_t n) { return s_shift_cost(n); }
int okrSHR8InPlaceByConstCost_idx(uint32_t n) { return s_shift_cost(n); }

// ---- Compound assignments of one byte

// The symbol by which the compound assignments of one byte name a
// location: TBLPTRL for the program byte at TBLPTR, INDF2 for a frame slot
// (its index the offset).
static symbol_t *s_byte_symbol(const okr_operand &o) {
  // TBLPTRL serves only as a mark that the callers compare against; they work on the program byte
  // through TABLAT.
  if (o.place == okr_place::tblptr)
    return TBLPTRLsym;
  if (o.place == okr_place::frame)
    return INDF2sym;
  return o.location_symbol();
}

// Program words of a list: one per instruction record (a MOVFF's second
// word counts as its own record).
static int32_t s_words(const ocode *list) {
  int32_t n = 0;
  for (; list; list = list->next)
    if (list->type == OC_INST)
      n++;
  return n;
}

ocode *okrcop8A(uint32_t cop, const okr_operand &dst, const okr_operand &src, int32_t *count, int32_t line,
                const char *file) {
  symbol_t *d = s_byte_symbol(dst);
  int32_t d_offset = dst.off, d_banked = dst.banked_flag();
  // A frame byte past the first is worked on in the scratch byte.
  const okr_operand plusw2 = okr_sfr(PLUSW2sym), scratch = okr_sfr(INDF1sym);
  int32_t s_offset = src.off;
  InstType op = okr_cop_wf(cop, false);
  ocode *list = nullptr;
  // PLUSW2 needs the slot index in W, while the operation needs its source there. A frame byte
  // other than slot 0 is therefore worked on in the byte at INDF1, which means that FSR1 must
  // point to a byte free for use.
  bool frame_d = d == INDF2sym && d_offset != 0;
  // The frame byte goes to the scratch byte before W is needed.
  if (frame_d) {
    list = objInst(ikr_MOVLW(d_offset), line, file);
    list = objAppend(list, okrMovFFX(1, plusw2, scratch, line, file));
  }
  // Frame bytes are reached through INDF2 and PLUSW2 here, as the
  // destination below is.
  if (src.place == okr_place::frame)
    list = objAppend(list, okrLoadStackW(s_offset, line, file));
  else if (src.place != okr_place::w)
    list = objAppend(list, okrLoadW(src, line, file));
  if (d == INDF0sym) {
    list = s_add(list, ikr_opWF(op, INDF0sym, 0, 1), line, file);
  } else if (d == TBLPTRLsym) {
    // The byte is read into TABLAT, changed there and written from it. Neither table instruction
    // moves TBLPTR or touches W, so the source survives the read and the pointer still addresses
    // the same byte.
    list = s_add(list, ikr_TBLRD(), line, file);
    list = s_add(list, ikr_opWF(op, TABLATsym, 0, 1), line, file);
    list = s_add(list, ikr_TBLWT(), line, file);
  } else if (d == INDF2sym && !frame_d) {
    list = s_add(list, ikr_opWF(op, INDF2sym, 0, 1), line, file);
  } else if (frame_d) {
    list = s_add(list, ikr_opWF(op, INDF1sym, 0, 1), line, file);
    // W still holds the source operand, so the slot index is loaded again before the scratch byte
    // is copied back to the frame.
    list = s_add(list, ikr_MOVLW(d_offset), line, file);
    list = objAppend(list, okrMovFFX(1, scratch, plusw2, line, file));
  } else {
    // The bank is selected after the source load and directly before the instruction that depends
    // on it. Selecting a bank leaves W unchanged, so the loaded source is kept.
    if (d_banked)
      list = objAppend(list, okrBanksel(dst, line, file));
    list = s_add(list, ikr_opWF(op, d, d_offset, 1), line, file);
  }
  if (count)
    *count = s_words(list);
  return list;
}

namespace {
// The single instruction that okrcop8A_Iconst applies to its destination.
struct single_op {
  InstType opcode; // INCF, DECF, COMF, CLRF, SETF, BSF, BTG or BCF
  int32_t bit;     // of BSF, BTG and BCF
};
} // namespace

// The instruction of `op` on the byte s+o, its result into the byte.
static inst *s_single_inst(const single_op &op, symbol_t *s, int32_t o) {
  // The last argument is the destination flag for opcodes that have one, 1 meaning back into the
  // byte, and the bit number for bit instructions. CLRF and SETF use neither and pass the 0 given
  // to them below.
  return ikr_on_file(op.opcode, s, o, ikr_has_destination(op.opcode) ? 1 : op.bit);
}

// The single instruction of d cop= k, when one suffices.
static bool s_single_for_literal(uint32_t cop, int32_t k, single_op *op) {
  // k must already be cut to eight bits. Adding 0xFF equals subtracting 1 modulo 256, hence DECF.
  // XOR with 0x80 gives BTG of bit 7, and AND with 0xFE gives BCF of bit 0. When no form fits,
  // `op` is left unwritten.
  if (cop == B_ADD && k == 1)
    *op = {INCF, 0};
  else if (cop == B_ADD && k == 0xFF)
    *op = {DECF, 0};
  else if (cop == B_XOR && k == 0xFF)
    *op = {COMF, 0};
  else if (cop == B_AND && k == 0)
    *op = {CLRF, 0};
  else if (cop == B_OR && k == 0xFF)
    *op = {SETF, 0};
  else if (cop == B_OR && okr_single_bit(k) >= 0)
    *op = {BSF, okr_single_bit(k)};
  else if (cop == B_XOR && okr_single_bit(k) >= 0)
    *op = {BTG, okr_single_bit(k)};
  else if (cop == B_AND && okr_single_bit(~k & 0xFF) >= 0)
    *op = {BCF, okr_single_bit(~k & 0xFF)};
  else
    return false;
  return true;
}

ocode *okrcop8A_Iconst(uint32_t cop, const okr_operand &dst, int32_t k, int32_t *count, int32_t line,
                       const char *file) {
  symbol_t *d = s_byte_symbol(dst);
  int32_t d_offset = dst.off, d_banked = dst.banked_flag();
  // A frame byte past the first is worked on in the scratch byte.
  const okr_operand plusw2 = okr_sfr(PLUSW2sym), scratch = okr_sfr(INDF1sym);
  KR_ASSERT(cop <= B_XOR);
  int32_t b = k & 0xFF;
  // Cleared before the early return, so an operation that emits nothing reports 0 words.
  if (count)
    *count = 0;
  // The test is on the low byte only: adding 256 to a byte also changes nothing and yields a null
  // list.
  if ((cop == B_ADD && b == 0) || (cop == B_AND && b == 0xFF) || (cop == B_OR && b == 0) ||
      (cop == B_XOR && b == 0))
    return nullptr;
  ocode *list = nullptr;
  single_op op{};
  bool frame_d = d == INDF2sym && d_offset != 0;
  if (s_single_for_literal(cop, b, &op)) {
    if (d == INDF0sym) {
      list = objInst(s_single_inst(op, INDF0sym, 0), line, file);
    } else if (d == TBLPTRLsym) {
      // An instruction that sets the byte without reading it (CLRF, SETF)
      // needs no read of the old byte.
      if (ikr_desc(op.opcode)->reads & MG_FX_F)
        list = objInst(ikr_TBLRD(), line, file);
      list = s_add(list, s_single_inst(op, TABLATsym, 0), line, file);
      list = s_add(list, ikr_TBLWT(), line, file);
    } else if (d == INDF2sym) {
      // A single instruction takes no operand from W, so W is free to hold the slot index and the
      // byte is changed in place through PLUSW2, without the scratch byte.
      if (frame_d)
        list = objInst(ikr_MOVLW(d_offset), line, file);
      list = s_add(list, s_single_inst(op, frame_d ? PLUSW2sym : INDF2sym, 0), line, file);
    } else {
      if (d_banked)
        list = okrBanksel(dst, line, file);
      list = s_add(list, s_single_inst(op, d, d_offset), line, file);
    }
  } else if (frame_d) {
    // okrcop8A would load the frame index into W after the literal.
    list = objInst(ikr_MOVLW(d_offset), line, file);
    // The copy to the scratch byte uses the index in W, so the literal may be loaded only after
    // it. The index is then loaded a second time for the copy back.
    list = objAppend(list, okrMovFFX(1, plusw2, scratch, line, file));
    list = s_add(list, ikr_MOVLW(b), line, file);
    list = s_add(list, ikr_opWF(okr_cop_wf(cop, false), INDF1sym, 0, 1), line, file);
    list = s_add(list, ikr_MOVLW(d_offset), line, file);
    list = objAppend(list, okrMovFFX(1, scratch, plusw2, line, file));
  } else {
    list = objInst(ikr_MOVLW(b), line, file);
    // With the source given as W, okrcop8A emits no load, and for the destinations that reach this
    // branch nothing overwrites the literal before it is used. The count is passed as null because
    // it is taken below over the whole list, the MOVLW included.
    list = objAppend(list, okrcop8A(cop, dst, okr_w(), nullptr, line, file));
  }
  if (count)
    *count = s_words(list);
  return list;
}

ocode *okrMovLiteralFloat(const okr_operand &d, uint32_t bits, int32_t line, const char *file) {
  // The pattern is converted once and passed on as an integer constant, so okrStoreLiteralF does
  // not convert it again. The four bytes are stored lowest first, each in its own shortest form,
  // with W overwritten by those that are neither 0 nor 0xFF.
  gcnst_value pattern = gcnst_int(static_cast<int32_t>(get_float_representation(bits)));
  ocode *list = nullptr;
  for (int32_t i = 0; i < 4; i++)
    list = objAppend(list, okrStoreLiteralF(d.byte(i), okr_constant(INT_CONST, pattern, 0).byte(i), line, file));
  return list;
}
