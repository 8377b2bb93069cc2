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
  int32_t fsr;                   // ADDFSR, SUBFSR, LFSR on this number count; -1 none
  uint32_t literal_written[2];   // literal file addresses counted when written; {0, 0} none
  uint32_t literal_accessed[2];  // literal file addresses counted on any access
  const InstType *always;        // instructions that always change it; ended by 0; may be null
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

static const InstType s_fsr2_always[] = {ADDULNK, SUBULNK, PUSHL, static_cast<InstType>(0)};
static const InstType s_prod_always[] = {MULLW, MULWF, static_cast<InstType>(0)};
static const InstType s_tblptr_always[] = {
    TBLRDPOSTINC, TBLRDPOSTDEC, TBLRDPREINC, TBLWTPOSTINC, TBLWTPOSTDEC, TBLWTPREINC, static_cast<InstType>(0)};
static const InstType s_tablat_always[] = {TBLRD, TBLRDPOSTINC, TBLRDPOSTDEC, TBLRDPREINC,
                                           static_cast<InstType>(0)};

static const scan_rule s_function_call_rule = {s_none, nullptr, false,   -1,
                                               {0, 0}, {0, 0},  nullptr, call_effect::other_changes};
static const scan_rule s_fsr0_rule = {s_fsr0_written, s_fsr0_accessed, false,   0,
                                      {0xFE9, 0xFEA}, {0xFEC, 0xFEE},  nullptr, call_effect::any_may_change};
static const scan_rule s_fsr2_rule = {s_fsr2_written, s_fsr2_accessed, false,         2,
                                      {0xFD9, 0xFDA}, {0xFDC, 0xFDE},  s_fsr2_always, call_effect::any_changes};
static const scan_rule s_math_rule = {s_none,
                                      nullptr,
                                      genkr_math_data_scan.any_destination,
                                      -1,
                                      {0, 0},
                                      {0, 0},
                                      nullptr,
                                      genkr_math_data_scan.every_call ? call_effect::any_may_change
                                                                      : call_effect::other_may_change,
                                      true};
static const scan_rule s_prod_rule = {s_prod_written, nullptr, false,         -1,
                                      {0, 0},         {0, 0},  s_prod_always, call_effect::any_may_change};
static const scan_rule s_tblptr_rule = {
    s_tblptr_written, nullptr, false, -1, {0, 0}, {0, 0}, s_tblptr_always, call_effect::other_may_change};
static const scan_rule s_tblptru_rule = {
    s_tblptru_written, nullptr, false, -1, {0, 0}, {0, 0}, nullptr, call_effect::other_may_change};
static const scan_rule s_tablat_rule = {
    s_tablat_written, nullptr, false, -1, {0, 0}, {0, 0}, s_tablat_always, call_effect::other_may_change};
static const scan_rule s_pclath_rule = {s_pclath_written, nullptr, false,   -1,
                                        {0, 0},           {0, 0},  nullptr, call_effect::other_may_change};
static const scan_rule s_pclatu_rule = {s_pclatu_written, nullptr, false,   -1,
                                        {0, 0},           {0, 0},  nullptr, call_effect::other_may_change};

// Operations that always write their file operand.
static bool s_is_writing_operation(int32_t opcode) {
  switch (opcode) {
  case BCF:
  case BSF:
  case BTG:
  case CLRF:
  case MOVWF:
  case NEGF:
  case SETF:
    return true;
  default:
    return false;
  }
}

// Operations that only read their file operand.
static bool s_is_testing_operation(int32_t opcode) {
  switch (opcode) {
  case BTFSC:
  case BTFSS:
  case CPFSEQ:
  case CPFSGT:
  case CPFSLT:
  case MULWF:
  case TSTFSZ:
    return true;
  default:
    return false;
  }
}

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

// What a CALL, RCALL or CALLW means for the resource. A call whose target
// is not a support-routine symbol (a function, a label, or a literal address
// of in-line assembly) is a call of code that may change anything.
static int32_t s_call_result(const inst *ins, const scan_rule &rule) {
  const inst_operand &target = ins->operand[0];
  bool support = ins->opcode != CALLW && target.type == SYMBOL_OP && s_is_math_function(target.data.symbol.sym);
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

// Whether the opcode is in a list ended by 0.
static bool s_in_list(int32_t opcode, const InstType *list) {
  for (; list != nullptr && *list != 0; ++list)
    if (static_cast<int32_t>(*list) == opcode)
      return true;
  return false;
}

// What one instruction element means for the resource: 0, 1 or 2.
static int32_t s_instruction_result(const ocode *oc, const scan_rule &rule) {
  const inst *ins = oc->data.inst.ins;
  int32_t opcode = ins->opcode;
  const inst_operand &file = ins->operand[0];
  if (opcode == CALL || opcode == RCALL || opcode == CALLW)
    return s_call_result(ins, rule);
  if ((opcode == ADDFSR || opcode == SUBFSR || opcode == LFSR) && rule.fsr >= 0)
    return file.type == LITERAL_OP && file.data.literal == rule.fsr ? 1 : 0;
  if (s_in_list(opcode, rule.always))
    return 1;
  if (ikr_has_destination(opcode)) {
    const inst_operand &d = ins->operand[1];
    KR_ASSERT(d.type == LITERAL_OP);
    bool writes = d.data.literal == 1 || rule.any_destination;
    return (writes ? s_write_counts(file, rule) : s_read_counts(file, rule)) ? 1 : 0;
  }
  if (s_is_writing_operation(opcode))
    return s_write_counts(file, rule) ? 1 : 0;
  if (s_is_testing_operation(opcode))
    return s_read_counts(file, rule) ? 1 : 0;
  if (opcode == MOVFF || opcode == MOVSF) {
    const ocode *next = oc->next;
    KR_ASSERT(next != nullptr && next->type == OC_INST && next->data.inst.ins->opcode == WORD2);
    if (s_write_counts(next->data.inst.ins->operand[0], rule))
      return 1;
    return opcode == MOVFF && s_read_counts(file, rule) ? 1 : 0;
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
