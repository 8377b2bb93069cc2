// The differential runner of the optimizer's tests: a C source compiled
// with two option sets must behave the same. Each entry function named in
// the source runs on both objects with the same seeded random arguments and
// the same random globals, under a cycle limit; the runs must stop the same
// way, return the same value and leave the same bytes in every global but
// the blocks of compiler temporaries, whose bytes are scratch.
//
// A source names its entry functions in comment lines
//     //! entry NAME RESULT_BYTES [ARGUMENT_BYTES ...]
// (the result's size, 0 for void, then each argument's size in order).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace diff {

struct Entry {
  std::string name;
  int result_bytes = 0;
  std::vector<int> argument_bytes;
};

// The entry lines of a source.
std::vector<Entry> entries_of(const std::string &source);

struct Report {
  // Why the comparison could not be made (a compilation that failed, an
  // object that would not load, a source without entries); empty when made.
  std::string problem;
  // Each difference found, naming the entry, the round and what differed.
  std::vector<std::string> differences;
  int calls = 0;                    // calls compared
  std::vector<std::string> globals; // the globals compared, "name:bytes"
};

// Compiles `source` (file name `name`) with `a` and with `b`, and compares
// `rounds` calls of every entry.
Report compare(const std::string &name, const std::string &source, const std::vector<std::string> &a,
               const std::vector<std::string> &b, uint32_t seed, int rounds);

// The corpus: the .c files of tests/optimize/corpus by name, with their text.
std::vector<std::pair<std::string, std::string>> corpus();

} // namespace diff
