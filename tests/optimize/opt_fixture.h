// Shared set-up of the optimizer's unit tests: the object tests' fresh
// symbol tables, the optimizer's option flags saved and restored, and
// makers of hand-built functions.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "object_fixture.h"
#include "trim.h"

class OptTest : public ObjectTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // An instruction element of line 1 in "t.c".
  static ocode *op(inst *ins);
  // A label of line 1 (anonymous when `sym` is null).
  static ocode *label(symbol_t *sym = nullptr);
  // A pseudo-branch of `kind` to the label element `target`.
  static ocode *branch(int32_t kind, ocode *target);
  // The function `name` made of `body` between its begin and end, in the
  // code section ".code_t" after what the section already holds; returns
  // the begin element.
  ocode *function(const char *name, std::initializer_list<ocode *> body, bool has_asm = false);
  // The code section that function() fills.
  section_t *code_section();

  // Each element as printOcode shows it, trailing blanks cut.
  static std::vector<std::string> printed(const ocode *list);
  // Variables of the access bank and of banked memory.
  symbol_t *a_ = nullptr, *b_ = nullptr, *c_ = nullptr;

private:
  std::vector<int> saved_flags_;
};
