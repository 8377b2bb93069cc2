// Pass-2 actions of the calls: the callee's code, the marker where the live
// temporaries are saved (left by pass 0), the argument pushes, the call,
// direct or through a function pointer, with its stack-usage record, the
// release of the argument frame and the marker where the temporaries come
// back. A function that returns a structure of more than four bytes writes
// it into an area the caller reserves below the arguments (as large as the
// larger of the argument frame and the structure) and returns with FSR0 on
// its first byte; the caller copies it out through POSTINC0 where a value
// is wanted: into the target the parent handed down, or into a temporary
// whose member the parent selects.
#include "grammar-extended/genkr_call.h"

#include <algorithm>
#include <cstdint>

#include "codegen/genkr.h"
#include "codegen/genkrtmp.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// CALL of the function, or the call through the pointer at kid 0's
// location, with its stack-usage record naming kid 0's symbol.
static ocode *s_call(call_target how, pcodell_t *node) {
  const attrib_record &fn = attrib_kid(0);
  ocode *call;
  if (how == call_target::direct) {
    call = okr_call_direct(okr_address(fn.loc.sym, fn.loc.offset), node->line, node->file);
  } else {
    bool banked = how == call_target::far16 || how == call_target::far24;
    bool far = how == call_target::near24 || how == call_target::far24;
    call = okr_call_indirect(okr_file(fn.loc.sym, fn.loc.offset, banked), far, node->line, node->file);
  }
  insert_in_stk_analysis_lst(call, 0, 1, fn.loc.sym);
  return call;
}

// The whole call of the node (for a member, of its I_CALLX kid): kid 0's
// code, the save marker, the reserved area, the arguments, the call, the
// copy of a structure result, the release and the restore marker.
int call_sequence(pcodell_t *node, call_target how, call_result what) {
  attrib_record &own = attrib_own();
  const pcodell_t *call = what == call_result::member ? node->left : node;
  int32_t frame = call->data.call.arg_size;
  int32_t size = what == call_result::copied ? own.size : call->size;
  int32_t reserve = what == call_result::in_register ? frame : std::max(frame, size);
  ocode *list = reduce_join(attrib_kid(0).ilist, own.ilist);
  if (what == call_result::member)
    sAllocTempStorage(&own, size);
  list = objAppend(list, okrStackAlloc(reserve - frame, node->line, node->file));
  list = objAppend(list, attrib_kid(1).ilist);
  list = objAppend(list, s_call(how, node));
  if (what == call_result::copied || what == call_result::member) {
    const operand from = ga_place(okr_fsr0(), pointer_walk::past);
    list = objAppend(list, ga_move(size, ga_file(own.loc.sym, own.loc.offset), from, node->line, node->file));
  }
  list = objAppend(list, call_pop_argframe(reserve, node->line, node->file));
  if (!tmp_non_default())
    list = objAppend(list, objPopTemps(node->line, node->file));
  own.ilist = list;
  if (what == call_result::member)
    own.loc.offset += node->data.expr.member.offset;
  return 0;
}
