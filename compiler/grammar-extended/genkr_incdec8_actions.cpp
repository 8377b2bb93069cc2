// Pass-2 actions of the 8-bit increments and decrements: the byte is
// changed in place by one INCF or DECF ...,F, after a BANKSEL of a banked
// byte, and for a byte in program memory between the table read TBLRD*
// into TABLAT and the table write TBLWT* back (TBLPTR stays on the byte).
// Used as a statement the change is all; a post form whose value is used
// first loads the old byte into W; a pre form whose value is used yields
// the changed byte itself, which the parent then reads where it lies.
#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "grammar-extended/genkr_arith8.h"

namespace {

// What the parent takes from the node.
enum class use : uint8_t {
  statement, // nothing (stmt, or stmt_Z: STATUS.Z from the new byte)
  old_value, // the old byte in W
  object,    // the changed byte where it lies (its location or frame index)
};

// One rule: INCF or DECF, where the byte lies (kid 0 gives its location,
// its frame index, or the code that loads FSR0 or TBLPTR), and its use.
struct step8_shape {
  InstType op;
  at where;
  use result;
};

} // namespace

// Kid 0's code, then the change of the byte in place.
static int s_step(pcodell_t *node, const step8_shape &shape) {
  const attrib_record &kid = attrib_kid(0);
  code_list code{node->line, node->file, kid.ilist};
  ga_reach_byte(code, shape.where, kid);
  if (shape.result == use::old_value)
    code.add(ga_byte_op(MOVF, shape.where, kid, 0));
  code.add(ga_byte_op(shape.op, shape.where, kid, 1));
  if (shape.where == at::tblptr)
    code.add(ikr_TBLWT());
  if (shape.result == use::object)
    ga_identity(shape.where);
  attrib_own().ilist = code.list;
  return 0;
}

// stmt: I_PSTINC8RAM(I_IND8RAM8(pram8))
int _action_2_rule_717(pcodell_t *n) { return s_step(n, {INCF, at::access, use::statement}); }
// wreg: I_PSTINC8RAM(I_IND8RAM8(pram8))
int _action_2_rule_718(pcodell_t *n) { return s_step(n, {INCF, at::access, use::old_value}); }
// stmt: I_PSTINC8RAM(I_IND8RAM16(pram16))
int _action_2_rule_719(pcodell_t *n) { return s_step(n, {INCF, at::banked, use::statement}); }
// wreg: I_PSTINC8RAM(I_IND8RAM16(pram16))
int _action_2_rule_720(pcodell_t *n) { return s_step(n, {INCF, at::banked, use::old_value}); }
// stmt: I_PSTINC8RAM(I_IND8RAM16(pstk_i))
int _action_2_rule_721(pcodell_t *n) { return s_step(n, {INCF, at::frame, use::statement}); }
// wreg: I_PSTINC8RAM(I_IND8RAM16(pstk_i))
int _action_2_rule_722(pcodell_t *n) { return s_step(n, {INCF, at::frame, use::old_value}); }
// stmt: I_PSTINC8RAM(rv8fsr0)
int _action_2_rule_723(pcodell_t *n) { return s_step(n, {INCF, at::fsr0, use::statement}); }
// wreg: I_PSTINC8RAM(rv8fsr0)
int _action_2_rule_724(pcodell_t *n) { return s_step(n, {INCF, at::fsr0, use::old_value}); }
// stmt: I_PSTINC8ROM(rv8tblptr)
int _action_2_rule_725(pcodell_t *n) { return s_step(n, {INCF, at::tblptr, use::statement}); }
// wreg: I_PSTINC8ROM(rv8tblptr)
int _action_2_rule_726(pcodell_t *n) { return s_step(n, {INCF, at::tblptr, use::old_value}); }
// stmt: I_PSTDEC8RAM(I_IND8RAM8(pram8))
int _action_2_rule_727(pcodell_t *n) { return s_step(n, {DECF, at::access, use::statement}); }
// wreg: I_PSTDEC8RAM(I_IND8RAM8(pram8))
int _action_2_rule_728(pcodell_t *n) { return s_step(n, {DECF, at::access, use::old_value}); }
// stmt: I_PSTDEC8RAM(I_IND8RAM16(pram16))
int _action_2_rule_729(pcodell_t *n) { return s_step(n, {DECF, at::banked, use::statement}); }
// wreg: I_PSTDEC8RAM(I_IND8RAM16(pram16))
int _action_2_rule_730(pcodell_t *n) { return s_step(n, {DECF, at::banked, use::old_value}); }
// stmt: I_PSTDEC8RAM(I_IND8RAM16(pstk_i))
int _action_2_rule_731(pcodell_t *n) { return s_step(n, {DECF, at::frame, use::statement}); }
// wreg: I_PSTDEC8RAM(I_IND8RAM16(pstk_i))
int _action_2_rule_732(pcodell_t *n) { return s_step(n, {DECF, at::frame, use::old_value}); }
// stmt: I_PSTDEC8RAM(rv8fsr0)
int _action_2_rule_733(pcodell_t *n) { return s_step(n, {DECF, at::fsr0, use::statement}); }
// wreg: I_PSTDEC8RAM(rv8fsr0)
int _action_2_rule_734(pcodell_t *n) { return s_step(n, {DECF, at::fsr0, use::old_value}); }
// stmt: I_PSTDEC8ROM(rv8tblptr)
int _action_2_rule_735(pcodell_t *n) { return s_step(n, {DECF, at::tblptr, use::statement}); }
// wreg: I_PSTDEC8ROM(rv8tblptr)
int _action_2_rule_736(pcodell_t *n) { return s_step(n, {DECF, at::tblptr, use::old_value}); }
// stmt_Z: I_PREINC8RAM(I_IND8RAM8(pram8))
int _action_2_rule_737(pcodell_t *n) { return s_step(n, {INCF, at::access, use::statement}); }
// v8ram8: I_PREINC8RAM(I_IND8RAM8(pram8))
int _action_2_rule_738(pcodell_t *n) { return s_step(n, {INCF, at::access, use::object}); }
// stmt_Z: I_PREINC8RAM(I_IND8RAM16(pram16))
int _action_2_rule_739(pcodell_t *n) { return s_step(n, {INCF, at::banked, use::statement}); }
// v8ram16: I_PREINC8RAM(I_IND8RAM16(pram16))
int _action_2_rule_740(pcodell_t *n) { return s_step(n, {INCF, at::banked, use::object}); }
// stmt_Z: I_PREINC8RAM(I_IND8RAM16(pstk_i))
int _action_2_rule_741(pcodell_t *n) { return s_step(n, {INCF, at::frame, use::statement}); }
// v8stk_i: I_PREINC8RAM(I_IND8RAM16(pstk_i))
int _action_2_rule_742(pcodell_t *n) { return s_step(n, {INCF, at::frame, use::object}); }
// stmt_Z: I_PREINC8RAM(rv8fsr0)
int _action_2_rule_743(pcodell_t *n) { return s_step(n, {INCF, at::fsr0, use::statement}); }
// rv8fsr0: I_PREINC8RAM(rv8fsr0)
int _action_2_rule_744(pcodell_t *n) { return s_step(n, {INCF, at::fsr0, use::object}); }
// stmt_Z: I_PREINC8ROM(rv8tblptr)
int _action_2_rule_745(pcodell_t *n) { return s_step(n, {INCF, at::tblptr, use::statement}); }
// tablat: I_PREINC8ROM(rv8tblptr)
int _action_2_rule_746(pcodell_t *n) { return s_step(n, {INCF, at::tblptr, use::object}); }
// stmt_Z: I_PREDEC8RAM(I_IND8RAM8(pram8))
int _action_2_rule_747(pcodell_t *n) { return s_step(n, {DECF, at::access, use::statement}); }
// v8ram8: I_PREDEC8RAM(I_IND8RAM8(pram8))
int _action_2_rule_748(pcodell_t *n) { return s_step(n, {DECF, at::access, use::object}); }
// stmt_Z: I_PREDEC8RAM(I_IND8RAM16(pram16))
int _action_2_rule_749(pcodell_t *n) { return s_step(n, {DECF, at::banked, use::statement}); }
// v8ram16: I_PREDEC8RAM(I_IND8RAM16(pram16))
int _action_2_rule_750(pcodell_t *n) { return s_step(n, {DECF, at::banked, use::object}); }
// stmt_Z: I_PREDEC8RAM(I_IND8RAM16(pstk_i))
int _action_2_rule_751(pcodell_t *n) { return s_step(n, {DECF, at::frame, use::statement}); }
// v8stk_i: I_PREDEC8RAM(I_IND8RAM16(pstk_i))
int _action_2_rule_752(pcodell_t *n) { return s_step(n, {DECF, at::frame, use::object}); }
// stmt_Z: I_PREDEC8RAM(rv8fsr0)
int _action_2_rule_753(pcodell_t *n) { return s_step(n, {DECF, at::fsr0, use::statement}); }
// rv8fsr0: I_PREDEC8RAM(rv8fsr0)
int _action_2_rule_754(pcodell_t *n) { return s_step(n, {DECF, at::fsr0, use::object}); }
// stmt_Z: I_PREDEC8ROM(rv8tblptr)
int _action_2_rule_755(pcodell_t *n) { return s_step(n, {DECF, at::tblptr, use::statement}); }
// tablat: I_PREDEC8ROM(rv8tblptr)
int _action_2_rule_756(pcodell_t *n) { return s_step(n, {DECF, at::tblptr, use::object}); }
