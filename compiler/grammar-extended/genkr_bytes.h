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
  void add(inst *ins);
  void add(ocode *code);
};

// Where the bytes of a value lie, or what they are.
enum class at : uint8_t {
  access,    // file registers sym+off+i in the access bank
  banked,    // file registers in one bank: a store through W, CLRF or SETF,
             // and a read through W, need one BANKSEL of the first byte
  frame,     // stack-frame bytes [off+i], off a frame index
  fsr0,      // the bytes at FSR0, walked as the operand's `walk` says
  tblptr,    // program-memory bytes at TBLPTR through TABLAT: a table read
             // before, or a table write after, each byte, walked as the
             // operand's `walk` says
  w,         // W: a source's higher bytes are zero; a destination is loaded
  gcnst,     // a general constant, each byte stored in its shortest form
  gcnst_w,   // a general constant, each byte loaded into W and stored
  literal,   // an integer constant, each byte stored in its shortest form
  literal_w, // an integer constant whose high byte is zero: the low byte
             // through W (left there), the high byte cleared
  computed,  // already in the destination: nothing to move
  pushed,    // a destination only: each byte pushed through POSTINC1, each
             // push followed by its stack-usage record of +1
};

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

// One side of a move.
struct operand {
  at where = at::computed;
  pointer_walk walk = pointer_walk::back; // fsr0, tblptr
  symbol_t *sym = nullptr;                // access, banked
  int32_t off = 0;                        // access, banked: byte offset; frame: frame index
  int32_t kind = INT_CONST;               // gcnst, gcnst_w: INT_CONST, FLOAT_CONST or RELOC_CONST
  gcnst_value value{};                    // gcnst, gcnst_w; literal, literal_w: value.i
  int32_t reloc_offset = 0;               // RELOC_CONST: added to the symbol's address
};

// The operand a record stands for when its class lies `where`: its `loc`
// (access, banked), its frame index (frame), its general constant (gcnst,
// gcnst_w); nothing more for the others.
operand ga_operand(const attrib_record &record, at where);
// A fixed file register (or variable) sym+off.
operand ga_file(symbol_t *sym, int32_t off);
// An integer constant.
operand ga_literal(int32_t value, at where = at::literal);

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
