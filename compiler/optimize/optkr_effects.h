// What the optimizer's passes make of the instruction description's
// effects: the registers they follow as bytes of a symbol, what an
// instruction writes as they see it, and the FSR pair it names.
#pragma once

#include <cstdint>
#include <span>

#include "codegen/inst.h"
#include "device/mginst_desc.h"

struct ocode;
struct symbol_t;

// A register that the passes follow as `count` bytes of a symbol from
// offset 0.
struct opt_register_bytes {
  MgEffects effect;
  symbol_t *const *sym;
  int32_t count;
};

// BSR, PROD, TBLPTR, TABLAT and the return stack (its top, then its
// pointer), in this order.
std::span<const opt_register_bytes> opt_registers();

// What the instruction reads and writes as the passes follow it: a call's
// or a return's use and change of the return stack are left out, since the
// call stands for everything it uses and changes and a return ends its
// block. A destination bit that is not a literal is an internal error.
MgEffects opt_reads(const inst *ins, const MgInstDesc *desc);
MgEffects opt_writes(const inst *ins, const MgInstDesc *desc);

// The FSR pair (0 to 2) that the effects name, FSR0 to FSR2 themselves or
// the one that the instruction's fsr operand names, or -1.
int32_t opt_fsr_pair(const ocode *oc, const MgInstDesc *desc, MgEffects effects);
