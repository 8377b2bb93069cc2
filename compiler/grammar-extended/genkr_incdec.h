// What the increment and decrement actions of every width share: the
// direction of a rule with its instructions, and when the value handed on
// is taken.
#pragma once

#include <cstdint>

#include "codegen/inst.h"

constexpr bool kUp = false;
constexpr bool kDown = true;

// The instructions of one direction: the change of the first changed byte
// by 1, and by W, and of every byte above it by W with the carry or borrow.
struct step_direction {
  InstType by_one, first, carry;
};

constexpr step_direction kIncrement{INCF, ADDWF, ADDWFC};
constexpr step_direction kDecrement{DECF, SUBWF, SUBWFB};

// Whether the value handed on is the one before the change or after it.
enum class taken : uint8_t { before, after };
