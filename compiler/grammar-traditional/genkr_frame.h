// The frame operand layer of the traditional grammar's actions. The core has
// no stack-relative instructions: a frame byte j (its slot's frame offset
// plus the byte index) is INDF2 at j = 0, else PLUSW2 with W = j loaded just
// before; frame bytes are never bank-selected. The loads, stores and copies
// of whole bytes are the frame access of codegen/frame_access.h; this layer
// adds the register that reaches a byte for any other instruction, and the
// walk of a value at frame offset 0 by POSTINC2 and POSTDEC2, brought back
// to the frame base. Every helper leaves FSR2 at the frame base. The records
// of the frame classes name their slot: no symbol, the frame offset in the
// location's offset word.
#pragma once

#include <cstdint>

#include "codegen/frame_access.h"
#include "codegen/gconst.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "symbols/symtbl.h"

// The extended grammar's byte moves and address helpers.
#include "grammar-extended/genkr_bytes.h"
#include "grammar-extended/genkr_pointers.h"

// The frame offset of a frame-class record.
int32_t gt_frame_offset(const attrib_record &record);
// Makes the record name the frame slot at offset k (no symbol).
void gt_set_frame_offset(attrib_record &record, int32_t k);

// How a rule reaches the bytes of a frame slot.
enum class gt_reach : uint8_t {
  plain,   // frame byte j: INDF2 when it is 0, else MOVLW j and PLUSW2
  indexed, // frame byte j, always MOVLW j and PLUSW2 (also at 0)
  walk,    // the value at frame offset 0, walked by POSTINC2 up to the
           // last byte (POSTDEC2) and brought back to the frame base; a
           // single byte is INDF2
};

// Where a rule finds an operand, as its rule line gives it: the place, and
// for a frame slot how its bytes are reached. The rest (symbol, offset,
// frame offset) comes from the operand's record.
struct gt_where {
  okr_place place;
  gt_reach reach = gt_reach::plain; // frame
};

// Whether `where` is the frame slot at the base, and a frame slot reached
// by its index.
inline bool gt_at_base(const gt_where &where) {
  return where.place == okr_place::frame && where.reach == gt_reach::walk;
}
inline bool gt_is_indexed(const gt_where &where) {
  return where.place == okr_place::frame && where.reach == gt_reach::indexed;
}

// The operand of a record that lies `where`: its location in the access
// bank or in a bank, its frame slot, the bytes at FSR0 or at TBLPTR, W.
okr_operand gt_operand(const gt_where &where, const attrib_record &record);

// The fixed registers (PRODL, FSR2L, POSTINC1, TABLAT, the library
// groups) are okr_sfr operands.
// The file register of a record's location, as a MOVFF reaches it.
inline okr_operand gt_file(const attrib_record &record) {
  return okr_file(record.loc.sym, record.loc.offset, false);
}
// The same register in a bank, as a BANKSEL selects it.
inline okr_operand gt_banked(const attrib_record &record) {
  return okr_file(record.loc.sym, record.loc.offset, true);
}

// The register that reaches frame byte j: INDF2 for j = 0, else PLUSW2,
// after a MOVLW j added to `code`.
symbol_t *gt_frame_byte(code_list &code, int32_t j);
// MOVLW j, then the register PLUSW2 that reaches frame byte j: the indexed
// form, also for j = 0.
symbol_t *gt_indexed(code_list &code, int32_t j);
// The register that reaches byte i of an n-byte value at frame offset 0
// walked from the frame base: POSTINC2 for bytes 0 to n-2, POSTDEC2 for the
// last; INDF2 for a single byte.
symbol_t *gt_walk_byte(int32_t i, int32_t n);
// After such a walk: n-2 times MOVF POSTDEC2,F, FSR2 back at the frame base.
void gt_walk_back(code_list &code, int32_t n);

// The math library's register groups. An n-byte value in a group lies from
// the group's register n-1 upward (the float classes from register 2), byte
// i at that register + i; the registers are in the access bank and are
// never bank-selected.
enum class lib_group : uint8_t { aarg, barg, rem };
// The first register of an n-byte value in the group (n = 1 to 8 for the A
// group, 1 to 4 for the others).
symbol_t *gt_library_register(lib_group group, int32_t n);

// A named frame object: its frame offset, or 0 for the slot at the base
// (whose rule is chosen only at offset 0).
int tfr_frame_object(pcodell_t *p, const gt_where &own_at);
// The kid's whole record as the own: a value class carries the frame offset
// and the code of the address it was formed from.
int tfr_same_slot(pcodell_t *node);
// The kids of an address plus a constant: which one is the constant.
enum class tfr_constant_side : uint8_t { right, left };
// A frame address plus a constant: the constant's code, then the address's,
// and the summed frame offset.
int tfr_frame_plus(pcodell_t *p, tfr_constant_side side);
// Kid 0's code, then the frame address (FSR2 plus its offset) into the own
// 2-byte location, which lies at `place`: in the access bank or in a bank.
int tfr_frame_pointer(pcodell_t *p, okr_place place);

// Rules whose code fits no family, which their rule lines name.
// vXstk: I_INDXRAM16(pstk)
int tfr_structure_slot(pcodell_t *p);
