// Pass-2 actions of the addresses and indirections: named objects and an
// address plus a constant as address classes (no code), addresses as
// relocated constants, addresses loaded into a 2- or 3-byte target, values
// read through FSR0 or TBLPTR copied into one, and the indirections, which
// either turn a constant address into the value's location or pass up the
// code that computed the pointer into FSR0L or TBLPTRL (their pass-0
// actions handed that register down).
#include "codegen/genkr.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_pointers.h"
#include "symbols/symtbl.h"
#include "translate/pcodell.h"

// ------------------------------------------------------------ addresses

// A named object of data or program memory: its symbol at offset 0.
static int s_named(pcodell_t *p) {
  attrib_record &own = attrib_own();
  gp_set_named(own, p->data.expr.var.sym, 0);
  own.ilist = nullptr;
  return 0;
}

// The kids of an address plus a constant: which one is the address.
enum class constant_side : uint8_t { right, left };

// The kids' code, the constant's first, as the own code.
static const attrib_record &s_joined_sum(constant_side side) {
  const attrib_record &address = attrib_kid(side == constant_side::right ? 0 : 1);
  const attrib_record &constant = attrib_kid(side == constant_side::right ? 1 : 0);
  attrib_own().ilist = objAppend(constant.ilist, address.ilist);
  return address;
}

// The constant of an address plus a constant.
static int32_t s_addend(constant_side side) {
  return attrib_kid(side == constant_side::right ? 1 : 0).icnst;
}

// An address of data or program memory plus a constant: the same object at
// the summed offset.
static int s_named_plus(pcodell_t *p, constant_side side) {
  KR_ASSERT(p->data.expr.cop == B_ADD);
  int32_t c = s_addend(side);
  gp_place place = gp_named(s_joined_sum(side));
  gp_set_named(attrib_own(), place.sym,
               static_cast<int32_t>(static_cast<uint32_t>(place.offset) + static_cast<uint32_t>(c)));
  return 0;
}

// A frame address plus a constant: the summed frame index.
static int s_frame_plus(pcodell_t *p, constant_side side) {
  KR_ASSERT(p->data.expr.cop == B_ADD);
  int32_t c = s_addend(side);
  int32_t k = gp_frame_index(s_joined_sum(side));
  gp_set_frame_index(attrib_own(), gp_frame_sum(k, c));
  return 0;
}

// The address as a relocated constant.
static int s_address_constant() {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  own.ilist = kid.ilist;
  gp_set_address_constant(own, gp_named(kid));
  return 0;
}

// A chain that does no work: kid 0's whole record passes up.
static int s_same_address() {
  attrib_own() = attrib_kid(0);
  return 0;
}

// pram8: I_IDRAM8
int _action_2_rule_2369(pcodell_t *p) { return s_named(p); }
// gcnst: pram8
int _action_2_rule_2370(pcodell_t *) { return s_address_constant(); }
// pram8: I_cop16(pram8,icnst)
int _action_2_rule_2371(pcodell_t *p) { return s_named_plus(p, constant_side::right); }
// pram8: I_cop16(icnst,pram8)
int _action_2_rule_2372(pcodell_t *p) { return s_named_plus(p, constant_side::left); }
// pram16: I_IDRAM16
int _action_2_rule_2373(pcodell_t *p) { return s_named(p); }
// gcnst: pram16
int _action_2_rule_2374(pcodell_t *) { return s_address_constant(); }
// pram16: I_cop16(pram16,icnst)
int _action_2_rule_2375(pcodell_t *p) { return s_named_plus(p, constant_side::right); }
// pram16: I_cop16(icnst,pram16)
int _action_2_rule_2376(pcodell_t *p) { return s_named_plus(p, constant_side::left); }

// pstk_i: I_IDSTK
int _action_2_rule_2377(pcodell_t *p) {
  KR_ASSERT(p->data.expr.var.sym->data.var.offset >= 0);
  attrib_record &own = attrib_own();
  own.loc.sym = nullptr;
  gp_set_frame_index(own, gp_frame_index_of(p->data.expr.var.sym));
  own.ilist = nullptr;
  return 0;
}

// pstk_i: I_cop16(pstk_i,icnst)
int _action_2_rule_2378(pcodell_t *p) { return s_frame_plus(p, constant_side::right); }
// pstk_i: I_cop16(icnst,pstk_i)
int _action_2_rule_2379(pcodell_t *p) { return s_frame_plus(p, constant_side::left); }
// prom16: I_IDROM16
int _action_2_rule_2380(pcodell_t *p) { return s_named(p); }
// gcnst: prom16
int _action_2_rule_2381(pcodell_t *) { return s_address_constant(); }
// prom16: I_cop16(prom16,icnst)
int _action_2_rule_2382(pcodell_t *p) { return s_named_plus(p, constant_side::right); }
// prom16: I_cop16(icnst,prom16)
int _action_2_rule_2383(pcodell_t *p) { return s_named_plus(p, constant_side::left); }
// prom24: I_IDROM24
int _action_2_rule_2384(pcodell_t *p) { return s_named(p); }
// gcnst: prom24
int _action_2_rule_2385(pcodell_t *) { return s_address_constant(); }
// prom24: I_cop24(prom24,icnst)
int _action_2_rule_2386(pcodell_t *p) { return s_named_plus(p, constant_side::right); }
// prom24: I_cop24(icnst,prom24)
int _action_2_rule_2387(pcodell_t *p) { return s_named_plus(p, constant_side::left); }
// pram16: pram8
int _action_2_rule_2388(pcodell_t *) { return s_same_address(); }
// prom24: prom16
int _action_2_rule_2389(pcodell_t *) { return s_same_address(); }

// ------------------------------------------------------------ addresses into a target

// Kid 0's code, then its address (`width` bytes) loaded into the own target.
static int s_load_address(pcodell_t *p, int32_t width, at target) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  own.ilist = objAppend(kid.ilist, gp_load_address(width, ga_operand(own, target), gp_named(kid), p->line, p->file));
  return 0;
}

// Kid 0's code, then the address of its frame index loaded into the own
// target.
static int s_load_frame_address(pcodell_t *p, at target) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  own.ilist = objAppend(kid.ilist, gp_load_frame_address(ga_operand(own, target), gp_frame_index(kid), p->line,
                                                         p->file));
  return 0;
}

// rv16ram8: pram16
int _action_2_rule_2390(pcodell_t *p) { return s_load_address(p, 2, at::access); }
// rv16ram16: pram16
int _action_2_rule_2391(pcodell_t *p) { return s_load_address(p, 2, at::banked); }
// rv16ram8: pstk_i
int _action_2_rule_2392(pcodell_t *p) { return s_load_frame_address(p, at::access); }
// rv16ram16: pstk_i
int _action_2_rule_2393(pcodell_t *p) { return s_load_frame_address(p, at::banked); }
// rv16ram8: prom16
int _action_2_rule_2394(pcodell_t *p) { return s_load_address(p, 2, at::access); }
// rv16ram16: prom16
int _action_2_rule_2395(pcodell_t *p) { return s_load_address(p, 2, at::banked); }
// rv24ram8: prom24
int _action_2_rule_2396(pcodell_t *p) { return s_load_address(p, 3, at::access); }
// rv24ram16: prom24
int _action_2_rule_2397(pcodell_t *p) { return s_load_address(p, 3, at::banked); }

// ------------------------------------------------------------ values through a pointer into a target

// The pointer registers a value is read through.
enum class through : uint8_t { fsr0, tblptr };

// Kid 0's code (which loaded the pointer), then its `width`-byte value read
// through the pointer into the own target; `width` 0 takes the size the
// parent handed down with the target.
static int s_read_into_target(pcodell_t *p, through pointer, int32_t width, at target) {
  attrib_record &own = attrib_own();
  int32_t n = width == 0 ? own.size : width;
  operand x = ga_operand(own, target);
  bool banked = target == at::banked;
  ocode *read = pointer == through::fsr0 ? gp_read_through_fsr0(n, x, banked, p->line, p->file)
                                         : gp_read_through_tblptr(n, x, banked, p->line, p->file);
  own.ilist = objAppend(attrib_kid(0).ilist, read);
  return 0;
}

// rv8ram16: rv8fsr0
int _action_2_rule_2398(pcodell_t *p) { return s_read_into_target(p, through::fsr0, 1, at::banked); }
// rv16ram8: rv16fsr0
int _action_2_rule_2399(pcodell_t *p) { return s_read_into_target(p, through::fsr0, 2, at::access); }
// rv16ram16: rv16fsr0
int _action_2_rule_2400(pcodell_t *p) { return s_read_into_target(p, through::fsr0, 2, at::banked); }
// rv24ram16: rv24fsr0
int _action_2_rule_2401(pcodell_t *p) { return s_read_into_target(p, through::fsr0, 3, at::banked); }
// rv32ram16: rv32fsr0
int _action_2_rule_2402(pcodell_t *p) { return s_read_into_target(p, through::fsr0, 4, at::banked); }
// rvXram16: rvXfsr0
int _action_2_rule_2403(pcodell_t *p) { return s_read_into_target(p, through::fsr0, 0, at::banked); }
// rv8ram16: rv8tblptr
int _action_2_rule_2404(pcodell_t *p) { return s_read_into_target(p, through::tblptr, 1, at::banked); }
// rv16ram8: rv16tblptr
int _action_2_rule_2405(pcodell_t *p) { return s_read_into_target(p, through::tblptr, 2, at::access); }
// rv16ram16: rv16tblptr
int _action_2_rule_2406(pcodell_t *p) { return s_read_into_target(p, through::tblptr, 2, at::banked); }
// rv24ram8: rv24tblptr
int _action_2_rule_2407(pcodell_t *p) { return s_read_into_target(p, through::tblptr, 3, at::access); }
// rv24ram16: rv24tblptr
int _action_2_rule_2408(pcodell_t *p) { return s_read_into_target(p, through::tblptr, 3, at::banked); }
// rv32ram16: rv32tblptr
int _action_2_rule_2409(pcodell_t *p) { return s_read_into_target(p, through::tblptr, 4, at::banked); }
// rvXram16: rvXtblptr
int _action_2_rule_2410(pcodell_t *p) { return s_read_into_target(p, through::tblptr, 0, at::banked); }

// ------------------------------------------------------------ indirections

// Through a pointer: kid 0 computed the pointer into FSR0L or TBLPTRL; its
// code is the own code, and a structure's size is the node's.
static int s_through_pointer(pcodell_t *p, bool structure) {
  attrib_record &own = attrib_own();
  own.ilist = attrib_kid(0).ilist;
  if (structure)
    own.size = p->size;
  return 0;
}

// Through a 16-bit program-memory pointer that kid 0 computed into TBLPTRL
// and TBLPTRH: the upper byte is cleared, so the read or write reaches the
// first 64 KB whatever a far access left there.
static int s_through_near_rom_pointer(pcodell_t *p, bool structure) {
  s_through_pointer(p, structure);
  attrib_record &own = attrib_own();
  own.ilist = objAppend(own.ilist, okrClearTblptrUpper(p->line, p->file));
  return 0;
}

// At a constant address: the value lies where the address names, so the
// address record becomes the value's; a structure's size is the node's.
static int s_at_address(pcodell_t *p, bool structure) {
  attrib_record &own = attrib_own();
  own = attrib_kid(0);
  if (structure)
    own.size = p->size;
  return 0;
}

// rv8fsr0: I_IND8RAM8(rv16ram8)
int _action_2_rule_2411(pcodell_t *p) { return s_through_pointer(p, false); }
// v8ram8: I_IND8RAM8(pram8)
int _action_2_rule_2412(pcodell_t *p) { return s_at_address(p, false); }
// rv8fsr0: I_IND8RAM16(rv16ram8)
int _action_2_rule_2413(pcodell_t *p) { return s_through_pointer(p, false); }
// v8ram16: I_IND8RAM16(pram16)
int _action_2_rule_2414(pcodell_t *p) { return s_at_address(p, false); }
// v8stk_i: I_IND8RAM16(pstk_i)
int _action_2_rule_2415(pcodell_t *p) { return s_at_address(p, false); }
// rv16fsr0: I_IND16RAM8(rv16ram8)
int _action_2_rule_2416(pcodell_t *p) { return s_through_pointer(p, false); }
// v16ram8: I_IND16RAM8(pram8)
int _action_2_rule_2417(pcodell_t *p) { return s_at_address(p, false); }
// rv16fsr0: I_IND16RAM16(rv16ram8)
int _action_2_rule_2418(pcodell_t *p) { return s_through_pointer(p, false); }
// v16ram16: I_IND16RAM16(pram16)
int _action_2_rule_2419(pcodell_t *p) { return s_at_address(p, false); }
// v16stk_i: I_IND16RAM16(pstk_i)
int _action_2_rule_2420(pcodell_t *p) { return s_at_address(p, false); }
// rv24fsr0: I_IND24RAM8(rv16ram8)
int _action_2_rule_2421(pcodell_t *p) { return s_through_pointer(p, false); }
// v24ram8: I_IND24RAM8(pram8)
int _action_2_rule_2422(pcodell_t *p) { return s_at_address(p, false); }
// rv24fsr0: I_IND24RAM16(rv16ram8)
int _action_2_rule_2423(pcodell_t *p) { return s_through_pointer(p, false); }
// v24ram16: I_IND24RAM16(pram16)
int _action_2_rule_2424(pcodell_t *p) { return s_at_address(p, false); }
// v24stk_i: I_IND24RAM16(pstk_i)
int _action_2_rule_2425(pcodell_t *p) { return s_at_address(p, false); }
// rv32fsr0: I_IND32RAM8(rv16ram8)
int _action_2_rule_2426(pcodell_t *p) { return s_through_pointer(p, false); }
// v32ram8: I_IND32RAM8(pram8)
int _action_2_rule_2427(pcodell_t *p) { return s_at_address(p, false); }
// rv32fsr0: I_IND32RAM16(rv16ram8)
int _action_2_rule_2428(pcodell_t *p) { return s_through_pointer(p, false); }
// v32ram16: I_IND32RAM16(pram16)
int _action_2_rule_2429(pcodell_t *p) { return s_at_address(p, false); }
// v32stk_i: I_IND32RAM16(pstk_i)
int _action_2_rule_2430(pcodell_t *p) { return s_at_address(p, false); }
// rvXfsr0: I_INDXRAM8(rv16ram8)
int _action_2_rule_2431(pcodell_t *p) { return s_through_pointer(p, true); }
// vXram8: I_INDXRAM8(pram8)
int _action_2_rule_2432(pcodell_t *p) { return s_at_address(p, true); }
// rvXfsr0: I_INDXRAM16(rv16ram8)
int _action_2_rule_2433(pcodell_t *p) { return s_through_pointer(p, true); }
// vXram16: I_INDXRAM16(pram16)
int _action_2_rule_2434(pcodell_t *p) { return s_at_address(p, true); }
// vXstk_i: I_INDXRAM16(pstk_i)
int _action_2_rule_2435(pcodell_t *p) { return s_at_address(p, true); }
// rv8tblptr: I_IND8ROM16(rv16ram8)
int _action_2_rule_2436(pcodell_t *p) { return s_through_near_rom_pointer(p, false); }
// v8rom16: I_IND8ROM16(prom16)
int _action_2_rule_2437(pcodell_t *p) { return s_at_address(p, false); }
// rv8tblptr: I_IND8ROM24(rv24ram8)
int _action_2_rule_2438(pcodell_t *p) { return s_through_pointer(p, false); }
// v8rom24: I_IND8ROM24(prom24)
int _action_2_rule_2439(pcodell_t *p) { return s_at_address(p, false); }
// rv16tblptr: I_IND16ROM16(rv16ram8)
int _action_2_rule_2440(pcodell_t *p) { return s_through_near_rom_pointer(p, false); }
// v16rom16: I_IND16ROM16(prom16)
int _action_2_rule_2441(pcodell_t *p) { return s_at_address(p, false); }
// rv16tblptr: I_IND16ROM24(rv24ram8)
int _action_2_rule_2442(pcodell_t *p) { return s_through_pointer(p, false); }
// v16rom24: I_IND16ROM24(prom24)
int _action_2_rule_2443(pcodell_t *p) { return s_at_address(p, false); }
// rv24tblptr: I_IND24ROM16(rv16ram8)
int _action_2_rule_2444(pcodell_t *p) { return s_through_near_rom_pointer(p, false); }
// v24rom16: I_IND24ROM16(prom16)
int _action_2_rule_2445(pcodell_t *p) { return s_at_address(p, false); }
// rv24tblptr: I_IND24ROM24(rv24ram8)
int _action_2_rule_2446(pcodell_t *p) { return s_through_pointer(p, false); }
// v24rom24: I_IND24ROM24(prom24)
int _action_2_rule_2447(pcodell_t *p) { return s_at_address(p, false); }
// rv32tblptr: I_IND32ROM16(rv16ram8)
int _action_2_rule_2448(pcodell_t *p) { return s_through_near_rom_pointer(p, false); }
// v32rom16: I_IND32ROM16(prom16)
int _action_2_rule_2449(pcodell_t *p) { return s_at_address(p, false); }
// rv32tblptr: I_IND32ROM24(rv24ram8)
int _action_2_rule_2450(pcodell_t *p) { return s_through_pointer(p, false); }
// v32rom24: I_IND32ROM24(prom24)
int _action_2_rule_2451(pcodell_t *p) { return s_at_address(p, false); }
// rvXtblptr: I_INDXROM16(rv16ram8)
int _action_2_rule_2452(pcodell_t *p) { return s_through_near_rom_pointer(p, true); }
// vXrom16: I_INDXROM16(prom16)
int _action_2_rule_2453(pcodell_t *p) { return s_at_address(p, true); }
// rvXtblptr: I_INDXROM24(rv24ram8)
int _action_2_rule_2454(pcodell_t *p) { return s_through_pointer(p, true); }
// vXrom24: I_INDXROM24(prom24)
int _action_2_rule_2455(pcodell_t *p) { return s_at_address(p, true); }
