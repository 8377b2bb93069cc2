// The assembly optimizer's driver: applies the varlocate requests, brings
// references to special-function registers into one form, and works the code
// sections one by one: branch conversion, the per-function loop,
// procedural abstraction, the post-peephole step and branch resolution.
#include "optimize/optkr.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "common/allocated.h"
#include "codegen/genkr.h"
#if KR_TRADITIONAL_MODE
#include "codegen/genkr_mathlib.h"
#endif
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "common/cerror.h"
#include "device/mginst_desc.h"
#include "options/options.h"
#include "front/varlocate.h"
#include "optimize/optkr_branch.h"
#if KR_EXTENDED_MODE
#include "codegen/stkusage.h"
#endif
#include "optimize/optkr_loop.h"
#include "symbols/symtbl.h"

// The settings of the optimization running.
static const kr_options *s_options = nullptr;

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
      sym->section_name = allocated(strdup(request->section));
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
    {&FSR0Hsym, 0, &FSR0Lsym, 1},     {&POSTINC0sym, 1, &INDF0sym, 0},  {&POSTDEC0sym, 1, &POSTINC0sym, 0},
    {&POSTDEC0sym, 2, &INDF0sym, 0},  {&FSR0sym, 0, &FSR0Lsym, 0},      {&FSR0sym, 1, &FSR0Lsym, 1},
    {&FSR1Hsym, 0, &FSR1Lsym, 1},     {&FSR1sym, 0, &FSR1Lsym, 0},      {&FSR1sym, 1, &FSR1Lsym, 1},
    {&FSR2Hsym, 0, &FSR2Lsym, 1},     {&FSR2sym, 0, &FSR2Lsym, 0},      {&FSR2sym, 1, &FSR2Lsym, 1},
    {&PRODHsym, 0, &PRODLsym, 1},     {&PRODsym, 0, &PRODLsym, 0},      {&PRODsym, 1, &PRODLsym, 1},
    {&TBLPTRHsym, 0, &TBLPTRLsym, 1}, {&TBLPTRUsym, 0, &TBLPTRLsym, 2},
};

#if KR_TRADITIONAL_MODE
// The rows of the math library's register block, which runs at ascending
// addresses __AARGB7 (also __REMB3), __AARGB6 (__REMB2), __AARGB5 (__REMB1),
// __AARGB4 (__REMB0), __AARGB3 .. __AARGB0, __AEXP, and __BARGB3 ..
// __BARGB0, __BEXP: every byte that a name plus offset reaches becomes its
// one canonical name at offset 0. For each __AARGBn in turn: the byte after
// it is __AEXP, the bytes n down to 1 after it are __AARGB(n-k); after
// __AARGB4 .. __AARGB7 come the rows of __REMB0 .. __REMB3, whose byte k is
// __AARGB(4+m-k). Then the same for __BARGB0 .. __BARGB3 and __BEXP.
static std::vector<symref_row> s_library_rows() {
  symbol_t **a[] = {&AARGB0sym, &AARGB1sym, &AARGB2sym, &AARGB3sym,
                    &AARGB4sym, &AARGB5sym, &AARGB6sym, &AARGB7sym};
  symbol_t **rem[] = {&REMB0sym, &REMB1sym, &REMB2sym, &REMB3sym};
  symbol_t **b[] = {&BARGB0sym, &BARGB1sym, &BARGB2sym, &BARGB3sym};
  std::vector<symref_row> rows;
  for (int n = 0; n < 8; n++) {
    rows.push_back({a[n], n + 1, &AEXPsym, 0});
    for (int k = n; k >= 1; k--)
      rows.push_back({a[n], k, a[n - k], 0});
    if (n >= 4) {
      int m = n - 4;
      for (int k = m; k >= 0; k--)
        rows.push_back({rem[m], k, a[4 + m - k], 0});
    }
  }
  for (int n = 0; n < 4; n++) {
    rows.push_back({b[n], n + 1, &BEXPsym, 0});
    for (int k = n; k >= 1; k--)
      rows.push_back({b[n], k, b[n - k], 0});
  }
  return rows;
}
#endif

// The rows by the symbol they rewrite, each symbol's in their order (the
// registers' before the traditional build's rows of the math library), for
// one run of the optimizer: the registers' records are fixed by then, and
// every operand of the file is looked up.
static std::unordered_map<const symbol_t *, std::vector<const symref_row *>> s_rows_of_symbol;

static void s_index_symref_rows() {
  s_rows_of_symbol.clear();
  if (*s_symref_rows[0].from == nullptr)
    return;
  for (const symref_row &row : s_symref_rows)
    s_rows_of_symbol[*row.from].push_back(&row);
#if KR_TRADITIONAL_MODE
  static const std::vector<symref_row> library_rows = s_library_rows();
  for (const symref_row &row : library_rows)
    if (*row.from != nullptr) // the library's rows never rewrite a reference without a symbol
      s_rows_of_symbol[*row.from].push_back(&row);
#endif
}

// Rewrites one (symbol, offset) reference through the first row that names
// it.
static void s_normalize_symref(symbol_t *&sym, int32_t &offset) {
  auto at = s_rows_of_symbol.find(sym);
  if (at == s_rows_of_symbol.end())
    return;
  for (const symref_row *row : at->second)
    if (offset == row->from_offset) {
      sym = *row->to;
      offset = row->to_offset;
      return;
    }
}

// Normalises a symbol operand.
static void s_normalize_operand(inst_operand &op) {
  if (op.type == SYMBOL_OP)
    s_normalize_symref(op.data.symbol.sym, op.offset);
}

// True when the second word of the instruction carries the other bits of
// one of its first word's operands.
static bool s_word2_continues_operand(const MgInstDesc *desc) {
  for (const MgDescOperand &op : desc->op)
    if (op.field && op.word2)
      return true;
  return false;
}

// Normalises the register references of one code list.
static void s_normalize_symrefs(ocode *list) {
  for (ocode *oc = list; oc; oc = oc->next) {
    if (ocode_is_bit_test_kind(oc->type)) {
      auto &bit = oc->data.branch.data;
      if (ocode_bit_test_on_symbol(oc))
        s_normalize_symref(bit.sym, bit.offset);
      continue;
    }
    if (oc->type != OC_INST)
      continue;
    inst *ins = oc->data.inst.ins;
    const MgInstDesc *desc = ikr_desc(ins->opcode);
    if (desc == nullptr) // BANKSEL and PAGESEL name no register to normalise
      continue;
    if (desc->op[0].role != MG_ROLE_NONE)
      s_normalize_operand(ins->operand[0]);
    // The address that LFSR loads is a reference too.
    int high = mgDescOperandIndex(desc, MG_ROLE_LITERAL_HIGH);
    if (high > 0)
      s_normalize_operand(ins->operand[high]);
    // A second word that carries the rest of a first-word operand has been
    // seen with it; one that carries an operand of its own (the moves'
    // destination) is normalised when the loop reaches it.
    if (desc->words == 2 && s_word2_continues_operand(desc) && oc->next)
      oc = oc->next;
  }
}

// True when the master record is a code section that holds code.
static bool s_is_code_section(const symbol_t *record) {
  return record->type == SYM_SECTION && record->section && record->section->kind == SCN_CODE &&
         record->section->code != nullptr;
}

// Calls `work` with the master record of every code section with code, in
// master-list order.
template <class F> static void s_for_code_sections(F work) {
  for (auto *slot = static_cast<symbol_t **>(list_first(master_symbol_list)); slot;
       slot = static_cast<symbol_t **>(list_next(slot)))
    if (s_is_code_section(*slot))
      work(*slot);
}

// True for the marker elements that the function list drops.
static bool s_is_marker(const ocode *oc) {
  return oc->type == OC_NOP || oc->type == OC_FUNCTION || oc->type == OC_PUSH_TEMPS || oc->type == OC_POP_TEMPS;
}

// One function of a section: its symbol and its begin element.
struct opt_function {
  symbol_t *sym;
  ocode *begin;
};

// Cuts a section's list into its functions, without their marker elements,
// each chain cut loose from its neighbours. Markers between functions are
// dropped; code or a label there belongs to no function and is an internal
// error.
static std::vector<opt_function> s_build_function_list(ocode *first) {
  std::vector<opt_function> functions;
  ocode *oc = first;
  while (oc) {
    if (oc->type != OC_BFUNCT) {
      KR_ASSERT(s_is_marker(oc)); // code outside every function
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
    oc = p->next;
    if (begin->prev)
      begin->prev->next = nullptr;
    begin->prev = nullptr;
    p->next = nullptr;
    if (oc)
      oc->prev = nullptr;
    functions.push_back({begin->data.funct.sym, begin});
  }
  KR_ASSERT(!functions.empty());
  return functions;
}

// Chains the functions again in order; returns the first begin element.
static ocode *s_chain_functions(const std::vector<opt_function> &functions) {
  ocode *last_end = nullptr;
  for (const opt_function &f : functions) {
    if (last_end) {
      last_end->next = f.begin;
      f.begin->prev = last_end;
    }
    last_end = f.begin;
    while (last_end->next)
      last_end = last_end->next;
  }
  return functions.front().begin;
}

// True when the instruction operand is a literal that is not zero (a set
// fast bit).
static bool s_literal_set(const inst_operand &op) { return op.type == LITERAL_OP && op.data.literal != 0; }

// Words an element takes at least: 1 for an instruction word or a
// pseudo-branch, 0 for anything else.
static int32_t s_min_instruction_size(const ocode *oc) {
  return oc->type == OC_INST || ocode_is_pseudo_branch(oc) ? 1 : 0;
}

// True for an in-line assembly branch whose operand is a word distance.
static bool s_is_literal_distance_branch(const ocode *oc) {
  if (oc->type != OC_INST || !oc->data.inst.ins->is_inline || oc->data.inst.ins->operand[0].type != LITERAL_OP)
    return false;
  const MgInstDesc *desc = ikr_desc(oc->data.inst.ins->opcode);
  return desc != nullptr && mgDescOperandIndex(desc, MG_ROLE_RELATIVE) == 0;
}

// True when some literal-distance branch of the function that begins at
// `begin` may jump over or to `ret`, so that removing it would move where
// the branch lands. Distances are counted with the smallest size of each
// element, so that an undecided pseudo-branch cannot hide a crossing.
static bool s_literal_branch_reaches(ocode *begin, const ocode *ret) {
  int32_t ret_pos = 0;
  int32_t pos = 0;
  for (const ocode *oc = begin; oc && oc->type != OC_EFUNCT; oc = oc->next) {
    if (oc == ret)
      ret_pos = pos;
    pos += s_min_instruction_size(oc);
  }
  pos = 0;
  for (const ocode *oc = begin; oc && oc->type != OC_EFUNCT; oc = oc->next) {
    if (s_is_literal_distance_branch(oc)) {
      int32_t n = oc->data.inst.ins->operand[0].data.literal;
      if (n >= 0 && ret_pos > pos && ret_pos - pos <= n + 1)
        return true; // the RETURN lies in the jump's span or is its target
      if (n < 0 && ret_pos < pos && pos - ret_pos <= -n - 1)
        return true;
    }
    pos += s_min_instruction_size(oc);
  }
  return false;
}

// True when CALL `call` (with its second word) and the RETURN after it may
// become one jump: neither pinned nor fast (the shadow registers that a
// fast call and return save and restore would be lost), no skip in front
// of the CALL, and in a function with in-line assembly no literal distance
// that removing the RETURN would move.
static bool s_can_join_call_return(const ocode *call, const ocode *ret, ocode *begin, bool in_asm) {
  if (call->pinned || ret->pinned)
    return false;
  if (s_literal_set(call->data.inst.ins->operand[1]) || s_literal_set(ret->data.inst.ins->operand[0]))
    return false;
  if (call->prev && is_skip_conditional(call->prev))
    return false;
  return !(in_asm && begin && s_literal_branch_reaches(begin, ret));
}

// CALL f followed by RETURN becomes GOTO f, and in the extended build its
// stack-usage call entry a tail-jump entry (the traditional build keeps no
// stack-usage list).
static void s_post_process_peephole_optimizations(ocode *first) {
  ocode *begin = nullptr;
  bool in_asm = false;
  for (ocode *oc = first; oc; oc = oc->next) {
    if (oc->type == OC_BFUNCT) {
      begin = oc;
      in_asm = oc->data.funct.sym && (oc->data.funct.sym->decl_flags & DECL_HAS_ASM);
    }
    if (oc->type != OC_INST || oc->data.inst.ins->opcode != static_cast<int32_t>(CALL))
      continue;
    ocode *word2 = oc->next;
    KR_ASSERT(word2 && word2->type == OC_INST && word2->data.inst.ins->opcode == static_cast<int32_t>(WORD2));
    ocode *ret = word2->next;
    if (!ret || ret->type != OC_INST || ret->data.inst.ins->opcode != static_cast<int32_t>(RETURN) ||
        !s_can_join_call_return(oc, ret, begin, in_asm))
      continue;
    inst *call = oc->data.inst.ins;
    call->opcode = static_cast<int32_t>(GOTO);
    if (call->operand[0].type == SYMBOL_OP)
      call->operand[0].reloct = RELOCT_GOTO;
    std::memset(&call->operand[1], 0, sizeof call->operand[1]);
    word2->data.inst.ins->operand[0].reloct = RELOCT_WORD2;
    remove_instruction(ret);
#if KR_EXTENDED_MODE
    if (s_options->stk_analysis_flag)
      stk_mark_tail_jump(oc);
#endif
  }
}

// Branch conversion, the optimisation of the section's functions (those
// with in-line assembly left as written), procedural abstraction, the
// post-peephole step and branch resolution of one code section.
static void s_optimize_section(symbol_t *record) {
  section_t *scn = record->section;
  ocode *first = s_convert_literal_branches(scn->code);
  if (s_options->global_optimize_flag) {
    std::vector<opt_function> functions = s_build_function_list(first);
    for (const opt_function &f : functions)
      if (!(f.sym && (f.sym->decl_flags & DECL_HAS_ASM)))
        s_optimize_function(f.begin, *s_options);
    first = s_chain_functions(functions);
    if (s_options->do_procedural_abstraction)
      for (int i = 0; i < s_options->procedural_abstraction_count; i++)
        if (!opt_procedural_abstraction(record, first, *s_options))
          break;
    s_post_process_peephole_optimizations(first);
  }
  scn->code = s_resolve_branches(first);
}

void optimize_assembly(const kr_options &options) {
  s_options = &options;
  s_apply_varlocate();
  s_index_symref_rows();
  s_for_code_sections([](symbol_t *record) { s_normalize_symrefs(record->section->code); });
  s_for_code_sections(s_optimize_section);
  s_options = nullptr;
}
