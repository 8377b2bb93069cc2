// What the 8-bit compound assignments share: the object's byte reached by
// the class it lies in (an access or banked variable, a stack-frame byte,
// the byte at FSR0, or TABLAT for the program-memory byte at TBLPTR), the
// instructions on it, the load of a byte operand into W, and the work on a
// bit-field of several bits: its value taken out of its byte into W, and
// the new value put back while the other bits stay as they were.
#pragma once

#include <cstdint>

#include "device/mginst.h"
#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// The byte instruction of a compound assignment node: ADDWF, ANDWF, IORWF
// or XORWF by the sub-operator of I_cop8A, SUBWF for I_SUB8A.
InstType gk_assign_op(const pcodell_t *node);
// The constants of x op= c with a short form of their own.
enum class special8 : uint8_t {
  or_pow2,
  or_ff,
  or_0,
  add_1,
  add_ff,
  add_0,
  xor_pow2,
  xor_ff,
  xor_0,
  and_one_clear,
  and_0,
  and_ff,
  sub_ff,
  sub_1,
  sub_0,
};

// How a special constant is recognised and what it emits.
enum class special8_test : uint8_t { equal, one_set, one_clear };
struct special8_form {
  int32_t opcode; // I_cop8A (with `cop`) or I_SUB8A
  uint32_t cop;
  special8_test kind;
  uint32_t constant; // special8_test::equal
  InstType op;       // BSF, BCF, BTG; SETF, CLRF (the byte written whole,
                     // not read); INCF, DECF, COMF (the byte changed in
                     // place); NOP: the byte stays as it is
  uint32_t result;   // the object's value afterwards for SETF and CLRF
};

// The form of each special constant, in the order of special8.
inline constexpr special8_form kSpecial8Forms[] = {
    {I_cop8A, B_OR, special8_test::one_set, 0, BSF, 0},
    {I_cop8A, B_OR, special8_test::equal, 0xFF, SETF, 0xFF},
    {I_cop8A, B_OR, special8_test::equal, 0, NOP, 0},
    {I_cop8A, B_ADD, special8_test::equal, 1, INCF, 0},
    {I_cop8A, B_ADD, special8_test::equal, 0xFF, DECF, 0},
    {I_cop8A, B_ADD, special8_test::equal, 0, NOP, 0},
    {I_cop8A, B_XOR, special8_test::one_set, 0, BTG, 0},
    {I_cop8A, B_XOR, special8_test::equal, 0xFF, COMF, 0},
    {I_cop8A, B_XOR, special8_test::equal, 0, NOP, 0},
    {I_cop8A, B_AND, special8_test::one_clear, 0, BCF, 0},
    {I_cop8A, B_AND, special8_test::equal, 0, CLRF, 0},
    {I_cop8A, B_AND, special8_test::equal, 0xFF, NOP, 0},
    {I_SUB8A, 0, special8_test::equal, 0xFF, INCF, 0},
    {I_SUB8A, 0, special8_test::equal, 1, DECF, 0},
    {I_SUB8A, 0, special8_test::equal, 0, NOP, 0},
};

// The form of the special constant s.
inline const special8_form &gk_special_form(special8 s) { return kSpecial8Forms[static_cast<int>(s)]; }

// Checks that the node's sub-operator (for I_cop8A) and its constant c are
// those that `form` stands for, so that a rule chosen for another constant
// stops rather than compute a wrong value.
void gk_check_special(const pcodell_t *node, const special8_form &form, uint32_t c);

// An instruction without a destination (SETF, CLRF, NEGF, MULWF, MOVWF) on
// the byte of `record` that lies `where` (access, banked, frame, fsr0,
// tblptr: TABLAT).
inst *gk_on_byte(InstType op, move_side where, const attrib_record &record);
// A bit instruction (BSF, BCF, BTG) on bit `bit` of that byte.
inst *gk_bit_of_byte(InstType op, move_side where, const attrib_record &record, int32_t bit);
// Adds the load of the byte operand `record` that lies `where` (access,
// banked, frame) into W: a BANKSEL of a banked byte, then MOVF.
void gk_load_w(code_list &code, move_side where, const attrib_record &record);
// Adds the update that closes a change of the byte that lies `where`: the
// table write TBLWT* of a byte at TBLPTR, nothing for the others.
void gk_write_back(code_list &code, move_side where);
// Own takes the place of kid 0's byte as the value of the expression: its
// location (access, banked) or frame index (frame); nothing for a byte
// behind FSR0 or TBLPTR, whose pointer stays on it.
void gk_publish_object(move_side where);

// A bit-field of kid 0 (bit offset, width, signed flag) in the byte at FSR0
// (fsr0) or in TABLAT (tblptr), changed by an operation with a byte.
struct field8 {
  move_side where; // fsr0 or tblptr
  int32_t shift;   // bit offset of the field in its byte
  int32_t width;   // 1 to 8 bits
  bool is_signed;
};
// The field that kid 0's record describes, lying `where`.
field8 gk_field(move_side where);
// The mask of a field of `width` bits at bit 0: 0x01 to 0xFF.
uint32_t gk_field_mask(int32_t width);
// Adds the field's value into W: the table read TBLRD* at TBLPTR, MOVF of
// the byte, ANDLW of the field's bits, one RRNCF WREG,F per bit of offset,
// and for a signed field the sign spread over W's upper bits.
void gk_field_into_w(code_list &code, const field8 &field);
// Adds the sign of a signed field's value in W spread over W's upper bits:
// the skip when bit width-1 of WREG is clear, IORLW of the upper bits.
void gk_field_sign(code_list &code, const field8 &field);
// Adds the store of the new field value in W back into the byte: ANDLW of
// the field's mask, a copy in PRODL and PRODH, one RLNCF PRODL,F per bit of
// offset, the other bits of the byte ORed in, the byte written (and its
// table write at TBLPTR); then the new value in W from PRODH, sign-spread
// for a signed field.
void gk_field_store_w(code_list &code, const field8 &field);

// A rule of an object and a byte value: where the object lies, where the
// value lies (w: W, computed last; access, banked, frame: a byte that the
// rule loads into W after the object's pointer is loaded), and whether the
// result goes to W (the object then stored from W) rather than to the
// object.
struct compound8_general {
  move_side object;
  move_side value;
  bool into_w = false;
};

// What the parent takes from a special-constant rule.
enum class compound8_outcome : uint8_t {
  object,    // the object itself (TABLAT after a table read at TBLPTR)
  constant,  // the constant the object now holds
  untouched, // the byte at TBLPTR, not read
};

struct compound8_special {
  move_side object;
  special8 form;
  compound8_outcome result = compound8_outcome::object;
};

// A one-bit field: where its byte lies and whether the parent takes the
// field's place (its location and bit words) as well as its bit words.
struct compound8_one_bit {
  move_side object;
  bool place;
};

// A bit-field of several bits at FSR0 or TBLPTR and the byte value.
struct compound8_field {
  move_side object;
  move_side value; // access, banked
};

// x op= y with y in W or in a byte: op x,F (op x,W and MOVWF x for a result
// in W), after the load of y and the BANKSEL or table read of x.
int c8_general(pcodell_t *node, const compound8_general &rule);
// x op= c for a constant with a short form: one bit set, cleared or
// toggled, the byte written whole or changed in place, or nothing.
int c8_special(pcodell_t *node, const compound8_special &rule);
// A frame byte &= c (`op` BCF: each bit clear in c cleared) or |= c (BSF:
// each bit set in c set), bit 0 first.
int c8_frame_bits(pcodell_t *node, InstType op);
// A one-bit field op= c: BSF, BCF or BTG of its bit as the sub-operator and
// bit 0 of c decide, or nothing; a banked byte's BANKSEL goes with the bit
// instruction.
int c8_one_bit(pcodell_t *node, const compound8_one_bit &rule);
// A one-bit field -= c, c odd (checked): BTG of its bit.
int c8_one_bit_toggle(pcodell_t *node, move_side where);
// A bit-field of several bits op= a byte: the field into W, combined with
// the byte (a subtraction with the carry set: field minus byte), and put
// back; the new value is left in W.
int c8_field(pcodell_t *node, const compound8_field &rule);
