// The emitter of the 16-bit compound assignments: one call of the 16-bit
// helpers for an object and an operand they both reach (RAM, FSR0, TBLPTR,
// an integer constant), and recipes of its own for an operand in the frame
// with the object elsewhere, and for every object in the frame.
#include "grammar-extended/genkr_compound16.h"

#include "codegen/genkr.h"
#include "codegen/genkr16.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_bytes.h"

ocode *assign_op::on(int32_t i, symbol_t *sym, int32_t off, int32_t dest) const {
  if (sub)
    return objInst(ikr_opWF(i == 0 ? SUBWF : SUBWFB, sym, off, dest), line, file);
  return i == 0 ? okrcopWF(cop, okr_file(sym, off, false), dest, line, file)
                : okrcopWFNext(cop, okr_file(sym, off, false), dest, line, file);
}

ocode *assign_op::on_frame(int32_t i, int32_t k, int32_t dest) const {
  if (sub)
    return objInst(ikr_opWF_idx(i == 0 ? SUBWF : SUBWFB, k, dest), line, file);
  return i == 0 ? okrcopWF_idx(cop, k, dest, line, file) : okrcopWFNext_idx(cop, k, dest, line, file);
}

assign_op ga_assign_op(const pcodell_t *node) {
  int32_t op = node->opcode;
  bool sub = op == I_SUB16A || op == I_SUB24A || op == I_SUB32A;
  return {sub, node->data.expr.cop, node->line, node->file};
}

// Records a change of the software stack pointer by `delta` after the last
// instruction of the code.
static void s_stack_moved(code_list &code, int32_t delta) {
  insert_in_stk_analysis_lst(code.list, delta, 0, nullptr);
}

// The object op= a frame operand [j] (T1, T2, T3): per byte MOVF [j+i],W and
// the operation on the object's byte; a banked object selects its bank once,
// a walk through FSR0 or TBLPTR goes up to byte 1 and back to byte 0.
static void s_frame_operand(code_list &code, const assign_op &op, const okr_operand &x, int32_t j) {
  if (x.needs_banksel())
    code.add(okrBanksel(x, code.line, code.file));
  for (int32_t i = 0; i < 2; i++) {
    code.add(ikr_opWF_idx(MOVF, j + i, 0));
    switch (x.place) {
    case okr_place::fsr0:
      code.add(op.on(i, i == 0 ? POSTINC0sym : POSTDEC0sym, 0, 1));
      break;
    case okr_place::tblptr:
      code.add(ikr_TBLRD());
      code.add(op.on(i, TABLATsym, 0, 1));
      code.add(i == 0 ? ikr_TBLWTPOSTINC() : ikr_TBLWTPOSTDEC());
      break;
    default:
      code.add(op.on(i, x.sym, x.off + i, 1));
      break;
    }
  }
}

// Adds byte i of a memory operand into W for a frame object (S1, S2, S3):
// MOVF of a file or frame byte (the bank of a banked operand selected once,
// before byte 0); through FSR0 byte 0 by POSTINC0 and byte 1 by INDF0, or
// by POSTDEC0 for a subtraction, which walks back to byte 0; through
// TBLPTR TBLRD*+ then TBLRD*, or TBLRD*- for a subtraction.
static void s_operand_into_w(code_list &code, const assign_op &op, const okr_operand &y, int32_t i) {
  switch (y.place) {
  case okr_place::frame:
    code.add(ikr_opWF_idx(MOVF, y.off + i, 0));
    break;
  case okr_place::fsr0:
    code.add(ikr_opWF(MOVF, i == 0 ? POSTINC0sym : op.sub ? POSTDEC0sym : INDF0sym, 0, 0));
    break;
  case okr_place::tblptr:
    code.add(i == 0 ? ikr_TBLRDPOSTINC() : op.sub ? ikr_TBLRDPOSTDEC() : ikr_TBLRD());
    code.add(ikr_opWF(MOVF, TABLATsym, 0, 0));
    break;
  case okr_place::pushed:
    KR_ASSERT(!"no frame object takes a pushed operand");
    break;
  default:
    if (y.needs_banksel() && i == 0)
      code.add(okrBanksel(y, code.line, code.file));
    code.add(ikr_opWF(MOVF, y.sym, y.off + i, 0));
    break;
  }
}

// The frame object [k] op= W with the carry as bit 8 (S6): an addition adds
// the carry into the high byte first; a logical operation turns the carry
// into W after the low byte; a subtraction keeps it in PRODH.
static void s_carry_operand(code_list &code, const assign_op &op, int32_t k) {
  if (op.sub) {
    code.add(ikr_CLRF(PRODHsym, 0));
    code.add(ikr_opWF(RLCF, PRODHsym, 0, 1));
    code.add(op.on_frame(0, k, 1));
    code.add(ikr_opWF(MOVF, PRODHsym, 0, 0));
    code.add(op.on_frame(1, k + 1, 1));
  } else if (op.cop == B_ADD) {
    code.add(objBNCLiteral(2, code.line, code.file));
    code.add(ikr_opWF_idx(INCF, k + 1, 1));
    code.add(op.on_frame(0, k, 1));
    code.add(ikr_MOVLW(0));
    code.add(op.on_frame(1, k + 1, 1));
  } else {
    code.add(op.on_frame(0, k, 1));
    code.add(ikr_CLRF(WREGsym, 0));
    code.add(ikr_opWF(RLCF, WREGsym, 0, 0));
    code.add(op.on_frame(1, k + 1, 1));
  }
}

// The frame object [k] op= W sign-extended (S7): an addition or subtraction
// builds the high byte (0 or 0xFF) in PRODH; a logical operation changes the
// high byte only where the sign makes a difference.
static void s_signed_operand(code_list &code, const assign_op &op, int32_t k) {
  int32_t line = code.line;
  const char *file = code.file;
  if (op.sub || op.cop == B_ADD) {
    code.add(ikr_CLRF(PRODHsym, 0));
    code.add(okrBitTestSkip(false, okr_w(), 7, 2, line, file));
    code.add(ikr_SETF(PRODHsym, 0));
    code.add(op.on_frame(0, k, 1));
    code.add(ikr_opWF(MOVF, PRODHsym, 0, 0));
    code.add(op.on_frame(1, k + 1, 1));
    return;
  }
  code.add(op.on_frame(0, k, 1));
  if (op.cop == B_AND) {
    code.add(okrBitTestSkip(true, okr_w(), 7, 2, line, file));
    code.add(ikr_CLRF_idx(k + 1));
  } else {
    code.add(okrBitTestSkip(false, okr_w(), 7, 2, line, file));
    code.add(op.cop == B_OR ? ikr_SETF_idx(k + 1) : ikr_opWF_idx(COMF, k + 1, 1));
  }
}

// The frame object [k] op= a word pushed on the software stack (S8), popped
// so that FSR1 ends 2 lower, each move of FSR1 and read through it recorded.
// An addition or subtraction reads byte 0 in place first (PLUSW1 with W =
// -2); a logical operation pops byte 1 first and reads byte 0 at FSR1.
static void s_pushed_operand(code_list &code, const assign_op &op, int32_t k) {
  if (op.sub || op.cop == B_ADD) {
    code.add(ikr_MOVLW(0xFE));
    code.add(ikr_opWF(MOVF, PLUSW1sym, 0, 0));
    s_stack_moved(code, 1);
    code.add(op.on_frame(0, k, 1));
  }
  code.add(ikr_SUBFSR(1, 1));
  s_stack_moved(code, -1);
  code.add(ikr_opWF(MOVF, POSTDEC1sym, 0, 0));
  s_stack_moved(code, -1);
  code.add(op.on_frame(1, k + 1, 1));
  if (!op.sub && op.cop != B_ADD) {
    code.add(ikr_opWF(MOVF, INDF1sym, 0, 0));
    code.add(op.on_frame(0, k, 1));
  }
}

// The frame object [k] op= the operand (S1 to S8).
static void s_frame_object(code_list &code, const assign_op &op, const compound16_row &row,
                           const attrib_record &y, int32_t k) {
  if (row.operand == okr_place::pushed) {
    s_pushed_operand(code, op, k);
    return;
  }
  switch (row.form) {
  case a16_form::zero_ext:
    code.add(op.on_frame(0, k, 1));
    code.add(ikr_MOVLW(0));
    code.add(op.on_frame(1, k + 1, 1));
    return;
  case a16_form::carry:
    s_carry_operand(code, op, k);
    return;
  case a16_form::sign_ext:
    s_signed_operand(code, op, k);
    return;
  default:
    break;
  }
  if (row.operand == okr_place::constant) {
    code.add(okrLoadLiteralW(y.gcnst.type, y.gcnst.value, y.gcnst.offset, code.line, code.file));
    code.add(op.on_frame(0, k, 1));
    code.add(okrLoadLiteralHighW(y.gcnst.type, y.gcnst.value, y.gcnst.offset, code.line, code.file));
    code.add(op.on_frame(1, k + 1, 1));
    return;
  }
  const okr_operand from = attrib_place_operand(y, row.operand);
  for (int32_t i = 0; i < 2; i++) {
    s_operand_into_w(code, op, from, i);
    code.add(op.on_frame(i, k + i, 1));
  }
}

// The checks of a rule before it emits anything: a rule of a pair chosen
// for the other sub-operator, a floating-point general constant.
static void s_check(const pcodell_t *node, const compound16_row &row, const attrib_record &y) {
  if (node->opcode != I_cop16A)
    return;
  bool add = node->data.expr.cop == B_ADD;
  if (row.serves == a16_serves::add && !add)
    _assert("p->data.expr.cop == B_ADD", __FILE__, __LINE__);
  if (row.serves == a16_serves::logic && add)
    _assert(row.form == a16_form::sign_ext ? "0" : "p->data.expr.cop != B_ADD", __FILE__, __LINE__);
  if (row.operand == okr_place::constant && row.form == a16_form::plain && y.gcnst.type == FLOAT_CONST)
    _assert("R_GCNST.type != FLOAT_CONST", __FILE__, __LINE__);
}

int ga_compound16(pcodell_t *node, const compound16_row &row) {
  attrib_record &own = attrib_own();
  const attrib_record &k0 = attrib_kid(0), &k1 = attrib_kid(1);
  s_check(node, row, k1);
  bool pointer = row.object == okr_place::fsr0 || row.object == okr_place::tblptr;
  code_list code{node->line, node->file,
                 pointer ? reduce_join(k1.ilist, k0.ilist) : reduce_join(k0.ilist, k1.ilist)};
  assign_op op = ga_assign_op(node);
  int32_t line = node->line;
  const char *file = node->file;
  if (row.object == okr_place::frame) {
    s_frame_object(code, op, row, k1, k0.loc.offset);
    own.loc.offset = k0.loc.offset;
  } else {
    const okr_operand x = attrib_place_operand(k0, row.object);
    if (row.operand == okr_place::frame) {
      s_frame_operand(code, op, x, k1.loc.offset);
    } else if (row.form == a16_form::literal) {
      code.add(op.sub ? okrSUB16A_Iconst(x, k1.icnst, line, file)
                      : okrcop16A_Iconst(op.cop, x, k1.icnst, line, file));
    } else {
      const okr_operand y = attrib_place_operand(k1, row.operand);
      code.add(op.sub ? okrSUB16A(x, y, line, file) : okrcop16A(op.cop, x, y, line, file));
    }
    if (!pointer)
      own.loc = k0.loc;
  }
  own.ilist = code.list;
  return 0;
}
