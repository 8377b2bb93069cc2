// Pass-2 actions of comma sequences and discards: `a, b` yields b's value
// after a's code, and a value computed only for its effect becomes a
// statement with its code kept (and a volatile object it reads, read).
#include "grammar-extended/genkr_sequence.h"

#include "codegen/frame_access.h"
#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// Value fields that a comma sequence passes up from its right operand.
constexpr int kLoc = 1;    // loc
constexpr int kSize = 2;   // size
constexpr int kOffset = 4; // loc.offset alone (frame index)
constexpr int kIcnst = 8;
constexpr int kGcnst = 16;

// I_RIGHT(stmt, X): the left operand's code, then the right operand's, and
// the right operand's value fields.
int seq_values(int fields) {
  attrib_record &own = attrib_own();
  const attrib_record &value = attrib_kid(1);
  // A long comma expression nests its left operands: their code is not
  // walked again for each operator.
  ocode *list = attrib_kid(0).ilist;
  appended_tail tail;
  reduce_append(list, tail, value.ilist);
  own.ilist = list;
  if (fields & kLoc)
    own.loc = value.loc;
  if (fields & kOffset)
    own.loc.offset = value.loc.offset;
  if (fields & kSize)
    own.size = value.size;
  if (fields & kIcnst)
    own.icnst = value.icnst;
  if (fields & kGcnst)
    own.gcnst = value.gcnst;
  return 0;
}

// X to stmt: the code stays, the value is dropped.
int seq_discard() {
  attrib_own() = attrib_kid(0);
  return 0;
}

// An instruction of a read made for its effect: marked so that no pass
// removes it.
static void s_add_kept(code_list &code, ocode *list) {
  KR_ASSERT(list != nullptr);
  ocode *last = list;
  while (last->next != nullptr)
    last = last->next;
  last->volatile_read = 1;
  code.add(list);
}

// Each byte of the `size`-byte object at `x` read into W once, low byte
// first.
static void s_read_each_byte(code_list &code, const okr_operand &x, int32_t size) {
  switch (x.place) {
  case okr_place::access:
  case okr_place::banked:
    if (x.needs_banksel() && ikr_access_bit(x.sym))
      code.add(okrBanksel(x, code.line, code.file));
    for (int32_t i = 0; i < size; i++)
      s_add_kept(code, objInst(ikr_opWF(MOVF, x.sym, x.off + i, 0), code.line, code.file));
    return;
  case okr_place::frame:
    // The traditional access loads the index into W first: only the read
    // itself is marked.
    for (int32_t i = 0; i < size; i++)
      s_add_kept(code, frame_load_byte(x, i, code.line, code.file));
    return;
  case okr_place::fsr0:
    for (int32_t i = 0; i < size; i++)
      s_add_kept(code, objInst(ikr_opWF(MOVF, ga_fsr0_byte(pointer_walk::onto_last, i, size), 0, 0), code.line,
                               code.file));
    return;
  case okr_place::tblptr:
    for (int32_t i = 0; i < size; i++)
      s_add_kept(code, objInst(ga_table_read(pointer_walk::onto_last, i, size), code.line, code.file));
    return;
  default:
    KR_ASSERT(!"a discarded volatile object lies in memory");
  }
}

// The kid's code passed on, and for a dropped volatile object the reads
// that `read` adds of its `size` bytes.
template <typename Read> static int s_discard(pcodell_t *node, Read read) {
  attrib_record &own = attrib_own();
  own = attrib_kid(0);
  int32_t size = pcodell_volatile_read_size(node);
  if (size <= 0)
    return 0;
  code_list code{node->line, node->file};
  code.list = own.ilist;
  read(code, own, size);
  own.ilist = code.list;
  return 0;
}

int seq_discard_read(pcodell_t *node, okr_place place) {
  return s_discard(node, [&](code_list &code, attrib_record &own, int32_t size) {
    s_read_each_byte(code, attrib_place_operand(own, place), size);
  });
}

int seq_discard_rom(pcodell_t *node, rom_address address) {
  return s_discard(node, [&](code_list &code, attrib_record &own, int32_t size) {
    bool far = address == rom_address::far;
    code.add(okrLoadAddressF(far ? 3 : 2, okr_sfr(TBLPTRLsym), okr_address(own.loc.sym, own.loc.offset),
                             node->line, node->file));
    if (!far)
      code.add(okrClearTblptrUpper(node->line, node->file));
    s_read_each_byte(code, okr_tblptr(), size);
  });
}
