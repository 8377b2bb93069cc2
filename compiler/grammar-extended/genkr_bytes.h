// Byte-by-byte moves of the rule actions: a value of one to four bytes, or a
// structure of any size, moved from where it lies (a variable, a stack-frame
// slot, the bytes that FSR0 or TBLPTR points to, W, a constant) to where it
// goes, one byte-copy form per byte. The chain rules and the assignments
// build their code from these moves; what is particular to a rule (its
// kids' code, its own record) stays in the rule's action.
#pragma once

#include <cstdint>

#include "codegen/gconst.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "codegen/operand.h"
#include "codegen/reduce.h"
#include "symbols/symtbl.h"

// A code list built in execution order; each instruction added is wrapped
// in an ocode that carries the line and file.
struct code_list {
  int32_t line;
  const char *file;
  ocode *list = nullptr;
  // A rule adds its own instructions after its kids' code, which would
  // otherwise be walked again for each of them.
  appended_tail tail = {};
  void add(inst *ins);
  void add(ocode *code);
};

// How a move reads or writes one side, beyond where its bytes lie.
enum class move_form : uint8_t {
  direct,    // as its place says: a file register, a frame slot, the bytes
             // at FSR0 or TBLPTR, W, or a general constant stored in its
             // shortest form per byte (loaded by MOVLW into W)
  through_w, // a general constant, each byte loaded into W and stored
  literal,   // an integer constant, each byte stored as CLRF, SETF, or MOVLW
             // and MOVWF, into W as into any register
  literal_w, // an integer constant whose high byte is zero: the low byte
             // through W (left there), the high byte cleared
  computed,  // already in the destination: nothing to move
  pushed,    // a destination only: each byte pushed through POSTINC1, each
             // push followed by its stack-usage record of +1
};

// One side of a rule's move as its row names it: where its bytes lie (a
// file register in the access bank or under a BANKSEL, a frame slot, the
// bytes at FSR0 or TBLPTR, W, a general constant) and how the move takes
// it. A value already computed into the destination is written with the
// destination's place. `ga_operand` makes the operand of a record so placed.
using move_side = okr_side<move_form, move_form::direct>;

// How a value at FSR0 or TBLPTR is walked, and where the pointer ends.
enum class pointer_walk : uint8_t {
  back,      // one byte in place (INDF0, TBLRD* / TBLWT*); two bytes forward
             // then back (POSTINC0 then POSTDEC0, *+ then *-): the pointer
             // ends where it started
  past,      // every byte post-incremented (POSTINC0, *+): the pointer ends
             // just past the value
  onto_last, // every byte but the last post-incremented, the last in place:
             // the pointer ends on the value's last byte
};

// One side of a move: its place (byte 0 of a constant for the constants),
// how the move treats it, and how a pointer place is walked.
struct operand {
  okr_operand place;
  move_form form = move_form::computed;
  pointer_walk walk = pointer_walk::back; // fsr0, tblptr
};

// The operand a record stands for when it lies `where`: its `loc` (access,
// banked), its frame index (frame), its general constant (constant, taken
// directly or through W); nothing more for a literal, a value computed into
// the destination or a push.
operand ga_operand(const attrib_record &record, const move_side &where);
// The place itself, moved as it says.
operand ga_place(const okr_operand &x, pointer_walk walk = pointer_walk::back);
// A fixed file register (or variable) sym+off.
operand ga_file(symbol_t *sym, int32_t off);
// An integer constant, moved as `form` (literal or literal_w) says.
operand ga_literal(int32_t value, move_form form = move_form::literal);

// The register that reaches byte i of a `width`-byte value at FSR0 walked
// as `walk` (POSTINC0, POSTDEC0 or INDF0).
symbol_t *ga_fsr0_byte(pointer_walk walk, int32_t i, int32_t width);
// The table read before byte i of a `width`-byte value at TBLPTR walked as
// `walk` (TBLRD*+, TBLRD*- or TBLRD*).
inst *ga_table_read(pointer_walk walk, int32_t i, int32_t width);

// The code that moves a `width`-byte value from `src` to `dst`: a BANKSEL
// where the destination or the source is banked and the byte goes through
// W or is cleared or set, then for each byte, low byte first, its copy form
// (MOVFF, MOVSF, MOVSS, or MOVF and MOVWF through W; nothing for a frame
// byte onto itself), its store (MOVWF, CLRF, SETF, MOVLW and MOVWF), with
// the table reads and writes of TBLPTR around it. Null when nothing moves.
ocode *ga_move(int32_t width, const operand &dst, const operand &src, int32_t line, const char *file);
// The code that stores the complement of a `width`-byte value at `src` into
// `dst` (W for a byte left in W) through W: a BANKSEL of the side that is
// banked (at most one of them), then for each byte, low byte first, its
// table read, COMF of the source byte into W and its store (MOVWF). A source
// that is the destination itself (`computed`, or the same frame slot) is
// complemented in place, one COMF ...,F per byte.
ocode *ga_complement(int32_t width, const operand &dst, const operand &src, int32_t line, const char *file);
