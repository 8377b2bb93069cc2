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

// Where one side of a move lies.
enum class gt_at : uint8_t {
  ram,      // sym+off+i, reached by MOVFF in any bank
  frame,    // frame byte off+i: INDF2 when it is 0, else MOVLW and PLUSW2
  indexed,  // frame byte off+i, always MOVLW and PLUSW2 (also at 0)
  walk,     // the value at frame offset 0, walked by POSTINC2 up to the
            // last byte (POSTDEC2) and brought back to the frame base
  fsr0,     // the bytes at FSR0 (INDF0, POSTINC0, POSTDEC0 as `walk` says)
  tblptr,   // program memory at TBLPTR, a table read before each source
            // byte and a table write after each destination byte (TABLAT)
  w,        // a source only: W as byte 0
  constant, // a source only: a general constant, byte i stored
};

// How FSR0 and TBLPTR walk: `back` reaches one byte in place and two bytes
// forward then back, so that the pointer ends where it started; `past`
// post-increments every byte, so that it ends just past the value.
enum class gt_walk : uint8_t { back, past };

// Whether a byte bound for PLUSW2 has its MOVLW before the table read of a
// TBLPTR source (`index_first`) or after it (`read_first`).
enum class gt_order : uint8_t { read_first, index_first };

// One side of a move.
struct gt_side {
  gt_at where = gt_at::ram;
  symbol_t *sym = nullptr;      // ram
  int32_t off = 0;              // ram: byte offset; frame, indexed: frame offset
  gt_walk walk = gt_walk::back; // fsr0, tblptr
  int32_t bytes = 0;            // a source: the bytes it has, those above are
                                // zero (0: every byte)
  int32_t kind = INT_CONST;     // constant: INT_CONST, FLOAT_CONST, RELOC_CONST
  gcnst_value value{};          // constant
  int32_t reloc_offset = 0;     // constant: added to a symbol's address
};

// The sides by kind.
gt_side gt_ram(symbol_t *sym, int32_t off, int32_t bytes = 0);
gt_side gt_slot(int32_t k, gt_at form = gt_at::frame);
gt_side gt_base();
gt_side gt_pointer(gt_at where, gt_walk walk, int32_t bytes = 0);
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
