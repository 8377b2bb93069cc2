// The traditional build's symbols: the core's registers, `_stack`, the math
// library's registers in MATH_DATA and its 39 routines.
#include "codegen/genkr.h"
#include "codegen/genkr_internal.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/genkr_symbols.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

#include "common/cerror.h"
#include "options/options.h"
#include "symbols/symtbl.h"
#include "symbols/type.h"

// Sets up the symbols of a unit whose arithmetic goes through a library with fixed register bytes,
// and answers whether a symbol is one of those bytes or one of the routines. genInitSymbols keeps
// the settings, makes the core's registers, then the library's bytes, the flag byte in two views
// and the routines. The two tables serve both the making and the recognition; the flag symbols are
// in neither, so they are made and tested by hand. Recognition compares symbol records, so it
// depends on genInitSymbols having filled the globals.
symbol_t *AEXPsym, *BEXPsym, *AARGB0sym, *AARGB1sym, *AARGB2sym, *AARGB3sym, *AARGB4sym, *AARGB5sym, *AARGB6sym,
    *AARGB7sym, *BARGB0sym, *BARGB1sym, *BARGB2sym, *BARGB3sym, *REMB0sym, *REMB1sym, *REMB2sym, *REMB3sym,
    *TEMPsym, *TEMPB0sym, *TEMPB1sym, *TEMPB2sym, *TEMPB3sym;
// Two symbols for the flags: FPFLAGSsym is a plain char, FPFLAGSbitssym a struct that names the
// single bits.
symbol_t *FPFLAGSsym, *FPFLAGSbitssym;
symbol_t *FXD0808Usym, *FXD0808Ssym, *FXD1616Usym, *FXD1616Ssym, *FXD2424Usym, *FXD2424Ssym, *FXD3232Usym,
    *FXD3232Ssym, *FXM0808Usym, *FXM0808Ssym, *FXM1616Usym, *FXM1616Ssym, *FXM2424Usym, *FXM2424Ssym,
    *FXM3232Usym, *FXM3232Ssym, *FXM3232sym, *FPA32sym, *FPS32sym, *FPM32sym, *FPD32sym, *INT3232sym, *INT3224sym,
    *INT3216sym, *INT3208sym, *FLO3232Ssym, *FLO2432Ssym, *FLO1632Ssym, *FLO0832Ssym, *FLO3232Usym, *FLO2432Usym,
    *FLO1632Usym, *FLO0832Usym, *TALTB32sym, *TALEB32sym, *TAGTB32sym, *TAGEB32sym, *TAEQB32sym, *pow2x16sym;

// The library's register bytes other than the flags, in declaration order.
static const genkr_routine s_math_registers[] = {
    {"__AEXP", &AEXPsym},     {"__BEXP", &BEXPsym},     {"__AARGB0", &AARGB0sym}, {"__AARGB1", &AARGB1sym},
    {"__AARGB2", &AARGB2sym}, {"__AARGB3", &AARGB3sym}, {"__AARGB4", &AARGB4sym}, {"__AARGB5", &AARGB5sym},
    {"__AARGB6", &AARGB6sym}, {"__AARGB7", &AARGB7sym}, {"__BARGB0", &BARGB0sym}, {"__BARGB1", &BARGB1sym},
    {"__BARGB2", &BARGB2sym}, {"__BARGB3", &BARGB3sym}, {"__REMB0", &REMB0sym},   {"__REMB1", &REMB1sym},
    {"__REMB2", &REMB2sym},   {"__REMB3", &REMB3sym},   {"__TEMP", &TEMPsym},     {"__TEMPB0", &TEMPB0sym},
    {"__TEMPB1", &TEMPB1sym}, {"__TEMPB2", &TEMPB2sym}, {"__TEMPB3", &TEMPB3sym},
};

// The globals are reached through their addresses, since they get their values only when
// genkr_make_routines runs. Both users take the count from std::size, so a new row needs no other
// change here.
static const genkr_routine s_routines[] = {
    {"FXD0808U", &FXD0808Usym}, {"FXD0808S", &FXD0808Ssym}, {"FXD1616U", &FXD1616Usym},
    {"FXD1616S", &FXD1616Ssym}, {"FXD2424U", &FXD2424Usym}, {"FXD2424S", &FXD2424Ssym},
    {"FXD3232U", &FXD3232Usym}, {"FXD3232S", &FXD3232Ssym}, {"FXM0808U", &FXM0808Usym},
    {"FXM0808S", &FXM0808Ssym}, {"FXM1616U", &FXM1616Usym}, {"FXM1616S", &FXM1616Ssym},
    {"FXM2424U", &FXM2424Usym}, {"FXM2424S", &FXM2424Ssym}, {"FXM3232U", &FXM3232Usym},
    {"FXM3232S", &FXM3232Ssym}, {"FXM3232", &FXM3232sym},   {"FPA32", &FPA32sym},
    {"FPS32", &FPS32sym},       {"FPM32", &FPM32sym},       {"FPD32", &FPD32sym},
    {"INT3232", &INT3232sym},   {"INT3224", &INT3224sym},   {"INT3216", &INT3216sym},
    {"INT3208", &INT3208sym},   {"FLO3232S", &FLO3232Ssym}, {"FLO2432S", &FLO2432Ssym},
    {"FLO1632S", &FLO1632Ssym}, {"FLO0832S", &FLO0832Ssym}, {"FLO3232U", &FLO3232Usym},
    {"FLO2432U", &FLO2432Usym}, {"FLO1632U", &FLO1632Usym}, {"FLO0832U", &FLO0832Usym},
    {"TALTB32", &TALTB32sym},   {"TALEB32", &TALEB32sym},   {"TAGTB32", &TAGTB32sym},
    {"TAGEB32", &TAGEB32sym},   {"TAEQB32", &TAEQB32sym},   {"pow2x16", &pow2x16sym},
};

// The flag bits of `__FPFLAGSbits`, from bit 0 up.
static const char *const s_fpflags_bits[] = {"IOV", "FOV", "FUN", "FDZ", "NAN", "DOM", "RND", "SAT"};

// A copy of a string in the heap; out of memory is fatal.
static char *s_strdup(const char *text) {
  // One byte more than the length, for the terminating zero that strcpy writes.
  char *copy = static_cast<char *>(std::malloc(std::strlen(text) + 1));
  if (copy == nullptr)
    post_error(MSG_OUT_OF_MEMORY);
  return std::strcpy(copy, text);
}

// Builds the struct type directly from tag, definition and member records, since no source text
// declares it. It needs gen_options, so the unit's options have to be kept before the call.
type_t *s_define_fpflagsbits_type() {
  char tag_name[64];
  sym_get_fake_tag_name(tag_name, sizeof tag_name);
  tag_t *tag = sym_declare_tag(tag_name, STRUCT_TAG);
  // calloc leaves the fields that are not set below at zero, and the same holds for each member:
  // the last one's null `next` ends the list.
  auto *def = static_cast<sue_def_t *>(std::calloc(1, sizeof(sue_def_t)));
  if (def == nullptr)
    post_error(MSG_OUT_OF_MEMORY);
  def->type = STRUCT_TAG;
  // Eight one-bit fields at byte 0: the struct is the library's flag byte,
  // so sizeof and copies of it see one byte.
  def->size = 1;
  // `tail` points to the link to fill next: first the head in the definition, then the `next` of
  // the member just added. Members so stay in the order of the name table without a walk to the
  // end.
  su_member_t **tail = &def->data.su.members;
  for (uint32_t bit = 0; bit < std::size(s_fpflags_bits); ++bit) {
    auto *member = static_cast<su_member_t *>(std::calloc(1, sizeof(su_member_t)));
    if (member == nullptr)
      post_error(MSG_OUT_OF_MEMORY);
    member->name = s_strdup(s_fpflags_bits[bit]);
    // A copy for each member, because range, sign and bit position are changed below and char_type
    // itself is shared.
    member->type = type_copy(char_type);
    member->type->range = trnGetDefaultRange(gen_options(), RAM_LOC);
    // Unsigned whatever the plain char option says: a signed one-bit field would read as 0 or -1
    // instead of 0 or 1.
    member->type->data2 &= static_cast<uint8_t>(~TYPE_SIGNED);
    member->type->is_bitfield = 1;
    // The bit position is recorded in the type and again in the member, and the two have to agree.
    // "FDZ", at index 3, gets bit offset 3 and width 1 in both, at byte offset 0.
    member->type->bit_offset = bit;
    member->type->bit_width = 1;
    member->offset = 0;
    member->is_bitfield = 1;
    member->bit_offset = bit;
    member->bit_width = 1;
    *tail = member;
    tail = &member->next;
  }
  tag->type = def;
  type_t *type = type_create();
  type->type = SUE_TYPE;
  type->data.sue.tag = tag;
  // Volatile, because library code can change the flags without an assignment in the program, so a
  // value read earlier can't stand for a new read.
  type->is_volatile = 1;
  type->location = RAM_LOC;
  type->range = NEAR_RANGE;
  return type;
}

// The settings come first: s_define_fpflagsbits_type reads the options back through gen_options.
void genInitSymbols(const kr_options &options, const tgt_part &target) {
  genkr_keep_options(options);
  genkr_keep_target(target);
  genkr_make_registers();
  for (const genkr_routine &row : s_math_registers)
    genkr_make_library_data(row.name, NEAR_RANGE, true, row.global);
  // genkr_make_extern returns the symbol undeclared, which leaves room to set location, range and
  // sign in its type before sym_declare_symbol. The type is a copy, so char_type stays as it is.
  symbol_t *flags = genkr_make_extern("__FPFLAGS", type_copy(char_type), &FPFLAGSsym);
  type_t *type = flags->data.var.type;
  type->location = RAM_LOC;
  type->range = NEAR_RANGE;
  // This byte follows the plain char option, unlike the registers above, which are unsigned in
  // either case.
  if (options.plain_char_signed_flag)
    type->data2 |= TYPE_SIGNED;
  else
    type->data2 &= static_cast<uint8_t>(~TYPE_SIGNED);
  sym_declare_symbol(flags, 1, NO_LINENO);
  symbol_t *bits = genkr_make_extern("__FPFLAGSbits", s_define_fpflagsbits_type(), &FPFLAGSbitssym);
  sym_declare_symbol(bits, 1, NO_LINENO);
  // The routines' void result gets the default RAM range here, not a fixed one.
  genkr_make_routines(s_routines, std::size(s_routines), trnGetDefaultRange(options, ROM_LOC),
                      trnGetDefaultRange(options, RAM_LOC));
}

// Lends the library's `__AARGB1` byte as scratch; it is null until genInitSymbols has run.
symbol_t *okr_mul16_scratch() { return AARGB1sym; }

// Covers the library's data only, the flags included; the routines are left to s_is_math_function.
// The null test comes first because the flag globals are null before genInitSymbols and would
// match a null `sym`.
int32_t s_is_math_symbol(const symbol_t *sym) {
  if (sym == nullptr)
    return 0;
  return genkr_is_routine(s_math_registers, std::size(s_math_registers), sym) || sym == FPFLAGSsym ||
         sym == FPFLAGSbitssym;
}

int32_t s_is_math_function(const symbol_t *sym) {
  return genkr_is_routine(s_routines, std::size(s_routines), sym);
}

// The offset plays no part, since each of these symbols is a single byte.
bool okr_is_math_data(const symbol_t *sym, int32_t) { return s_is_math_symbol(sym) != 0; }
