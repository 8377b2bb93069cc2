// Output-code elements: constructors, printing, numbering and predicates.
#include "codegen/ocode.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "codegen/inst.h"
#include "common/record_pool.h"
#include "common/cerror.h"
#include "symbols/symtbl.h"

// Number of elements made so far; the next one's id is one more.
static uint32_t s_last_ocode_id = 0;

// Elements come from this pool in ocodeCreate and go back to it in ocodeFree, so an element must
// be released through ocodeFree and not by the general heap functions.
static record_pool s_ocode_pool{record_pool_size(sizeof(ocode))};

// Counts creations, not live elements: ocodeFree leaves the counter alone, so ids are not reused
// and the highest id handed out equals this count.
uint32_t ocode_made_count() { return s_last_ocode_id; }

ocode *ocodeCreate() {
  ocode *oc = static_cast<ocode *>(pool_alloc(s_ocode_pool));
  if (!oc)
    post_error(MSG_OUT_OF_MEMORY);
  // The counter is raised before it is stored, so the first element gets id 1 and no element gets
  // id 0 unless the 32-bit counter wraps.
  oc->id = ++s_last_ocode_id;
  return oc;
}

// A new element of `kind` with its source position.
static ocode *s_make(int32_t kind, int32_t line, const char *file) {
  ocode *oc = ocodeCreate();
  oc->type = kind;
  oc->line = line;
  oc->file = file;
  return oc;
}

ocode *ocodeNop(int32_t line, const char *file) { return s_make(OC_NOP, line, file); }

// Links both ways: the element points to its symbol and the symbol's def points back to the
// element. A second label made for the same symbol takes over def. A null symbol is accepted and
// gives an anonymous label, which printOcode prints without a name.
ocode *ocodeLabel(symbol_t *sym, int32_t line, const char *file) {
  ocode *oc = s_make(OC_LABEL, line, file);
  oc->data.label.sym = sym;
  if (sym)
    sym->data.label.def = oc;
  return oc;
}

// Marks the start of a function. The element is pinned, and the symbol's bfunct is set so that the
// function's first element can be found from its symbol; a null symbol skips only that back link.
ocode *ocodeBFunct(symbol_t *fsym, int32_t line, const char *file) {
  ocode *oc = s_make(OC_BFUNCT, line, file);
  oc->data.funct.sym = fsym;
  oc->pinned = 1;
  if (fsym)
    fsym->bfunct = oc;
  return oc;
}

// Closes what ocodeBFunct opens and is pinned like it, but leaves no back link in the symbol, so
// the end element can't be reached through fsym directly.
ocode *ocodeEFunct(symbol_t *fsym, int32_t line, const char *file) {
  ocode *oc = s_make(OC_EFUNCT, line, file);
  oc->data.funct.sym = fsym;
  oc->pinned = 1;
  return oc;
}

ocode *ocodeFunction(void *p, int32_t line, const char *file) {
  ocode *oc = s_make(OC_FUNCTION, line, file);
  oc->data.function.ptr = p;
  return oc;
}

ocode *ocodeInst(inst *ins, int32_t line, const char *file) {
  ocode *oc = s_make(OC_INST, line, file);
  oc->data.inst.ins = ins;
  return oc;
}

// A pseudo-branch of `kind` to a literal distance.
static ocode *s_literal_branch(int32_t kind, int32_t n, int32_t line, const char *file) {
  ocode *oc = s_make(kind, line, file);
  // The branch type tells readers which target field holds the destination: literal, label, block
  // or label_oc. It has to be set together with that field, because printOcode and s_target_name
  // choose the field by this value alone.
  oc->data.branch.type = LITERAL_BRANCH;
  oc->data.branch.literal = n;
  return oc;
}

// A pseudo-branch of `kind` to a label symbol.
static ocode *s_symbol_branch(int32_t kind, symbol_t *lab, int32_t line, const char *file) {
  ocode *oc = s_make(kind, line, file);
  oc->data.branch.type = SYMBOL_BRANCH;
  oc->data.branch.label = lab;
  return oc;
}

ocode *ocodeBranchLiteral(int32_t n, int32_t line, const char *file) {
  return s_literal_branch(OC_BRANCH, n, line, file);
}
ocode *ocodeBranchSymbol(symbol_t *lab, int32_t line, const char *file) {
  return s_symbol_branch(OC_BRANCH, lab, line, file);
}
ocode *ocodeBranchBlock(basic_block *blk, int32_t line, const char *file) {
  ocode *oc = s_make(OC_BRANCH, line, file);
  oc->data.branch.type = BLOCK_BRANCH;
  oc->data.branch.block = blk;
  return oc;
}
// Aims the branch at a label element directly instead of at its symbol, so the target may be a
// label without a symbol. The kind is stored as given, so the caller must pass a pseudo-branch
// kind.
ocode *ocodeBLabel(int32_t kind, ocode *loc, int32_t line, const char *file) {
  ocode *oc = s_make(kind, line, file);
  oc->data.branch.type = LABEL_BRANCH;
  oc->data.branch.label_oc = loc;
  return oc;
}

ocode *ocodeBZLiteral(int32_t n, int32_t line, const char *file) {
  return s_literal_branch(OC_BZ, n, line, file);
}
ocode *ocodeBNZLiteral(int32_t n, int32_t line, const char *file) {
  return s_literal_branch(OC_BNZ, n, line, file);
}
ocode *ocodeBCLiteral(int32_t n, int32_t line, const char *file) {
  return s_literal_branch(OC_BC, n, line, file);
}
ocode *ocodeBNCLiteral(int32_t n, int32_t line, const char *file) {
  return s_literal_branch(OC_BNC, n, line, file);
}
ocode *ocodeBVLiteral(int32_t n, int32_t line, const char *file) {
  return s_literal_branch(OC_BOV, n, line, file);
}
ocode *ocodeBNVLiteral(int32_t n, int32_t line, const char *file) {
  return s_literal_branch(OC_BNOV, n, line, file);
}
ocode *ocodeBNLiteral(int32_t n, int32_t line, const char *file) {
  return s_literal_branch(OC_BN, n, line, file);
}
ocode *ocodeBNNLiteral(int32_t n, int32_t line, const char *file) {
  return s_literal_branch(OC_BNN, n, line, file);
}
ocode *ocodeBZSymbol(symbol_t *lab, int32_t line, const char *file) {
  return s_symbol_branch(OC_BZ, lab, line, file);
}
ocode *ocodeBNZSymbol(symbol_t *lab, int32_t line, const char *file) {
  return s_symbol_branch(OC_BNZ, lab, line, file);
}
ocode *ocodeBCSymbol(symbol_t *lab, int32_t line, const char *file) {
  return s_symbol_branch(OC_BC, lab, line, file);
}
ocode *ocodeBNCSymbol(symbol_t *lab, int32_t line, const char *file) {
  return s_symbol_branch(OC_BNC, lab, line, file);
}
ocode *ocodeBNSymbol(symbol_t *lab, int32_t line, const char *file) {
  return s_symbol_branch(OC_BN, lab, line, file);
}

// Fills the tested byte of a bit test on symbol+offset.
static ocode *s_bit_symbol(ocode *oc, symbol_t *sym, int32_t off, int32_t banked, int32_t bit) {
#if KR_EXTENDED_MODE
  // Extended builds can test either a symbol's byte or a frame byte, so the source type must be
  // recorded here; printOcode reads it to pick the fields to show.
  oc->data.branch.data.src_type = SRC_SYM;
#endif
  oc->data.branch.data.sym = sym;
  oc->data.branch.data.offset = off;
  oc->data.branch.data.banked = banked;
  oc->data.branch.data.bit = bit;
  return oc;
}

// Fills the tested byte of a bit test on a frame byte; the traditional
// build has no such test, and its stack frames are never reached this way.
static ocode *s_bit_index(ocode *oc, int32_t idx, int32_t bit) {
#if KR_EXTENDED_MODE
  // Only idx and bit are filled for a frame byte. The symbol, offset and banked fields carry no
  // meaning when the source type is SRC_IDX.
  oc->data.branch.data.src_type = SRC_IDX;
  oc->data.branch.data.idx = idx;
  oc->data.branch.data.bit = bit;
#else
  // The negated string literal is false, so this assertion fails whenever it is reached, and the
  // text appears as its message.
  KR_ASSERT(!"bit test of a stack-frame byte in the traditional build");
#endif
  return oc;
}

ocode *ocodeBTFBSLiteral(symbol_t *sym, int32_t off, int32_t banked, int32_t bit, int32_t n, int32_t line,
                         const char *file) {
  // The inner call makes the element and sets its branch target, then the outer call adds the
  // tested byte to the same element and returns it. The other bit-test constructors are built from
  // the same two steps.
  return s_bit_symbol(s_literal_branch(OC_BTFBS, n, line, file), sym, off, banked, bit);
}
ocode *ocodeBTFBCLiteral(symbol_t *sym, int32_t off, int32_t banked, int32_t bit, int32_t n, int32_t line,
                         const char *file) {
  return s_bit_symbol(s_literal_branch(OC_BTFBC, n, line, file), sym, off, banked, bit);
}
ocode *ocodeBTFBSLiteral_idx(int32_t idx, int32_t bit, int32_t n, int32_t line, const char *file) {
  return s_bit_index(s_literal_branch(OC_BTFBS, n, line, file), idx, bit);
}
ocode *ocodeBTFBCLiteral_idx(int32_t idx, int32_t bit, int32_t n, int32_t line, const char *file) {
  return s_bit_index(s_literal_branch(OC_BTFBC, n, line, file), idx, bit);
}
ocode *ocodeBTFBSSymbol(symbol_t *sym, int32_t off, int32_t banked, int32_t bit, symbol_t *lab, int32_t line,
                        const char *file) {
  return s_bit_symbol(s_symbol_branch(OC_BTFBS, lab, line, file), sym, off, banked, bit);
}
ocode *ocodeBTFBCSymbol(symbol_t *sym, int32_t off, int32_t banked, int32_t bit, symbol_t *lab, int32_t line,
                        const char *file) {
  return s_bit_symbol(s_symbol_branch(OC_BTFBC, lab, line, file), sym, off, banked, bit);
}
ocode *ocodeBTFBSSymbol_idx(int32_t idx, int32_t bit, symbol_t *lab, int32_t line, const char *file) {
  return s_bit_index(s_symbol_branch(OC_BTFBS, lab, line, file), idx, bit);
}
ocode *ocodeBTFBCSymbol_idx(int32_t idx, int32_t bit, symbol_t *lab, int32_t line, const char *file) {
  return s_bit_index(s_symbol_branch(OC_BTFBC, lab, line, file), idx, bit);
}

ocode *ocodePushTemps(int32_t line, const char *file) { return s_make(OC_PUSH_TEMPS, line, file); }
ocode *ocodePopTemps(int32_t line, const char *file) { return s_make(OC_POP_TEMPS, line, file); }

// Starts at 1, so 0 is never a current count short of wraparound and can stand for a state that
// was not computed yet.
static uint64_t s_edit_count = 1;

uint64_t ocode_edit_count() { return s_edit_count; }

// Code that changes elements in a way that makes saved results stale has to call this; a reader
// compares a remembered count with ocode_edit_count to detect the change.
void ocode_note_edit() { ++s_edit_count; }

// Releases the element and, for OC_INST, the instruction it owns, so that instruction must not be
// shared with another element. Null does nothing and isn't counted as an edit. Neighbours' prev
// and next are not changed here, so unlinking is up to the caller.
void ocodeFree(ocode *oc) {
  if (!oc)
    return;
  ocode_note_edit();
  if (oc->type == OC_INST)
    inst_free(oc->data.inst.ins);
  pool_free(s_ocode_pool, oc);
}

// clang-format off
// True for an unconditional branch to a target that the code names: not
// RESET's to the reset vector.
static bool s_branches_to_named_target(const MgInstDesc *desc) {
  // A relative or absolute operand counts as a named target; an index of 0 is a valid operand
  // position, hence the comparison with >= 0. A null description gives false, which lets callers
  // pass a pseudo-instruction's result straight in.
  return desc != nullptr && desc->flow == MG_FLOW_BRANCH &&
         (mgDescOperandIndex(desc, MG_ROLE_RELATIVE) >= 0 || mgDescOperandIndex(desc, MG_ROLE_ABSOLUTE) >= 0);
}

// Rows must stay in the order of the OC_ kinds, without gaps from OC_BRANCH on, because
// ocode_branch_row finds a row by subtraction. Each row holds the kind, its machine instruction,
// the kind with the opposite condition (-1 for the unconditional branch, which has none) and the
// printed name.
const ocode_branch_kind ocode_branch_kinds[] = {
    {OC_BRANCH, BRA,    -1,        "OC_BRANCH"},
    {OC_BZ,     BZ,     OC_BNZ,    "OC_BZ"},
    {OC_BNZ,    BNZ,    OC_BZ,     "OC_BNZ"},
    {OC_BC,     BC,     OC_BNC,    "OC_BC"},
    {OC_BNC,    BNC,    OC_BC,     "OC_BNC"},
    {OC_BOV,    BOV,    OC_BNOV,   "OC_BOV"},
    {OC_BNOV,   BNOV,   OC_BOV,    "OC_BNOV"},
    {OC_BN,     BN,     OC_BNN,    "OC_BN"},
    {OC_BNN,    BNN,    OC_BN,     "OC_BNN"},
    {OC_BTFBS,  BTFSS,  OC_BTFBC,  "OC_BTFBS"},
    {OC_BTFBC,  BTFSC,  OC_BTFBS,  "OC_BTFBC"},
};
// clang-format on
const int32_t ocode_branch_kind_count = static_cast<int32_t>(std::size(ocode_branch_kinds));

// Looks a row up by position: OC_BNZ minus OC_BRANCH is 2, the third row. Kinds outside the
// table's range give null, which makes this usable as a test for pseudo-branches.
const ocode_branch_kind *ocode_branch_row(int32_t kind) {
  if (kind < OC_BRANCH || kind >= OC_BRANCH + ocode_branch_kind_count)
    return nullptr;
  const ocode_branch_kind *row = &ocode_branch_kinds[kind - OC_BRANCH];
  // Catches a table whose order no longer matches the enumeration, which would otherwise give one
  // kind the name and condition of another.
  KR_ASSERT(row->kind == kind);
  return row;
}

// Maps a machine opcode to its pseudo-branch kind, or -1 if it has none. The unconditional case is
// decided from the description and not from the table, since GOTO has no row of its own.
int32_t ocode_branch_kind_of(InstType opcode) {
  const MgInstDesc *desc = ikr_desc(static_cast<int32_t>(opcode));
  if (desc == nullptr)
    return -1;
  if (s_branches_to_named_target(desc)) // BRA, and GOTO its long form
    return OC_BRANCH;
  // Lets only conditional branches reach the table search, so an instruction described as a skip
  // gets -1 even though the bit-test rows name BTFSS and BTFSC.
  if (desc->flow != MG_FLOW_CONDBRANCH)
    return -1;
  for (const ocode_branch_kind &row : ocode_branch_kinds)
    if (row.instruction == opcode)
      return row.kind;
  return -1;
}

// The effects are taken from the row's machine instruction, so OC_BC reports what BC reads. The
// kind must be one that ocode_branch_row knows.
MgEffects ocode_branch_reads(int32_t kind) {
  const ocode_branch_kind *row = ocode_branch_row(kind);
  KR_ASSERT(row != nullptr);
  return ikr_desc(static_cast<int32_t>(row->instruction))->reads;
}

// Name of a pseudo-branch kind as printed.
static const char *s_branch_name(int32_t kind) { return ocode_branch_row(kind)->name; }

// Name of a symbol, or "NULL" when there is none.
static const char *s_name_or_null(const symbol_t *sym) { return sym && sym->name ? sym->name : "NULL"; }

// Text of a symbol or label target: the label symbol's name, or the name of
// the target label element's symbol.
static const char *s_target_name(const ocode *oc) {
  // Anything but SYMBOL_BRANCH is read as a label element, so callers must rule out literal and
  // block targets first.
  if (oc->data.branch.type == SYMBOL_BRANCH)
    return s_name_or_null(oc->data.branch.label);
  const ocode *target = oc->data.branch.label_oc;
  return s_name_or_null(target ? target->data.label.sym : nullptr);
}

// Number of the target block of a BLOCK_BRANCH.
static int s_block_number(const ocode *oc) {
  // Reads the leading 32 bits of the block as its number, so the number has to remain the first
  // member of basic_block. A missing block shows as 0.
  return oc->data.branch.block ? *reinterpret_cast<const int32_t *>(oc->data.branch.block) : 0;
}

int printOcode(const ocode *oc, int newline) {
  long line = oc->line;
  int result = 0;
  switch (oc->type) {
  case OC_NOP:
    std::printf("(%4ld): OC_NOP", line);
    break;
  case OC_LABEL:
    if (oc->data.label.sym)
      std::printf("(%4ld): OC_LABEL: %s", line, oc->data.label.sym->name);
    else
      std::printf("(%4ld): OC_LABEL", line);
    break;
  case OC_BFUNCT:
    std::printf("(%4ld): OC_BFUNCT: %s", line, s_name_or_null(oc->data.funct.sym));
    break;
  case OC_EFUNCT:
    std::printf("(%4ld): OC_EFUNCT: %s", line, s_name_or_null(oc->data.funct.sym));
    break;
  case OC_INST:
    std::printf("(%4ld): %-25s", line, inst_print(oc->data.inst.ins));
    result = 1;
    break;
  case OC_BRANCH:
  case OC_BZ:
  case OC_BNZ:
  case OC_BC:
  case OC_BNC:
  case OC_BOV:
  case OC_BNOV:
  case OC_BN:
  case OC_BNN: {
    const char *name = s_branch_name(oc->type);
    // Kept in a local copy because the traditional build may replace it with -1 for printing,
    // which must not alter the element itself.
    int32_t target = oc->data.branch.type;
#if KR_TRADITIONAL_MODE
    // The traditional build's BN and BNN lines end in a newline of their
    // own, and they show a label-element target as unknown.
    bool sign_branch = oc->type == OC_BN || oc->type == OC_BNN;
    const char *end = sign_branch ? "\n" : "";
    // No case below matches -1, so the default branch prints "xxxx" in place of the label's name.
    if (sign_branch && target == LABEL_BRANCH)
      target = -1;
#else
    const char *end = "";
#endif
    switch (target) {
    case LITERAL_BRANCH:
      std::printf("(%4ld): %s %ld%s", line, name, static_cast<long>(oc->data.branch.literal), end);
      break;
    case SYMBOL_BRANCH:
    case LABEL_BRANCH:
      std::printf("(%4ld): %s %s%s", line, name, s_target_name(oc), end);
      break;
    case BLOCK_BRANCH:
      std::printf("(%4ld): %s block #%d%s", line, name, s_block_number(oc), end);
      break;
    default:
      std::printf("(%4ld): %s xxxx%s", line, name, end);
      break;
    }
    result = 1;
    break;
  }
  case OC_BTFBS:
  case OC_BTFBC: {
    const auto &bit = oc->data.branch.data;
#if KR_TRADITIONAL_MODE
    // The tested byte is always symbol+offset; a target of no known kind
    // shows as unknown.
    if (oc->data.branch.type < LITERAL_BRANCH || oc->data.branch.type > BLOCK_BRANCH) {
      // The break leaves the outer switch, so the requested newline is still printed after this
      // early exit.
      std::printf("(%4ld): %s xxxx", line, s_branch_name(oc->type));
      result = 1;
      break;
    }
    std::printf("(%4ld): %s ", line, s_branch_name(oc->type));
    std::printf("%s+%d, %d, %d ", s_name_or_null(bit.sym), static_cast<int>(bit.offset),
                static_cast<int>(bit.bit), static_cast<int>(bit.banked));
#else
    std::printf("(%4ld): %s ", line, s_branch_name(oc->type));
    if (bit.src_type == SRC_SYM) {
      // The bit comes before the banked flag. With symbol flag, offset 1, bit 3, banked 0 and
      // label done, the line reads "flag+1, 3, 0 --> done" after the kind's name.
      std::printf("%s+%d, %d, %d ", s_name_or_null(bit.sym), static_cast<int>(bit.offset),
                  static_cast<int>(bit.bit), static_cast<int>(bit.banked));
    } else {
      KR_ASSERT(oc->data.branch.data.src_type == SRC_IDX);
      std::printf("[%d], %d ", static_cast<int>(bit.idx), static_cast<int>(bit.bit));
    }
#endif
    switch (oc->data.branch.type) {
    case LITERAL_BRANCH:
      std::printf("--> %ld", static_cast<long>(oc->data.branch.literal));
      break;
    case SYMBOL_BRANCH:
    case LABEL_BRANCH:
      std::printf("--> %s", s_target_name(oc));
      break;
    case BLOCK_BRANCH:
      std::printf("--> block #%d", s_block_number(oc));
      break;
    default:
      break;
    }
    result = 1;
    break;
  }
  case OC_FUNCTION:
  case OC_PUSH_TEMPS:
  case OC_POP_TEMPS:
    // These kinds have no printed form, so they must be gone or filtered out before a list is
    // printed.
    KR_ASSERT(0);
    break;
  default:
    // Returns before the newline, so an unknown kind leaves no output at all.
    return 0;
  }
  if (newline)
    std::printf("\n");
  return result;
}

// Sets the element's position and checks on the way that both neighbours link back to it, so
// numbering a list also verifies its prev and next chain.
void ocode_number(ocode *oc, int32_t index) {
  if (oc->prev)
    KR_ASSERT(oc->prev->next == oc);
  if (oc->next)
    KR_ASSERT(oc->next->prev == oc);
  oc->index = index;
}

// Numbers from 0 in list order and returns the length: three elements get 0, 1 and 2, and the
// result is 3. A null list gives 0. Indexes go stale once elements are inserted or removed, so the
// list must then be numbered again.
int ocode_enumerate(ocode *list) {
  int count = 0;
  for (ocode *oc = list; oc; oc = oc->next)
    ocode_number(oc, count++);
  return count;
}

// The opcode of an instruction element, or 0 for any other element.
static InstType s_opcode(const ocode *oc) {
  return oc && oc->type == OC_INST ? static_cast<InstType>(oc->data.inst.ins->opcode) : 0;
}

// The description of an instruction element's instruction, or null for any
// other element and for a pseudo-instruction.
static const MgInstDesc *s_desc(const ocode *oc) { return ocode_desc(oc); }

// Whether an instruction element's instruction changes the flow as `flow`.
static bool s_flows(const ocode *oc, MgFlow flow) {
  // Pseudo-instructions and elements other than OC_INST have no description, so the answer for
  // them is false for every flow.
  const MgInstDesc *desc = s_desc(oc);
  return desc != nullptr && desc->flow == flow;
}

int is_skip_conditional(const ocode *oc) { return s_flows(oc, MG_FLOW_SKIP) ? 1 : 0; }

// Decides from the description alone whether control leaves the function. The description is read
// without a null check, so callers must have one in hand.
int ocode_is_return_flow(const MgInstDesc *desc) {
  // A branch to no target that the code names (RESET's, to the reset vector)
  // leaves the function as a return does.
  if (desc->flow == MG_FLOW_BRANCH && !s_branches_to_named_target(desc))
    return 1;
  // A return to the caller pops the return stack: TRET returns to a debugger.
  if (desc->flow != MG_FLOW_RETURN || !(desc->reads & MG_FX_STK))
    return 0;
#if KR_EXTENDED_MODE
  return 1; // the extended set's return forms ADDULNK and SUBULNK included
#else
  // Return forms marked as extended don't count as returns in the traditional build.
  return desc->extended ? 0 : 1;
#endif
}

// Matches one opcode only, as do is_rcall and is_callw, so code that cares about calls in general
// has to ask all three.
int is_call(const ocode *oc) { return s_opcode(oc) == CALL; }
int is_rcall(const ocode *oc) { return s_opcode(oc) == RCALL; }
int is_callw(const ocode *oc) { return s_opcode(oc) == CALLW; }

// Accepts both forms of a jump, the OC_BRANCH pseudo-branch and an instruction such as BRA or
// GOTO, so it gives the same answer before and after pseudo-branches are turned into instructions.
// RESET is not included, since it names no target.
int is_unconditional_branch(const ocode *oc) {
  if (!oc)
    return 0;
  if (oc->type == OC_BRANCH)
    return 1;
  return s_branches_to_named_target(s_desc(oc)) ? 1 : 0;
}

// The counterpart for conditional jumps, again covering both element kinds and instructions. The
// final test looks for MG_FLOW_CONDBRANCH, so skip instructions don't match it;
// is_skip_conditional finds those.
int is_conditional_branch(const ocode *oc) {
  if (!oc)
    return 0;
  if (ocode_is_conditional_branch(oc))
    return 1;
  return s_flows(oc, MG_FLOW_CONDBRANCH) ? 1 : 0;
}
