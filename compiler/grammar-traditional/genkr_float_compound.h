// The action families of this grammar's floating-point compound assignments,
// which its rule lines name.
#pragma once

#include <cstdint>

#include "codegen/operand.h"
#include "translate/pcodell.h"

// The routine: FPA32, FPS32, FPM32 or FPD32.
enum class tflc_routine : uint8_t { add, subtract, multiply, divide };

// x op= y for a float x at place x_at (a variable, at FSR0 or in program
// memory at TBLPTR) and y at y_at (already in B, the access place of the
// library's B group, with x a variable; else a variable or a float
// constant): y into B, x into A, the routine, and A written back to x.
int tflc_cell(pcodell_t *node, okr_place x_at, okr_place y_at, tflc_routine r);
