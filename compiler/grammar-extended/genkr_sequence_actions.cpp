// Pass-2 actions of comma sequences and discards: `a, b` yields b's value
// after a's code, and a value computed only for its effect becomes a
// statement with its code kept.
#include "grammar-extended/genkr_sequence.h"

#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "translate/pcodell.h"

// Value fields that a comma sequence passes up from its right operand.
constexpr int kLoc = 1;    // loc
constexpr int kSize = 2;   // size
constexpr int kOffset = 4; // loc.offset alone (frame index)
constexpr int kIcnst = 8;
constexpr int kGcnst = 16;

// I_RIGHT(stmt, X): the left operand's code, then the right operand's, and
// the right operand's value fields.
int seq_values(int fields) {
  attrib_record &own = attrib_own();
  const attrib_record &value = attrib_kid(1);
  // A long comma expression nests its left operands: their code is not
  // walked again for each operator.
  ocode *list = attrib_kid(0).ilist;
  appended_tail tail;
  reduce_append(list, tail, value.ilist);
  own.ilist = list;
  if (fields & kLoc)
    own.loc = value.loc;
  if (fields & kOffset)
    own.loc.offset = value.loc.offset;
  if (fields & kSize)
    own.size = value.size;
  if (fields & kIcnst)
    own.icnst = value.icnst;
  if (fields & kGcnst)
    own.gcnst = value.gcnst;
  return 0;
}

// X to stmt: the code stays, the value is dropped.
int seq_discard() {
  attrib_own() = attrib_kid(0);
  return 0;
}
