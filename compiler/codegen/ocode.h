// Output code: the doubly linked list of elements that holds the code of a
// statement, a function or a code section (instructions, labels, function
// begin and end markers, pseudo-branches that branch resolution finishes,
// and the markers around calls where live temporaries are saved), with the
// element constructors, the debugging printer, the numbering walk and the
// predicates the optimizer uses.
#pragma once

#include <cstdint>

#include "codegen/inst.h"
#include "device/mginst.h"
#include "device/mginst_desc.h"

struct inst;
struct ocode;
struct symbol_t;
// The optimizer's basic block; its first field is its number (int32_t),
// which printOcode shows for a BLOCK_BRANCH.
struct basic_block;

// Element kinds (`ocode::type`).
enum : int32_t {
  OC_NOP = 0,
  OC_LABEL = 1,
  OC_BFUNCT = 2, // pinned
  OC_EFUNCT = 3, // pinned
  OC_INST = 4,
  OC_BRANCH = 5, // unconditional pseudo-branch
  OC_BZ = 6,
  OC_BNZ = 7,
  OC_BC = 8,
  OC_BNC = 9,
  OC_BOV = 10,
  OC_BNOV = 11,
  OC_BN = 12,
  OC_BNN = 13,
  OC_BTFBS = 14, // test a bit, branch when set
  OC_BTFBC = 15, // test a bit, branch when clear
  OC_FUNCTION = 16,
  OC_PUSH_TEMPS = 17,
  OC_POP_TEMPS = 18,
};

// The pseudo-branch kinds, one row each (OC_BRANCH .. OC_BTFBC): the
// instruction the kind stands for and resolves to, and the kind of the
// opposite condition. What a flag test reads is its branch instruction's, as
// the instruction description says (ocode_branch_reads). The unconditional
// kind stands for BRA (GOTO is its long form) and has no opposite (-1); a bit
// test stands for the skip that passes over the next word when its test
// holds (BTFSS for OC_BTFBS: the bit is set).
struct ocode_branch_kind {
  int32_t kind;
  InstType instruction;
  int32_t opposite;
  const char *name; // as printOcode shows it
};
// The row of a pseudo-branch kind, or null for any other element kind.
const ocode_branch_kind *ocode_branch_row(int32_t kind);
// The rows, in the order of the kinds, and their count.
extern const ocode_branch_kind ocode_branch_kinds[];
extern const int32_t ocode_branch_kind_count;
// The pseudo-branch kind of a real branch instruction: OC_BRANCH for an
// unconditional branch to a target it names (BRA, GOTO), the row's kind for
// a conditional branch; -1 for any other instruction.
int32_t ocode_branch_kind_of(InstType opcode);
// The effects a pseudo-branch kind reads: its instruction's (the STATUS flag
// of a flag test, the file operand of a bit test's skip, nothing for
// OC_BRANCH).
MgEffects ocode_branch_reads(int32_t kind);
// True for a bit-test kind, OC_BTFBS or OC_BTFBC.
inline bool ocode_is_bit_test_kind(int32_t kind) { return kind == OC_BTFBS || kind == OC_BTFBC; }

// How a pseudo-branch names its target (`data.branch.type`).
enum : int32_t {
  LITERAL_BRANCH = 0, // signed distance in counted elements
  SYMBOL_BRANCH = 1,  // label symbol
  LABEL_BRANCH = 2,   // label element
  BLOCK_BRANCH = 3,   // basic block (optimizer)
};

// The element differs by mode (only the extended build's bit tests have a
// source kind and can test a stack-frame byte): a module that includes this
// header is compiled once per mode.
#if KR_EXTENDED_MODE == KR_TRADITIONAL_MODE
#error "compile with exactly one of KR_EXTENDED_MODE and KR_TRADITIONAL_MODE"
#endif

#if KR_EXTENDED_MODE
// Where a bit-test pseudo-branch finds its byte (`data.branch.data.src_type`).
enum : int32_t {
  SRC_IDX = 0, // a stack-frame byte by index
  SRC_SYM = 1, // a symbol plus offset
};
#endif

// Branch-resolution state (`data.branch.resolved`).
constexpr int32_t NOT_RESOLVED = 0;

// One element of an output-code list.
struct ocode {
  int32_t type;     // OC_NOP .. OC_POP_TEMPS
  int32_t index;    // position set by ocode_enumerate
  int32_t reserved; // 0 as made; the optimizer keeps its key here
  int32_t pinned;   // 1 on OC_BFUNCT and OC_EFUNCT: never removed
  // The links and the instruction beside the kind: the optimizer and the
  // branch resolution walk a function's list many times, and these are
  // what most walks read, so a walk reads about one cache line per element.
  ocode *prev;
  ocode *next;
  union {
    struct {
      ::inst *ins; // owned
    } inst;
    struct {
      symbol_t *sym; // null for an anonymous label
      int32_t used_in_relocation;
    } label;
    struct {
      symbol_t *sym;
    } funct; // OC_BFUNCT, OC_EFUNCT
    struct {
      void *ptr;
    } function; // OC_FUNCTION
    struct {
      int32_t type;    // LITERAL_BRANCH .. BLOCK_BRANCH
      int32_t literal; // distance of a LITERAL_BRANCH
      symbol_t *label; // target of a SYMBOL_BRANCH
      ocode *label_oc; // target of a LABEL_BRANCH
      struct {
#if KR_EXTENDED_MODE
        int32_t src_type; // OC_BTFBS/OC_BTFBC: SRC_IDX or SRC_SYM
        symbol_t *sym;    // tested symbol (SRC_SYM)
        int32_t idx;      // tested frame index (SRC_IDX)
#else
        symbol_t *sym; // tested symbol: the traditional build tests symbol+offset only
#endif
        int32_t offset; // added to the tested symbol
        int32_t banked; // access bit of the test
        int32_t bit;    // 0-7
      } data;
      basic_block *block; // target of a BLOCK_BRANCH
      int32_t resolved;   // NOT_RESOLVED as made
    } branch;
  } data;
  int32_t line;     // source line
  const char *file; // source file (shared)
  int32_t rule;     // grammar rule whose action made it; 0 as made
  uint32_t id;      // unique for the run, never reused: names the element
                    // in the stack-usage list even after it has been freed
  // Data-flow words of the optimizer, 0 as made.
  uint32_t dce_flags;
  // 1 on a read of a volatile object made for its effect alone (a value
  // dropped): no pass removes it, although nothing uses what it reads.
  uint8_t volatile_read;
  void *uses;
  void *gen;
  void *kill;
  void *reach;
};

// True for an element of one of the eleven pseudo-branch kinds, the rows of
// ocode_branch_kinds (false for null).
inline bool ocode_is_pseudo_branch(const ocode *oc) {
  return oc != nullptr && oc->type >= OC_BRANCH && oc->type <= OC_BTFBC;
}
// True for an element of one of the ten conditional kinds, the rows with an
// opposite (false for null).
inline bool ocode_is_conditional_branch(const ocode *oc) {
  return oc != nullptr && oc->type > OC_BRANCH && oc->type <= OC_BTFBC;
}

// A new zero-filled element; fatal message 101 when memory is exhausted.
ocode *ocodeCreate();
// The number of elements made so far (the id of the newest).
uint32_t ocode_made_count();
ocode *ocodeNop(int32_t line, const char *file);
// A label for `sym` (null: anonymous); a named label records this element as
// its definition.
ocode *ocodeLabel(symbol_t *sym, int32_t line, const char *file);
// Function begin (recorded on the function symbol) and end; both pinned.
ocode *ocodeBFunct(symbol_t *fsym, int32_t line, const char *file);
ocode *ocodeEFunct(symbol_t *fsym, int32_t line, const char *file);
ocode *ocodeFunction(void *p, int32_t line, const char *file);
// An OC_INST owning `ins`.
ocode *ocodeInst(inst *ins, int32_t line, const char *file);
ocode *ocodeBranchLiteral(int32_t n, int32_t line, const char *file);
ocode *ocodeBranchSymbol(symbol_t *lab, int32_t line, const char *file);
ocode *ocodeBranchBlock(basic_block *blk, int32_t line, const char *file);
// A pseudo-branch of kind `kind` to the label element `loc`.
ocode *ocodeBLabel(int32_t kind, ocode *loc, int32_t line, const char *file);
ocode *ocodeBZLiteral(int32_t n, int32_t line, const char *file);
ocode *ocodeBNZLiteral(int32_t n, int32_t line, const char *file);
ocode *ocodeBCLiteral(int32_t n, int32_t line, const char *file);
ocode *ocodeBNCLiteral(int32_t n, int32_t line, const char *file);
ocode *ocodeBVLiteral(int32_t n, int32_t line, const char *file);
ocode *ocodeBNVLiteral(int32_t n, int32_t line, const char *file);
ocode *ocodeBNLiteral(int32_t n, int32_t line, const char *file);
ocode *ocodeBNNLiteral(int32_t n, int32_t line, const char *file);
ocode *ocodeBZSymbol(symbol_t *lab, int32_t line, const char *file);
ocode *ocodeBNZSymbol(symbol_t *lab, int32_t line, const char *file);
ocode *ocodeBCSymbol(symbol_t *lab, int32_t line, const char *file);
ocode *ocodeBNCSymbol(symbol_t *lab, int32_t line, const char *file);
ocode *ocodeBNSymbol(symbol_t *lab, int32_t line, const char *file);
// Bit tests of symbol+offset or of a frame byte (the frame-byte forms, the
// ones named _idx, stop the traditional build with an internal error: it has
// no such test).
ocode *ocodeBTFBSLiteral(symbol_t *sym, int32_t off, int32_t banked, int32_t bit, int32_t n, int32_t line,
                         const char *file);
ocode *ocodeBTFBCLiteral(symbol_t *sym, int32_t off, int32_t banked, int32_t bit, int32_t n, int32_t line,
                         const char *file);
ocode *ocodeBTFBSLiteral_idx(int32_t idx, int32_t bit, int32_t n, int32_t line, const char *file);
ocode *ocodeBTFBCLiteral_idx(int32_t idx, int32_t bit, int32_t n, int32_t line, const char *file);
ocode *ocodeBTFBSSymbol(symbol_t *sym, int32_t off, int32_t banked, int32_t bit, symbol_t *lab, int32_t line,
                        const char *file);
ocode *ocodeBTFBCSymbol(symbol_t *sym, int32_t off, int32_t banked, int32_t bit, symbol_t *lab, int32_t line,
                        const char *file);
ocode *ocodeBTFBSSymbol_idx(int32_t idx, int32_t bit, symbol_t *lab, int32_t line, const char *file);
ocode *ocodeBTFBCSymbol_idx(int32_t idx, int32_t bit, symbol_t *lab, int32_t line, const char *file);
ocode *ocodePushTemps(int32_t line, const char *file);
ocode *ocodePopTemps(int32_t line, const char *file);

// Frees the element (and first its instruction record); does not unlink it.
void ocodeFree(ocode *oc);
// The count of edits that can break or split a run of linked elements:
// freeing an element, or linking one between two others. Appending at a
// list's end, or linking a list before another's head, leaves every run
// whole, so a run recorded at one count is still whole, in the same order,
// while the count stays the same.
uint64_t ocode_edit_count();
// Counts one such edit (ocodeFree counts its own).
void ocode_note_edit();
// Prints the element on the standard output, followed by a newline when
// `newline` is not zero; 1 for instructions and pseudo-branches, else 0.
int printOcode(const ocode *oc, int newline);
// Numbers the elements 0, 1, 2 ... and returns their count, checking links.
int ocode_enumerate(ocode *list);
// Gives one element its position, checking that its links agree both ways.
void ocode_number(ocode *oc, int32_t index);

// True when a bit-test pseudo-branch tests symbol+offset, as every one of
// the traditional build does; false for the extended build's frame-byte tests.
inline bool ocode_bit_test_on_symbol(const ocode *oc) {
#if KR_EXTENDED_MODE
  return oc->data.branch.data.src_type == SRC_SYM;
#else
  (void)oc;
  return true;
#endif
}

// The description of an instruction element's instruction, or null.
inline const MgInstDesc *ocode_desc(const ocode *oc) {
  return oc && oc->type == OC_INST ? ikr_desc(oc->data.inst.ins->opcode) : nullptr;
}

// is_return for an instruction whose description has a branch's or a
// return's flow.
int ocode_is_return_flow(const MgInstDesc *desc);

// Classification of one element, 1 or 0. is_return and is_branch are in
// line: building the basic blocks asks them of every element.
int is_skip_conditional(const ocode *oc);
inline int is_return(const ocode *oc) {
  const MgInstDesc *desc = ocode_desc(oc);
  if (desc == nullptr || (desc->flow != MG_FLOW_BRANCH && desc->flow != MG_FLOW_RETURN))
    return 0;
  return ocode_is_return_flow(desc);
}
int is_call(const ocode *oc);
int is_rcall(const ocode *oc);
int is_callw(const ocode *oc);
int is_unconditional_branch(const ocode *oc);
int is_conditional_branch(const ocode *oc);
inline int is_branch(const ocode *oc) {
  if (!oc)
    return 0;
  if (ocode_is_pseudo_branch(oc))
    return 1;
  // A branch, a conditional branch or a skip, from one look at the description.
  const MgInstDesc *desc = ocode_desc(oc);
  return desc != nullptr &&
                 (desc->flow == MG_FLOW_CONDBRANCH || desc->flow == MG_FLOW_BRANCH || desc->flow == MG_FLOW_SKIP)
             ? 1
             : 0;
}
