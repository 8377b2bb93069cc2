// The action families of this grammar's 8-bit shifts, which its rule lines name.
#pragma once

#include <cstdint>

#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

// What a rule does.
enum class tsh8_shape : uint8_t {
  w_by_w,          // W by W: the count parked in a fresh temporary
  w_by_slot0,      // W by the slot at offset 0, counted down in a copy in PRODL
  w_by_slot,       // W by a slot: the value parked in PRODL, counted down in W
  slot_by_reg,     // a slot into W by a count in a register, consumed there
  slot_by_const,   // a slot into W by a constant
  assign_base,     // the slot at offset 0 shifted in place by a constant
  assign_prodl,    // a slot shifted by a constant through a copy in PRODL
  assign_times4,   // a slot shifted left by 2 with the multiplier
  assign_right3,   // a slot shifted right by 3 in place
  assign_right4,   // a slot shifted right by 4 through W and PRODL
  assign_base_w,   // the slot at offset 0 shifted in place by W
  pointee_by_slot, // the byte at FSR0 or TBLPTR shifted in place by a slot
  complement,      // the complement of a slot into W
};

// One rule: its shape, direction, where the value lies, the constant count
// the rule was chosen for (0: any count) and where a count operand lies
// (left out by the shapes that have none). An operand lies in W (left
// there by the kid's code, computed last), in a frame slot (at the base,
// INDF2; plain, INDF2 at offset 0 else PLUSW2 after MOVLW k; or indexed,
// always MOVLW k and PLUSW2), in a register of the access bank (the kid's
// location), at FSR0 or in program memory at TBLPTR.
struct tsh8_row {
  tsh8_shape how;
  bool left;
  gt_where value;
  uint8_t n = 0;
  gt_where count{};
};

// The action of one rule.
int tsh8_shift8(pcodell_t *p, const tsh8_row &row);
