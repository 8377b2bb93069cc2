// Where a value lies, as the emit helpers and the rule families read it: a
// file register in the access bank or in a bank that BANKSEL selects, a
// stack-frame slot, the bytes that FSR0 or TBLPTR point to, W, a general
// constant, or the bytes last pushed on the software stack. An operand
// names the value's first byte; `byte(k)` names byte k of it, so that a
// helper walks a multi-byte value low byte first without carrying symbol,
// offset and bank flag as separate arguments.
#pragma once

#include <cstdint>

#include "codegen/gconst.h"

struct symbol_t;

// The place of an operand.
enum class okr_place : uint8_t {
  access,   // file register sym+off in the access bank
  banked,   // file register sym+off outside it, reached after a BANKSEL
  frame,    // stack-frame byte off (a frame index)
  fsr0,     // byte off of the value that FSR0 points to
  tblptr,   // byte off of the program-memory value that TBLPTR points to
  w,        // W; the bytes above it read as zero
  constant, // byte off of a general constant
  pushed,   // byte off of the value last pushed on the software stack, just
            // below FSR1: its family reads it through PLUSW1 or INDF1 and
            // pops it, so it has no register of its own
};

// Where an operand of a rule lies and how the rule's family takes it beyond
// its place: the place and a form of the family's own, `Plain` taking the
// operand as its place says. The families' row types are instances.
template <typename Form, Form Plain, okr_place Default = okr_place::w> struct okr_side {
  okr_place place = Default;
  Form form = Plain;

  // Whether the operand lies at p and is taken in form f.
  bool at(okr_place p, Form f = Plain) const { return place == p && form == f; }
  bool operator==(const okr_side &) const = default;
};

// How the traditional build's frame access writes the MOVLW of a frame
// index below the frame base (a parameter's, negative): as the index's low
// byte (MOVLW 249), or as the index itself (MOVLW -7), which is how the
// listings show the frame operands of the library helpers and of the wide
// shift counts. Both encode the same instruction word; the extended build
// has no such literal.
enum class okr_frame_index : uint8_t { masked, unmasked };

struct okr_operand {
  okr_place place = okr_place::w;
  symbol_t *sym = nullptr;  // access, banked
  int32_t off = 0;          // the byte: symbol offset, frame index, byte index of the value
  int32_t kind = INT_CONST; // constant: INT_CONST, FLOAT_CONST or RELOC_CONST
  gcnst_value value{};      // constant
  int32_t reloc_offset = 0; // constant of RELOC_CONST: added to the symbol's address
  okr_frame_index frame_index = okr_frame_index::masked; // frame

  // Byte k of the value. Above byte 0 of W lies the constant 0.
  okr_operand byte(int32_t k) const;

  // Whether the operand is a file register named by symbol and offset.
  bool is_file() const { return place == okr_place::access || place == okr_place::banked; }
  // Whether an access through W, CLRF or SETF needs a BANKSEL first.
  bool needs_banksel() const { return place == okr_place::banked; }
  // The banked flag of the older helpers: 1 for banked RAM, else 0.
  int32_t banked_flag() const { return needs_banksel() ? 1 : 0; }
  // The operand with its BANKSEL dropped: a banked register read as if it
  // were in the access bank, for helpers whose bank the caller selected.
  okr_operand unbanked() const {
    okr_operand x = *this;
    if (x.place == okr_place::banked)
      x.place = okr_place::access;
    return x;
  }
  // The symbol that the older helpers take for the place: the register's
  // own symbol, INDF0 for FSR0, the TBLPTR marker, WREG, or null for a
  // frame slot (whose index is `off`). A constant and a pushed value have
  // none (internal error), so that a pushed value is never read as a slot.
  symbol_t *location_symbol() const;
};

// A file register sym+off, banked or in the access bank.
okr_operand okr_file(symbol_t *sym, int32_t off, bool banked);
// A register of the access bank named by its symbol, byte off: a
// special-function register or a scratch register of the library.
inline okr_operand okr_sfr(symbol_t *sym, int32_t off = 0) { return okr_file(sym, off, false); }
// Stack-frame byte k.
okr_operand okr_frame(int32_t k);
// Byte k of the value last pushed on the software stack.
okr_operand okr_pushed(int32_t k = 0);
// The value at FSR0, at TBLPTR; W.
okr_operand okr_fsr0();
okr_operand okr_tblptr();
okr_operand okr_w();
// A general constant (the address of value.sym plus reloc_offset for
// RELOC_CONST), and an integer constant.
okr_operand okr_constant(int32_t kind, gcnst_value value, int32_t reloc_offset = 0);
okr_operand okr_literal(int32_t value);
// The address of sym plus off, as a relocatable constant: a function's
// entry point, a section's start.
inline okr_operand okr_address(symbol_t *sym, int32_t off = 0) {
  return okr_constant(RELOC_CONST, gcnst_symbol(sym), off);
}

// The operand of an older (symbol, offset, banked) location: null is frame
// byte `off`; INDF0 the value at FSR0; the TBLPTR marker the value in
// program memory; WREG is W; any other symbol a file register.
okr_operand okr_location(symbol_t *sym, int32_t off, int32_t banked);

// The integer byte of a constant operand (its byte `off`): bits 8*off up of
// an integer, with 0xFF above the top byte of a negative one; of a float, of
// its target pattern. A relocatable constant has none (internal error).
int32_t okr_constant_byte(const okr_operand &c);

// The file register that names the operand's byte in one instruction: a
// file register itself, INDF0 for the byte at FSR0 (byte 0 only, as FSR0
// does not move), WREG for W. Other places have none (internal error).
okr_operand okr_register_of(const okr_operand &x);

// Whether both operands are the same byte of the same place.
bool okr_same_byte(const okr_operand &a, const okr_operand &b);
