// Pass-2 actions of the traditional grammar's own casts: truncations of
// frame slots and of values held in access-RAM registers (the low bytes
// lie at the wider value's own place, so nothing moves), the conversions
// between integers and floats through the math library's routines, and a
// byte zero-extended into a 16-bit result variable.
#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

namespace {

// A conversion: the routine that turns the integer or float left in the
// A registers by kid 0's code into the rule's class, also in A.
struct conversion_row {
  int rule;
  symbol_t **routine;
};

const conversion_row kConversions[] = {
    {570, &FLO0832Usym}, {571, &FLO0832Ssym}, {572, &FLO1632Usym}, {573, &FLO1632Ssym},
    {574, &FLO2432Usym}, {575, &FLO2432Ssym}, {576, &FLO3232Usym}, {577, &FLO3232Ssym},
    {578, &INT3208sym},  {579, &INT3216sym},  {580, &INT3224sym},  {581, &INT3232sym},
};

} // namespace

// A truncation: the wider value's whole record, its code and its place.
static int s_low_bytes(pcodell_t *) {
  attrib_own() = attrib_kid(0);
  return 0;
}

// Kid 0's code, then the call of the rule's conversion routine.
static int s_convert(pcodell_t *p, int rule) {
  const conversion_row &row = gt_row(kConversions, rule);
  attrib_own().ilist = objAppend(attrib_kid(0).ilist, okrCallCMATHKR(*row.routine, p->line, p->file));
  return 0;
}

// Kid 0 computed the byte into the own target's byte 0 (the target was
// handed down in pass 0); its high byte is cleared, after a bank selection
// for a target in banked RAM.
static int s_zero_high_byte(pcodell_t *p, bool banked) {
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file};
  code.add(attrib_kid(0).ilist);
  if (banked)
    code.add(okrBanksel(own.loc.sym, own.loc.offset, p->line, p->file));
  code.add(ikr_CLRF(own.loc.sym, own.loc.offset + 1));
  own.ilist = code.list;
  return 0;
}

// v8stk: I_C16TO8(v16stk)
int _action_2_rule_491(pcodell_t *p) { return s_low_bytes(p); }
// v8stk0: I_C16TO8(v16stk0)
int _action_2_rule_492(pcodell_t *p) { return s_low_bytes(p); }
// s8ram8: I_C24TO8(s24ram8)
int _action_2_rule_497(pcodell_t *p) { return s_low_bytes(p); }
// v8stk: I_C24TO8(v24stk)
int _action_2_rule_500(pcodell_t *p) { return s_low_bytes(p); }
// v8stk: I_C32TO8(v32stk)
int _action_2_rule_508(pcodell_t *p) { return s_low_bytes(p); }
// s16ram8: I_C24TO16(s24ram8)
int _action_2_rule_513(pcodell_t *p) { return s_low_bytes(p); }
// v16stk: I_C24TO16(v24stk)
int _action_2_rule_516(pcodell_t *p) { return s_low_bytes(p); }
// v16stk: I_C32TO16(v32stk)
int _action_2_rule_524(pcodell_t *p) { return s_low_bytes(p); }
// s24ram8: I_C32TO24(s32ram8)
int _action_2_rule_529(pcodell_t *p) { return s_low_bytes(p); }
// v24stk: I_C32TO24(v32stk)
int _action_2_rule_532(pcodell_t *p) { return s_low_bytes(p); }

// rv16ram8: I_C8TO16U(rv8ram8)
int _action_2_rule_538(pcodell_t *p) { return s_zero_high_byte(p, false); }
// rv16ram16: I_C8TO16U(rv8ram16)
int _action_2_rule_539(pcodell_t *p) { return s_zero_high_byte(p, true); }

// aargF: I_C8UTOF(aarg8)
int _action_2_rule_570(pcodell_t *p) { return s_convert(p, 570); }
// aargF: I_C8STOF(aarg8)
int _action_2_rule_571(pcodell_t *p) { return s_convert(p, 571); }
// aargF: I_C16UTOF(aarg16)
int _action_2_rule_572(pcodell_t *p) { return s_convert(p, 572); }
// aargF: I_C16STOF(aarg16)
int _action_2_rule_573(pcodell_t *p) { return s_convert(p, 573); }
// aargF: I_C24UTOF(aarg24)
int _action_2_rule_574(pcodell_t *p) { return s_convert(p, 574); }
// aargF: I_C24STOF(aarg24)
int _action_2_rule_575(pcodell_t *p) { return s_convert(p, 575); }
// aargF: I_C32UTOF(aarg32)
int _action_2_rule_576(pcodell_t *p) { return s_convert(p, 576); }
// aargF: I_C32STOF(aarg32)
int _action_2_rule_577(pcodell_t *p) { return s_convert(p, 577); }
// aarg8: I_CFTO8(aargF)
int _action_2_rule_578(pcodell_t *p) { return s_convert(p, 578); }
// aarg16: I_CFTO16(aargF)
int _action_2_rule_579(pcodell_t *p) { return s_convert(p, 579); }
// aarg24: I_CFTO24(aargF)
int _action_2_rule_580(pcodell_t *p) { return s_convert(p, 580); }
// aarg32: I_CFTO32(aargF)
int _action_2_rule_581(pcodell_t *p) { return s_convert(p, 581); }
