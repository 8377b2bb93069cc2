// Moves, loads of W, frame-byte access, pushes and pops, trailing pointer
// steps and the two pure helpers of the cost tests.
#include "codegen/genkr.h"

#include "codegen/frame_access.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "common/cerror.h"

// Appends one instruction to `list`.
static ocode *s_add(ocode *list, inst *ins, int32_t line, const char *file) {
  return objAppend(list, objInst(ins, line, file));
}

// Appends MOVFF s+o, t+p (two records).
static ocode *s_movff(ocode *list, symbol_t *s, int32_t o, symbol_t *t, int32_t p, int32_t line,
                      const char *file) {
  list = s_add(list, ikr_MOVFF(s, o), line, file);
  return s_add(list, ikr_MOVFF2(s, o, t, p), line, file);
}

ocode *okrMovWF(const okr_operand &dst, int32_t line, const char *file) {
  KR_ASSERT(dst.is_file());
  return objInst(ikr_MOVWF(dst.sym, dst.off), line, file);
}

ocode *okrBanksel(const okr_operand &x, int32_t line, const char *file) {
  KR_ASSERT(x.is_file());
  return objInst(ikr_BANKSEL(x.sym, x.off), line, file);
}

ocode *okrMovFFX(int32_t n, const okr_operand &src, const okr_operand &dst, int32_t line, const char *file) {
  // A byte at FSR0 or in W is one register; only file registers have more.
  KR_ASSERT(n == 1 || (src.is_file() && dst.is_file()));
  okr_operand s = okr_register_of(src), d = okr_register_of(dst);
  ocode *list = nullptr;
  for (int32_t i = 0; i < n; i++)
    list = s_movff(list, s.sym, s.off + i, d.sym, d.off + i, line, file);
  return list;
}

ocode *okrMovSS(int32_t j, int32_t k, int32_t line, const char *file) {
  ocode *list = objInst(ikr_MOVSS(j), line, file);
  return s_add(list, ikr_MOVSS2(j, k), line, file);
}

ocode *okrMovSF(int32_t j, const okr_operand &dst, int32_t line, const char *file) {
  KR_ASSERT(dst.is_file());
  ocode *list = objInst(ikr_MOVSF(j), line, file);
  return s_add(list, ikr_MOVSF2(j, dst.sym, dst.off), line, file);
}

// The place that a file operand on a pointer register stands for in the
// families' locations: INDF0 the byte at FSR0, TBLPTRL the program-memory
// byte at TBLPTR.
static okr_place s_register_place(const okr_operand &x) {
  if (!x.is_file())
    return x.place;
  if (x.sym == INDF0sym)
    return okr_place::fsr0;
  if (x.sym == TBLPTRLsym)
    return okr_place::tblptr;
  return x.place;
}

ocode *okrLoadW(const okr_operand &x, int32_t line, const char *file) {
  switch (s_register_place(x)) {
  case okr_place::access:
  case okr_place::banked: {
    ocode *list = x.needs_banksel() ? okrBanksel(x, line, file) : nullptr;
    return s_add(list, ikr_opWF(MOVF, x.sym, x.off, 0), line, file);
  }
  case okr_place::fsr0:
    return objInst(ikr_opWF(MOVF, INDF0sym, 0, 0), line, file);
  case okr_place::tblptr: {
    ocode *list = objInst(ikr_TBLRD(), line, file);
    return s_add(list, ikr_opWF(MOVF, TABLATsym, 0, 0), line, file);
  }
  case okr_place::frame:
    return frame_load_byte(x, 0, line, file);
  case okr_place::w:
    return objInst(ikr_opWF(MOVF, WREGsym, 0, 0), line, file);
  case okr_place::constant:
    return okrStoreLiteralF(okr_w(), x, line, file);
  case okr_place::pushed:
    // read and popped by its family, which knows its width
    KR_ASSERT(!"a pushed value is loaded by its family");
    return nullptr;
  }
  KR_ASSERT(!"unknown operand place");
  return nullptr;
}

ocode *okrMoveWToStack(int32_t k, int32_t line, const char *file) {
  if (k == 0)
    return objInst(ikr_MOVWF(INDF2sym, 0), line, file);
  // W is parked in the first free stack byte while W carries the index.
  ocode *list = objInst(ikr_MOVWF(INDF1sym, 0), line, file);
  list = s_add(list, ikr_MOVLW(k), line, file);
  return s_movff(list, INDF1sym, 0, PLUSW2sym, 0, line, file);
}

ocode *okrMoveFToStack(const okr_operand &src, int32_t k, int32_t line, const char *file) {
  if (k == 0)
    return okrMovFFX(1, src, okr_sfr(INDF2sym), line, file);
  ocode *list = objInst(ikr_MOVLW(k), line, file);
  return objAppend(list, okrMovFFX(1, src, okr_sfr(PLUSW2sym), line, file));
}

ocode *okrLoadStackW(int32_t k, int32_t line, const char *file) {
  if (k == 0)
    return objInst(ikr_opWF(MOVF, INDF2sym, 0, 0), line, file);
  ocode *list = objInst(ikr_MOVLW(k), line, file);
  return s_add(list, ikr_opWF(MOVF, PLUSW2sym, 0, 0), line, file);
}

ocode *okrLoadStack(int32_t k, const okr_operand &dst, int32_t n, int32_t line, const char *file) {
  if (n <= 0)
    return nullptr;
  KR_ASSERT(dst.is_file());
  if (k == 0 && n == 2) {
    // Walk forward and back: FSR2 ends where it began.
    ocode *list = okrMovFFX(1, okr_sfr(POSTINC2sym), dst, line, file);
    return objAppend(list, okrMovFFX(1, okr_sfr(POSTDEC2sym), dst.byte(1), line, file));
  }
  ocode *list = nullptr;
  for (int32_t i = 0; i < n; i++) {
    int32_t j = k + i;
    if (j == 0) {
      list = objAppend(list, okrMovFFX(1, okr_sfr(INDF2sym), dst.byte(i), line, file));
    } else {
      list = s_add(list, ikr_MOVLW(j), line, file);
      list = objAppend(list, okrMovFFX(1, okr_sfr(PLUSW2sym), dst.byte(i), line, file));
    }
  }
  return list;
}

// Whether an element is MOVF `reg`,F.
static bool s_is_movf_self(const ocode *oc, const symbol_t *reg) {
  if (oc->type != OC_INST)
    return false;
  const inst *ins = oc->data.inst.ins;
  return ins->opcode == MOVF && ins->operand[0].type == SYMBOL_OP && ins->operand[0].data.symbol.sym == reg &&
         ins->operand[1].type == LITERAL_OP && ins->operand[1].data.literal == 1;
}

// Whether an element is the instruction `opcode`.
static bool s_is_opcode(const ocode *oc, InstType opcode) {
  return oc->type == OC_INST && oc->data.inst.ins->opcode == static_cast<int32_t>(opcode);
}

// Drops the trailing elements that `matches` accepts; returns the head of
// what remains and stores its length into *count when asked.
template <typename Match> static ocode *s_remove_trailing(ocode *list, int32_t *count, Match matches) {
  ocode *last = list;
  while (last && last->next)
    last = last->next;
  while (last && matches(last)) {
    ocode *prev = last->prev;
    if (prev)
      prev->next = nullptr;
    ocodeFree(last);
    last = prev;
  }
  ocode *head = last;
  int32_t length = 0;
  for (ocode *oc = last; oc; oc = oc->prev) {
    head = oc;
    length++;
  }
  if (count)
    *count = length;
  return head;
}

ocode *okrRemoveTrailingPOSTINCs(ocode *list, int32_t *count) {
  return s_remove_trailing(list, count, [](const ocode *oc) { return s_is_movf_self(oc, POSTINC0sym); });
}
ocode *okrRemoveTrailingPOSTDECs(ocode *list, int32_t *count) {
  return s_remove_trailing(list, count, [](const ocode *oc) { return s_is_movf_self(oc, POSTDEC0sym); });
}
ocode *okrRemoveTrailingTBLRDPOSTINCs(ocode *list, int32_t *count) {
  return s_remove_trailing(list, count, [](const ocode *oc) { return s_is_opcode(oc, TBLRDPOSTINC); });
}
ocode *okrRemoveTrailingTBLRDPOSTDECs(ocode *list, int32_t *count) {
  return s_remove_trailing(list, count, [](const ocode *oc) { return s_is_opcode(oc, TBLRDPOSTDEC); });
}

int log2(uint32_t x) {
  if (x == 0)
    return -1;
  int n = 0;
  while ((x & 1) == 0) {
    x >>= 1;
    n++;
  }
  return x == 1 ? n : -1;
}

int count_set_bits(uint32_t x) {
  int n = 0;
  for (; x; x &= x - 1)
    n++;
  return n;
}
