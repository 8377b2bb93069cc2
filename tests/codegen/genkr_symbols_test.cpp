// Register, support-library data and routine symbols.
#include <string>
#include <vector>

#include "fixture.h"

#include "codegen/genkr.h"
#include "options/options.h"
#include "symbols/type.h"
#include "target/target.h"

namespace {

// Checks the symbols that genInitSymbols creates for code generation: processor registers,
// support-library data and support-library routines. Each test calls genInitSymbols itself with
// the current configuration and target, then inspects the resulting global symbol pointers. Memory
// ranges are the main contrast: registers must be near RAM, library data far RAM, and routines ROM
// of whatever default range was configured. That setting therefore has to be made before
// genInitSymbols runs. Tables pair the expected assembler name with the global pointer, so a
// pointer bound to the wrong symbol fails by name.
class GenkrSymbolsTest : public CodegenTest {};

// Size of a basic type in bytes, from its short/long bits.
int basic_size(const type_t *t) {
  if (t->data.bt == BT_CHAR)
    return 1;
  // Both length bits together mark the 3-byte integer, so this has to test for the pair; TBLPTR
  // and TOS rely on it.
  if ((t->data2 & TYPE_SHORT) && (t->data2 & TYPE_LONG))
    return 3;
  // Everything else counts as 2, including types of other widths, so the helper only tells apart
  // the sizes 1, 2 and 3 used in the register table.
  return 2;
}

TEST_F(GenkrSymbolsTest, RegistersAreUnsignedAccessBankSymbolsOfTheirWidth) {
  genInitSymbols(cfg_current(), tgt_current());
  // A 16-bit register is listed whole and by halves: PROD has size 2, PRODL and PRODH size 1.
  // Volatility varies within a family: INDF0 is plain, while POSTINC0, whose access also moves
  // FSR0, is volatile.
  struct row {
    const char *name;
    symbol_t *sym;
    int size;
    bool is_volatile;
  } rows[] = {
      {"BSR", BSRsym, 1, false},          {"STATUS", STATUSsym, 1, false},    {"WREG", WREGsym, 1, false},
      {"FSR0", FSR0sym, 2, false},        {"FSR0L", FSR0Lsym, 1, false},      {"FSR0H", FSR0Hsym, 1, false},
      {"INDF0", INDF0sym, 1, false},      {"PREINC0", PREINC0sym, 1, true},   {"POSTINC0", POSTINC0sym, 1, true},
      {"POSTDEC0", POSTDEC0sym, 1, true}, {"FSR1", FSR1sym, 2, false},        {"FSR1L", FSR1Lsym, 1, false},
      {"FSR1H", FSR1Hsym, 1, false},      {"INDF1", INDF1sym, 1, false},      {"POSTDEC1", POSTDEC1sym, 1, true},
      {"PREINC1", PREINC1sym, 1, true},   {"POSTINC1", POSTINC1sym, 1, true}, {"FSR2", FSR2sym, 2, false},
      {"FSR2L", FSR2Lsym, 1, false},      {"FSR2H", FSR2Hsym, 1, false},      {"INDF2", INDF2sym, 1, false},
      {"PREINC2", PREINC2sym, 1, true},   {"POSTINC2", POSTINC2sym, 1, true}, {"POSTDEC2", POSTDEC2sym, 1, true},
      {"PLUSW0", PLUSW0sym, 1, true},     {"PLUSW1", PLUSW1sym, 1, true},     {"PLUSW2", PLUSW2sym, 1, true},
      {"PROD", PRODsym, 2, false},        {"PRODL", PRODLsym, 1, false},      {"PRODH", PRODHsym, 1, false},
      {"TBLPTR", TBLPTRsym, 3, true},     {"TBLPTRL", TBLPTRLsym, 1, true},   {"TBLPTRH", TBLPTRHsym, 1, true},
      {"TBLPTRU", TBLPTRUsym, 1, true},   {"TABLAT", TABLATsym, 1, true},     {"PCL", PCLsym, 1, true},
      {"PCLATH", PCLATHsym, 1, true},     {"PCLATU", PCLATUsym, 1, true},     {"TOS", TOSsym, 3, false},
      {"STKPTR", STKPTRsym, 1, true},
  };
  for (const row &r : rows) {
    // Fatal, because the following checks dereference the pointer.
    ASSERT_NE(r.sym, nullptr) << r.name;
    EXPECT_STREQ(r.sym->name, r.name);
    EXPECT_EQ(r.sym->linkage, EXTERNAL_LINKAGE) << r.name;
    EXPECT_EQ(r.sym->data.var.sclass, EXTERN_SCLASS) << r.name;
    const type_t *t = r.sym->data.var.type;
    EXPECT_EQ(t->location, RAM_LOC) << r.name;
    EXPECT_EQ(t->range, NEAR_RANGE) << r.name;
    EXPECT_EQ(t->data2 & TYPE_SIGNED, 0) << r.name;
    EXPECT_EQ(t->is_volatile, r.is_volatile ? 1 : 0) << r.name;
    EXPECT_EQ(basic_size(t), r.size) << r.name;
    // A fresh copy each: changing one leaves the predefined types alone.
    EXPECT_NE(t, char_type);
    // Lookup must return the very same record, so code that finds a register by name and code that
    // uses the global pointer share one symbol.
    EXPECT_EQ(sym_lookup_sym(r.name, 0), r.sym) << r.name;
  }
  // The register symbols of the same base type do not share a type record.
  EXPECT_NE(WREGsym->data.var.type, STATUSsym->data.var.type);
  // The registers are unsigned chars made from a signed char_type; if the sign bit had been
  // cleared in the shared type instead of a copy, this would fail.
  EXPECT_EQ(char_type->data2 & TYPE_SIGNED, TYPE_SIGNED);
  // Being extern, none of the symbols is placed in a section.
  for (void *r = list_first(master_symbol_list); r != nullptr; r = list_next(r)) {
    // List elements hold symbol pointers, so list_first and list_next yield a pointer to a
    // pointer.
    const symbol_t *record = *static_cast<symbol_t **>(r);
    for (const row &reg : rows)
      EXPECT_NE(record, reg.sym) << reg.name;
  }
}

TEST_F(GenkrSymbolsTest, LibraryDataIsBankedAndKeepsTheCharSignedness) {
  genInitSymbols(cfg_current(), tgt_current());
  for (symbol_t *sym : {StackSym, RETVALsym}) {
    ASSERT_NE(sym, nullptr);
    EXPECT_EQ(sym->data.var.type->location, RAM_LOC);
    EXPECT_EQ(sym->data.var.type->range, FAR_RANGE);
    // Unlike the registers, these keep the sign bit.
    EXPECT_EQ(sym->data.var.type->data2 & TYPE_SIGNED, TYPE_SIGNED);
    EXPECT_EQ(sym->data.var.sclass, EXTERN_SCLASS);
  }
  EXPECT_STREQ(StackSym->name, "_stack");
  EXPECT_STREQ(RETVALsym->name, "__RETVAL0");
}

TEST_F(GenkrSymbolsTest, RoutinesArePrototypedVoidFunctionsOfTheDefaultRomRange) {
  // Must precede genInitSymbols, since the expected far range of the routine types comes from this
  // setting.
  set_default_range(cfg_settings(), ROM_LOC, FAR_RANGE);
  genInitSymbols(cfg_current(), tgt_current());
  struct row {
    const char *name;
    symbol_t *sym;
  } rows[] = {
      {"__div08u", __div08usym},       {"__div08s", __div08ssym},       {"__mod08u", __mod08usym},
      {"__mod08s", __mod08ssym},       {"__div16u", __div16usym},       {"__div16s", __div16ssym},
      {"__mod16u", __mod16usym},       {"__mod16s", __mod16ssym},       {"__div24u", __div24usym},
      {"__div24s", __div24ssym},       {"__mod24u", __mod24usym},       {"__mod24s", __mod24ssym},
      {"__div32u", __div32usym},       {"__div32s", __div32ssym},       {"__mod32u", __mod32usym},
      {"__mod32s", __mod32ssym},       {"__mul16", __mul16sym},         {"__mul24", __mul24sym},
      {"__mul32", __mul32sym},         {"__addFP", __addFPsym},         {"__subFP", __subFPsym},
      {"__mulFP", __mulFPsym},         {"__divFP", __divFPsym},         {"__castFP32", __castFP32sym},
      {"__castFP24", __castFP24sym},   {"__castFP16", __castFP16sym},   {"__castFP08", __castFP08sym},
      {"__cast32sFP", __cast32sFPsym}, {"__cast24sFP", __cast24sFPsym}, {"__cast16sFP", __cast16sFPsym},
      {"__cast08sFP", __cast08sFPsym}, {"__cast32uFP", __cast32uFPsym}, {"__cast24uFP", __cast24uFPsym},
      {"__cast16uFP", __cast16uFPsym}, {"__cast08uFP", __cast08uFPsym}, {"__ltFP", __ltFPsym},
      {"__gtFP", __gtFPsym},           {"__eqFP", __eqFPsym},           {"__pow2x16", pow2x16sym},
  };
  // Guards the table against a dropped or doubled row.
  EXPECT_EQ(sizeof rows / sizeof rows[0], 39u);
  // Types met so far; each new one is compared with all earlier ones, so the third routine is
  // checked against two.
  std::vector<const type_t *> seen;
  for (const row &r : rows) {
    ASSERT_NE(r.sym, nullptr) << r.name;
    EXPECT_STREQ(r.sym->name, r.name);
    EXPECT_EQ(r.sym->linkage, EXTERNAL_LINKAGE);
    EXPECT_EQ(r.sym->data.var.sclass, EXTERN_SCLASS);
    const type_t *t = r.sym->data.var.type;
    EXPECT_EQ(t->type, FUNCTION_TYPE) << r.name;
    EXPECT_EQ(t->location, ROM_LOC) << r.name;
    EXPECT_EQ(t->range, FAR_RANGE) << r.name;
    EXPECT_EQ(t->is_const, 0);
    EXPECT_EQ(t->data2 & TYPE_PROTOTYPED, TYPE_PROTOTYPED) << r.name;
    // For a function type, next is the return type, here void. It stays in far RAM although the
    // function itself is in ROM.
    ASSERT_NE(t->next, nullptr);
    EXPECT_EQ(t->next->data.bt, BT_VOID);
    EXPECT_EQ(t->next->location, RAM_LOC);
    EXPECT_EQ(t->next->range, FAR_RANGE);
    EXPECT_EQ(sym_lookup_sym(r.name, 0), r.sym) << r.name;
    for (const type_t *other : seen)
      EXPECT_NE(other, t) << r.name;
    seen.push_back(t);
  }
}

// Counterpart of the far-range test: with the near setting a routine must come out near, which
// rules out a fixed range. One routine serves as the sample.
TEST_F(GenkrSymbolsTest, TheRomRangeFollowsTheMemoryModel) {
  set_default_range(cfg_settings(), ROM_LOC, NEAR_RANGE);
  genInitSymbols(cfg_current(), tgt_current());
  EXPECT_EQ(__mul16sym->data.var.type->range, NEAR_RANGE);
}

} // namespace
