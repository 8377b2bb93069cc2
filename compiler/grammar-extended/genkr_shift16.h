// The recipes of the 16-bit shifts by a constant or by W, written as text:
// one instruction a step, separated by ';', over the bytes of the
// destination (dl, dh) and of the source (sl, sh), W (wreg) and a few fixed
// registers. A right shift is written as the left shift it mirrors: the
// emitter swaps the low and high bytes, turns each rotate the other way,
// and reverses the bits of masks and bit numbers.
//
// Steps:
//   clc                      BCF STATUS,0
//   OP R,w | OP R,f          a byte instruction (rlcf, rrcf, rlncf, rrncf,
//                            swapf, movf, iorwf, decf) on byte R into W or R
//   movwf R | clrf R         store W, clear
//   bsf R,b                  set bit b
//   andlw N | xorlw N        a literal operation (N decimal or 0x..)
//   movlw n                  MOVLW of the count the rule shifts by
//   move R,R                 one byte copied: MOVFF, MOVSF or MOVSS
//   copy                     sl to dl, then sh to dh (in this order both ways;
//                            nothing where the source is the destination)
//   bank d | bank s          BANKSEL of the destination's (source's) first
//                            byte when it is banked and its bank is not
//                            selected already (in place the two are one)
//   bank dh                  BANKSEL of the destination's high byte when
//                            the destination is banked
//   bank d|s                 BANKSEL of the destination when either side is
//                            banked
//   bz D | bnz D | bnc D | bra D | bnn D
//                            a pseudo-branch of literal distance D, or
//                            `end`: to the first ocode after the recipe
//   loop                     clc; rlcf dl,f; rlcf dh,f; decf wreg,w; bnz -4
//   subfsr F,K | addfsr F,K  the FSR arithmetic
//   tblrd* | tblrd*+ | tblrd*- | tblrd+*   the table reads
//   btfbc R,b,D              the bit-test pseudo-branch on bit b of R
//   STEP @D                  a stack-usage change D recorded after the step
//                            (reading a byte whose `event` is set records
//                            that change too)
#pragma once

#include <cstdint>

#include "codegen/ocode.h"
#include "symbols/symtbl.h"
#include "translate/pcodell.h"


// One byte a recipe works on: the file register sym+off, or the frame byte
// [off] when `frame` is set.
struct s16_byte {
  symbol_t *sym = nullptr;
  int32_t off = 0;
  bool frame = false;
  int32_t event = 0; // the stack-usage change of reading it (POSTDEC1: -1)
};

// The bytes of one shift and what the recipe needs besides.
struct s16_operands {
  s16_byte dl, dh, sl, sh;
  bool dst_banked = false;
  bool src_banked = false;
  bool in_place = false; // the source's bytes are the destination's
  int32_t count = 0;     // the literal of `movlw n`
};

// The destination (or source) at the file register sym+off, or in the frame
// bytes [off], [off+1] (indices reduced to 8 bits).
void s16_set_dst_file(s16_operands &ops, symbol_t *sym, int32_t off, bool banked);
void s16_set_dst_frame(s16_operands &ops, int32_t k);
void s16_set_src_file(s16_operands &ops, symbol_t *sym, int32_t off, bool banked);
void s16_set_src_frame(s16_operands &ops, int32_t s);
// The source is the destination itself.
void s16_set_in_place(s16_operands &ops);

// The code of `recipe` on the operands; mirrored into the right shift when
// `mirror` is set. Null when the recipe is empty.
ocode *s16_emit(const char *recipe, bool mirror, const s16_operands &ops, int32_t line, const char *file);

// The recipes (left shifts) of a value read from a frame slot, a variable
// or the bytes of a pointer or the software stack into a destination, by
// count 1 to 16 (16: every count from 16; the source's bytes are those the
// operands name), and of counts 1 to 6 on the destination's own frame
// bytes.
extern const char *const s16_frame_recipes[17];
extern const char *const s16_in_place_recipes[7];
// The loops by the count in W after the copy into the destination: closed
// by BNN (129 to 255 shift nothing), or entered through Z.
extern const char *const s16_loop_by_w;
extern const char *const s16_loop_by_w_z;

// The count byte of the node's constant right child, checked (before
// anything is emitted) to be `count`, or at least `at_least` when that is
// not 0; a rule chosen for another count stops with the internal error.
uint32_t s16_checked_count(pcodell_t *p, int32_t count, int32_t at_least = 0);
