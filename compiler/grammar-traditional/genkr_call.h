// The action families of this grammar's calls, arguments and returns, which its rule lines name.
#pragma once

#include <cstdint>

#include "grammar-traditional/genkr_frame.h"
#include "symbols/symtbl.h"
#include "translate/pcodell.h"

// What an argument push takes from its frame slot.
enum class tcall_pushed : uint8_t {
  bytes,   // the slot's bytes
  address, // the slot's address, FSR2 plus its offset, the carry always added
};

// One argument-push rule: where the slot lies (its bytes each by INDF2 or
// MOVLW j and PLUSW2, or the value at frame offset 0 walked and brought
// back), the width, whether a zero high byte follows (an unsigned byte
// widened to 16 bits), and what is pushed.
struct tcall_push_row {
  gt_where where;
  int8_t width;
  bool zero_high;
  tcall_pushed pushed = tcall_pushed::bytes;
};

// The earlier arguments' code, this argument's, then its bytes pushed
// through POSTINC1, lowest first.
int tcall_push(pcodell_t *p, const tcall_push_row &row);
// Before the arguments: the marker where the live temporaries are saved.
int tcall_call_marker(pcodell_t *p);
// Before a call whose structure result is taken a member of: that result
// goes through a temporary of its whole size, then the marker.
int tcall_member_call_marker(pcodell_t *p);
// The result's record as the own: the A registers name themselves.
int tcall_same_record(pcodell_t *node);
// A constant of `width` bytes returned in the A registers from `reg`, each
// byte stored in its shortest form, then the branch to the function's exit.
int tcall_return_constant(pcodell_t *p, int32_t width, symbol_t *reg);
// A structure returned by value: FSR0 := FSR2, stepped down below the saved
// frame pointer (one byte more with the large stack), the value copied from
// its highest byte down so that FSR0 ends on its first byte, then the branch
// to the function's exit.
int tcall_return_structure(pcodell_t *p);
// The kid's code (the value already in the A registers, or walked there
// from the frame base: `width` bytes into the registers from `reg`), then
// the branch to the function's exit.
int tcall_return(pcodell_t *p, int32_t width, symbol_t *reg);

// How a call reaches its function: kid 0 is the function, or a 2- or
// 3-byte function pointer in access or banked RAM.
enum class tcall_target : uint8_t { direct, near16, near24, far16, far24 };

// What becomes of a call's result.
enum class tcall_result : uint8_t {
  in_register, // W, PRODH:PRODL or the A registers: nothing to do
  member,      // a structure copied into a fresh temporary; the own record
               // addresses the member that the node `p` selects
};

// The function operand's code, the marker, for a structure the area it
// needs beyond the arguments, the argument pushes, the call (direct, or
// through the pointer at kid 0's location), the copy of a structure out of
// the area at FSR0, the release of the whole area and the marker where the
// temporaries come back.
int tcall_call(pcodell_t *p, tcall_target how, tcall_result what = tcall_result::in_register);

// Rules whose code fits no family, which their rule lines name.
// args: I_ARGX(args,rvXram16): after the earlier arguments, the value goes
// through a temporary of the argument's size.
int tcall_structure_argument_temporary(pcodell_t *p);
// stmt: I_RETX(rvXram16): the value goes through a temporary of the
// return's size.
int tcall_returned_structure_temporary(pcodell_t *p);
