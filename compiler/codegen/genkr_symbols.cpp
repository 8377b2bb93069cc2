// Register, support-library data and routine symbols of the code generator.
#include "codegen/genkr.h"

#include "common/cerror.h"
#include "symbols/rom_range.h"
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
symbol_t *StackSym, *RETVALsym;
symbol_t *__div08usym, *__div08ssym, *__mod08usym, *__mod08ssym;
symbol_t *__div16usym, *__div16ssym, *__mod16usym, *__mod16ssym;
symbol_t *__div24usym, *__div24ssym, *__mod24usym, *__mod24ssym;
symbol_t *__div32usym, *__div32ssym, *__mod32usym, *__mod32ssym;
symbol_t *__mul16sym, *__mul24sym, *__mul32sym;
symbol_t *__addFPsym, *__subFPsym, *__mulFPsym, *__divFPsym;
symbol_t *__castFP32sym, *__castFP24sym, *__castFP16sym, *__castFP08sym;
symbol_t *__cast32sFPsym, *__cast24sFPsym, *__cast16sFPsym, *__cast08sFPsym;
symbol_t *__cast32uFPsym, *__cast24uFPsym, *__cast16uFPsym, *__cast08uFPsym;
symbol_t *__ltFPsym, *__gtFPsym, *__eqFPsym, *pow2x16sym;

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

// One routine of the support library.
struct routine_row {
  const char *name;
  symbol_t **global;
};
} // namespace

static const register_row s_registers[] = {
    {"BSR", Base::Char, false, &BSRsym},
    {"STATUS", Base::Char, false, &STATUSsym},
    {"WREG", Base::Char, false, &WREGsym},
    {"FSR0", Base::Int, false, &FSR0sym},
    {"FSR0L", Base::Char, false, &FSR0Lsym},
    {"FSR0H", Base::Char, false, &FSR0Hsym},
    {"INDF0", Base::Char, false, &INDF0sym},
    {"PREINC0", Base::Char, true, &PREINC0sym},
    {"POSTINC0", Base::Char, true, &POSTINC0sym},
    {"POSTDEC0", Base::Char, true, &POSTDEC0sym},
    {"FSR1", Base::Int, false, &FSR1sym},
    {"FSR1L", Base::Char, false, &FSR1Lsym},
    {"FSR1H", Base::Char, false, &FSR1Hsym},
    {"INDF1", Base::Char, false, &INDF1sym},
    {"POSTDEC1", Base::Char, true, &POSTDEC1sym},
    {"PREINC1", Base::Char, true, &PREINC1sym},
    {"POSTINC1", Base::Char, true, &POSTINC1sym},
    {"FSR2", Base::Int, false, &FSR2sym},
    {"FSR2L", Base::Char, false, &FSR2Lsym},
    {"FSR2H", Base::Char, false, &FSR2Hsym},
    {"INDF2", Base::Char, false, &INDF2sym},
    {"PREINC2", Base::Char, true, &PREINC2sym},
    {"POSTINC2", Base::Char, true, &POSTINC2sym},
    {"POSTDEC2", Base::Char, true, &POSTDEC2sym},
    {"PLUSW0", Base::Char, true, &PLUSW0sym},
    {"PLUSW1", Base::Char, true, &PLUSW1sym},
    {"PLUSW2", Base::Char, true, &PLUSW2sym},
    {"PROD", Base::Int, false, &PRODsym},
    {"PRODL", Base::Char, false, &PRODLsym},
    {"PRODH", Base::Char, false, &PRODHsym},
    {"TBLPTR", Base::ShortLong, true, &TBLPTRsym},
    {"TBLPTRL", Base::Char, true, &TBLPTRLsym},
    {"TBLPTRH", Base::Char, true, &TBLPTRHsym},
    {"TBLPTRU", Base::Char, true, &TBLPTRUsym},
    {"TABLAT", Base::Char, true, &TABLATsym},
    {"PCL", Base::Char, true, &PCLsym},
    {"PCLATH", Base::Char, true, &PCLATHsym},
    {"PCLATU", Base::Char, true, &PCLATUsym},
    {"TOS", Base::ShortLong, false, &TOSsym},
    {"STKPTR", Base::Char, true, &STKPTRsym},
};

static const routine_row s_routines[] = {
    {"__div08u", &__div08usym},     {"__div08s", &__div08ssym},     {"__mod08u", &__mod08usym},
    {"__mod08s", &__mod08ssym},     {"__div16u", &__div16usym},     {"__div16s", &__div16ssym},
    {"__mod16u", &__mod16usym},     {"__mod16s", &__mod16ssym},     {"__div24u", &__div24usym},
    {"__div24s", &__div24ssym},     {"__mod24u", &__mod24usym},     {"__mod24s", &__mod24ssym},
    {"__div32u", &__div32usym},     {"__div32s", &__div32ssym},     {"__mod32u", &__mod32usym},
    {"__mod32s", &__mod32ssym},     {"__mul16", &__mul16sym},       {"__mul24", &__mul24sym},
    {"__mul32", &__mul32sym},       {"__addFP", &__addFPsym},       {"__subFP", &__subFPsym},
    {"__mulFP", &__mulFPsym},       {"__divFP", &__divFPsym},       {"__castFP32", &__castFP32sym},
    {"__castFP24", &__castFP24sym}, {"__castFP16", &__castFP16sym}, {"__castFP08", &__castFP08sym},
    {"__cast32sFP", &__cast32sFPsym}, {"__cast24sFP", &__cast24sFPsym},
    {"__cast16sFP", &__cast16sFPsym}, {"__cast08sFP", &__cast08sFPsym},
    {"__cast32uFP", &__cast32uFPsym}, {"__cast24uFP", &__cast24uFPsym},
    {"__cast16uFP", &__cast16uFPsym}, {"__cast08uFP", &__cast08uFPsym},
    {"__ltFP", &__ltFPsym},         {"__gtFP", &__gtFPsym},         {"__eqFP", &__eqFPsym},
    {"__pow2x16", &pow2x16sym},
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
static symbol_t *s_make_extern(const char *name, type_t *type, symbol_t **global) {
  symbol_t *sym = sym_create_symbol(name, type, EXTERNAL_LINKAGE, EXTERN_SCLASS);
  *global = sym;
  return sym;
}

// Makes one register symbol: unsigned, in access RAM, volatile as the row says.
static void s_make_register(const register_row &row) {
  symbol_t *sym = s_make_extern(row.name, type_copy(s_base_type(row.base)), row.global);
  type_t *type = sym->data.var.type;
  type->location = RAM_LOC;
  type->range = NEAR_RANGE;
  type->data2 &= static_cast<uint8_t>(~TYPE_SIGNED);
  type->is_volatile = row.is_volatile ? 1 : 0;
  sym_declare_symbol(sym, 1, NO_LINENO);
}

// Makes one support-library data symbol: a char in banked RAM.
static void s_make_library_data(const char *name, symbol_t **global) {
  symbol_t *sym = s_make_extern(name, type_copy(char_type), global);
  sym->data.var.type->location = RAM_LOC;
  sym->data.var.type->range = FAR_RANGE;
  sym_declare_symbol(sym, 1, NO_LINENO);
}

// The function type shared (as copies) by the routine symbols: a prototyped
// void function in program memory of the memory model's default range.
static type_t *s_routine_type() {
  type_t *type = type_create();
  type->type = FUNCTION_TYPE;
  type->location = ROM_LOC;
  type->range = get_default_rom_range();
  type->is_const = 0;
  type->data2 |= TYPE_PROTOTYPED;
  type->next = type_copy(void_type);
  type->next->location = RAM_LOC;
  type->next->range = FAR_RANGE;
  return type;
}

void genInitSymbols() {
  for (const register_row &row : s_registers)
    s_make_register(row);
  s_make_library_data("_stack", &StackSym);
  s_make_library_data("__RETVAL0", &RETVALsym);
  type_t *routine_type = s_routine_type();
  for (const routine_row &row : s_routines) {
    symbol_t *sym = s_make_extern(row.name, type_copy(routine_type), row.global);
    sym_declare_symbol(sym, 1, NO_LINENO);
  }
  type_free(routine_type);
}

int32_t s_is_math_symbol(const symbol_t *sym) {
  if (sym == nullptr)
    return 0;
  for (const routine_row &row : s_routines)
    if (*row.global == sym)
      return 1;
  return 0;
}
