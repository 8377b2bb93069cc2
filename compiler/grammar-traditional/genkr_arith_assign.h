// The traditional grammar's 16- to 32-bit compound assignments x op= y that
// go through the math library or take a stack-slot source: multiply,
// divide and remainder (I_MUL16AS ... I_MOD32AU), the commutative operators
// and subtraction with a frame or register source (I_cop24A ... I_SUB32A).
// Each rule line gives its cell: the operator, its width and signedness,
// where the destination and the source lie and where the result is left;
// one family emitter turns the cell into the helper call. The few slot forms with code of their own are written out
// beside it.
#pragma once

#include <cstdint>
#include <optional>

#include "codegen/operand.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

// The operation of a rule.
enum class aa_op : uint8_t { cop, sub, mul, div, mod };

// The destination (kid 0) lies in the access bank (I_INDnRAM8(pram8): the
// variable at kid 0's location), in a bank (I_INDnRAM16(pram16): the same,
// its bank selected), at FSR0 (rvNfsr0: kid 0's code loads FSR0) or in
// program memory at TBLPTR (rvNtblptr: kid 0's code loads TBLPTR).

// Where the source (kid 1) lies: a variable in a bank (vNram16), registers
// in the access bank (s24ram8), the stack slot at kid 1's frame offset
// (vNstk) or kid 1's constant word (icnst), each at kid 1's record; or the
// registers of a library group (bargN, aargN; aargN for a multiplication
// only) that kid 1's code already loaded, which the helper then takes in
// place of a record.
struct aa_source {
  okr_place place; // access, banked, frame, constant
  std::optional<lib_group> library = std::nullopt;
};

// What the node leaves for its parent.
enum class aa_result : uint8_t {
  variable,  // vNram8, vNram16: the destination; the own location becomes kid 0's
  registers, // aargN, remN, the products: in the library's registers
  pointer,   // rvNfsr0, rvNtblptr: at the destination, the pointer on its first byte
  target,    // rvNram8, rvNram16: also copied into the own target
  none,      // stmt
};

// One rule of the family, as its rule line gives it.
struct aa_cell {
  aa_op op;
  int8_t n; // bytes: 2, 3 or 4
  bool is_signed;
  okr_place dest; // access, banked, fsr0, tblptr
  aa_source src;
  aa_result result;
  okr_place target = okr_place::access; // the own target's, for a result copied there
};

// The pass-2 code of a rule of the family: the kids' code (a RAM destination's
// first, a pointer destination's last), the helper of the cell and, for a
// variable result, the destination as the own location.
int gt_arith_assign(pcodell_t *node, const aa_cell &cell);

// The slot forms: a 16-bit variable op= a stack slot (rule 2592, at any
// frame offset; rule 2593, at offset 0), the 16-bit slot at offset 0 op= W
// (rule 2606) and the 32-bit slot at offset 0 op= an access variable (rule
// 2901). Each leaves FSR2 at the frame base.
int gt_cop16_from_slot(pcodell_t *node, const gt_where &slot);
int gt_cop16_slot_by_w(pcodell_t *node);
int gt_cop32_slot_by_ram(pcodell_t *node);
