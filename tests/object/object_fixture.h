// Shared set-up of the object-writer tests: fresh diagnostics and symbol
// tables, the predefined types, a KRENH part, and small symbol makers.
#pragma once

#include <cstdint>

#include <gtest/gtest.h>

#include "symbols/symtbl.h"

// A data variable of type char named `name` whose type has the given range.
symbol_t *make_variable(const char *name, uint32_t range);
// A function symbol (void f(void), external) with the given declaration flags.
symbol_t *make_function(const char *name, uint8_t decl_flags);

class ObjectTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // Forgets every symbol and starts a new module (temporary names restart).
  void reset_symbols();
  // Makes the first .file record, for the full path of "t.c" as the driver
  // does; the code names its file "t.c", as the line markers spell it.
  void enter_source_file();
};
