// The action families of comma sequences and discards, which the rule lines
// name.
#pragma once

#include <cstdint>

#include "codegen/operand.h"
#include "grammar-extended/genkr_member.h"
#include "translate/pcodell.h"

// I_RIGHT(stmt, X): the left operand's code, then the right operand's, and
// the right operand's value fields.
int seq_values(int fields);
// X to stmt: the code stays, the value is dropped.
int seq_discard();
// A value in memory to stmt: the code stays and the value is dropped, but
// a volatile object that the node reads (pcodell_volatile_read_size) is
// read once, each byte into W from the kid's place: a file register (after
// one BANKSEL outside the access bank), a frame slot, the bytes at FSR0
// (POSTINC0 up to the last, INDF0) or at TBLPTR (TBLRD*+ up to the last,
// TBLRD*).
int seq_discard_read(pcodell_t *node, okr_place place);
// The same for a value in program memory named by its symbol: TBLPTR is
// loaded with its address (16 bits, TBLPTRU cleared, or 24 bits) first.
int seq_discard_rom(pcodell_t *node, rom_address address);
