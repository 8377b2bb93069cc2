// Pass-0 and pass-2 actions of the calls, arguments and returns that work on
// the frame or the math library's registers: arguments pushed from frame
// slots (byte by byte through PLUSW2, or walked from the frame base) and
// frame addresses pushed as pointers; calls whose 24- or 32-bit result
// comes back in the A registers; returns of values already there or walked
// from the frame base into them.
#include "grammar-traditional/genkr_call.h"

#include <algorithm>
#include <cstdint>

#include "codegen/frame_access.h"
#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/genkrtmp.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "options/options.h"
#include "grammar-traditional/genkr_frame.h"
#include "grammar-traditional/genkr_struct_temporary.h"
#include "translate/pcodell.h"

// The earlier arguments' code, this argument's, then its bytes pushed
// through POSTINC1, lowest first.
int tcall_push(pcodell_t *p, const tcall_push_row &row) {
  const attrib_record &value = attrib_kid(1);
  int32_t k = gt_frame_offset(value);
  code_list code{p->line, p->file};
  code.add(reduce_join(attrib_kid(0).ilist, value.ilist));
  KR_ASSERT(row.where.place == okr_place::frame && !gt_is_indexed(row.where));
  if (row.pushed == tcall_pushed::address) {
    if (k == 0) {
      code.add(okrMovFFX(1, okr_sfr(FSR2Lsym), okr_sfr(POSTINC1sym), p->line, p->file));
      code.add(okrMovFFX(1, okr_sfr(FSR2Lsym, 1), okr_sfr(POSTINC1sym), p->line, p->file));
    } else {
      code.add(ikr_opWF(MOVF, FSR2Lsym, 0, 0));
      code.add(ikr_ADDLW(k & 0xFF));
      code.add(ikr_MOVWF(POSTINC1sym, 0));
      code.add(ikr_MOVLW((k >> 8) & 0xFF));
      code.add(ikr_opWF(ADDWFC, FSR2Lsym, 1, 0));
      code.add(ikr_MOVWF(POSTINC1sym, 0));
    }
  } else if (gt_at_base(row.where)) {
    for (int32_t i = 0; i < row.width; i++)
      code.add(okrMovFFX(1, okr_sfr(gt_walk_byte(i, row.width)), okr_sfr(POSTINC1sym), p->line, p->file));
    gt_walk_back(code, row.width);
  } else {
    for (int32_t i = 0; i < row.width; i++)
      code.add(frame_to_file(okr_frame(k), i, okr_file(POSTINC1sym, 0, false), p->line, p->file));
  }
  if (row.zero_high)
    code.add(ikr_CLRF(POSTINC1sym, 0));
  attrib_own().ilist = code.list;
  return 0;
}

// Before the arguments: the marker where the live temporaries are saved.
int tcall_call_marker(pcodell_t *p) {
  attrib_own().ilist = tmp_non_default() ? nullptr : objPushTemps(p->line, p->file);
  return 0;
}

// Before a call whose structure result is taken a member of: that result
// goes through a temporary of its whole size, then the marker.
int tcall_member_call_marker(pcodell_t *p) {
  gt_check_structure_temporary(p->left->size, "structure call result");
  return tcall_call_marker(p);
}

// The function operand's code, the marker, for a structure the area it
// needs beyond the arguments, the argument pushes, the call (direct, or
// through the pointer at kid 0's location), the copy of a structure out of
// the area at FSR0, the release of the whole area and the marker where the
// temporaries come back.
int tcall_call(pcodell_t *p, tcall_target how, tcall_result what) {
  attrib_record &own = attrib_own();
  const attrib_record &fn = attrib_kid(0);
  const pcodell_t *call = what == tcall_result::member ? p->left : p;
  int32_t frame = call->data.call.arg_size;
  int32_t size = what == tcall_result::member ? call->size : 0;
  int32_t area = std::max(frame, size);
  ocode *list = objAppend(fn.ilist, own.ilist);
  if (what == tcall_result::member) {
    sAllocTempStorage(&own, size);
    list = objAppend(list, okrStackAlloc(area - frame, p->line, p->file));
  }
  list = objAppend(list, attrib_kid(1).ilist);
  if (how == tcall_target::direct) {
    list = objAppend(list, okr_call_direct(okr_address(fn.loc.sym, fn.loc.offset), p->line, p->file));
  } else {
    bool banked = how == tcall_target::far16 || how == tcall_target::far24;
    bool far = how == tcall_target::near24 || how == tcall_target::far24;
    list = objAppend(list, okr_call_indirect(okr_file(fn.loc.sym, fn.loc.offset, banked), far, p->line, p->file));
  }
  okr_operand result = gt_file(own);
  for (int32_t i = 0; i < size; i++)
    list = objAppend(list, okrMovFFX(1, okr_sfr(POSTINC0sym), result.byte(i), p->line, p->file));
  list = objAppend(list, call_pop_argframe(area, p->line, p->file));
  if (!tmp_non_default())
    list = objAppend(list, objPopTemps(p->line, p->file));
  own.ilist = list;
  if (what == tcall_result::member)
    own.loc.offset += p->data.expr.member.offset;
  return 0;
}

// The result's record as the own: the A registers name themselves.
int tcall_same_record(pcodell_t *) {
  attrib_own() = attrib_kid(0);
  return 0;
}

// A constant of `width` bytes returned in the A registers from `reg`, each
// byte stored in its shortest form, then the branch to the function's exit.
int tcall_return_constant(pcodell_t *p, int32_t width, symbol_t *reg) {
  // The constant is a terminal leaf: the rule has no kid, and the record
  // above the own one is what an earlier reduction left there.
  code_list code{p->line, p->file};
  uint32_t value = p->left->data.expr.cnst.value.value.word;
  for (int32_t i = 0; i < width; i++) {
    int32_t byte = static_cast<int32_t>((value >> (8 * i)) & 0xFF);
    if (byte == 0) {
      code.add(ikr_CLRF(reg, i));
    } else if (byte == 0xFF) {
      code.add(ikr_SETF(reg, i));
    } else {
      code.add(ikr_MOVLW(byte));
      code.add(ikr_MOVWF(reg, i));
    }
  }
  code.add(objBranchSymbol(p->data.jmp.label, p->line, p->file));
  attrib_own().ilist = code.list;
  return 0;
}

// A structure returned by value: FSR0 := FSR2, stepped down below the saved
// frame pointer (one byte more with the large stack), the value copied from
// its highest byte down so that FSR0 ends on its first byte, then the branch
// to the function's exit.
int tcall_return_structure(pcodell_t *p) {
  const attrib_record &value = attrib_kid(0);
  code_list code{p->line, p->file};
  code.add(value.ilist);
  code.add(okrMovFFX(2, okr_sfr(FSR2Lsym), okr_sfr(FSR0Lsym), p->line, p->file));
  for (int32_t i = 0; i < (gen_options().stack_multi_bank_flag ? 3 : 2); i++)
    code.add(ikr_opWF(MOVF, POSTDEC0sym, 0, 0));
  okr_operand from = gt_file(value);
  for (int32_t i = value.size - 1; i >= 1; i--)
    code.add(okrMovFFX(1, from.byte(i), okr_sfr(POSTDEC0sym), p->line, p->file));
  code.add(okrMovFFX(1, from, okr_sfr(INDF0sym), p->line, p->file));
  code.add(objBranchSymbol(p->data.jmp.label, p->line, p->file));
  attrib_own().ilist = code.list;
  return 0;
}

// The kid's code (the value already in the A registers, or walked there
// from the frame base: `width` bytes into the registers from `reg`), then
// the branch to the function's exit.
int tcall_return(pcodell_t *p, int32_t width, symbol_t *reg) {
  code_list code{p->line, p->file};
  code.add(attrib_kid(0).ilist);
  for (int32_t i = 0; i < width; i++)
    code.add(okrMovFFX(1, okr_sfr(gt_walk_byte(i, width)), okr_sfr(reg, i), p->line, p->file));
  gt_walk_back(code, width);
  code.add(objBranchSymbol(p->data.jmp.label, p->line, p->file));
  attrib_own().ilist = code.list;
  return 0;
}

// args: I_ARGX(args,rvXram16): after the earlier arguments, the value goes
// through a temporary of the argument's size.
int tcall_structure_argument_temporary(pcodell_t *p) {
  gt_structure_temporary(attrib_kid(1), p->size, "structure argument");
  return 0;
}

// stmt: I_RETX(rvXram16): the value goes through a temporary of the
// return's size.
int tcall_returned_structure_temporary(pcodell_t *p) {
  gt_structure_temporary(attrib_kid(0), p->data.jmp.size, "returned structure value");
  return 0;
}
