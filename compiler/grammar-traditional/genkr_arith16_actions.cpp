// Pass-2 actions of the traditional grammar's 16-bit commutative operators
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
#include "grammar-traditional/genkr_arith16_recipes.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

namespace {

// A location of a record: symbol and offset.
using location = decltype(attrib_record::loc);

// The operators a rule serves.
enum class serves : uint8_t { any, add, logical };

// The order of the kids' code: kid 0 first, or kid 1 first.
enum class join : uint8_t { left_first, right_first };

// What the target may be besides a plain location: TBLPTRL while a kid
// still reads through TBLPTR (the result is built in PRODL, PRODH and moved
// after the second table read), or FSR0L while a kid still reads through
// FSR0 (the low byte waits in TABLAT: the recipes' t*.lo and fsr0 guard).
enum class redirect : uint8_t { none, tblptr, fsr0 };

// One rule: its operator check, the order in which the kids' code is
// joined, which kid is the RAM operand v and which the frame operand, what
// the target may stand in for, and its recipe (genkr_arith16.recipes).
struct recipe_row {
  int rule;
  serves op;
  join order;
  int8_t v_kid;     // -1: none
  int8_t frame_kid; // -1: none
  redirect target;
  const rcp_recipe *recipe;
};

const recipe_row kRecipes[] = {
    // One operand in program memory.
    {973, serves::any, join::right_first, 1, -1, redirect::tblptr, &gt_a16_table_op},
    {974, serves::any, join::right_first, 1, -1, redirect::tblptr, &gt_a16_table_op_banked},
    {975, serves::any, join::left_first, 0, -1, redirect::tblptr, &gt_a16_table_op},
    {976, serves::any, join::left_first, 0, -1, redirect::tblptr, &gt_a16_table_op_banked},
    // One operand in a frame slot; the RAM operand's code first.
    {977, serves::any, join::right_first, 1, 0, redirect::none, &gt_a16_base_op},
    {978, serves::any, join::right_first, 1, 0, redirect::none, &gt_a16_base_op_banked},
    {979, serves::any, join::left_first, 0, 1, redirect::none, &gt_a16_base_op},
    {980, serves::any, join::left_first, 0, 1, redirect::none, &gt_a16_base_op_banked},
    {981, serves::any, join::right_first, 1, 0, redirect::none, &gt_a16_slot_op},
    {982, serves::any, join::right_first, 1, 0, redirect::none, &gt_a16_slot_op_banked},
    {983, serves::any, join::left_first, 0, 1, redirect::none, &gt_a16_slot_op},
    {984, serves::any, join::left_first, 0, 1, redirect::none, &gt_a16_slot_op_banked},
    // A frame slot with a zero-extended W: W parked in INDF1 while it
    // addresses the slot.
    {993, serves::any, join::left_first, -1, 0, redirect::none, &gt_a16_slot_with_wreg},
    // W with its carry or zero-extended, added to a RAM operand.
    {1001, serves::add, join::left_first, 0, -1, redirect::none, &gt_a16_carry_add},
    {1005, serves::add, join::right_first, 1, -1, redirect::none, &gt_a16_carry_add},
    {1006, serves::add, join::left_first, 0, -1, redirect::none, &gt_a16_zero_extended_add},
    {1009, serves::add, join::right_first, 1, -1, redirect::none, &gt_a16_zero_extended_add},
    {1008, serves::add, join::left_first, 0, -1, redirect::none, &gt_a16_zero_extended_add_banked_v},
    {1011, serves::add, join::right_first, 1, -1, redirect::none, &gt_a16_zero_extended_add_banked_v},
    {1010, serves::add, join::right_first, 1, -1, redirect::none, &gt_a16_zero_extended_add_banked_both},
    // The same combined by a logical operator.
    {1012, serves::logical, join::left_first, 0, -1, redirect::none, &gt_a16_carry_logic},
    {1015, serves::logical, join::right_first, 1, -1, redirect::none, &gt_a16_carry_logic},
    {1013, serves::logical, join::left_first, 0, -1, redirect::none, &gt_a16_carry_logic_both},
    {1016, serves::logical, join::right_first, 1, -1, redirect::none, &gt_a16_carry_logic_both},
    {1014, serves::logical, join::left_first, 0, -1, redirect::none, &gt_a16_carry_logic_banked_v},
    {1017, serves::logical, join::right_first, 1, -1, redirect::none, &gt_a16_carry_logic_banked_v},
    {1018, serves::logical, join::left_first, 0, -1, redirect::none, &gt_a16_zero_extended_logic},
    {1021, serves::logical, join::right_first, 1, -1, redirect::none, &gt_a16_zero_extended_logic},
    {1019, serves::logical, join::left_first, 0, -1, redirect::none, &gt_a16_zero_extended_logic_both},
    {1022, serves::logical, join::right_first, 1, -1, redirect::none, &gt_a16_zero_extended_logic_both},
    {1020, serves::logical, join::left_first, 0, -1, redirect::none, &gt_a16_zero_extended_logic_banked_v},
    {1023, serves::logical, join::right_first, 1, -1, redirect::none, &gt_a16_zero_extended_logic_banked_v},
    // A zero-extended byte with a zero-extended W, the result in W.
    {1024, serves::add, join::left_first, 0, -1, redirect::none, &gt_a16_byte_with_wreg},
    {1025, serves::add, join::left_first, 0, -1, redirect::none, &gt_a16_byte_with_wreg_banked},
    {1026, serves::logical, join::left_first, 0, -1, redirect::none, &gt_a16_byte_with_wreg},
    {1027, serves::logical, join::left_first, 0, -1, redirect::none, &gt_a16_byte_with_wreg_banked},
    {1028, serves::add, join::right_first, 1, -1, redirect::none, &gt_a16_byte_with_wreg},
    {1029, serves::add, join::right_first, 1, -1, redirect::none, &gt_a16_byte_with_wreg_banked},
    {1030, serves::logical, join::right_first, 1, -1, redirect::none, &gt_a16_byte_with_wreg},
    {1031, serves::logical, join::right_first, 1, -1, redirect::none, &gt_a16_byte_with_wreg_banked},
    // A constant added to a zero-extended W.
    {1037, serves::add, join::left_first, -1, -1, redirect::none, &gt_a16_constant_add},
    // Subtractions: the minuend in the file register, the subtrahend in W.
    {1046, serves::any, join::left_first, -1, -1, redirect::none, &gt_a16_sub_banked_all},
    {1047, serves::any, join::left_first, -1, -1, redirect::none, &gt_a16_sub_banked_subtrahend_and_target},
    {1048, serves::any, join::left_first, -1, -1, redirect::none, &gt_a16_sub_banked_minuend_and_target},
    {1049, serves::any, join::left_first, -1, -1, redirect::none, &gt_a16_sub_banked_target},
    // The minuend's high byte in W less the subtrahend's (SUBFWB), which
    // saves a bank select.
    {1050, serves::any, join::left_first, -1, -1, redirect::none, &gt_a16_sub_high_reversed},
    {1052, serves::any, join::left_first, -1, -1, redirect::none, &gt_a16_sub_banked_minuend},
    {1053, serves::any, join::left_first, -1, -1, redirect::none, &gt_a16_sub_access},
    // A subtrahend in PROD or a frame slot: in place when the target is
    // the minuend.
    {1054, serves::any, join::left_first, -1, -1, redirect::none, &gt_a16_sub_prod_banked_minuend},
    {1055, serves::any, join::left_first, -1, -1, redirect::none, &gt_a16_sub_prod},
    {1056, serves::any, join::left_first, -1, -1, redirect::none, &gt_a16_sub_prod_banked_both},
    {1057, serves::any, join::left_first, -1, -1, redirect::none, &gt_a16_sub_prod_banked_target},
    {1058, serves::any, join::left_first, -1, 1, redirect::none, &gt_a16_sub_slot},
    {1059, serves::any, join::left_first, -1, 1, redirect::none, &gt_a16_sub_slot_banked},
    // A minuend in PROD.
    {1060, serves::any, join::right_first, -1, -1, redirect::none, &gt_a16_sub_banked_subtrahend_and_target},
    {1061, serves::any, join::right_first, -1, -1, redirect::none, &gt_a16_sub_banked_target},
    {1063, serves::any, join::right_first, -1, -1, redirect::none, &gt_a16_sub_access},
    // A subtrahend behind FSR0.
    {1064, serves::any, join::left_first, -1, -1, redirect::fsr0, &gt_a16_sub_fsr0_banked_minuend},
    {1065, serves::any, join::left_first, -1, -1, redirect::fsr0, &gt_a16_sub_fsr0},
    {1066, serves::any, join::left_first, -1, -1, redirect::fsr0, &gt_a16_sub_fsr0_banked_both},
    {1067, serves::any, join::left_first, -1, -1, redirect::fsr0, &gt_a16_sub_fsr0_banked_target},
    // A minuend behind FSR0.
    {1068, serves::any, join::right_first, -1, -1, redirect::fsr0, &gt_a16_fsr0_minus_banked_both},
    {1069, serves::any, join::right_first, -1, -1, redirect::fsr0, &gt_a16_fsr0_minus_banked_target},
    {1071, serves::any, join::right_first, -1, -1, redirect::fsr0, &gt_a16_fsr0_minus},
    // A subtrahend in the frame slot at offset 0.
    {1072, serves::any, join::left_first, -1, 1, redirect::none, &gt_a16_sub_base_banked_minuend},
    {1073, serves::any, join::left_first, -1, 1, redirect::none, &gt_a16_sub_base},
    {1074, serves::any, join::left_first, -1, 1, redirect::none, &gt_a16_sub_base_banked_both},
    {1075, serves::any, join::left_first, -1, 1, redirect::none, &gt_a16_sub_base_banked_target},
    // A minuend in the frame slot at offset 0.
    {1076, serves::any, join::right_first, -1, 0, redirect::none, &gt_a16_base_minus_banked_both},
    {1077, serves::any, join::right_first, -1, 0, redirect::none, &gt_a16_base_minus_banked_target},
    {1078, serves::any, join::right_first, -1, 0, redirect::none, &gt_a16_base_minus_banked_subtrahend},
    {1079, serves::any, join::right_first, -1, 0, redirect::none, &gt_a16_base_minus},
    // A subtrahend in program memory.
    {1080, serves::any, join::left_first, -1, -1, redirect::tblptr, &gt_a16_sub_table_banked_minuend},
    {1081, serves::any, join::left_first, -1, -1, redirect::tblptr, &gt_a16_sub_table},
    {1082, serves::any, join::left_first, -1, -1, redirect::tblptr, &gt_a16_sub_table_banked_both},
    {1083, serves::any, join::left_first, -1, -1, redirect::tblptr, &gt_a16_sub_table_banked_target},
    // A minuend in program memory.
    {1084, serves::any, join::right_first, -1, -1, redirect::tblptr, &gt_a16_table_minus_banked_both},
    {1085, serves::any, join::right_first, -1, -1, redirect::tblptr, &gt_a16_table_minus_banked_target},
    {1086, serves::any, join::right_first, -1, -1, redirect::tblptr, &gt_a16_table_minus_banked_subtrahend},
    {1087, serves::any, join::right_first, -1, -1, redirect::tblptr, &gt_a16_table_minus},
};

// What one action's recipe works on.
struct recipe_context {
  pcodell_t *p;
  const recipe_row *row;
  location target;   // where the result goes (PRODL in place of TBLPTRL)
  bool table_target; // the result waits in PRODL, PRODH
  bool fsr0_target;  // the low byte waits in TABLAT
  bool in_place;     // the target is the operand the recipe writes with FW
};

// A file byte: symbol and offset.
struct file_byte {
  symbol_t *sym;
  int32_t off;
};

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
static file_byte s_operand(const recipe_context &c, rcp_arg a) {
  if (symbol_t *reg = rcp_register(a))
    return {reg, 0};
  if (a == rcp_arg::t_star_lo && c.fsr0_target)
    return {TABLATsym, 0};
  location loc = s_location(c, a);
  return {loc.sym, loc.offset + (s_high(a) ? 1 : 0)};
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
  case rcp_op::bank: {
    // No bank select for a target that is a register of the access bank
    // standing in for TBLPTRL or FSR0L.
    bool target = s.x == rcp_arg::t_lo || s.x == rcp_arg::t_hi || s.x == rcp_arg::t_star_lo;
    if (target && (c.table_target || (s.x == rcp_arg::t_star_lo && c.fsr0_target)))
      return;
    location loc = s_location(c, s.x);
    code.add(okrBanksel(loc.sym, loc.offset + (s_high(s.x) ? 1 : 0), p->line, p->file));
    break;
  }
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
    file_byte b = s_operand(c, s.x);
    code.add(ikr_MOVWF(b.sym, b.off));
    break;
  }
  case rcp_op::clrf: {
    file_byte b = s_operand(c, s.x);
    code.add(ikr_CLRF(b.sym, b.off));
    break;
  }
  case rcp_op::move: {
    file_byte from = s_operand(c, s.x), to = s_operand(c, s.y);
    code.add(okrMovFFX(1, from.sym, from.off, to.sym, to.off, p->line, p->file));
    break;
  }
  case rcp_op::op:
  case rcp_op::opc: {
    file_byte b = s_operand(c, s.x);
    int32_t d = s_destination(c, s.y);
    code.add(s.op == rcp_op::op ? okrcopWF(p->data.expr.cop, b.sym, b.off, d, 0, p->line, p->file)
                                : okrcopWFNext(p->data.expr.cop, b.sym, b.off, d, 0, p->line, p->file));
    break;
  }
  default:
    if (rcp_is_table_read(s.op)) {
      code.add(rcp_table_read(s.op));
    } else {
      KR_ASSERT(rcp_is_byte_op(s.op));
      file_byte b = s_operand(c, s.x);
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
static int s_recipe(pcodell_t *p, int rule) {
  const recipe_row &row = gt_row(kRecipes, rule);
  if (row.op == serves::add)
    KR_ASSERT(p->data.expr.cop == B_ADD);
  if (row.op == serves::logical)
    KR_ASSERT(p->data.expr.cop != B_ADD);
  attrib_record &own = attrib_own();
  recipe_context c{p, &row, own.loc, false, false, false};
  c.table_target = row.target == redirect::tblptr && own.loc.sym == TBLPTRLsym;
  c.fsr0_target = row.target == redirect::fsr0 && own.loc.sym == FSR0Lsym;
  if (c.table_target)
    c.target = {PRODLsym, 0};
  else
    c.in_place = s_same(own.loc, attrib_kid(row.v_kid >= 0 ? row.v_kid : 0).loc);
  code_list code{p->line, p->file};
  const int first = row.order == join::left_first ? 0 : 1;
  code.add(attrib_kid(first).ilist);
  code.add(attrib_kid(1 - first).ilist);
  KR_ASSERT(row.recipe->model == rcp_model::arith16);
  for (const rcp_step &s : *row.recipe)
    s_step(code, c, s);
  if (c.table_target) {
    code.add(okrMovFFX(1, PRODLsym, 0, own.loc.sym, own.loc.offset, p->line, p->file));
    code.add(okrMovFFX(1, PRODLsym, 1, own.loc.sym, own.loc.offset + 1, p->line, p->file));
  }
  own.ilist = code.list;
  return 0;
}

// The own target handed to kid 1, which may compute its value there.
static int s_target_to_kid1(pcodell_t *) {
  attrib_kid(1).loc = attrib_own().loc;
  return 0;
}

// rv16ram8: I_cop16(rv16ram8,I_CNST16): x & 0xFFFF is kid 0, which its pass
// 0 made compute into the target.
int _action_2_rule_1043(pcodell_t *p) {
  KR_ASSERT(RIGHT_CHILD(p)->data.expr.cnst.value.value.int16 == static_cast<int16_t>(0xFFFF));
  attrib_own().ilist = attrib_kid(0).ilist;
  return 0;
}

// rv16ram8: I_SUB16(rv16ram8,I_CNST16): x - 1 in the target kid 0 filled;
// the low byte's borrow carried into the high byte.
int _action_2_rule_1089(pcodell_t *p) {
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

// rv16ram16: I_cop16(v16stk0,v16ram16) (pass 1)
int _action_1_rule_978(pcodell_t *p) { return s_target_to_kid1(p); }
// rv16ram16: I_cop16(v16ram16,v16stk0) (pass 1)
int _action_1_rule_980(pcodell_t *p) { return s_target_to_kid1(p); }

// rv16ram8: I_cop16(rv16tblptr,v16ram8)
int _action_2_rule_973(pcodell_t *p) { return s_recipe(p, 973); }
// rv16ram16: I_cop16(rv16tblptr,v16ram16)
int _action_2_rule_974(pcodell_t *p) { return s_recipe(p, 974); }
// rv16ram8: I_cop16(v16ram8,rv16tblptr)
int _action_2_rule_975(pcodell_t *p) { return s_recipe(p, 975); }
// rv16ram16: I_cop16(v16ram16,rv16tblptr)
int _action_2_rule_976(pcodell_t *p) { return s_recipe(p, 976); }
// rv16ram8: I_cop16(v16stk0,v16ram8)
int _action_2_rule_977(pcodell_t *p) { return s_recipe(p, 977); }
// rv16ram16: I_cop16(v16stk0,v16ram16)
int _action_2_rule_978(pcodell_t *p) { return s_recipe(p, 978); }
// rv16ram8: I_cop16(v16ram8,v16stk0)
int _action_2_rule_979(pcodell_t *p) { return s_recipe(p, 979); }
// rv16ram16: I_cop16(v16ram16,v16stk0)
int _action_2_rule_980(pcodell_t *p) { return s_recipe(p, 980); }
// rv16ram8: I_cop16(v16stk,v16ram8)
int _action_2_rule_981(pcodell_t *p) { return s_recipe(p, 981); }
// rv16ram16: I_cop16(v16stk,v16ram16)
int _action_2_rule_982(pcodell_t *p) { return s_recipe(p, 982); }
// rv16ram8: I_cop16(v16ram8,v16stk)
int _action_2_rule_983(pcodell_t *p) { return s_recipe(p, 983); }
// rv16ram16: I_cop16(v16ram16,v16stk)
int _action_2_rule_984(pcodell_t *p) { return s_recipe(p, 984); }
// rv16ram8: I_cop16(v16stk,wregZE)
int _action_2_rule_993(pcodell_t *p) { return s_recipe(p, 993); }
// rv16ram16: I_cop16(v16ram8,wregC)
int _action_2_rule_1001(pcodell_t *p) { return s_recipe(p, 1001); }
// rv16ram16: I_cop16(wregC,v16ram8)
int _action_2_rule_1005(pcodell_t *p) { return s_recipe(p, 1005); }
// rv16ram16: I_cop16(v16ram8,wregZE)
int _action_2_rule_1006(pcodell_t *p) { return s_recipe(p, 1006); }
// rv16ram8: I_cop16(v16ram16,wregZE)
int _action_2_rule_1008(pcodell_t *p) { return s_recipe(p, 1008); }
// rv16ram16: I_cop16(wregZE,v16ram8)
int _action_2_rule_1009(pcodell_t *p) { return s_recipe(p, 1009); }
// rv16ram16: I_cop16(wregZE,v16ram16)
int _action_2_rule_1010(pcodell_t *p) { return s_recipe(p, 1010); }
// rv16ram8: I_cop16(wregZE,v16ram16)
int _action_2_rule_1011(pcodell_t *p) { return s_recipe(p, 1011); }
// rv16ram16: I_cop16(v16ram8,wregC)
int _action_2_rule_1012(pcodell_t *p) { return s_recipe(p, 1012); }
// rv16ram16: I_cop16(v16ram16,wregC)
int _action_2_rule_1013(pcodell_t *p) { return s_recipe(p, 1013); }
// rv16ram8: I_cop16(v16ram16,wregC)
int _action_2_rule_1014(pcodell_t *p) { return s_recipe(p, 1014); }
// rv16ram16: I_cop16(wregC,v16ram8)
int _action_2_rule_1015(pcodell_t *p) { return s_recipe(p, 1015); }
// rv16ram16: I_cop16(wregC,v16ram16)
int _action_2_rule_1016(pcodell_t *p) { return s_recipe(p, 1016); }
// rv16ram8: I_cop16(wregC,v16ram16)
int _action_2_rule_1017(pcodell_t *p) { return s_recipe(p, 1017); }
// rv16ram16: I_cop16(v16ram8,wregZE)
int _action_2_rule_1018(pcodell_t *p) { return s_recipe(p, 1018); }
// rv16ram16: I_cop16(v16ram16,wregZE)
int _action_2_rule_1019(pcodell_t *p) { return s_recipe(p, 1019); }
// rv16ram8: I_cop16(v16ram16,wregZE)
int _action_2_rule_1020(pcodell_t *p) { return s_recipe(p, 1020); }
// rv16ram16: I_cop16(wregZE,v16ram8)
int _action_2_rule_1021(pcodell_t *p) { return s_recipe(p, 1021); }
// rv16ram16: I_cop16(wregZE,v16ram16)
int _action_2_rule_1022(pcodell_t *p) { return s_recipe(p, 1022); }
// rv16ram8: I_cop16(wregZE,v16ram16)
int _action_2_rule_1023(pcodell_t *p) { return s_recipe(p, 1023); }
// wregC: I_cop16(I_C8TO16U(v8ram8),wregZE)
int _action_2_rule_1024(pcodell_t *p) { return s_recipe(p, 1024); }
// wregC: I_cop16(I_C8TO16U(v8ram16),wregZE)
int _action_2_rule_1025(pcodell_t *p) { return s_recipe(p, 1025); }
// wregZE: I_cop16(I_C8TO16U(v8ram8),wregZE)
int _action_2_rule_1026(pcodell_t *p) { return s_recipe(p, 1026); }
// wregZE: I_cop16(I_C8TO16U(v8ram16),wregZE)
int _action_2_rule_1027(pcodell_t *p) { return s_recipe(p, 1027); }
// wregC: I_cop16(wregZE,I_C8TO16U(v8ram8))
int _action_2_rule_1028(pcodell_t *p) { return s_recipe(p, 1028); }
// wregC: I_cop16(wregZE,I_C8TO16U(v8ram16))
int _action_2_rule_1029(pcodell_t *p) { return s_recipe(p, 1029); }
// wregZE: I_cop16(wregZE,I_C8TO16U(v8ram8))
int _action_2_rule_1030(pcodell_t *p) { return s_recipe(p, 1030); }
// wregZE: I_cop16(wregZE,I_C8TO16U(v8ram16))
int _action_2_rule_1031(pcodell_t *p) { return s_recipe(p, 1031); }
// rv16ram8: I_cop16(gcnst,wregZE)
int _action_2_rule_1037(pcodell_t *p) { return s_recipe(p, 1037); }
// rv16ram16: I_SUB16(v16ram16,v16ram16)
int _action_2_rule_1046(pcodell_t *p) { return s_recipe(p, 1046); }
// rv16ram16: I_SUB16(v16ram8,v16ram16)
int _action_2_rule_1047(pcodell_t *p) { return s_recipe(p, 1047); }
// rv16ram16: I_SUB16(v16ram16,v16ram8)
int _action_2_rule_1048(pcodell_t *p) { return s_recipe(p, 1048); }
// rv16ram16: I_SUB16(v16ram8,v16ram8)
int _action_2_rule_1049(pcodell_t *p) { return s_recipe(p, 1049); }
// rv16ram8: I_SUB16(v16ram16,v16ram16)
int _action_2_rule_1050(pcodell_t *p) { return s_recipe(p, 1050); }
// rv16ram8: I_SUB16(v16ram16,v16ram8)
int _action_2_rule_1052(pcodell_t *p) { return s_recipe(p, 1052); }
// rv16ram8: I_SUB16(v16ram8,v16ram8)
int _action_2_rule_1053(pcodell_t *p) { return s_recipe(p, 1053); }
// rv16ram8: I_SUB16(v16ram16,s16ram8)
int _action_2_rule_1054(pcodell_t *p) { return s_recipe(p, 1054); }
// rv16ram8: I_SUB16(v16ram8,s16ram8)
int _action_2_rule_1055(pcodell_t *p) { return s_recipe(p, 1055); }
// rv16ram16: I_SUB16(v16ram16,s16ram8)
int _action_2_rule_1056(pcodell_t *p) { return s_recipe(p, 1056); }
// rv16ram16: I_SUB16(v16ram8,s16ram8)
int _action_2_rule_1057(pcodell_t *p) { return s_recipe(p, 1057); }
// rv16ram8: I_SUB16(v16ram8,v16stk)
int _action_2_rule_1058(pcodell_t *p) { return s_recipe(p, 1058); }
// rv16ram16: I_SUB16(v16ram16,v16stk)
int _action_2_rule_1059(pcodell_t *p) { return s_recipe(p, 1059); }
// rv16ram16: I_SUB16(s16ram8,v16ram16)
int _action_2_rule_1060(pcodell_t *p) { return s_recipe(p, 1060); }
// rv16ram16: I_SUB16(s16ram8,v16ram8)
int _action_2_rule_1061(pcodell_t *p) { return s_recipe(p, 1061); }
// rv16ram8: I_SUB16(s16ram8,v16ram8)
int _action_2_rule_1063(pcodell_t *p) { return s_recipe(p, 1063); }
// rv16ram8: I_SUB16(v16ram16,rv16fsr0)
int _action_2_rule_1064(pcodell_t *p) { return s_recipe(p, 1064); }
// rv16ram8: I_SUB16(v16ram8,rv16fsr0)
int _action_2_rule_1065(pcodell_t *p) { return s_recipe(p, 1065); }
// rv16ram16: I_SUB16(v16ram16,rv16fsr0)
int _action_2_rule_1066(pcodell_t *p) { return s_recipe(p, 1066); }
// rv16ram16: I_SUB16(v16ram8,rv16fsr0)
int _action_2_rule_1067(pcodell_t *p) { return s_recipe(p, 1067); }
// rv16ram16: I_SUB16(rv16fsr0,v16ram16)
int _action_2_rule_1068(pcodell_t *p) { return s_recipe(p, 1068); }
// rv16ram16: I_SUB16(rv16fsr0,v16ram8)
int _action_2_rule_1069(pcodell_t *p) { return s_recipe(p, 1069); }
// rv16ram8: I_SUB16(rv16fsr0,v16ram8)
int _action_2_rule_1071(pcodell_t *p) { return s_recipe(p, 1071); }
// rv16ram8: I_SUB16(v16ram16,v16stk0)
int _action_2_rule_1072(pcodell_t *p) { return s_recipe(p, 1072); }
// rv16ram8: I_SUB16(v16ram8,v16stk0)
int _action_2_rule_1073(pcodell_t *p) { return s_recipe(p, 1073); }
// rv16ram16: I_SUB16(v16ram16,v16stk0)
int _action_2_rule_1074(pcodell_t *p) { return s_recipe(p, 1074); }
// rv16ram16: I_SUB16(v16ram8,v16stk0)
int _action_2_rule_1075(pcodell_t *p) { return s_recipe(p, 1075); }
// rv16ram16: I_SUB16(v16stk0,v16ram16)
int _action_2_rule_1076(pcodell_t *p) { return s_recipe(p, 1076); }
// rv16ram16: I_SUB16(v16stk0,v16ram8)
int _action_2_rule_1077(pcodell_t *p) { return s_recipe(p, 1077); }
// rv16ram8: I_SUB16(v16stk0,v16ram16)
int _action_2_rule_1078(pcodell_t *p) { return s_recipe(p, 1078); }
// rv16ram8: I_SUB16(v16stk0,v16ram8)
int _action_2_rule_1079(pcodell_t *p) { return s_recipe(p, 1079); }
// rv16ram8: I_SUB16(v16ram16,rv16tblptr)
int _action_2_rule_1080(pcodell_t *p) { return s_recipe(p, 1080); }
// rv16ram8: I_SUB16(v16ram8,rv16tblptr)
int _action_2_rule_1081(pcodell_t *p) { return s_recipe(p, 1081); }
// rv16ram16: I_SUB16(v16ram16,rv16tblptr)
int _action_2_rule_1082(pcodell_t *p) { return s_recipe(p, 1082); }
// rv16ram16: I_SUB16(v16ram8,rv16tblptr)
int _action_2_rule_1083(pcodell_t *p) { return s_recipe(p, 1083); }
// rv16ram16: I_SUB16(rv16tblptr,v16ram16)
int _action_2_rule_1084(pcodell_t *p) { return s_recipe(p, 1084); }
// rv16ram16: I_SUB16(rv16tblptr,v16ram8)
int _action_2_rule_1085(pcodell_t *p) { return s_recipe(p, 1085); }
// rv16ram8: I_SUB16(rv16tblptr,v16ram16)
int _action_2_rule_1086(pcodell_t *p) { return s_recipe(p, 1086); }
// rv16ram8: I_SUB16(rv16tblptr,v16ram8)
int _action_2_rule_1087(pcodell_t *p) { return s_recipe(p, 1087); }
