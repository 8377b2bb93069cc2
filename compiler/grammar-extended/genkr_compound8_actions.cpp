// Pass-2 actions of the 8-bit compound assignments x += y, x &= y, x |= y,
// x ^= y (I_cop8A, the sub-operator saying which) and x -= y (I_SUB8A). The
// object is changed in place by one byte instruction with the result in the
// object: a variable in the access bank or in a bank (after a BANKSEL), a
// stack-frame byte, the byte at FSR0, or the program-memory byte at TBLPTR
// between the table read TBLRD* and the table write TBLWT*. The value is in
// W, or in a byte that the rule loads into W. A constant with a short form
// of its own sets, clears or toggles one bit, writes the whole byte
// (SETF, CLRF), steps it (INCF, DECF), complements it (COMF) or leaves it
// as it is; those rules check the node they were chosen for before they
// emit anything. A bit-field of several bits is taken out of its byte into
// W, combined there, and put back; a one-bit field is set, cleared or
// toggled as bit 0 of the constant decides.
#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_arith8.h"
#include "grammar-extended/genkr_compound8.h"

namespace {

// A rule of an object and a byte value: where the object lies, where the
// value lies (w: W, computed last; access, banked, frame: a byte that the
// rule loads into W after the object's pointer is loaded), and whether the
// result goes to W (the object then stored from W) rather than to the
// object.
struct general_rule {
  at object;
  at value;
  bool into_w = false;
};

// The constants with a short form of their own.
using special = special8;

// What the parent takes from a special-constant rule.
enum class outcome : uint8_t {
  object,    // the object itself (TABLAT after a table read at TBLPTR)
  constant,  // the constant the object now holds
  untouched, // the byte at TBLPTR, not read
};

struct special_rule {
  at object;
  special form;
  outcome result = outcome::object;
};

// A one-bit field: where its byte lies and whether the parent takes the
// field's place (its location and bit words) as well as its bit words.
struct one_bit_rule {
  at object;
  bool place;
};

// A bit-field of several bits at FSR0 or TBLPTR and the byte value.
struct field_rule {
  at object;
  at value; // access, banked
};

} // namespace

// Kid 0's code (the object), then kid 1's (W); or, when the object lies
// behind a pointer, kid 1's code first so that the pointer is loaded last.
static code_list s_kids_code(pcodell_t *node, bool value_first) {
  const attrib_record &object = attrib_kid(0), &value = attrib_kid(1);
  ocode *list = value_first ? objAppend(value.ilist, object.ilist) : objAppend(object.ilist, value.ilist);
  return code_list{node->line, node->file, list};
}

// x op= y with y in W or in a byte: op x,F (op x,W and MOVWF x for a result
// in W), after the load of y and the BANKSEL or table read of x.
static int s_general(pcodell_t *node, const general_rule &rule) {
  const attrib_record &object = attrib_kid(0);
  code_list code = s_kids_code(node, rule.value != at::w);
  if (rule.value != at::w)
    gk_load_w(code, rule.value, attrib_kid(1));
  ga_reach_byte(code, rule.object, object);
  code.add(ga_byte_op(gk_assign_op(node), rule.object, object, rule.into_w ? 0 : 1));
  if (rule.into_w)
    code.add(gk_on_byte(MOVWF, rule.object, object));
  gk_write_back(code, rule.object);
  if (!rule.into_w)
    gk_publish_object(rule.object);
  attrib_own().ilist = code.list;
  return 0;
}

// Checks that the node is the operator and constant that `form` stands for;
// returns the constant.
static uint32_t s_check(pcodell_t *node, const special8_form &form) {
  uint32_t c = ga_constant_byte(node, constant_side::right);
  gk_check_special(node, form, c);
  return c;
}

// x op= c for a constant with a short form: one bit set, cleared or
// toggled, the byte written whole or changed in place, or nothing.
static int s_special(pcodell_t *node, const special_rule &rule) {
  const special8_form &form = gk_special_form(rule.form);
  uint32_t c = s_check(node, form);
  const attrib_record &object = attrib_kid(0);
  code_list code{node->line, node->file, object.ilist};
  if (form.op == NOP) {
    if (rule.object == at::tblptr && rule.result == outcome::object)
      code.add(ikr_TBLRD());
  } else {
    if (form.op == SETF || form.op == CLRF) {
      if (rule.object == at::banked)
        ga_reach_byte(code, rule.object, object);
      code.add(gk_on_byte(form.op, rule.object, object));
    } else {
      ga_reach_byte(code, rule.object, object);
      if (form.op == BSF || form.op == BTG)
        code.add(gk_bit_of_byte(form.op, rule.object, object, log2(c)));
      else if (form.op == BCF)
        code.add(gk_bit_of_byte(form.op, rule.object, object, log2(c ^ 0xFF)));
      else
        code.add(ga_byte_op(form.op, rule.object, object, 1));
    }
    gk_write_back(code, rule.object);
  }
  if (rule.result == outcome::constant)
    attrib_own().icnst = static_cast<int32_t>(form.result);
  else if (rule.result == outcome::object)
    gk_publish_object(rule.object);
  attrib_own().ilist = code.list;
  return 0;
}

// A frame byte &= c (`op` BCF: each bit clear in c cleared) or |= c (BSF:
// each bit set in c set), bit 0 first.
static int s_frame_bits(pcodell_t *node, InstType op) {
  const attrib_record &object = attrib_kid(0);
  uint32_t c = ga_constant_byte(node, constant_side::right);
  code_list code{node->line, node->file, object.ilist};
  for (int32_t bit = 0; bit < 8; bit++)
    if ((((c >> bit) & 1) != 0) == (op == BSF))
      code.add(gk_bit_of_byte(op, at::frame, object, bit));
  gk_publish_object(at::frame);
  attrib_own().ilist = code.list;
  return 0;
}

// Own takes kid 0's bit words, and with `place` its location too.
static void s_publish_bits(bool place) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  own.bitf = kid.bitf;
  if (place)
    own.loc = kid.loc;
}

// A one-bit field op= c: BSF, BCF or BTG of its bit as the sub-operator and
// bit 0 of c decide, or nothing; a banked byte's BANKSEL goes with the bit
// instruction.
static int s_one_bit(pcodell_t *node, const one_bit_rule &rule) {
  const attrib_record &field = attrib_kid(0);
  uint32_t c = ga_constant_byte(node, constant_side::right);
  uint32_t cop = node->data.expr.cop;
  int32_t line = node->line;
  const char *file = node->file;
  code_list code{line, file, field.ilist};
  ocode *change = nullptr;
  if (rule.object == at::frame) {
    change = okrcopBitfieldOneLiteral_idx(cop, field.loc.offset, field.bitf.offset, c, line, file);
  } else {
    symbol_t *sym = rule.object == at::fsr0 ? INDF0sym : field.loc.sym;
    int32_t offset = rule.object == at::fsr0 ? 0 : field.loc.offset;
    change = okrcopBitfieldOneLiteral(cop, sym, offset, rule.object == at::banked, field.bitf.offset, c, line, file);
    if (change && rule.object == at::banked)
      code.add(okrBanksel(sym, offset, line, file));
  }
  code.add(change);
  s_publish_bits(rule.place);
  attrib_own().ilist = code.list;
  return 0;
}

// A one-bit field -= c, c odd (checked): BTG of its bit.
static int s_one_bit_toggle(pcodell_t *node, at where) {
  const attrib_record &field = attrib_kid(0);
  KR_ASSERT((ga_constant_byte(node, constant_side::right) & 1) == 1);
  code_list code{node->line, node->file, field.ilist};
  ga_reach_byte(code, where, field);
  code.add(gk_bit_of_byte(BTG, where, field, field.bitf.offset));
  attrib_own().ilist = code.list;
  return 0;
}

// A bit-field of several bits op= a byte: the field into W, combined with
// the byte (a subtraction with the carry set: field minus byte), and put
// back; the new value is left in W.
static int s_field(pcodell_t *node, const field_rule &rule) {
  field8 field = gk_field(rule.object);
  const attrib_record &value = attrib_kid(1);
  code_list code = s_kids_code(node, true);
  gk_field_into_w(code, field);
  ga_reach_byte(code, rule.value, value);
  InstType op = gk_assign_op(node);
  if (op == SUBWF) {
    code.add(ikr_BSF(STATUSsym, 0, 0));
    op = SUBFWB;
  }
  code.add(ga_byte_op(op, rule.value, value, 0));
  gk_field_store_w(code, field);
  attrib_own().ilist = code.list;
  return 0;
}

// v8ram8: I_cop8A(I_IND8RAM8(pram8),wreg)
int _action_2_rule_2456(pcodell_t *n) { return s_general(n, {at::access, at::w}); }
// v8ram16: I_cop8A(I_IND8RAM16(pram16),wreg)
int _action_2_rule_2457(pcodell_t *n) { return s_general(n, {at::banked, at::w}); }
// wreg_Z: I_cop8A(I_IND8RAM16(pram16),wreg)
int _action_2_rule_2458(pcodell_t *n) { return s_general(n, {at::banked, at::w, true}); }
// v8stk_i: I_cop8A(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2459(pcodell_t *n) { return s_frame_bits(n, BCF); }
// v8stk_i: I_cop8A(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2460(pcodell_t *n) { return s_frame_bits(n, BSF); }
// v8stk_i: I_cop8A(I_IND8RAM16(pstk_i),wreg)
int _action_2_rule_2461(pcodell_t *n) { return s_general(n, {at::frame, at::w}); }
// rv8fsr0: I_cop8A(rv8fsr0,v8ram8)
int _action_2_rule_2462(pcodell_t *n) { return s_general(n, {at::fsr0, at::access}); }
// rv8fsr0: I_cop8A(rv8fsr0,v8ram16)
int _action_2_rule_2463(pcodell_t *n) { return s_general(n, {at::fsr0, at::banked}); }
// rv8fsr0: I_cop8A(rv8fsr0,v8stk_i)
int _action_2_rule_2464(pcodell_t *n) { return s_general(n, {at::fsr0, at::frame}); }
// wreg: I_cop8A(rvbitffsr0,v8ram8)
int _action_2_rule_2465(pcodell_t *n) { return s_field(n, {at::fsr0, at::access}); }
// wreg: I_cop8A(rvbitffsr0,v8ram16)
int _action_2_rule_2466(pcodell_t *n) { return s_field(n, {at::fsr0, at::banked}); }
// wreg: I_cop8A(rvbitftblptr,v8ram8)
int _action_2_rule_2467(pcodell_t *n) { return s_field(n, {at::tblptr, at::access}); }
// wreg: I_cop8A(rvbitftblptr,v8ram16)
int _action_2_rule_2468(pcodell_t *n) { return s_field(n, {at::tblptr, at::banked}); }
// tablat: I_cop8A(rv8tblptr,v8ram8)
int _action_2_rule_2469(pcodell_t *n) { return s_general(n, {at::tblptr, at::access}); }
// tablat: I_cop8A(rv8tblptr,v8ram16)
int _action_2_rule_2470(pcodell_t *n) { return s_general(n, {at::tblptr, at::banked}); }
// tablat: I_cop8A(rv8tblptr,v8stk_i)
int _action_2_rule_2471(pcodell_t *n) { return s_general(n, {at::tblptr, at::frame}); }
// v8ram8: I_cop8A(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2472(pcodell_t *n) { return s_special(n, {at::access, special::or_pow2}); }
// v8ram8: I_cop8A(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2473(pcodell_t *n) { return s_special(n, {at::access, special::or_ff}); }
// icnst: I_cop8A(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2474(pcodell_t *n) { return s_special(n, {at::access, special::or_ff, outcome::constant}); }
// v8ram8: I_cop8A(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2475(pcodell_t *n) { return s_special(n, {at::access, special::or_0}); }
// v8ram8: I_cop8A(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2476(pcodell_t *n) { return s_special(n, {at::access, special::add_1}); }
// v8ram8: I_cop8A(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2477(pcodell_t *n) { return s_special(n, {at::access, special::add_ff}); }
// v8ram8: I_cop8A(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2478(pcodell_t *n) { return s_special(n, {at::access, special::add_0}); }
// v8ram8: I_cop8A(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2479(pcodell_t *n) { return s_special(n, {at::access, special::xor_pow2}); }
// v8ram8: I_cop8A(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2480(pcodell_t *n) { return s_special(n, {at::access, special::xor_ff}); }
// v8ram8: I_cop8A(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2481(pcodell_t *n) { return s_special(n, {at::access, special::xor_0}); }
// v8ram8: I_cop8A(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2482(pcodell_t *n) { return s_special(n, {at::access, special::and_one_clear}); }
// v8ram8: I_cop8A(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2483(pcodell_t *n) { return s_special(n, {at::access, special::and_0}); }
// icnst: I_cop8A(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2484(pcodell_t *n) { return s_special(n, {at::access, special::and_0, outcome::constant}); }
// v8ram8: I_cop8A(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2485(pcodell_t *n) { return s_special(n, {at::access, special::and_ff}); }
// v8ram16: I_cop8A(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2486(pcodell_t *n) { return s_special(n, {at::banked, special::or_pow2}); }
// v8ram16: I_cop8A(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2487(pcodell_t *n) { return s_special(n, {at::banked, special::or_ff}); }
// icnst: I_cop8A(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2488(pcodell_t *n) { return s_special(n, {at::banked, special::or_ff, outcome::constant}); }
// v8ram16: I_cop8A(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2489(pcodell_t *n) { return s_special(n, {at::banked, special::or_0}); }
// v8ram16: I_cop8A(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2490(pcodell_t *n) { return s_special(n, {at::banked, special::add_1}); }
// v8ram16: I_cop8A(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2491(pcodell_t *n) { return s_special(n, {at::banked, special::add_ff}); }
// v8ram16: I_cop8A(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2492(pcodell_t *n) { return s_special(n, {at::banked, special::add_0}); }
// v8ram16: I_cop8A(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2493(pcodell_t *n) { return s_special(n, {at::banked, special::xor_pow2}); }
// v8ram16: I_cop8A(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2494(pcodell_t *n) { return s_special(n, {at::banked, special::xor_ff}); }
// v8ram16: I_cop8A(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2495(pcodell_t *n) { return s_special(n, {at::banked, special::xor_0}); }
// v8ram16: I_cop8A(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2496(pcodell_t *n) { return s_special(n, {at::banked, special::and_one_clear}); }
// v8ram16: I_cop8A(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2497(pcodell_t *n) { return s_special(n, {at::banked, special::and_0}); }
// icnst: I_cop8A(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2498(pcodell_t *n) { return s_special(n, {at::banked, special::and_0, outcome::constant}); }
// v8ram16: I_cop8A(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2499(pcodell_t *n) { return s_special(n, {at::banked, special::and_ff}); }
// v8stk_i: I_cop8A(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2500(pcodell_t *n) { return s_special(n, {at::frame, special::or_pow2}); }
// v8stk_i: I_cop8A(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2501(pcodell_t *n) { return s_special(n, {at::frame, special::or_ff}); }
// icnst: I_cop8A(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2502(pcodell_t *n) { return s_special(n, {at::frame, special::or_ff, outcome::constant}); }
// v8stk_i: I_cop8A(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2503(pcodell_t *n) { return s_special(n, {at::frame, special::or_0}); }
// v8stk_i: I_cop8A(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2504(pcodell_t *n) { return s_special(n, {at::frame, special::add_1}); }
// v8stk_i: I_cop8A(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2505(pcodell_t *n) { return s_special(n, {at::frame, special::add_ff}); }
// v8stk_i: I_cop8A(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2506(pcodell_t *n) { return s_special(n, {at::frame, special::add_0}); }
// v8stk_i: I_cop8A(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2507(pcodell_t *n) { return s_special(n, {at::frame, special::xor_pow2}); }
// v8stk_i: I_cop8A(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2508(pcodell_t *n) { return s_special(n, {at::frame, special::xor_ff}); }
// v8stk_i: I_cop8A(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2509(pcodell_t *n) { return s_special(n, {at::frame, special::xor_0}); }
// v8stk_i: I_cop8A(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2510(pcodell_t *n) { return s_special(n, {at::frame, special::and_one_clear}); }
// v8stk_i: I_cop8A(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2511(pcodell_t *n) { return s_special(n, {at::frame, special::and_0}); }
// stmt: I_cop8A(I_IND8RAM16(bitfonestk_i),I_CNST8)
int _action_2_rule_2512(pcodell_t *n) { return s_one_bit(n, {at::frame, false}); }
// stmt: I_cop8A(rvbitfonefsr0,I_CNST8)
int _action_2_rule_2513(pcodell_t *n) { return s_one_bit(n, {at::fsr0, false}); }
// stmt: I_cop8A(I_IND8RAM16(bitfoneram16),I_CNST8)
int _action_2_rule_2514(pcodell_t *n) { return s_one_bit(n, {at::banked, false}); }
// bitfoneram16: I_cop8A(I_IND8RAM16(bitfoneram16),I_CNST8)
int _action_2_rule_2515(pcodell_t *n) { return s_one_bit(n, {at::banked, true}); }
// stmt: I_cop8A(I_IND8RAM8(bitfoneram8),I_CNST8)
int _action_2_rule_2516(pcodell_t *n) { return s_one_bit(n, {at::access, false}); }
// bitfoneram8: I_cop8A(I_IND8RAM8(bitfoneram8),I_CNST8)
int _action_2_rule_2517(pcodell_t *n) { return s_one_bit(n, {at::access, true}); }
// stmt: I_SUB8A(I_IND8RAM16(bitfoneram16),I_CNST8)
int _action_2_rule_2518(pcodell_t *n) { return s_one_bit_toggle(n, at::banked); }
// stmt: I_SUB8A(I_IND8RAM16(bitfonestk_i),I_CNST8)
int _action_2_rule_2519(pcodell_t *n) { return s_one_bit_toggle(n, at::frame); }
// icnst: I_cop8A(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2520(pcodell_t *n) { return s_special(n, {at::frame, special::and_0, outcome::constant}); }
// v8stk_i: I_cop8A(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2521(pcodell_t *n) { return s_special(n, {at::frame, special::and_ff}); }
// rv8fsr0: I_cop8A(rv8fsr0,I_CNST8)
int _action_2_rule_2522(pcodell_t *n) { return s_special(n, {at::fsr0, special::or_pow2}); }
// rv8fsr0: I_cop8A(rv8fsr0,I_CNST8)
int _action_2_rule_2523(pcodell_t *n) { return s_special(n, {at::fsr0, special::or_ff}); }
// icnst: I_cop8A(rv8fsr0,I_CNST8)
int _action_2_rule_2524(pcodell_t *n) { return s_special(n, {at::fsr0, special::or_ff, outcome::constant}); }
// rv8fsr0: I_cop8A(rv8fsr0,I_CNST8)
int _action_2_rule_2525(pcodell_t *n) { return s_special(n, {at::fsr0, special::or_0}); }
// rv8fsr0: I_cop8A(rv8fsr0,I_CNST8)
int _action_2_rule_2526(pcodell_t *n) { return s_special(n, {at::fsr0, special::add_1}); }
// rv8fsr0: I_cop8A(rv8fsr0,I_CNST8)
int _action_2_rule_2527(pcodell_t *n) { return s_special(n, {at::fsr0, special::add_ff}); }
// rv8fsr0: I_cop8A(rv8fsr0,I_CNST8)
int _action_2_rule_2528(pcodell_t *n) { return s_special(n, {at::fsr0, special::add_0}); }
// rv8fsr0: I_cop8A(rv8fsr0,I_CNST8)
int _action_2_rule_2529(pcodell_t *n) { return s_special(n, {at::fsr0, special::xor_pow2}); }
// rv8fsr0: I_cop8A(rv8fsr0,I_CNST8)
int _action_2_rule_2530(pcodell_t *n) { return s_special(n, {at::fsr0, special::xor_ff}); }
// rv8fsr0: I_cop8A(rv8fsr0,I_CNST8)
int _action_2_rule_2531(pcodell_t *n) { return s_special(n, {at::fsr0, special::xor_0}); }
// rv8fsr0: I_cop8A(rv8fsr0,I_CNST8)
int _action_2_rule_2532(pcodell_t *n) { return s_special(n, {at::fsr0, special::and_one_clear}); }
// rv8fsr0: I_cop8A(rv8fsr0,I_CNST8)
int _action_2_rule_2533(pcodell_t *n) { return s_special(n, {at::fsr0, special::and_0}); }
// icnst: I_cop8A(rv8fsr0,I_CNST8)
int _action_2_rule_2534(pcodell_t *n) { return s_special(n, {at::fsr0, special::and_0, outcome::constant}); }
// rv8fsr0: I_cop8A(rv8fsr0,I_CNST8)
int _action_2_rule_2535(pcodell_t *n) { return s_special(n, {at::fsr0, special::and_ff}); }
// rv8tblptr: I_cop8A(rv8tblptr,I_CNST8)
int _action_2_rule_2536(pcodell_t *n) { return s_special(n, {at::tblptr, special::or_0, outcome::untouched}); }
// rv8tblptr: I_cop8A(rv8tblptr,I_CNST8)
int _action_2_rule_2537(pcodell_t *n) { return s_special(n, {at::tblptr, special::add_0, outcome::untouched}); }
// rv8tblptr: I_cop8A(rv8tblptr,I_CNST8)
int _action_2_rule_2538(pcodell_t *n) { return s_special(n, {at::tblptr, special::xor_0, outcome::untouched}); }
// rv8tblptr: I_cop8A(rv8tblptr,I_CNST8)
int _action_2_rule_2539(pcodell_t *n) { return s_special(n, {at::tblptr, special::and_ff, outcome::untouched}); }
// tablat: I_cop8A(rv8tblptr,I_CNST8)
int _action_2_rule_2540(pcodell_t *n) { return s_special(n, {at::tblptr, special::or_pow2}); }
// tablat: I_cop8A(rv8tblptr,I_CNST8)
int _action_2_rule_2541(pcodell_t *n) { return s_special(n, {at::tblptr, special::or_ff}); }
// icnst: I_cop8A(rv8tblptr,I_CNST8)
int _action_2_rule_2542(pcodell_t *n) { return s_special(n, {at::tblptr, special::or_ff, outcome::constant}); }
// tablat: I_cop8A(rv8tblptr,I_CNST8)
int _action_2_rule_2543(pcodell_t *n) { return s_special(n, {at::tblptr, special::or_0}); }
// tablat: I_cop8A(rv8tblptr,I_CNST8)
int _action_2_rule_2544(pcodell_t *n) { return s_special(n, {at::tblptr, special::add_1}); }
// tablat: I_cop8A(rv8tblptr,I_CNST8)
int _action_2_rule_2545(pcodell_t *n) { return s_special(n, {at::tblptr, special::add_ff}); }
// tablat: I_cop8A(rv8tblptr,I_CNST8)
int _action_2_rule_2546(pcodell_t *n) { return s_special(n, {at::tblptr, special::add_0}); }
// tablat: I_cop8A(rv8tblptr,I_CNST8)
int _action_2_rule_2547(pcodell_t *n) { return s_special(n, {at::tblptr, special::xor_pow2}); }
// tablat: I_cop8A(rv8tblptr,I_CNST8)
int _action_2_rule_2548(pcodell_t *n) { return s_special(n, {at::tblptr, special::xor_ff}); }
// tablat: I_cop8A(rv8tblptr,I_CNST8)
int _action_2_rule_2549(pcodell_t *n) { return s_special(n, {at::tblptr, special::xor_0}); }
// tablat: I_cop8A(rv8tblptr,I_CNST8)
int _action_2_rule_2550(pcodell_t *n) { return s_special(n, {at::tblptr, special::and_one_clear}); }
// tablat: I_cop8A(rv8tblptr,I_CNST8)
int _action_2_rule_2551(pcodell_t *n) { return s_special(n, {at::tblptr, special::and_0}); }
// icnst: I_cop8A(rv8tblptr,I_CNST8)
int _action_2_rule_2552(pcodell_t *n) { return s_special(n, {at::tblptr, special::and_0, outcome::constant}); }
// tablat: I_cop8A(rv8tblptr,I_CNST8)
int _action_2_rule_2553(pcodell_t *n) { return s_special(n, {at::tblptr, special::and_ff}); }
// v8ram8: I_SUB8A(I_IND8RAM8(pram8),wreg)
int _action_2_rule_2554(pcodell_t *n) { return s_general(n, {at::access, at::w}); }
// v8ram16: I_SUB8A(I_IND8RAM16(pram16),wreg)
int _action_2_rule_2555(pcodell_t *n) { return s_general(n, {at::banked, at::w}); }
// wreg_Z: I_SUB8A(I_IND8RAM16(pram16),wreg)
int _action_2_rule_2556(pcodell_t *n) { return s_general(n, {at::banked, at::w, true}); }
// v8stk_i: I_SUB8A(I_IND8RAM16(pstk_i),wreg)
int _action_2_rule_2557(pcodell_t *n) { return s_general(n, {at::frame, at::w}); }
// rv8fsr0: I_SUB8A(rv8fsr0,v8ram8)
int _action_2_rule_2558(pcodell_t *n) { return s_general(n, {at::fsr0, at::access}); }
// rv8fsr0: I_SUB8A(rv8fsr0,v8ram16)
int _action_2_rule_2559(pcodell_t *n) { return s_general(n, {at::fsr0, at::banked}); }
// rv8fsr0: I_SUB8A(rv8fsr0,v8stk_i)
int _action_2_rule_2560(pcodell_t *n) { return s_general(n, {at::fsr0, at::frame}); }
// wreg: I_SUB8A(rvbitffsr0,v8ram8)
int _action_2_rule_2561(pcodell_t *n) { return s_field(n, {at::fsr0, at::access}); }
// wreg: I_SUB8A(rvbitffsr0,v8ram16)
int _action_2_rule_2562(pcodell_t *n) { return s_field(n, {at::fsr0, at::banked}); }
// wreg: I_SUB8A(rvbitftblptr,v8ram8)
int _action_2_rule_2563(pcodell_t *n) { return s_field(n, {at::tblptr, at::access}); }
// wreg: I_SUB8A(rvbitftblptr,v8ram16)
int _action_2_rule_2564(pcodell_t *n) { return s_field(n, {at::tblptr, at::banked}); }
// tablat: I_SUB8A(rv8tblptr,v8ram8)
int _action_2_rule_2565(pcodell_t *n) { return s_general(n, {at::tblptr, at::access}); }
// tablat: I_SUB8A(rv8tblptr,v8ram16)
int _action_2_rule_2566(pcodell_t *n) { return s_general(n, {at::tblptr, at::banked}); }
// tablat: I_SUB8A(rv8tblptr,v8stk_i)
int _action_2_rule_2567(pcodell_t *n) { return s_general(n, {at::tblptr, at::frame}); }
// v8ram8: I_SUB8A(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2568(pcodell_t *n) { return s_special(n, {at::access, special::sub_ff}); }
// v8ram8: I_SUB8A(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2569(pcodell_t *n) { return s_special(n, {at::access, special::sub_1}); }
// v8ram8: I_SUB8A(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_2570(pcodell_t *n) { return s_special(n, {at::access, special::sub_0}); }
// v8ram16: I_SUB8A(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2571(pcodell_t *n) { return s_special(n, {at::banked, special::sub_ff}); }
// v8ram16: I_SUB8A(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2572(pcodell_t *n) { return s_special(n, {at::banked, special::sub_1}); }
// v8ram16: I_SUB8A(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_2573(pcodell_t *n) { return s_special(n, {at::banked, special::sub_0}); }
// v8stk_i: I_SUB8A(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2574(pcodell_t *n) { return s_special(n, {at::frame, special::sub_ff}); }
// v8stk_i: I_SUB8A(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2575(pcodell_t *n) { return s_special(n, {at::frame, special::sub_1}); }
// v8stk_i: I_SUB8A(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_2576(pcodell_t *n) { return s_special(n, {at::frame, special::sub_0}); }
// rv8fsr0: I_SUB8A(rv8fsr0,I_CNST8)
int _action_2_rule_2577(pcodell_t *n) { return s_special(n, {at::fsr0, special::sub_ff}); }
// rv8fsr0: I_SUB8A(rv8fsr0,I_CNST8)
int _action_2_rule_2578(pcodell_t *n) { return s_special(n, {at::fsr0, special::sub_1}); }
// rv8fsr0: I_SUB8A(rv8fsr0,I_CNST8)
int _action_2_rule_2579(pcodell_t *n) { return s_special(n, {at::fsr0, special::sub_0}); }
// tablat: I_SUB8A(rv8tblptr,I_CNST8)
int _action_2_rule_2580(pcodell_t *n) { return s_special(n, {at::tblptr, special::sub_ff}); }
// tablat: I_SUB8A(rv8tblptr,I_CNST8)
int _action_2_rule_2581(pcodell_t *n) { return s_special(n, {at::tblptr, special::sub_1}); }
// rv8tblptr: I_SUB8A(rv8tblptr,I_CNST8)
int _action_2_rule_2582(pcodell_t *n) { return s_special(n, {at::tblptr, special::sub_0, outcome::untouched}); }
// tablat: I_SUB8A(rv8tblptr,I_CNST8)
int _action_2_rule_2583(pcodell_t *n) { return s_special(n, {at::tblptr, special::sub_0}); }
