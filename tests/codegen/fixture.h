// Shared helpers of the code-generator tests: variables of either range,
// readable views of instruction records and code lists, and the stack-usage
// events that the emitters report.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "symbols/symtbl.h"

// A data variable named `name` whose type has the given range; kept for the
// whole test program.
symbol_t *make_variable(const char *name, uint32_t range);
// A label symbol named `name`.
symbol_t *make_label(const char *name);
// A list of stack initializer items, one byte value each; kept for the
// whole test program.
initializer_t *byte_initializers(const std::vector<int32_t> &values);

// The text of each instruction and pseudo-branch of a list, in order, as
// inst_print shows it (a WORD2 record included); labels as "label:".
std::vector<std::string> code_lines(const ocode *list);
// The same with the fresh labels' names shown as "L".
std::vector<std::string> code_text(const ocode *list);
// The number of elements of a list.
int list_length(const ocode *list);
// What printOcode writes for one element without a newline.
std::string print_element(const ocode *oc);

// One entry of the stack-usage list as the emitters left it.
struct stack_event {
  uint32_t at; // id of the instruction element it belongs to
  int32_t delta;
  int32_t kind;
  symbol_t *callee;
};
// The entries of the stack-usage list (made only while stk_analysis_flag is set).
std::vector<stack_event> stack_events();
// Empties the stack-usage list.
void clear_stack_events();

// What the build of the tests sets up besides the shared fixture (the
// extended build empties the stack-usage list).
void fixture_mode_setup();

// Fresh diagnostics and symbol tables, the predefined types the generator
// copies, and a KRENH part selected.
class CodegenTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
};
