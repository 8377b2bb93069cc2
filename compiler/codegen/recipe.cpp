// The parts of the recipe emitters that no model changes: the registers the
// steps name, the byte instructions, the table reads and the
// pseudo-branches.
#include "codegen/recipe.h"

#include "codegen/genkr.h"
#include "codegen/olayer.h"
#include "common/cerror.h"

// Null marks an argument that is not a fixed register, such as l_lo or n, which the model's
// emitter has to resolve. The destination w is one of these; the register W is named by wreg.
symbol_t *rcp_register(rcp_arg a) {
  switch (a) {
  case rcp_arg::wreg:
    return WREGsym;
  case rcp_arg::prodl:
    return PRODLsym;
  case rcp_arg::indf0:
    return INDF0sym;
  case rcp_arg::indf1:
    return INDF1sym;
  case rcp_arg::postinc0:
    return POSTINC0sym;
  case rcp_arg::postdec0:
    return POSTDEC0sym;
  case rcp_arg::preinc0:
    return PREINC0sym;
  case rcp_arg::postdec1:
    return POSTDEC1sym;
  case rcp_arg::plusw1:
    return PLUSW1sym;
  case rcp_arg::plusw2:
    return PLUSW2sym;
  case rcp_arg::postinc2:
    return POSTINC2sym;
  case rcp_arg::postdec2:
    return POSTDEC2sym;
  case rcp_arg::tablat:
    return TABLATsym;
  default:
    return nullptr;
  }
}

// These cases must match the enum range that rcp_is_byte_op tests: an operation added between rlcf
// and subfwb without a case here would pass that test and yield NOP. The steps op and opc also
// give NOP, since their instruction depends on the node's operator.
InstType rcp_byte_instruction(rcp_op op) {
  switch (op) {
  case rcp_op::rlcf:
    return RLCF;
  case rcp_op::rrcf:
    return RRCF;
  case rcp_op::rlncf:
    return RLNCF;
  case rcp_op::rrncf:
    return RRNCF;
  case rcp_op::swapf:
    return SWAPF;
  case rcp_op::movf:
    return MOVF;
  case rcp_op::iorwf:
    return IORWF;
  case rcp_op::decf:
    return DECF;
  case rcp_op::addwf:
    return ADDWF;
  case rcp_op::addwfc:
    return ADDWFC;
  case rcp_op::subwf:
    return SUBWF;
  case rcp_op::subwfb:
    return SUBWFB;
  case rcp_op::subfwb:
    return SUBFWB;
  default:
    return NOP;
  }
}

inst *rcp_table_read(rcp_op op) {
  switch (op) {
  case rcp_op::tblrd_postinc:
    return ikr_TBLRDPOSTINC();
  case rcp_op::tblrd_postdec:
    return ikr_TBLRDPOSTDEC();
  case rcp_op::tblrd_preinc:
    return ikr_TBLRDPREINC();
  default:
    // Plain tblrd shares the default, so the assertion catches a step that is no table read.
    KR_ASSERT(op == rcp_op::tblrd);
    return ikr_TBLRD();
  }
}

// The distance is a parameter and not read from the step, because a branch to `end` has to be
// given one worked out from the recipe's length.
ocode *rcp_branch(rcp_op op, int32_t d, int32_t line, const char *file) {
  switch (op) {
  case rcp_op::bz:
    return objBZLiteral(d, line, file);
  case rcp_op::bnz:
    return objBNZLiteral(d, line, file);
  case rcp_op::bnc:
    return objBNCLiteral(d, line, file);
  case rcp_op::bnn:
    return objBNNLiteral(d, line, file);
  default:
    // A btfbc step does not belong here: it also needs a register and a bit, and would fail this
    // assertion.
    KR_ASSERT(op == rcp_op::bra);
    return objBranchLiteral(d, line, file);
  }
}
