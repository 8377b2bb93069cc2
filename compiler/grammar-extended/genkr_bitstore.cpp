// Stores into bit fields: single bits set, cleared or toggled, fields
// merged into their byte, and the increments and decrements of fields
// behind a pointer.
#include "grammar-extended/genkr_bitstore.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "grammar-extended/genkr_bitfield.h"
#include "grammar-extended/genkr_bytes.h"
#include "symbols/symtbl.h"
#include "symbols/type.h"

namespace {

// The code of one store, with the byte that holds the destination field.
struct store {
  code_list code;
  const store_row &row;
  const attrib_record &x; // the destination's record
  okr_operand byte;       // the destination byte: x's, INDF0 or TABLAT
  int32_t b, w;
  bool is_signed;

  // BSF, BCF or BTG of bit `bit` of the destination byte.
  void bit(InstType op, int32_t bit) {
    if (byte.place == okr_place::frame) {
      int32_t k = byte.off & 0xFF;
      code.add(op == BSF ? ikr_BSF_idx(k, bit) : op == BCF ? ikr_BCF_idx(k, bit) : ikr_BTG_idx(k, bit));
    } else {
      symbol_t *sym = byte.sym;
      int32_t off = byte.off;
      code.add(op == BSF ? ikr_BSF(sym, off, bit) : op == BCF ? ikr_BCF(sym, off, bit) : ikr_BTG(sym, off, bit));
    }
  }
  // A byte operation with destination d (0 W, 1 the byte) on the byte.
  void on_byte(InstType op, int32_t d) { code.add(ikr_opWF(op, byte.sym, byte.off, d)); }
  // BANKSEL of the variable a record names (a record without a symbol, a
  // temporary not yet named, selects by its offset alone).
  void banksel(const attrib_record &r) {
    code.add(okrBanksel(okr_file(r.loc.sym, r.loc.offset, true), code.line, code.file));
  }
  void banksel_x() { code.add(okrBanksel(byte, code.line, code.file)); }
  void table_read() {
    if (row.dst == okr_place::tblptr)
      code.add(ikr_TBLRD());
  }
  void table_write() {
    if (row.dst == okr_place::tblptr)
      code.add(ikr_TBLWT());
  }
  // Skips n elements when bit j of W is set (`set`) or clear.
  void skip(bool set, int32_t j, int32_t n) {
    code.add(okrBitTestSkip(set, okr_w(), j, n, code.line, code.file));
  }
  void bz(int32_t n) { code.add(objBZLiteral(n, code.line, code.file)); }
  void bra(int32_t n) { code.add(objBranchLiteral(n, code.line, code.file)); }
  // The bits above a field of width w set from its top bit: `fill` is the
  // literal of the IORLW.
  void sign_extend(int32_t fill) {
    skip(false, w - 1, 2);
    code.add(ikr_IORLW(fill));
  }
  // The byte's bits outside the field (`clear`) ORed with PRODL's, stored.
  void merge_prodl(uint8_t clear) {
    code.add(ikr_MOVLW(clear));
    on_byte(ANDWF, 0);
    code.add(ikr_opWF(IORWF, PRODLsym, 0, 0));
    code.add(ikr_MOVWF(byte.sym, byte.off));
  }
  void rotate(InstType op, symbol_t *reg, int32_t times) {
    for (int32_t i = 0; i < times; i++)
      code.add(ikr_opWF(op, reg, 0, 1));
  }
};

// The destination byte as one instruction names it: the record's byte in
// RAM or in the frame, INDF0 for the byte FSR0 addresses, TABLAT for the
// program byte that a table read brings.
okr_operand s_destination_byte(const attrib_record &x, okr_place dst) {
  switch (dst) {
  case okr_place::fsr0:
    return okr_sfr(INDF0sym);
  case okr_place::tblptr:
    return okr_sfr(TABLATsym);
  default:
    return attrib_place_operand(x, dst);
  }
}

// Whether the destination's base object is volatile.
bool s_volatile(const attrib_record &x) {
  const symbol_t *sym = x.loc.sym;
  return sym != nullptr && sym->data.var.type != nullptr && sym->data.var.type->is_volatile;
}

// The source byte loaded into W: a banked byte with a BANKSEL of its own
// before the load's; a table read's byte from TABLAT (the read itself is
// the caller's).
void s_load_source(store &s, const attrib_record &y) {
  okr_operand src = attrib_place_operand(y, s.row.src);
  if (src.place == okr_place::tblptr) {
    s.code.add(ikr_opWF(MOVF, TABLATsym, 0, 0));
    return;
  }
  if (src.needs_banksel())
    s.code.add(okrBanksel(src, s.code.line, s.code.file));
  s.code.add(okrLoadW(src, s.code.line, s.code.file));
}

// A bit (or its complement) copied into a bit of RAM at a known address.
// Set or cleared by a test of the source's bit in W; a plain copy into a
// non-volatile bit clears it first, after the source is read where it may
// share the destination's byte (through FSR0, or from banked RAM into
// banked RAM, whose bank the load changes).
void s_copy_into_named(store &s, const attrib_record &y) {
  bool copy = s.row.recipe == store_recipe::bit_copy;
  bool src_banked = s.row.src == okr_place::banked, dst_banked = s.row.dst == okr_place::banked;
  bool src_named = s.row.src == okr_place::access || src_banked;
  int32_t c = y.bitf.offset;
  // The prologue: the source's bank, the table read, the destination's bank.
  if (!copy && src_banked)
    s.banksel(y);
  if (copy && s.row.src == okr_place::tblptr)
    s.code.add(ikr_TBLRD());
  if (copy && src_banked && !dst_banked)
    s.banksel(y);
  if (dst_banked && !src_banked)
    s.banksel_x();
  if (!copy && s.row.src == okr_place::tblptr)
    s.code.add(ikr_TBLRD());
  bool same = src_named && y.loc.sym == s.x.loc.sym && y.loc.offset == s.x.loc.offset && c == s.b;
  if (same && src_banked == dst_banked) {
    if (!copy)
      s.bit(BTG, s.b);
    return;
  }
  if (same && copy)
    return;
  // The load of the source byte; the destination's bank after it.
  auto load = [&]() {
    s_load_source(s, y);
    if (src_banked && dst_banked)
      s.banksel_x();
  };
  if (!copy || s_volatile(s.x)) {
    load();
    s.code.add(ikr_ANDLW(1 << c));
    s.bz(3);
    s.bit(copy ? BSF : BCF, s.b);
    s.bra(2);
    s.bit(copy ? BCF : BSF, s.b);
    return;
  }
  if (dst_banked && src_banked) {
    load();
    s.bit(BCF, s.b);
  } else if (s.row.src == okr_place::fsr0) {
    load();
    s.bit(BCF, s.b);
  } else {
    s.bit(BCF, s.b);
    load();
  }
  s.code.add(ikr_ANDLW(1 << c));
  s.bz(2);
  s.bit(BSF, s.b);
}

// A bit of RAM (or its complement) copied into the bit behind FSR0 or
// TBLPTR: read, tested, and the bit written once.
void s_copy_into_pointer(store &s, const attrib_record &y) {
  bool copy = s.row.recipe == store_recipe::bit_copy;
  s_load_source(s, y);
  s.code.add(ikr_ANDLW(1 << y.bitf.offset));
  s.table_read();
  s.bz(3);
  s.bit(copy ? BSF : BCF, s.b);
  s.bra(2);
  s.bit(copy ? BCF : BSF, s.b);
  s.table_write();
}

// W's masked value rotated into the field's place in PRODL, merged into the
// byte. With `keep`, the masked value stays in PRODH for the result.
void s_merge_w(store &s, uint8_t m, bool keep) {
  s.code.add(ikr_ANDLW(m));
  s.code.add(ikr_MOVWF(PRODLsym, 0));
  if (keep)
    s.code.add(ikr_MOVWF(PRODLsym, 1));
  s.rotate(RLNCF, PRODLsym, s.b);
  s.table_read();
  s.merge_prodl(~(m << s.b) & 0xFF);
  if (keep) {
    s.code.add(ikr_opWF(MOVF, PRODLsym, 1, 0));
    s.table_write();
    if (s.is_signed)
      s.sign_extend(-(m + 1));
  } else {
    s.table_write();
  }
}

// The field's value right-aligned in W, sign-extended when signed.
void s_extract(store &s, uint8_t m) {
  s.on_byte(MOVF, 0);
  s.code.add(ikr_ANDLW((m << s.b) & 0xFF));
  s.rotate(RRNCF, WREGsym, s.b);
  if (s.is_signed)
    s.sign_extend(~m & 0xFF);
}

// An increment or decrement of a field behind FSR0 or TBLPTR.
void s_step(store &s, uint8_t m) {
  InstType count = s.row.down ? DECF : INCF;
  uint8_t clear = ~(m << s.b) & 0xFF;
  s.table_read();
  s_extract(s, m);
  if (s.row.recipe == store_recipe::step_keep_old) {
    s.code.add(ikr_MOVWF(INDF1sym, 0));
    s.code.add(ikr_opWF(count, WREGsym, 0, 1));
    s.code.add(ikr_ANDLW(m));
    bool in_w = s.row.dst == okr_place::fsr0;
    if (in_w)
      s.rotate(RLNCF, WREGsym, s.b);
    s.code.add(ikr_MOVWF(PRODLsym, 0));
    if (!in_w)
      s.rotate(RLNCF, PRODLsym, s.b);
    s.merge_prodl(clear);
    s.table_write();
    s.code.add(ikr_opWF(MOVF, INDF1sym, 0, 0));
    return;
  }
  s.code.add(ikr_opWF(count, WREGsym, 0, 1));
  s.code.add(ikr_MOVWF(PRODLsym, 0));
  s.code.add(ikr_opWF(MOVF, PRODLsym, 0, 0));
  s.code.add(ikr_ANDLW(m));
  s.code.add(ikr_MOVWF(PRODLsym, 0));
  s.code.add(ikr_MOVWF(PRODLsym, 1));
  s.rotate(RLNCF, PRODLsym, s.b);
  s.merge_prodl(clear);
  s.table_write();
  if (s.row.recipe == store_recipe::step_value) {
    s.code.add(ikr_opWF(MOVF, PRODLsym, 1, 0));
    if (s.is_signed)
      s.sign_extend(~m & 0xFF);
  }
}

// Whether kid 1's code comes before kid 0's: a value or constant whose
// destination lies behind a pointer, or a bit copied into such a bit.
bool s_value_first(const store_row &row) {
  switch (row.recipe) {
  case store_recipe::bit_constant:
  case store_recipe::merge_constant:
    return true;
  case store_recipe::bit_copy:
  case store_recipe::bit_copy_not:
    return row.dst == okr_place::fsr0 || row.dst == okr_place::tblptr;
  default:
    return false;
  }
}

// The value of the field that the constant k leaves, as a byte.
int32_t s_field_value(uint8_t m, int32_t w, bool is_signed, uint32_t k) {
  uint32_t v = k & m;
  if (is_signed && (v >> (w - 1)) & 1)
    v |= 0xFF & ~m;
  return static_cast<int32_t>(v);
}

} // namespace

int gb_store(pcodell_t *node, const store_row &row) {
  attrib_record &own = attrib_own();
  const attrib_record &x = attrib_kid(0);
  attrib_record &y = attrib_kid(1);
  store s{{node->line, node->file}, row, x, s_destination_byte(x, row.dst), x.bitf.offset, x.bitf.width,
          (x.bitf.flags & 1) != 0};
  uint32_t k = row.leaf ? static_cast<uint8_t>(RIGHT_CHILD(node)->data.expr.cnst.value.value.int8)
                        : static_cast<uint32_t>(y.icnst) & 0xFF;
  bool pointer = row.dst == okr_place::fsr0 || row.dst == okr_place::tblptr;
  bool parked = (row.recipe == store_recipe::merge_w || row.recipe == store_recipe::merge_w_statement) && pointer;
  // The kids' code: W parked in a temporary across the pointer's code, or
  // the two lists in the rule's order.
  if (parked) {
    sAllocTempStorage(&y, 1);
    s.code.list = y.ilist;
    s.banksel(y);
    s.code.add(ikr_MOVWF(y.loc.sym, y.loc.offset));
    s.code.add(x.ilist);
    s.banksel(y);
    s.code.add(ikr_opWF(MOVF, y.loc.sym, y.loc.offset, 0));
  } else if (row.leaf || row.recipe >= store_recipe::toggle) {
    s.code.list = x.ilist;
  } else if (s_value_first(row)) {
    s.code.list = objAppend(y.ilist, x.ilist);
  } else {
    s.code.list = objAppend(x.ilist, y.ilist);
  }
  switch (row.recipe) {
  case store_recipe::bit_from_w:
    if (row.dst == okr_place::banked)
      s.banksel_x();
    if (row.dst != okr_place::frame && s_volatile(x)) {
      s.skip(false, 0, 2);
      s.bit(BSF, s.b);
      s.skip(true, 0, 2);
      s.bit(BCF, s.b);
    } else {
      s.bit(BCF, s.b);
      s.skip(false, 0, 2);
      s.bit(BSF, s.b);
    }
    break;
  case store_recipe::bit_constant:
    if (row.dst == okr_place::banked)
      s.banksel_x();
    s.table_read();
    s.bit(k & 1 ? BSF : BCF, s.b);
    s.table_write();
    break;
  case store_recipe::bit_copy:
  case store_recipe::bit_copy_not:
    if (pointer)
      s_copy_into_pointer(s, y);
    else
      s_copy_into_named(s, y);
    break;
  case store_recipe::merge_constant: {
    uint8_t m = gb_mask(s.w, s.b);
    if (row.dst == okr_place::banked)
      s.banksel_x();
    s.code.add(ikr_MOVLW(~(m << s.b) & 0xFF));
    s.table_read();
    s.on_byte(ANDWF, 0);
    s.code.add(ikr_IORLW(((k & m) << s.b) & 0xFF));
    s.code.add(ikr_MOVWF(s.byte.sym, s.byte.off));
    s.table_write();
    break;
  }
  case store_recipe::set_constant:
    gb_mask(s.w, s.b);
    if (row.dst == okr_place::banked)
      s.banksel_x();
    for (int32_t i = 0; i < s.w; i++)
      s.bit((k >> i) & 1 ? BSF : BCF, s.b + i);
    break;
  case store_recipe::merge_w:
  case store_recipe::merge_w_statement: {
    uint8_t m = gb_mask(s.w, s.b);
    if (row.dst == okr_place::banked)
      s.banksel_x();
    s_merge_w(s, m, row.recipe == store_recipe::merge_w);
    break;
  }
  case store_recipe::toggle:
  case store_recipe::toggle_test_new:
  case store_recipe::toggle_test_old:
    s.table_read();
    if (row.recipe == store_recipe::toggle_test_old)
      s.on_byte(MOVF, 0);
    s.bit(BTG, s.b);
    if (row.recipe == store_recipe::toggle_test_new)
      s.on_byte(MOVF, 0);
    if (row.recipe != store_recipe::toggle)
      s.code.add(ikr_ANDLW(1 << s.b));
    s.table_write();
    break;
  case store_recipe::step_value:
  case store_recipe::step_statement:
  case store_recipe::step_keep_old:
    s_step(s, gb_mask(s.w, s.b));
    break;
  }
  // The own record for the parent.
  switch (row.result) {
  case store_result::code:
    break;
  case store_result::destination:
    if (row.dst != okr_place::frame)
      own.loc.sym = x.loc.sym;
    own.loc.offset = x.loc.offset;
    own.bitf = x.bitf;
    break;
  case store_result::source: {
    bool signed_destination = (x.bitf.flags & 1) != 0;
    if (row.src == okr_place::access || row.src == okr_place::banked)
      own.loc = y.loc;
    own.bitf = y.bitf;
    own.bitf.flags = (own.bitf.flags & ~1) | (signed_destination ? 1 : 0);
    break;
  }
  case store_result::one_bit:
    own.icnst = k & 1 ? (s.is_signed ? -1 : 1) : 0;
    break;
  case store_result::one_byte:
    own.icnst = k & 1 ? (s.is_signed ? 255 : 1) : 0;
    break;
  case store_result::field:
    own.icnst = s_field_value(gb_mask(s.w, s.b), s.w, s.is_signed, k);
    break;
  }
  own.ilist = s.code.list;
  return 0;
}
