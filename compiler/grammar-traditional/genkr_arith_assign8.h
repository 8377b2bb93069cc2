// What the traditional grammar's 8-bit compound assignments share: where
// the changed byte lies (a variable in the access bank or in a bank, a frame
// slot at offset 0 or at another offset, the byte at FSR0, the program-
// memory byte at TBLPTR), where the other operand lies and how it reaches
// W, the order of the kids' code, what the own record names afterwards,
// and a bit-field of several bits taken out of its byte for a library call
// and put back.
#pragma once

#include <cstdint>

#include "device/mginst.h"
#include "grammar-extended/genkr_compound8.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

// Where the destination byte lies: kid 0's location in the access bank,
// or in any bank (MOVFF reaches it, a bit test or a byte instruction needs
// its BANKSEL); the frame slot at the base (INDF2) or at kid 0's offset k,
// indexed (MOVLW k, then PLUSW2); the byte at FSR0 (kid 0's code loads
// FSR0: INDF0); the program-memory byte at TBLPTR, read into TABLAT by
// TBLRD* and written back by TBLWT*. The other operand (addend, factor,
// divisor) lies in W after kid 1's code, at kid 1's location (s8ram8 and
// v8ram8 in the access bank, v8ram16 in any bank), in a frame slot (at the
// base or indexed), at FSR0 or at TBLPTR.

// A frame slot at an offset, reached by MOVLW of its index and PLUSW2.
inline constexpr gt_where kGt8Indexed{okr_place::frame, gt_reach::indexed};

// A code list that starts with the kids' code: kid 0's then kid 1's, or
// with `kid1_first` kid 1's then kid 0's (the code that loads FSR0 or
// TBLPTR for the destination comes last).
code_list gt8_kids_code(const pcodell_t *node, bool kid1_first);

// The constant byte of the node's right kid (I_CNST8), 0 to 255.
uint32_t gt8_constant(const pcodell_t *node);

// Adds what reaches the frame slot of a frame destination (MOVLW k for an
// indexed slot) and returns its register: INDF2 or PLUSW2.
symbol_t *gt8_frame_slot(code_list &code, const gt_where &where, const attrib_record &object);

// Adds the load of the operand `record` that lies `where` into W (nothing
// for W itself).
void gt8_load_w(code_list &code, const gt_where &where, const attrib_record &record);

// Adds a MOVFF of the destination byte to the register `to` (the table
// read TBLRD* first for TBLPTR; MOVLW k for a slot at an offset).
void gt8_dest_to_file(code_list &code, const gt_where &where, const attrib_record &object, const okr_operand &to);
// Adds a MOVFF of the register `from` to the destination byte (and the
// table write TBLWT* after it for TBLPTR).
void gt8_file_to_dest(code_list &code, const okr_operand &from, const gt_where &where,
                      const attrib_record &object);
// Adds a MOVFF of the operand byte, in RAM or in a frame slot, to the
// register `to`.
void gt8_src_to_file(code_list &code, const gt_where &where, const attrib_record &record, const okr_operand &to);

// The own record names the changed byte as its value: kid 0's location for
// a variable, the slot's offset (0 at the frame base) for a frame slot;
// nothing for FSR0 and TBLPTR, whose pointers stay on it.
void gt8_publish(const gt_where &where);

// Kid 0's bit-field of several bits lying `where` (at FSR0 or at TBLPTR),
// as its record names it (bit offset, width, signed flag); the extended
// grammar's field8, whose value into W and sign spread are shared. A width
// outside 1 to 8 is an internal error.
field8 gt8_field(const gt_where &where);
// Adds the store of the new field value held in the library register `reg`
// back into its byte: the value cut to the field's width, a copy in PRODH,
// rotated to the field's position, the byte's other bits ORed in and the
// byte written (and its table write); then the new value in W from PRODH,
// sign-spread for a signed field.
void gt8_field_store(code_list &code, const field8 &field, symbol_t *reg);
