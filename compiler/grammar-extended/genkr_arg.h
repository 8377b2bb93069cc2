// The action families of the argument lists, which the rule lines name.
#pragma once

#include <cstdint>

#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// An element whose value pushed itself (a pushed operand) or that pushes
// nothing (the statement of I_ARGNOP): only the joined code.
int arg_join(pcodell_t *node);
// A value of `width` bytes lying `from` (walked as `walk` when it lies
// behind FSR0 or TBLPTR) pushed after the joined code.
int arg_push(pcodell_t *node, int32_t width, move_side from, pointer_walk walk = pointer_walk::onto_last);
// The 8-bit constant leaf of the node's right kid (0 or 0xFF, which the
// rules' cost tests chose) pushed by one CLRF or SETF.
int arg_push_byte_leaf(pcodell_t *node);
// A byte in a frame slot pushed as a zero-extended 16-bit value.
int arg_push_frame_byte_widened(pcodell_t *node);
// The 16-bit address FSR2 + k of a frame object: copied from FSR2 for k = 0,
// else its low byte by ADDLW and its high byte with the carry, which
// survives the MOVWF and MOVLW between them.
int arg_push_frame_address(pcodell_t *node);
// A structure of kid 1's size read from program memory at TBLPTR and pushed
// by a counted loop: MOVLW count; TBLRD*+; MOVFF TABLAT, POSTINC1; DECF
// WREG, W; BNZ back to the table read. The count is one byte, so a
// structure of more than 256 bytes takes one loop per chunk of at most 256
// (a count of 0 running 256 times); each loop's MOVFF records its chunk, so
// that the records add up to the size.
int arg_push_program_structure(pcodell_t *node);

// Rules whose code fits no family, which their rule lines name.
// args: I_NOP: the list's end, an all-zero record.
int arg_list_end(pcodell_t *p);
