// The recipes of the 16-bit shifts, read from their text and emitted.
#include "grammar-extended/genkr_shift16.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_bytes.h"

uint32_t s16_checked_count(pcodell_t *p, int32_t count, int32_t at_least) {
  uint32_t n = static_cast<uint8_t>(RIGHT_CHILD(p)->data.expr.cnst.value.value.int8);
  bool ok = at_least ? n >= static_cast<uint32_t>(at_least) : n == static_cast<uint32_t>(count);
  if (!ok) {
    std::string text = "RIGHT_CHILD(p)->data.expr.cnst.value.value.int8";
    text += at_least ? " >= " + std::to_string(at_least) : " == " + std::to_string(count);
    _assert(text.c_str(), "genkr-shift16", static_cast<unsigned>(p->line));
  }
  return n;
}

void s16_set_dst_file(s16_operands &ops, symbol_t *sym, int32_t off, bool banked) {
  ops.dl = {sym, off, false};
  ops.dh = {sym, off + 1, false};
  ops.dst_banked = banked;
}

void s16_set_dst_frame(s16_operands &ops, int32_t k) {
  ops.dl = {nullptr, k & 0xFF, true};
  ops.dh = {nullptr, (k + 1) & 0xFF, true};
  ops.dst_banked = false;
}

void s16_set_src_file(s16_operands &ops, symbol_t *sym, int32_t off, bool banked) {
  ops.sl = {sym, off, false};
  ops.sh = {sym, off + 1, false};
  ops.src_banked = banked;
  ops.in_place = false;
}

void s16_set_src_frame(s16_operands &ops, int32_t s) {
  ops.sl = {nullptr, s & 0xFF, true};
  ops.sh = {nullptr, (s + 1) & 0xFF, true};
  ops.src_banked = false;
  ops.in_place = false;
}

void s16_set_in_place(s16_operands &ops) {
  ops.sl = ops.dl;
  ops.sh = ops.dh;
  ops.src_banked = ops.dst_banked;
  ops.in_place = true;
}

namespace {

// One step of a recipe, split into its mnemonic and its arguments.
struct step {
  std::string op;
  std::vector<std::string> args;
  int32_t event = 0; // a stack-usage change recorded after the step
};

// Where the emitter stands: the bank selected so far.
struct emitter {
  const s16_operands &ops;
  bool mirror;
  code_list code;
  bool dst_selected = false;
  bool src_selected = false;
};

} // namespace

// The text without blanks at either end.
static std::string s_trim(const std::string &s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The steps of a recipe, the `loop` shorthand written out.
static std::vector<step> s_parse(const char *recipe) {
  std::string text = recipe;
  std::vector<step> steps;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find(';', at);
    if (end == std::string::npos)
      end = text.size();
    std::string one = s_trim(text.substr(at, end - at));
    at = end + 1;
    if (one.empty())
      continue;
    if (one == "loop") {
      for (const char *s : {"clc", "rlcf dl,f", "rlcf dh,f", "decf wreg,w", "bnz -4"}) {
        std::vector<step> more = s_parse(s);
        steps.insert(steps.end(), more.begin(), more.end());
      }
      continue;
    }
    step s;
    size_t mark = one.find(" @");
    if (mark != std::string::npos) {
      s.event = static_cast<int32_t>(std::strtol(one.c_str() + mark + 2, nullptr, 10));
      one = s_trim(one.substr(0, mark));
    }
    size_t blank = one.find(' ');
    s.op = one.substr(0, blank);
    std::string rest = blank == std::string::npos ? "" : one.substr(blank + 1);
    size_t from = 0;
    while (!rest.empty() && from <= rest.size()) {
      size_t comma = rest.find(',', from);
      if (comma == std::string::npos)
        comma = rest.size();
      s.args.push_back(s_trim(rest.substr(from, comma - from)));
      from = comma + 1;
    }
    steps.push_back(s);
  }
  return steps;
}

// The byte a role names, after mirroring.
static s16_byte s_byte(const emitter &e, std::string role) {
  if (e.mirror) {
    static const char *const swaps[][2] = {{"dl", "dh"}, {"dh", "dl"}, {"sl", "sh"}, {"sh", "sl"}};
    for (const auto &sw : swaps)
      if (role == sw[0]) {
        role = sw[1];
        break;
      }
  }
  const s16_operands &o = e.ops;
  if (role == "dl")
    return o.dl;
  if (role == "dh")
    return o.dh;
  if (role == "sl")
    return o.sl;
  if (role == "sh")
    return o.sh;
  static const struct {
    const char *name;
    symbol_t **sym;
  } registers[] = {{"wreg", &WREGsym},       {"prodl", &PRODLsym},     {"indf1", &INDF1sym},
                   {"postdec1", &POSTDEC1sym}, {"indf0", &INDF0sym},   {"postinc0", &POSTINC0sym},
                   {"postdec0", &POSTDEC0sym}, {"preinc0", &PREINC0sym}, {"tablat", &TABLATsym},
                   {"plusw1", &PLUSW1sym}};
  for (const auto &r : registers)
    if (role == r.name)
      return {*r.sym, 0, false};
  _assert("shift recipe operand", __FILE__, __LINE__);
}

// The instruction type of a byte-instruction mnemonic, turned the other way
// for a mirrored rotate.
static InstType s_byte_op(const std::string &op, bool mirror) {
  static const struct {
    const char *name;
    InstType type, mirrored;
  } ops[] = {{"rlcf", RLCF, RRCF},   {"rrcf", RRCF, RLCF},   {"rlncf", RLNCF, RRNCF}, {"rrncf", RRNCF, RLNCF},
             {"swapf", SWAPF, SWAPF}, {"movf", MOVF, MOVF}, {"iorwf", IORWF, IORWF}, {"decf", DECF, DECF}};
  for (const auto &o : ops)
    if (op == o.name)
      return mirror ? o.mirrored : o.type;
  return NOP;
}

// A number of a recipe (decimal or 0x..).
static int32_t s_number(const std::string &text) { return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 0)); }

// The byte with its bits in reverse order.
static uint32_t s_reversed(uint32_t b) {
  uint32_t r = 0;
  for (int i = 0; i < 8; i++)
    if (b & (1u << i))
      r |= 0x80u >> i;
  return r;
}

// One byte instruction on a recipe byte with destination d.
static inst *s_on(InstType op, const s16_byte &b, int32_t d) {
  return b.frame ? ikr_opWF_idx(op, b.off, d) : ikr_opWF(op, b.sym, b.off, d);
}

// Records a stack-usage change after the last instruction of the code.
static void s_event(code_list &code, int32_t delta) {
  if (delta != 0)
    insert_in_stk_analysis_lst(code.list, delta, 0, nullptr);
}

// One byte copied from `from` to `to`: MOVSS, MOVSF, MOVFF, or into a frame
// byte through W (MOVF, with the source's stack-usage change, and MOVWF).
static void s_move(code_list &code, const s16_byte &from, const s16_byte &to) {
  if (from.frame && to.frame) {
    code.add(okrMovSS(from.off, to.off, code.line, code.file));
  } else if (from.frame) {
    code.add(okrMovSF(from.off, to.sym, to.off, code.line, code.file));
  } else if (to.frame) {
    code.add(ikr_opWF(MOVF, from.sym, from.off, 0));
    s_event(code, from.event);
    code.add(ikr_MOVWF_idx(to.off));
  } else {
    code.add(okrMovFFX(1, from.sym, from.off, to.sym, to.off, code.line, code.file));
  }
}

// Whether two recipe bytes are the same byte.
static bool s_same(const s16_byte &a, const s16_byte &b) {
  return a.frame == b.frame && a.sym == b.sym && a.off == b.off;
}

// BANKSEL of the destination's or source's first byte.
static void s_bank(emitter &e, bool destination) {
  const s16_byte &b = destination ? e.ops.dl : e.ops.sl;
  e.code.add(okrBanksel(b.sym, b.off, e.code.line, e.code.file));
}

// A pseudo-branch of the mnemonic with distance d.
static ocode *s_branch(const std::string &op, int32_t d, int32_t line, const char *file) {
  if (op == "bz")
    return objBZLiteral(d, line, file);
  if (op == "bnz")
    return objBNZLiteral(d, line, file);
  if (op == "bnc")
    return objBNCLiteral(d, line, file);
  if (op == "bnn")
    return objBNNLiteral(d, line, file);
  KR_ASSERT(op == "bra");
  return objBranchLiteral(d, line, file);
}

// The ocodes a literal distance counts: instructions (a second word too)
// and pseudo-branches.
static int32_t s_distance_units(const ocode *list) {
  int32_t n = 0;
  for (; list; list = list->next)
    if (list->type == OC_INST || (list->type >= OC_BRANCH && list->type <= OC_BTFBC))
      n++;
  return n;
}

static void s_emit_from(emitter &e, const std::vector<step> &steps, size_t from);

// Emits one step (the steps after it too, for a branch to the end).
static bool s_emit_step(emitter &e, const std::vector<step> &steps, size_t i) {
  const step &s = steps[i];
  code_list &c = e.code;
  if (s.op == "clc") {
    c.add(ikr_BCF(STATUSsym, 0, 0));
  } else if (InstType op = s_byte_op(s.op, e.mirror); op != NOP) {
    s16_byte b = s_byte(e, s.args.at(0));
    c.add(s_on(op, b, s.args.at(1) == "f" ? 1 : 0));
    s_event(c, b.event);
  } else if (s.op == "movwf" || s.op == "clrf") {
    s16_byte b = s_byte(e, s.args.at(0));
    if (s.op == "movwf")
      c.add(b.frame ? ikr_MOVWF_idx(b.off) : ikr_MOVWF(b.sym, b.off));
    else
      c.add(b.frame ? ikr_CLRF_idx(b.off) : ikr_CLRF(b.sym, b.off));
  } else if (s.op == "bsf") {
    s16_byte b = s_byte(e, s.args.at(0));
    int32_t bit = s_number(s.args.at(1));
    if (e.mirror)
      bit = 7 - bit;
    c.add(b.frame ? ikr_BSF_idx(b.off, bit) : ikr_BSF(b.sym, b.off, bit));
  } else if (s.op == "andlw") {
    uint32_t mask = static_cast<uint32_t>(s_number(s.args.at(0)));
    c.add(ikr_ANDLW(static_cast<int32_t>(e.mirror ? s_reversed(mask) : mask)));
  } else if (s.op == "xorlw") {
    c.add(ikr_XORLW(s_number(s.args.at(0))));
  } else if (s.op == "movlw") {
    c.add(ikr_MOVLW(s.args.at(0) == "n" ? e.ops.count : s_number(s.args.at(0))));
  } else if (s.op == "move") {
    s_move(c, s_byte(e, s.args.at(0)), s_byte(e, s.args.at(1)));
  } else if (s.op == "copy") {
    // Nothing to copy where the source is the destination.
    if (!s_same(e.ops.sl, e.ops.dl))
      s_move(c, e.ops.sl, e.ops.dl);
    if (!s_same(e.ops.sh, e.ops.dh))
      s_move(c, e.ops.sh, e.ops.dh);
  } else if (s.op == "subfsr" || s.op == "addfsr") {
    int32_t f = s_number(s.args.at(0)), k = s_number(s.args.at(1));
    c.add(s.op == "subfsr" ? ikr_SUBFSR(f, k) : ikr_ADDFSR(f, k));
  } else if (s.op.rfind("tblrd", 0) == 0) {
    c.add(s.op == "tblrd*+" ? ikr_TBLRDPOSTINC() : s.op == "tblrd*-" ? ikr_TBLRDPOSTDEC()
          : s.op == "tblrd+*" ? ikr_TBLRDPREINC() : ikr_TBLRD());
  } else if (s.op == "btfbc") {
    s16_byte b = s_byte(e, s.args.at(0));
    c.add(objBTFBCLiteral(b.sym, b.off, 0, s_number(s.args.at(1)), s_number(s.args.at(2)), c.line, c.file));
  } else if (s.op == "bank" && s.args.at(0) == "dh") {
    if (e.ops.dst_banked)
      c.add(okrBanksel(e.ops.dh.sym, e.ops.dh.off, c.line, c.file));
  } else if (s.op == "bank") {
    const std::string &which = s.args.at(0);
    bool dst = which == "d" || which == "d|s";
    bool wanted = which == "d|s" ? e.ops.dst_banked || e.ops.src_banked : dst ? e.ops.dst_banked : e.ops.src_banked;
    // In place the source's bank is the destination's.
    bool selected = dst ? e.dst_selected || (e.ops.in_place && e.src_selected)
                        : e.src_selected || (e.ops.in_place && e.dst_selected);
    if (wanted && !selected) {
      s_bank(e, dst);
      (dst ? e.dst_selected : e.src_selected) = true;
    }
  } else if (s.args.size() == 1 && s.args[0] == "end") {
    // The branch goes past the rest of the recipe.
    emitter rest{e.ops, e.mirror, code_list{c.line, c.file}, e.dst_selected, e.src_selected};
    s_emit_from(rest, steps, i + 1);
    c.add(s_branch(s.op, s_distance_units(rest.code.list) + 1, c.line, c.file));
    c.add(rest.code.list);
    return false;
  } else {
    c.add(s_branch(s.op, s_number(s.args.at(0)), c.line, c.file));
  }
  s_event(c, s.event);
  return true;
}

// Emits the steps from `from` on.
static void s_emit_from(emitter &e, const std::vector<step> &steps, size_t from) {
  for (size_t i = from; i < steps.size(); i++)
    if (!s_emit_step(e, steps, i))
      return;
}

ocode *s16_emit(const char *recipe, bool mirror, const s16_operands &ops, int32_t line, const char *file) {
  emitter e{ops, mirror, code_list{line, file}};
  s_emit_from(e, s_parse(recipe), 0);
  return e.code.list;
}

// The recipes (left shifts) of a value read from a frame slot, a variable
// or a register pair (or from the destination's own frame bytes), by count
// 1 to 16 (16: any count from 16).
const char *const s16_frame_recipes[17] = {
    nullptr,
    "bank d; bank s; clc; rlcf sl,w; movwf dl; rlcf sh,w; movwf dh",
    "bank d; bank s; clc; rlcf sl,w; movwf dl; rlcf sh,w; movwf dh; clc; rlcf dl,f; rlcf dh,f",
    "bank d; bank s; copy; movlw n; loop",
    "bank d; bank s; swapf sh,w; andlw 0xF0; movwf dh; swapf sl,w; andlw 0x0F; iorwf dh,f; swapf sl,w; andlw 0xF0; "
    "movwf dl",
    "bank d; bank s; copy; movlw n; loop",
    "bank d; bank s; copy; movlw n; loop",
    "bank d; bank s; rrcf sh,w; rrcf sl,w; movwf dh; clrf dl; bnc 2; bsf dl,7",
    "bank d; bank s; move sl,dh; clrf dl",
    "bank d; bank s; rlncf sl,w; andlw 0xFE; movwf dh; clrf dl",
    "bank d; bank s; rlncf sl,w; rlncf wreg,w; andlw 0xFC; movwf dh; clrf dl",
    "bank d; bank s; swapf sl,w; rrncf wreg,w; andlw 0xF8; movwf dh; clrf dl",
    "bank d; bank s; swapf sl,w; andlw 0xF0; movwf dh; clrf dl",
    "bank d; bank s; swapf sl,w; rlcf wreg,w; andlw 0xE0; movwf dh; clrf dl",
    "bank d; bank s; rrncf sl,w; rrncf wreg,w; andlw 0xC0; movwf dh; clrf dl",
    "bank d; bank s; rrncf sl,w; andlw 0x80; movwf dh; clrf dl",
    "bank d; clrf dl; clrf dh",
};

// The frame recipes of counts 1 to 6 on the destination's own bytes.
const char *const s16_in_place_recipes[7] = {
    nullptr,
    "clc; rlcf dl,f; rlcf dh,f",
    "clc; rlcf dl,f; rlcf dh,f; clc; rlcf dl,f; rlcf dh,f",
    "movlw n; loop",
    "movlw n; loop",
    "movlw n; loop",
    "movlw n; loop",
};

const char *const s16_loop_by_w = "bank d; copy; bra 4; clc; rlcf dl,f; rlcf dh,f; decf wreg,w; bnn -4";
const char *const s16_loop_by_w_z = "bank d; copy; bz end; loop";
