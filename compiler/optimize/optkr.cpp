// The assembly optimizer's driver: applies the varlocate requests, brings
// references to special-function registers into one form, and works the code
// sections one by one: branch conversion, the per-function steps, the
// post-peephole step and branch resolution.
#include "driver/optkr.h"

#include <cstdlib>
#include <cstring>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "common/cerror.h"
#include "driver/cmdline.h"
#include "front/varlocate.h"
#include "object/branch.h"
#include "object/stkusage.h"
#include "symbols/symtbl.h"

// Applies the varlocate requests, newest first, so that the first request
// for a symbol is applied last and stays; then forgets them.
static void s_apply_varlocate() {
  if (opt_varlocate_list == nullptr)
    return;
  for (auto *request = static_cast<varlocate_t *>(list_first(opt_varlocate_list)); request;
       request = static_cast<varlocate_t *>(list_next(request))) {
    symbol_t *sym = sym_lookup_sym(request->name, 0);
    if (sym == nullptr) {
      yywarning("symbol '%s' unknown in varlocate", request->name);
      continue;
    }
    if (request->kind == VARLOCATE_SECTION) {
      sym->locate_flags |= LOCATE_SECTION;
      std::free(sym->section_name);
      sym->section_name = strdup(request->section);
      KR_ASSERT(sym->section_name != nullptr);
    } else {
      KR_ASSERT(request->kind == VARLOCATE_BANK);
      sym->locate_flags |= LOCATE_BANK;
      sym->bank = request->bank;
    }
  }
  opt_varlocate_clear();
}

// One row of the register normalisation: (from + offset) becomes (to + offset).
struct symref_row {
  symbol_t **from;
  int32_t from_offset;
  symbol_t **to;
  int32_t to_offset;
};

static const symref_row s_symref_rows[] = {
    {&FSR0Hsym, 0, &FSR0Lsym, 1},   {&POSTINC0sym, 1, &INDF0sym, 0}, {&POSTDEC0sym, 1, &POSTINC0sym, 0},
    {&POSTDEC0sym, 2, &INDF0sym, 0}, {&FSR0sym, 0, &FSR0Lsym, 0},    {&FSR0sym, 1, &FSR0Lsym, 1},
    {&FSR1Hsym, 0, &FSR1Lsym, 1},   {&FSR1sym, 0, &FSR1Lsym, 0},     {&FSR1sym, 1, &FSR1Lsym, 1},
    {&FSR2Hsym, 0, &FSR2Lsym, 1},   {&FSR2sym, 0, &FSR2Lsym, 0},     {&FSR2sym, 1, &FSR2Lsym, 1},
    {&PRODHsym, 0, &PRODLsym, 1},   {&PRODsym, 0, &PRODLsym, 0},     {&PRODsym, 1, &PRODLsym, 1},
    {&TBLPTRHsym, 0, &TBLPTRLsym, 1}, {&TBLPTRUsym, 0, &TBLPTRLsym, 2},
};

// Rewrites one (symbol, offset) reference through the table.
static void s_normalize_symref(symbol_t *&sym, int32_t &offset) {
  if (*s_symref_rows[0].from == nullptr)
    return;
  for (const symref_row &row : s_symref_rows)
    if (sym == *row.from && offset == row.from_offset) {
      sym = *row.to;
      offset = row.to_offset;
      return;
    }
}

// Normalises a symbol operand.
static void s_normalize_operand(inst_operand &op) {
  if (op.type == SYMBOL_OP)
    s_normalize_symref(op.data.symbol.sym, op.offset);
}

// Normalises the register references of one code list.
static void s_normalize_symrefs(ocode *list) {
  for (ocode *oc = list; oc; oc = oc->next) {
    if (oc->type == OC_BTFBS || oc->type == OC_BTFBC) {
      auto &bit = oc->data.branch.data;
      if (bit.src_type == SRC_SYM)
        s_normalize_symref(bit.sym, bit.offset);
      continue;
    }
    if (oc->type != OC_INST)
      continue;
    inst *ins = oc->data.inst.ins;
    InstType opcode = static_cast<InstType>(ins->opcode);
    if (opcode != BANKSEL && opcode != PAGESEL && hasOperandOne(opcode, _KRENH))
      s_normalize_operand(ins->operand[0]);
    switch (opcode) {
    case CALL:
    case GOTO:
      if (oc->next)
        oc = oc->next;
      break;
    case MOVFF:
      if (oc->next && oc->next->type == OC_INST) {
        oc = oc->next;
        s_normalize_operand(oc->data.inst.ins->operand[0]);
      }
      break;
    case LFSR:
      s_normalize_operand(ins->operand[1]);
      if (oc->next)
        oc = oc->next;
      break;
    default:
      break;
    }
  }
}

// True when the master record is a code section that holds code.
static bool s_is_code_section(const symbol_t *record) {
  return record->type == SYM_SECTION && record->section && record->section->kind == SCN_CODE &&
         record->section->code != nullptr;
}

// Calls `work` for every code section with code, in master-list order.
template <class F> static void s_for_code_sections(F work) {
  for (auto *slot = static_cast<symbol_t **>(list_first(master_symbol_list)); slot;
       slot = static_cast<symbol_t **>(list_next(slot)))
    if (s_is_code_section(*slot))
      work((*slot)->section);
}

// True for the marker elements that the function list drops.
static bool s_is_marker(const ocode *oc) {
  return oc->type == OC_NOP || oc->type == OC_FUNCTION || oc->type == OC_PUSH_TEMPS ||
         oc->type == OC_POP_TEMPS;
}

// Keeps only the functions of a section's list, without their marker
// elements, chained in order; returns the first function's begin.
static ocode *s_build_function_list(ocode *first) {
  ocode *head = nullptr;
  ocode *last_end = nullptr;
  ocode *oc = first;
  while (oc) {
    if (oc->type != OC_BFUNCT) {
      // Between functions: belongs to no function and is left out.
      ocode *next = oc->next;
      remove_instruction(oc);
      oc = next;
      continue;
    }
    ocode *begin = oc;
    ocode *p = begin->next;
    while (p && p->type != OC_EFUNCT) {
      ocode *next = p->next;
      if (s_is_marker(p))
        remove_instruction(p);
      p = next;
    }
    KR_ASSERT(p != nullptr);
    ocode *following = p->next;
    begin->prev = last_end;
    if (last_end)
      last_end->next = begin;
    else
      head = begin;
    p->next = nullptr;
    last_end = p;
    oc = following;
    if (oc)
      oc->prev = nullptr;
  }
  KR_ASSERT(head != nullptr);
  return head;
}

// CALL f followed by RETURN becomes GOTO f, and its stack-usage call entry
// a tail-jump entry.
static void s_post_process_peephole_optimizations(ocode *first) {
  for (ocode *oc = first; oc; oc = oc->next) {
    if (oc->type != OC_INST || oc->data.inst.ins->opcode != static_cast<int32_t>(CALL))
      continue;
    ocode *word2 = oc->next;
    KR_ASSERT(word2 && word2->type == OC_INST &&
              word2->data.inst.ins->opcode == static_cast<int32_t>(WORD2));
    ocode *ret = word2->next;
    if (!ret || ret->type != OC_INST || ret->data.inst.ins->opcode != static_cast<int32_t>(RETURN) ||
        oc->pinned || ret->pinned)
      continue;
    inst *call = oc->data.inst.ins;
    call->opcode = static_cast<int32_t>(GOTO);
    if (call->operand[0].type == SYMBOL_OP)
      call->operand[0].reloct = RELOCT_GOTO;
    std::memset(&call->operand[1], 0, sizeof call->operand[1]);
    word2->data.inst.ins->operand[0].reloct = RELOCT_WORD2;
    remove_instruction(ret);
    if (stk_analysis_flag)
      stk_mark_tail_jump(oc);
  }
}

void optimize_assembly() {
  s_apply_varlocate();
  s_for_code_sections([](section_t *scn) { s_normalize_symrefs(scn->code); });
  s_for_code_sections([](section_t *scn) {
    ocode *first = s_convert_literal_branches(scn->code);
    if (global_optimize_flag) {
      first = s_build_function_list(first);
      // The per-function passes and procedural abstraction are not built
      // yet: their code is left as generated.
      s_post_process_peephole_optimizations(first);
    }
    scn->code = s_resolve_branches(first);
  });
}
