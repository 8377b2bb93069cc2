// Pass-2 actions of the 24- and 32-bit shifts and shift-assignments: a value
// copied into the target the parent handed down and shifted there, or an
// object shifted where it lies (at a constant address, a 32-bit temporary,
// behind FSR0, or in program memory behind TBLPTR). The count is W, a byte
// variable, a frame byte or a constant. Most rules are one call of the wide
// shift helpers, which take a run-time count modulo 32; the rules whose count
// lies in the stack frame, and a few others, run loops of their own that
// count the whole byte down; right shifts by 8 and 16 move whole bytes.
// Right shifts are logical: zeros enter at the top.
#include "codegen/genkr.h"
#include "codegen/genkr24.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// Where the shifted value comes from (plain shifts) or lies (in place).
enum class obj : uint8_t {
  access, // a variable in access RAM at kid 0's location
  banked, // the same in banked RAM
  tmp,    // a 32-bit compiler temporary at kid 0's location, always banked
  fsr0,   // the bytes FSR0 points to
  tblptr, // the program-memory bytes TBLPTR points to
};

// Where the count is.
enum class cnt : uint8_t {
  w,        // in W
  access,   // a byte variable in access RAM at kid 1's location
  banked,   // the same in banked RAM
  frame,    // the frame byte [c], c kid 1's frame index
  constant, // kid 1's integer constant
};

// What a rule does.
enum class how : uint8_t {
  copy,     // the value copied into the own target, shifted there
  in_place, // the object shifted where it lies
};

// One rule handed to a wide shift helper.
struct shift_row {
  bool left;
  int32_t n; // bytes: 3 or 4
  how what;
  obj src;
  cnt count;
  bool dst_banked = false; // copy: the own target lies in banked RAM
};

// The symbol through which the helpers reach kid 0's bytes, with its offset.
static symbol_t *s_object(obj where, const attrib_record &kid, int32_t &offset) {
  offset = 0;
  switch (where) {
  case obj::fsr0:
    return INDF0sym;
  case obj::tblptr:
    return TBLPTRDEREFsym;
  default:
    offset = kid.loc.offset;
    return kid.loc.sym;
  }
}

// The kids' code: the count's first when kid 0 loads FSR0 or TBLPTR (the
// pointer is loaded last), else kid 0's first (a count in W is made last).
static ocode *s_kids_code(obj where) {
  ocode *count = attrib_kid(1).ilist;
  if (where == obj::fsr0 || where == obj::tblptr)
    return objAppend(count, attrib_kid(0).ilist);
  return objAppend(attrib_kid(0).ilist, count);
}

// An object at a constant address or a temporary becomes the own location.
static void s_take_location(const shift_row &r) {
  bool at_address = r.src == obj::access || r.src == obj::banked || r.src == obj::tmp;
  if (r.what == how::in_place && at_address)
    attrib_own().loc = attrib_kid(0).loc;
}

// A rule that is one call of a wide shift helper.
static int s_helper(pcodell_t *p, const shift_row &r) {
  attrib_record &own = attrib_own();
  const attrib_record &kid0 = attrib_kid(0);
  const attrib_record &kid1 = attrib_kid(1);
  ocode *code = s_kids_code(r.src);
  int32_t offset = 0;
  symbol_t *sym = s_object(r.src, kid0, offset);
  symbol_t *c = r.count == cnt::w ? WREGsym : kid1.loc.sym;
  int32_t c_offset = r.count == cnt::w ? 0 : kid1.loc.offset;
  int32_t c_banked = r.count == cnt::banked;
  ocode *shift = nullptr;
  if (r.what == how::copy) {
    shift = r.left ? okrSHLLong(r.n, own.loc.sym, own.loc.offset, r.dst_banked, sym, offset, 0, c,
                                c_offset, c_banked, p->line, p->file)
                   : okrSHRLong(r.n, 0, own.loc.sym, own.loc.offset, r.dst_banked, sym, offset, 0,
                                c, c_offset, c_banked, p->line, p->file);
  } else {
    int32_t banked = r.src == obj::banked || r.src == obj::tmp;
    s_take_location(r);
    if (r.count == cnt::constant)
      shift = r.left ? okrSHLLongA_Iconst(r.n, sym, offset, banked, kid1.icnst, p->line, p->file)
                     : okrSHRLongA_Iconst(0, r.n, sym, offset, banked, kid1.icnst, p->line,
                                          p->file);
    else
      shift = r.left ? okrSHLLongA(r.n, 1, sym, offset, banked, c, c_offset, c_banked, p->line,
                                   p->file)
                     : okrSHRLongA(0, r.n, 1, sym, offset, banked, c, c_offset, c_banked, p->line,
                                   p->file);
  }
  own.ilist = objAppend(code, shift);
  return 0;
}

// Copies the n bytes at FSR0 or TBLPTR into x+0 .. x+n-1, byte 0 first; the
// pointer ends n bytes further.
static void s_copy_in(code_list &code, obj src, int32_t n, const attrib_record &own) {
  for (int32_t i = 0; i < n; i++) {
    if (src == obj::tblptr)
      code.add(ikr_TBLRDPOSTINC());
    code.add(okrMovFFX(1, src == obj::tblptr ? TABLATsym : POSTINC0sym, 0, own.loc.sym,
                       own.loc.offset + i, code.line, code.file));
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
static void s_loop_w(code_list &code, bool left, int32_t n, symbol_t *x, int32_t o,
                     int32_t dec_dest) {
  code.add(objBZLiteral(n + 4, code.line, code.file));
  s_rotate_pass(code, left, n, x, o);
  code.add(ikr_opWF(DECF, WREGsym, 0, dec_dest));
  code.add(objBNZLiteral(-(n + 2), code.line, code.file));
}

// A plain shift from FSR0 or TBLPTR by the frame byte [c]: the copy into
// the target, then a loop that runs the whole count (0 to 255) down.
static int s_frame_copy(pcodell_t *p, bool left, int32_t n, obj src, bool dst_banked) {
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file};
  code.add(s_kids_code(src));
  s_copy_in(code, src, n, own);
  code.add(ikr_opWF_idx(MOVF, attrib_kid(1).loc.offset, 0));
  if (dst_banked)
    code.add(okrBanksel(own.loc.sym, own.loc.offset, p->line, p->file));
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
  void load_count(cnt where) {
    const attrib_record &kid1 = attrib_kid(1);
    if (where == cnt::frame)
      add(ikr_opWF_idx(MOVF, kid1.loc.offset, 0));
    else
      add(okrLoadW(kid1.loc.sym, kid1.loc.offset, where == cnt::banked, line, file));
  }
};

// A loop_code that starts with the kids' code of a rule on `src`.
static loop_code s_loop_code(pcodell_t *p, obj src) {
  loop_code code{{p->line, p->file}};
  code.add(s_kids_code(src));
  return code;
}

// 24-bit object at FSR0 <<= [c]: FSR0 walks up over the bytes and back.
static int s_shl24_fsr0_frame(pcodell_t *p) {
  loop_code code = s_loop_code(p, obj::fsr0);
  code.load_count(cnt::frame);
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
static int s_shl24_rom_frame(pcodell_t *p) {
  loop_code code = s_loop_code(p, obj::tblptr);
  code.load_count(cnt::frame);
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
static int s_shl32_rom(pcodell_t *p, cnt count) {
  loop_code code = s_loop_code(p, obj::tblptr);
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
static int s_shl32_fsr0(pcodell_t *p, cnt count) {
  loop_code code = s_loop_code(p, obj::fsr0);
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
static int s_shl32_rom_copy(pcodell_t *p) {
  attrib_record &own = attrib_own();
  loop_code code = s_loop_code(p, obj::tblptr);
  code.load_count(cnt::access);
  for (int32_t i = 0; i < 4; i++) {
    code.add(i < 3 ? ikr_TBLRDPOSTINC() : ikr_TBLRD());
    code.add(okrMovFFX(1, TABLATsym, 0, own.loc.sym, own.loc.offset + i, p->line, p->file));
  }
  s_loop_w(code, true, 4, own.loc.sym, own.loc.offset, 1);
  own.ilist = code.list;
  return 0;
}

// 24-bit object at FSR0 >>= [c]: FSR0 parked on byte 1 and walked to byte 2,
// 1, 0 and back to 1 in each pass; it ends at byte 0, also when the count
// is 0.
static int s_shr24_fsr0_frame(pcodell_t *p) {
  loop_code code = s_loop_code(p, obj::fsr0);
  code.op(MOVF, POSTINC0sym, 1);
  code.load_count(cnt::frame);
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
static int s_shr32_fsr0_frame(pcodell_t *p) {
  loop_code code = s_loop_code(p, obj::fsr0);
  code.load_count(cnt::frame);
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
static int s_shr_rom_frame(pcodell_t *p, int32_t n) {
  loop_code code = s_loop_code(p, obj::tblptr);
  if (n == 3)
    code.load_count(cnt::frame);
  for (int32_t i = 0; i < n - 2; i++)
    code.add(ikr_TBLRDPOSTINC());
  if (n == 4)
    code.load_count(cnt::frame);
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
// internal error `condition`.
static int s_shr32_bytes(pcodell_t *p, int32_t k, const char *condition) {
  if (RIGHT_CHILD(p)->data.expr.cnst.value.value.int8 != 8 * k)
    _assert(condition, "genkr-shift32", __LINE__);
  attrib_record &own = attrib_own();
  const attrib_record &y = attrib_kid(0);
  code_list code{p->line, p->file};
  code.add(y.ilist);
  for (int32_t i = 0; i < 4 - k; i++)
    code.add(okrMovFFX(1, y.loc.sym, y.loc.offset + i + k, own.loc.sym, own.loc.offset + i, p->line,
                       p->file));
  code.add(okrBanksel(own.loc.sym, own.loc.offset, p->line, p->file));
  for (int32_t i = 4 - k; i < 4; i++)
    code.add(ikr_CLRF(own.loc.sym, own.loc.offset + i));
  own.ilist = code.list;
  return 0;
}

// The 32-bit object at a constant address >>= 8, by byte moves.
static int s_shr32_assign_8(pcodell_t *p, bool banked) {
  attrib_record &own = attrib_own();
  own.loc = attrib_kid(0).loc;
  code_list code{p->line, p->file};
  code.add(attrib_kid(0).ilist);
  if (banked)
    code.add(okrBanksel(own.loc.sym, own.loc.offset, p->line, p->file));
  for (int32_t i = 0; i < 3; i++)
    code.add(okrMovFFX(1, own.loc.sym, own.loc.offset + i + 1, own.loc.sym, own.loc.offset + i,
                       p->line, p->file));
  code.add(ikr_CLRF(own.loc.sym, own.loc.offset + 3));
  own.ilist = code.list;
  return 0;
}

// ------------------------------------------------------------ 24 bits

// rv24ram8: I_SHL24(v24ram8,wreg)
int _action_2_rule_3539(pcodell_t *p) {
  return s_helper(p, {true, 3, how::copy, obj::access, cnt::w});
}
// rv24ram16: I_SHL24(v24ram8,wreg)
int _action_2_rule_3540(pcodell_t *p) {
  return s_helper(p, {true, 3, how::copy, obj::access, cnt::w, true});
}
// rv24ram8: I_SHL24(v24ram16,wreg)
int _action_2_rule_3541(pcodell_t *p) {
  return s_helper(p, {true, 3, how::copy, obj::banked, cnt::w});
}
// rv24ram16: I_SHL24(v24ram16,wreg)
int _action_2_rule_3542(pcodell_t *p) {
  return s_helper(p, {true, 3, how::copy, obj::banked, cnt::w, true});
}
// rv24ram8: I_SHL24(rv24fsr0,v8ram8)
int _action_2_rule_3543(pcodell_t *p) {
  return s_helper(p, {true, 3, how::copy, obj::fsr0, cnt::access});
}
// rv24ram16: I_SHL24(rv24fsr0,v8ram8)
int _action_2_rule_3544(pcodell_t *p) {
  return s_helper(p, {true, 3, how::copy, obj::fsr0, cnt::access, true});
}
// rv24ram8: I_SHL24(rv24fsr0,v8ram16)
int _action_2_rule_3545(pcodell_t *p) {
  return s_helper(p, {true, 3, how::copy, obj::fsr0, cnt::banked});
}
// rv24ram16: I_SHL24(rv24fsr0,v8ram16)
int _action_2_rule_3546(pcodell_t *p) {
  return s_helper(p, {true, 3, how::copy, obj::fsr0, cnt::banked, true});
}
// rv24ram8: I_SHL24(rv24fsr0,v8stk_i)
int _action_2_rule_3547(pcodell_t *p) { return s_frame_copy(p, true, 3, obj::fsr0, false); }
// rv24ram16: I_SHL24(rv24fsr0,v8stk_i)
int _action_2_rule_3548(pcodell_t *p) { return s_frame_copy(p, true, 3, obj::fsr0, true); }
// rv24ram8: I_SHL24(rv24tblptr,v8ram8)
int _action_2_rule_3549(pcodell_t *p) {
  return s_helper(p, {true, 3, how::copy, obj::tblptr, cnt::access});
}
// rv24ram16: I_SHL24(rv24tblptr,v8ram8)
int _action_2_rule_3550(pcodell_t *p) {
  return s_helper(p, {true, 3, how::copy, obj::tblptr, cnt::access, true});
}
// rv24ram8: I_SHL24(rv24tblptr,v8ram16)
int _action_2_rule_3551(pcodell_t *p) {
  return s_helper(p, {true, 3, how::copy, obj::tblptr, cnt::banked});
}
// rv24ram16: I_SHL24(rv24tblptr,v8ram16)
int _action_2_rule_3552(pcodell_t *p) {
  return s_helper(p, {true, 3, how::copy, obj::tblptr, cnt::banked, true});
}
// rv24ram8: I_SHL24(rv24tblptr,v8stk_i)
int _action_2_rule_3553(pcodell_t *p) { return s_frame_copy(p, true, 3, obj::tblptr, false); }
// rv24ram16: I_SHL24(rv24tblptr,v8stk_i)
int _action_2_rule_3554(pcodell_t *p) { return s_frame_copy(p, true, 3, obj::tblptr, true); }
// rv24ram8: I_SHR24(v24ram8,wreg)
int _action_2_rule_3555(pcodell_t *p) {
  return s_helper(p, {false, 3, how::copy, obj::access, cnt::w});
}
// rv24ram16: I_SHR24(v24ram8,wreg)
int _action_2_rule_3556(pcodell_t *p) {
  return s_helper(p, {false, 3, how::copy, obj::access, cnt::w, true});
}
// rv24ram8: I_SHR24(v24ram16,wreg)
int _action_2_rule_3557(pcodell_t *p) {
  return s_helper(p, {false, 3, how::copy, obj::banked, cnt::w});
}
// rv24ram16: I_SHR24(v24ram16,wreg)
int _action_2_rule_3558(pcodell_t *p) {
  return s_helper(p, {false, 3, how::copy, obj::banked, cnt::w, true});
}
// rv24ram8: I_SHR24(rv24fsr0,v8ram8)
int _action_2_rule_3559(pcodell_t *p) {
  return s_helper(p, {false, 3, how::copy, obj::fsr0, cnt::access});
}
// rv24ram16: I_SHR24(rv24fsr0,v8ram8)
int _action_2_rule_3560(pcodell_t *p) {
  return s_helper(p, {false, 3, how::copy, obj::fsr0, cnt::access, true});
}
// rv24ram8: I_SHR24(rv24fsr0,v8ram16)
int _action_2_rule_3561(pcodell_t *p) {
  return s_helper(p, {false, 3, how::copy, obj::fsr0, cnt::banked});
}
// rv24ram16: I_SHR24(rv24fsr0,v8ram16)
int _action_2_rule_3562(pcodell_t *p) {
  return s_helper(p, {false, 3, how::copy, obj::fsr0, cnt::banked, true});
}
// rv24ram8: I_SHR24(rv24fsr0,v8stk_i)
int _action_2_rule_3563(pcodell_t *p) { return s_frame_copy(p, false, 3, obj::fsr0, false); }
// rv24ram16: I_SHR24(rv24fsr0,v8stk_i)
int _action_2_rule_3564(pcodell_t *p) { return s_frame_copy(p, false, 3, obj::fsr0, true); }
// rv24ram8: I_SHR24(rv24tblptr,v8ram8)
int _action_2_rule_3565(pcodell_t *p) {
  return s_helper(p, {false, 3, how::copy, obj::tblptr, cnt::access});
}
// rv24ram16: I_SHR24(rv24tblptr,v8ram8)
int _action_2_rule_3566(pcodell_t *p) {
  return s_helper(p, {false, 3, how::copy, obj::tblptr, cnt::access, true});
}
// rv24ram8: I_SHR24(rv24tblptr,v8ram16)
int _action_2_rule_3567(pcodell_t *p) {
  return s_helper(p, {false, 3, how::copy, obj::tblptr, cnt::banked});
}
// rv24ram16: I_SHR24(rv24tblptr,v8ram16)
int _action_2_rule_3568(pcodell_t *p) {
  return s_helper(p, {false, 3, how::copy, obj::tblptr, cnt::banked, true});
}
// rv24ram8: I_SHR24(rv24tblptr,v8stk_i)
int _action_2_rule_3569(pcodell_t *p) { return s_frame_copy(p, false, 3, obj::tblptr, false); }
// rv24ram16: I_SHR24(rv24tblptr,v8stk_i)
int _action_2_rule_3570(pcodell_t *p) { return s_frame_copy(p, false, 3, obj::tblptr, true); }
// v24ram8: I_SHL24A(I_IND24RAM8(pram8),wreg)
int _action_2_rule_3571(pcodell_t *p) {
  return s_helper(p, {true, 3, how::in_place, obj::access, cnt::w});
}
// v24ram8: I_SHL24A(I_IND24RAM8(pram8),icnst)
int _action_2_rule_3572(pcodell_t *p) {
  return s_helper(p, {true, 3, how::in_place, obj::access, cnt::constant});
}
// v24ram16: I_SHL24A(I_IND24RAM16(pram16),wreg)
int _action_2_rule_3573(pcodell_t *p) {
  return s_helper(p, {true, 3, how::in_place, obj::banked, cnt::w});
}
// v24ram16: I_SHL24A(I_IND24RAM16(pram16),icnst)
int _action_2_rule_3574(pcodell_t *p) {
  return s_helper(p, {true, 3, how::in_place, obj::banked, cnt::constant});
}
// rv24fsr0: I_SHL24A(rv24fsr0,v8ram8)
int _action_2_rule_3575(pcodell_t *p) {
  return s_helper(p, {true, 3, how::in_place, obj::fsr0, cnt::access});
}
// rv24fsr0: I_SHL24A(rv24fsr0,v8ram16)
int _action_2_rule_3576(pcodell_t *p) {
  return s_helper(p, {true, 3, how::in_place, obj::fsr0, cnt::banked});
}
// rv24fsr0: I_SHL24A(rv24fsr0,v8stk_i)
int _action_2_rule_3577(pcodell_t *p) { return s_shl24_fsr0_frame(p); }
// rv24fsr0: I_SHL24A(rv24fsr0,icnst)
int _action_2_rule_3578(pcodell_t *p) {
  return s_helper(p, {true, 3, how::in_place, obj::fsr0, cnt::constant});
}
// rv24tblptr: I_SHL24A(rv24tblptr,v8ram8)
int _action_2_rule_3579(pcodell_t *p) {
  return s_helper(p, {true, 3, how::in_place, obj::tblptr, cnt::access});
}
// rv24tblptr: I_SHL24A(rv24tblptr,v8ram16)
int _action_2_rule_3580(pcodell_t *p) {
  return s_helper(p, {true, 3, how::in_place, obj::tblptr, cnt::banked});
}
// rv24tblptr: I_SHL24A(rv24tblptr,v8stk_i)
int _action_2_rule_3581(pcodell_t *p) { return s_shl24_rom_frame(p); }
// rv24tblptr: I_SHL24A(rv24tblptr,icnst)
int _action_2_rule_3582(pcodell_t *p) {
  return s_helper(p, {true, 3, how::in_place, obj::tblptr, cnt::constant});
}
// v24ram8: I_SHR24A(I_IND24RAM8(pram8),wreg)
int _action_2_rule_3583(pcodell_t *p) {
  return s_helper(p, {false, 3, how::in_place, obj::access, cnt::w});
}
// v24ram8: I_SHR24A(I_IND24RAM8(pram8),icnst)
int _action_2_rule_3584(pcodell_t *p) {
  return s_helper(p, {false, 3, how::in_place, obj::access, cnt::constant});
}
// v24ram16: I_SHR24A(I_IND24RAM16(pram16),wreg)
int _action_2_rule_3585(pcodell_t *p) {
  return s_helper(p, {false, 3, how::in_place, obj::banked, cnt::w});
}
// v24ram16: I_SHR24A(I_IND24RAM16(pram16),icnst)
int _action_2_rule_3586(pcodell_t *p) {
  return s_helper(p, {false, 3, how::in_place, obj::banked, cnt::constant});
}
// rv24fsr0: I_SHR24A(rv24fsr0,v8ram8)
int _action_2_rule_3587(pcodell_t *p) {
  return s_helper(p, {false, 3, how::in_place, obj::fsr0, cnt::access});
}
// rv24fsr0: I_SHR24A(rv24fsr0,v8ram16)
int _action_2_rule_3588(pcodell_t *p) {
  return s_helper(p, {false, 3, how::in_place, obj::fsr0, cnt::banked});
}
// rv24fsr0: I_SHR24A(rv24fsr0,v8stk_i)
int _action_2_rule_3589(pcodell_t *p) { return s_shr24_fsr0_frame(p); }
// rv24fsr0: I_SHR24A(rv24fsr0,icnst)
int _action_2_rule_3590(pcodell_t *p) {
  return s_helper(p, {false, 3, how::in_place, obj::fsr0, cnt::constant});
}
// rv24tblptr: I_SHR24A(rv24tblptr,v8ram8)
int _action_2_rule_3591(pcodell_t *p) {
  return s_helper(p, {false, 3, how::in_place, obj::tblptr, cnt::access});
}
// rv24tblptr: I_SHR24A(rv24tblptr,v8ram16)
int _action_2_rule_3592(pcodell_t *p) {
  return s_helper(p, {false, 3, how::in_place, obj::tblptr, cnt::banked});
}
// rv24tblptr: I_SHR24A(rv24tblptr,v8stk_i)
int _action_2_rule_3593(pcodell_t *p) { return s_shr_rom_frame(p, 3); }
// rv24tblptr: I_SHR24A(rv24tblptr,icnst)
int _action_2_rule_3594(pcodell_t *p) {
  return s_helper(p, {false, 3, how::in_place, obj::tblptr, cnt::constant});
}
// ------------------------------------------------------------ 32 bits

// rv32ram8: I_SHL32(v32ram8,wreg)
int _action_2_rule_3597(pcodell_t *p) {
  return s_helper(p, {true, 4, how::copy, obj::access, cnt::w});
}
// rv32ram16: I_SHL32(v32ram8,wreg)
int _action_2_rule_3598(pcodell_t *p) {
  return s_helper(p, {true, 4, how::copy, obj::access, cnt::w, true});
}
// rv32ram8: I_SHL32(v32ram16,wreg)
int _action_2_rule_3599(pcodell_t *p) {
  return s_helper(p, {true, 4, how::copy, obj::banked, cnt::w});
}
// rv32ram16: I_SHL32(v32ram16,wreg)
int _action_2_rule_3600(pcodell_t *p) {
  return s_helper(p, {true, 4, how::copy, obj::banked, cnt::w, true});
}
// rv32ram8: I_SHL32(rv32fsr0,v8ram8)
int _action_2_rule_3601(pcodell_t *p) {
  return s_helper(p, {true, 4, how::copy, obj::fsr0, cnt::access});
}
// rv32ram16: I_SHL32(rv32fsr0,v8ram8)
int _action_2_rule_3602(pcodell_t *p) {
  return s_helper(p, {true, 4, how::copy, obj::fsr0, cnt::access, true});
}
// rv32ram8: I_SHL32(rv32fsr0,v8ram16)
int _action_2_rule_3603(pcodell_t *p) {
  return s_helper(p, {true, 4, how::copy, obj::fsr0, cnt::banked});
}
// rv32ram16: I_SHL32(rv32fsr0,v8ram16)
int _action_2_rule_3604(pcodell_t *p) {
  return s_helper(p, {true, 4, how::copy, obj::fsr0, cnt::banked, true});
}
// rv32ram8: I_SHL32(rv32fsr0,v8stk_i)
int _action_2_rule_3605(pcodell_t *p) { return s_frame_copy(p, true, 4, obj::fsr0, false); }
// rv32ram16: I_SHL32(rv32fsr0,v8stk_i)
int _action_2_rule_3606(pcodell_t *p) { return s_frame_copy(p, true, 4, obj::fsr0, true); }
// rv32ram8: I_SHL32(rv32tblptr,v8ram8)
int _action_2_rule_3607(pcodell_t *p) { return s_shl32_rom_copy(p); }
// rv32ram16: I_SHL32(rv32tblptr,v8ram8)
int _action_2_rule_3608(pcodell_t *p) {
  return s_helper(p, {true, 4, how::copy, obj::tblptr, cnt::access, true});
}
// rv32ram8: I_SHL32(rv32tblptr,v8ram16)
int _action_2_rule_3609(pcodell_t *p) {
  return s_helper(p, {true, 4, how::copy, obj::tblptr, cnt::banked});
}
// rv32ram16: I_SHL32(rv32tblptr,v8ram16)
int _action_2_rule_3610(pcodell_t *p) {
  return s_helper(p, {true, 4, how::copy, obj::tblptr, cnt::banked, true});
}
// rv32ram8: I_SHL32(rv32tblptr,v8stk_i)
int _action_2_rule_3611(pcodell_t *p) { return s_frame_copy(p, true, 4, obj::tblptr, false); }
// rv32ram16: I_SHL32(rv32tblptr,v8stk_i)
int _action_2_rule_3612(pcodell_t *p) { return s_frame_copy(p, true, 4, obj::tblptr, true); }
// tmp32: I_SHL32(tmp32,wreg)
int _action_2_rule_3613(pcodell_t *p) {
  return s_helper(p, {true, 4, how::in_place, obj::tmp, cnt::w});
}
// rv32ram8: I_SHR32(v32ram8,wreg)
int _action_2_rule_3614(pcodell_t *p) {
  return s_helper(p, {false, 4, how::copy, obj::access, cnt::w});
}
// rv32ram16: I_SHR32(v32ram8,wreg)
int _action_2_rule_3615(pcodell_t *p) {
  return s_helper(p, {false, 4, how::copy, obj::access, cnt::w, true});
}
// rv32ram8: I_SHR32(v32ram16,I_CNST8)
int _action_2_rule_3616(pcodell_t *p) {
  return s_shr32_bytes(p, 2, "RIGHT_CHILD(p)->data.expr.cnst.value.value.int8== 16");
}
// rv32ram8: I_SHR32(v32ram16,I_CNST8)
int _action_2_rule_3617(pcodell_t *p) {
  return s_shr32_bytes(p, 1, "RIGHT_CHILD(p)->data.expr.cnst.value.value.int8== 8");
}
// rv32ram8: I_SHR32(v32ram16,wreg)
int _action_2_rule_3618(pcodell_t *p) {
  return s_helper(p, {false, 4, how::copy, obj::banked, cnt::w});
}
// rv32ram16: I_SHR32(v32ram16,wreg)
int _action_2_rule_3619(pcodell_t *p) {
  return s_helper(p, {false, 4, how::copy, obj::banked, cnt::w, true});
}
// rv32ram8: I_SHR32(rv32fsr0,v8ram8)
int _action_2_rule_3620(pcodell_t *p) {
  return s_helper(p, {false, 4, how::copy, obj::fsr0, cnt::access});
}
// rv32ram16: I_SHR32(rv32fsr0,v8ram8)
int _action_2_rule_3621(pcodell_t *p) {
  return s_helper(p, {false, 4, how::copy, obj::fsr0, cnt::access, true});
}
// rv32ram8: I_SHR32(rv32fsr0,v8ram16)
int _action_2_rule_3622(pcodell_t *p) {
  return s_helper(p, {false, 4, how::copy, obj::fsr0, cnt::banked});
}
// rv32ram16: I_SHR32(rv32fsr0,v8ram16)
int _action_2_rule_3623(pcodell_t *p) {
  return s_helper(p, {false, 4, how::copy, obj::fsr0, cnt::banked, true});
}
// rv32ram8: I_SHR32(rv32fsr0,v8stk_i)
int _action_2_rule_3624(pcodell_t *p) { return s_frame_copy(p, false, 4, obj::fsr0, false); }
// rv32ram16: I_SHR32(rv32fsr0,v8stk_i)
int _action_2_rule_3625(pcodell_t *p) { return s_frame_copy(p, false, 4, obj::fsr0, true); }
// rv32ram8: I_SHR32(rv32tblptr,v8ram8)
int _action_2_rule_3626(pcodell_t *p) {
  return s_helper(p, {false, 4, how::copy, obj::tblptr, cnt::access});
}
// rv32ram16: I_SHR32(rv32tblptr,v8ram8)
int _action_2_rule_3627(pcodell_t *p) {
  return s_helper(p, {false, 4, how::copy, obj::tblptr, cnt::access, true});
}
// rv32ram8: I_SHR32(rv32tblptr,v8ram16)
int _action_2_rule_3628(pcodell_t *p) {
  return s_helper(p, {false, 4, how::copy, obj::tblptr, cnt::banked});
}
// rv32ram16: I_SHR32(rv32tblptr,v8ram16)
int _action_2_rule_3629(pcodell_t *p) {
  return s_helper(p, {false, 4, how::copy, obj::tblptr, cnt::banked, true});
}
// rv32ram8: I_SHR32(rv32tblptr,v8stk_i)
int _action_2_rule_3630(pcodell_t *p) { return s_frame_copy(p, false, 4, obj::tblptr, false); }
// rv32ram16: I_SHR32(rv32tblptr,v8stk_i)
int _action_2_rule_3631(pcodell_t *p) { return s_frame_copy(p, false, 4, obj::tblptr, true); }
// tmp32: I_SHR32(tmp32,icnst)
int _action_2_rule_3632(pcodell_t *p) {
  return s_helper(p, {false, 4, how::in_place, obj::tmp, cnt::constant});
}
// v32ram8: I_SHL32A(I_IND32RAM8(pram8),wreg)
int _action_2_rule_3633(pcodell_t *p) {
  return s_helper(p, {true, 4, how::in_place, obj::access, cnt::w});
}
// v32ram8: I_SHL32A(I_IND32RAM8(pram8),icnst)
int _action_2_rule_3634(pcodell_t *p) {
  return s_helper(p, {true, 4, how::in_place, obj::access, cnt::constant});
}
// v32ram16: I_SHL32A(I_IND32RAM16(pram16),wreg)
int _action_2_rule_3635(pcodell_t *p) {
  return s_helper(p, {true, 4, how::in_place, obj::banked, cnt::w});
}
// v32ram16: I_SHL32A(I_IND32RAM16(pram16),icnst)
int _action_2_rule_3636(pcodell_t *p) {
  return s_helper(p, {true, 4, how::in_place, obj::banked, cnt::constant});
}
// rv32fsr0: I_SHL32A(rv32fsr0,v8ram8)
int _action_2_rule_3637(pcodell_t *p) { return s_shl32_fsr0(p, cnt::access); }
// rv32fsr0: I_SHL32A(rv32fsr0,v8ram16)
int _action_2_rule_3638(pcodell_t *p) { return s_shl32_fsr0(p, cnt::banked); }
// rv32fsr0: I_SHL32A(rv32fsr0,icnst)
int _action_2_rule_3639(pcodell_t *p) {
  return s_helper(p, {true, 4, how::in_place, obj::fsr0, cnt::constant});
}
// rv32tblptr: I_SHL32A(rv32tblptr,v8ram8)
int _action_2_rule_3640(pcodell_t *p) { return s_shl32_rom(p, cnt::access); }
// rv32tblptr: I_SHL32A(rv32tblptr,v8ram16)
int _action_2_rule_3641(pcodell_t *p) {
  return s_helper(p, {true, 4, how::in_place, obj::tblptr, cnt::banked});
}
// rv32tblptr: I_SHL32A(rv32tblptr,v8stk_i)
int _action_2_rule_3642(pcodell_t *p) { return s_shl32_rom(p, cnt::frame); }
// rv32tblptr: I_SHL32A(rv32tblptr,icnst)
int _action_2_rule_3643(pcodell_t *p) {
  return s_helper(p, {true, 4, how::in_place, obj::tblptr, cnt::constant});
}
// v32ram8: I_SHR32A(I_IND32RAM8(pram8),wreg)
int _action_2_rule_3644(pcodell_t *p) {
  return s_helper(p, {false, 4, how::in_place, obj::access, cnt::w});
}
// v32ram8: I_SHR32A(I_IND32RAM8(pram8),icnst)
int _action_2_rule_3645(pcodell_t *p) {
  return s_helper(p, {false, 4, how::in_place, obj::access, cnt::constant});
}
// v32ram16: I_SHR32A(I_IND32RAM16(pram16),wreg)
int _action_2_rule_3646(pcodell_t *p) {
  return s_helper(p, {false, 4, how::in_place, obj::banked, cnt::w});
}
// v32ram16: I_SHR32A(I_IND32RAM16(pram16),I_CNST8)
int _action_2_rule_3647(pcodell_t *p) { return s_shr32_assign_8(p, true); }
// v32ram8: I_SHR32A(I_IND32RAM8(pram8),I_CNST8)
int _action_2_rule_3648(pcodell_t *p) { return s_shr32_assign_8(p, false); }
// v32ram16: I_SHR32A(I_IND32RAM16(pram16),icnst)
int _action_2_rule_3649(pcodell_t *p) {
  return s_helper(p, {false, 4, how::in_place, obj::banked, cnt::constant});
}
// rv32fsr0: I_SHR32A(rv32fsr0,v8ram8)
int _action_2_rule_3650(pcodell_t *p) {
  return s_helper(p, {false, 4, how::in_place, obj::fsr0, cnt::access});
}
// rv32fsr0: I_SHR32A(rv32fsr0,v8ram16)
int _action_2_rule_3651(pcodell_t *p) {
  return s_helper(p, {false, 4, how::in_place, obj::fsr0, cnt::banked});
}
// rv32fsr0: I_SHR32A(rv32fsr0,v8stk_i)
int _action_2_rule_3652(pcodell_t *p) { return s_shr32_fsr0_frame(p); }
// rv32fsr0: I_SHR32A(rv32fsr0,icnst)
int _action_2_rule_3653(pcodell_t *p) {
  return s_helper(p, {false, 4, how::in_place, obj::fsr0, cnt::constant});
}
// rv32tblptr: I_SHR32A(rv32tblptr,v8ram8)
int _action_2_rule_3654(pcodell_t *p) {
  return s_helper(p, {false, 4, how::in_place, obj::tblptr, cnt::access});
}
// rv32tblptr: I_SHR32A(rv32tblptr,v8ram16)
int _action_2_rule_3655(pcodell_t *p) {
  return s_helper(p, {false, 4, how::in_place, obj::tblptr, cnt::banked});
}
// rv32tblptr: I_SHR32A(rv32tblptr,v8stk_i)
int _action_2_rule_3656(pcodell_t *p) { return s_shr_rom_frame(p, 4); }
// rv32tblptr: I_SHR32A(rv32tblptr,icnst)
int _action_2_rule_3657(pcodell_t *p) {
  return s_helper(p, {false, 4, how::in_place, obj::tblptr, cnt::constant});
}
