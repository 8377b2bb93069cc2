// The action families of this grammar's chain rules and constant leaves, which its rule lines name.
#pragma once

#include <cstdint>

#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

// A moved value's bytes come from kid 0's symbol + offset + i in the
// access bank or in a bank (MOVFF reaches every bank), or from the frame:
// byte offset+i (plain: INDF2 at 0, else MOVLW and PLUSW2; or always
// indexed), or the value at frame offset 0, walked and brought back.

// Where they go: the parent's target (the own location) or a library group.
enum class tchain_to : uint8_t { own, aarg, barg };

// One move rule: source, byte count (0: the own record's size), destination
// (for a library group the register count that picks its first register)
// and whether the own location then names the library register.
struct tchain_move_row {
  gt_where source;
  int8_t n;
  tchain_to dest;
  int8_t reg_n;
  bool names_register;
};

// Kid 0's code, then its value moved where the rule's row says.
int tchain_move(pcodell_t *p, const tchain_move_row &row);
// A 32-bit value at TBLPTR into __AARGB3: each byte read into TABLAT and
// moved, TBLPTR stepped past all but the last.
int tchain_table_to_aarg32(pcodell_t *p);
// A 16-bit constant into __AARGB1, each byte in its shortest store.
int tchain_constant_to_aarg16(pcodell_t *p);
// A result left in a library group: the group and the register
// count that picks the register the parent reads from.
struct tchain_result_row {
  lib_group group;
  int8_t reg_n;
};

// The result of a library routine: kid 0's code, and the own location the
// register the row names.
int tchain_library_result(pcodell_t *node, const tchain_result_row &row);
// An integer constant, masked to its width (mask 0: the whole word).
int tchain_integer_constant(pcodell_t *p, uint32_t mask);
// The whole record of kid 0 as the own, at the own's place (none for a
// statement); an own in a frame slot is the slot at the frame base taken as
// any slot, the one frame chain, and names offset 0.
int tchain_same_record(pcodell_t *node, const gt_where &own_at);
// A frame byte into W (Z reflecting it): INDF2 at the frame base, else
// MOVLW and PLUSW2 at any offset (the slot reached by its index).
int tchain_frame_to_w(pcodell_t *p, const gt_where &slot);
// W with the carry as bit 8 into the 16-bit target: the low byte from W,
// the high byte cleared and the carry added (W is 0 afterwards).
int tchain_carry_word(pcodell_t *p, okr_place target);
// A block at kid 0's symbol and offset filled from the node's byte list:
// data bytes as integer constants, address bytes as the symbol's low, high
// or upper byte; a block in a bank selects its bank once first.
int tchain_initialize_ram(pcodell_t *p, okr_place where);
// n fresh bytes of temporaries as kid 0's target.
int tchain_fresh_temporary(int32_t n);


// What a comma sequence hands on besides the code.
enum class tchain_comma : uint8_t { location, base, offset, offset_size };

// A 16-bit value pointed to by a frame slot into __AARGB1: the pointer into
// FSR0 (always indexed from a slot at any offset, walked from offset 0),
// then its two bytes, FSR0 left on the first.
int tchain_pointee16(pcodell_t *p, const gt_where &source);
// The statement's code, then the value's, and what the value's class
// carries handed on from kid 1.
int tchain_comma_of(pcodell_t *node, tchain_comma what);

// Rules whose code fits no family, which their rule lines name.
// stmt: I_INITX(pstk)
int tchain_initialize_frame_block(pcodell_t *p);
