// Bank selection and W tracking over one function's basic blocks: which
// bank the bank select register holds and which constant W holds, followed
// through each block and passed on to its successors. The pass itself is
// `s_optimize_banking` (optkr_passes.h); these are its steps.
#pragma once

#include <cstdint>

struct basic_block;
struct bank_state;
struct kr_options;
struct ocode;
struct symbol_t;

// Processes one block from its entry states, removing bank selections and
// W loads already in force and turning MOVFF moves through W into one-word
// banked moves; marks the block done. Returns whether its stored exit
// states were replaced (only when the set of known kinds changes). The
// settings say which of the two it does.
bool s_optimize_banking_block(basic_block *block, const kr_options &options);

// Passes a block's exit states on to its successors: whole to a successor
// it alone reaches, otherwise only where every predecessor agrees. Returns
// whether it changed any successor.
bool s_update_succesor_entry_bank(basic_block *block);

// True when the bank state is known to select the bank of the RAM variable
// `sym` (same symbol; same "#name:" prefix; same varlocate section; same
// varlocate bank). A symbol that is no RAM variable is an internal error.
bool s_is_sym_in_bank(const symbol_t *sym, const bank_state &state);

// True when the bank state knows the bank number `k`.
bool s_is_in_bank(int64_t k, const bank_state &state);

// True when the element writes W.
bool s_does_clobber_w(const ocode *oc);
