// The emitter of the 24- and 32-bit add, logic and subtraction family and
// of their compound assignments: one recipe per row, each a call of the
// multi-byte helpers with the operands as the row hands them over, or (a
// constant with a program-memory value, the masked low byte, a frame or
// zero-extended source of a compound assignment) a short sequence of its
// own.
#include "grammar-extended/genkr_wide.h"

#include "codegen/genkr.h"
#include "codegen/genkr24.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_bytes.h"
#include "grammar-extended/genkr_compound16.h"

// The operand that one handed over as `side` stands for: the node's own
// target, or what its record names at its place.
static okr_operand s_place(const w_side &side, const attrib_record &record, const okr_operand &target) {
  return side.form == w_form::target ? target : attrib_place_operand(record, side.place);
}

// The width in bytes of the node's operation.
static int32_t s_width(const pcodell_t *node) {
  int32_t op = node->opcode;
  return op == I_cop24 || op == I_SUB24 || op == I_cop24A || op == I_SUB24A ? 3 : 4;
}

// Whether the node subtracts.
static bool s_subtracts(const pcodell_t *node) {
  int32_t op = node->opcode;
  return op == I_SUB24 || op == I_SUB32 || op == I_SUB24A || op == I_SUB32A;
}


// x op= the frame value [s]: per byte MOVF [s+i],W and the operation on the
// target's byte. A target in RAM selects its bank once; through FSR0 or
// TBLPTR, a copy of each new byte goes into d when the rule has a value
// result: straight from W into a banked 24-bit d, by MOVFF otherwise (the
// 24-bit program-memory addition stores TABLAT first for byte 0).
static void s_frame_source(code_list &code, const assign_op &op, const okr_operand &x, const okr_operand *d,
                           int32_t s, int32_t n) {
  int32_t line = code.line;
  const char *file = code.file;
  bool through_w = d && n == 3;
  if (x.needs_banksel() || through_w)
    code.add(okrBanksel(x.needs_banksel() ? x : *d, line, file));
  for (int32_t i = 0; i < n; i++) {
    code.add(ikr_opWF_idx(MOVF, s + i, 0));
    switch (x.place) {
    case okr_place::fsr0:
      if (!d) {
        code.add(op.on(i, POSTINC0sym, 0, 1));
      } else if (through_w) {
        code.add(op.on(i, INDF0sym, 0, 0));
        code.add(ikr_MOVWF(POSTINC0sym, 0));
        code.add(ikr_MOVWF(d->sym, d->off + i));
      } else {
        code.add(op.on(i, INDF0sym, 0, 1));
        code.add(okrMovFFX(1, okr_sfr(POSTINC0sym), d->byte(i), line, file));
      }
      break;
    case okr_place::tblptr:
      code.add(ikr_TBLRD());
      code.add(op.on(i, TABLATsym, 0, through_w ? 0 : 1));
      if (through_w && i == 0 && !op.sub) {
        code.add(ikr_MOVWF(TABLATsym, 0));
        code.add(ikr_MOVWF(d->sym, d->off));
      } else if (through_w) {
        code.add(ikr_MOVWF(d->sym, d->off + i));
        code.add(ikr_MOVWF(TABLATsym, 0));
      } else if (d) {
        code.add(okrMovFFX(1, okr_sfr(TABLATsym), d->byte(i), line, file));
      }
      code.add(ikr_TBLWTPOSTINC());
      break;
    default:
      code.add(op.on(i, x.sym, x.off + i, 1));
      break;
    }
  }
}

// x op= a banked word (zext16) or byte (zext8) y zero-extended to 32 bits:
// each byte of y into W after its bank selection, the target's bank
// selected for the operation; then W cleared once and the operation on each
// byte above (the carry taken in, a byte cleared or kept).
static void s_widened_source(code_list &code, const assign_op &op, const okr_operand &x, const okr_operand &y,
                             int32_t bytes) {
  for (int32_t i = 0; i < bytes; i++) {
    code.add(okrBanksel(y.byte(i), code.line, code.file));
    code.add(ikr_opWF(MOVF, y.sym, y.off + i, 0));
    code.add(okrBanksel(x, code.line, code.file));
    code.add(op.on(i, x.sym, x.off + i, 1));
  }
  code.add(ikr_MOVLW(0));
  for (int32_t i = bytes; i < 4; i++)
    code.add(op.on(i, x.sym, x.off + i, 1));
}

// kid 0 op= kid 1 in place. A target in RAM becomes the own location; a
// pointer target with a value result copies each new byte into the own
// location, which the parent chose and which stays as it was.
static ocode *s_compound(pcodell_t *node, const wide_row &row, attrib_record &own, const attrib_record &k0,
                         const attrib_record &k1) {
  int32_t line = node->line;
  const char *file = node->file;
  code_list code{line, file};
  bool sub = s_subtracts(node);
  uint32_t cop = node->data.expr.cop;
  int32_t n = s_width(node);
  const okr_operand x = s_place(row.first, k0, {});
  const okr_operand d = attrib_place_operand(own, row.target);
  const okr_operand *copy = row.recipe == w_recipe::compound_copy ? &d : nullptr;
  // The helpers read frame byte 0 (the null location) as no copy.
  const okr_operand copy_to = copy ? d : okr_frame(0);
  assign_op op = ga_assign_op(node);
  const okr_operand y = s_place(row.second, k1, {});
  if (row.second.form == w_form::zext16 || row.second.form == w_form::zext8) {
    s_widened_source(code, op, x, y, row.second.form == w_form::zext16 ? 2 : 1);
  } else if (y.place == okr_place::constant) {
    code.add(sub ? okrSUBLongA_Iconst(n, copy_to.unbanked(), x, k1.icnst, line, file)
                 : okrcopLongA_Iconst(cop, n, copy_to, x, k1.icnst, line, file));
  } else if (y.place == okr_place::frame) {
    s_frame_source(code, op, x, copy, y.off, n);
  } else {
    code.add(sub ? okrSUBLongA(n, copy_to.unbanked(), x, y, line, file)
                 : okrcopLongA(cop, n, copy_to.unbanked(), x, y, line, file));
  }
  if (x.is_file())
    own.loc = k0.loc;
  return code.list;
}

// target := the value at TBLPTR op k: one bank selection for the target,
// then per byte a table read (the last without the step, so that TBLPTR is
// left on the value's last byte), the constant's byte into W, the operation
// with TABLAT into W and the store.
static ocode *s_rom_constant(uint32_t cop, const okr_operand &t, uint32_t k, int32_t line, const char *file) {
  code_list code{line, file};
  code.add(okrBanksel(t, line, file));
  for (int32_t i = 0; i < 4; i++) {
    code.add(i < 3 ? ikr_TBLRDPOSTINC() : ikr_TBLRD());
    code.add(ikr_MOVLW(static_cast<int32_t>((k >> (8 * i)) & 0xFF)));
    code.add(i == 0 ? okrcopWF(cop, okr_file(TABLATsym, 0, false), 0, line, file)
                    : okrcopWFNext(cop, okr_file(TABLATsym, 0, false), 0, line, file));
    code.add(ikr_MOVWF(t.sym, t.off + i));
  }
  return code.list;
}

// (unsigned char)(x & k): the rule holds only for an and whose constant's
// low byte is 0xFF, and the low byte of x is then the result.
static ocode *s_masked_low(const pcodell_t *node, const okr_operand &x) {
  const pcodell_t *masked = LEFT_CHILD(node);
  KR_ASSERT(masked->data.expr.cop == B_AND);
  KR_ASSERT(RIGHT_CHILD(masked)->opcode == I_CNST32);
  KR_ASSERT((RIGHT_CHILD(masked)->data.expr.cnst.value.value.word & 0xFF) == 0xFF);
  code_list code{node->line, node->file};
  if (x.needs_banksel())
    code.add(okrBanksel(x, node->line, node->file));
  code.add(ikr_opWF(MOVF, x.sym, x.off, 0));
  return code.list;
}

int ga_wide(pcodell_t *node, const wide_row &row) {
  attrib_record &own = attrib_own();
  const attrib_record &k0 = attrib_kid(0), &k1 = attrib_kid(1);
  int32_t line = node->line;
  const char *file = node->file;
  const okr_operand t = attrib_place_operand(own, row.target);
  code_list code{line, file};
  if (row.recipe == w_recipe::masked_low) {
    code.list = k0.ilist;
  } else {
    bool k0_first = row.join == w_join::k0_k1;
    code.list = (k0_first ? k0 : k1).ilist;
    code.add((k0_first ? k1 : k0).ilist);
  }
  uint32_t cop = node->data.expr.cop;
  bool sub = s_subtracts(node);
  int32_t n = s_width(node);
  switch (row.recipe) {
  case w_recipe::three_address: {
    const okr_operand a = s_place(row.first, k0, t), b = s_place(row.second, k1, t);
    code.add(sub ? okrSUBLong(n, t, a, b, line, file) : okrcopLong(cop, n, t, a, b, line, file));
    break;
  }
  case w_recipe::in_place: {
    int32_t k = row.first.place == okr_place::constant ? k0.icnst : k1.icnst;
    code.add(sub ? okrSUBLongA_Iconst(n, t, t, k, line, file) : okrcopLongA_Iconst(cop, n, t, t, k, line, file));
    break;
  }
  case w_recipe::rom_constant:
    code.add(s_rom_constant(cop, t, static_cast<uint32_t>(k1.icnst), line, file));
    break;
  case w_recipe::accumulate: {
    bool first_is_temp = row.first.form == w_form::temporary;
    const attrib_record &temp = first_is_temp ? k0 : k1;
    const okr_operand d = s_place(first_is_temp ? row.first : row.second, temp, t);
    const okr_operand s = first_is_temp ? s_place(row.second, k1, t) : s_place(row.first, k0, t);
    code.add(okrcopLongA(cop, n, d, d, s, line, file));
    own.loc = temp.loc;
    break;
  }
  case w_recipe::masked_low:
    code.add(s_masked_low(node, s_place(row.first, k0, t)));
    break;
  case w_recipe::compound:
  case w_recipe::compound_copy:
    code.add(s_compound(node, row, own, k0, k1));
    break;
  }
  own.ilist = code.list;
  return 0;
}
