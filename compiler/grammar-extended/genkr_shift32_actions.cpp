// Pass-2 actions of the 24- and 32-bit shifts and shift-assignments: a value
// copied into the target the parent handed down and shifted there, or an
// object shifted where it lies (at a constant address, a 32-bit temporary,
// behind FSR0, or in program memory behind TBLPTR). The count is W, a byte
// variable, a frame byte or a constant. Most rules are one call of the wide
// shift helpers, which take a run-time count modulo 32; the rules whose count
// lies in the stack frame, and a few others, run loops of their own that
// count the whole byte down; right shifts by 8 and 16 move whole bytes.
// Right shifts are logical: zeros enter at the top.
#include "grammar-extended/genkr_shift32.h"

#include "codegen/genkr.h"
#include "codegen/genkr24.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// The kids' code: the count's first when kid 0 loads FSR0 or TBLPTR (the
// pointer is loaded last), else kid 0's first (a count in W is made last).
static ocode *s_kids_code(okr_place where) {
  ocode *count = attrib_kid(1).ilist;
  if (where == okr_place::fsr0 || where == okr_place::tblptr)
    return objAppend(count, attrib_kid(0).ilist);
  return reduce_join(attrib_kid(0).ilist, count);
}

// An object at a constant address or a temporary becomes the own location.
static void s_take_location(const sh32_row &r) {
  if (r.what == sh32_how::in_place && (r.src == okr_place::access || r.src == okr_place::banked))
    attrib_own().loc = attrib_kid(0).loc;
}

// A rule that is one call of a wide shift helper.
int sh32_helper(pcodell_t *p, const sh32_row &r) {
  attrib_record &own = attrib_own();
  const attrib_record &kid0 = attrib_kid(0);
  const attrib_record &kid1 = attrib_kid(1);
  ocode *code = s_kids_code(r.src);
  const okr_operand c = attrib_place_operand(kid1, r.count);
  ocode *shift = nullptr;
  if (r.what == sh32_how::copy) {
    // The copy reads the value by MOVFF, which needs no bank.
    const okr_operand x = attrib_place_operand(kid0, r.src).unbanked(), to = attrib_place_operand(own, r.dst);
    shift = r.left ? okrSHLLong(r.n, to, x, c, p->line, p->file) : okrSHRLong(r.n, 0, to, x, c, p->line, p->file);
  } else {
    const okr_operand x = attrib_place_operand(kid0, r.src);
    s_take_location(r);
    if (r.count == okr_place::constant)
      shift = r.left ? okrSHLLongA_Iconst(r.n, x, kid1.icnst, p->line, p->file)
                     : okrSHRLongA_Iconst(0, r.n, x, kid1.icnst, p->line, p->file);
    else
      shift = r.left ? okrSHLLongA(r.n, 1, x, c, p->line, p->file)
                     : okrSHRLongA(0, r.n, 1, x, c, p->line, p->file);
  }
  own.ilist = objAppend(code, shift);
  return 0;
}

// Copies the n bytes at FSR0 or TBLPTR into x+0 .. x+n-1, byte 0 first; the
// pointer ends n bytes further.
static void s_copy_in(code_list &code, okr_place src, int32_t n, const attrib_record &own) {
  const okr_operand from = okr_sfr(src == okr_place::tblptr ? TABLATsym : POSTINC0sym),
                    x = attrib_operand(own, false);
  for (int32_t i = 0; i < n; i++) {
    if (src == okr_place::tblptr)
      code.add(ikr_TBLRDPOSTINC());
    code.add(okrMovFFX(1, from, x.byte(i), code.line, code.file));
  }
}

// One pass over x: the carry cleared, then RLCF from byte 0 up (left) or
// RRCF from the top byte down (right).
static void s_rotate_pass(code_list &code, bool left, int32_t n, symbol_t *x, int32_t o) {
  code.add(ikr_BCF(STATUSsym, 0, 0));
  for (int32_t i = 0; i < n; i++)
    code.add(ikr_opWF(left ? RLCF : RRCF, x, o + (left ? i : n - 1 - i), 1));
}

// The loop over x by the count in W (Z set when it is 0): BZ past the loop,
// the pass, the count down (into `dec_dest`: 0 W, 1 WREG) and BNZ back.
static void s_loop_w(code_list &code, bool left, int32_t n, symbol_t *x, int32_t o, int32_t dec_dest) {
  code.add(objBZLiteral(n + 4, code.line, code.file));
  s_rotate_pass(code, left, n, x, o);
  code.add(ikr_opWF(DECF, WREGsym, 0, dec_dest));
  code.add(objBNZLiteral(-(n + 2), code.line, code.file));
}

// A plain shift from FSR0 or TBLPTR by the frame byte [c]: the copy into
// the target, then a loop that runs the whole count (0 to 255) down.
int sh32_frame_copy(pcodell_t *p, bool left, int32_t n, okr_place src, okr_place dst) {
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file};
  code.add(s_kids_code(src));
  s_copy_in(code, src, n, own);
  code.add(ikr_opWF_idx(MOVF, attrib_kid(1).loc.offset, 0));
  const okr_operand to = attrib_place_operand(own, dst);
  if (to.needs_banksel())
    code.add(okrBanksel(to, p->line, p->file));
  s_loop_w(code, left, n, own.loc.sym, own.loc.offset, 0);
  own.ilist = code.list;
  return 0;
}

// Short forms of the instructions of the own loops.
struct loop_code : code_list {
  void op(InstType type, symbol_t *s, int32_t d) { add(ikr_opWF(type, s, 0, d)); }
  void clear_carry() { add(ikr_BCF(STATUSsym, 0, 0)); }
  void movlw(int32_t k) { add(ikr_MOVLW(k)); }
  void bz(int32_t d) { add(objBZLiteral(d, line, file)); }
  void bnz(int32_t d) { add(objBNZLiteral(d, line, file)); }
  // TABLAT rotated left or right through the carry.
  void rotate_tablat(bool left) { op(left ? RLCF : RRCF, TABLATsym, 1); }
  // W := the count: kid 1's variable (banked or not) or frame byte.
  void load_count(okr_place where) {
    const okr_operand c = attrib_place_operand(attrib_kid(1), where);
    if (c.place == okr_place::frame)
      add(ikr_opWF_idx(MOVF, c.off, 0));
    else
      add(okrLoadW(c, line, file));
  }
};

// A loop_code that starts with the kids' code of a rule on `src`.
static loop_code s_loop_code(pcodell_t *p, okr_place src) {
  loop_code code{{p->line, p->file}};
  code.add(s_kids_code(src));
  return code;
}

// 24-bit object at FSR0 <<= [c]: FSR0 walks up over the bytes and back.
int sh32_shl24_fsr0_frame(pcodell_t *p) {
  loop_code code = s_loop_code(p, okr_place::fsr0);
  code.load_count(okr_place::frame);
  code.bz(8);
  code.clear_carry();
  code.op(RLCF, POSTINC0sym, 1);
  code.op(RLCF, POSTINC0sym, 1);
  code.op(RLCF, POSTDEC0sym, 1);
  code.op(MOVF, POSTDEC0sym, 1); // back to byte 0; the carry is kept
  code.op(DECF, WREGsym, 1);
  code.bnz(-6);
  attrib_own().ilist = code.list;
  return 0;
}

// 24-bit object at TBLPTR <<= [c]: each byte read, rotated and written up,
// TBLPTR back at byte 0 after each pass.
int sh32_shl24_rom_frame(pcodell_t *p) {
  loop_code code = s_loop_code(p, okr_place::tblptr);
  code.load_count(okr_place::frame);
  code.bz(14);
  code.clear_carry();
  for (int i = 0; i < 3; i++) {
    code.add(ikr_TBLRD());
    code.rotate_tablat(true);
    code.add(i < 2 ? ikr_TBLWTPOSTINC() : ikr_TBLWTPOSTDEC());
  }
  code.add(ikr_TBLRDPOSTDEC());
  code.op(DECF, WREGsym, 1);
  code.bnz(-12);
  attrib_own().ilist = code.list;
  return 0;
}

// 32-bit object at TBLPTR <<= c (a variable or a frame byte): TBLPTR back
// at byte 0 after each pass.
int sh32_shl32_rom(pcodell_t *p, okr_place count) {
  loop_code code = s_loop_code(p, okr_place::tblptr);
  code.load_count(count);
  code.bz(18);
  code.clear_carry();
  for (int i = 0; i < 4; i++) {
    code.add(ikr_TBLRD());
    code.rotate_tablat(true);
    code.add(i < 3 ? ikr_TBLWTPOSTINC() : ikr_TBLWTPOSTDEC());
  }
  code.add(ikr_TBLRDPOSTDEC());
  code.add(ikr_TBLRDPOSTDEC());
  code.op(DECF, WREGsym, 1);
  code.bnz(-16);
  attrib_own().ilist = code.list;
  return 0;
}

// 32-bit object at FSR0 <<= c (a variable, banked or not): the count in the
// free byte at the software stack pointer, the bytes reached by PLUSW0.
int sh32_shl32_fsr0(pcodell_t *p, okr_place count) {
  loop_code code = s_loop_code(p, okr_place::fsr0);
  code.load_count(count);
  code.add(ikr_MOVWF(INDF1sym, 0));
  code.bz(11);
  code.clear_carry();
  code.op(RLCF, INDF0sym, 1);
  for (int32_t i = 1; i < 4; i++) {
    code.movlw(i);
    code.op(RLCF, PLUSW0sym, 1);
  }
  code.op(DECF, INDF1sym, 1);
  code.bnz(-9);
  attrib_own().ilist = code.list;
  return 0;
}

// x := 32-bit object at TBLPTR << c (c in access RAM): the copy (TBLPTR
// ends at byte 3), then the loop over the whole count.
int sh32_shl32_rom_copy(pcodell_t *p) {
  attrib_record &own = attrib_own();
  loop_code code = s_loop_code(p, okr_place::tblptr);
  code.load_count(okr_place::access);
  for (int32_t i = 0; i < 4; i++) {
    code.add(i < 3 ? ikr_TBLRDPOSTINC() : ikr_TBLRD());
    code.add(okrMovFFX(1, okr_sfr(TABLATsym), attrib_operand(own, false).byte(i), p->line, p->file));
  }
  s_loop_w(code, true, 4, own.loc.sym, own.loc.offset, 1);
  own.ilist = code.list;
  return 0;
}

// 24-bit object at FSR0 >>= [c]: FSR0 parked on byte 1 and walked to byte 2,
// 1, 0 and back to 1 in each pass; it ends at byte 0, also when the count
// is 0.
int sh32_shr24_fsr0_frame(pcodell_t *p) {
  loop_code code = s_loop_code(p, okr_place::fsr0);
  code.op(MOVF, POSTINC0sym, 1);
  code.load_count(okr_place::frame);
  code.bz(8);
  code.clear_carry();
  code.op(RRCF, PREINC0sym, 1);
  code.op(MOVF, POSTDEC0sym, 1); // back to byte 1; the carry is kept
  code.op(RRCF, POSTDEC0sym, 1);
  code.op(RRCF, POSTINC0sym, 1);
  code.op(DECF, WREGsym, 1);
  code.bnz(-6);
  code.op(MOVF, POSTDEC0sym, 1);
  attrib_own().ilist = code.list;
  return 0;
}

// 32-bit object at FSR0 >>= [c]: the count in PRODL, the bytes reached by
// PLUSW0; FSR0 does not move.
int sh32_shr32_fsr0_frame(pcodell_t *p) {
  loop_code code = s_loop_code(p, okr_place::fsr0);
  code.load_count(okr_place::frame);
  code.add(ikr_MOVWF(PRODLsym, 0));
  code.bz(11);
  code.clear_carry();
  for (int32_t i = 3; i >= 1; i--) {
    code.movlw(i);
    code.op(RRCF, PLUSW0sym, 1);
  }
  code.op(RRCF, INDF0sym, 1);
  code.op(DECF, PRODLsym, 1);
  code.bnz(-9);
  attrib_own().ilist = code.list;
  return 0;
}

// An object of n bytes at TBLPTR >>= [c]: TBLPTR parked on byte n-2, each
// pass reads the top byte and walks down to byte 0 and back; after the loop
// (also reached when the count is 0) TBLPTR returns to byte 0.
int sh32_shr_rom_frame(pcodell_t *p, int32_t n) {
  loop_code code = s_loop_code(p, okr_place::tblptr);
  if (n == 3)
    code.load_count(okr_place::frame);
  for (int32_t i = 0; i < n - 2; i++)
    code.add(ikr_TBLRDPOSTINC());
  if (n == 4)
    code.load_count(okr_place::frame);
  code.bz(n == 3 ? 13 : 17);
  code.clear_carry();
  code.add(ikr_TBLRDPREINC());
  code.rotate_tablat(false);
  code.add(ikr_TBLWTPOSTDEC());
  for (int32_t i = n - 2; i >= 0; i--) {
    code.add(ikr_TBLRD());
    code.rotate_tablat(false);
    code.add(i > 0 ? ikr_TBLWTPOSTDEC() : ikr_TBLWTPOSTINC());
  }
  for (int32_t i = 0; i < n - 3; i++)
    code.add(ikr_TBLRDPOSTINC());
  code.op(DECF, WREGsym, 1);
  code.bnz(n == 3 ? -11 : -15);
  for (int32_t i = 0; i < n - 2; i++)
    code.add(ikr_TBLRDPOSTDEC());
  attrib_own().ilist = code.list;
  return 0;
}

// x := the 32-bit banked variable y >> 8k (k = 1 or 2), by byte moves. The
// rule is written for one count: any other right child stops with the
// internal error.
int sh32_shr32_bytes(pcodell_t *p, int32_t k) {
  if (RIGHT_CHILD(p)->data.expr.cnst.value.value.int8 != 8 * k)
    _assert(k == 2 ? "RIGHT_CHILD(p)->data.expr.cnst.value.value.int8== 16"
                   : "RIGHT_CHILD(p)->data.expr.cnst.value.value.int8== 8",
            "genkr-shift32", __LINE__);
  attrib_record &own = attrib_own();
  const attrib_record &y = attrib_kid(0);
  code_list code{p->line, p->file};
  code.add(y.ilist);
  const okr_operand from = attrib_operand(y, false), to = attrib_operand(own, false);
  for (int32_t i = 0; i < 4 - k; i++)
    code.add(okrMovFFX(1, from.byte(i + k), to.byte(i), p->line, p->file));
  code.add(okrBanksel(attrib_operand(own, true), p->line, p->file));
  for (int32_t i = 4 - k; i < 4; i++)
    code.add(ikr_CLRF(own.loc.sym, own.loc.offset + i));
  own.ilist = code.list;
  return 0;
}

// The 32-bit object at a constant address, lying at `object`, >>= 8 by byte
// moves.
int sh32_shr32_assign_8(pcodell_t *p, okr_place object) {
  attrib_record &own = attrib_own();
  own.loc = attrib_kid(0).loc;
  code_list code{p->line, p->file};
  code.add(attrib_kid(0).ilist);
  if (object == okr_place::banked)
    code.add(okrBanksel(attrib_operand(own, true), p->line, p->file));
  const okr_operand x = attrib_operand(own, false);
  for (int32_t i = 0; i < 3; i++)
    code.add(okrMovFFX(1, x.byte(i + 1), x.byte(i), p->line, p->file));
  code.add(ikr_CLRF(own.loc.sym, own.loc.offset + 3));
  own.ilist = code.list;
  return 0;
}
