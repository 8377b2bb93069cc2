// Code recipes: instruction sequences that some rule families write as text
// in recipe files beside their grammar (*.recipes), compiled into these
// tables by tools/gen_recipes.py at build time. A recipe is written for one
// operand model, whose emitter resolves the places the steps name (the
// destination and source of a shift, the kids and the target of an
// operator) when it walks the steps; no recipe text is read at run time.
#pragma once

#include <cstdint>

#include "codegen/inst.h"
#include "codegen/ocode.h"

struct symbol_t;

// The operand models, one emitter each.
enum class rcp_model : uint8_t {
  shift16, // a 16-bit shift: destination d and source s, mirrored for a right shift
  arith16, // a 16-bit operator: kids l and r, target t, RAM operand v
};

// What a step does.
enum class rcp_op : uint8_t {
  clc, // BCF STATUS,0
  // byte instructions on x into the destination y
  rlcf,
  rrcf,
  rlncf,
  rrncf,
  swapf,
  movf,
  iorwf,
  decf,
  addwf,
  addwfc,
  subwf,
  subwfb,
  subfwb,
  op,  // the node's operator on x (a low byte) into y
  opc, // the same for a byte above the first (the carry taken in)
  movwf,
  clrf,
  bsf,   // bit a of x
  andlw, // literal a
  xorlw,
  movlw, // literal a, or the literal parameter x
  addlw,
  move,   // byte x copied to byte y
  copy,   // the source into the destination, byte by byte
  subfsr, // FSR a by b
  addfsr,
  tblrd,
  tblrd_postinc,
  tblrd_postdec,
  tblrd_preinc,
  btfbc, // the bit-test pseudo-branch on bit a of x, distance b
  bank,  // BANKSEL of the place x
  // pseudo-branches of distance a, or to the end when x is `end`
  bz,
  bnz,
  bnc,
  bnn,
  bra,
};

// When a step runs (the arith16 model's operator and target).
enum class rcp_guard : uint8_t {
  always,
  apart, // the target is not the operand written with `fw`
  add,   // the node's operator is B_ADD
  and_,  // B_AND
  orxor, // B_OR or B_XOR
  fsr0,  // the target is FSR0L, its low byte waiting in TABLAT
};

// The operands of steps: the bytes and bank places of the models' places,
// the registers, destinations and literal parameters.
enum class rcp_arg : uint8_t {
  none,
  // shift16
  d_lo,
  d_hi,
  s_lo,
  s_hi,
  d_or_s, // bank: the destination's, when either side is banked
  // arith16
  l_lo,
  l_hi,
  r_lo,
  r_hi,
  t_lo,
  t_hi,
  v_lo,
  v_hi,
  t_star_lo, // the target's low byte, TABLAT while FSR0 is still read
  // registers
  wreg,
  prodl,
  indf0,
  indf1,
  postinc0,
  postdec0,
  preinc0,
  postdec1,
  plusw1,
  plusw2,
  postinc2,
  postdec2,
  tablat,
  // destinations
  w,
  f,
  fw, // f when the target is the operand, else w
  // literal parameters
  n, // the count of a shift
  k, // the frame operand's offset, and the next
  k1,
  c_lo, // the bytes of kid 0's general constant
  c_hi,
  end, // a branch's distance: to the first ocode after the recipe
};

// One compiled step.
struct rcp_step {
  rcp_op op;
  rcp_guard guard;
  rcp_arg x;    // the byte, bank place or literal parameter
  rcp_arg y;    // the destination, or the byte moved into
  int16_t a;    // literal, bit, FSR number or distance
  int16_t b;    // FSR amount, bit-test distance
  int8_t event; // a stack-usage change recorded after the step
};

// One recipe: its model and its steps (none for the empty recipe).
struct rcp_recipe {
  rcp_model model;
  const rcp_step *steps;
  uint16_t size;
  const rcp_step *begin() const { return steps; }
  const rcp_step *end() const { return steps + size; }
};

// The register an operand names, or null.
symbol_t *rcp_register(rcp_arg a);
// The instruction of a byte-instruction step (rlcf .. subfwb), or NOP.
InstType rcp_byte_instruction(rcp_op op);
// The table read of a tblrd step.
inst *rcp_table_read(rcp_op op);
// The pseudo-branch of a branch step with literal distance d.
ocode *rcp_branch(rcp_op op, int32_t d, int32_t line, const char *file);
// Whether the step is a byte instruction, a table read or a branch.
inline bool rcp_is_byte_op(rcp_op op) { return op >= rcp_op::rlcf && op <= rcp_op::subfwb; }
inline bool rcp_is_table_read(rcp_op op) { return op >= rcp_op::tblrd && op <= rcp_op::tblrd_preinc; }
inline bool rcp_is_branch(rcp_op op) { return op >= rcp_op::bz && op <= rcp_op::bra; }
