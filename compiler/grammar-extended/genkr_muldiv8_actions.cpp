// Pass-2 actions of the 8-bit multiplication, division and remainder. A
// product of W with a byte in memory or a constant goes to the hardware
// multiplier, whose low byte in PRODL is the product for signed and
// unsigned operands alike. W times a power of two (or its negation) is
// rotated in place after a mask that clears the bits that would wrap
// around; W divided by a power of two unsigned likewise the other way. A
// product or quotient by 1 is the operand itself, a remainder by 1 (or by
// -1 when signed) the constant 0 after the operand's code, and the unsigned
// remainder of W by a power of two a mask. Every other division and
// remainder is left to the math library's rules.
#include "grammar-extended/genkr_muldiv8.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_arith8.h"

constexpr constant_side kRight = constant_side::right;

// An operation on W with W as the destination.
static inst *s_on_w(InstType op) { return ikr_opWF(op, WREGsym, 0, 1); }

// The product of W and kid `operand` (a byte in memory, or a constant) into
// PRODL by MULWF or MULLW; the code of the W operand comes last.
int md8_product(pcodell_t *node, move_side where, int operand) {
  const attrib_record &value = attrib_kid(operand);
  code_list code{node->line, node->file, objAppend(value.ilist, attrib_kid(1 - operand).ilist)};
  if (where.at(okr_place::constant, move_form::literal)) {
    code.add(ikr_MULLW(value.icnst & 0xFF));
  } else if (where.at(okr_place::frame)) {
    code.add(ikr_MULWF_idx(value.loc.offset));
  } else {
    ga_reach_byte(code, where, value);
    code.add(ikr_MULWF(value.loc.sym, value.loc.offset));
  }
  attrib_own().ilist = code.list;
  return 0;
}

// x * -1 into the target the parent chose: x copied there, then negated in
// place (after a BANKSEL of a banked target).
int md8_negated_into_target(pcodell_t *node, move_side where) {
  const attrib_record &kid = attrib_kid(0);
  attrib_record &own = attrib_own();
  code_list code{node->line, node->file, kid.ilist};
  code.add(okrMovFFX(1, attrib_operand(kid, false), attrib_operand(own, false), node->line, node->file));
  if (where.at(okr_place::banked))
    code.add(okrBanksel(attrib_operand(own, true), node->line, node->file));
  code.add(ikr_NEGF(own.loc.sym, own.loc.offset));
  own.ilist = code.list;
  return 0;
}

// Rotates W by `places` (1 to 7) in the direction `toward`, `back` being the
// other one: one to three single rotations, a nibble swap for four (and a
// single rotation more for five), and for six and seven the shorter way
// back.
static void s_rotate(code_list &code, int places, InstType toward, InstType back) {
  if (places >= 6) {
    for (int i = places; i < 8; i++)
      code.add(s_on_w(back));
    return;
  }
  if (places >= 4) {
    code.add(s_on_w(SWAPF));
    places -= 4;
  }
  for (int i = 0; i < places; i++)
    code.add(s_on_w(toward));
}

// W times or divided by a power of two, or negated, in W after kid 0's code.
int md8_in_w(pcodell_t *node, const md8_w_form &form) {
  code_list code{node->line, node->file, attrib_kid(0).ilist};
  if (form.rotate > 0) {
    code.add(ikr_ANDLW(0xFF >> form.rotate));
    s_rotate(code, form.rotate, RLNCF, RRNCF);
  } else if (form.rotate < 0) {
    code.add(ikr_ANDLW((0xFF << -form.rotate) & 0xFF));
    s_rotate(code, -form.rotate, RRNCF, RLNCF);
  }
  if (form.negate)
    code.add(ikr_NEGF(WREGsym, 0));
  attrib_own().ilist = code.list;
  return 0;
}

// W times 2, 4 or 0 (the constant on `side`, checked): ADDWF WREG,W once or
// twice, or CLRF WREG.
int md8_exact_in_w(pcodell_t *node, const md8_exact_form &form, constant_side side) {
  KR_ASSERT(ga_constant_byte(node, side) == form.constant);
  code_list code{node->line, node->file, attrib_kid(0).ilist};
  if (form.constant == 0)
    code.add(ikr_CLRF(WREGsym, 0));
  for (int i = 0; i < form.doublings; i++)
    code.add(ikr_opWF(ADDWF, WREGsym, 0, 0));
  attrib_own().ilist = code.list;
  return 0;
}

// x % 1 (and x % -1 signed): the constant 0 after x's code.
int md8_remainder_of_one() {
  attrib_record &own = attrib_own();
  own.ilist = attrib_kid(0).ilist;
  own.icnst = 0;
  return 0;
}

// W % v, v an unsigned power of two above 1: ANDLW v - 1. A rule chosen for
// another constant stops here rather than mask with a wrong value.
int md8_remainder_of_w(pcodell_t *node) {
  int n = log2(ga_constant_byte(node, kRight));
  KR_ASSERT(n > 0);
  code_list code{node->line, node->file, attrib_kid(0).ilist};
  code.add(ikr_ANDLW(0xFF >> (8 - n)));
  attrib_own().ilist = code.list;
  return 0;
}
