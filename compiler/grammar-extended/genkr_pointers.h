// Addresses and what is reached through them: how the records of the
// address classes (pram8, pram16, prom16, prom24: a named object and a byte
// offset; pstk_i: a frame index) are read and written, the frame index of a
// named stack object and of an address plus a constant, the address as a
// relocated constant, and the recipes that load an address into a 2- or
// 3-byte location and copy a value read through FSR0 or TBLPTR into one.
// Every family whose rules take an address class, or a pointer class whose
// pointer the indirection rules computed into FSR0L or TBLPTRL, reads the
// records through these helpers; the value classes made from an address
// (v8ram8 ... vXrom24, v8stk_i ... vXstk_i) are read with `ga_operand`.
#pragma once
#include "translate/pcodell.h"

#include <cstdint>

#include "codegen/ocode.h"
#include "grammar-extended/genkr_bytes.h"

// The reach of the indexed-literal mode off FSR2: frame indices 0 to 95.
constexpr int32_t kFrameReach = 96;

// The address of the object that an address record of pram8, pram16,
// prom16 or prom24 names: a relocated constant, the object's symbol with the
// byte offset into it.
okr_operand gp_named(const attrib_record &address);
// Makes the record name sym+offset.
void gp_set_named(attrib_record &address, symbol_t *sym, int32_t offset);
// The frame index of a pstk_i record.
int32_t gp_frame_index(const attrib_record &address);
// Makes the record a pstk_i of frame index k; the symbol word is left as it
// is.
void gp_set_frame_index(attrib_record &address, int32_t k);

// The frame index of a named stack object: its frame offset reduced modulo
// the reach of the indexed-literal mode.
int32_t gp_frame_index_of(const symbol_t *sym);
// The frame index of index k plus the constant c, reduced the same way (the
// remainder of a truncating division), except that a sum of exactly 96 stays
// 96: the address one past an object that ends a full frame, the bound of a
// loop over that object.
int32_t gp_frame_sum(int32_t k, int32_t c);

// Makes the record's general constant the `address` (RELOC_CONST).
void gp_set_address_constant(attrib_record &record, const okr_operand &address);

// The `width`-byte `address` (2 or 3 bytes) into `target`: one BANKSEL
// first for a banked target, then per byte MOVLW of the address byte (a
// relocated literal) and MOVWF.
ocode *gp_load_address(int32_t width, const operand &target, const okr_operand &address, int32_t line,
                       const char *file);
// The address of frame index k (FSR2 + k) into the 2-byte `target`: MOVFF of
// FSR2 for k = 0; else the low byte by ADDLW k, and the high byte copied
// when it cannot change or computed with the carry when k is negative or
// the software stack may span banks.
ocode *gp_load_frame_address(const operand &target, int32_t k, int32_t line, const char *file);
// A `width`-byte value at FSR0 into `target`, FSR0 left at its last byte; a
// 2-byte value whose target is FSR0L itself keeps its low byte in W until
// the high byte is read, and a banked rule selects the target's bank first.
ocode *gp_read_through_fsr0(int32_t width, const operand &target, bool banked_rule, int32_t line,
                            const char *file);
// A `width`-byte value at TBLPTR into `target`, TBLPTR left at its last
// byte; a 2- or 3-byte value whose target is TBLPTRL itself keeps its low
// byte in W (and the middle byte of three at INDF1, the free byte of the
// software stack) until the last byte is read, and a banked rule selects
// the target's bank first.
ocode *gp_read_through_tblptr(int32_t width, const operand &target, bool banked_rule, int32_t line,
                              const char *file);

// The kids of an address plus a constant: which one is the address.
enum class address_side : uint8_t { right, left };

// A named object of data or program memory: its symbol at offset 0.
int ptr_named(pcodell_t *p);
// An address of data or program memory plus a constant: the same object at
// the summed offset.
int ptr_named_plus(pcodell_t *p, address_side side);
// A frame address plus a constant: the summed frame index.
int ptr_frame_plus(pcodell_t *p, address_side side);
// The address as a relocated constant.
int ptr_address_constant();
// A chain that does no work: kid 0's whole record passes up.
int ptr_same_address();
// Kid 0's code, then its address (`width` bytes) loaded into the own target.
int ptr_load_address(pcodell_t *p, int32_t width, move_side target);
// Kid 0's code, then the address of its frame index loaded into the own
// target.
int ptr_load_frame_address(pcodell_t *p, move_side target);
// Kid 0's code (which loaded the pointer), then its `width`-byte value read
// through the pointer (the place fsr0 or tblptr) into the own target;
// `width` 0 takes the size the parent handed down with the target.
int ptr_read_into_target(pcodell_t *p, okr_place pointer, int32_t width, move_side target);
// Through a pointer: kid 0 computed the pointer into FSR0L or TBLPTRL; its
// code is the own code, and a structure's size is the node's.
int ptr_through_pointer(pcodell_t *p, bool structure);
// Through a 16-bit program-memory pointer that kid 0 computed into TBLPTRL
// and TBLPTRH: the upper byte is cleared, so the read or write reaches the
// first 64 KB whatever a far access left there.
int ptr_through_near_rom_pointer(pcodell_t *p, bool structure);
// At a constant address: the value lies where the address names, so the
// address record becomes the value's; a structure's size is the node's.
int ptr_at_address(pcodell_t *p, bool structure);

// Rules whose code fits no family, which their rule lines name.
// pstk_i: I_IDSTK
int ptr_frame_slot_of_variable(pcodell_t *p);
