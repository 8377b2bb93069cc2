// Straight-line C programs over globals for the bench: each is compiled
// into an object, loaded, and its function `f` run with random values (and
// the edges of the sign and of the byte) in its inputs; each output must
// hold what C gives in the compiler's dialect.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "sim_core.h"

namespace sim {

// A global of the program, its size in bytes and, for an input, what it
// holds: an integer, a float, or a float in [lo, hi).
struct global {
  std::string name;
  int bytes;
  char kind = 'i'; // 'i' integer, 'f' float, 'r' float in a range
  double lo = 0, hi = 0;
};

using values = std::map<std::string, uint32_t>;

// One program: its source (a function `f` over globals), its inputs, its
// outputs as C computes them from the inputs; optionally a step that turns
// inputs for which C leaves the result undefined into defined ones, the
// compiler's options, and its own number of rounds (0: the runner's).
struct program {
  std::string name;
  std::string source;
  std::vector<global> inputs;
  std::vector<global> outputs;
  std::function<values(const values &)> expected;
  std::function<void(values &)> defined = nullptr;
  std::vector<std::string> options = {};
  int rounds = 0;
};

// The value of a signed char, int or short long held in its low bytes.
int32_t sext(uint32_t v, int bytes);

// x shifted left or right by c at `bits` bits, zeros entering: a count of
// `bits` or more leaves 0, and nothing is left from `bits` up.
inline uint32_t shl(uint32_t x, uint32_t c, int bits) {
  uint32_t mask = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
  return c >= static_cast<uint32_t>(bits) ? 0 : (x << c) & mask;
}
inline uint32_t shr(uint32_t x, uint32_t c, int bits) {
  uint32_t mask = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
  return c >= static_cast<uint32_t>(bits) ? 0 : (x & mask) >> c;
}

// Compiles each program with the compiler of `mode` and runs it `rounds`
// times with inputs drawn from a generator seeded with `seed`, adding a
// test failure for each output that differs (and stopping at the first
// program that fails).
void run_programs(const std::vector<program> &programs, uint32_t seed, int rounds, Mode mode = Mode::extended);

// Globals of any size, structures too, given and compared as their bytes,
// low byte first.
using bytes = std::vector<uint8_t>;
using byte_values = std::map<std::string, bytes>;

// The n bytes of v, low byte first; the value of such bytes (the first
// four).
bytes le_bytes(uint32_t v, int n);
uint32_t le_value(const bytes &b);

// A program over globals given as bytes: its source (a function `f` over
// globals), its inputs, its outputs (only names and sizes count) and what
// C leaves in the outputs.
struct byte_program {
  std::string name;
  std::string source;
  std::vector<global> inputs;
  std::vector<global> outputs;
  std::function<byte_values(const byte_values &)> expected;
};

// Compiles the program with the compiler of `mode` and the options (with
// "-ls" first, the bench's frame and stack lie across a 256-byte
// boundary) and runs f `rounds` times: every input byte 0, then 0xFF, then
// 0x80 in the first three rounds, random bytes from `rng` after; each
// output must hold what C leaves in it.
void run_byte_program(const byte_program &p, const std::vector<std::string> &options, Mode mode,
                      std::mt19937 &rng, int rounds);

} // namespace sim
