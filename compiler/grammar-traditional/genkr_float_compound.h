// The action families of this grammar's floating-point compound assignments,
// which its rule lines name.
#pragma once

#include <cstdint>

#include "translate/pcodell.h"

// Where x and y lie.
enum class tflc_form : uint8_t {
  variable,     // x a variable (access or banked), y in B; the own location becomes x
  fsr0,         // x at FSR0, y a variable
  rom_constant, // x in program memory at TBLPTR, y a float constant
  rom_variable, // x in program memory at TBLPTR, y a variable
};

// The routine: FPA32, FPS32, FPM32 or FPD32.
enum class tflc_routine : uint8_t { add, subtract, multiply, divide };

// x op= y for a float x: y into B, x into A, the routine, and A written
// back to x.
int tflc_cell(pcodell_t *node, tflc_form form, tflc_routine r);
