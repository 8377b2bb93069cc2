// The 16-bit add, and, or and exclusive or (I_cop16, its sub-operator
// saying which) and the low byte of such an operation (I_C16TO8 over
// I_cop16). Each rule is one row of the family's table: the classes of its
// result and of its two operands, the order in which it joins its kids'
// code, the shape of its code and the sub-operator it was chosen for. One
// emitter per shape reads the row, checks what the rule was chosen for
// before it emits anything, and builds the code low byte first, the high
// byte taking the carry of the low one for an addition.
#pragma once

#include <cstdint>

#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// How an operand or a result of the family is taken beyond its place: an
// operand computed into the parent's target (rv16ram8, rv16ram16, rv16stk_i
// as an operand) is written as the place it was computed into.
enum class c16_form : uint8_t {
  plain,    // as its place says: access RAM (v16ram8, rv16ram8) at X and
            // X+1, banked RAM (v16ram16, rv16ram16) under one BANKSEL, the
            // frame bytes [j] and [j+1] (v16stk_i, rv16stk_i), the bytes at
            // FSR0 (rv16fsr0), program memory at TBLPTR read into TABLAT
            // (rv16tblptr), a general constant (integer or address) from its
            // kid's record, the two bytes pushed on the software stack
            // (marg16), popped here; a result in W: the low byte (wreg,
            // wreg_Z)
  special,  // access: s16ram8, the product pair PRODL, PRODH
  literal,  // constant: an integer constant, from its kid's record
  one,      // constant: an I_CNST16 leaf of the pattern, chosen for the value 1
  ones,     // constant: an I_CNST16 leaf of the pattern, chosen for 0xFFFF
  zero_ext, // w: wregZE, I_C8TO16U(wreg): a byte in W, the high byte 0
  carry,    // w: wregC: a byte in W, the high byte the carry C (0 or 1)
};

// Where an operand or a result lies and how the rule takes it.
using c16_side = okr_side<c16_form, c16_form::plain>;
// A result in W has one byte; the operands of such a rule are read for
// their low byte only (a byte operand zero-extended by I_C8TO16U is written
// as the place of the byte).

// One operand, or the target, of a 16-bit operation as its emitters reach
// it: its class, its place (the file registers, frame slot or pointer place
// of its record's location; the general or integer constant), and how a
// pointer place is walked.
struct c16_word {
  c16_side where;
  okr_operand place;
  pointer_walk walk = pointer_walk::back; // fsr0, tblptr
};

// The word that a record describes where it lies (nothing more than that
// for a pattern leaf and a value in W).
c16_word c16_word_of(const c16_side &where, const attrib_record &record);
// Whether the operand lies at the file registers of a symbol.
bool c16_in_file(const c16_side &where);
// Whether `o` is the same word as the target `t`: frame slots by their
// index, file registers by symbol and offset.
bool c16_same_place(const c16_word &o, const c16_word &t);

// The code a rule emits after its kids' code.
enum class c16_shape : uint8_t {
  files,       // both operands in data memory, or one at FSR0 walked past it
               // (POSTINC0): per byte MOVF of the first, the operation on the
               // second into W, the store
  pair,        // one operand (the file operand) named by the operation, the
               // other loaded into W byte by byte before it; a result stored
               // byte by byte unless the file operand is the target itself
  crossed,     // `pair` whose high byte exchanges the two operands' roles
  literal,     // a byte in memory with an integer constant, into W
  gconst,      // a general constant with a memory operand, byte by byte
  zext,        // a zero-extended byte in W with the file operand: the high
               // byte adds the carry, is cleared, or is the file operand's
  carry_into,  // a byte in W (wregC: with its carry as bit 8) added to the
               // file operand, the target's high byte taking the carry first
  carry_logic, // wregC and-ed, or-ed or xor-ed with the file operand: the
               // carry turned into W for the high byte
  keep,        // the operand computed into the target is the result
};
// A pushed file operand with W on the other side takes a sequence of its
// own in zext, carry_into and carry_logic, which its place decides: its
// low byte is reached through W (PLUSW1), so W is stored into the target
// slot first and the pushed bytes are taken into the slot there.

// Which operand a rule names in its operation.
enum class c16_file : uint8_t { left, right };

// The order of the kids' code: kid 0's first, or kid 1's first.
enum class c16_join : uint8_t { k0_k1, k1_k0 };

// The sub-operators a rule serves; its action stops at a check when the
// node has another.
enum class c16_serves : uint8_t {
  all,     // B_ADD, B_AND, B_OR, B_XOR
  add,     // B_ADD
  logic,   // B_AND, B_OR, B_XOR
  ior,     // B_OR
  and_xor, // B_AND, B_XOR
};

// One rule of the family: its shape, where its result lies, where its left
// and right operands lie (as the pattern writes them), which operand its
// operation names (the file operand; the other is loaded into W, or is W),
// the order of its kids' code, how an operand at FSR0 or TBLPTR is walked
// (back: the pointer ends where it started; past: two bytes further), and
// the sub-operators it serves.
struct cop16_row {
  c16_shape shape;
  c16_side result;
  c16_side left;
  c16_side right;
  c16_file file = c16_file::left;
  c16_join join = c16_join::k0_k1;
  pointer_walk walk = pointer_walk::back;
  c16_serves serves = c16_serves::all;
};

// The short names of the rows, for the family's action files
// (`using namespace cop16_rows;`).
namespace cop16_rows {
using enum c16_shape;
using enum c16_file;
using enum c16_join;
using enum c16_serves;
using enum pointer_walk;
} // namespace cop16_rows

// The pass-2 code of a rule of the family: its checks, the kids' code in
// the row's order, then the shape's instructions, all into own `ilist`.
int ga_cop16(pcodell_t *node, const cop16_row &row);
