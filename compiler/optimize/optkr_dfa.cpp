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
#include "optimize/optkr_effects.h"

void opt_immutable_syms(immutable_sym rows[num_immutable_syms]) {
  const immutable_sym table[num_immutable_syms] = {{tmp_get_sym(), 256}, {BSRsym, 1},     {WREGsym, 1},
                                                   {PRODLsym, 2},        {FSR0Lsym, 2},   {FSR1Lsym, 2},
                                                   {FSR2Lsym, 2},        {TBLPTRLsym, 3}, {PCLATHsym, 1},
                                                   {PCLATUsym, 1},       {PCLsym, 1}};
  for (int i = 0; i < num_immutable_syms; i++)
    rows[i] = table[i];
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
static void s_add_def(bitset_map *map, reference *ref) { opt_map_add(map, ref); }

// Enters a use at the front of its instruction's use list.
static void s_add_use(bitset_map *map, reference *ref) {
  opt_map_add(map, ref);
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

// Definitions of the FSR pair that reaching `sym` moves, where it moves one.
static void s_add_moved_pair_defs(bitset_map *map, const symbol_t *sym, basic_block *b, ocode *oc) {
  if (opt_operand_writes(sym) != 0)
    s_add_byte_defs(map, opt_fsr_low(opt_indirect_pair(sym)), 2, b, oc);
}

void s_add_symbol_def(bitset_map *map, symbol_t *sym, int32_t offset, basic_block *b, ocode *oc) {
  if (sym == STATUSsym) {
    KR_ASSERT(offset == 0);
    s_add_cc_defs(map, ALL_FLAGS, b, oc);
    return;
  }
  if (opt_operand_reads(sym) == 0) {
    s_add_def(map, s_symbol_ref(map, sym, offset, b, oc));
    return;
  }
  // A byte through an indirect register: the pair it moves, then memory.
  s_add_moved_pair_defs(map, sym, b, oc);
  s_add_pointer_def(map, b, oc);
}

void s_add_pointer_references(bitset_map *map, symbol_t *sym, int32_t offset, basic_block *b, ocode *oc) {
  KR_ASSERT(offset == 0 || opt_operand_writes(sym) == 0);
  s_add_moved_pair_defs(map, sym, b, oc);
}

void s_add_movff_src_def(bitset_map *map, symbol_t *sym, int32_t offset, basic_block *b, ocode *oc) {
  s_add_pointer_references(map, sym, offset, b, oc);
}

// The FSR bytes that an access through the pair n reads: the pair's own,
// and for FSR2 those of FSR1 as well.
static void s_add_fsr_group_uses(bitset_map *map, int32_t n, basic_block *b, ocode *oc) {
  if (n == 2)
    s_add_byte_uses(map, FSR1Lsym, 2, b, oc);
  s_add_byte_uses(map, opt_fsr_low(n), 2, b, oc);
}

void s_add_symbol_use(bitset_map *map, symbol_t *sym, int32_t offset, basic_block *b, ocode *oc) {
  if (sym == STATUSsym) {
    KR_ASSERT(offset == 0);
    for (int32_t flag = 0; flag < CC_FLAGS; flag++)
      s_add_cc_use(map, flag, b, oc);
    return;
  }
  MgEffects reads = opt_operand_reads(sym);
  if (reads == 0) {
    s_add_use(map, s_symbol_ref(map, sym, offset, b, oc));
    return;
  }
  // A byte through an indirect register: the pair, memory, and W that
  // indexes PLUSWn.
  s_add_fsr_group_uses(map, opt_indirect_pair(sym), b, oc);
  s_add_pointer_use(map, b, oc);
  if (reads & MG_FX_W)
    s_add_byte_uses(map, WREGsym, 1, b, oc);
}

void s_add_indirect_use(bitset_map *map, symbol_t *sym, int32_t, basic_block *b, ocode *oc) {
  MgEffects reads = opt_operand_reads(sym);
  if (reads == 0)
    return;
  s_add_fsr_group_uses(map, opt_indirect_pair(sym), b, oc);
  if (reads & MG_FX_W)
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

// What the recording of an instruction's definitions and of its uses both
// read of it, taken once when one walk records both.
struct element_facts {
  const inst *ins;
  const MgInstDesc *desc;
  const inst *w2; // a two-word instruction's second word, else null
  MgEffects reads, writes;
  bool has_file, has_source, has_frame, has_bit;
  int32_t file_at, access_at; // the operands of those roles, -1 without
  file_operand file;          // with has_file, where it was asked for
};

} // namespace

// The flag of each STATUS effect.
static const struct {
  MgEffects effect;
  int32_t flag;
} s_flags[] = {{MG_FX_C, CC_C}, {MG_FX_DC, CC_DC}, {MG_FX_Z, CC_Z}, {MG_FX_OV, CC_OV}, {MG_FX_N, CC_N}};

// True when the instruction has an operand of the role.
static bool s_has(const MgInstDesc *desc, MgRole role) { return mgDescOperandIndex(desc, role) >= 0; }

// The registers of opt_registers as one mask, so that an instruction that
// touches none of them passes over the table at once (the table holds
// constants alone, so it may be read while statics are made).
static const MgEffects s_register_mask = [] {
  MgEffects all = 0;
  for (const opt_register_bytes &r : opt_registers())
    all |= r.effect;
  return all;
}();
static MgEffects s_register_effects() { return s_register_mask; }

// Reads the file operand of `ins`; a stack form whose access operand is not
// the literal 0 is an internal error.
// `file_at` and `access_at` are the operands of the two roles.
static file_operand s_file(const inst *ins, int32_t file_at, int32_t access_at) {
  const inst_operand &file = ins->operand[file_at];
  const inst_operand &access = ins->operand[access_at];
  KR_ASSERT(access.type == LITERAL_OP);
  if (file.type == LITERAL_OP) {
    KR_ASSERT(access.data.literal == 0);
    return {true, nullptr, file.data.literal, 0};
  }
  KR_ASSERT(file.type == SYMBOL_OP && file.data.symbol.sym != nullptr);
  return {false, file.data.symbol.sym, file.offset, access.data.literal};
}

// True when the file operand is the STATUS byte that a bit operation names
// one flag of.
static bool s_is_status_bit(const element_facts &e, const file_operand &f) {
  return e.has_bit && !f.stack && f.sym == STATUSsym && f.offset == 0;
}

// The STATUS flag of a bit number, which must be 0 to 4.
static int32_t s_status_flag(const inst *ins, const MgInstDesc *desc) {
  const inst_operand &bit = ins->operand[mgDescOperandIndex(desc, MG_ROLE_BIT)];
  KR_ASSERT(bit.type == LITERAL_OP && bit.data.literal >= 0 && bit.data.literal < CC_FLAGS);
  return bit.data.literal;
}

// What an instruction defines in its file operand: the location when it
// writes the file, else what reading it changes. MOVF f,F writes the byte
// back unchanged, so it defines only what a stack byte's write would.
static void s_file_def(bitset_map *map, const element_facts &e, bool writes, basic_block *b, ocode *oc) {
  const file_operand &f = e.file;
  if (f.stack) {
    if (writes)
      s_add_pointer_def(map, b, oc);
  } else if (writes && e.ins->opcode != MOVF) {
    if (s_is_status_bit(e, f))
      s_add_cc_def(map, s_status_flag(e.ins, e.desc), b, oc);
    else
      s_add_symbol_def(map, f.sym, f.offset, b, oc);
  } else {
    s_add_pointer_references(map, f.sym, f.offset, b, oc);
  }
}

// What an instruction reads for its file operand: BSR for a banked access,
// then the location when it reads it (`reads`), else only the registers
// that reach it; in the stack form FSR2 and memory through it.
static void s_file_access_uses(bitset_map *map, const file_operand &f, bool reads, basic_block *b, ocode *oc) {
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

// The operand of a move's second word: the destination byte, a symbol
// byte, or a frame byte for the moves from a frame byte.
static const inst_operand &s_move_destination(const inst *w2, const MgInstDesc *desc) {
  const inst_operand &op = w2->operand[0];
  KR_ASSERT(op.type == SYMBOL_OP ? op.data.symbol.sym != nullptr
                                 : op.type == LITERAL_OP && s_has(desc, MG_ROLE_FRAME));
  return op;
}

// The symbol operand of a MOVFF.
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

namespace {

// The roles of an instruction type's operands that the recording asks
// for: an index is the first operand of its role, as mgDescOperandIndex
// gives it, -1 without.
struct operand_roles {
  bool known; // filled in
  bool has_source, has_frame, has_bit;
  int8_t file_at, access_at;
};

} // namespace

// The roles of each instruction type, taken from its description the first
// time the recording meets the type: they never change.
static operand_roles s_roles_of_type[MG_LAST_INST_TYPE + 1];

// The roles of `desc`, the description of instruction type `opcode`.
static const operand_roles &s_roles(int32_t opcode, const MgInstDesc *desc) {
  KR_ASSERT(opcode > 0 && opcode <= static_cast<int32_t>(MG_LAST_INST_TYPE));
  operand_roles &roles = s_roles_of_type[opcode];
  if (roles.known)
    return roles;
  roles.known = true;
  roles.file_at = roles.access_at = -1;
  for (int8_t i = 2; i >= 0; i--) {
    MgRole role = desc->op[i].role;
    roles.has_source |= role == MG_ROLE_SOURCE;
    roles.has_frame |= role == MG_ROLE_FRAME;
    roles.has_bit |= role == MG_ROLE_BIT;
    if (role == MG_ROLE_FILE)
      roles.file_at = i;
    if (role == MG_ROLE_ACCESS)
      roles.access_at = i;
  }
  return roles;
}

// What both recordings read of an instruction record (the file operand
// only `with_file`, where the instruction has one); false for a
// pseudo-instruction the target does not list. `*next` becomes the element
// after it, a second word passed over.
static bool s_element_facts(ocode *oc, bool with_file, element_facts *e, ocode **next) {
  *next = oc->next;
  e->ins = oc->data.inst.ins;
  e->desc = ikr_desc(e->ins->opcode);
  if (e->desc == nullptr)
    return false;
  const MgInstDesc *desc = e->desc;
  e->w2 = desc->words == 2 ? s_second_word(oc, next) : nullptr;
  // opt_reads and opt_writes, the description already at hand.
  KR_ASSERT(desc->dest < 0 || e->ins->operand[desc->dest].type == LITERAL_OP);
  e->reads = opt_followed_effects(ikr_resolve_dest(e->ins, *desc, desc->reads), desc);
  e->writes = opt_followed_effects(ikr_resolve_dest(e->ins, *desc, desc->writes), desc);
  const operand_roles &roles = s_roles(e->ins->opcode, desc);
  e->has_source = roles.has_source;
  e->has_frame = roles.has_frame;
  e->has_bit = roles.has_bit;
  e->file_at = roles.file_at;
  e->access_at = roles.access_at;
  e->has_file = e->file_at >= 0;
  if (e->has_file && with_file)
    e->file = s_file(e->ins, e->file_at, e->access_at);
  return true;
}

// Records the definitions of an instruction record.
static void s_instruction_definitions(bitset_map *map, const element_facts &e, basic_block *b, ocode *oc) {
  const inst *ins = e.ins;
  const MgInstDesc *desc = e.desc;
  KR_ASSERT(ins->opcode != CLRWDT && "CLRWDT in an optimised function");
  MgEffects writes = e.writes;
  // A pair that changes moves what it points at.
  int32_t n = opt_fsr_pair(oc, desc, writes);
  if (n >= 0)
    s_add_byte_defs(map, opt_fsr_low(n), 2, b, oc);
  if (n >= 0 || (writes & MG_FX_IND2))
    s_add_pointer_def(map, b, oc);
  // Reaching the file operand through a moving register moves its FSR,
  // also where the instruction only reads the byte.
  if (e.has_file)
    s_file_def(map, e, (writes & MG_FX_F) != 0, b, oc);
  if (writes & MG_FX_W)
    s_add_byte_defs(map, WREGsym, 1, b, oc);
  if (writes & MG_FX_DST) {
    const inst_operand &dst = s_move_destination(e.w2, desc);
    if (dst.type == SYMBOL_OP)
      s_add_symbol_def(map, dst.data.symbol.sym, dst.offset, b, oc);
    else // a frame byte
      s_add_pointer_def(map, b, oc);
  }
  if (e.has_source) {
    const inst_operand &src = s_symbol_operand(ins);
    s_add_movff_src_def(map, src.data.symbol.sym, src.offset, b, oc);
  }
  if (writes & MG_FX_STATUS)
    for (const auto &f : s_flags)
      if (writes & f.effect)
        s_add_cc_def(map, f.flag, b, oc);
  if (writes & s_register_effects())
    for (const opt_register_bytes &r : opt_registers())
      if (writes & r.effect)
        s_add_byte_defs(map, *r.sym, r.count, b, oc);
  if (desc->flow == MG_FLOW_CALL)
    s_add_call_def(map, b, oc);
}

// Records the definitions of a bit-test pseudo-branch.
static void s_bit_test_definitions(bitset_map *map, basic_block *b, ocode *oc) {
  // A bit test through a moving register moves its FSR.
  if (ocode_bit_test_on_symbol(oc))
    s_add_pointer_references(map, oc->data.branch.data.sym, oc->data.branch.data.offset, b, oc);
}

// Records the definitions of one element; returns the element after it
// (a two-word instruction's second word passed over).
static ocode *s_build_definitions(bitset_map *map, basic_block *b, ocode *oc) {
  if (ocode_is_bit_test_kind(oc->type)) {
    s_bit_test_definitions(map, b, oc);
    return oc->next;
  }
  if (oc->type != OC_INST)
    return oc->next;
  element_facts e;
  ocode *next;
  if (s_element_facts(oc, true, &e, &next))
    s_instruction_definitions(map, e, b, oc);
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

// Records the uses of an instruction's file operand; returns whether they
// include W (the file operand is WREG and the instruction reads it).
static bool s_file_uses(bitset_map *map, const element_facts &e, basic_block *b, ocode *oc) {
  const file_operand &f = e.file;
  if (!(e.reads & MG_FX_F)) {
    s_file_access_uses(map, f, false, b, oc);
    return false;
  }
  if (s_is_status_bit(e, f) && !(e.writes & MG_FX_F)) { // a bit test reads one flag
    s_add_cc_use(map, s_status_flag(e.ins, e.desc), b, oc);
    return false;
  }
  s_file_access_uses(map, f, true, b, oc);
  return !f.stack && f.sym == WREGsym && f.offset == 0;
}

// Records the uses of an instruction record.
static void s_instruction_uses(bitset_map *map, const element_facts &e, basic_block *b, ocode *oc) {
  const inst *ins = e.ins;
  const MgInstDesc *desc = e.desc;
  const inst *w2 = e.w2;
  MgEffects reads = e.reads, writes = e.writes;
  bool w_used = false;
  if (e.has_file && ((reads | writes) & MG_FX_F))
    w_used = s_file_uses(map, e, b, oc);
  if ((reads & MG_FX_W) && !w_used)
    s_add_byte_uses(map, WREGsym, 1, b, oc);
  if (reads & MG_FX_STATUS)
    for (const auto &f : s_flags)
      if (reads & f.effect)
        s_add_cc_use(map, f.flag, b, oc);
  if (e.has_source) {
    const inst_operand &src = s_symbol_operand(ins);
    s_add_symbol_use(map, src.data.symbol.sym, src.offset, b, oc);
  }
  if (writes & MG_FX_DST) {
    const inst_operand &dst = s_move_destination(w2, desc);
    if (dst.type == SYMBOL_OP)
      s_add_indirect_use(map, dst.data.symbol.sym, dst.offset, b, oc);
  }
  int32_t n = opt_fsr_pair(oc, desc, reads);
  if (n >= 0 && e.has_frame) { // the frame byte FSR2 points at
    s_add_fsr_group_uses(map, n, b, oc);
    s_add_pointer_use(map, b, oc);
  } else if (n >= 0) {
    s_add_byte_uses(map, opt_fsr_low(n), 2, b, oc);
  }
  // A call's use stands for what the callee reads, PCLATH and PCLATU among
  // them.
  if (reads & s_register_effects())
    for (const opt_register_bytes &r : opt_registers())
      if (reads & r.effect)
        s_add_byte_uses(map, *r.sym, r.count, b, oc);
  if (desc->flow == MG_FLOW_CALL)
    s_add_call_use(map, b, oc);
}

// Records the uses of a pseudo-branch: a flag test reads what its branch
// instruction reads.
static void s_branch_uses(bitset_map *map, basic_block *b, ocode *oc) {
  if (ocode_is_bit_test_kind(oc->type)) {
    s_bit_test_uses(map, b, oc);
    return;
  }
  MgEffects reads = ocode_branch_reads(oc->type);
  for (const auto &f : s_flags)
    if (reads & f.effect)
      s_add_cc_use(map, f.flag, b, oc);
}

// Records the uses of one element, whose use list is emptied first;
// returns the element after it (a second word passed over).
static ocode *s_build_uses(bitset_map *map, basic_block *b, ocode *oc) {
  oc->uses = nullptr;
  if (ocode_is_pseudo_branch(oc)) {
    s_branch_uses(map, b, oc);
    return oc->next;
  }
  if (oc->type != OC_INST)
    return oc->next;
  // The file operand only where the uses read it.
  element_facts e;
  ocode *next;
  if (s_element_facts(oc, false, &e, &next)) {
    if (e.has_file && ((e.reads | e.writes) & MG_FX_F))
      e.file = s_file(e.ins, e.file_at, e.access_at);
    s_instruction_uses(map, e, b, oc);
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

ocode *opt_record_element(bitset_map *defs, bitset_map *uses, basic_block *b, ocode *oc) {
  oc->uses = nullptr;
  if (ocode_is_pseudo_branch(oc)) {
    if (ocode_is_bit_test_kind(oc->type))
      s_bit_test_definitions(defs, b, oc);
    s_branch_uses(uses, b, oc);
    return oc->next;
  }
  if (oc->type != OC_INST)
    return oc->next;
  // What the two recordings read of the instruction, read once.
  element_facts e;
  ocode *next;
  if (s_element_facts(oc, true, &e, &next)) {
    s_instruction_definitions(defs, e, b, oc);
    s_instruction_uses(uses, e, b, oc);
  }
  return next;
}

void opt_new_def_node_and_use_maps(bitset_map **defs, bitset_map **uses) {
  bitset_map *d = opt_new_map();
  d->detail = MAP_NODES;
  bitset_map *u = opt_new_map();
  u->detail = MAP_REFS;
  *defs = d;
  *uses = u;
}

void opt_bitmap_def_nodes_and_uses(basic_block *blocks, bitset_map **defs, bitset_map **uses) {
  opt_new_def_node_and_use_maps(defs, uses);
  for (basic_block *b = blocks; b; b = b->next) {
    ocode_enumerate(b->bblock);
    for (ocode *oc = b->bblock; oc;)
      oc = opt_record_element(*defs, *uses, b, oc);
  }
}
