// What the option loops of the compilers and the preprocessor share of popt.
#pragma once

#include <new>
#include <popt.h>

// The value popt handed over (poptGetOptArg) for the option `val` of
// `table`. popt copies every value; an option that takes one and came
// without it lost the copy to memory that ran out, which ends the run as
// every exhausted allocation does (std::bad_alloc).
inline char *popt_option_value(const poptOption *table, int val, char *arg) {
  if (arg != nullptr)
    return arg;
  for (const poptOption *row = table; row->longName || row->shortName || row->argInfo; ++row) {
    unsigned type = row->argInfo & POPT_ARG_MASK;
    if (row->val == val && type != POPT_ARG_NONE && type != POPT_ARG_VAL && type != POPT_ARG_INCLUDE_TABLE &&
        type != POPT_ARG_CALLBACK)
      throw std::bad_alloc();
  }
  return arg;
}
