// Pass-0 and pass-2 actions of the traditional grammar's statements, comma
// sequences, integer constants and chain rules: frame blocks initialised
// from a byte list, values handed on through a comma or discarded, the
// constants zero-extended from their width, fresh temporaries as a kid's
// target, and the moves of a value from a frame slot, RAM or program memory
// into W, the parent's target or the math library's registers.
#include "grammar-traditional/genkr_chain.h"

#include <cstdint>

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_frame.h"
#include "symbols/initializer.h"
#include "translate/pcodell.h"

// MOVFF of byte i of an n-byte value at `kid` (of the source's kind) to
// the register `to`.
static void s_move_byte(code_list &code, const gt_where &source, const attrib_record &kid, int32_t i, int32_t n,
                        const okr_operand &to) {
  okr_operand from = gt_file(kid).byte(i);
  if (source.place == okr_place::frame) {
    switch (source.reach) {
    case gt_reach::plain:
      code.add(frame_to_file(okr_frame(gt_frame_offset(kid)), i, to, code.line, code.file));
      return;
    case gt_reach::indexed:
      from = okr_sfr(gt_indexed(code, gt_frame_offset(kid) + i));
      break;
    case gt_reach::walk:
      from = okr_sfr(gt_walk_byte(i, n));
      break;
    }
  } else {
    KR_ASSERT(source.place == okr_place::access || source.place == okr_place::banked);
  }
  code.add(okrMovFFX(1, from, to, code.line, code.file));
}

// The n bytes of kid 0 to the registers from `dst` up, lowest first; a walk is brought back
// to the frame base. Within the A group a product's low half (from
// __AARGB5 or __AARGB7) may move up onto an operand's registers that it
// overlaps: then the highest byte moves first, so that none is overwritten
// before it is read.
static void s_move_bytes(code_list &code, const gt_where &source, const attrib_record &kid, int32_t n,
                         const okr_operand &dst) {
  bool ram = source.place != okr_place::frame;
  if (ram && okr_aarg_overlaps_above(gt_file(kid), dst, n)) {
    for (int32_t i = n - 1; i >= 0; i--)
      s_move_byte(code, source, kid, i, n, dst.byte(i));
    return;
  }
  if (ram && n > 0) {
    code.add(okrMovFFX(n, gt_file(kid), dst, code.line, code.file));
    return;
  }
  for (int32_t i = 0; i < n; i++)
    s_move_byte(code, source, kid, i, n, dst.byte(i));
  if (gt_at_base(source))
    gt_walk_back(code, n);
}

// Kid 0's code, then its value moved where the rule's row says.
int tchain_move(pcodell_t *p, const tchain_move_row &row) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  code_list code{p->line, p->file};
  code.add(kid.ilist);
  okr_operand dst = gt_file(own);
  if (row.dest != tchain_to::own)
    dst = okr_sfr(
        gt_library_register(row.dest == tchain_to::aarg ? lib_group::aarg : lib_group::barg, row.reg_n));
  s_move_bytes(code, row.source, kid, row.n > 0 ? row.n : own.size, dst);
  own.ilist = code.list;
  if (row.names_register)
    own.loc = {dst.sym, 0};
  return 0;
}

// A 16-bit value pointed to by a frame slot into __AARGB1: the pointer into
// FSR0 (always indexed from a slot at any offset, walked from offset 0),
// then its two bytes, FSR0 left on the first.
int tchain_pointee16(pcodell_t *p, const gt_where &source) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  code_list code{p->line, p->file};
  code.add(kid.ilist);
  s_move_bytes(code, source, kid, 2, okr_sfr(FSR0Lsym));
  symbol_t *reg = gt_library_register(lib_group::aarg, 2);
  code.add(okrMovFFX(1, okr_sfr(POSTINC0sym), okr_sfr(reg), p->line, p->file));
  code.add(okrMovFFX(1, okr_sfr(POSTDEC0sym), okr_sfr(reg, 1), p->line, p->file));
  own.ilist = code.list;
  return 0;
}

// A 32-bit value at TBLPTR into __AARGB3: each byte read into TABLAT and
// moved, TBLPTR stepped past all but the last.
int tchain_table_to_aarg32(pcodell_t *p) {
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file};
  code.add(attrib_kid(0).ilist);
  symbol_t *reg = gt_library_register(lib_group::aarg, 4);
  for (int32_t i = 0; i < 4; i++) {
    code.add(i < 3 ? ikr_TBLRDPOSTINC() : ikr_TBLRD());
    code.add(okrMovFFX(1, okr_sfr(TABLATsym), okr_sfr(reg, i), p->line, p->file));
  }
  own.ilist = code.list;
  return 0;
}

// A 16-bit constant into __AARGB1, each byte in its shortest store.
int tchain_constant_to_aarg16(pcodell_t *p) {
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file};
  symbol_t *reg = gt_library_register(lib_group::aarg, 2);
  int32_t c = p->data.expr.cnst.value.value.word & 0xFFFF;
  for (int32_t i = 0; i < 2; i++)
    code.add(okrStoreLiteralF(okr_sfr(reg, i), okr_literal(c).byte(i), p->line, p->file));
  own.ilist = code.list;
  own.loc = {reg, 0};
  return 0;
}

// The result of a library routine: kid 0's code, and the own location the
// register the row names.
int tchain_library_result(pcodell_t *node, const tchain_result_row &row) {
  attrib_record &own = attrib_own();
  own.ilist = attrib_kid(0).ilist;
  own.loc = {gt_library_register(row.group, row.reg_n), 0};
  return 0;
}

// An integer constant, masked to its width (mask 0: the whole word).
int tchain_integer_constant(pcodell_t *p, uint32_t mask) {
  attrib_record &own = attrib_own();
  uint32_t word = p->data.expr.cnst.value.value.word;
  own.ilist = nullptr;
  own.icnst = static_cast<int32_t>(mask ? word & mask : word);
  return 0;
}

// The whole record of kid 0 as the own, at the own's place (none for a
// statement); an own in a frame slot is the slot at the frame base taken as
// any slot, the one frame chain, and names offset 0.
int tchain_same_record(pcodell_t *, const gt_where &own_at) {
  attrib_record &own = attrib_own();
  own = attrib_kid(0);
  if (own_at.place == okr_place::frame)
    own.loc.offset = 0;
  return 0;
}

// The statement's code, then the value's, and what the value's class
// carries handed on from kid 1.
int tchain_comma_of(pcodell_t *, tchain_comma what) {
  attrib_record &own = attrib_own();
  const attrib_record &value = attrib_kid(1);
  // A long comma expression nests its left operands: their code is not
  // walked again for each operator.
  ocode *list = attrib_kid(0).ilist;
  appended_tail tail;
  reduce_append(list, tail, value.ilist);
  own.ilist = list;
  switch (what) {
  case tchain_comma::location:
    own.loc = value.loc;
    break;
  case tchain_comma::base:
    own.loc.offset = 0;
    break;
  case tchain_comma::offset_size:
    own.size = value.size;
    own.loc.offset = value.loc.offset;
    break;
  case tchain_comma::offset:
    own.loc.offset = value.loc.offset;
    break;
  }
  return 0;
}

// A frame byte into W (Z reflecting it): INDF2 at the frame base, else
// MOVLW and PLUSW2 at any offset (the slot reached by its index).
int tchain_frame_to_w(pcodell_t *p, const gt_where &slot) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  code_list code{p->line, p->file};
  code.add(kid.ilist);
  symbol_t *reg = gt_at_base(slot) ? INDF2sym : gt_indexed(code, gt_frame_offset(kid));
  code.add(ikr_opWF(MOVF, reg, 0, 0));
  own.ilist = code.list;
  return 0;
}

// W with the carry as bit 8 into the 16-bit target: the low byte from W,
// the high byte cleared and the carry added (W is 0 afterwards).
int tchain_carry_word(pcodell_t *p, okr_place target) {
  bool banked = target == okr_place::banked;
  attrib_record &own = attrib_own();
  symbol_t *t = own.loc.sym;
  int32_t off = own.loc.offset;
  code_list code{p->line, p->file};
  code.add(attrib_kid(0).ilist);
  if (banked)
    code.add(okrBanksel(okr_file(t, off, true), p->line, p->file));
  code.add(ikr_MOVWF(t, off));
  code.add(ikr_CLRF(t, off + 1));
  code.add(ikr_MOVLW(0));
  code.add(ikr_opWF(ADDWFC, t, off + 1, 1));
  own.ilist = code.list;
  return 0;
}

// A block at kid 0's symbol and offset filled from the node's byte list:
// data bytes as integer constants, address bytes as the symbol's low, high
// or upper byte; a block in a bank selects its bank once first.
int tchain_initialize_ram(pcodell_t *p, okr_place where) {
  bool banked = where == okr_place::banked;
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  code_list code{p->line, p->file};
  code.add(kid.ilist);
  if (banked)
    code.add(okrBanksel(gt_banked(kid), p->line, p->file));
  okr_operand block = attrib_operand(kid, banked);
  int32_t n = 0;
  for (const initializer_t *e = p->data.initx.list; e; e = e->next, n++) {
    if (e->type == VALUE_INITIALIZER)
      code.add(okrStoreLiteralF(block.byte(n), okr_literal(e->data.value & 0xFF), p->line, p->file));
    else if (e->type == ADDRESS_INITIALIZER)
      code.add(okrStoreLiteralF(block.byte(n),
                                okr_address(e->data.address.sym, e->data.address.offset)
                                    .byte(static_cast<int32_t>(e->data.address.byte)),
                                p->line, p->file));
    else
      KR_ASSERT(!"an initializer byte of a constant or an address");
  }
  own.ilist = code.list;
  return 0;
}

// n fresh bytes of temporaries as kid 0's target.
int tchain_fresh_temporary(int32_t n) {
  sAllocTempStorage(&attrib_kid(0), n);
  return 0;
}

// stmt: I_INITX(pstk)
int tchain_initialize_frame_block(pcodell_t *p) {
  const attrib_record &kid = attrib_kid(0);
  attrib_own().ilist = reduce_join(kid.ilist, okrInitializeStackBlock(gt_frame_offset(kid), p->data.initx.list,
                                                                      p->line, p->file));
  return 0;
}
