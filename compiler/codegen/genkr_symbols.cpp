// The core's register symbols and the helpers that make the symbols of the
// code generator; each build adds its own library data and routines.
#include "codegen/genkr.h"
#include "codegen/genkr_symbols.h"

#include <cstring>

#include "common/cerror.h"
#include "symbols/symtbl.h"
#include "symbols/type.h"

symbol_t *BSRsym, *STATUSsym, *WREGsym;
symbol_t *FSR0sym, *FSR0Lsym, *FSR0Hsym, *INDF0sym, *PREINC0sym, *POSTINC0sym, *POSTDEC0sym;
symbol_t *FSR1sym, *FSR1Lsym, *FSR1Hsym, *INDF1sym, *POSTDEC1sym, *PREINC1sym, *POSTINC1sym;
symbol_t *FSR2sym, *FSR2Lsym, *FSR2Hsym, *INDF2sym, *PREINC2sym, *POSTINC2sym, *POSTDEC2sym;
symbol_t *PLUSW0sym, *PLUSW1sym, *PLUSW2sym;
symbol_t *PRODsym, *PRODLsym, *PRODHsym;
symbol_t *TBLPTRsym, *TBLPTRLsym, *TBLPTRHsym, *TBLPTRUsym, *TABLATsym;
symbol_t *PCLsym, *PCLATHsym, *PCLATUsym, *TOSsym, *STKPTRsym;
symbol_t *StackSym;
// The extended build's return-value registers (`__RETVAL0`); declared for both
// builds, made only by the extended one.
symbol_t *RETVALsym;
static symbol_t s_tblptr_deref_marker = [] {
  symbol_t marker{};
  marker.type = VARIABLE;
  marker.name = const_cast<char *>("*TBLPTR");
  return marker;
}();
symbol_t *TBLPTRDEREFsym = &s_tblptr_deref_marker;

namespace {
// Base type of a register symbol.
enum class Base { Char, Int, ShortLong };

// One row of the register table.
struct register_row {
  const char *name;
  Base base;
  bool is_volatile;
  symbol_t **global;
};

} // namespace

static const register_row s_registers[] = {
    {"BSR", Base::Char, false, &BSRsym},           {"STATUS", Base::Char, false, &STATUSsym},
    {"WREG", Base::Char, false, &WREGsym},         {"FSR0", Base::Int, false, &FSR0sym},
    {"FSR0L", Base::Char, false, &FSR0Lsym},       {"FSR0H", Base::Char, false, &FSR0Hsym},
    {"INDF0", Base::Char, false, &INDF0sym},       {"PREINC0", Base::Char, true, &PREINC0sym},
    {"POSTINC0", Base::Char, true, &POSTINC0sym},  {"POSTDEC0", Base::Char, true, &POSTDEC0sym},
    {"FSR1", Base::Int, false, &FSR1sym},          {"FSR1L", Base::Char, false, &FSR1Lsym},
    {"FSR1H", Base::Char, false, &FSR1Hsym},       {"INDF1", Base::Char, false, &INDF1sym},
    {"POSTDEC1", Base::Char, true, &POSTDEC1sym},  {"PREINC1", Base::Char, true, &PREINC1sym},
    {"POSTINC1", Base::Char, true, &POSTINC1sym},  {"FSR2", Base::Int, false, &FSR2sym},
    {"FSR2L", Base::Char, false, &FSR2Lsym},       {"FSR2H", Base::Char, false, &FSR2Hsym},
    {"INDF2", Base::Char, false, &INDF2sym},       {"PREINC2", Base::Char, true, &PREINC2sym},
    {"POSTINC2", Base::Char, true, &POSTINC2sym},  {"POSTDEC2", Base::Char, true, &POSTDEC2sym},
    {"PLUSW0", Base::Char, true, &PLUSW0sym},      {"PLUSW1", Base::Char, true, &PLUSW1sym},
    {"PLUSW2", Base::Char, true, &PLUSW2sym},      {"PROD", Base::Int, false, &PRODsym},
    {"PRODL", Base::Char, false, &PRODLsym},       {"PRODH", Base::Char, false, &PRODHsym},
    {"TBLPTR", Base::ShortLong, true, &TBLPTRsym}, {"TBLPTRL", Base::Char, true, &TBLPTRLsym},
    {"TBLPTRH", Base::Char, true, &TBLPTRHsym},    {"TBLPTRU", Base::Char, true, &TBLPTRUsym},
    {"TABLAT", Base::Char, true, &TABLATsym},      {"PCL", Base::Char, true, &PCLsym},
    {"PCLATH", Base::Char, true, &PCLATHsym},      {"PCLATU", Base::Char, true, &PCLATUsym},
    {"TOS", Base::ShortLong, false, &TOSsym},      {"STKPTR", Base::Char, true, &STKPTRsym},
};

// The predefined type a register row is based on.
static const type_t *s_base_type(Base base) {
  switch (base) {
  case Base::Int:
    return int_type;
  case Base::ShortLong:
    return short_long_int_type;
  default:
    return char_type;
  }
}

// Creates an extern symbol of `type` and declares it in the outermost scope.
symbol_t *genkr_make_extern(const char *name, type_t *type, symbol_t **global) {
  symbol_t *sym = sym_create_symbol(name, type, EXTERNAL_LINKAGE, EXTERN_SCLASS);
  *global = sym;
  return sym;
}

// Makes one register symbol: unsigned, in access RAM, volatile as the row says.
static void s_make_register(const register_row &row) {
  symbol_t *sym = genkr_make_extern(row.name, type_copy(s_base_type(row.base)), row.global);
  type_t *type = sym->data.var.type;
  type->location = RAM_LOC;
  type->range = NEAR_RANGE;
  type->data2 &= static_cast<uint8_t>(~TYPE_SIGNED);
  type->is_volatile = row.is_volatile ? 1 : 0;
  // The optimizer asks of every operand whether it is one of these.
  for (const char *prefix : {"INDF", "POSTINC", "POSTDEC", "PREINC", "PLUSW"})
    if (std::strncmp(row.name, prefix, std::strlen(prefix)) == 0)
      sym->indirect = 1;
  sym_declare_symbol(sym, 1, NO_LINENO);
}


// Makes one data symbol of the support library: a char in RAM of the given
// range; `is_unsigned` clears its signedness.
symbol_t *genkr_make_library_data(const char *name, uint32_t range, bool is_unsigned, symbol_t **global) {
  symbol_t *sym = genkr_make_extern(name, type_copy(char_type), global);
  sym->data.var.type->location = RAM_LOC;
  sym->data.var.type->range = range;
  if (is_unsigned)
    sym->data.var.type->data2 &= static_cast<uint8_t>(~TYPE_SIGNED);
  sym_declare_symbol(sym, 1, NO_LINENO);
  return sym;
}

// The settings of the unit being generated.
static const kr_options *s_options = nullptr;

void genkr_keep_options(const kr_options &options) { s_options = &options; }

const kr_options &gen_options() {
  KR_ASSERT(s_options != nullptr);
  return *s_options;
}

// The part the unit is generated for.
static const tgt_part *s_target = nullptr;

void genkr_keep_target(const tgt_part &target) { s_target = &target; }

const tgt_part &gen_target() {
  KR_ASSERT(s_target != nullptr);
  return *s_target;
}

void genkr_make_registers() {
  for (const register_row &row : s_registers)
    s_make_register(row);
  genkr_make_library_data("_stack", FAR_RANGE, false, &StackSym);
}

void genkr_make_routines(const genkr_routine *rows, size_t count, uint32_t range, uint32_t return_range) {
  type_t *type = type_create();
  type->type = FUNCTION_TYPE;
  type->location = ROM_LOC;
  type->range = range;
  type->is_const = 0;
  type->data2 |= TYPE_PROTOTYPED;
  type->next = type_copy(void_type);
  type->next->location = RAM_LOC;
  type->next->range = return_range;
  for (size_t i = 0; i < count; ++i) {
    symbol_t *sym = genkr_make_extern(rows[i].name, type_copy(type), rows[i].global);
    sym_declare_symbol(sym, 1, NO_LINENO);
  }
  type_free(type);
}

int32_t genkr_is_routine(const genkr_routine *rows, size_t count, const symbol_t *sym) {
  if (sym == nullptr)
    return 0;
  for (size_t i = 0; i < count; ++i)
    if (*rows[i].global == sym)
      return 1;
  return 0;
}
