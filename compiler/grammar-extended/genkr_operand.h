// The operand-access layer of the compare and test families: where an
// operand of a rule lies and how it is reached, byte i of it named as the
// file operand of one instruction, what must come before the first access
// (a bank selection, a table read, the pop of a pushed argument), and the
// order in which the operands' code is joined ahead of the rule's own
// instructions.
#pragma once

#include <cstdint>

#include "codegen/operand.h"
#include "device/mginst.h"
#include "grammar-extended/genkr_bytes.h"

// How an operand of a compare or test is reached beyond its place.
enum class operand_reach : uint8_t {
  record,  // as its place says, from its kid's record: access RAM (v8ram8,
           // s8ram8) or banked RAM after BANKSEL (v8ram16) at the record's
           // location, the stack-frame bytes [k] of its frame index
           // (v8stk_i), the byte at FSR0 as INDF0 (rv8fsr0; FSR0 is not
           // moved), the program byte at TBLPTR as TABLAT after TBLRD*
           // (rv8tblptr), W itself, a general constant, the bytes last
           // pushed (marg8, marg16) as INDF1 after SUBFSR 1,1 pops them
  special, // access: special registers (s16ram8, s8ram8), whose code
           // comes last
  leaf,    // constant: the node's constant leaf: no kid, no code
};

// Where an operand of a compare or test lies and how it is reached.
struct operand_at {
  okr_place place = okr_place::constant;
  operand_reach reach = operand_reach::record;

  // Whether the operand lies at `place` and is read where it lies.
  bool at(okr_place p) const {
    return place == p && (reach == operand_reach::record || reach == operand_reach::special);
  }
  bool pushed() const { return place == okr_place::pushed; }
  bool leaf() const { return reach == operand_reach::leaf; }
};

// One operand of a rule: where it lies and its kid's record (null for a
// leaf).
struct operand_ref {
  operand_at where;
  const attrib_record *record = nullptr;
};

// Whether the operand's code must come right before the rule's own
// instructions: it computes W, or leaves its value on the software stack,
// behind FSR0 or behind TBLPTR, which the other operand's code could disturb.
bool ga_code_last(const operand_at &where);
// The operands' code: that of an operand which ga_code_last names, or of
// one in a special register, last; otherwise the left operand's first.
ocode *ga_operands_code(const operand_ref &left, const operand_ref &right);
// Adds what must come before the first access of the operand: BANKSEL of
// banked RAM, TBLRD* of a program byte, SUBFSR 1,1 of a pushed argument
// (with its stack-usage event -1); nothing for the others.
void ga_reach(code_list &code, const operand_ref &o);
// The instruction `op` with destination d (0 W, 1 the file register) on
// byte i of the operand: sym+off+i with the symbol's access bit, the frame
// byte [k+i], INDF0, INDF1, TABLAT or WREG (byte 0 only for these four).
inst *ga_byte_inst(InstType op, const operand_ref &o, int32_t i = 0, int32_t d = 0);
// MOVLW (or SUBLW) of the low byte of a general-constant operand, with a
// low-address relocation for an address.
ocode *ga_constant_w(const operand_ref &o, bool subtract, int32_t line, const char *file);
