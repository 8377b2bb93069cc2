// Pass-2 actions of the addresses and indirections: named objects and an
// address plus a constant as address classes (no code), addresses as
// relocated constants, addresses loaded into a 2- or 3-byte target, values
// read through FSR0 or TBLPTR copied into one, and the indirections, which
// either turn a constant address into the value's location or pass up the
// code that computed the pointer into FSR0L or TBLPTRL (their pass-0
// actions handed that register down).
#include "codegen/genkr.h"
#include "codegen/genkr16.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_inherited.h"
#include "grammar-extended/genkr_pointers.h"
#include "symbols/symtbl.h"
#include "translate/pcodell.h"

// ------------------------------------------------------------ addresses

// A named object of data or program memory: its symbol at offset 0.
int ptr_named(pcodell_t *p) {
  attrib_record &own = attrib_own();
  gp_set_named(own, p->data.expr.var.sym, 0);
  own.ilist = nullptr;
  return 0;
}

// The kids' code, the constant's first, as the own code.
static const attrib_record &s_joined_sum(address_side side) {
  const attrib_record &address = attrib_kid(side == address_side::right ? 0 : 1);
  const attrib_record &constant = attrib_kid(side == address_side::right ? 1 : 0);
  attrib_own().ilist = objAppend(constant.ilist, address.ilist);
  return address;
}

// The constant of an address plus a constant.
static int32_t s_addend(address_side side) { return attrib_kid(side == address_side::right ? 1 : 0).icnst; }

// An address of data or program memory plus a constant: the same object at
// the summed offset.
int ptr_named_plus(pcodell_t *p, address_side side) {
  KR_ASSERT(p->data.expr.cop == B_ADD);
  int32_t c = s_addend(side);
  okr_operand address = gp_named(s_joined_sum(side));
  gp_set_named(attrib_own(), address.value.sym,
               static_cast<int32_t>(static_cast<uint32_t>(address.reloc_offset) + static_cast<uint32_t>(c)));
  return 0;
}

// A frame address plus a constant: the summed frame index.
int ptr_frame_plus(pcodell_t *p, address_side side) {
  KR_ASSERT(p->data.expr.cop == B_ADD);
  int32_t c = s_addend(side);
  int32_t k = gp_frame_index(s_joined_sum(side));
  gp_set_frame_index(attrib_own(), gp_frame_sum(k, c));
  return 0;
}

// The address as a relocated constant.
int ptr_address_constant() {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  own.ilist = kid.ilist;
  gp_set_address_constant(own, gp_named(kid));
  return 0;
}

// A chain that does no work: kid 0's whole record passes up.
int ptr_same_address() {
  attrib_own() = attrib_kid(0);
  return 0;
}

// pstk_i: I_IDSTK
int ptr_frame_slot_of_variable(pcodell_t *p) {
  KR_ASSERT(p->data.expr.var.sym->data.var.offset >= 0);
  attrib_record &own = attrib_own();
  own.loc.sym = nullptr;
  gp_set_frame_index(own, gp_frame_index_of(p->data.expr.var.sym));
  own.ilist = nullptr;
  return 0;
}

// ------------------------------------------------------------ addresses into a target

// Kid 0's code, then its address (`width` bytes) loaded into the own target.
int ptr_load_address(pcodell_t *p, int32_t width, move_side target) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  own.ilist = reduce_join(kid.ilist,
                          gp_load_address(width, ga_operand(own, target), gp_named(kid), p->line, p->file));
  return 0;
}

// Kid 0's code, then the address of its frame index loaded into the own
// target.
int ptr_load_frame_address(pcodell_t *p, move_side target) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  own.ilist = reduce_join(kid.ilist,
                          gp_load_frame_address(ga_operand(own, target), gp_frame_index(kid), p->line, p->file));
  return 0;
}

// ------------------------------------------------------------ values through a pointer into a target

// Kid 0's code (which loaded the pointer), then its `width`-byte value read
// through the pointer (the place fsr0 or tblptr) into the own target;
// `width` 0 takes the size the parent handed down with the target.
int ptr_read_into_target(pcodell_t *p, okr_place pointer, int32_t width, move_side target) {
  KR_ASSERT(pointer == okr_place::fsr0 || pointer == okr_place::tblptr);
  attrib_record &own = attrib_own();
  int32_t n = width == 0 ? own.size : width;
  operand x = ga_operand(own, target);
  bool banked = target.at(okr_place::banked);
  ocode *read = pointer == okr_place::fsr0 ? gp_read_through_fsr0(n, x, banked, p->line, p->file)
                                           : gp_read_through_tblptr(n, x, banked, p->line, p->file);
  own.ilist = reduce_join(attrib_kid(0).ilist, read);
  return 0;
}

// ------------------------------------------------------------ indirections

// Through a pointer: kid 0 computed the pointer into FSR0L or TBLPTRL, or
// elsewhere, from where it is moved into FSR0 (gi_fsr0_pointer); its code is
// the own code, and a structure's size is the node's.
int ptr_through_pointer(pcodell_t *p, bool structure) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  own.ilist = kid.ilist;
  if (gi_pointer_moved_into_fsr0(p))
    own.ilist = reduce_join(own.ilist,
                            okrMOV16(okr_location(FSR0Lsym, 0, 0), attrib_operand(kid, false), p->line, p->file));
  if (structure)
    own.size = p->size;
  return 0;
}

// Through a 16-bit program-memory pointer that kid 0 computed into TBLPTRL
// and TBLPTRH: the upper byte is cleared, so the read or write reaches the
// first 64 KB whatever a far access left there.
int ptr_through_near_rom_pointer(pcodell_t *p, bool structure) {
  ptr_through_pointer(p, structure);
  attrib_record &own = attrib_own();
  own.ilist = reduce_join(own.ilist, okrClearTblptrUpper(p->line, p->file));
  return 0;
}

// At a constant address: the value lies where the address names, so the
// address record becomes the value's; a structure's size is the node's.
int ptr_at_address(pcodell_t *p, bool structure) {
  attrib_record &own = attrib_own();
  own = attrib_kid(0);
  if (structure)
    own.size = p->size;
  return 0;
}
