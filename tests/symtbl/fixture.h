// A fresh symbol-table module for each test, with the object file "out.o"
// and the plain char type the generated symbols copy.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/cerror.h"
#include "driver/driver.h"
#include "keep.h"
#include "options/options.h"
#include "symbols/symtbl.h"

class SymtblTest : public ::testing::Test {
protected:
  void SetUp() override {
    cerror_reset_for_tests();
    sym_reset_for_tests();
    set_default_range(cfg_settings(), ROM_LOC, NEAR_RANGE);
    ofile = "out.o";
    pos_set_file("test.c");
    pos_set_line(1);
    if (char_type == nullptr) {
      char_type = type_create();
      char_type->type = BASIC_TYPE;
      char_type->data.bt = BT_CHAR;
      char_type->data2 = TYPE_SIGNED;
      char_type->location = RAM_LOC;
      char_type->range = FAR_RANGE;
    }
  }
  void TearDown() override {
    sym_reset_for_tests();
    cerror_reset_for_tests();
  }
};

// The records of the master list in order.
inline std::vector<symbol_t *> master_records() {
  std::vector<symbol_t *> v;
  for (void *r = list_first(master_symbol_list); r != nullptr; r = list_next(r))
    v.push_back(*static_cast<symbol_t **>(r));
  return v;
}

// Numbers of the diagnostics in a captured output, in order.
inline std::vector<int> posted_numbers(const std::string &out) {
  std::vector<int> numbers;
  for (size_t at = out.find(" ["); at != std::string::npos; at = out.find(" [", at + 1))
    numbers.push_back(std::stoi(out.substr(at + 2)));
  return numbers;
}
