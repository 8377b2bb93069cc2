// The action families of comma sequences and discards, which the rule lines
// name.
#pragma once

#include <cstdint>

#include "translate/pcodell.h"

// I_RIGHT(stmt, X): the left operand's code, then the right operand's, and
// the right operand's value fields.
int seq_values(int fields);
// X to stmt: the code stays, the value is dropped.
int seq_discard();
