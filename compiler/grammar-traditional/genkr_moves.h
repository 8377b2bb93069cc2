// Byte moves of the traditional grammar's actions over the frame operand
// layer: a value of n bytes moved byte by byte, lowest first, from where it
// lies (RAM, a frame slot, the value at the frame base, the bytes at FSR0
// or at TBLPTR, W, a general constant) to where it goes, each byte by one
// MOVFF or one store. Frame bytes are reached through INDF2 or PLUSW2, so
// a frame-to-frame byte passes through INDF1, a constant byte bound for
// PLUSW2 through PRODL, and W bound for PLUSW2 through INDF1. What is
// particular to a rule (its kids' code, its result words) stays in the
// rule's action.
#pragma once

#include <cstdint>

#include "codegen/gconst.h"
#include "codegen/reduce.h"
#include "grammar-traditional/genkr_frame.h"
#include "symbols/symtbl.h"

// How a pointer place is walked: the extended grammar's pointer_walk (back
// or past; the moves here never end on the last byte).
#include "grammar-extended/genkr_bytes.h"

// Whether a byte bound for PLUSW2 has its MOVLW before the table read of a
// TBLPTR source (`index_first`) or after it (`read_first`).
enum class gt_order : uint8_t { read_first, index_first };

// One side of a move: its first byte as an operand (a file register, which
// MOVFF reaches in any bank; a frame slot; the bytes at FSR0; program memory
// at TBLPTR, a table read before each source byte and a table write after
// each destination byte through TABLAT; W, a source only, as byte 0; a
// general constant, a source only), and how its bytes are reached.
struct gt_side {
  okr_operand at;
  gt_reach reach = gt_reach::plain;       // frame
  pointer_walk walk = pointer_walk::back; // fsr0, tblptr
  int32_t bytes = 0;                      // a source: the bytes it has, those
                                          // above are zero (0: every byte)
};

// The sides by kind: a file register, frame slot k, the value at the frame
// base, the bytes at FSR0 or TBLPTR (`where` one of those places), W.
gt_side gt_ram(const okr_operand &reg, int32_t bytes = 0);
gt_side gt_slot(int32_t k, gt_reach reach = gt_reach::plain);
gt_side gt_base();
gt_side gt_pointer(okr_place where, pointer_walk walk, int32_t bytes = 0);
gt_side gt_w();
// The general constant of a record, and an integer constant.
gt_side gt_constant(const attrib_record &record);
gt_side gt_integer(int32_t value);

// Byte i of a constant side when it is known (an integer, or a float's
// representation on the target): true and the byte in `byte`. A symbol's
// address has three known-unknown bytes and a known fourth byte of 0.
bool gt_known_byte(const gt_side &constant, int32_t i, int32_t &byte);

// Appends the code that moves n bytes from `src` to `dst`. A walk on one
// side and a frame byte on the other share one MOVLW (the walk moves FSR2
// with the index); a walk is brought back to the frame base at the end.
// FSR1 and FSR2 end where they started; FSR0 and TBLPTR as their walk says.
void gt_move(code_list &code, int32_t n, const gt_side &dst, const gt_side &src,
             gt_order order = gt_order::read_first);
