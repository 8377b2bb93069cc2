// Translation in-process in the traditional build: the options its tests
// change set to the build's defaults around each test, and the module's
// variables looked up by name.
#pragma once

#include <string>

#include "driver/cmdline.h"
#include "driver/driver.h"
#include "symbols/symtbl.h"
#include "translate_fixture.h"

class TraditionalTranslateTest : public TranslateTest {
protected:
  void SetUp() override {
    TranslateTest::SetUp();
    ofile = "t.o";
    default_local_storage_class = AUTO;
    set_default_range(cfg_settings(), RAM_LOC, FAR_RANGE);
    stack_multi_bank_flag = 0;
  }
  void TearDown() override {
    default_local_storage_class = AUTO;
    set_default_range(cfg_settings(), RAM_LOC, FAR_RANGE);
    stack_multi_bank_flag = 0;
    ofile.clear();
    TranslateTest::TearDown();
  }

  // The variable of that name in the master list (the newest one).
  static symbol_t *master(const std::string &name) {
    symbol_t *found = nullptr;
    for (auto *p = static_cast<symbol_t **>(list_first(master_symbol_list)); p != nullptr;
         p = static_cast<symbol_t **>(list_next(p)))
      if ((*p)->type == VARIABLE && (*p)->name != nullptr && name == (*p)->name)
        found = *p;
    return found;
  }
};
