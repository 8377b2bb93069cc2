// Compiler temporaries: the three contexts, allocation per statement, and
// the rewriting of a statement's call markers into the saving and restoring
// of the temporaries that are live across each call.
#include "codegen/genkrtmp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "codegen/genkr.h"
#include "codegen/genkr_internal.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "common/position.h"
#include "symbols/symtbl.h"
#include "target/target.h"

// One bit per byte offset of the temporaries symbol.
struct live_set {
  uint32_t w[TMP_LIVE_WORDS];
};

// One context: its temporaries symbol, the bytes allocated in the current
// statement with the offset at which each allocation starts, and the
// largest statement's allocation.
struct tmp_context {
  symbol_t *sym;
  uint32_t next_off;
  uint32_t scn_sz;
  live_set starts;
};

static tmp_context s_main_tmp;
static tmp_context s_int_tmp;
static tmp_context s_pragma_tmp;
static uint8_t s_in_int = 0;
static uint8_t s_in_pragmatmp = 0;
// Bytes of the interrupt and pragma temporaries symbols declared so far in
// the unit, by section: the symbols of one section follow each other in it.
static std::map<std::string, uint32_t> s_own_section_bytes;

// The context that allocation and clearing act on.
static tmp_context &s_current() {
  if (s_in_int)
    return s_int_tmp;
  if (s_in_pragmatmp)
    return s_pragma_tmp;
  return s_main_tmp;
}

// A fresh context with a new temporaries symbol of no size yet.
static void s_enter(tmp_context &ctx) {
  ctx.next_off = 0;
  ctx.scn_sz = 0;
  ctx.starts = live_set{};
  ctx.sym = sym_temp_symbol(0);
}

// Sizes the context's symbol and declares it in the temporaries section
// `sname` (overlaid for the shared ".tmpdata"); true when it was declared,
// false when no statement used a temporary.
static bool s_declare(tmp_context &ctx, const char *sname, int overlay) {
  if (ctx.scn_sz == 0)
    return false;
  ctx.sym->data.var.type->data.count = ctx.scn_sz;
  sym_enter_section(SCN_TMPDATA, sname, 0, overlay, genkr_tmpdata_access, 0, 0);
  sym_declare_symbol(ctx.sym, 1, NO_LINENO);
  return true;
}

void tmp_enter_main() {
  s_in_int = 0;
  s_own_section_bytes.clear();
  s_enter(s_main_tmp);
}

void tmp_exit_main() {
  if (!s_main_tmp.sym)
    _assert("s_main_tmp_sym", __FILE__, __LINE__);
  s_declare(s_main_tmp, ".tmpdata", 1);
}

void tmp_enter_int() {
  s_in_int = 1;
  s_enter(s_int_tmp);
}

void tmp_exit_int(const char *sname) {
  if (!sname)
    _assert("sname", __FILE__, __LINE__);
  if (!s_int_tmp.sym)
    _assert("s_int_tmp_sym", __FILE__, __LINE__);
  // An unused symbol was never declared anywhere, so nothing else refers to
  // it; it is simply dropped.
  if (s_declare(s_int_tmp, sname, 0))
    s_own_section_bytes[sname] += s_int_tmp.scn_sz;
  s_int_tmp.sym = nullptr;
  s_in_int = 0;
}

void tmp_enter_pragmatmp() {
  s_in_pragmatmp = 1;
  s_enter(s_pragma_tmp);
}

void tmp_exit_pragmatmp(const char *sname) {
  if (!sname)
    _assert("sname", __FILE__, __LINE__);
  if (!s_pragma_tmp.sym)
    _assert("s_pragma_tmp_sym", __FILE__, __LINE__);
  if (s_declare(s_pragma_tmp, sname, 0))
    s_own_section_bytes[sname] += s_pragma_tmp.scn_sz;
  s_pragma_tmp.sym = nullptr;
  s_in_pragmatmp = 0;
}

bool tmp_non_default() { return s_in_int || s_in_pragmatmp; }

symbol_t *tmp_get_sym() { return s_current().sym; }

uint32_t tmp_alloc(uint32_t n) {
  tmp_context &ctx = s_current();
  uint32_t off = ctx.next_off;
  ctx.next_off += n;
  // Beyond the live sets the save refuses the statement anyway.
  if (off < TMP_LIVE_LIMIT)
    ctx.starts.w[off / 32] |= 1u << (off % 32);
  return off;
}

uint32_t tmp_clear() {
  tmp_context &ctx = s_current();
  if (ctx.next_off > ctx.scn_sz)
    ctx.scn_sz = ctx.next_off;
  ctx.next_off = 0;
  ctx.starts = live_set{};
  return ctx.scn_sz;
}

// Posts the refusal of the unit's temporaries at `line` of `file`.
static void s_refuse_room(const std::string &text, int32_t line, const char *file) {
  pos_scope at(file, line);
  post_error(MSG_ERROR_TEXT, text.c_str());
}

// In the access bank every temporaries section shares the one room.
static void s_check_access_room(const symbol_t *function, int32_t line, const char *file) {
  // ".tmpdata" holds the largest statement of the ordinary functions so far.
  uint32_t bytes = s_main_tmp.scn_sz;
  for (const auto &section : s_own_section_bytes)
    bytes += section.second;
  if (bytes <= TMP_ACCESS_ROOM)
    return;
  s_refuse_room("temporaries in the access bank reach " + std::to_string(bytes) + " bytes in function '" +
                    function->name + "', exceeding the " + std::to_string(TMP_ACCESS_ROOM) + "-byte limit",
                line, file);
}

// Banked temporaries are reached through one bank selection of their
// symbol, so each section has to lie inside one bank.
static void s_check_bank_room(const symbol_t *function, int32_t line, const char *file) {
  std::map<std::string, uint32_t> bytes = s_own_section_bytes;
  bytes[".tmpdata"] += s_main_tmp.scn_sz;
  for (const auto &section : bytes) {
    if (section.second <= TMP_BANK_ROOM)
      continue;
    s_refuse_room("temporaries in section '" + section.first + "' reach " + std::to_string(section.second) +
                      " bytes in function '" + function->name + "', exceeding the " +
                      std::to_string(TMP_BANK_ROOM) + "-byte bank",
                  line, file);
    return;
  }
}

void tmp_check_room(const symbol_t *function, int32_t line, const char *file) {
  if (get_error_count() != 0)
    return;
  if (genkr_tmpdata_access)
    s_check_access_room(function, line, file);
  else
    s_check_bank_room(function, line, file);
}

// ---------------------------------------------------------------- live sets

// Ends the process after message 1511: a statement's temporaries reach
// beyond what the live sets hold, and the bit would lie outside the set.
[[noreturn]] static void s_out_of_temps() {
  post_error(MSG_OUT_OF_TEMPS);
  std::fflush(stdout);
  if (ferrptr)
    std::fflush(ferrptr);
  cerror_abrupt_end();
  std::_Exit(1);
}

static void s_add(live_set &set, int32_t off) {
  uint32_t u = static_cast<uint32_t>(off);
  if (u >= TMP_LIVE_LIMIT)
    s_out_of_temps();
  set.w[u / 32] |= 1u << (u % 32);
}

static void s_remove(live_set &set, int32_t off) {
  uint32_t u = static_cast<uint32_t>(off);
  if (u >= TMP_LIVE_LIMIT)
    s_out_of_temps();
  set.w[u / 32] &= ~(1u << (u % 32));
}

// ------------------------------------------------------ reads and writes

// Instruction-set family of the target.
static InstSet s_family() { return gen_target().inst_set; }

static bool s_is_word2(const ocode *oc) {
  return oc && oc->type == OC_INST && oc->data.inst.ins->opcode == WORD2;
}

// The WORD2 element that belongs to the instruction element `oc`, or null:
// a generated second word always does, one from in-line assembly only when
// the instruction has a second word.
static ocode *s_word2_of(const ocode *oc) {
  if (oc->type != OC_INST || !s_is_word2(oc->next))
    return nullptr;
  const inst *second = oc->next->data.inst.ins;
  if (!second->is_inline)
    return oc->next;
  return hasWord2(static_cast<InstType>(oc->data.inst.ins->opcode), s_family()) ? oc->next : nullptr;
}

// The last element of the whole instruction that begins at `oc`.
static ocode *s_instruction_end(ocode *oc) {
  ocode *second = s_word2_of(oc);
  return second ? second : oc;
}

// The first element of the whole instruction that ends at `oc`.
static ocode *s_instruction_start(ocode *oc) {
  if (s_is_word2(oc) && oc->prev && s_word2_of(oc->prev) == oc)
    return oc->prev;
  return oc;
}

static bool s_on_tmp(const inst_operand &op, symbol_t *tmp) {
  return op.type == SYMBOL_OP && op.data.symbol.sym == tmp;
}

// Whether the instruction writes its file operand whole without reading it
// (CLRF, MOVWF, SETF).
static bool s_sets_file(const inst *ins) { return (ikr_writes(ins) & MG_FX_F) && !(ikr_reads(ins) & MG_FX_F); }

// The temporaries byte that the instruction at `oc` writes, or -1. No code
// writes a temporary through an FSR: a value or structure result copied
// into temporaries names each byte it writes (MOVFF POSTINC0 to T+k), so
// these writes are all there are, both for the bytes a call can find live
// and for those a call's result copy renews.
static int32_t s_written(const ocode *oc, symbol_t *tmp) {
  const inst *ins = oc->data.inst.ins;
  if (s_sets_file(ins))
    return s_on_tmp(ins->operand[0], tmp) ? ins->operand[0].offset : -1;
  if (ikr_writes(ins) & MG_FX_DST) {
    // A move's destination is its second word's operand.
    const ocode *second = s_word2_of(oc);
    if (second && s_on_tmp(second->data.inst.ins->operand[0], tmp))
      return second->data.inst.ins->operand[0].offset;
  }
  return -1;
}

// The operand that names a byte or an address: the first one that is not an
// FSR number (the address of LFSR).
static int s_named_operand(const inst *ins) {
  const MgInstDesc *desc = ikr_desc(ins->opcode);
  return desc != nullptr && desc->op[0].role == MG_ROLE_FSR ? 1 : 0;
}

// The temporaries byte that the instruction at `oc` reads, or -1.
static int32_t s_read(const ocode *oc, symbol_t *tmp) {
  const inst *ins = oc->data.inst.ins;
  if (s_sets_file(ins))
    return -1;
  const inst_operand &op = ins->operand[s_named_operand(ins)];
  return s_on_tmp(op, tmp) ? op.offset : -1;
}

// Whether the instruction takes the address of temporaries as a literal: a
// literal operand on them, except the bank that MOVLB selects.
static bool s_loads_address(const inst *ins, symbol_t *tmp) {
  const MgInstDesc *desc = ikr_desc(ins->opcode);
  if (desc == nullptr || (desc->writes & MG_FX_BSR))
    return false;
  int index = mgDescOperandIndex(desc, MG_ROLE_LITERAL);
  if (index < 0)
    index = mgDescOperandIndex(desc, MG_ROLE_LITERAL_HIGH);
  return index >= 0 && s_on_tmp(ins->operand[index], tmp);
}

bool tmp_loads_address(const inst *ins) { return s_loads_address(ins, tmp_get_sym()); }

// The offset at which the allocation that holds byte `off` starts.
static uint32_t s_allocation_start(uint32_t off) {
  const live_set &starts = s_current().starts;
  for (; off > 0; --off)
    if (starts.w[off / 32] & (1u << (off % 32)))
      break;
  return off;
}

// ------------------------------------------------ addresses kept in bytes

// For each byte of the statement's temporaries, the start of the allocation
// whose address the byte may hold (-1: none). An address of temporaries
// formed into a temporary before a call and read through after it, as in
// *(f(0) + g().a + f(1)), reaches bytes that no instruction after the call
// names: a read of the byte that keeps it stands for them.
static int32_t s_kept_address[TMP_LIVE_LIMIT];

static bool s_is_w(const inst_operand &op) { return op.type == SYMBOL_OP && op.data.symbol.sym == WREGsym; }

// Whether the instruction puts into W a value not made from what W held: a
// literal, a returned literal, or what a callee leaves. Every other
// instruction either leaves W as it is (MOVLB, PUSHL, a jump, a result into
// the file) or works on W in place, and an address there may survive that.
static bool s_loads_w_anew(const inst *ins) {
  const MgInstDesc *desc = ikr_desc(ins->opcode);
  if (desc == nullptr)
    return false;
  return desc->flow == MG_FLOW_CALL || ((ikr_writes(ins) & MG_FX_W) && !(ikr_reads(ins) & MG_FX_W));
}

// Follows what W holds through the statement: an address of temporaries
// loaded (the low or the high byte, the offset added or not) stays there
// through arithmetic with W and moves with W or MOVFF into a byte, which
// then keeps it, and with a byte read into W, by MOVF or MOVFF, back into
// W. Only a load of W forgets it: losing an address that W still holds
// would save too little. Labels and jumps are passed over: a byte marked on
// one path is taken as marked on all, which can only save more. W itself is
// not followed along a jump to its label, as the compilers store a
// conditional's value in each arm before the arms meet.
static void s_mark_kept_addresses(ocode *list, symbol_t *tmp) {
  uint32_t limit = std::min(s_current().next_off, TMP_LIVE_LIMIT);
  for (uint32_t off = 0; off < limit; ++off)
    s_kept_address[off] = -1;
  auto in_limit = [&](const inst_operand &op) {
    return s_on_tmp(op, tmp) && op.offset >= 0 && static_cast<uint32_t>(op.offset) < limit;
  };
  auto kept = [&](const inst_operand &op) { return in_limit(op) ? s_kept_address[op.offset] : -1; };
  auto keep = [&](const inst_operand &op, int32_t start) {
    if (start >= 0 && in_limit(op))
      s_kept_address[op.offset] = start;
  };
  int32_t in_w = -1;
  for (ocode *oc = list; oc; oc = s_instruction_end(oc)->next) {
    if (oc->type != OC_INST)
      continue;
    const inst *ins = oc->data.inst.ins;
    const inst_operand &file = ins->operand[0];
    MgEffects reads = ikr_reads(ins);
    MgEffects writes = ikr_writes(ins);
    bool with_destination = ikr_has_destination(ins->opcode);
    bool to_w = with_destination && (writes & MG_FX_W);
    // An address stays an address through addition and subtraction only: a
    // choice of this tracking, not a fact of the instructions.
    if ((ins->opcode == MOVLW || ins->opcode == ADDLW || ins->opcode == SUBLW) && in_limit(file)) {
      in_w = static_cast<int32_t>(s_allocation_start(static_cast<uint32_t>(file.offset)));
    } else if ((reads & MG_FX_W) && (writes & MG_FX_F)) {
      // MOVWF, or W combined with the byte into the byte.
      keep(file, in_w);
    } else if (writes & MG_FX_DST) {
      if (ocode *second = s_word2_of(oc)) {
        // A frame byte (MOVSF, MOVSS) holds no address of temporaries.
        bool from_file = mgDescOperandIndex(ikr_desc(ins->opcode), MG_ROLE_SOURCE) >= 0;
        int32_t moved = !from_file ? -1 : s_is_w(file) ? in_w : kept(file);
        const inst_operand &dst = second->data.inst.ins->operand[0];
        keep(dst, moved);
        if (s_is_w(dst))
          in_w = moved;
      }
    } else if (with_destination && (reads & MG_FX_W)) {
      // W combined with the byte into W.
      if (in_w < 0)
        in_w = kept(file);
    } else if (to_w) {
      // MOVF WREG, W only sets the flags.
      if (!(ins->opcode == MOVF && s_is_w(file)))
        in_w = kept(file);
    } else if (s_loads_w_anew(ins)) {
      in_w = -1;
    }
  }
}

// Adds to `set` the bytes that the instruction at `oc` reads: the byte it
// names, or for an address load every byte of the statement's temporaries
// from the start of the allocation that holds it on: the address may be
// that of a member or an element, from which an index or a subtraction
// reaches back to earlier bytes of the object, and the object may run on
// beyond it. So does a byte that keeps such an address.
static void s_add_read(live_set &set, const ocode *oc, symbol_t *tmp) {
  int32_t r = s_read(oc, tmp);
  if (r < 0)
    return;
  s_add(set, r);
  int32_t start = -1;
  if (s_loads_address(oc->data.inst.ins, tmp))
    start = static_cast<int32_t>(s_allocation_start(static_cast<uint32_t>(r)));
  else if (static_cast<uint32_t>(r) < std::min(s_current().next_off, TMP_LIVE_LIMIT))
    start = s_kept_address[r];
  if (start < 0)
    return;
  for (uint32_t off = static_cast<uint32_t>(start); off < s_current().next_off; ++off)
    s_add(set, static_cast<int32_t>(off));
}

// ------------------------------------------------------- saving, restoring

// Replaces marker `old` by the list `code` (null: unlinks it) and frees it.
static void s_replace(ocode *old, ocode *code) {
  ocode *before = old->prev;
  ocode *after = old->next;
  ocode *first = code ? code : after;
  ocode *last = code ? code : before;
  if (code) {
    while (last->next)
      last = last->next;
    code->prev = before;
    last->next = after;
  }
  if (before)
    before->next = first;
  if (after)
    after->prev = last;
  old->next = old->prev = nullptr;
  ocodeFree(old);
}

// The code that pushes the live bytes (increasing offsets) and the code that
// pops them back (decreasing offsets).
static void s_save_code(const live_set &live, symbol_t *tmp, const ocode *push, const ocode *pop, ocode **save,
                        ocode **restore) {
  *save = nullptr;
  *restore = nullptr;
  const okr_operand bytes = okr_file(tmp, 0, false);
  for (uint32_t off = 0; off < TMP_LIVE_LIMIT; ++off) {
    if (!(live.w[off / 32] & (1u << (off % 32))))
      continue;
    ocode *move = okrMovFFX(1, bytes.byte(static_cast<int32_t>(off)), okr_sfr(POSTINC1sym), push->line,
                            push->file);
    insert_in_stk_analysis_lst(move, 1, 0, nullptr);
    *save = objAppend(*save, move);
  }
  for (uint32_t off = TMP_LIVE_LIMIT; off-- > 0;) {
    if (!(live.w[off / 32] & (1u << (off % 32))))
      continue;
    ocode *step = objInst(ikr_opWF(MOVF, POSTDEC1sym, 0, 1), pop->line, pop->file);
    insert_in_stk_analysis_lst(step, -1, 0, nullptr);
    *restore = objAppend(*restore, step);
    *restore = objAppend(*restore, okrMovFFX(1, okr_sfr(INDF1sym), bytes.byte(static_cast<int32_t>(off)),
                                             pop->line, pop->file));
  }
}

// Gives the saving or restoring code the rule of the statement's top node.
static void s_give_rule(ocode *code, int32_t rule) {
  for (; code; code = code->next)
    code->rule = rule;
}

// The bytes read after a call's pop marker before being written again, as
// its backward walk found them from `last` down to the element after the
// marker; the walk of an earlier call of the same statement goes on from
// `resume` with them instead of walking the same code again, which keeps a
// statement of many calls linear.
struct later_reads {
  ocode *last = nullptr;
  ocode *resume = nullptr;
  live_set reads{};
};

// Handles the first call marker pair from `start` on, with the bytes written
// before `start` in `written_before`, and every call nested in it or after
// it; returns the last element it reached. `found` (when given) receives the
// bytes read after the pair's pop marker.
static ocode *s_process(ocode *start, const live_set &written_before, later_reads *found, int32_t rule) {
  symbol_t *tmp = tmp_get_sym();
  live_set D = written_before;
  live_set U{};

  // Up to the push marker, collecting the bytes written.
  ocode *push = nullptr;
  ocode *visited = start;
  for (ocode *oc = start; oc;) {
    if (oc->type == OC_PUSH_TEMPS) {
      push = oc;
      break;
    }
    ocode *end = s_instruction_end(oc);
    if (oc->type == OC_INST) {
      int32_t w = s_written(oc, tmp);
      if (w >= 0)
        s_add(D, w);
    }
    visited = end;
    oc = end->next;
  }
  if (!push)
    return visited;

  // The matching pop marker; a call inside the arguments goes first.
  ocode *pop = push->next;
  while (pop && pop->type != OC_POP_TEMPS) {
    if (pop->type == OC_PUSH_TEMPS) {
      pop = s_process(push->next, D, nullptr, rule)->next;
      continue;
    }
    pop = s_instruction_end(pop)->next;
  }
  if (!(pop && pop->type == OC_POP_TEMPS))
    _assert("current_oc && (current_oc->type == OC_POP_TEMPS)", __FILE__, __LINE__);

  // On to the end of the statement or of the enclosing call; later calls go
  // first.
  ocode *last = pop;
  later_reads later;
  for (ocode *oc = pop->next; oc && oc->type != OC_POP_TEMPS;) {
    if (oc->type == OC_PUSH_TEMPS) {
      last = s_process(push->next, D, &later, rule);
      oc = last->next;
      continue;
    }
    last = s_instruction_end(oc);
    oc = last->next;
  }

  // Bytes read after the call before being written again. Those written
  // between the push marker and the call (the arguments' code) need no
  // saving: each value formed there is read by the call's own code, pushed
  // as an argument, before the call; a call nested in the arguments judges
  // them with its own markers; assignments there go to variables, not here;
  // and an object in temporaries whose address outlives the call (a call's
  // or a conditional's structure result taken a member of and kept) is
  // held in a frame local by the translator, or else reached through a kept
  // address, whose read stands for the object (above).
  // The later call's walk covered the code from `last` down to its own pop
  // marker, which is final by now: it goes on from there.
  ocode *from = last;
  if (later.resume != nullptr && later.last == last) {
    U = later.reads;
    from = later.resume;
  }
  for (ocode *oc = from; oc && oc != pop;) {
    ocode *first = s_instruction_start(oc);
    if (first->type == OC_INST) {
      int32_t w = s_written(first, tmp);
      if (w >= 0)
        s_remove(U, w);
      s_add_read(U, first, tmp);
    }
    oc = first->prev;
  }

  // Bytes written after the call before the pop marker (its result copied
  // into temporaries): they hold the newest value, which restoring the
  // saved one would overwrite.
  live_set R{};
  for (ocode *oc = pop->prev; oc && oc != push;) {
    ocode *first = s_instruction_start(oc);
    if (first->type == OC_INST) {
      const MgInstDesc *desc = ikr_desc(first->data.inst.ins->opcode);
      if (desc != nullptr && desc->flow == MG_FLOW_CALL)
        break;
      int32_t w = s_written(first, tmp);
      if (w >= 0)
        s_add(R, w);
    }
    oc = first->prev;
  }

  live_set live{};
  bool any = false;
  for (uint32_t i = 0; i < TMP_LIVE_WORDS; ++i) {
    live.w[i] = U.w[i] & D.w[i] & ~R.w[i];
    any = any || live.w[i] != 0;
  }
  ocode *save = nullptr;
  ocode *restore = nullptr;
  if (any) {
    s_save_code(live, tmp, push, pop, &save, &restore);
    s_give_rule(save, rule);
    s_give_rule(restore, rule);
  }
  if (!push)
    _assert("push_oc", __FILE__, __LINE__);
  if (!pop)
    _assert("pop_oc", __FILE__, __LINE__);
  if (!((save && restore) || (!save && !restore)))
    _assert("(new_push_oc && new_pop_oc) || (!new_push_oc && !new_pop_oc)", __FILE__, __LINE__);
  bool pop_was_last = last == pop;
  ocode *after_pop = pop->next;
  s_replace(push, save);
  if (pop_was_last)
    last = restore ? restore : pop->prev;
  s_replace(pop, restore);
  if (found != nullptr) {
    // A second word right after the marker would join the restoring code's
    // last instruction in a walk from further on: such code takes no resume.
    bool clean = after_pop == nullptr || after_pop->type == OC_POP_TEMPS || !s_is_word2(after_pop);
    found->last = last;
    found->resume = !clean ? nullptr : pop_was_last || after_pop == nullptr ? last : after_pop->prev;
    found->reads = U;
  }
  return last;
}

ocode *tmp_save_and_restore(ocode *list, int32_t rule) {
  if (!list)
    return nullptr;
  // A leading element that no marker replaces keeps the list's head
  // reachable whatever the rewriting frees.
  ocode *anchor = ocodeNop(list->line, list->file);
  anchor->next = list;
  list->prev = anchor;
  s_mark_kept_addresses(list, tmp_get_sym());
  live_set none{};
  s_process(list, none, nullptr, rule);
  ocode *head = anchor->next;
  if (head)
    head->prev = nullptr;
  anchor->next = nullptr;
  ocodeFree(anchor);
  return head;
}
