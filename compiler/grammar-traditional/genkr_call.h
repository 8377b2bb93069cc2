// The action families of this grammar's calls, arguments and returns, which its rule lines name.
#pragma once

#include <cstdint>

#include "symbols/symtbl.h"
#include "translate/pcodell.h"

// The earlier arguments' code, this argument's, then its bytes pushed
// through POSTINC1, lowest first.
int tcall_push(pcodell_t *p, int rule);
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
