// The definitions and uses of every instruction of a function's blocks:
// which register or memory bytes, condition flags, pointer-reached memory
// and calls each instruction defines and uses, recorded in the two maps.
#include <cstdlib>

#include "codegen/genkr.h"
#include "codegen/genkrtmp.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "common/cerror.h"
#include "device/mginst.h"
#include "optimize/optkr_avail.h"
#include "optimize/optkr_blocks.h"
#include "optimize/optkr_dfa.h"

void opt_immutable_syms(immutable_sym rows[num_immutable_syms]) {
  const immutable_sym table[num_immutable_syms] = {{tmp_get_sym(), 256}, {BSRsym, 1},     {WREGsym, 1},
                                                   {PRODLsym, 2},        {FSR0Lsym, 2},   {FSR1Lsym, 2},
                                                   {FSR2Lsym, 2},        {TBLPTRLsym, 3}, {PCLATHsym, 1},
                                                   {PCLATUsym, 1},       {PCLsym, 1}};
  for (int i = 0; i < num_immutable_syms; i++)
    rows[i] = table[i];
}

// How an indirect register reaches memory.
enum indirect_kind { NOT_INDIRECT, MOVING, INDF, PLUSW };

// The kind of `sym` as an indirect register and its FSR pair in `*n`.
static indirect_kind s_indirect(const symbol_t *sym, int32_t *n) {
  // Where the registers' records are kept, a table made once.
  static const struct {
    symbol_t *const *sym;
    indirect_kind kind;
    int32_t n;
  } rows[] = {
      {&POSTINC0sym, MOVING, 0}, {&POSTDEC0sym, MOVING, 0}, {&PREINC0sym, MOVING, 0},  {&INDF0sym, INDF, 0},
      {&PLUSW0sym, PLUSW, 0},    {&POSTINC1sym, MOVING, 1}, {&POSTDEC1sym, MOVING, 1}, {&PREINC1sym, MOVING, 1},
      {&INDF1sym, INDF, 1},      {&PLUSW1sym, PLUSW, 1},    {&POSTINC2sym, MOVING, 2}, {&POSTDEC2sym, MOVING, 2},
      {&PREINC2sym, MOVING, 2},  {&INDF2sym, INDF, 2},      {&PLUSW2sym, PLUSW, 2},
  };
  if (sym == nullptr)
    return NOT_INDIRECT;
  for (const auto &row : rows)
    if (*row.sym == sym) {
      *n = row.n;
      return row.kind;
    }
  return NOT_INDIRECT;
}

// The low byte register of the FSR pair n.
static symbol_t *s_fsr_low(int32_t n) {
  KR_ASSERT(n >= 0 && n <= 2);
  symbol_t *const lows[] = {FSR0Lsym, FSR1Lsym, FSR2Lsym};
  return lows[n];
}

// A new reference of `type` at the instruction.
static reference *s_new_ref(bitset_map *map, int32_t type, basic_block *b, ocode *oc) {
  reference *ref = opt_map_new_ref(map);
  ref->type = type;
  ref->block = b;
  ref->oc = oc;
  return ref;
}

// Enters a definition.
static void s_add_def(bitset_map *map, reference *ref) { s_add_to_map(map, ref); }

// Enters a use at the front of its instruction's use list.
static void s_add_use(bitset_map *map, reference *ref) {
  s_add_to_map(map, ref);
  ref->next_use = static_cast<reference *>(ref->oc->uses);
  ref->oc->uses = ref;
}

// A byte of a symbol as a reference.
static reference *s_symbol_ref(bitset_map *map, symbol_t *sym, int32_t offset, basic_block *b, ocode *oc) {
  reference *ref = s_new_ref(map, SYMBOL_REF, b, oc);
  ref->sym = sym;
  ref->offset = offset;
  return ref;
}

// A flag as a reference.
static reference *s_cc_ref(bitset_map *map, int32_t flag, basic_block *b, ocode *oc) {
  KR_ASSERT(flag >= 0 && flag < CC_FLAGS);
  reference *ref = s_new_ref(map, CC_REF, b, oc);
  ref->flag = flag;
  return ref;
}

void s_add_cc_def(bitset_map *map, int32_t flag, basic_block *b, ocode *oc) {
  s_add_def(map, s_cc_ref(map, flag, b, oc));
}
void s_add_pointer_def(bitset_map *map, basic_block *b, ocode *oc) {
  s_add_def(map, s_new_ref(map, PTR_REF, b, oc));
}
void s_add_call_def(bitset_map *map, basic_block *b, ocode *oc) {
  s_add_def(map, s_new_ref(map, CALL_REF, b, oc));
}
void s_add_cc_use(bitset_map *map, int32_t flag, basic_block *b, ocode *oc) {
  s_add_use(map, s_cc_ref(map, flag, b, oc));
}
void s_add_pointer_use(bitset_map *map, basic_block *b, ocode *oc) {
  s_add_use(map, s_new_ref(map, PTR_REF, b, oc));
}
void s_add_call_use(bitset_map *map, basic_block *b, ocode *oc) {
  s_add_use(map, s_new_ref(map, CALL_REF, b, oc));
}

// Definitions of the flags in `mask` (bit i: flag i).
static void s_add_cc_defs(bitset_map *map, uint32_t mask, basic_block *b, ocode *oc) {
  for (int32_t flag = 0; flag < CC_FLAGS; flag++)
    if (mask >> flag & 1u)
      s_add_cc_def(map, flag, b, oc);
}

// Definitions of `count` bytes of `sym` from offset 0.
static void s_add_byte_defs(bitset_map *map, symbol_t *sym, int32_t count, basic_block *b, ocode *oc) {
  for (int32_t i = 0; i < count; i++)
    s_add_def(map, s_symbol_ref(map, sym, i, b, oc));
}

// Uses of `count` bytes of `sym` from offset 0.
static void s_add_byte_uses(bitset_map *map, symbol_t *sym, int32_t count, basic_block *b, ocode *oc) {
  for (int32_t i = 0; i < count; i++)
    s_add_use(map, s_symbol_ref(map, sym, i, b, oc));
}

constexpr uint32_t ALL_FLAGS = 0x1F;
constexpr uint32_t FLAG_C = 1u << CC_C;
constexpr uint32_t FLAG_Z = 1u << CC_Z;
constexpr uint32_t FLAG_N = 1u << CC_N;

void s_add_symbol_def(bitset_map *map, symbol_t *sym, int32_t offset, basic_block *b, ocode *oc) {
  if (sym == STATUSsym) {
    KR_ASSERT(offset == 0);
    s_add_cc_defs(map, ALL_FLAGS, b, oc);
    return;
  }
  int32_t n = 0;
  switch (s_indirect(sym, &n)) {
  case MOVING:
    s_add_byte_defs(map, s_fsr_low(n), 2, b, oc);
    s_add_pointer_def(map, b, oc);
    return;
  case INDF:
  case PLUSW:
    s_add_pointer_def(map, b, oc);
    return;
  case NOT_INDIRECT:
    s_add_def(map, s_symbol_ref(map, sym, offset, b, oc));
    return;
  }
}

void s_add_pointer_references(bitset_map *map, symbol_t *sym, int32_t offset, basic_block *b, ocode *oc) {
  int32_t n = 0;
  if (s_indirect(sym, &n) != MOVING)
    return;
  KR_ASSERT(offset == 0);
  s_add_byte_defs(map, s_fsr_low(n), 2, b, oc);
}

void s_add_movff_src_def(bitset_map *map, symbol_t *sym, int32_t offset, basic_block *b, ocode *oc) {
  s_add_pointer_references(map, sym, offset, b, oc);
}

// The FSR bytes that an access through the pair n reads: the pair's own,
// and for FSR2 those of FSR1 as well.
static void s_add_fsr_group_uses(bitset_map *map, int32_t n, basic_block *b, ocode *oc) {
  if (n == 2)
    s_add_byte_uses(map, FSR1Lsym, 2, b, oc);
  s_add_byte_uses(map, s_fsr_low(n), 2, b, oc);
}

void s_add_symbol_use(bitset_map *map, symbol_t *sym, int32_t offset, basic_block *b, ocode *oc) {
  if (sym == STATUSsym) {
    KR_ASSERT(offset == 0);
    for (int32_t flag = 0; flag < CC_FLAGS; flag++)
      s_add_cc_use(map, flag, b, oc);
    return;
  }
  int32_t n = 0;
  switch (s_indirect(sym, &n)) {
  case MOVING:
  case INDF:
    s_add_fsr_group_uses(map, n, b, oc);
    s_add_pointer_use(map, b, oc);
    return;
  case PLUSW:
    s_add_fsr_group_uses(map, n, b, oc);
    s_add_pointer_use(map, b, oc);
    s_add_byte_uses(map, WREGsym, 1, b, oc);
    return;
  case NOT_INDIRECT:
    s_add_use(map, s_symbol_ref(map, sym, offset, b, oc));
    return;
  }
}

void s_add_indirect_use(bitset_map *map, symbol_t *sym, int32_t, basic_block *b, ocode *oc) {
  int32_t n = 0;
  indirect_kind kind = s_indirect(sym, &n);
  if (kind == NOT_INDIRECT)
    return;
  s_add_fsr_group_uses(map, n, b, oc);
  if (kind == PLUSW)
    s_add_byte_uses(map, WREGsym, 1, b, oc);
}

namespace {

// The file operand of a byte or bit instruction: a symbol byte, or in the
// stack form a frame index off FSR2.
struct file_operand {
  bool stack;
  symbol_t *sym;
  int32_t offset;
  int32_t access; // 1: banked through BSR
};

} // namespace

// The place of the access bit: operand 1 for the instructions without a
// destination or bit number, else operand 2.
static int s_access_index(int32_t opcode) {
  switch (opcode) {
  case CLRF:
  case SETF:
  case MOVWF:
  case MULWF:
  case CPFSEQ:
  case CPFSGT:
  case CPFSLT:
  case NEGF:
  case TSTFSZ:
    return 1;
  default:
    return 2;
  }
}

// Reads the file operand of `ins`; a stack form whose access operand is not
// the literal 0 is an internal error.
static file_operand s_file(const inst *ins) {
  const inst_operand &file = ins->operand[0];
  const inst_operand &access = ins->operand[s_access_index(ins->opcode)];
  KR_ASSERT(access.type == LITERAL_OP);
  if (file.type == LITERAL_OP) {
    KR_ASSERT(access.data.literal == 0);
    return {true, nullptr, file.data.literal, 0};
  }
  KR_ASSERT(file.type == SYMBOL_OP && file.data.symbol.sym != nullptr);
  return {false, file.data.symbol.sym, file.offset, access.data.literal};
}

// The destination bit of a byte instruction, 1 for the instructions that
// have none.
static int32_t s_destination(const inst *ins) {
  return s_access_index(ins->opcode) == 1 ? 1 : opt_destination_bit(ins);
}

// What an instruction defines in its file operand: the location when it
// writes the file, else what reading it changes.
static void s_file_def(bitset_map *map, const inst *ins, basic_block *b, ocode *oc) {
  file_operand f = s_file(ins);
  int32_t d = s_destination(ins);
  if (f.stack) {
    if (d == 1)
      s_add_pointer_def(map, b, oc);
  } else if (d == 1) {
    s_add_symbol_def(map, f.sym, f.offset, b, oc);
  } else {
    s_add_pointer_references(map, f.sym, f.offset, b, oc);
  }
}

// What an instruction reads for its file operand: BSR for a banked access,
// then the location when it reads it (`reads`), else only the registers
// that reach it; in the stack form FSR2 and memory through it.
static void s_file_access_uses(bitset_map *map, const inst *ins, bool reads, basic_block *b, ocode *oc) {
  file_operand f = s_file(ins);
  if (f.stack) {
    s_add_byte_uses(map, FSR2Lsym, 2, b, oc);
    s_add_pointer_use(map, b, oc);
    return;
  }
  if (f.access == 1)
    s_add_byte_uses(map, BSRsym, 1, b, oc);
  if (reads)
    s_add_symbol_use(map, f.sym, f.offset, b, oc);
  else
    s_add_indirect_use(map, f.sym, f.offset, b, oc);
}

// What an instruction reads of its file operand.
static void s_file_use(bitset_map *map, const inst *ins, basic_block *b, ocode *oc) {
  s_file_access_uses(map, ins, true, b, oc);
}

// What an instruction that only writes its file operand reads for it.
static void s_file_write_use(bitset_map *map, const inst *ins, basic_block *b, ocode *oc) {
  s_file_access_uses(map, ins, false, b, oc);
}

// True when the file operand is WREG itself.
static bool s_file_is_wreg(const inst *ins) {
  return ins->operand[0].type == SYMBOL_OP && ins->operand[0].data.symbol.sym == WREGsym &&
         ins->operand[0].offset == 0;
}

// The flags that a byte instruction with a destination defines, or -1 for
// any other instruction.
static int32_t s_byte_op_flags(int32_t opcode) {
  switch (opcode) {
  case ADDWF:
  case ADDWFC:
  case DECF:
  case INCF:
  case SUBFWB:
  case SUBWF:
  case SUBWFB:
    return ALL_FLAGS;
  case ANDWF:
  case COMF:
  case IORWF:
  case XORWF:
  case RLNCF:
  case RRNCF:
    return FLAG_Z | FLAG_N;
  case RLCF:
  case RRCF:
    return FLAG_C | FLAG_Z | FLAG_N;
  case DCFSNZ:
  case DECFSZ:
  case INCFSZ:
  case INFSNZ:
  case SWAPF:
    return 0;
  default:
    return -1;
  }
}

// The STATUS flag of a bit number, which must be 0 to 4.
static int32_t s_status_flag(const inst_operand &bit) {
  KR_ASSERT(bit.type == LITERAL_OP && bit.data.literal >= 0 && bit.data.literal < CC_FLAGS);
  return bit.data.literal;
}

// The symbol operand of a MOVFF or a second word.
static const inst_operand &s_symbol_operand(const inst *ins) {
  const inst_operand &op = ins->operand[0];
  KR_ASSERT(op.type == SYMBOL_OP && op.data.symbol.sym != nullptr);
  return op;
}

// The second word's instruction of a two-word instruction; `*next`
// becomes the element after it.
static const inst *s_second_word(const ocode *oc, ocode **next) {
  ocode *w2 = opt_second_word(oc);
  *next = w2->next;
  return w2->data.inst.ins;
}

// Records the definitions of one element; returns the element after it
// (a two-word instruction's second word passed over).
static ocode *s_build_definitions(bitset_map *map, basic_block *b, ocode *oc) {
  ocode *next = oc->next;
  if (oc->type != OC_INST)
    return next;
  const inst *ins = oc->data.inst.ins;
  auto second = [&]() { return s_second_word(oc, &next); };
  switch (ins->opcode) {
#if KR_EXTENDED_MODE
  case ADDFSR:
  case SUBFSR:
#endif
  case LFSR: {
    int32_t n = opt_fsr_number(oc, 0);
    if (ins->opcode == LFSR)
      second();
    s_add_byte_defs(map, s_fsr_low(n), 2, b, oc);
    s_add_pointer_def(map, b, oc);
    break;
  }
#if KR_EXTENDED_MODE
  case ADDULNK:
  case PUSHL:
  case SUBULNK:
    s_add_byte_defs(map, FSR2Lsym, 2, b, oc);
    s_add_pointer_def(map, b, oc);
    break;
#endif
  case ADDLW:
  case SUBLW:
    s_add_byte_defs(map, WREGsym, 1, b, oc);
    s_add_cc_defs(map, ALL_FLAGS, b, oc);
    break;
  case ANDLW:
  case IORLW:
  case XORLW:
    s_add_byte_defs(map, WREGsym, 1, b, oc);
    s_add_cc_defs(map, FLAG_Z | FLAG_N, b, oc);
    break;
  case DAW:
    s_add_byte_defs(map, WREGsym, 1, b, oc);
    s_add_cc_defs(map, FLAG_C, b, oc);
    break;
  case MOVLW:
  case RETLW:
    s_add_byte_defs(map, WREGsym, 1, b, oc);
    break;
  case MOVF: {
    file_operand f = s_file(ins);
    int32_t d = opt_destination_bit(ins);
    if (!f.stack)
      s_add_pointer_references(map, f.sym, f.offset, b, oc);
    else if (d == 1)
      s_add_pointer_def(map, b, oc);
    if (d == 0)
      s_add_byte_defs(map, WREGsym, 1, b, oc);
    s_add_cc_defs(map, FLAG_Z | FLAG_N, b, oc);
    break;
  }
  case BCF:
  case BSF:
  case BTG: {
    file_operand f = s_file(ins);
    if (f.stack)
      s_add_pointer_def(map, b, oc);
    else if (f.sym == STATUSsym && f.offset == 0)
      s_add_cc_def(map, s_status_flag(ins->operand[1]), b, oc);
    else
      s_add_symbol_def(map, f.sym, f.offset, b, oc);
    break;
  }
  case CLRF:
    s_file_def(map, ins, b, oc);
    s_add_cc_defs(map, FLAG_Z, b, oc);
    break;
  case NEGF:
    s_file_def(map, ins, b, oc);
    s_add_cc_defs(map, ALL_FLAGS, b, oc);
    break;
  case MOVWF:
  case SETF:
    s_file_def(map, ins, b, oc);
    break;
  case MOVFF: {
    const inst_operand &dst = s_symbol_operand(second());
    s_add_symbol_def(map, dst.data.symbol.sym, dst.offset, b, oc);
    const inst_operand &src = s_symbol_operand(ins);
    s_add_movff_src_def(map, src.data.symbol.sym, src.offset, b, oc);
    break;
  }
#if KR_EXTENDED_MODE
  case MOVSF: {
    const inst_operand &dst = s_symbol_operand(second());
    s_add_symbol_def(map, dst.data.symbol.sym, dst.offset, b, oc);
    break;
  }
  case MOVSS:
    second();
    s_add_pointer_def(map, b, oc);
    break;
  case CALLW:
    s_add_call_def(map, b, oc);
    break;
#endif
  case MOVLB:
    s_add_byte_defs(map, BSRsym, 1, b, oc);
    break;
  case MULLW:
  case MULWF:
    s_add_byte_defs(map, PRODLsym, 2, b, oc);
    break;
  case POP:
  case PUSH:
    s_add_byte_defs(map, TOSsym, 3, b, oc);
    s_add_byte_defs(map, STKPTRsym, 1, b, oc);
    break;
  case TBLRD:
    s_add_byte_defs(map, TABLATsym, 1, b, oc);
    break;
  case TBLRDPOSTDEC:
  case TBLRDPOSTINC:
  case TBLRDPREINC:
    s_add_byte_defs(map, TBLPTRLsym, 3, b, oc);
    s_add_byte_defs(map, TABLATsym, 1, b, oc);
    break;
  case TBLWTPOSTDEC:
  case TBLWTPOSTINC:
  case TBLWTPREINC:
    s_add_byte_defs(map, TBLPTRLsym, 3, b, oc);
    break;
  case CALL:
    second();
    s_add_call_def(map, b, oc);
    break;
  case RCALL:
    s_add_call_def(map, b, oc);
    break;
  case GOTO:
    second();
    break;
  case CLRWDT:
    KR_ASSERT(!"CLRWDT in an optimised function");
    break;
  default: {
    int32_t flags = s_byte_op_flags(ins->opcode);
    if (flags < 0)
      break;
    s_file_def(map, ins, b, oc);
    if (opt_destination_bit(ins) == 0)
      s_add_byte_defs(map, WREGsym, 1, b, oc);
    s_add_cc_defs(map, static_cast<uint32_t>(flags), b, oc);
    break;
  }
  }
  return next;
}

// Records the uses of a bit-test pseudo-branch.
static void s_bit_test_uses(bitset_map *map, basic_block *b, ocode *oc) {
  const auto &src = oc->data.branch.data;
  if (!ocode_bit_test_on_symbol(oc)) { // a stack-frame byte through FSR2
    s_add_byte_uses(map, FSR2Lsym, 2, b, oc);
    s_add_pointer_use(map, b, oc);
    return;
  }
  KR_ASSERT(src.sym != nullptr);
  if (src.sym == STATUSsym && src.offset == 0) {
    KR_ASSERT(src.bit >= 0 && src.bit < CC_FLAGS);
    s_add_cc_use(map, src.bit, b, oc);
    return;
  }
  if (src.banked == 1)
    s_add_byte_uses(map, BSRsym, 1, b, oc);
  s_add_symbol_use(map, src.sym, src.offset, b, oc);
}

// Records the uses of one element, whose use list is emptied first;
// returns the element after it (a second word passed over).
static ocode *s_build_uses(bitset_map *map, basic_block *b, ocode *oc) {
  oc->uses = nullptr;
  ocode *next = oc->next;
  switch (oc->type) {
  case OC_BZ:
  case OC_BNZ:
    s_add_cc_use(map, CC_Z, b, oc);
    return next;
  case OC_BC:
  case OC_BNC:
    s_add_cc_use(map, CC_C, b, oc);
    return next;
  case OC_BOV:
  case OC_BNOV:
    s_add_cc_use(map, CC_OV, b, oc);
    return next;
  case OC_BN:
  case OC_BNN:
    s_add_cc_use(map, CC_N, b, oc);
    return next;
  case OC_BTFBS:
  case OC_BTFBC:
    s_bit_test_uses(map, b, oc);
    return next;
  case OC_INST:
    break;
  default:
    return next;
  }
  const inst *ins = oc->data.inst.ins;
  auto second = [&]() { return s_second_word(oc, &next); };
  switch (ins->opcode) {
  case BTFSC:
  case BTFSS: {
    file_operand f = s_file(ins);
    if (!f.stack && f.sym == STATUSsym && f.offset == 0)
      s_add_cc_use(map, s_status_flag(ins->operand[1]), b, oc);
    else
      s_file_use(map, ins, b, oc);
    break;
  }
  case CPFSEQ:
  case CPFSGT:
  case CPFSLT:
    // They compare the file with W.
    s_file_use(map, ins, b, oc);
    if (!s_file_is_wreg(ins))
      s_add_byte_uses(map, WREGsym, 1, b, oc);
    break;
  case BCF:
  case BSF:
  case BTG:
  case COMF:
  case DCFSNZ:
  case DECF:
  case DECFSZ:
  case INCF:
  case INCFSZ:
  case INFSNZ:
  case SWAPF:
  case MOVF:
  case RLNCF:
  case RRNCF:
  case NEGF:
  case TSTFSZ:
    s_file_use(map, ins, b, oc);
    break;
  case RLCF:
  case RRCF:
    s_file_use(map, ins, b, oc);
    s_add_cc_use(map, CC_C, b, oc);
    break;
  case ADDWF:
  case ANDWF:
  case IORWF:
  case SUBWF:
  case XORWF:
    s_add_byte_uses(map, WREGsym, 1, b, oc);
    if (!s_file_is_wreg(ins))
      s_file_use(map, ins, b, oc);
    break;
  case ADDWFC:
  case SUBFWB:
  case SUBWFB:
    if (!s_file_is_wreg(ins))
      s_file_use(map, ins, b, oc);
    s_add_byte_uses(map, WREGsym, 1, b, oc);
    s_add_cc_use(map, CC_C, b, oc);
    break;
  case CLRF:
  case SETF:
    s_file_write_use(map, ins, b, oc);
    break;
  case MOVWF:
    s_file_write_use(map, ins, b, oc);
    s_add_byte_uses(map, WREGsym, 1, b, oc);
    break;
  case MULWF:
    if (!s_file_is_wreg(ins))
      s_file_use(map, ins, b, oc);
    s_add_byte_uses(map, WREGsym, 1, b, oc);
    break;
  case ADDLW:
  case ANDLW:
  case IORLW:
  case MULLW:
  case SUBLW:
  case XORLW:
    s_add_byte_uses(map, WREGsym, 1, b, oc);
    break;
  case DAW:
    s_add_byte_uses(map, WREGsym, 1, b, oc);
    s_add_cc_use(map, CC_C, b, oc);
    s_add_cc_use(map, CC_DC, b, oc);
    break;
#if KR_EXTENDED_MODE
  case ADDFSR:
  case SUBFSR:
    s_add_byte_uses(map, s_fsr_low(opt_fsr_number(oc, 0)), 2, b, oc);
    break;
  case ADDULNK:
  case PUSHL:
  case SUBULNK:
    s_add_byte_uses(map, FSR2Lsym, 2, b, oc);
    break;
#endif
  case CALL:
    second();
    s_add_call_use(map, b, oc);
    break;
  case RCALL:
    s_add_call_use(map, b, oc);
    break;
#if KR_EXTENDED_MODE
  case CALLW:
    s_add_byte_uses(map, WREGsym, 1, b, oc);
    s_add_call_use(map, b, oc);
    break;
#endif
  case MOVFF: {
    const inst_operand &dst = s_symbol_operand(second());
    const inst_operand &src = s_symbol_operand(ins);
    s_add_symbol_use(map, src.data.symbol.sym, src.offset, b, oc);
    s_add_indirect_use(map, dst.data.symbol.sym, dst.offset, b, oc);
    break;
  }
#if KR_EXTENDED_MODE
  case MOVSF: {
    const inst_operand &dst = s_symbol_operand(second());
    s_add_indirect_use(map, dst.data.symbol.sym, dst.offset, b, oc);
    s_add_byte_uses(map, FSR1Lsym, 2, b, oc);
    s_add_byte_uses(map, FSR2Lsym, 2, b, oc);
    s_add_pointer_use(map, b, oc);
    break;
  }
  case MOVSS:
    second();
    s_add_byte_uses(map, FSR1Lsym, 2, b, oc);
    s_add_byte_uses(map, FSR2Lsym, 2, b, oc);
    s_add_pointer_use(map, b, oc);
    break;
#endif
  case TBLRD:
  case TBLRDPOSTDEC:
  case TBLRDPOSTINC:
  case TBLRDPREINC:
    s_add_byte_uses(map, TBLPTRLsym, 3, b, oc);
    break;
  case TBLWT:
  case TBLWTPOSTDEC:
  case TBLWTPOSTINC:
  case TBLWTPREINC:
    s_add_byte_uses(map, TABLATsym, 1, b, oc);
    s_add_byte_uses(map, TBLPTRLsym, 3, b, oc);
    break;
  case GOTO:
  case LFSR:
    second();
    break;
  default:
    break;
  }
  return next;
}

// Runs `build` over every element of every block, each block's elements
// numbered first unless `already_numbered`, into a map that keeps `detail`.
static bitset_map *s_build_map(basic_block *blocks, ocode *(*build)(bitset_map *, basic_block *, ocode *),
                               int32_t detail, bool already_numbered) {
  bitset_map *map = opt_new_map();
  map->detail = detail;
  for (basic_block *b = blocks; b; b = b->next) {
    if (!already_numbered)
      ocode_enumerate(b->bblock);
    for (ocode *oc = b->bblock; oc;)
      oc = build(map, b, oc);
  }
  return map;
}

bitset_map *opt_bitmap_defs(basic_block *blocks) {
  return s_build_map(blocks, s_build_definitions, MAP_SETS, false);
}

bitset_map *opt_bitmap_uses(basic_block *blocks) { return s_build_map(blocks, s_build_uses, MAP_SETS, false); }

bitset_map *opt_bitmap_def_nodes(basic_block *blocks) {
  return s_build_map(blocks, s_build_definitions, MAP_NODES, false);
}

bitset_map *opt_bitmap_use_list(basic_block *blocks) { return s_build_map(blocks, s_build_uses, MAP_REFS, true); }
