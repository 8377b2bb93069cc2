// Pass-2 actions of the traditional grammar's 8-bit x *= y (I_MUL8AS,
// I_MUL8AU) on a frame slot, or on the byte at FSR0 or at TBLPTR with a
// factor in the frame. The hardware multiplier's low byte (PRODL) is the
// product of signed and unsigned bytes alike, so both operators share the
// actions; PRODL also holds the new value afterwards. A slot at an offset
// is multiplied in its copy in INDF1 (W holds the offset while PLUSW2
// reaches the slot) and the product goes straight from PRODL back. A
// constant power of two, or the negation of one, is an in-place shift
// (after NEGF), checked to be one before anything is emitted.
#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_arith_assign8.h"

namespace {

// A product of the destination and a factor in W or loaded into W.
struct product_row {
  dest8 object; // stk0 (factor in W), stk, fsr0, tblptr
  src8 value;
  bool into_prodl = false; // the parent takes the value from PRODL
};

// A product with a constant power of two, or with its negation.
struct scaled_row {
  dest8 object; // stk0, stk
  bool negated;
};

} // namespace

// x *= y: MULWF of the destination byte (its copy in INDF1 for a slot at
// an offset, TABLAT after TBLRD* for TBLPTR) and MOVFF of PRODL back.
static int s_product(pcodell_t *node, const product_row &row) {
  const attrib_record &object = attrib_kid(0);
  bool pointer = row.object == dest8::fsr0 || row.object == dest8::tblptr;
  code_list code = gt8_kids_code(node, pointer);
  if (row.object == dest8::stk)
    gt8_dest_to_file(code, dest8::stk, object, INDF1sym, 0);
  gt8_load_w(code, row.value, attrib_kid(1));
  symbol_t *byte = row.object == dest8::stk0   ? INDF2sym
                   : row.object == dest8::stk  ? INDF1sym
                   : row.object == dest8::fsr0 ? INDF0sym
                                               : TABLATsym;
  if (row.object == dest8::tblptr)
    code.add(ikr_TBLRD());
  code.add(ikr_MULWF(byte, 0));
  if (row.object == dest8::stk)
    gt8_file_to_dest(code, PRODLsym, 0, dest8::stk, object);
  else
    code.add(okrMovFFX(1, PRODLsym, 0, byte, 0, node->line, node->file));
  if (row.object == dest8::tblptr)
    code.add(ikr_TBLWT());
  if (!row.into_prodl)
    gt8_publish(row.object);
  attrib_own().ilist = code.list;
  return 0;
}

// x *= 2^n, or with `negated` x *= -2^n (checked): NEGF for the negation,
// then the in-place shift left by n, on INDF2 or on the slot's copy in
// INDF1.
static int s_scaled(pcodell_t *node, const scaled_row &row) {
  const attrib_record &object = attrib_kid(0);
  uint32_t c = gt8_constant(node);
  int32_t n = log2(row.negated ? (0x100 - c) & 0xFF : c);
  KR_ASSERT(n >= 0);
  code_list code{node->line, node->file, object.ilist};
  symbol_t *byte = INDF2sym;
  if (row.object == dest8::stk) {
    gt8_dest_to_file(code, dest8::stk, object, INDF1sym, 0);
    byte = INDF1sym;
  }
  if (row.negated)
    code.add(ikr_NEGF(byte, 0));
  code.add(okrSHL8InPlaceByConst(byte, 0, 0, n, node->line, node->file));
  if (row.object == dest8::stk)
    gt8_file_to_dest(code, INDF1sym, 0, dest8::stk, object);
  gt8_publish(row.object);
  attrib_own().ilist = code.list;
  return 0;
}

// v8stk0: I_MUL8AS(I_IND8RAM16(pstk0),wreg)
int _action_2_rule_2341(pcodell_t *n) { return s_product(n, {dest8::stk0, src8::w}); }
// v8stk: I_MUL8AS(I_IND8RAM16(pstk),s8ram8)
int _action_2_rule_2342(pcodell_t *n) { return s_product(n, {dest8::stk, src8::access}); }
// v8stk: I_MUL8AS(I_IND8RAM16(pstk),v8ram8)
int _action_2_rule_2343(pcodell_t *n) { return s_product(n, {dest8::stk, src8::access}); }
// v8stk: I_MUL8AS(I_IND8RAM16(pstk),v8ram16)
int _action_2_rule_2344(pcodell_t *n) { return s_product(n, {dest8::stk, src8::banked}); }
// v8stk: I_MUL8AS(I_IND8RAM16(pstk),v8stk0)
int _action_2_rule_2345(pcodell_t *n) { return s_product(n, {dest8::stk, src8::stk0}); }
// v8stk: I_MUL8AS(I_IND8RAM16(pstk),v8stk)
int _action_2_rule_2346(pcodell_t *n) { return s_product(n, {dest8::stk, src8::stk}); }
// rv8fsr0: I_MUL8AS(rv8fsr0,v8stk0)
int _action_2_rule_2349(pcodell_t *n) { return s_product(n, {dest8::fsr0, src8::stk0}); }
// rv8fsr0: I_MUL8AS(rv8fsr0,v8stk)
int _action_2_rule_2350(pcodell_t *n) { return s_product(n, {dest8::fsr0, src8::stk}); }
// tablat: I_MUL8AS(rv8tblptr,v8stk0)
int _action_2_rule_2357(pcodell_t *n) { return s_product(n, {dest8::tblptr, src8::stk0}); }
// tablat: I_MUL8AS(rv8tblptr,v8stk)
int _action_2_rule_2358(pcodell_t *n) { return s_product(n, {dest8::tblptr, src8::stk}); }
// prodl: I_MUL8AS(I_IND8RAM16(pstk0),wreg)
int _action_2_rule_2361(pcodell_t *n) { return s_product(n, {dest8::stk0, src8::w, true}); }
// prodl: I_MUL8AS(I_IND8RAM16(pstk),s8ram8)
int _action_2_rule_2362(pcodell_t *n) { return s_product(n, {dest8::stk, src8::access, true}); }
// prodl: I_MUL8AS(I_IND8RAM16(pstk),v8ram8)
int _action_2_rule_2363(pcodell_t *n) { return s_product(n, {dest8::stk, src8::access, true}); }
// prodl: I_MUL8AS(I_IND8RAM16(pstk),v8ram16)
int _action_2_rule_2364(pcodell_t *n) { return s_product(n, {dest8::stk, src8::banked, true}); }
// prodl: I_MUL8AS(I_IND8RAM16(pstk),v8stk0)
int _action_2_rule_2365(pcodell_t *n) { return s_product(n, {dest8::stk, src8::stk0, true}); }
// prodl: I_MUL8AS(I_IND8RAM16(pstk),v8stk)
int _action_2_rule_2366(pcodell_t *n) { return s_product(n, {dest8::stk, src8::stk, true}); }
// prodl: I_MUL8AS(rv8fsr0,v8stk0)
int _action_2_rule_2369(pcodell_t *n) { return s_product(n, {dest8::fsr0, src8::stk0, true}); }
// prodl: I_MUL8AS(rv8fsr0,v8stk)
int _action_2_rule_2370(pcodell_t *n) { return s_product(n, {dest8::fsr0, src8::stk, true}); }
// prodl: I_MUL8AS(rv8tblptr,v8stk0)
int _action_2_rule_2373(pcodell_t *n) { return s_product(n, {dest8::tblptr, src8::stk0, true}); }
// prodl: I_MUL8AS(rv8tblptr,v8stk)
int _action_2_rule_2374(pcodell_t *n) { return s_product(n, {dest8::tblptr, src8::stk, true}); }
// v8stk0: I_MUL8AS(I_IND8RAM16(pstk0),I_CNST8)
int _action_2_rule_2377(pcodell_t *n) { return s_scaled(n, {dest8::stk0, false}); }
// v8stk: I_MUL8AS(I_IND8RAM16(pstk),I_CNST8)
int _action_2_rule_2378(pcodell_t *n) { return s_scaled(n, {dest8::stk, false}); }
// v8stk0: I_MUL8AS(I_IND8RAM16(pstk0),I_CNST8)
int _action_2_rule_2383(pcodell_t *n) { return s_scaled(n, {dest8::stk0, true}); }
// v8stk: I_MUL8AS(I_IND8RAM16(pstk),I_CNST8)
int _action_2_rule_2384(pcodell_t *n) { return s_scaled(n, {dest8::stk, true}); }
// v8stk0: I_MUL8AU(I_IND8RAM16(pstk0),wreg)
int _action_2_rule_2389(pcodell_t *n) { return s_product(n, {dest8::stk0, src8::w}); }
// v8stk: I_MUL8AU(I_IND8RAM16(pstk),s8ram8)
int _action_2_rule_2390(pcodell_t *n) { return s_product(n, {dest8::stk, src8::access}); }
// v8stk: I_MUL8AU(I_IND8RAM16(pstk),v8ram8)
int _action_2_rule_2391(pcodell_t *n) { return s_product(n, {dest8::stk, src8::access}); }
// v8stk: I_MUL8AU(I_IND8RAM16(pstk),v8ram16)
int _action_2_rule_2392(pcodell_t *n) { return s_product(n, {dest8::stk, src8::banked}); }
// v8stk: I_MUL8AU(I_IND8RAM16(pstk),v8stk0)
int _action_2_rule_2393(pcodell_t *n) { return s_product(n, {dest8::stk, src8::stk0}); }
// v8stk: I_MUL8AU(I_IND8RAM16(pstk),v8stk)
int _action_2_rule_2394(pcodell_t *n) { return s_product(n, {dest8::stk, src8::stk}); }
// rv8fsr0: I_MUL8AU(rv8fsr0,v8stk0)
int _action_2_rule_2397(pcodell_t *n) { return s_product(n, {dest8::fsr0, src8::stk0}); }
// rv8fsr0: I_MUL8AU(rv8fsr0,v8stk)
int _action_2_rule_2398(pcodell_t *n) { return s_product(n, {dest8::fsr0, src8::stk}); }
// tablat: I_MUL8AU(rv8tblptr,v8stk0)
int _action_2_rule_2405(pcodell_t *n) { return s_product(n, {dest8::tblptr, src8::stk0}); }
// tablat: I_MUL8AU(rv8tblptr,v8stk)
int _action_2_rule_2406(pcodell_t *n) { return s_product(n, {dest8::tblptr, src8::stk}); }
// prodl: I_MUL8AU(I_IND8RAM16(pstk0),wreg)
int _action_2_rule_2409(pcodell_t *n) { return s_product(n, {dest8::stk0, src8::w, true}); }
// prodl: I_MUL8AU(I_IND8RAM16(pstk),s8ram8)
int _action_2_rule_2410(pcodell_t *n) { return s_product(n, {dest8::stk, src8::access, true}); }
// prodl: I_MUL8AU(I_IND8RAM16(pstk),v8ram8)
int _action_2_rule_2411(pcodell_t *n) { return s_product(n, {dest8::stk, src8::access, true}); }
// prodl: I_MUL8AU(I_IND8RAM16(pstk),v8ram16)
int _action_2_rule_2412(pcodell_t *n) { return s_product(n, {dest8::stk, src8::banked, true}); }
// prodl: I_MUL8AU(I_IND8RAM16(pstk),v8stk0)
int _action_2_rule_2413(pcodell_t *n) { return s_product(n, {dest8::stk, src8::stk0, true}); }
// prodl: I_MUL8AU(I_IND8RAM16(pstk),v8stk)
int _action_2_rule_2414(pcodell_t *n) { return s_product(n, {dest8::stk, src8::stk, true}); }
// prodl: I_MUL8AU(rv8fsr0,v8stk0)
int _action_2_rule_2417(pcodell_t *n) { return s_product(n, {dest8::fsr0, src8::stk0, true}); }
// prodl: I_MUL8AU(rv8fsr0,v8stk)
int _action_2_rule_2418(pcodell_t *n) { return s_product(n, {dest8::fsr0, src8::stk, true}); }
// prodl: I_MUL8AU(rv8tblptr,v8stk0)
int _action_2_rule_2421(pcodell_t *n) { return s_product(n, {dest8::tblptr, src8::stk0, true}); }
// prodl: I_MUL8AU(rv8tblptr,v8stk)
int _action_2_rule_2422(pcodell_t *n) { return s_product(n, {dest8::tblptr, src8::stk, true}); }
// v8stk0: I_MUL8AU(I_IND8RAM16(pstk0),I_CNST8)
int _action_2_rule_2425(pcodell_t *n) { return s_scaled(n, {dest8::stk0, false}); }
// v8stk: I_MUL8AU(I_IND8RAM16(pstk),I_CNST8)
int _action_2_rule_2426(pcodell_t *n) { return s_scaled(n, {dest8::stk, false}); }
// v8stk0: I_MUL8AU(I_IND8RAM16(pstk0),I_CNST8)
int _action_2_rule_2431(pcodell_t *n) { return s_scaled(n, {dest8::stk0, true}); }
// v8stk: I_MUL8AU(I_IND8RAM16(pstk),I_CNST8)
int _action_2_rule_2432(pcodell_t *n) { return s_scaled(n, {dest8::stk, true}); }
