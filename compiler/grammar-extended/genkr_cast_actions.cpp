// Pass-2 actions of the conversions between integer widths. A truncation
// emits nothing: every value lies low byte first, so the narrower value is
// the same location, register or constant. A zero extension of W emits
// nothing either: its class tells the consumer that the bytes above W are
// zero. An extension into the target that the parent handed down clears
// the added bytes and, for a signed operand, sets them again when the sign
// bit is 1.
#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// A truncation, or a zero extension of W: kid 0's whole record passes up.
static int s_same_value() {
  attrib_own() = attrib_kid(0);
  return 0;
}

// CLRF (or SETF) of the target's bytes from..to-1.
static void s_fill(code_list &code, const attrib_record &target, int32_t from, int32_t to, bool set) {
  for (int32_t i = from; i < to; i++) {
    symbol_t *sym = target.loc.sym;
    int32_t off = target.loc.offset + i;
    code.add(set ? ikr_SETF(sym, off) : ikr_CLRF(sym, off));
  }
}

// What fills the bytes that an extension adds.
enum class fill : uint8_t {
  zero, // zeros
  sign, // copies of the sign bit
};

// Kid 0 left its `from`-byte value in the own target t (access or banked);
// the bytes up to `to` are cleared (one BANKSEL first when t is banked)
// and, for a sign extension, set when bit 7 of the highest byte t+from-1
// is 1.
static int s_extend_target(pcodell_t *node, int32_t from, int32_t to, at target, fill with) {
  attrib_record &own = attrib_own();
  bool banked = target == at::banked;
  code_list code{node->line, node->file, attrib_kid(0).ilist};
  if (banked)
    code.add(okrBanksel(own.loc.sym, own.loc.offset, node->line, node->file));
  s_fill(code, own, from, to, false);
  if (with == fill::sign) {
    code.add(objBTFBCLiteral(own.loc.sym, own.loc.offset + from - 1, banked ? 1 : 0, 7, to - from + 1,
                             node->line, node->file));
    s_fill(code, own, from, to, true);
  }
  own.ilist = code.list;
  return 0;
}

// The signed byte in W stored into the own target t of `to` bytes (one
// BANKSEL first when t is banked): its higher bytes cleared, then set
// unless ANDLW 0x80 leaves zero, so W ends holding 0x00 or 0x80.
static int s_sign_extend_w(pcodell_t *node, int32_t to, at target) {
  attrib_record &own = attrib_own();
  bool banked = target == at::banked;
  code_list code{node->line, node->file, attrib_kid(0).ilist};
  if (banked)
    code.add(okrBanksel(own.loc.sym, own.loc.offset, node->line, node->file));
  code.add(ikr_MOVWF(own.loc.sym, own.loc.offset));
  s_fill(code, own, 1, to, false);
  code.add(ikr_ANDLW(0x80));
  code.add(objBZLiteral(to, node->line, node->file));
  s_fill(code, own, 1, to, true);
  own.ilist = code.list;
  return 0;
}

// The signed byte in W stored into the 16-bit stack slot that the parent
// handed down, its high byte set when bit 7 of W is 1; W keeps the value.
static int s_sign_extend_w_into_frame(pcodell_t *node) {
  attrib_record &own = attrib_own();
  int32_t k = own.loc.offset & 0xFF;
  code_list code{node->line, node->file, attrib_kid(0).ilist};
  code.add(ikr_MOVWF_idx(k));
  code.add(ikr_CLRF_idx(k + 1));
  code.add(objBTFBCLiteral(WREGsym, 0, 0, 7, 2, node->line, node->file));
  code.add(ikr_SETF_idx(k + 1));
  own.ilist = code.list;
  return 0;
}

// s8ram8: I_C16TO8(s16ram8)
int _action_2_rule_381(pcodell_t *) { return s_same_value(); }
// wreg: I_C16TO8(wregC)
int _action_2_rule_382(pcodell_t *) { return s_same_value(); }
// wreg: I_C16TO8(wregZE)
int _action_2_rule_383(pcodell_t *) { return s_same_value(); }
// prodl: I_C16TO8(prod)
int _action_2_rule_384(pcodell_t *) { return s_same_value(); }
// v8ram8: I_C16TO8(v16ram8)
int _action_2_rule_385(pcodell_t *) { return s_same_value(); }
// v8ram16: I_C16TO8(v16ram16)
int _action_2_rule_386(pcodell_t *) { return s_same_value(); }
// v8stk_i: I_C16TO8(v16stk_i)
int _action_2_rule_387(pcodell_t *) { return s_same_value(); }
// rv8fsr0: I_C16TO8(rv16fsr0)
int _action_2_rule_388(pcodell_t *) { return s_same_value(); }
// rv8tblptr: I_C16TO8(rv16tblptr)
int _action_2_rule_389(pcodell_t *) { return s_same_value(); }
// icnst: I_C16TO8(icnst)
int _action_2_rule_390(pcodell_t *) { return s_same_value(); }
// gcnst: I_C16TO8(gcnst)
int _action_2_rule_391(pcodell_t *) { return s_same_value(); }
// v8ram8: I_C24TO8(v24ram8)
int _action_2_rule_392(pcodell_t *) { return s_same_value(); }
// v8ram16: I_C24TO8(v24ram16)
int _action_2_rule_393(pcodell_t *) { return s_same_value(); }
// v8stk_i: I_C24TO8(v24stk_i)
int _action_2_rule_394(pcodell_t *) { return s_same_value(); }
// rv8fsr0: I_C24TO8(rv24fsr0)
int _action_2_rule_395(pcodell_t *) { return s_same_value(); }
// rv8tblptr: I_C24TO8(rv24tblptr)
int _action_2_rule_396(pcodell_t *) { return s_same_value(); }
// icnst: I_C24TO8(icnst)
int _action_2_rule_397(pcodell_t *) { return s_same_value(); }
// gcnst: I_C24TO8(gcnst)
int _action_2_rule_398(pcodell_t *) { return s_same_value(); }
// s8ram8: I_C32TO8(s32ram8)
int _action_2_rule_399(pcodell_t *) { return s_same_value(); }
// v8ram8: I_C32TO8(v32ram8)
int _action_2_rule_400(pcodell_t *) { return s_same_value(); }
// v8ram16: I_C32TO8(v32ram16)
int _action_2_rule_401(pcodell_t *) { return s_same_value(); }
// v8stk_i: I_C32TO8(v32stk_i)
int _action_2_rule_402(pcodell_t *) { return s_same_value(); }
// rv8fsr0: I_C32TO8(rv32fsr0)
int _action_2_rule_403(pcodell_t *) { return s_same_value(); }
// rv8tblptr: I_C32TO8(rv32tblptr)
int _action_2_rule_404(pcodell_t *) { return s_same_value(); }
// icnst: I_C32TO8(icnst)
int _action_2_rule_405(pcodell_t *) { return s_same_value(); }
// gcnst: I_C32TO8(gcnst)
int _action_2_rule_406(pcodell_t *) { return s_same_value(); }
// v16ram8: I_C24TO16(v24ram8)
int _action_2_rule_407(pcodell_t *) { return s_same_value(); }
// v16ram16: I_C24TO16(v24ram16)
int _action_2_rule_408(pcodell_t *) { return s_same_value(); }
// v16stk_i: I_C24TO16(v24stk_i)
int _action_2_rule_409(pcodell_t *) { return s_same_value(); }
// rv16fsr0: I_C24TO16(rv24fsr0)
int _action_2_rule_410(pcodell_t *) { return s_same_value(); }
// rv16tblptr: I_C24TO16(rv24tblptr)
int _action_2_rule_411(pcodell_t *) { return s_same_value(); }
// icnst: I_C24TO16(icnst)
int _action_2_rule_412(pcodell_t *) { return s_same_value(); }
// gcnst: I_C24TO16(gcnst)
int _action_2_rule_413(pcodell_t *) { return s_same_value(); }
// s16ram8: I_C32TO16(s32ram8)
int _action_2_rule_414(pcodell_t *) { return s_same_value(); }
// v16ram8: I_C32TO16(v32ram8)
int _action_2_rule_415(pcodell_t *) { return s_same_value(); }
// v16ram16: I_C32TO16(v32ram16)
int _action_2_rule_416(pcodell_t *) { return s_same_value(); }
// v16stk_i: I_C32TO16(v32stk_i)
int _action_2_rule_417(pcodell_t *) { return s_same_value(); }
// rv16fsr0: I_C32TO16(rv32fsr0)
int _action_2_rule_418(pcodell_t *) { return s_same_value(); }
// rv16tblptr: I_C32TO16(rv32tblptr)
int _action_2_rule_419(pcodell_t *) { return s_same_value(); }
// icnst: I_C32TO16(icnst)
int _action_2_rule_420(pcodell_t *) { return s_same_value(); }
// gcnst: I_C32TO16(gcnst)
int _action_2_rule_421(pcodell_t *) { return s_same_value(); }
// v24ram8: I_C32TO24(v32ram8)
int _action_2_rule_422(pcodell_t *) { return s_same_value(); }
// v24ram16: I_C32TO24(v32ram16)
int _action_2_rule_423(pcodell_t *) { return s_same_value(); }
// v24stk_i: I_C32TO24(v32stk_i)
int _action_2_rule_424(pcodell_t *) { return s_same_value(); }
// rv24fsr0: I_C32TO24(rv32fsr0)
int _action_2_rule_425(pcodell_t *) { return s_same_value(); }
// rv24tblptr: I_C32TO24(rv32tblptr)
int _action_2_rule_426(pcodell_t *) { return s_same_value(); }
// icnst: I_C32TO24(icnst)
int _action_2_rule_427(pcodell_t *) { return s_same_value(); }
// gcnst: I_C32TO24(gcnst)
int _action_2_rule_428(pcodell_t *) { return s_same_value(); }
// wregZE: I_C8TO16U(wreg)
int _action_2_rule_429(pcodell_t *) { return s_same_value(); }
// rv16ram8: I_C8TO16U(rv8ram8)
int _action_2_rule_430(pcodell_t *node) { return s_extend_target(node, 1, 2, at::access, fill::zero); }
// rv16ram16: I_C8TO16U(rv8ram16)
int _action_2_rule_431(pcodell_t *node) { return s_extend_target(node, 1, 2, at::banked, fill::zero); }
// wregZE: I_C8TO24U(wreg)
int _action_2_rule_432(pcodell_t *) { return s_same_value(); }
// rv24ram8: I_C8TO24U(rv8ram8)
int _action_2_rule_433(pcodell_t *node) { return s_extend_target(node, 1, 3, at::access, fill::zero); }
// rv24ram16: I_C8TO24U(rv8ram16)
int _action_2_rule_434(pcodell_t *node) { return s_extend_target(node, 1, 3, at::banked, fill::zero); }
// wregZE: I_C8TO32U(wreg)
int _action_2_rule_435(pcodell_t *) { return s_same_value(); }
// rv32ram8: I_C8TO32U(rv8ram8)
int _action_2_rule_436(pcodell_t *node) { return s_extend_target(node, 1, 4, at::access, fill::zero); }
// rv32ram16: I_C8TO32U(rv8ram16)
int _action_2_rule_437(pcodell_t *node) { return s_extend_target(node, 1, 4, at::banked, fill::zero); }
// rv24ram8: I_C16TO24U(rv16ram8)
int _action_2_rule_438(pcodell_t *node) { return s_extend_target(node, 2, 3, at::access, fill::zero); }
// rv24ram16: I_C16TO24U(rv16ram16)
int _action_2_rule_439(pcodell_t *node) { return s_extend_target(node, 2, 3, at::banked, fill::zero); }
// rv32ram8: I_C16TO32U(rv16ram8)
int _action_2_rule_440(pcodell_t *node) { return s_extend_target(node, 2, 4, at::access, fill::zero); }
// rv32ram16: I_C16TO32U(rv16ram16)
int _action_2_rule_441(pcodell_t *node) { return s_extend_target(node, 2, 4, at::banked, fill::zero); }
// rv32ram8: I_C24TO32U(rv24ram8)
int _action_2_rule_442(pcodell_t *node) { return s_extend_target(node, 3, 4, at::access, fill::zero); }
// rv32ram16: I_C24TO32U(rv24ram16)
int _action_2_rule_443(pcodell_t *node) { return s_extend_target(node, 3, 4, at::banked, fill::zero); }
// rv16ram8: I_C8TO16S(wreg)
int _action_2_rule_444(pcodell_t *node) { return s_sign_extend_w(node, 2, at::access); }
// rv16ram16: I_C8TO16S(wreg)
int _action_2_rule_445(pcodell_t *node) { return s_sign_extend_w(node, 2, at::banked); }
// rv16stk_i: I_C8TO16S(wreg)
int _action_2_rule_446(pcodell_t *node) { return s_sign_extend_w_into_frame(node); }
// rv16ram8: I_C8TO16S(rv8ram8)
int _action_2_rule_447(pcodell_t *node) { return s_extend_target(node, 1, 2, at::access, fill::sign); }
// rv16ram16: I_C8TO16S(rv8ram16)
int _action_2_rule_448(pcodell_t *node) { return s_extend_target(node, 1, 2, at::banked, fill::sign); }
// rv24ram8: I_C8TO24S(wreg)
int _action_2_rule_449(pcodell_t *node) { return s_sign_extend_w(node, 3, at::access); }
// rv24ram16: I_C8TO24S(wreg)
int _action_2_rule_450(pcodell_t *node) { return s_sign_extend_w(node, 3, at::banked); }
// rv24ram8: I_C8TO24S(rv8ram8)
int _action_2_rule_451(pcodell_t *node) { return s_extend_target(node, 1, 3, at::access, fill::sign); }
// rv24ram16: I_C8TO24S(rv8ram16)
int _action_2_rule_452(pcodell_t *node) { return s_extend_target(node, 1, 3, at::banked, fill::sign); }
// rv32ram8: I_C8TO32S(wreg)
int _action_2_rule_453(pcodell_t *node) { return s_sign_extend_w(node, 4, at::access); }
// rv32ram16: I_C8TO32S(wreg)
int _action_2_rule_454(pcodell_t *node) { return s_sign_extend_w(node, 4, at::banked); }
// rv32ram8: I_C8TO32S(rv8ram8)
int _action_2_rule_455(pcodell_t *node) { return s_extend_target(node, 1, 4, at::access, fill::sign); }
// rv32ram16: I_C8TO32S(rv8ram16)
int _action_2_rule_456(pcodell_t *node) { return s_extend_target(node, 1, 4, at::banked, fill::sign); }
// rv24ram8: I_C16TO24S(rv16ram8)
int _action_2_rule_457(pcodell_t *node) { return s_extend_target(node, 2, 3, at::access, fill::sign); }
// rv24ram16: I_C16TO24S(rv16ram16)
int _action_2_rule_458(pcodell_t *node) { return s_extend_target(node, 2, 3, at::banked, fill::sign); }
// rv32ram8: I_C16TO32S(rv16ram8)
int _action_2_rule_459(pcodell_t *node) { return s_extend_target(node, 2, 4, at::access, fill::sign); }
// rv32ram16: I_C16TO32S(rv16ram16)
int _action_2_rule_460(pcodell_t *node) { return s_extend_target(node, 2, 4, at::banked, fill::sign); }
// rv32ram8: I_C24TO32S(rv24ram8)
int _action_2_rule_461(pcodell_t *node) { return s_extend_target(node, 3, 4, at::access, fill::sign); }
// rv32ram16: I_C24TO32S(rv24ram16)
int _action_2_rule_462(pcodell_t *node) { return s_extend_target(node, 3, 4, at::banked, fill::sign); }
