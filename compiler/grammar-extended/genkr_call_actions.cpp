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
#include <algorithm>
#include <cstdint>

#include "codegen/genkr.h"
#include "codegen/genkrtmp.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

namespace {

// How the function is reached: kid 0 is the function itself (`prom24`), or
// a 2- or 3-byte function pointer in access or banked RAM.
enum class callee : uint8_t { direct, near16, near24, far16, far24 };

// What becomes of the result.
enum class result : uint8_t {
  in_register, // W, PRODH:PRODL, __RETVAL0 or none: nothing to do
  copied,      // a structure copied into the own target (words 0 to 2)
  dropped,     // a structure whose area is reserved but not read
  member,      // a structure copied into a temporary; the own record
               // addresses the member the I_MEMBERRAM16 node selects
};

} // namespace

// CALL of the function, or the call through the pointer at kid 0's
// location, with its stack-usage record naming kid 0's symbol.
static ocode *s_call(callee how, pcodell_t *node) {
  const attrib_record &fn = attrib_kid(0);
  ocode *call;
  if (how == callee::direct) {
    call = okr_call_direct(fn.loc.sym, fn.loc.offset, node->line, node->file);
  } else {
    bool banked = how == callee::far16 || how == callee::far24;
    bool far = how == callee::near24 || how == callee::far24;
    call = okr_call_indirect(fn.loc.sym, fn.loc.offset, banked, far, node->line, node->file);
  }
  insert_in_stk_analysis_lst(call, 0, 1, fn.loc.sym);
  return call;
}

// The whole call of the node (for a member, of its I_CALLX kid): kid 0's
// code, the save marker, the reserved area, the arguments, the call, the
// copy of a structure result, the release and the restore marker.
static int s_call_sequence(pcodell_t *node, callee how, result what) {
  attrib_record &own = attrib_own();
  const pcodell_t *call = what == result::member ? node->left : node;
  int32_t frame = call->data.call.arg_size;
  int32_t size = what == result::copied ? own.size : call->size;
  int32_t reserve = what == result::in_register ? frame : std::max(frame, size);
  ocode *list = objAppend(attrib_kid(0).ilist, own.ilist);
  if (what == result::member)
    sAllocTempStorage(&own, size);
  list = objAppend(list, okrStackAlloc(reserve - frame, node->line, node->file));
  list = objAppend(list, attrib_kid(1).ilist);
  list = objAppend(list, s_call(how, node));
  if (what == result::copied || what == result::member) {
    operand from;
    from.where = at::fsr0;
    from.walk = pointer_walk::past;
    list = objAppend(list, ga_move(size, ga_file(own.loc.sym, own.loc.offset), from, node->line,
                                   node->file));
  }
  list = objAppend(list, call_pop_argframe(reserve, node->line, node->file));
  if (!tmp_non_default())
    list = objAppend(list, objPopTemps(node->line, node->file));
  own.ilist = list;
  if (what == result::member)
    own.loc.offset += node->data.expr.member.offset;
  return 0;
}

// pram16: I_MEMBERRAM16(I_CALLX(prom24,args))
int _action_2_rule_3806(pcodell_t *n) { return s_call_sequence(n, callee::direct, result::member); }
// pram16: I_MEMBERRAM16(I_CALLX(v16ram8,args))
int _action_2_rule_3807(pcodell_t *n) { return s_call_sequence(n, callee::near16, result::member); }
// pram16: I_MEMBERRAM16(I_CALLX(v24ram8,args))
int _action_2_rule_3808(pcodell_t *n) { return s_call_sequence(n, callee::near24, result::member); }
// pram16: I_MEMBERRAM16(I_CALLX(v16ram16,args))
int _action_2_rule_3809(pcodell_t *n) { return s_call_sequence(n, callee::far16, result::member); }
// pram16: I_MEMBERRAM16(I_CALLX(v24ram16,args))
int _action_2_rule_3810(pcodell_t *n) { return s_call_sequence(n, callee::far24, result::member); }

// stmt: I_CALL(prom24,args)
int _action_2_rule_3858(pcodell_t *n) { return s_call_sequence(n, callee::direct, result::in_register); }
// stmt: I_CALL(v16ram8,args)
int _action_2_rule_3859(pcodell_t *n) { return s_call_sequence(n, callee::near16, result::in_register); }
// stmt: I_CALL(v24ram8,args)
int _action_2_rule_3860(pcodell_t *n) { return s_call_sequence(n, callee::near24, result::in_register); }
// stmt: I_CALL(v16ram16,args)
int _action_2_rule_3861(pcodell_t *n) { return s_call_sequence(n, callee::far16, result::in_register); }
// stmt: I_CALL(v24ram16,args)
int _action_2_rule_3862(pcodell_t *n) { return s_call_sequence(n, callee::far24, result::in_register); }
// wreg: I_CALL8(prom24,args)
int _action_2_rule_3864(pcodell_t *n) { return s_call_sequence(n, callee::direct, result::in_register); }
// wreg: I_CALL8(v16ram8,args)
int _action_2_rule_3865(pcodell_t *n) { return s_call_sequence(n, callee::near16, result::in_register); }
// wreg: I_CALL8(v24ram8,args)
int _action_2_rule_3866(pcodell_t *n) { return s_call_sequence(n, callee::near24, result::in_register); }
// wreg: I_CALL8(v16ram16,args)
int _action_2_rule_3867(pcodell_t *n) { return s_call_sequence(n, callee::far16, result::in_register); }
// wreg: I_CALL8(v24ram16,args)
int _action_2_rule_3868(pcodell_t *n) { return s_call_sequence(n, callee::far24, result::in_register); }
// retprod: I_CALL16(prom24,args)
int _action_2_rule_3870(pcodell_t *n) { return s_call_sequence(n, callee::direct, result::in_register); }
// retprod: I_CALL16(v16ram8,args)
int _action_2_rule_3871(pcodell_t *n) { return s_call_sequence(n, callee::near16, result::in_register); }
// retprod: I_CALL16(v24ram8,args)
int _action_2_rule_3872(pcodell_t *n) { return s_call_sequence(n, callee::near24, result::in_register); }
// retprod: I_CALL16(v16ram16,args)
int _action_2_rule_3873(pcodell_t *n) { return s_call_sequence(n, callee::far16, result::in_register); }
// retprod: I_CALL16(v24ram16,args)
int _action_2_rule_3874(pcodell_t *n) { return s_call_sequence(n, callee::far24, result::in_register); }
// retval24: I_CALL24(prom24,args)
int _action_2_rule_3875(pcodell_t *n) { return s_call_sequence(n, callee::direct, result::in_register); }
// retval24: I_CALL24(v16ram8,args)
int _action_2_rule_3876(pcodell_t *n) { return s_call_sequence(n, callee::near16, result::in_register); }
// retval24: I_CALL24(v24ram8,args)
int _action_2_rule_3877(pcodell_t *n) { return s_call_sequence(n, callee::near24, result::in_register); }
// retval24: I_CALL24(v16ram16,args)
int _action_2_rule_3878(pcodell_t *n) { return s_call_sequence(n, callee::far16, result::in_register); }
// retval24: I_CALL24(v24ram16,args)
int _action_2_rule_3879(pcodell_t *n) { return s_call_sequence(n, callee::far24, result::in_register); }
// retval32: I_CALL32(prom24,args)
int _action_2_rule_3880(pcodell_t *n) { return s_call_sequence(n, callee::direct, result::in_register); }
// retval32: I_CALL32(v16ram8,args)
int _action_2_rule_3881(pcodell_t *n) { return s_call_sequence(n, callee::near16, result::in_register); }
// retval32: I_CALL32(v24ram8,args)
int _action_2_rule_3882(pcodell_t *n) { return s_call_sequence(n, callee::near24, result::in_register); }
// retval32: I_CALL32(v16ram16,args)
int _action_2_rule_3883(pcodell_t *n) { return s_call_sequence(n, callee::far16, result::in_register); }
// retval32: I_CALL32(v24ram16,args)
int _action_2_rule_3884(pcodell_t *n) { return s_call_sequence(n, callee::far24, result::in_register); }
// rvXram16: I_CALLX(prom24,args)
int _action_2_rule_3885(pcodell_t *n) { return s_call_sequence(n, callee::direct, result::copied); }
// stmt: I_CALLX(prom24,args)
int _action_2_rule_3886(pcodell_t *n) { return s_call_sequence(n, callee::direct, result::dropped); }
// rvXram16: I_CALLX(v16ram8,args)
int _action_2_rule_3887(pcodell_t *n) { return s_call_sequence(n, callee::near16, result::copied); }
// stmt: I_CALLX(v16ram8,args)
int _action_2_rule_3888(pcodell_t *n) { return s_call_sequence(n, callee::near16, result::dropped); }
// rvXram16: I_CALLX(v16ram16,args)
int _action_2_rule_3889(pcodell_t *n) { return s_call_sequence(n, callee::far16, result::copied); }
// stmt: I_CALLX(v16ram16,args)
int _action_2_rule_3890(pcodell_t *n) { return s_call_sequence(n, callee::far16, result::dropped); }
// rvXram16: I_CALLX(v24ram8,args)
int _action_2_rule_3891(pcodell_t *n) { return s_call_sequence(n, callee::near24, result::copied); }
// stmt: I_CALLX(v24ram8,args)
int _action_2_rule_3892(pcodell_t *n) { return s_call_sequence(n, callee::near24, result::dropped); }
// rvXram16: I_CALLX(v24ram16,args)
int _action_2_rule_3893(pcodell_t *n) { return s_call_sequence(n, callee::far24, result::copied); }
// stmt: I_CALLX(v24ram16,args)
int _action_2_rule_3894(pcodell_t *n) { return s_call_sequence(n, callee::far24, result::dropped); }
