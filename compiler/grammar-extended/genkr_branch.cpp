// The emitters of the condition rules and of the 8-bit equality compares and
// zero tests (see genkr_branch.h). A flag class leaves its outcome in C or Z
// and uses no label; `logic` jumps to the labels its consumer chose and falls
// through on the outcome its sense bit names; the consumer places the labels.
#include "grammar-extended/genkr_branch.h"

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"

namespace {

using branch_fn = ocode *(*)(symbol_t *, int32_t, const char *);

// Per flag class: the STATUS bit, the branch taken when the class is true,
// the one taken when it is false, and the literal-distance branch taken when
// it is false.
struct flag_form {
  int32_t bit;
  branch_fn when_true;
  branch_fn when_false;
  ocode *(*skip_when_false)(int32_t, int32_t, const char *);
};

const flag_form kFlags[] = {
    {0, objBCSymbol, objBNCSymbol, objBNCLiteral}, // carry
    {0, objBNCSymbol, objBCSymbol, objBCLiteral},  // ncarry
    {2, objBZSymbol, objBNZSymbol, objBNZLiteral}, // zero
    {2, objBNZSymbol, objBZSymbol, objBZLiteral},  // nzero
};

// Appends instructions, branches and labels with the node's line and file.
struct code : code_list {
  void label(symbol_t *sym) { add(objLabel(sym, line, file)); }
  // BANKSEL of the variable a record names (a record without a symbol, a
  // temporary not yet named, selects by its offset alone).
  void banksel(const attrib_record &r) { add(okrBanksel(okr_file(r.loc.sym, r.loc.offset, true), line, file)); }
  void banksel(const okr_operand &x) { add(okrBanksel(x, line, file)); }
};

// CLRF of bytes from..width-1 of the own result.
void s_clear_bytes(code &c, const attrib_record &own, int32_t from, int32_t width) {
  for (int32_t i = from; i < width; i++)
    c.add(ikr_CLRF(own.loc.sym, own.loc.offset + i));
}

// The kid's two paths joined into W as 0 (false) or 1 (true); for a wider
// result W is stored into the low byte after the join and the bytes above
// are cleared.
void s_logic_value(code &c, const cond_row &row) {
  const attrib_record &kid = attrib_kid(0);
  attrib_record &own = attrib_own();
  c.label(kid.LOGIC.false_lbl);
  c.add(ikr_MOVLW(0));
  c.add(objBranchLiteral(2, c.line, c.file));
  c.label(kid.LOGIC.true_lbl);
  c.add(ikr_MOVLW(1));
  if (row.width == 1)
    return;
  if (row.result == okr_place::banked)
    c.banksel(own);
  c.add(ikr_MOVWF(own.loc.sym, own.loc.offset));
  s_clear_bytes(c, own, 1, row.width);
}

// The flag stored as 0 or 1: the carry rotated into the cleared low byte
// (after a toggle when it is true clear); the zero flag by a branch around
// the two stores of the low byte.
void s_flag_value(code &c, const cond_row &row) {
  attrib_record &own = attrib_own();
  symbol_t *r = own.loc.sym;
  int32_t o = own.loc.offset;
  if (row.result == okr_place::banked)
    c.banksel(own);
  if (row.reads == flag::carry || row.reads == flag::ncarry) {
    // CLRF leaves C alone.
    s_clear_bytes(c, own, 0, row.width);
    if (row.reads == flag::ncarry)
      c.add(ikr_BTG(STATUSsym, 0, 0));
    c.add(ikr_opWF(RLCF, r, o, 1));
    return;
  }
  c.add(kFlags[static_cast<int>(row.reads)].skip_when_false(4, c.line, c.file));
  c.add(ikr_CLRF(r, o));
  c.add(ikr_BSF(r, o, 0));
  c.add(objBranchLiteral(2, c.line, c.file));
  c.add(ikr_CLRF(r, o));
  s_clear_bytes(c, own, 1, row.width);
}

} // namespace

int gc_condition(pcodell_t *node, const cond_row &row) {
  attrib_record &own = attrib_own();
  const flag_form &form = kFlags[static_cast<int>(row.reads)];
  code c{{node->line, node->file, row.step == cond_step::jump ? nullptr : attrib_kid(0).ilist}};
  switch (row.step) {
  case cond_step::same:
    break;
  case cond_step::jump:
  case cond_step::jump_if:
    c.add((row.step == cond_step::jump ? objBranchSymbol : form.when_true)(node->data.jmp.label, c.line, c.file));
    break;
  case cond_step::jump_logic:
    c.label(attrib_kid(0).LOGIC.false_lbl);
    break;
  case cond_step::toggle:
    c.add(ikr_BTG(STATUSsym, 0, form.bit));
    break;
  case cond_step::to_logic:
    if (own.LOGIC.flags & 1)
      c.add(form.when_false(own.LOGIC.false_lbl, c.line, c.file));
    else
      c.add(form.when_true(own.LOGIC.true_lbl, c.line, c.file));
    break;
  case cond_step::join:
    // Pass 1 left the left operand's code and its fall-through label.
    c.list = own.ilist;
    c.add(attrib_kid(1).ilist);
    break;
  case cond_step::logic_value:
    s_logic_value(c, row);
    break;
  case cond_step::flag_value:
    s_flag_value(c, row);
    break;
  case cond_step::lor_load: {
    const attrib_record &kid = attrib_kid(0);
    c.banksel(kid);
    c.add(ikr_opWF(MOVF, kid.loc.sym, kid.loc.offset, 0));
    break;
  }
  case cond_step::select:
    // The pair of arms (kid 1) and the end label (kid 2) follow the branch.
    c.add(form.when_false(node->data.expr.cond.false_label, c.line, c.file));
    c.add(attrib_kid(1).ilist);
    c.add(attrib_kid(2).ilist);
    break;
  case cond_step::arms:
    // Kid 0 is the first arm, kid 1 the else label, kid 2 the second arm.
    c.add(objBranchSymbol(node->data.expr.cond.end_label, c.line, c.file));
    c.add(attrib_kid(1).ilist);
    c.add(attrib_kid(2).ilist);
    break;
  case cond_step::lor_or: {
    // lor_wreg: I_LOR(lor_wreg, I_TST8(I_IND8RAM16(I_IDRAM16)))
    symbol_t *var = LEFT_CHILD(LEFT_CHILD(RIGHT_CHILD(node)))->data.expr.var.sym;
    c.banksel(okr_file(var, 0, true));
    c.add(ikr_opWF(IORWF, var, 0, 0));
    break;
  }
  }
  own.ilist = c.list;
  return 0;
}

// The constant leaf of an equality with 1, which must be 1: the labeller
// chose the rule only for that value, and a mislabelled tree would otherwise
// silently compare with 1.
static void s_check_one(pcodell_t *node, side constant) {
  pcodell_t *leaf = constant == side::right ? RIGHT_CHILD(node) : LEFT_CHILD(node);
  KR_ASSERT(leaf->data.expr.cnst.value.value.int8 == 1);
}

int gc_byte_test(pcodell_t *node, const byte_row &row) {
  operand_ref x{row.x, &attrib_kid(row.x_kid)};
  ocode *list = x.record->ilist;
  if (row.test == byte_test::equal_w && !row.x.at(okr_place::w)) {
    // The W operand's code comes last.
    operand_ref w{{okr_place::w}, &attrib_kid(1 - row.x_kid)};
    list = row.x_kid == 0 ? ga_operands_code(x, w) : ga_operands_code(w, x);
  }
  code c{{node->line, node->file, list}};
  if (row.test == byte_test::equal_one)
    s_check_one(node, row.constant);
  if (row.x.at(okr_place::w)) {
    c.add(ikr_IORLW(0));
  } else if (row.x.at(okr_place::constant)) {
    c.add(ga_constant_w(x, true, c.line, c.file));
  } else {
    ga_reach(c, x);
    InstType op = row.test == byte_test::equal_w ? SUBWF : row.test == byte_test::equal_one ? DECF : MOVF;
    c.add(ga_byte_inst(op, x));
  }
  attrib_own().ilist = c.list;
  return 0;
}
