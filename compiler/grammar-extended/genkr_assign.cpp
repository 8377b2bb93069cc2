// The scheme of the assignment rules and their own recipes.
#include "grammar-extended/genkr_assign.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"

// The constant operand of a rule with an I_CNST8 or I_CNST16 right child,
// checked against the constant the rule was chosen for.
static int32_t s_checked_constant(pcodell_t *p, const assign_shape &shape) {
  // For one byte only the wants 0 and 0xFF are checked; the mask makes the test hold even if int8
  // reads back as -1.
  if (shape.width == 1) {
    if (shape.want == 0)
      KR_ASSERT(RIGHT_CHILD(p)->data.expr.cnst.value.value.int8 == 0);
    else if (shape.want == 0xff)
      KR_ASSERT((RIGHT_CHILD(p)->data.expr.cnst.value.value.int8 & 0xff) == 0xff);
    return static_cast<uint8_t>(RIGHT_CHILD(p)->data.expr.cnst.value.value.int8);
  }
  // A word that goes through W as a literal must have a zero high byte: 0x0034 passes, 0x0134
  // stops here.
  if (shape.src.at(okr_place::constant, move_form::literal_w))
    KR_ASSERT((RIGHT_CHILD(p)->data.expr.cnst.value.value.int16 & (unsigned short)0xff00) == 0);
  else if (shape.want == 0)
    KR_ASSERT(RIGHT_CHILD(p)->data.expr.cnst.value.value.int16 == 0);
  else if (shape.want != kAnyConstant)
    KR_ASSERT((RIGHT_CHILD(p)->data.expr.cnst.value.value.int16 & (unsigned short)0xffff) == shape.want);
  return static_cast<uint16_t>(RIGHT_CHILD(p)->data.expr.cnst.value.value.int16);
}

int ga_assign(pcodell_t *node, const assign_shape &shape) {
  const attrib_record &dst_kid = attrib_kid(0);
  bool constant = shape.src.form == move_form::literal || shape.src.form == move_form::literal_w;
  // The check runs before any code is joined; a source that is no literal leaves 0 here, which
  // only keeps::icnst would read.
  int32_t value = constant ? s_checked_constant(node, shape) : 0;
  operand dst = ga_operand(dst_kid, shape.dst);
  dst.walk = shape.walk;
  code_list code{node->line, node->file};
  // Stays null for a literal source, so such a shape must not ask for src_loc, src_index or gcnst,
  // which read through it.
  const attrib_record *src_kid = nullptr;
  operand src;
  int32_t width = shape.width;
  if (constant) {
    src = ga_literal(value, shape.src.form);
    code.list = dst_kid.ilist;
  } else {
    src_kid = &attrib_kid(1);
    src = ga_operand(*src_kid, shape.src);
    src.walk = shape.walk;
    // The real size replaces the marker before the move is built. Later tests for a structure copy
    // must therefore look at shape.width, not at width.
    if (width == kSourceSize)
      width = src_kid->size;
    // With the source evaluated first, the code that loads FSR0 or TBLPTR comes directly before
    // the move, so evaluating the source cannot disturb the pointer.
    bool source_first = shape.dst.at(okr_place::fsr0) || shape.dst.at(okr_place::tblptr) ||
                        shape.src.place == okr_place::constant;
    code.list = (source_first ? *src_kid : dst_kid).ilist;
    code.add((source_first ? dst_kid : *src_kid).ilist);
  }
  code.add(ga_move(width, dst, src, node->line, node->file));
  attrib_record &own = attrib_own();
  if (shape.width == kSourceSize)
    own.size = width;
  switch (shape.result) {
  case keeps::nothing:
    break;
  case keeps::src_loc:
    own.loc = src_kid->loc;
    break;
  case keeps::dst_loc:
    own.loc = dst_kid.loc;
    break;
  case keeps::src_index:
    own.loc.offset = src_kid->loc.offset;
    break;
  case keeps::dst_index:
    own.loc.offset = dst_kid.loc.offset;
    break;
  case keeps::gcnst:
    own.gcnst = src_kid->gcnst;
    break;
  case keeps::icnst:
    // The value was zero-extended by its width, so a stored word of 0xFFFF is kept as 65535, not
    // -1.
    own.icnst = value;
    break;
  }
  own.ilist = code.list;
  return 0;
}

int ga_w_through_loaded_fsr0(pcodell_t *node, int32_t width) {
  int32_t line = node->line;
  const char *file = node->file;
  attrib_record &own = attrib_own();
  // Kid 1's code leaves the value in W. Kid 0's code may overwrite W while it loads FSR0, hence
  // the push before it and the pop after it. The two stack-usage records, +1 and -1, cancel out
  // and must stay paired with those instructions.
  ocode *list = attrib_kid(1).ilist;
  list = objAppend(list, objInst(ikr_MOVWF(POSTINC1sym, 0), line, file));
  insert_in_stk_analysis_lst(list, 1, 0, nullptr);
  list = objAppend(list, attrib_kid(0).ilist);
  // POSTINC1 left FSR1 one past the saved byte. If the byte went to 0x200, FSR1 is now 0x201; this
  // access steps it back to 0x200, and the INDF1 read then fetches the byte into W.
  list = objAppend(list, objInst(ikr_opWF(MOVF, POSTDEC1sym, 0, 1), line, file));
  insert_in_stk_analysis_lst(list, -1, 0, nullptr);
  list = objAppend(list, objInst(ikr_opWF(MOVF, INDF1sym, 0, 0), line, file));
  const operand fsr0 = ga_place(okr_fsr0()), w = ga_place(okr_w());
  own.ilist = objAppend(list, ga_move(width, fsr0, w, line, file));
  return 0;
}

// FSR0 := the 2-byte pointer at p (a variable) or in frame slot [p.off].
static ocode *s_load_fsr0(const attrib_record &p, bool in_frame, int32_t line, const char *file) {
  // The pointer lies low byte first, so a slot at offset 4 fills FSR0L from 4 and FSR0H from 5.
  if (in_frame) {
    ocode *list = okrMovSF(p.loc.offset, okr_sfr(FSR0Lsym), line, file);
    return objAppend(list, okrMovSF(p.loc.offset + 1, okr_sfr(FSR0Hsym), line, file));
  }
  // MOVFF carries full addresses and passes nothing through W, so no bank is selected and a value
  // waiting in W survives the load.
  ocode *list = okrMovFFX(1, attrib_operand(p, false), okr_sfr(FSR0Lsym), line, file);
  return objAppend(list, okrMovFFX(1, attrib_operand(p, false).byte(1), okr_sfr(FSR0Hsym), line, file));
}

int ga_w_through_pointer(pcodell_t *node, int32_t width) {
  const attrib_record &pointer = attrib_kid(0);
  // Kid 1's code comes last because it leaves the value in W, and loading FSR0 afterwards does not
  // touch W.
  ocode *list = objAppend(pointer.ilist, attrib_kid(1).ilist);
  list = objAppend(list, s_load_fsr0(pointer, false, node->line, node->file));
  const operand fsr0 = ga_place(okr_fsr0()), w = ga_place(okr_w());
  attrib_own().ilist = objAppend(list, ga_move(width, fsr0, w, node->line, node->file));
  return 0;
}

int ga_tablat_to_program(pcodell_t *node, bool upper) {
  const attrib_record &address = attrib_kid(0);
  // The byte is already in TABLAT when the address is loaded; that load goes through W and TBLPTR
  // only, so the byte stays intact until the table write.
  ocode *list = objAppend(address.ilist, attrib_kid(1).ilist);
  // Entry i yields address byte i, and TBLPTRL + i is the register for it, as TBLPTRL, TBLPTRH and
  // TBLPTRU are adjacent.
  inst *(*const bytes[])(symbol_t *, int32_t) = {ikr_LADDRL, ikr_LADDRH, ikr_LADDRU};
  for (int32_t i = 0; i < (upper ? 3 : 2); i++) {
    list = objAppend(list, objInst(bytes[i](address.loc.sym, address.loc.offset), node->line, node->file));
    list = objAppend(list, objInst(ikr_MOVWF(TBLPTRLsym, i), node->line, node->file));
  }
  // A 16-bit address says nothing about TBLPTRU, which could still hold a value from an earlier
  // access, so it is cleared.
  if (!upper)
    list = objAppend(list, okrClearTblptrUpper(node->line, node->file));
  attrib_own().ilist = objAppend(list, objInst(ikr_TBLWT(), node->line, node->file));
  return 0;
}

int ga_member_through_pointer(pcodell_t *node, int32_t m, int32_t width, bool pointer_in_frame,
                              const operand &src, bool load) {
  int32_t line = node->line;
  const char *file = node->file;
  const attrib_record &pointer = attrib_kid(0);
  ocode *list = pointer.ilist;
  // A load has no source and a literal needs no code, so kid 1 is consulted only for a stored
  // value. For a load, `src` is ignored.
  if (!load && src.form != move_form::literal)
    list = objAppend(list, attrib_kid(1).ilist);
  list = objAppend(list, s_load_fsr0(pointer, pointer_in_frame, line, file));
  const operand fsr0 = ga_place(okr_fsr0()), w = ga_place(okr_w());
  // At offset 0 FSR0 already points to the member, so one move handles the full width without an
  // index in W.
  if (m == 0) {
    list = objAppend(list, load ? ga_move(1, w, fsr0, line, file) : ga_move(width, fsr0, src, line, file));
  } else {
    // PLUSW0 reaches the byte at FSR0 + W.
    operand plusw0 = ga_file(PLUSW0sym, 0);
    // For m = 5 and width 2, W is 5 and then 6 while FSR0 stays put. PLUSW0 takes W as signed, so
    // m + i must not exceed 127; the callers' check that m is below 127 keeps a two-byte member in
    // range. Since MOVLW overwrites W on each pass, a stored source cannot lie in W.
    for (int32_t i = 0; i < width; i++) {
      list = objAppend(list, objInst(ikr_MOVLW(m + i), line, file));
      operand byte = src;
      byte.place = src.place.byte(i);
      list = objAppend(list, load ? ga_move(1, w, plusw0, line, file) : ga_move(1, plusw0, byte, line, file));
    }
  }
  attrib_own().ilist = list;
  return 0;
}

int ga_widened_into_frame(pcodell_t *node, int32_t from_width, move_side src) {
  const attrib_record &slot = attrib_kid(0);
  const attrib_record &value = attrib_kid(1);
  operand dst = ga_operand(slot, {okr_place::frame});
  ocode *list = objAppend(slot.ilist, value.ilist);
  list = objAppend(list, ga_move(from_width, dst, ga_operand(value, src), node->line, node->file));
  // The destination moves past the bytes just stored, so the clear covers only the rest: a byte at
  // slot offset 8 leaves 9 to 11 to be zeroed, a word leaves 10 and 11. The value is thus
  // zero-extended, never sign-extended.
  dst.place = dst.place.byte(from_width);
  attrib_own().ilist = objAppend(list, ga_move(4 - from_width, dst, ga_literal(0), node->line, node->file));
  return 0;
}
