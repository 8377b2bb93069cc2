// Keeps what a test made reachable until the process ends: the symbol tables
// never free their records and types, and the tests do not either.
#pragma once

#include <vector>

template <typename T> T *keep(T *p) {
  // Never destroyed, so that the leak check at exit still sees it.
  static auto *const kept = new std::vector<const void *>;
  kept->push_back(p);
  return p;
}
