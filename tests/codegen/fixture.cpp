/*
 * Builds the symbols and initializers that the code-generator tests use, turns code lists into
 * text they can compare, and resets the generator's global state around each test. Symbols and
 * initializers are allocated zeroed and never freed, so code under test may keep pointers to them.
 */
#include "fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "std_regex.h"

#include "capture.h"
#include "codegen/genkr.h"
#include "codegen/genkr_symbols.h"
#include "common/cerror.h"
#include "device/mgproc.h"
#include "driver/cmdline.h"
#include "driver/driver.h"
#include "symbols/initializer.h"
#include "options/options.h"
#include "symbols/type.h"
#include "target/target.h"

// The name is copied, so the caller's string need not last. Fields not set here, such as the
// offset, start as 0.
symbol_t *make_variable(const char *name, uint32_t range) {
  auto *type = static_cast<type_t *>(std::calloc(1, sizeof(type_t)));
  type->type = BASIC_TYPE;
  type->data.bt = BT_CHAR;
  type->location = RAM_LOC;
  type->range = range;
  auto *sym = static_cast<symbol_t *>(std::calloc(1, sizeof(symbol_t)));
  sym->type = VARIABLE;
  sym->name = strdup(name);
  sym->data.var.type = type;
  return sym;
}

symbol_t *make_label(const char *name) {
  auto *sym = static_cast<symbol_t *>(std::calloc(1, sizeof(symbol_t)));
  sym->type = SYM_LABEL;
  sym->name = strdup(name);
  return sym;
}

std::vector<std::string> code_lines(const ocode *list) {
  std::vector<std::string> lines;
  for (const ocode *oc = list; oc; oc = oc->next) {
    if (oc->type == OC_INST)
      lines.push_back(inst_print(oc->data.inst.ins));
    else if (oc->type == OC_LABEL)
      lines.push_back("label:");
    else
      lines.push_back(print_element(oc));
  }
  return lines;
}

std::vector<std::string> code_text(const ocode *list) {
  std::vector<std::string> lines = code_lines(list);
  // Fresh labels are numbered, so "__tmplbl_12" becomes "L" and a listing does not depend on how
  // many labels came before.
  static const std::regex label("__tmplbl_[0-9]+");
  for (std::string &line : lines)
    line = std::regex_replace(line, label, "L");
  return lines;
}

int list_length(const ocode *list) {
  int n = 0;
  for (; list; list = list->next)
    n++;
  return n;
}

std::string print_element(const ocode *oc) {
  // The first flush sends out text already buffered, so it does not end up in the capture; the
  // second makes the element's own text reach it before take().
  std::fflush(stdout);
  StdoutCapture capture;
  printOcode(oc, 0);
  std::fflush(stdout);
  return capture.take();
}

// A basic type of `bt` with the signed bit as given.
static type_t *s_basic(uint32_t bt, uint8_t data2) {
  type_t *t = type_create();
  t->type = BASIC_TYPE;
  t->data.bt = bt;
  t->data2 = data2;
  t->location = RAM_LOC;
  t->range = FAR_RANGE;
  return t;
}

// The resets come before the module is begun, since it starts from empty symbol tables. The
// predefined types are made once, while char_type is null, and shared by later tests.
void CodegenTest::SetUp() {
  cerror_reset_for_tests();
  sym_reset_for_tests();
  sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
  set_default_range(cfg_settings(), ROM_LOC, NEAR_RANGE);
  pos_set_file("test.c");
  pos_set_line(1);
  if (char_type == nullptr) {
    char_type = s_basic(BT_CHAR, TYPE_SIGNED);
    int_type = s_basic(BT_INT, TYPE_SIGNED);
    short_long_int_type = s_basic(BT_INT, TYPE_SIGNED | TYPE_SHORT | TYPE_LONG);
    void_type = s_basic(BT_VOID, 0);
  }
  int part = 0;
  ASSERT_TRUE(convertDvsProcName("QX5170", &part));
  SetProcessor(part);
  // Code generation reads the part it is handed, as genInit hands it.
  genkr_keep_target(tgt_current());
  // These globals outlive a test, so each one is set again in case an earlier test changed it.
  optionR = 0;
  lfsr_valid = 1;
  stk_analysis_flag = 0;
  stack_multi_bank_flag = 0;
  fixture_mode_setup();
}

void CodegenTest::TearDown() {
  sym_reset_for_tests();
  cerror_reset_for_tests();
}

initializer_t *byte_initializers(const std::vector<int32_t> &values) {
  // tail points at the link to fill next, so items keep the order of the values; an empty vector
  // gives null.
  initializer_t *head = nullptr;
  initializer_t **tail = &head;
  for (int32_t v : values) {
    auto *item = static_cast<initializer_t *>(std::calloc(1, sizeof(initializer_t)));
    item->type = VALUE_INITIALIZER;
    item->data.value = v;
    *tail = item;
    tail = &item->next;
  }
  return head;
}
