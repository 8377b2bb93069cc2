// The extended build's support-library symbols: the 4-byte result area
// `__RETVAL0` and the 39 support routines.
#include "codegen/genkr.h"
#include "options/options.h"
#include "codegen/genkr_internal.h"
#include "codegen/genkr_symbols.h"

#include <iterator>

#include "symbols/symtbl.h"
#include "symbols/type.h"

// Sets up the symbols the code generator refers to in a unit and later tells whether a given
// symbol belongs to the support library. genInitSymbols keeps the settings, then makes the
// registers, the result area and the routines. One table of names and globals drives both the
// making and the recognition, so a routine added to it is covered by both. The queries compare
// symbol records, not names, so they only mean something once genInitSymbols has run.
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


// Null tells the caller that this build has no library register byte to lend as scratch.
symbol_t *okr_mul16_scratch() { return nullptr; }

// Each row gives the address of the global, not its value, because the globals are filled in only
// when genkr_make_routines walks the table.
static const genkr_routine s_routines[] = {
    {"__div08u", &__div08usym},       {"__div08s", &__div08ssym},       {"__mod08u", &__mod08usym},
    {"__mod08s", &__mod08ssym},       {"__div16u", &__div16usym},       {"__div16s", &__div16ssym},
    {"__mod16u", &__mod16usym},       {"__mod16s", &__mod16ssym},       {"__div24u", &__div24usym},
    {"__div24s", &__div24ssym},       {"__mod24u", &__mod24usym},       {"__mod24s", &__mod24ssym},
    {"__div32u", &__div32usym},       {"__div32s", &__div32ssym},       {"__mod32u", &__mod32usym},
    {"__mod32s", &__mod32ssym},       {"__mul16", &__mul16sym},         {"__mul24", &__mul24sym},
    {"__mul32", &__mul32sym},         {"__addFP", &__addFPsym},         {"__subFP", &__subFPsym},
    {"__mulFP", &__mulFPsym},         {"__divFP", &__divFPsym},         {"__castFP32", &__castFP32sym},
    {"__castFP24", &__castFP24sym},   {"__castFP16", &__castFP16sym},   {"__castFP08", &__castFP08sym},
    {"__cast32sFP", &__cast32sFPsym}, {"__cast24sFP", &__cast24sFPsym}, {"__cast16sFP", &__cast16sFPsym},
    {"__cast08sFP", &__cast08sFPsym}, {"__cast32uFP", &__cast32uFPsym}, {"__cast24uFP", &__cast24uFPsym},
    {"__cast16uFP", &__cast16uFPsym}, {"__cast08uFP", &__cast08uFPsym}, {"__ltFP", &__ltFPsym},
    {"__gtFP", &__gtFPsym},           {"__eqFP", &__eqFPsym},           {"__pow2x16", &pow2x16sym},
};

// The settings are kept first, so that gen_options and gen_target already answer for this unit
// while the symbols are made.
void genInitSymbols(const kr_options &options, const tgt_part &target) {
  genkr_keep_options(options);
  genkr_keep_target(target);
  genkr_make_registers();
  // The symbol is a single char although the result area has four bytes: bytes 1 to 3 are reached
  // as offsets from it, which is why okr_is_math_data accepts them.
  genkr_make_library_data("__RETVAL0", FAR_RANGE, false, &RETVALsym);
  genkr_make_routines(s_routines, std::size(s_routines), trnGetDefaultRange(options, ROM_LOC), FAR_RANGE);
}

int32_t s_is_math_function(const symbol_t *sym) {
  return genkr_is_routine(s_routines, std::size(s_routines), sym);
}

// Here the routines count as math symbols, while `__RETVAL0` does not; okr_is_math_data recognises
// that one.
int32_t s_is_math_symbol(const symbol_t *sym) { return s_is_math_function(sym); }

// Offset 3 is the last byte of the area, so offset 4 or -1 gives false. The null test keeps a null
// `sym` from matching a RETVALsym that is not set yet.
bool okr_is_math_data(const symbol_t *sym, int32_t offset) {
  return sym != nullptr && sym == RETVALsym && offset >= 0 && offset <= 3;
}
