// What the optimizer's passes make of the instruction description's effects.
#include "optimize/optkr_effects.h"

#include <cstddef>
#include <cstdint>

#include "codegen/genkr.h"
#include "codegen/ocode.h"
#include "common/cerror.h"
#include "optimize/optkr_avail.h"

std::span<const opt_register_bytes> opt_registers() {
  // The registers' records are made at start-up; the table holds where
  // they are kept.
  static const opt_register_bytes rows[] = {
      {MG_FX_BSR, &BSRsym, 1},       {MG_FX_PROD, &PRODLsym, 2}, {MG_FX_TBLPTR, &TBLPTRLsym, 3},
      {MG_FX_TABLAT, &TABLATsym, 1}, {MG_FX_STK, &TOSsym, 3},    {MG_FX_STK, &STKPTRsym, 1},
  };
  return rows;
}

// The FSR pairs' effects, pair 0 first.
static const MgEffects s_pairs[] = {MG_FX_FSR0, MG_FX_FSR1, MG_FX_FSR2};

int32_t opt_fsr_pair(const ocode *oc, const MgInstDesc *desc, MgEffects effects) {
  if (effects & MG_FX_FSRN)
    return opt_fsr_number(oc, mgDescOperandIndex(desc, MG_ROLE_FSR));
  for (int32_t n = 0; n < 3; n++)
    if (effects & s_pairs[n])
      return n;
  return -1;
}

namespace {

// An indirect register: the pair it reaches through, whether reaching it
// moves the pair, whether W indexes it.
struct indirect_row {
  symbol_t *const *sym;
  int32_t pair;
  bool moves;
  bool indexed;
};

} // namespace

// The row of `sym`, or null.
static const indirect_row *s_indirect_row(const symbol_t *sym) {
  // The registers' records are made at start-up; the table holds where
  // they are kept.
  static const indirect_row rows[] = {
      {&INDF0sym, 0, false, false},   {&POSTINC0sym, 0, true, false}, {&POSTDEC0sym, 0, true, false},
      {&PREINC0sym, 0, true, false},  {&PLUSW0sym, 0, false, true},   {&INDF1sym, 1, false, false},
      {&POSTINC1sym, 1, true, false}, {&POSTDEC1sym, 1, true, false}, {&PREINC1sym, 1, true, false},
      {&PLUSW1sym, 1, false, true},   {&INDF2sym, 2, false, false},   {&POSTINC2sym, 2, true, false},
      {&POSTDEC2sym, 2, true, false}, {&PREINC2sym, 2, true, false},  {&PLUSW2sym, 2, false, true},
  };
  if (sym == nullptr)
    return nullptr;
  // The passes ask of the same few registers again and again: a row found
  // is kept by the symbol's address, and taken again while the row still
  // names that symbol (a record made afresh at the same address is looked
  // up anew).
  constexpr size_t SLOTS = 16;
  static const indirect_row *found[SLOTS];
  auto slot = static_cast<size_t>((reinterpret_cast<uintptr_t>(sym) >> 4) % SLOTS);
  if (found[slot] != nullptr && *found[slot]->sym == sym)
    return found[slot];
  for (const indirect_row &row : rows)
    if (*row.sym == sym) {
      found[slot] = &row;
      return &row;
    }
  return nullptr;
}

MgEffects opt_indirect_reads(const symbol_t *sym) {
  const indirect_row *row = s_indirect_row(sym);
  if (row == nullptr)
    return 0;
  return s_pairs[row->pair] | (row->indexed ? MgEffects{MG_FX_W} : MgEffects{0});
}

MgEffects opt_indirect_writes(const symbol_t *sym) {
  const indirect_row *row = s_indirect_row(sym);
  return row != nullptr && row->moves ? s_pairs[row->pair] : 0;
}

int32_t opt_indirect_pair_of(const symbol_t *sym) {
  const indirect_row *row = s_indirect_row(sym);
  return row ? row->pair : -1;
}

symbol_t *opt_fsr_low(int32_t n) {
  KR_ASSERT(n >= 0 && n <= 2);
  symbol_t *const lows[] = {FSR0Lsym, FSR1Lsym, FSR2Lsym};
  return lows[n];
}
