// The action families of this grammar's structure members, which its rule lines name.
#pragma once

#include <cstdint>

#include "symbols/symtbl.h"
#include "translate/pcodell.h"

// The kid's whole record as the own.
int tmem_same_record(pcodell_t *node);
// The kid's whole record as the own, its offset advanced by the offset of
// `member` (a member node: the node itself or its left kid).
int tmem_member_of(const pcodell_t *member);
// A member of a structure at FSR0 reached through INDF0: FSR0 advanced.
int tmem_member_at_fsr0(pcodell_t *p);
// The member's address into the own 2-byte target: FSR0 advanced, then
// copied unless the target is FSR0 itself.
int tmem_member_address(pcodell_t *p);
// A small structure returned in the A registers: byte i at `reg` + i.
int tmem_returned_in(symbol_t *reg);

// Rules whose code fits no family, which their rule lines name.
// rv8fsr0: I_IND8RAM8(I_MEMBERRAM8(rvstructfsr0)) ... rv32fsr0
// rvXfsr0: I_INDXRAM8(I_MEMBERRAM8(rvstructfsr0)): also the structure's size
int tmem_structure_member_at_fsr0(pcodell_t *p);
