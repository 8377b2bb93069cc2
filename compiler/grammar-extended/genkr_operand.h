// The operand-access layer of the compare and test families: where an
// operand of a rule lies (its class), byte i of it named as the file operand
// of one instruction, what must come before the first access (a bank
// selection, a table read, the pop of a pushed argument), and the order in
// which the operands' code is joined ahead of the rule's own instructions.
#pragma once

#include <cstdint>

#include "device/mginst.h"
#include "grammar-extended/genkr_bytes.h"

// The class an operand of a compare or test lies in.
enum class operand_class : uint8_t {
  ram8,   // v8ram8, s8ram8: access RAM at the record's location
  ram16,  // v8ram16: banked RAM at the record's location, after BANKSEL
  stk,    // v8stk_i: the stack-frame bytes [k], k the record's frame index
  fsr0,   // rv8fsr0: the byte at FSR0, as INDF0 (FSR0 is not moved)
  tblptr, // rv8tblptr: the program byte at TBLPTR, as TABLAT after TBLRD*
  marg,   // marg8: the byte last pushed, as INDF1 after SUBFSR 1,1 pops it
  wreg,   // W itself
  gcnst,  // a general constant (the record's general-constant words)
  zero,   // the constant leaf 0 of the node: no kid, no code
};

// One operand of a rule: its class and its kid's record (null for `zero`).
struct operand_ref {
  operand_class where;
  const attrib_record *record = nullptr;
};

// Whether the operand's code must come right before the rule's own
// instructions: it computes W, or leaves its value on the software stack,
// behind FSR0 or behind TBLPTR, which the other operand's code could disturb.
bool ga_code_last(operand_class where);
// The operands' code: that of an operand which ga_code_last names last,
// otherwise the left operand's first.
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
