// The body scanners of the interrupt context saving: which resources the
// finished code of an interrupt service routine changes, by itself or
// through the code it calls.
#include "codegen/genkr_interrupt.h"

#include <climits>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "common/cerror.h"

namespace {

// A register byte named by a symbol plus an offset within [low, high].
struct register_name {
  symbol_t *const *sym; // address of the register symbol's global
  int32_t low;
  int32_t high;
};

// What the calls of the body mean for a resource.
enum class call_effect {
  none,             // calls do not count
  other_may_change, // 2 for a call of anything but a support routine
  any_may_change,   // 2 for every call, support routines included
  any_changes,      // 1 for every call
  other_changes,    // 1 for a call of anything but a support routine
};

// How one resource is found in the code.
struct scan_rule {
  const register_name *written;  // changed by a write; ended by a null symbol
  const register_name *accessed; // changed by any access (the pointer steps); may be null
  bool any_destination;          // a destination operation counts whatever its destination bit
  int32_t fsr;                   // a write of the FSR that an fsr operand names counts for this number; -1 none
  uint32_t literal_written[2];   // literal file addresses counted when written; {0, 0} none
  uint32_t literal_accessed[2];  // literal file addresses counted on any access
  MgEffects always;              // what an instruction writes that always changes it; 0 none
  call_effect calls;
  bool math_data = false; // the support library's working data counts as written
};

} // namespace

constexpr int32_t ANY_LOW = INT32_MIN;
constexpr int32_t ANY_HIGH = INT32_MAX;

static const register_name s_fsr0_written[] = {{&FSR0sym, 0, 1},
                                               {&FSR0Lsym, 0, 1},
                                               {&FSR0Hsym, 0, 0},
                                               {nullptr, 0, 0}};
static const register_name s_fsr0_accessed[] = {{&PREINC0sym, 0, 0},
                                                {&POSTINC0sym, 0, 0},
                                                {&POSTDEC0sym, 0, 0},
                                                {nullptr, 0, 0}};
static const register_name s_fsr2_written[] = {{&FSR2sym, 0, 1},
                                               {&FSR2Lsym, 0, 1},
                                               {&FSR2Hsym, 0, 0},
                                               {nullptr, 0, 0}};
static const register_name s_fsr2_accessed[] = {{&PREINC2sym, 0, 0},
                                                {&POSTINC2sym, 0, 0},
                                                {&POSTDEC2sym, 0, 0},
                                                {nullptr, 0, 0}};
static const register_name s_prod_written[] = {{&PRODsym, 0, 1},
                                               {&PRODLsym, 0, 1},
                                               {&PRODHsym, 0, 0},
                                               {nullptr, 0, 0}};
static const register_name s_tblptr_written[] = {{&TBLPTRsym, 0, 1},
                                                 {&TBLPTRLsym, 0, 1},
                                                 {&TBLPTRHsym, 0, 0},
                                                 {nullptr, 0, 0}};
static const register_name s_tblptru_written[] = {{&TBLPTRUsym, ANY_LOW, ANY_HIGH},
                                                  {&TBLPTRsym, 2, 2},
                                                  {&TBLPTRLsym, 2, 2},
                                                  {&TBLPTRHsym, 1, 1},
                                                  {nullptr, 0, 0}};
static const register_name s_tablat_written[] = {{&TABLATsym, 0, 0}, {nullptr, 0, 0}};
static const register_name s_pclath_written[] = {{&PCLATHsym, 0, 0}, {nullptr, 0, 0}};
static const register_name s_pclatu_written[] = {{&PCLATUsym, ANY_LOW, ANY_HIGH},
                                                 {&PCLATHsym, 1, 1},
                                                 {nullptr, 0, 0}};
static const register_name s_none[] = {{nullptr, 0, 0}};

static const scan_rule s_function_call_rule = {s_none, nullptr, false, -1,
                                               {0, 0}, {0, 0},  0,     call_effect::other_changes};
static const scan_rule s_fsr0_rule = {s_fsr0_written, s_fsr0_accessed, false, 0,
                                      {0xFE9, 0xFEA}, {0xFEC, 0xFEE},  0,     call_effect::any_may_change};
static const scan_rule s_fsr2_rule = {s_fsr2_written, s_fsr2_accessed, false,      2,
                                      {0xFD9, 0xFDA}, {0xFDC, 0xFDE},  MG_FX_FSR2, call_effect::any_changes};
static const scan_rule s_math_rule = {s_none,
                                      nullptr,
                                      genkr_math_data_scan.any_destination,
                                      -1,
                                      {0, 0},
                                      {0, 0},
                                      0,
                                      genkr_math_data_scan.every_call ? call_effect::any_may_change
                                                                      : call_effect::other_may_change,
                                      true};
static const scan_rule s_prod_rule = {s_prod_written, nullptr, false,      -1,
                                      {0, 0},         {0, 0},  MG_FX_PROD, call_effect::any_may_change};
static const scan_rule s_tblptr_rule = {s_tblptr_written, nullptr, false,        -1,
                                        {0, 0},           {0, 0},  MG_FX_TBLPTR, call_effect::other_may_change};
static const scan_rule s_tblptru_rule = {
    s_tblptru_written, nullptr, false, -1, {0, 0}, {0, 0}, 0, call_effect::other_may_change};
static const scan_rule s_tablat_rule = {s_tablat_written, nullptr, false,        -1,
                                        {0, 0},           {0, 0},  MG_FX_TABLAT, call_effect::other_may_change};
static const scan_rule s_pclath_rule = {s_pclath_written, nullptr, false, -1,
                                        {0, 0},           {0, 0},  0,     call_effect::other_may_change};
static const scan_rule s_pclatu_rule = {s_pclatu_written, nullptr, false, -1,
                                        {0, 0},           {0, 0},  0,     call_effect::other_may_change};

// Whether the operand is a symbol operand naming one of the register bytes.
static bool s_names(const inst_operand &op, const register_name *names) {
  if (op.type != SYMBOL_OP || names == nullptr)
    return false;
  for (const register_name *n = names; n->sym != nullptr; ++n)
    if (op.data.symbol.sym == *n->sym && op.offset >= n->low && op.offset <= n->high)
      return true;
  return false;
}

// Whether the operand is a literal file address within the range.
static bool s_literal_in(const inst_operand &op, const uint32_t range[2]) {
  if (op.type != LITERAL_OP || range[1] == 0)
    return false;
  uint32_t value = static_cast<uint32_t>(op.data.literal);
  return value >= range[0] && value <= range[1];
}

// Whether writing the operand changes the resource.
static bool s_write_counts(const inst_operand &op, const scan_rule &rule) {
  if (rule.math_data && op.type == SYMBOL_OP && okr_is_math_data(op.data.symbol.sym, op.offset))
    return true;
  return s_names(op, rule.written) || s_literal_in(op, rule.literal_written) || s_names(op, rule.accessed) ||
         s_literal_in(op, rule.literal_accessed);
}

// Whether reading the operand changes the resource (a pointer step).
static bool s_read_counts(const inst_operand &op, const scan_rule &rule) {
  return s_names(op, rule.accessed) || s_literal_in(op, rule.literal_accessed);
}

// What a call means for the resource. A call whose target is not a
// support-routine symbol (a function, a label, a literal address of in-line
// assembly, or W's address for a call without a target) is a call of code
// that may change anything.
static int32_t s_call_result(const inst *ins, const MgInstDesc *desc, const scan_rule &rule) {
  int target_index = mgDescOperandIndex(desc, MG_ROLE_ABSOLUTE);
  if (target_index < 0)
    target_index = mgDescOperandIndex(desc, MG_ROLE_RELATIVE);
  bool support = false;
  if (target_index >= 0) {
    const inst_operand &target = ins->operand[target_index];
    support = target.type == SYMBOL_OP && s_is_math_function(target.data.symbol.sym);
  }
  switch (rule.calls) {
  case call_effect::other_may_change:
    return support ? 0 : 2;
  case call_effect::any_may_change:
    return 2;
  case call_effect::any_changes:
    return 1;
  case call_effect::other_changes:
    return support ? 0 : 1;
  default:
    return 0;
  }
}

// What one instruction element means for the resource: 0, 1 or 2.
static int32_t s_instruction_result(const ocode *oc, const scan_rule &rule) {
  const inst *ins = oc->data.inst.ins;
  const MgInstDesc *desc = ikr_desc(ins->opcode);
  if (desc == nullptr)
    return 0;
  if (desc->flow == MG_FLOW_CALL)
    return s_call_result(ins, desc, rule);
  int fsr_index = mgDescOperandIndex(desc, MG_ROLE_FSR);
  if ((desc->writes & MG_FX_FSRN) && fsr_index >= 0 && rule.fsr >= 0) {
    const inst_operand &fsr = ins->operand[fsr_index];
    return fsr.type == LITERAL_OP && fsr.data.literal == rule.fsr ? 1 : 0;
  }
  if (desc->writes & rule.always)
    return 1;
  int file_index = mgDescOperandIndex(desc, MG_ROLE_FILE);
  if (file_index >= 0) {
    const inst_operand &file = ins->operand[file_index];
    int d_index = mgDescOperandIndex(desc, MG_ROLE_DEST);
    if (d_index >= 0)
      KR_ASSERT(ins->operand[d_index].type == LITERAL_OP);
    bool writes = (ikr_writes(ins) & MG_FX_F) || (d_index >= 0 && rule.any_destination);
    if (writes)
      return s_write_counts(file, rule) ? 1 : 0;
    return (desc->reads & MG_FX_F) && s_read_counts(file, rule) ? 1 : 0;
  }
  // A move's destination address is its second word's operand; that of MOVSS
  // is a frame offset, no address.
  if ((desc->writes & MG_FX_DST) && mgDescOperandIndex(desc, MG_ROLE_DESTINATION) >= 0) {
    const ocode *next = oc->next;
    KR_ASSERT(next != nullptr && next->type == OC_INST && next->data.inst.ins->opcode == WORD2);
    if (s_write_counts(next->data.inst.ins->operand[0], rule))
      return 1;
    int source_index = mgDescOperandIndex(desc, MG_ROLE_SOURCE);
    return source_index >= 0 && s_read_counts(ins->operand[source_index], rule) ? 1 : 0;
  }
  return 0;
}

// Walks the body up to its end or a function begin: 1 as soon as an
// instruction changes the resource, else 2 when a call may, else 0.
static int32_t s_scan(const ocode *body, const scan_rule &rule) {
  KR_ASSERT(body != nullptr);
  int32_t result = 0;
  for (const ocode *oc = body; oc != nullptr && oc->type != OC_BFUNCT; oc = oc->next) {
    if (oc->type != OC_INST)
      continue;
    int32_t r = s_instruction_result(oc, rule);
    if (r == 1)
      return 1;
    if (r == 2)
      result = 2;
  }
  return result;
}

int32_t s_does_make_function_call(const ocode *body) { return s_scan(body, s_function_call_rule); }
int32_t s_does_change_FSR0(const ocode *body) { return s_scan(body, s_fsr0_rule); }
int32_t s_does_change_FSR2(const ocode *body) { return s_scan(body, s_fsr2_rule); }
int32_t s_does_change_MATH_DATA(const ocode *body) { return s_scan(body, s_math_rule); }
int32_t s_does_change_TBLPTR(const ocode *body) { return s_scan(body, s_tblptr_rule); }
int32_t s_does_change_TBLPTRU(const ocode *body) { return s_scan(body, s_tblptru_rule); }
int32_t s_does_change_TABLAT(const ocode *body) { return s_scan(body, s_tablat_rule); }
int32_t s_does_change_PROD(const ocode *body) { return s_scan(body, s_prod_rule); }
int32_t s_does_change_PCLAT(const ocode *body) { return s_scan(body, s_pclath_rule); }
int32_t s_does_change_PCLATU(const ocode *body) { return s_scan(body, s_pclatu_rule); }
