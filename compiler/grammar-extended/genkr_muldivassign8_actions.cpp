// Pass-2 actions of the 8-bit x *= y (I_MUL8AS, I_MUL8AU), and of x /= c
// and x %= c (I_DIV8AS, I_DIV8AU, I_MOD8AS, I_MOD8AU) for the constants that
// need no division. A product goes through the hardware multiplier, whose
// low byte in PRODL is the product of signed and unsigned bytes alike, and
// is stored back into the object; a constant power of two shifts the object
// in place, the negation of one negates it first (NEGF). A quotient by 1 is
// the object itself, by -1 (signed) its negation, by an unsigned power of
// two a shift right in place; a remainder by 1 (or -1 signed) clears the
// object and is the constant 0, an unsigned remainder by a power of two
// masks it. Every other quotient and remainder is left to the math
// library's rules. A bit-field of several bits is taken out of its byte,
// multiplied, cut to its width and put back.
#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_arith8.h"
#include "grammar-extended/genkr_compound8.h"

namespace {

// A product of the object with W (value w, its code last) or with a byte
// that the rule loads into W (access, banked, frame; the object behind a
// pointer, whose code comes last), the result being the object or PRODL.
struct product_rule {
  at object;
  at value;
  bool into_prodl = false;
};

// A product with a constant power of two, or with its negation.
struct scaled_rule {
  at object;
  bool negated;
};

// The quotients and remainders by constants without a division.
enum class quotient : uint8_t {
  same,    // signed x / 1: nothing to do
  negated, // signed x / -1: NEGF
  shifted, // unsigned x / 2^n: shifted right by n
  zero,    // x % 1, signed x % -1: cleared, the value the constant 0
  masked,  // unsigned x % 2^n (n >= 1): ANDWF with 2^n - 1
};

struct quotient_rule {
  at object;
  quotient kind;
};

// A bit-field of several bits at FSR0 or TBLPTR and the multiplier's byte.
struct field_rule {
  at object;
  at value; // access, banked
};

} // namespace

// The byte operand of an in-place shift of the object: its symbol and
// offset (INDF0, TABLAT behind a pointer).
static symbol_t *s_shift_operand(at where, const attrib_record &object, int32_t &offset) {
  offset = where == at::access || where == at::banked ? object.loc.offset : 0;
  return where == at::fsr0 ? INDF0sym : where == at::tblptr ? TABLATsym : object.loc.sym;
}

// x *= y: the object's code then W's, or the value's code then the
// object's pointer load; MULWF on the object and its low byte stored back
// (MOVFF PRODL, or through W into a frame byte).
static int s_product(pcodell_t *node, const product_rule &rule) {
  const attrib_record &object = attrib_kid(0), &value = attrib_kid(1);
  bool value_first = rule.value != at::w;
  code_list code{node->line, node->file,
                 value_first ? objAppend(value.ilist, object.ilist) : objAppend(object.ilist, value.ilist)};
  if (value_first)
    gk_load_w(code, rule.value, value);
  ga_reach_byte(code, rule.object, object);
  code.add(gk_on_byte(MULWF, rule.object, object));
  if (rule.object == at::frame) {
    code.add(ikr_opWF(MOVF, PRODLsym, 0, 0));
    code.add(gk_on_byte(MOVWF, at::frame, object));
  } else {
    int32_t offset;
    symbol_t *sym = s_shift_operand(rule.object, object, offset);
    code.add(okrMovFFX(1, PRODLsym, 0, sym, offset, node->line, node->file));
  }
  gk_write_back(code, rule.object);
  if (!rule.into_prodl)
    gk_publish_object(rule.object);
  attrib_own().ilist = code.list;
  return 0;
}

// Adds an in-place shift of the object by n (`left` or right), on a frame
// byte in its frame form.
static void s_shift(code_list &code, at where, const attrib_record &object, int32_t n, bool left) {
  if (where == at::frame) {
    code.add(left ? okrSHL8InPlaceByConst_idx(object.loc.offset, n, code.line, code.file)
                  : okrSHR8InPlaceByConst_idx(object.loc.offset, n, code.line, code.file));
    return;
  }
  int32_t offset;
  symbol_t *sym = s_shift_operand(where, object, offset);
  int32_t banked = where == at::banked;
  code.add(left ? okrSHL8InPlaceByConst(sym, offset, banked, n, code.line, code.file)
                : okrSHR8InPlaceByConst(sym, offset, banked, n, code.line, code.file));
}

// x *= 2^n, or with `negated` x *= -2^n: after the BANKSEL or table read,
// NEGF for the negation, then the shift left by n, and the table write.
// A rule chosen for a constant of neither form stops rather than leave the
// object unchanged.
static int s_scaled(pcodell_t *node, const scaled_rule &rule) {
  const attrib_record &object = attrib_kid(0);
  uint32_t c = ga_constant_byte(node, constant_side::right);
  int32_t n = log2(rule.negated ? (0x100 - c) & 0xFF : c);
  KR_ASSERT(n >= 0);
  code_list code{node->line, node->file, object.ilist};
  ga_reach_byte(code, rule.object, object);
  if (rule.negated)
    code.add(gk_on_byte(NEGF, rule.object, object));
  s_shift(code, rule.object, object, n, true);
  gk_write_back(code, rule.object);
  gk_publish_object(rule.object);
  attrib_own().ilist = code.list;
  return 0;
}

// x /= c or x %= c for a constant that needs no division (checked, so that
// a rule chosen for another constant stops rather than compute a wrong
// value).
static int s_quotient(pcodell_t *node, const quotient_rule &rule) {
  const attrib_record &object = attrib_kid(0);
  uint32_t c = ga_constant_byte(node, constant_side::right);
  code_list code{node->line, node->file, object.ilist};
  switch (rule.kind) {
  case quotient::same:
    KR_ASSERT(c == 1);
    break;
  case quotient::negated:
    KR_ASSERT(c == 0xFF);
    ga_reach_byte(code, rule.object, object);
    code.add(gk_on_byte(NEGF, rule.object, object));
    gk_write_back(code, rule.object);
    break;
  case quotient::shifted:
    KR_ASSERT(log2(c) >= 0);
    ga_reach_byte(code, rule.object, object);
    s_shift(code, rule.object, object, log2(c), false);
    gk_write_back(code, rule.object);
    break;
  case quotient::zero:
    KR_ASSERT(c == 1 || (c == 0xFF && node->opcode == I_MOD8AS));
    if (rule.object == at::banked)
      ga_reach_byte(code, rule.object, object);
    code.add(gk_on_byte(CLRF, rule.object, object));
    gk_write_back(code, rule.object);
    attrib_own().icnst = 0;
    break;
  case quotient::masked:
    KR_ASSERT(log2(c) > 0);
    ga_reach_byte(code, rule.object, object);
    code.add(ikr_MOVLW(0xFF >> (8 - log2(c))));
    code.add(ga_byte_op(ANDWF, rule.object, object, 1));
    gk_write_back(code, rule.object);
    break;
  }
  if (rule.kind != quotient::zero)
    gk_publish_object(rule.object);
  attrib_own().ilist = code.list;
  return 0;
}

// A bit-field of several bits *= a byte: the field into W, MULWF of the
// byte, the product's low byte cut to the field's width and put back; the
// new value is left in W.
static int s_field_product(pcodell_t *node, const field_rule &rule) {
  field8 field = gk_field(rule.object);
  const attrib_record &value = attrib_kid(1);
  code_list code{node->line, node->file, objAppend(value.ilist, attrib_kid(0).ilist)};
  gk_field_into_w(code, field);
  ga_reach_byte(code, rule.value, value);
  code.add(gk_on_byte(MULWF, rule.value, value));
  code.add(ikr_opWF(MOVF, PRODLsym, 0, 0));
  gk_field_store_w(code, field);
  attrib_own().ilist = code.list;
  return 0;
}

// v8ram8: I_MUL8AS(I_IND8RAM8(pram8),wreg)
int _action_2_rule_2584(pcodell_t *n) { return s_product(n, {at::access, at::w}); }
// v8ram16: I_MUL8AS(I_IND8RAM16(pram16),wreg)
int _action_2_rule_2585(pcodell_t *n) { return s_product(n, {at::banked, at::w}); }
// v8stk_i: I_MUL8AS(I_IND8RAM16(pstk_i),wreg)
int _action_2_rule_2586(pcodell_t *n) { return s_product(n, {at::frame, at::w}); }
// rv8fsr0: I_MUL8AS(rv8fsr0,v8ram8)
int _action_2_rule_2587(pcodell_t *n) { return s_product(n, {at::fsr0, at::access}); }
// rv8fsr0: I_MUL8AS(rv8fsr0,v8ram16)
int _action_2_rule_2588(pcodell_t *n) { return s_product(n, {at::fsr0, at::banked}); }
// rv8fsr0: I_MUL8AS(rv8fsr0,v8stk_i)
int _action_2_rule_2589(pcodell_t *n) { return s_product(n, {at::fsr0, at::frame}); }
// wreg: I_MUL8AS(rvbitffsr0,v8ram8)
int _action_2_rule_2590(pcodell_t *n) { return s_field_product(n, {at::fsr0, at::access}); }
// wreg: I_MUL8AS(rvbitffsr0,v8ram16)
int _action_2_rule_2591(pcodell_t *n) { return s_field_product(n, {at::fsr0, at::banked}); }
// wreg: I_MUL8AS(rvbitftblptr,v8ram8)
int _action_2_rule_2592(pcodell_t *n) { return s_field_product(n, {at::tblptr, at::access}); }
// wreg: I_MUL8AS(rvbitftblptr,v8ram16)
int _action_2_rule_2593(pcodell_t *n) { return s_field_product(n, {at::tblptr, at::banked}); }
// tablat: I_MUL8AS(rv8tblptr,v8ram8)
int _action_2_rule_2594(pcodell_t *n) { return s_product(n, {at::tblptr, at::access}); }
// tablat: I_MUL8AS(rv8tblptr,v8ram16)
int _action_2_rule_2595(pcodell_t *n) { return s_product(n, {at::tblptr, at::banked}); }
// tablat: I_MUL8AS(rv8tblptr,v8stk_i)
int _action_2_rule_2596(pcodell_t *n) { return s_product(n, {at::tblptr, at::frame}); }
// prodl: I_MUL8AS(I_IND8RAM8(pram8),wreg)
int _action_2_rule_2597(pcodell_t *n) { return s_product(n, {at::access, at::w, true}); }
// prodl: I_MUL8AS(I_IND8RAM16(pram16),wreg)
int _action_2_rule_2598(pcodell_t *n) { return s_product(n, {at::banked, at::w, true}); }
// prodl: I_MUL8AS(I_IND8RAM16(pstk_i),wreg)
int _action_2_rule_2599(pcodell_t *n) { return s_product(n, {at::frame, at::w, true}); }
// prodl: I_MUL8AS(rv8fsr0,v8ram8)
int _action_2_rule_2600(pcodell_t *n) { return s_product(n, {at::fsr0, at::access, true}); }
// prodl: I_MUL8AS(rv8fsr0,v8ram16)
int _action_2_rule_2601(pcodell_t *n) { return s_product(n, {at::fsr0, at::banked, true}); }
// prodl: I_MUL8AS(rv8fsr0,v8stk_i)
int _action_2_rule_2602(pcodell_t *n) { return s_product(n, {at::fsr0, at::frame, true}); }
// prodl: I_MUL8AS(rv8tblptr,v8ram8)
int _action_2_rule_2603(pcodell_t *n) { return s_product(n, {at::tblptr, at::access, true}); }
// prodl: I_MUL8AS(rv8tblptr,v8ram16)
int _action_2_rule_2604(pcodell_t *n) { return s_product(n, {at::tblptr, at::banked, true}); }
// prodl: I_MUL8AS(rv8tblptr,v8stk_i)
int _action_2_rule_2605(pcodell_t *n) { return s_product(n, {at::tblptr, at::frame, true}); }
// v8ram8: I_MUL8AS(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2606(pcodell_t *n) { return s_scaled(n, {at::access, false}); }
// v8ram16: I_MUL8AS(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2607(pcodell_t *n) { return s_scaled(n, {at::banked, false}); }
// v8stk_i: I_MUL8AS(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2608(pcodell_t *n) { return s_scaled(n, {at::frame, false}); }
// rv8fsr0: I_MUL8AS(rv8fsr0,I_CNST8)
int _action_2_rule_2609(pcodell_t *n) { return s_scaled(n, {at::fsr0, false}); }
// tablat: I_MUL8AS(rv8tblptr,I_CNST8)
int _action_2_rule_2610(pcodell_t *n) { return s_scaled(n, {at::tblptr, false}); }
// v8ram8: I_MUL8AS(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2611(pcodell_t *n) { return s_scaled(n, {at::access, true}); }
// v8ram16: I_MUL8AS(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2612(pcodell_t *n) { return s_scaled(n, {at::banked, true}); }
// v8stk_i: I_MUL8AS(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2613(pcodell_t *n) { return s_scaled(n, {at::frame, true}); }
// rv8fsr0: I_MUL8AS(rv8fsr0,I_CNST8)
int _action_2_rule_2614(pcodell_t *n) { return s_scaled(n, {at::fsr0, true}); }
// tablat: I_MUL8AS(rv8tblptr,I_CNST8)
int _action_2_rule_2615(pcodell_t *n) { return s_scaled(n, {at::tblptr, true}); }
// v8ram8: I_MUL8AU(I_IND8RAM8(pram8),wreg)
int _action_2_rule_2616(pcodell_t *n) { return s_product(n, {at::access, at::w}); }
// v8ram16: I_MUL8AU(I_IND8RAM16(pram16),wreg)
int _action_2_rule_2617(pcodell_t *n) { return s_product(n, {at::banked, at::w}); }
// v8stk_i: I_MUL8AU(I_IND8RAM16(pstk_i),wreg)
int _action_2_rule_2618(pcodell_t *n) { return s_product(n, {at::frame, at::w}); }
// rv8fsr0: I_MUL8AU(rv8fsr0,v8ram8)
int _action_2_rule_2619(pcodell_t *n) { return s_product(n, {at::fsr0, at::access}); }
// rv8fsr0: I_MUL8AU(rv8fsr0,v8ram16)
int _action_2_rule_2620(pcodell_t *n) { return s_product(n, {at::fsr0, at::banked}); }
// rv8fsr0: I_MUL8AU(rv8fsr0,v8stk_i)
int _action_2_rule_2621(pcodell_t *n) { return s_product(n, {at::fsr0, at::frame}); }
// wreg: I_MUL8AU(rvbitffsr0,v8ram8)
int _action_2_rule_2622(pcodell_t *n) { return s_field_product(n, {at::fsr0, at::access}); }
// wreg: I_MUL8AU(rvbitffsr0,v8ram16)
int _action_2_rule_2623(pcodell_t *n) { return s_field_product(n, {at::fsr0, at::banked}); }
// wreg: I_MUL8AU(rvbitftblptr,v8ram8)
int _action_2_rule_2624(pcodell_t *n) { return s_field_product(n, {at::tblptr, at::access}); }
// wreg: I_MUL8AU(rvbitftblptr,v8ram16)
int _action_2_rule_2625(pcodell_t *n) { return s_field_product(n, {at::tblptr, at::banked}); }
// tablat: I_MUL8AU(rv8tblptr,v8ram8)
int _action_2_rule_2626(pcodell_t *n) { return s_product(n, {at::tblptr, at::access}); }
// tablat: I_MUL8AU(rv8tblptr,v8ram16)
int _action_2_rule_2627(pcodell_t *n) { return s_product(n, {at::tblptr, at::banked}); }
// tablat: I_MUL8AU(rv8tblptr,v8stk_i)
int _action_2_rule_2628(pcodell_t *n) { return s_product(n, {at::tblptr, at::frame}); }
// prodl: I_MUL8AU(I_IND8RAM8(pram8),wreg)
int _action_2_rule_2629(pcodell_t *n) { return s_product(n, {at::access, at::w, true}); }
// prodl: I_MUL8AU(I_IND8RAM16(pram16),wreg)
int _action_2_rule_2630(pcodell_t *n) { return s_product(n, {at::banked, at::w, true}); }
// prodl: I_MUL8AU(I_IND8RAM16(pstk_i),wreg)
int _action_2_rule_2631(pcodell_t *n) { return s_product(n, {at::frame, at::w, true}); }
// prodl: I_MUL8AU(rv8fsr0,v8ram8)
int _action_2_rule_2632(pcodell_t *n) { return s_product(n, {at::fsr0, at::access, true}); }
// prodl: I_MUL8AU(rv8fsr0,v8ram16)
int _action_2_rule_2633(pcodell_t *n) { return s_product(n, {at::fsr0, at::banked, true}); }
// prodl: I_MUL8AU(rv8fsr0,v8stk_i)
int _action_2_rule_2634(pcodell_t *n) { return s_product(n, {at::fsr0, at::frame, true}); }
// prodl: I_MUL8AU(rv8tblptr,v8ram8)
int _action_2_rule_2635(pcodell_t *n) { return s_product(n, {at::tblptr, at::access, true}); }
// prodl: I_MUL8AU(rv8tblptr,v8ram16)
int _action_2_rule_2636(pcodell_t *n) { return s_product(n, {at::tblptr, at::banked, true}); }
// prodl: I_MUL8AU(rv8tblptr,v8stk_i)
int _action_2_rule_2637(pcodell_t *n) { return s_product(n, {at::tblptr, at::frame, true}); }
// v8ram8: I_MUL8AU(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2638(pcodell_t *n) { return s_scaled(n, {at::access, false}); }
// v8ram16: I_MUL8AU(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2639(pcodell_t *n) { return s_scaled(n, {at::banked, false}); }
// v8stk_i: I_MUL8AU(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2640(pcodell_t *n) { return s_scaled(n, {at::frame, false}); }
// rv8fsr0: I_MUL8AU(rv8fsr0,I_CNST8)
int _action_2_rule_2641(pcodell_t *n) { return s_scaled(n, {at::fsr0, false}); }
// tablat: I_MUL8AU(rv8tblptr,I_CNST8)
int _action_2_rule_2642(pcodell_t *n) { return s_scaled(n, {at::tblptr, false}); }
// v8ram8: I_MUL8AU(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2643(pcodell_t *n) { return s_scaled(n, {at::access, true}); }
// v8ram16: I_MUL8AU(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2644(pcodell_t *n) { return s_scaled(n, {at::banked, true}); }
// v8stk_i: I_MUL8AU(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2645(pcodell_t *n) { return s_scaled(n, {at::frame, true}); }
// rv8fsr0: I_MUL8AU(rv8fsr0,I_CNST8)
int _action_2_rule_2646(pcodell_t *n) { return s_scaled(n, {at::fsr0, true}); }
// tablat: I_MUL8AU(rv8tblptr,I_CNST8)
int _action_2_rule_2647(pcodell_t *n) { return s_scaled(n, {at::tblptr, true}); }
// v8ram8: I_DIV8AS(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2648(pcodell_t *n) { return s_quotient(n, {at::access, quotient::same}); }
// v8ram16: I_DIV8AS(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2649(pcodell_t *n) { return s_quotient(n, {at::banked, quotient::same}); }
// v8stk_i: I_DIV8AS(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2650(pcodell_t *n) { return s_quotient(n, {at::frame, quotient::same}); }
// rv8fsr0: I_DIV8AS(rv8fsr0,I_CNST8)
int _action_2_rule_2651(pcodell_t *n) { return s_quotient(n, {at::fsr0, quotient::same}); }
// rv8tblptr: I_DIV8AS(rv8tblptr,I_CNST8)
int _action_2_rule_2652(pcodell_t *n) { return s_quotient(n, {at::tblptr, quotient::same}); }
// v8ram8: I_DIV8AS(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2653(pcodell_t *n) { return s_quotient(n, {at::access, quotient::negated}); }
// v8ram16: I_DIV8AS(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2654(pcodell_t *n) { return s_quotient(n, {at::banked, quotient::negated}); }
// v8stk_i: I_DIV8AS(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2655(pcodell_t *n) { return s_quotient(n, {at::frame, quotient::negated}); }
// rv8fsr0: I_DIV8AS(rv8fsr0,I_CNST8)
int _action_2_rule_2656(pcodell_t *n) { return s_quotient(n, {at::fsr0, quotient::negated}); }
// tablat: I_DIV8AS(rv8tblptr,I_CNST8)
int _action_2_rule_2657(pcodell_t *n) { return s_quotient(n, {at::tblptr, quotient::negated}); }
// v8ram8: I_DIV8AU(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2658(pcodell_t *n) { return s_quotient(n, {at::access, quotient::shifted}); }
// v8ram16: I_DIV8AU(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2659(pcodell_t *n) { return s_quotient(n, {at::banked, quotient::shifted}); }
// v8stk_i: I_DIV8AU(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2660(pcodell_t *n) { return s_quotient(n, {at::frame, quotient::shifted}); }
// rv8fsr0: I_DIV8AU(rv8fsr0,I_CNST8)
int _action_2_rule_2661(pcodell_t *n) { return s_quotient(n, {at::fsr0, quotient::shifted}); }
// tablat: I_DIV8AU(rv8tblptr,I_CNST8)
int _action_2_rule_2662(pcodell_t *n) { return s_quotient(n, {at::tblptr, quotient::shifted}); }
// icnst: I_MOD8AS(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2663(pcodell_t *n) { return s_quotient(n, {at::access, quotient::zero}); }
// icnst: I_MOD8AS(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2664(pcodell_t *n) { return s_quotient(n, {at::banked, quotient::zero}); }
// icnst: I_MOD8AS(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2665(pcodell_t *n) { return s_quotient(n, {at::frame, quotient::zero}); }
// icnst: I_MOD8AS(rv8fsr0,I_CNST8)
int _action_2_rule_2666(pcodell_t *n) { return s_quotient(n, {at::fsr0, quotient::zero}); }
// icnst: I_MOD8AS(rv8tblptr,I_CNST8)
int _action_2_rule_2667(pcodell_t *n) { return s_quotient(n, {at::tblptr, quotient::zero}); }
// icnst: I_MOD8AU(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2668(pcodell_t *n) { return s_quotient(n, {at::access, quotient::zero}); }
// icnst: I_MOD8AU(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2669(pcodell_t *n) { return s_quotient(n, {at::banked, quotient::zero}); }
// icnst: I_MOD8AU(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2670(pcodell_t *n) { return s_quotient(n, {at::frame, quotient::zero}); }
// icnst: I_MOD8AU(rv8fsr0,I_CNST8)
int _action_2_rule_2671(pcodell_t *n) { return s_quotient(n, {at::fsr0, quotient::zero}); }
// icnst: I_MOD8AU(rv8tblptr,I_CNST8)
int _action_2_rule_2672(pcodell_t *n) { return s_quotient(n, {at::tblptr, quotient::zero}); }
// v8ram8: I_MOD8AU(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2673(pcodell_t *n) { return s_quotient(n, {at::access, quotient::masked}); }
// v8ram16: I_MOD8AU(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2674(pcodell_t *n) { return s_quotient(n, {at::banked, quotient::masked}); }
// v8stk_i: I_MOD8AU(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2675(pcodell_t *n) { return s_quotient(n, {at::frame, quotient::masked}); }
// rv8fsr0: I_MOD8AU(rv8fsr0,I_CNST8)
int _action_2_rule_2676(pcodell_t *n) { return s_quotient(n, {at::fsr0, quotient::masked}); }
// tablat: I_MOD8AU(rv8tblptr,I_CNST8)
int _action_2_rule_2677(pcodell_t *n) { return s_quotient(n, {at::tblptr, quotient::masked}); }
