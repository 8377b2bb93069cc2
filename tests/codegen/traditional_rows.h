// The cells of the traditional compound assignments written on the rule
// lines, read back from the rule files with each rule's number, for the
// tests that choose operands and results by a rule's cell.
#pragma once

#include "grammar-traditional/genkr_arith_assign.h"

// A cell with the rule that gives it.
struct aa_rule : aa_cell {
  int rule = 0;
};

// The cell of rule `rule` when its pass-2 action is gt_arith_assign (null
// otherwise).
const aa_rule *arith_assign_cell_of(int rule);
