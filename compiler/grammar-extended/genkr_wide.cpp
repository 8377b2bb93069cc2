// The emitter of the 24- and 32-bit add, logic and subtraction family: one
// recipe per row, each a call of the multi-byte helpers with the operands
// as the row hands them over, or (a constant with a program-memory value,
// the masked low byte) a short sequence of its own.
#include "grammar-extended/genkr_wide.h"

#include "codegen/genkr.h"
#include "codegen/genkr24.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_bytes.h"

namespace {

// A location as the helpers take it.
struct triple {
  symbol_t *sym;
  int32_t off;
  int32_t banked;
};

} // namespace

// The location an operand handed over as `pass` stands for: its record's
// location, INDF0, the TBLPTR marker, or the node's own target.
static triple s_triple(w_pass pass, const attrib_record &record, const triple &target) {
  switch (pass) {
  case w_pass::access:
    return {record.loc.sym, record.loc.offset, 0};
  case w_pass::banked:
  case w_pass::temporary:
    return {record.loc.sym, record.loc.offset, 1};
  case w_pass::fsr0:
    return {INDF0sym, 0, 0};
  case w_pass::tblptr:
    return {TBLPTRDEREFsym, 0, 0};
  case w_pass::target:
    return target;
  default:
    _assert("operand with a location", __FILE__, __LINE__);
  }
}

// The width in bytes of the node's operation.
static int32_t s_width(const pcodell_t *node) {
  return node->opcode == I_cop24 || node->opcode == I_SUB24 ? 3 : 4;
}

// target := the value at TBLPTR op k: one bank selection for the target,
// then per byte a table read (the last without the step, so that TBLPTR is
// left on the value's last byte), the constant's byte into W, the operation
// with TABLAT into W and the store.
static ocode *s_rom_constant(uint32_t cop, const triple &t, uint32_t k, int32_t line, const char *file) {
  code_list code{line, file};
  code.add(okrBanksel(t.sym, t.off, line, file));
  for (int32_t i = 0; i < 4; i++) {
    code.add(i < 3 ? ikr_TBLRDPOSTINC() : ikr_TBLRD());
    code.add(ikr_MOVLW(static_cast<int32_t>((k >> (8 * i)) & 0xFF)));
    code.add(i == 0 ? okrcopWF(cop, TABLATsym, 0, 0, 0, line, file)
                    : okrcopWFNext(cop, TABLATsym, 0, 0, 0, line, file));
    code.add(ikr_MOVWF(t.sym, t.off + i));
  }
  return code.list;
}

// (unsigned char)(x & k): the rule holds only for an and whose constant's
// low byte is 0xFF, and the low byte of x is then the result.
static ocode *s_masked_low(const pcodell_t *node, const triple &x) {
  const pcodell_t *masked = LEFT_CHILD(node);
  KR_ASSERT(masked->data.expr.cop == B_AND);
  KR_ASSERT(RIGHT_CHILD(masked)->opcode == I_CNST32);
  KR_ASSERT((RIGHT_CHILD(masked)->data.expr.cnst.value.value.word & 0xFF) == 0xFF);
  code_list code{node->line, node->file};
  if (x.banked)
    code.add(okrBanksel(x.sym, x.off, node->line, node->file));
  code.add(ikr_opWF(MOVF, x.sym, x.off, 0));
  return code.list;
}

int ga_wide(pcodell_t *node, int rule) {
  const wide_row *row = wide_row_of(rule);
  KR_ASSERT(row != nullptr);
  attrib_record &own = attrib_own();
  const attrib_record &k0 = attrib_kid(0), &k1 = attrib_kid(1);
  int32_t line = node->line;
  const char *file = node->file;
  triple t{own.loc.sym, own.loc.offset, row->target == w_pass::banked ? 1 : 0};
  ocode *kids = row->recipe == w_recipe::masked_low ? k0.ilist
                : row->join == w_join::k0_k1        ? objAppend(k0.ilist, k1.ilist)
                                                    : objAppend(k1.ilist, k0.ilist);
  code_list code{line, file, kids};
  uint32_t cop = node->data.expr.cop;
  bool sub = node->opcode == I_SUB24 || node->opcode == I_SUB32;
  int32_t n = s_width(node);
  switch (row->recipe) {
  case w_recipe::three_address: {
    triple a = s_triple(row->first, k0, t), b = s_triple(row->second, k1, t);
    code.add(sub ? okrSUBLong(n, t.sym, t.off, t.banked, a.sym, a.off, a.banked, b.sym, b.off, b.banked,
                              line, file)
                 : okrcopLong(cop, n, t.sym, t.off, t.banked, a.sym, a.off, a.banked, b.sym, b.off,
                              b.banked, line, file));
    break;
  }
  case w_recipe::in_place: {
    int32_t k = row->first == w_pass::constant ? k0.icnst : k1.icnst;
    code.add(sub ? okrSUBLongA_Iconst(n, nullptr, 0, t.sym, t.off, t.banked, k, line, file)
                 : okrcopLongA_Iconst(cop, n, nullptr, 0, 0, t.sym, t.off, t.banked, k, line, file));
    break;
  }
  case w_recipe::rom_constant:
    code.add(s_rom_constant(cop, t, static_cast<uint32_t>(k1.icnst), line, file));
    break;
  case w_recipe::accumulate: {
    bool first_is_temp = row->first == w_pass::temporary;
    const attrib_record &temp = first_is_temp ? k0 : k1;
    triple d = s_triple(w_pass::temporary, temp, t);
    triple s = first_is_temp ? s_triple(row->second, k1, t) : s_triple(row->first, k0, t);
    code.add(okrcopLongA(cop, n, nullptr, 0, d.sym, d.off, d.banked, s.sym, s.off, s.banked, line, file));
    own.loc = temp.loc;
    break;
  }
  case w_recipe::masked_low:
    code.add(s_masked_low(node, s_triple(row->first, k0, t)));
    break;
  }
  own.ilist = code.list;
  return 0;
}
