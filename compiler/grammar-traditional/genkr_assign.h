// The action families of this grammar's assignments, which its rule lines name.
#pragma once

#include <cstdint>

#include "translate/pcodell.h"

// An assignment by its row: the kids' code in their order, the bytes moved,
// and the result words.
int tas_assign(pcodell_t *p, int rule);
// Rule 271: a general constant byte into the slot at offset d; a byte that
// is neither 0x00 nor 0xFF goes at d = 1 through W with FSR2 stepped onto
// the slot, elsewhere through PRODL.
int tas_constant_byte_into_slot(pcodell_t *p);
// Rule 345: a 16-bit constant whose high byte is 0 into the slot at offset
// 0, its low byte through W, which keeps it.
int tas_low_byte_through_w(pcodell_t *p);
// Rule 350: a 16-bit value in access RAM into the slot at offset d; at d = 1
// FSR2 is stepped onto the slot, which is then walked, and any other offset
// takes the row of rule `rule`.
int tas_word_into_slot(pcodell_t *p, int rule);
// Rule 356: a 16-bit slot into another, both bytes parked in PRODL and PRODH.
int tas_slot_through_prod(pcodell_t *p);
// Rules 281 and 379: W stored through FSR0, kept on the software stack while
// kid 0's code loads the pointer; the pop reads it back into W (setting Z)
// and leaves FSR1 where it was. A 16-bit store clears the high byte.
int tas_w_through_fsr0(pcodell_t *p, int32_t n);
// Rules 361 and 362: 0 into the 16-bit member at offset m of the structure
// whose address lies in the slot kid 0 (at offset 0 for rule 362), the
// pointer loaded into FSR0.
int tas_zero_member(pcodell_t *p, bool at_base);
// Rule 367: a 16-bit general constant into the slot at offset d through
// FSR0, which is formed from FSR2 plus d (the carry into the high byte only
// where the software stack may span banks) and keeps the slot's address.
int tas_constant_through_frame_address(pcodell_t *p);
// Rule 475: the structure at FSR0 into the slot at offset d, FSR2 moved onto
// the slot for the copy and back. Where the stack stays in one bank only
// FSR2L is moved back, so the last byte is stored through INDF2 and FSR2
// never leaves the slot: a slot that ends at the bank's last byte would
// otherwise leave FSR2H one bank up.
int tas_structure_by_frame_pointer(pcodell_t *p);
// Pass 1 of rules 472, 478 and 482: kid 1 computes its structure into a
// fresh temporary of `size` bytes.
int tas_structure_temporary(int32_t size);
