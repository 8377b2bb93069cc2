// The extended build's stack-usage records: the relocations of types 35 and
// 38 that "-sa" asks for, made from the stack-usage list as each
// instruction is written.
#include <cstring>

#include "codegen/genlayer.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "common/cerror.h"
#include "object/emit_internal.h"
#include "codegen/stkusage.h"

void emit_collect_stack_entries() {
  if (g_emit->code->stack_usage == nullptr)
    return;
  for (const stk_adj_entry *e = *g_emit->code->stack_usage; e; e = e->next)
    g_emit->stack_entries.emplace(e->ocode_id, e);
}

// Relocation of a stack-usage record against `callee` (waiting for its index).
static void s_stack_record(size_t section, const symbol_t *callee, int type, int32_t value) {
  if (callee == nullptr && type == RELOCT_STACK_USAGE)
    s_generate_relocation(section, 0, type, value, nullptr, false);
  else
    emit_relocate_against(section, callee, type, value);
}

// The stack-usage record that a transfer to a procedure of abstraction
// takes: a call records the call, a jump the tail jump; 0 for none.
static int s_procedure_record_type(int32_t opcode) {
  const MgInstDesc *desc = ikr_desc(opcode);
  if (desc == nullptr)
    return 0;
  if (desc->flow == MG_FLOW_CALL)
    return RELOCT_STACK_USAGE;
  if (desc->flow == MG_FLOW_BRANCH)
    return RELOCT_STACK_TAILJUMP;
  return 0;
}

// The change of an adjustment: its value, where each saved section that
// the object holds counts its size instead of the one byte the code
// generator gave it (a push of the prologue grows the stack, the pops of
// the epilogue shrink it). A section the object does not hold keeps its
// one byte: only the linker knows its size, and no stack-usage record
// takes a size that the linker fills in.
static int32_t s_adjustment(const stk_adj_entry *entry) {
  int64_t value = entry->value;
  for (const stk_section_term *t = entry->sections; t; t = t->next) {
    KR_ASSERT(t->section && t->section->name && t->section->name[0] == '.');
    int64_t size = emit_data_section_size(t->section->name + 1);
    if (size > 1)
      value += entry->value < 0 ? -(size - 1) : size - 1;
  }
  KR_ASSERT(value >= INT16_MIN && value <= INT16_MAX);
  return static_cast<int32_t>(value);
}

void emit_stack_usage(size_t section, const ocode *oc) {
  const inst *ins = oc->data.inst.ins;
  auto found = g_emit->stack_entries.find(oc->id);
  if (found != g_emit->stack_entries.end()) {
    const stk_adj_entry *entry = found->second;
    switch (entry->kind) {
    case STK_ADJUST:
      s_generate_relocation(section, 0, RELOCT_STACK_USAGE, s_adjustment(entry), nullptr, false);
      break;
    case STK_CALL:
      if (ins->stk_analysis)
        post_error(MSG_STACK_ANALYSIS_FUNCTION_POINTER);
      else
        s_stack_record(section, entry->symbol, RELOCT_STACK_USAGE, entry->value);
      break;
    case STK_TAILJUMP:
      s_stack_record(section, entry->symbol, RELOCT_STACK_TAILJUMP, entry->value);
      break;
    default:
      KR_ASSERT(!"stack-usage entry of unknown kind");
    }
  }
  // Calls of the procedures that abstraction made have no entry of their
  // own: an RCALL or a CALL records the call, and a GOTO that the
  // post-peephole step made of a CALL and RETURN the tail jump.
  int type = s_procedure_record_type(ins->opcode);
  if (type != 0 && ins->operand[0].type == SYMBOL_OP) {
    const symbol_t *callee = ins->operand[0].data.symbol.sym;
    if (callee && callee->name && std::strncmp(callee->name, "__pa_", 5) == 0)
      s_generate_relocation(section, emit_index_of(callee), type, 0, callee, false);
  }
}
