// The semantic value shared by the scanner's tokens, every parser stack entry
// and the value area of every high-level tree node: 35 words, each wide
// enough to hold a pointer, so a pragma record travels whole from the scanner
// through the parser into the tree.
#pragma once

#include <cstdint>
#include <cstring>

constexpr int SEMVAL_WORDS = 35;

// One word of the value: an integer of the specified width, a pointer, or a
// float's bit pattern, as the token or node kind says.
using semword_t = intptr_t;

struct semval_t {
  semword_t w[SEMVAL_WORDS];
};

// Clears every word of a value.
inline void semval_clear(semval_t &v) { std::memset(&v, 0, sizeof v); }

// Word `i` read as a pointer of type T.
template <typename T> inline T *semval_ptr(const semval_t &v, int i) { return reinterpret_cast<T *>(v.w[i]); }

// Stores a pointer in word `i`.
template <typename T> inline void semval_set_ptr(semval_t &v, int i, T *p) {
  v.w[i] = reinterpret_cast<semword_t>(p);
}
