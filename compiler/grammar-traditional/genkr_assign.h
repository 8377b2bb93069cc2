// The action families of this grammar's assignments, which its rule lines name.
#pragma once

#include <cstdint>

#include "grammar-traditional/genkr_moves.h"
#include "translate/pcodell.h"

// Where the value goes: kid 0 is the object's address (symbol + offset) in
// the access bank or in a bank, the frame slot at offset 0 (walked), the
// slot at kid 0's offset (plain: a value of 1 or 2 bytes reached by MOVLW
// also at offset 0; or always indexed), or the bytes that kid 0's code
// leaves FSR0 or TBLPTR pointing to. Where it comes from: kid 1's
// location, a frame slot as for the destination, W, FSR0, TBLPTR, or kid
// 1's general constant.

// What moves: kid 1 from where the row says; kid 1's general constant,
// loaded into W first and moved from there; the right child's constant
// (the rule's only kid is kid 0); or nothing, the source being the
// destination itself.
enum class tas_value : uint8_t { kid, constant_w, literal, same };

// The own record words written: nothing, offset := s or d (no symbol),
// location := kid 1's, icnst := the constant, gcnst := kid 1's.
enum class tas_result : uint8_t { none, src_offset, dst_offset, src_loc, icnst, gcnst };

// A byte count that is kid 1's size word (structures).
constexpr int8_t kSized = 0;
// Any constant is taken.
constexpr int32_t kAny = -1;

// One assignment rule.
struct tas_row {
  int8_t n; // bytes moved, or kSized
  gt_where to;
  gt_where from;
  tas_result res;
  tas_value value = tas_value::kid;
  int8_t bytes = 0;    // a source of fewer bytes, zero-extended (0: n)
  int32_t want = kAny; // the constant a literal rule is chosen for
  gt_order order = gt_order::read_first;
};

// An assignment by its row: the kids' code in their order, the bytes moved,
// and the result words.
int tas_assign(pcodell_t *p, const tas_row &row);
// Rule 271: a general constant byte into the slot at offset d; a byte that
// is neither 0x00 nor 0xFF goes at d = 1 through W with FSR2 stepped onto
// the slot, elsewhere through PRODL.
int tas_constant_byte_into_slot(pcodell_t *p);
// Rule 345: a 16-bit constant whose high byte is 0 into the slot at offset
// 0, its low byte through W, which keeps it.
int tas_low_byte_through_w(pcodell_t *p);
// Rule 350: a 16-bit value in access RAM into the slot at offset d; at d = 1
// FSR2 is stepped onto the slot, which is then walked.
int tas_word_into_slot(pcodell_t *p, const tas_row &row);
// Rule 356: a 16-bit slot into another, both bytes parked in PRODL and PRODH.
int tas_slot_through_prod(pcodell_t *p);
// Rules 281 and 379: W stored through FSR0, kept on the software stack while
// kid 0's code loads the pointer; the pop reads it back into W (setting Z)
// and leaves FSR1 where it was. A 16-bit store clears the high byte.
int tas_w_through_fsr0(pcodell_t *p, int32_t n);
// Rules 361 and 362: 0 into the 16-bit member at offset m of the structure
// whose address lies in the slot kid 0 (at offset 0 for rule 362), the
// pointer loaded into FSR0.
int tas_zero_member(pcodell_t *p, const gt_where &slot);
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
