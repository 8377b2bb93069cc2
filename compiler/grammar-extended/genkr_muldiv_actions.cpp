// Pass-2 actions of the 16- and 32-bit multiplication and division rules
// that work in line: the product of two variables and the product with any
// constant through the multiply helpers, negation for -1, shifts for 2 and
// 4, a zero-extended byte doubled, halved or multiplied by a byte constant,
// the high byte of a value divided by 256 (no code: the byte is named), and
// the 32-bit product and quotient with 256 as moves of whole bytes, and the
// compound assignments x *= 2, x *= 4, x /= 256 (16 bits) and x *= -1,
// x *= 256, x /= 256 (32 bits) in place on the object. The
// result classes rv16ram8 ... rv32ram16 compute into the destination the
// parent chose; where the rule's kid 0 is itself such a result, the pass-0
// action handed it the same destination and the work is done in place.
#include "grammar-extended/genkr_muldiv.h"

#include "codegen/genkr.h"
#include "codegen/genkr16.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_bytes.h"

// The own code so far: kid 0's code, and a BANKSEL of the destination when
// its place `target` is banked RAM.
static code_list s_start(pcodell_t *node, okr_place target) {
  const attrib_record &own = attrib_own();
  code_list code{node->line, node->file, attrib_kid(0).ilist};
  if (target == okr_place::banked)
    code.add(okrBanksel(attrib_operand(own, true), node->line, node->file));
  return code;
}

// Ends an action: the code becomes the own code.
static int s_done(const code_list &code) {
  attrib_own().ilist = code.list;
  return 0;
}

// The constant leaf on the right of `node` as a 16-bit pattern.
static uint32_t s_word(const pcodell_t *node) {
  KR_ASSERT(RIGHT_CHILD(node)->opcode == I_CNST16);
  return static_cast<uint16_t>(RIGHT_CHILD(node)->data.expr.cnst.value.value.int16);
}

// x * y into the destination: kid 0's and kid 1's code, BANKSEL x, then the
// multiply helper (whose first MULWF on x relies on that bank selection).
int md_product_of_two(pcodell_t *node) {
  const attrib_record &own = attrib_own(), &x = attrib_kid(0), &y = attrib_kid(1);
  code_list code{node->line, node->file, objAppend(x.ilist, y.ilist)};
  code.add(okrBanksel(attrib_operand(x, true), node->line, node->file));
  code.add(okrMul16(attrib_operand(own, 1), attrib_operand(x, 0), attrib_operand(y, 0), node->line, node->file));
  return s_done(code);
}

// The destination, which kid 0 computed, multiplied in place by kid 1's
// constant (its low 16 bits); kid 1's code comes first.
int md_times_constant(pcodell_t *node, okr_place target) {
  const attrib_record &own = attrib_own(), &x = attrib_kid(0), &k = attrib_kid(1);
  code_list code{node->line, node->file, objAppend(k.ilist, x.ilist)};
  code.add(okrMUL16A_Iconst(attrib_operand(own, target == okr_place::banked), k.icnst & 0xFFFF, node->line,
                            node->file));
  return s_done(code);
}

// x * -1 over `width` bytes: x, lying `from`, copied into the destination
// (a frame slot by MOVSF, file registers by MOVFF) unless it was computed
// there, then negated in place: NEGF of the low byte (the carry set only
// when it was 0), COMF of every byte above, and the carry added to them in
// turn.
int md_negated(pcodell_t *node, move_side from, int32_t width, okr_place target) {
  const attrib_record &own = attrib_own(), &x = attrib_kid(0);
  symbol_t *d = own.loc.sym;
  int32_t o = own.loc.offset;
  code_list code{node->line, node->file, x.ilist};
  for (int32_t i = 0; i < width && from.form != move_form::computed; i++) {
    if (from.at(okr_place::frame))
      code.add(okrMovSF(x.loc.offset + i, okr_file(d, o + i, false), node->line, node->file));
    else
      code.add(okrMovFFX(1, attrib_operand(x, false).byte(i), okr_file(d, o + i, false), node->line, node->file));
  }
  if (target == okr_place::banked)
    code.add(okrBanksel(okr_file(d, o, true), node->line, node->file));
  code.add(ikr_NEGF(d, o));
  for (int32_t i = 1; i < width; i++)
    code.add(ikr_opWF(COMF, d, o + i, 1));
  code.add(ikr_MOVLW(0));
  for (int32_t i = 1; i < width; i++)
    code.add(ikr_opWF(ADDWFC, d, o + i, 1));
  return s_done(code);
}

// The destination, which kid 0 computed, shifted left in place `times`
// times (a product by 2 or 4): the carry cleared, then both bytes rotated
// through it.
int md_shifted_in_place(pcodell_t *node, int times, okr_place target) {
  const attrib_record &own = attrib_own();
  code_list code = s_start(node, target);
  for (int i = 0; i < times; i++) {
    code.add(ikr_BCF(STATUSsym, 0, 0));
    code.add(ikr_opWF(RLCF, own.loc.sym, own.loc.offset, 1));
    code.add(ikr_opWF(RLCF, own.loc.sym, own.loc.offset + 1, 1));
  }
  return s_done(code);
}

// A zero-extended byte times 2 into the destination: the byte rotated left
// through the carry into W, bit 0 (the stale carry) cleared, the carry out
// of bit 7 rotated into the cleared high byte. The byte lies in W, in the
// frame, or at FSR0; each order keeps the carry from RLCF to the RLCF of
// the high byte (CLRF, ANDLW and MOVWF leave it alone).
int md_byte_doubled(pcodell_t *node, move_side where, okr_place target) {
  const attrib_record &own = attrib_own();
  symbol_t *d = own.loc.sym;
  int32_t o = own.loc.offset;
  code_list code = s_start(node, target);
  switch (where.place) {
  case okr_place::w:
    code.add(ikr_CLRF(d, o + 1));
    code.add(ikr_opWF(RLCF, WREGsym, 0, 0));
    code.add(ikr_ANDLW(0xFE));
    code.add(ikr_opWF(RLCF, d, o + 1, 1));
    code.add(ikr_MOVWF(d, o));
    break;
  case okr_place::frame:
    code.add(ikr_CLRF(d, o + 1));
    code.add(ikr_opWF_idx(RLCF, attrib_kid(0).loc.offset, 0));
    code.add(ikr_ANDLW(0xFE));
    code.add(ikr_MOVWF(d, o));
    code.add(ikr_opWF(RLCF, d, o + 1, 1));
    break;
  default: // the byte at FSR0
    code.add(ikr_opWF(RLCF, INDF0sym, 0, 0));
    code.add(ikr_CLRF(d, o + 1));
    code.add(ikr_ANDLW(0xFE));
    code.add(ikr_opWF(RLCF, d, o + 1, 1));
    code.add(ikr_MOVWF(d, o));
    break;
  }
  return s_done(code);
}

// A zero-extended byte in W times a byte constant: MULLW, the product in
// PRODH:PRODL. A rule chosen for a constant above 0xFF stops here.
int md_byte_times_constant(pcodell_t *node) {
  uint32_t c = s_word(node);
  KR_ASSERT((c >> 8) == 0);
  code_list code{node->line, node->file, attrib_kid(0).ilist};
  code.add(ikr_MULLW(static_cast<int32_t>(c)));
  return s_done(code);
}

// A zero-extended byte in W divided by 2 into the destination (the same
// for signed and unsigned, the dividend being non-negative): the high byte
// cleared, W rotated right with bit 7 cleared, and stored.
int md_byte_halved(pcodell_t *node, okr_place target) {
  const attrib_record &own = attrib_own();
  code_list code = s_start(node, target);
  code.add(ikr_CLRF(own.loc.sym, own.loc.offset + 1));
  code.add(ikr_opWF(RRCF, WREGsym, 0, 0));
  code.add(ikr_ANDLW(0x7F));
  code.add(ikr_MOVWF(own.loc.sym, own.loc.offset));
  return s_done(code);
}

// (char)(x / 256): no code; the result is x's high byte, named by kid 0's
// record with its offset (or frame index) one up. A rule chosen for another
// divisor stops here.
int md_high_byte(pcodell_t *node) {
  KR_ASSERT(s_word(LEFT_CHILD(node)) == 256);
  attrib_record &own = attrib_own();
  own = attrib_kid(0);
  own.loc.offset += 1;
  return 0;
}

// The 32-bit constant leaf on the side `left` or right of `node`.
static uint32_t s_long(const pcodell_t *node, bool left) {
  const pcodell_t *leaf = left ? LEFT_CHILD(node) : RIGHT_CHILD(node);
  KR_ASSERT(leaf->opcode == I_CNST32);
  return leaf->data.expr.cnst.value.value.word;
}

// The destination, which kid 0 computed, times 256 in place: the bytes
// moved one up with MOVFF from the top down, so that none is overwritten
// before it is read, and the low byte cleared.
static int s_moved_up(pcodell_t *node) {
  const attrib_record &own = attrib_own();
  code_list code{node->line, node->file, attrib_kid(0).ilist};
  const okr_operand x = attrib_operand(own, false);
  for (int32_t i = 3; i > 0; i--)
    code.add(okrMovFFX(1, x.byte(i - 1), x.byte(i), node->line, node->file));
  code.add(okrBanksel(attrib_operand(own, true), node->line, node->file));
  code.add(ikr_CLRF(own.loc.sym, own.loc.offset));
  return s_done(code);
}

// x * 256 in place; a rule chosen for another constant stops here.
int md_times_256(pcodell_t *node) {
  KR_ASSERT(s_long(node, false) == 256);
  return s_moved_up(node);
}

// x / 256 (unsigned, `width` bytes) into the destination: the bytes above
// the lowest moved one down with MOVFF from the bottom up, so that x may be
// the destination itself, and the top byte cleared (after a bank selection
// of that byte when the destination is banked).
static int s_moved_down(pcodell_t *node, int32_t width, okr_place target) {
  const attrib_record &own = attrib_own(), &x = attrib_kid(0);
  code_list code{node->line, node->file, x.ilist};
  const okr_operand from = attrib_operand(x, false), to = attrib_operand(own, false);
  for (int32_t i = 0; i + 1 < width; i++)
    code.add(okrMovFFX(1, from.byte(i + 1), to.byte(i), node->line, node->file));
  if (target == okr_place::banked)
    code.add(okrBanksel(attrib_operand(own, true).byte(width - 1), node->line, node->file));
  code.add(ikr_CLRF(own.loc.sym, own.loc.offset + width - 1));
  return s_done(code);
}

// x / 256 (unsigned, 32 bits); a rule chosen for another divisor stops here.
int md_over_256(pcodell_t *node, okr_place target) {
  KR_ASSERT(s_long(node, false) == 256);
  return s_moved_down(node, 4, target);
}

// What the compound assignments by a constant do first: the object that
// kid 0 names becomes the own location, so the recipe works on it in place
// and it is the value of the expression. The labeller chose the rule for
// its constant; the actions do not test it again.
static void s_object_in_place() { attrib_own().loc = attrib_kid(0).loc; }

// x *= 2 or x *= 4 on a banked 16-bit object.
int md_assign_doubled(pcodell_t *node, int times) {
  s_object_in_place();
  return md_shifted_in_place(node, times, okr_place::banked);
}

// x /= 256 on an unsigned object of `width` bytes.
int md_assign_over_256(pcodell_t *node, int32_t width, okr_place target) {
  s_object_in_place();
  return s_moved_down(node, width, target);
}

// x *= 256 on an unsigned banked 32-bit object.
int md_assign_times_256(pcodell_t *node) {
  s_object_in_place();
  return s_moved_up(node);
}

// x *= -1 on a banked 32-bit object: negated in place.
int md_assign_negated(pcodell_t *node) {
  s_object_in_place();
  return md_negated(node, {okr_place::banked, move_form::computed}, 4, okr_place::banked);
}

// -1 * x (signed, 32 bits), the constant on the left: x copied into the
// destination and negated there. A rule chosen for another constant stops
// here.
int md_long_negated(pcodell_t *node) {
  KR_ASSERT(s_long(node, true) == 0xFFFFFFFFu);
  return md_negated(node, {okr_place::banked}, 4, okr_place::banked);
}
