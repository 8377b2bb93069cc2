/*
 * Brings the compiler's global state to a known starting point before each object-writer test and
 * resets the symbols and diagnostics afterwards. SetUp builds the predefined types if they are not
 * there yet, starts an empty module, picks the processor and sets the option flags. The symbol
 * makers do not declare what they create, so a test that needs a symbol declared does that itself.
 */
#include "object_fixture.h"

#include <cstdlib>
#include <cstring>

#include "codegen/genkr.h"
#include "common/cerror.h"
#include "device/mgproc.h"
#include "driver/cmdline.h"
#include "driver/driver.h"
#if KR_EXTENDED_MODE
#include "codegen/stkusage.h"
#include "options/options.h"
#endif
#include "platform/platform.h"
#include "symbols/type.h"
#include "target/target.h"

symbol_t *make_variable(const char *name, uint32_t range) {
  type_t *type = type_create();
  type->type = BASIC_TYPE;
  type->data.bt = BT_CHAR;
  type->data2 = TYPE_SIGNED;
  type->location = RAM_LOC;
  type->range = range;
  return sym_create_symbol(name, type, EXTERNAL_LINKAGE, NO_SCLASS);
}

symbol_t *make_function(const char *name, uint8_t decl_flags) {
  type_t *type = type_create();
  type->type = FUNCTION_TYPE;
  type->data2 = TYPE_PROTOTYPED;
  // Needs void_type, so SetUp must have run before the first call.
  type->next = type_copy(void_type);
  symbol_t *f = sym_create_symbol(name, type, EXTERNAL_LINKAGE, NO_SCLASS);
  f->decl_flags = decl_flags;
  return f;
}

// A basic type of `bt` with the given bits, in data memory.
static type_t *s_basic(uint32_t bt, uint8_t data2) {
  type_t *t = type_create();
  t->type = BASIC_TYPE;
  t->data.bt = bt;
  t->data2 = data2;
  t->location = RAM_LOC;
  t->range = FAR_RANGE;
  return t;
}

// Empties the stack-usage list, which only the extended build keeps.
static void s_clear_stack_usage() {
#if KR_EXTENDED_MODE
  stk_free_list();
#endif
}

void ObjectTest::SetUp() {
  cerror_reset_for_tests();
  set_default_range(cfg_settings(), ROM_LOC, NEAR_RANGE);
  pos_set_file("t.c");
  pos_set_line(1);
  // char_type stands for all six types here: once it is set, the block is skipped and the others
  // are taken to be set too.
  if (char_type == nullptr) {
    char_type = s_basic(BT_CHAR, TYPE_SIGNED);
    unsigned_char_type = s_basic(BT_CHAR, 0);
    int_type = s_basic(BT_INT, TYPE_SIGNED);
    short_long_int_type = s_basic(BT_INT, TYPE_SIGNED | TYPE_SHORT | TYPE_LONG);
    long_int_type = s_basic(BT_INT, TYPE_SIGNED | TYPE_LONG);
    void_type = s_basic(BT_VOID, 0);
  }
  reset_symbols();
  int part = 0;
  ASSERT_TRUE(convertDvsProcName("QX5170", &part));
  SetProcessor(part);
  // Tests change some of these globals and TearDown does not put them back, so each test relies on
  // their being set here.
  optionR = 0;
  generic_processor_flag = 0;
  stk_analysis_flag = 0;
  emit_assembly_flag = 0;
  global_optimize_flag = 1;
  s_clear_stack_usage();
}

void ObjectTest::TearDown() {
  s_clear_stack_usage();
  sym_reset_for_tests();
  cerror_reset_for_tests();
}

void ObjectTest::reset_symbols() {
  sym_reset_for_tests();
  sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
  genInitSymbols(cfg_current(), tgt_current());
}

void ObjectTest::enter_source_file() { sym_enter_file(plat_full_path("t.c").c_str(), 1, "t.c", 0); }
