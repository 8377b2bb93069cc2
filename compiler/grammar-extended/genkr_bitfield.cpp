// Bit fields: the field records, the pointer steps that reach the byte of a
// field through FSR0 or TBLPTR, and the one-bit tests and the reads of a
// field into W.
#include "grammar-extended/genkr_bitfield.h"

#include "codegen/genkr.h"
#include "codegen/genkr16.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_bytes.h"
#include "grammar-extended/genkr_member.h"

// The masks of the 1 to 8 low bits of a byte.
static const uint8_t kMask[8] = {0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF};

uint8_t gb_mask(int32_t width, int32_t offset) {
  if (width < 1 || width > 8 || offset < 0 || offset + width > 8)
    _assert("width >= 1 && width <= 8 && offset + width <= 8", __FILE__, __LINE__);
  return kMask[width - 1];
}

// Stops unless the selection node holds a one-bit field; the text names the
// node as the rule's check does.
static void s_check_one(const pcodell_t *node, bitf_one one) {
  switch (one) {
  case bitf_one::any:
    return;
  case bitf_one::node:
    if (node->data.expr.member.bit_size != 1)
      _assert("p->data.expr.member.bit_size == 1", __FILE__, __LINE__);
    return;
  case bitf_one::left:
    if (LEFT_CHILD(node)->data.expr.member.bit_size != 1)
      _assert("LEFT_CHILD(p)->data.expr.member.bit_size == 1", __FILE__, __LINE__);
    return;
  case bitf_one::frame:
    if (node->data.expr.member.bit_size != 1)
      _assert("p->data.expr.member.bit_size==1", __FILE__, __LINE__);
    return;
  }
}

// The field words of the own record from a selection node; the flag word's
// other bits stay.
static void s_field_words(attrib_record &own, const pcodell_t *select) {
  own.bitf.offset = static_cast<int32_t>(select->data.expr.member.bit_offset);
  own.bitf.width = static_cast<int32_t>(select->data.expr.member.bit_size);
  own.bitf.flags = (own.bitf.flags & ~1) | (select->data.expr.member.is_signed ? 1 : 0);
}

// Whether the structure node below a field selection is volatile.
static bool s_in_volatile(const pcodell_t *object) {
  return object != nullptr && (object->flags & LL_FLAG_IS_VOLATILE);
}

// FSR0 advanced by k bytes: up to three steps through POSTINC0 (steps that
// do not touch the bytes of a volatile structure), else the 16-bit addition
// in full.
static void s_step_fsr0(code_list &code, int32_t k, bool in_volatile) {
  if (k >= 1 && k <= 3 && in_volatile) {
    for (int32_t i = 0; i < k; i++)
      code.add(okrBumpVolatileRamPointer(1, code.line, code.file));
  } else if (k >= 1 && k <= 3) {
    for (int32_t i = 0; i < k; i++)
      code.add(ikr_opWF(MOVF, POSTINC0sym, 0, 1));
  } else if (k != 0) {
    code.add(ikr_MOVLW(k & 0xFF));
    code.add(ikr_opWF(ADDWF, FSR0Lsym, 0, 1));
    code.add(ikr_MOVLW((k >> 8) & 0xFF));
    code.add(ikr_opWF(ADDWFC, FSR0Hsym, 0, 1));
  }
}

// The byte that holds the field loaded into W; with `twice`, a banked byte
// gets a BANKSEL of its own before the load's.
static void s_load_byte(code_list &code, const attrib_record &kid, okr_place place, bool twice) {
  okr_operand byte = attrib_place_operand(kid, place);
  if (twice && byte.needs_banksel())
    code.add(okrBanksel(byte, code.line, code.file));
  code.add(okrLoadW(byte, code.line, code.file));
}

// A one-bit field tested or read into W: its bit masked (and complemented),
// then for a read the 0 or the bit turned into 0 and 1 or 0xFF.
static void s_one_bit(code_list &code, const attrib_record &kid, const bitf_row &row) {
  int32_t b = kid.bitf.offset;
  s_load_byte(code, kid, row.where.place, true);
  code.add(ikr_ANDLW((1 << b) & 0xFF));
  if (row.recipe == bitf_recipe::test)
    return;
  if (row.complemented)
    code.add(ikr_XORLW((1 << b) & 0xFF));
  bool is_signed = kid.bitf.flags & 1;
  if (b != 0 || is_signed) {
    code.add(objBZLiteral(2, code.line, code.file));
    code.add(ikr_MOVLW(is_signed ? 0xFF : 1));
  }
}

// A field of any width read into W: masked, rotated down to bit 0 and, when
// signed, its top bit copied into the bits above it.
static void s_field_value(code_list &code, const attrib_record &kid, const bitf_row &row) {
  int32_t b = kid.bitf.offset, w = kid.bitf.width;
  uint8_t m = gb_mask(w, b);
  s_load_byte(code, kid, row.where.place, false);
  code.add(ikr_ANDLW((m << b) & 0xFF));
  for (int32_t i = 0; i < b; i++)
    code.add(ikr_opWF(RRNCF, WREGsym, 0, 1));
  if (kid.bitf.flags & 1) {
    code.add(okrBitTestSkip(false, okr_w(), w - 1, 2, code.line, code.file));
    code.add(ikr_IORLW(~m & 0xFF));
  }
}

int gb_bitfield(pcodell_t *node, const bitf_row &row) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  code_list code{node->line, node->file};
  code.list = kid.ilist;
  switch (row.recipe) {
  case bitf_recipe::copy:
    own = kid;
    return 0;
  case bitf_recipe::logical_not:
    own = kid;
    own.bitf.flags &= ~1;
    return 0;
  case bitf_recipe::place:
    s_check_one(node, row.one);
    if (row.where.place != okr_place::frame)
      own.loc.sym = kid.loc.sym;
    own.loc.offset = kid.loc.offset + node->data.expr.member.offset;
    s_field_words(own, node);
    break;
  case bitf_recipe::to_tblptr:
    own.bitf = kid.bitf;
    code.add(okrLoadAddressF(row.where.address == rom_address::far ? 3 : 2, okr_file(TBLPTRLsym, 0, false),
                             okr_address(kid.loc.sym, kid.loc.offset), node->line, node->file));
    if (row.where.address != rom_address::far)
      code.add(okrClearTblptrUpper(node->line, node->file));
    break;
  case bitf_recipe::via_fsr0:
    s_check_one(node, row.one);
    s_field_words(own, LEFT_CHILD(node));
    s_step_fsr0(code, LEFT_CHILD(node)->data.expr.member.offset, s_in_volatile(LEFT_CHILD(LEFT_CHILD(node))));
    break;
  case bitf_recipe::via_tblptr:
    s_check_one(node, row.one);
    s_field_words(own, LEFT_CHILD(node));
    code.add(gm_bump({okr_place::tblptr, row.where.address}, LEFT_CHILD(node)->data.expr.member.offset,
                     node->line, node->file));
    break;
  case bitf_recipe::test:
  case bitf_recipe::one_value:
    s_one_bit(code, kid, row);
    break;
  case bitf_recipe::value:
    s_field_value(code, kid, row);
    break;
  }
  own.ilist = code.list;
  return 0;
}
