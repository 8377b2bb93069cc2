// The actions of the traditional grammar's 16-bit commutative operators
// (add, and, or, exclusive or) and subtractions whose code is this
// grammar's own: an operand in a frame slot, in program memory at TBLPTR,
// behind FSR0, in PROD, a byte in W zero-extended or with its ninth bit in
// the carry, and the identity x & 0xFFFF and the decrement x - 1 in the
// target.
//
// Each rule is one row: its operator check, the order in which the kids'
// code is joined, which kid is the RAM operand v and which the frame
// operand, and its instructions written out as a recipe (in
// genkr_arith16.recipes, compiled at build time) that one emitter walks.
// The low byte is made first; between it and the high byte only
// instructions that keep the carry stand.
#include <cstdint>

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/recipe.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_arith16.h"
#include "grammar-traditional/genkr_arith16_recipes.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

namespace {

// A location of a record: symbol and offset.
using location = decltype(attrib_record::loc);

// What one action's recipe works on.
struct recipe_context {
  pcodell_t *p;
  const ta16_row *row;
  location target;   // where the result goes (PRODL in place of TBLPTRL)
  bool table_target; // the result waits in PRODL, PRODH
  bool fsr0_target;  // the low byte waits in TABLAT
  bool in_place;     // the target is the operand the recipe writes with FW
  bool selects[3];   // kid 0, kid 1, the target: its selects stand where written
};

// The operands whose banks a recipe selects, by their index in
// recipe_context::selects.
enum : int { s_left = 0, s_right = 1, s_target = 2 };

} // namespace

// The location of a place of the recipe.
static location s_location(const recipe_context &c, rcp_arg place) {
  switch (place) {
  case rcp_arg::l_lo:
  case rcp_arg::l_hi:
    return attrib_kid(0).loc;
  case rcp_arg::r_lo:
  case rcp_arg::r_hi:
    return attrib_kid(1).loc;
  case rcp_arg::v_lo:
  case rcp_arg::v_hi:
    KR_ASSERT(c.row->v_kid >= 0);
    return attrib_kid(c.row->v_kid).loc;
  default:
    KR_ASSERT(place == rcp_arg::t_lo || place == rcp_arg::t_hi || place == rcp_arg::t_star_lo);
    return c.target;
  }
}

// Whether an operand is a high byte.
static bool s_high(rcp_arg a) {
  return a == rcp_arg::l_hi || a == rcp_arg::r_hi || a == rcp_arg::t_hi || a == rcp_arg::v_hi;
}

// The byte an operand of a recipe names (TABLAT for t*.lo while the target
// is FSR0L).
static okr_operand s_operand(const recipe_context &c, rcp_arg a) {
  if (symbol_t *reg = rcp_register(a))
    return okr_sfr(reg);
  if (a == rcp_arg::t_star_lo && c.fsr0_target)
    return okr_sfr(TABLATsym);
  location loc = s_location(c, a);
  return okr_file(loc.sym, loc.offset + (s_high(a) ? 1 : 0), false);
}

// Which operand a byte or bank place belongs to: kid 0, kid 1 or the target.
static int s_operand_of(const recipe_context &c, rcp_arg a) {
  switch (a) {
  case rcp_arg::l_lo:
  case rcp_arg::l_hi:
    return s_left;
  case rcp_arg::r_lo:
  case rcp_arg::r_hi:
    return s_right;
  case rcp_arg::v_lo:
  case rcp_arg::v_hi:
    KR_ASSERT(c.row->v_kid >= 0);
    return c.row->v_kid == 0 ? s_left : s_right;
  default:
    KR_ASSERT(a == rcp_arg::t_lo || a == rcp_arg::t_hi || a == rcp_arg::t_star_lo);
    return s_target;
  }
}

// Appends the bank select of a place; none for a target that is a register
// of the access bank standing in for TBLPTRL or FSR0L.
static void s_select(code_list &code, const recipe_context &c, rcp_arg place) {
  bool target = place == rcp_arg::t_lo || place == rcp_arg::t_hi || place == rcp_arg::t_star_lo;
  if (target && (c.table_target || (place == rcp_arg::t_star_lo && c.fsr0_target)))
    return;
  code.add(okrBanksel(s_operand(c, place), c.p->line, c.p->file));
}

// Decides where the recipe's bank selects go from the places of the
// operands: none when no operand is banked; when one alone is, its bank
// once before the first step (returned: the operand's low byte, or none
// when the recipe selects no bank of it); else each select of a banked
// operand where it stands.
static rcp_arg s_plan_selects(recipe_context &c) {
  const ta16_places &at = c.row->places;
  const bool banked[3] = {at.left == okr_place::banked, at.right == okr_place::banked,
                          at.target == okr_place::banked};
  const int count = banked[s_left] + banked[s_right] + banked[s_target];
  for (int i = 0; i < 3; ++i)
    c.selects[i] = count > 1 && banked[i];
  if (count != 1)
    return rcp_arg::none;
  const int lone = banked[s_left] ? s_left : banked[s_right] ? s_right : s_target;
  for (const rcp_step &s : *c.row->recipe)
    if (s.op == rcp_op::bank && s_operand_of(c, s.x) == lone)
      return lone == s_left ? rcp_arg::l_lo : lone == s_right ? rcp_arg::r_lo : rcp_arg::t_lo;
  return rcp_arg::none;
}

// The destination a step names: W, F, or FW (F in place).
static int32_t s_destination(const recipe_context &c, rcp_arg d) {
  if (d == rcp_arg::fw)
    return c.in_place ? 1 : 0;
  KR_ASSERT(d == rcp_arg::w || d == rcp_arg::f);
  return d == rcp_arg::f ? 1 : 0;
}

// Whether a step's guard lets it run.
static bool s_step_applies(const recipe_context &c, rcp_guard guard) {
  uint32_t cop = c.p->data.expr.cop;
  switch (guard) {
  case rcp_guard::apart:
    return !c.in_place;
  case rcp_guard::add:
    return cop == B_ADD;
  case rcp_guard::and_:
    return cop == B_AND;
  case rcp_guard::orxor:
    // An addition has no high byte of its own here: the rule asserts the
    // logical operators before it comes to the step.
    KR_ASSERT(cop != B_ADD);
    return cop == B_OR || cop == B_XOR;
  case rcp_guard::fsr0:
    return c.fsr0_target;
  default:
    return true;
  }
}

// The literal of "movlw": a number, the frame operand's offset or the next.
static int32_t s_literal(const recipe_context &c, const rcp_step &s) {
  if (s.x == rcp_arg::none)
    return s.a;
  KR_ASSERT(c.row->frame_kid >= 0 && (s.x == rcp_arg::k || s.x == rcp_arg::k1));
  int32_t k = gt_frame_offset(attrib_kid(c.row->frame_kid));
  return (s.x == rcp_arg::k ? k : k + 1) & 0xFF;
}

// Appends one step of a recipe.
static void s_step(code_list &code, const recipe_context &c, const rcp_step &s) {
  if (!s_step_applies(c, s.guard))
    return;
  pcodell_t *p = c.p;
  switch (s.op) {
  case rcp_op::bank:
    if (c.selects[s_operand_of(c, s.x)])
      s_select(code, c, s.x);
    return;
  case rcp_op::movlw:
    if (s.x == rcp_arg::c_hi) {
      const attrib_record &k = attrib_kid(0);
      code.add(okrLoadLiteralHighW(k.gcnst.type, k.gcnst.value, k.gcnst.offset, p->line, p->file));
    } else {
      code.add(ikr_MOVLW(s_literal(c, s)));
    }
    break;
  case rcp_op::addlw:
    if (s.x == rcp_arg::c_lo) {
      const attrib_record &k = attrib_kid(0);
      code.add(okrAddLiteralW(k.gcnst.type, k.gcnst.value, k.gcnst.offset, p->line, p->file));
    } else {
      code.add(ikr_ADDLW(s.a));
    }
    break;
  case rcp_op::movwf: {
    okr_operand b = s_operand(c, s.x);
    code.add(ikr_MOVWF(b.sym, b.off));
    break;
  }
  case rcp_op::clrf: {
    okr_operand b = s_operand(c, s.x);
    code.add(ikr_CLRF(b.sym, b.off));
    break;
  }
  case rcp_op::move: {
    code.add(okrMovFFX(1, s_operand(c, s.x), s_operand(c, s.y), p->line, p->file));
    break;
  }
  case rcp_op::op:
  case rcp_op::opc: {
    okr_operand b = s_operand(c, s.x);
    int32_t d = s_destination(c, s.y);
    code.add(s.op == rcp_op::op ? okrcopWF(p->data.expr.cop, b, d, p->line, p->file)
                                : okrcopWFNext(p->data.expr.cop, b, d, p->line, p->file));
    break;
  }
  default:
    if (rcp_is_table_read(s.op)) {
      code.add(rcp_table_read(s.op));
    } else {
      KR_ASSERT(rcp_is_byte_op(s.op));
      okr_operand b = s_operand(c, s.x);
      code.add(ikr_opWF(rcp_byte_instruction(s.op), b.sym, b.off, s_destination(c, s.y)));
    }
    break;
  }
  if (s.event != 0)
    insert_in_stk_analysis_lst(code.list, s.event, 0, nullptr);
}

// Whether two locations are the same bytes.
static bool s_same(const location &a, const location &b) { return a.sym == b.sym && a.offset == b.offset; }

// Runs a rule's recipe: the operator check, the kids' code in the row's
// order, the steps, and for a result waiting in PRODL its move into TBLPTR
// after the last table read.
int ta16_recipe(pcodell_t *p, const ta16_row &row) {
  if (row.op == ta16_serves::add)
    KR_ASSERT(p->data.expr.cop == B_ADD);
  if (row.op == ta16_serves::logical)
    KR_ASSERT(p->data.expr.cop != B_ADD);
  attrib_record &own = attrib_own();
  recipe_context c{p, &row, own.loc, false, false, false, {false, false, false}};
  c.table_target = row.target == a16_redirect::tblptr && own.loc.sym == TBLPTRLsym;
  c.fsr0_target = row.target == a16_redirect::fsr0 && own.loc.sym == FSR0Lsym;
  if (c.table_target)
    c.target = {PRODLsym, 0};
  else
    c.in_place = s_same(own.loc, attrib_kid(row.v_kid >= 0 ? row.v_kid : 0).loc);
  code_list code{p->line, p->file};
  const int first = row.order == a16_join::left_first ? 0 : 1;
  code.add(attrib_kid(first).ilist);
  code.add(attrib_kid(1 - first).ilist);
  KR_ASSERT(row.recipe->model == rcp_model::arith16);
  rcp_arg lone = s_plan_selects(c);
  if (lone != rcp_arg::none)
    s_select(code, c, lone);
  for (const rcp_step &s : *row.recipe)
    s_step(code, c, s);
  if (c.table_target) {
    code.add(okrMovFFX(1, okr_sfr(PRODLsym), gt_file(own), p->line, p->file));
    code.add(okrMovFFX(1, okr_sfr(PRODLsym, 1), gt_file(own).byte(1), p->line, p->file));
  }
  own.ilist = code.list;
  return 0;
}

// rv16ram8: I_cop16(rv16ram8,I_CNST16): x & 0xFFFF is kid 0, which its pass
// 0 made compute into the target.
int ta16_all_ones_mask(pcodell_t *p) {
  KR_ASSERT(RIGHT_CHILD(p)->data.expr.cnst.value.value.int16 == static_cast<int16_t>(0xFFFF));
  attrib_own().ilist = attrib_kid(0).ilist;
  return 0;
}

// rv16ram8: I_SUB16(rv16ram8,I_CNST16): x - 1 in the target kid 0 filled;
// the low byte's borrow carried into the high byte.
int ta16_decrement_in_target(pcodell_t *p) {
  KR_ASSERT(RIGHT_CHILD(p)->data.expr.cnst.value.value.int16 == 1);
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file};
  code.add(attrib_kid(0).ilist);
  code.add(ikr_opWF(DECF, own.loc.sym, own.loc.offset, 1));
  code.add(ikr_MOVLW(0));
  code.add(ikr_opWF(SUBWFB, own.loc.sym, own.loc.offset + 1, 1));
  own.ilist = code.list;
  return 0;
}
