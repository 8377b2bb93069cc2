// The action families of function results and returns, which the rule lines
// name.
#pragma once

#include <cstdint>

#include "grammar-extended/genkr_bytes.h"
#include "symbols/symtbl.h"
#include "translate/pcodell.h"

// How a return of one to four bytes puts its value in place.
enum class placed : uint8_t {
  already,    // the kid's code left it there
  from_prodl, // MOVF PRODL, W
  literal_w,  // MOVLW of the kid's integer constant
  constant,   // the constant leaf's bytes stored into the place
};

// A call result of up to four bytes seen as an object in place: kid 0's
// record at the register or area `where`.
int ret_result_object(symbol_t *where);
// A register result passed on as it is.
int ret_same_result();
// An 8-bit member of a structure of up to four bytes returned by a call.
// PRODL and PRODH lie in the access bank and are read in place; a byte of
// __RETVAL0 is banked, and readers of the class select no bank, so it is
// first copied into PRODL.
int ret_member_of_result(pcodell_t *node);
// Kid 0's code, then the `width`-byte result in the register or area
// `from` copied into the target the parent handed down.
int ret_result_into_target(pcodell_t *node, int32_t width, symbol_t *from);
// Kid 0's code, then its `width`-byte value, lying `from`, copied into
// __RETVAL0: a pointer walked past the value, a constant stored byte by byte
// after one bank select.
int ret_into_retval(pcodell_t *node, int32_t width, move_side from);
// A return of a value of `width` bytes placed as `how`: into PRODL (and
// PRODH) for two bytes, into __RETVAL0 after a bank select for three and
// four.
int ret_return(pcodell_t *node, int32_t width, placed how);
// A return of a structure of more than four bytes: FSR0 := FSR2, moved to
// the highest byte of the result's place (the lowest size bytes of the
// parameters and of the area below them that the caller reserved), then the
// value copied from its highest byte down, FSR0 left on the first byte.
int ret_return_structure(pcodell_t *node);
