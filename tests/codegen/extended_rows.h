// The rows of the extended families that are written on the rule lines,
// read back from the rule files with each rule's number and text, for the
// tests that choose operands and targets by a rule's row.
#pragma once

#include "grammar-extended/genkr_compound16.h"
#include "grammar-extended/genkr_sub16.h"
#include "grammar-extended/genkr_wide.h"

// A row of a family with the rule that gives it.
template <typename Row> struct rule_row : Row {
  int rule = 0;
  const char *text = nullptr; // the rule's text
};

using wide_rule = rule_row<wide_row>;
using compound16_rule = rule_row<compound16_row>;
using sub16_rule = rule_row<sub16_row>;

// The row of rule `rule` when its pass-2 action is of the family (null
// otherwise).
const wide_rule *wide_row_of(int rule);
const compound16_rule *compound16_row_of(int rule);
const sub16_rule *sub16_row_of(int rule);
