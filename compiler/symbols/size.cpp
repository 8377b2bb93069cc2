// Widths of the constant types.
#include "symbols/size.h"

// Gives the width in bits of a constant type code.
int nbits_in_type(uint32_t code) {
  switch (code) {
  case 2:
  case 3:
    return 16;
  case 4:
  case 5:
    return 24;
  case 6:
  case 7:
  case 8:
    return 32;
  default:
    return 8;
  }
}
