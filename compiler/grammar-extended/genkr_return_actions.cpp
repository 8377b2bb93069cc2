// Pass-2 actions of function results and returns. A result of one byte
// travels in W, of two in PRODH:PRODL, of three or four in __RETVAL0 (low
// byte first); a larger structure goes into the lowest bytes of the area the
// caller reserved, FSR0 left on its first byte. The caller takes a result
// over from there (a structure of up to four bytes also as an object whose
// bytes are read in place); a return statement puts its value there and
// branches to the function's return label, after which the epilogue keeps
// W, PRODH:PRODL, __RETVAL0 and FSR0.
#include "grammar-extended/genkr_return.h"

#include <algorithm>
#include <cstdint>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// __RETVAL0 as a destination: banked, so that a store through W, CLRF or
// SETF selects its bank first.
static operand s_retval() { return ga_place(okr_file(RETVALsym, 0, true)); }

// ------------------------------------------------------------ taking results over

// A call result of up to four bytes seen as an object in place: kid 0's
// record at the register or area `where`.
int ret_result_object(symbol_t *where) {
  attrib_record &own = attrib_own();
  own = attrib_kid(0);
  own.loc.sym = where;
  own.loc.offset = 0;
  return 0;
}

// A register result passed on as it is.
int ret_same_result() {
  attrib_own() = attrib_kid(0);
  return 0;
}

// An 8-bit member of a structure of up to four bytes returned by a call.
// PRODL and PRODH lie in the access bank and are read in place; a byte of
// __RETVAL0 is banked, and readers of the class select no bank, so it is
// first copied into PRODL.
int ret_member_of_result(pcodell_t *node) {
  attrib_record &own = attrib_own();
  own = attrib_kid(0);
  own.loc.offset += node->data.expr.member.offset;
  if (own.loc.sym == RETVALsym) {
    own.ilist = reduce_join(own.ilist, okrMovFFX(1, okr_sfr(RETVALsym, own.loc.offset), okr_sfr(PRODLsym),
                                                 node->line, node->file));
    own.loc.sym = PRODLsym;
    own.loc.offset = 0;
  }
  return 0;
}

// Kid 0's code, then the `width`-byte result in the register or area
// `from` copied into the target the parent handed down.
int ret_result_into_target(pcodell_t *node, int32_t width, symbol_t *from) {
  attrib_record &own = attrib_own();
  ocode *copy = ga_move(width, ga_file(own.loc.sym, own.loc.offset), ga_file(from, 0), node->line, node->file);
  own.ilist = reduce_join(attrib_kid(0).ilist, copy);
  return 0;
}

// Kid 0's code, then its `width`-byte value, lying `from`, copied into
// __RETVAL0: a pointer walked past the value, a constant stored byte by byte
// after one bank select.
int ret_into_retval(pcodell_t *node, int32_t width, move_side from) {
  operand src = ga_operand(attrib_kid(0), from);
  src.walk = pointer_walk::past;
  ocode *copy = ga_move(width, s_retval(), src, node->line, node->file);
  attrib_own().ilist = reduce_join(attrib_kid(0).ilist, copy);
  return 0;
}

// ------------------------------------------------------------ returns

// The return label's branch after `code`.
static int s_branch_to_return(pcodell_t *node, ocode *code) {
  attrib_own().ilist = objAppend(code, objBranchSymbol(node->data.jmp.label, node->line, node->file));
  return 0;
}

// A return of a value of `width` bytes placed as `how`: into PRODL (and
// PRODH) for two bytes, into __RETVAL0 after a bank select for three and
// four.
int ret_return(pcodell_t *node, int32_t width, placed how) {
  ocode *code = nullptr;
  switch (how) {
  case placed::already:
    code = attrib_kid(0).ilist;
    break;
  case placed::from_prodl:
    code = reduce_join(attrib_kid(0).ilist, objInst(ikr_opWF(MOVF, PRODLsym, 0, 0), node->line, node->file));
    break;
  case placed::literal_w:
    code = reduce_join(attrib_kid(0).ilist,
                       objInst(ikr_MOVLW(attrib_kid(0).icnst & 0xFF), node->line, node->file));
    break;
  case placed::constant: {
    operand value = ga_literal(static_cast<int32_t>(node->left->data.expr.cnst.value.value.word));
    operand place = width == 2 ? ga_file(PRODLsym, 0) : s_retval();
    code = ga_move(width, place, value, node->line, node->file);
    break;
  }
  }
  return s_branch_to_return(node, code);
}

// A return of a structure of more than four bytes: FSR0 := FSR2, moved to
// the highest byte of the result's place (the lowest size bytes of the
// parameters and of the area below them that the caller reserved), then the
// value copied from its highest byte down, FSR0 left on the first byte.
int ret_return_structure(pcodell_t *node) {
  const attrib_record &kid = attrib_kid(0);
  int32_t size = kid.size;
  if (!(L_SIZE == node->data.jmp.size))
    _assert("L_SIZE == p->data.jmp.size", __FILE__, __LINE__);
  code_list e{node->line, node->file};
  e.add(kid.ilist);
  e.add(okrMovFFX(2, okr_sfr(FSR2Lsym), okr_sfr(FSR0Lsym), node->line, node->file));
  int32_t highest = std::min(node->data.jmp.param_size, size) - 1;
  if (highest < 0)
    e.add(ikr_SUBFSR(0, 1));
  for (int32_t n = highest; n > 0; n -= 63)
    e.add(ikr_ADDFSR(0, std::min(n, 63)));
  for (int32_t b = size - 1; b >= 1; b--)
    e.add(okrMovFFX(1, attrib_operand(kid, false).byte(b), okr_sfr(POSTDEC0sym), node->line, node->file));
  e.add(okrMovFFX(1, attrib_operand(kid, false), okr_sfr(INDF0sym), node->line, node->file));
  return s_branch_to_return(node, e.list);
}
