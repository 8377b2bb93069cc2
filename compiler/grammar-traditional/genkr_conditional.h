// Shared pieces of the traditional grammar's compare and test families: an
// operand in RAM as its kid's record names it (reached without or after a
// bank selection), the frame byte reached by its index in W, the kids' code
// joined in a rule's order, and the constant of a pattern leaf.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "device/mginst.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

// The RAM operand that kid k's record names: its location, in banked RAM
// (BANKSEL before its first access) or in the access bank.
okr_operand gt_ram_kid(int k, bool banked);
// BANKSEL of the operand when it is banked; nothing otherwise.
void gt_banksel(code_list &code, const okr_operand &x);
// The instruction `op` on byte i of the RAM operand x, destination W (or the
// file register when `to_file`); the access bit comes from the symbol.
void gt_on(code_list &code, InstType op, const okr_operand &x, int32_t i = 0, bool to_file = false);
// The code of the kids in the order given, joined into the list of `code`.
void gt_join_kids(code_list &code, std::initializer_list<int> order);
// The constant of a pattern leaf (I_CNST8 or I_CNST16), zero-extended from
// 16 bits.
uint32_t gt_leaf_word(const pcodell_t *leaf);
