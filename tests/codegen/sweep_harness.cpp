// The sweep harness for rule actions on the simulator.
#include "sweep_harness.h"

#include <algorithm>
#include <array>
#include <map>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "symbols/symtbl.h"

using oc = kid_class;

void SweepTest::SetUp() {
  ActionSimTest::SetUp();
  // A relocatable constant operand is an address based on this symbol; prepare() moves the symbol
  // by the kid's constant.
  address_symbol = make_variable("adr", FAR_RANGE);
  bench->symbols().data["adr"] = kSweepAddress;
}

// The offset of kid k's value from the start of its memory: kids lie one
// widest value apart.
static int32_t s_slot(const std::vector<sweep_kid> &kids, size_t k) {
  // Starting at 1 keeps the step nonzero. With widths 2 and 1 the step is 2, so kid 1 starts at
  // offset 2 and cannot overlap kid 0.
  int32_t widest = 1;
  for (const sweep_kid &kid : kids)
    widest = std::max(widest, kid.width);
  return static_cast<int32_t>(k) * widest;
}

// The number of W kids before kid k: a second W kid (both operands computed
// into W, one after the other) loads the byte after the first one's.
static uint32_t s_earlier_w(const std::vector<sweep_kid> &kids, size_t k) {
  uint32_t n = 0;
  for (size_t i = 0; i < k; i++)
    n += kids[i].where == oc::wreg ? 1 : 0;
  return n;
}

// Gives the data address where a sweep writes kid k's value. The cases have to agree with the
// locations prepare() puts in the records, or the rule would read other bytes than the sweep set.
// A result of 0 means the kid has no data memory, as for TBLPTR operands and constants, and
// sweep_values() then pokes nothing. An index past the kids throws.
uint32_t SweepTest::home(size_t k) const {
  auto slot = static_cast<uint32_t>(s_slot(kids_, k));
  switch (kids_.at(k).where) {
  case oc::ram8:
    return kNearSrc + slot;
  case oc::ram16:
    return kFarSrc + slot;
  case oc::stk:
    return kFrame + 4 + slot;
  case oc::fsr0:
    return kFsr0Data;
  case oc::marg:
    return kSweepPushed;
  case oc::wreg:
    return kSweepW + s_earlier_w(kids_, k);
  default:
    return 0;
  }
}

// The code of a kid that loads the register pair or triple at `low` with
// `address`, byte by byte through W.
static ocode *s_load_pointer(symbol_t *low, int bytes, uint32_t address) {
  // For a two-byte address 0x1234 this loads 0x34 into low, then 0x12 into low + 1. W is
  // overwritten and ends with the highest byte loaded.
  code_list code{1, "sweep.c"};
  for (int i = 0; i < bytes; i++) {
    code.add(ikr_MOVLW(static_cast<int32_t>((address >> (8 * i)) & 0xFF)));
    code.add(ikr_MOVWF(low, i));
  }
  return code.list;
}

// Builds and loads the rule's code once; the sweeps then call it again with new operand values, so
// this must succeed before any of them. The kids are kept because home() and sweep_values() place
// values by them.
bool SweepTest::prepare(int rule, pcodell_t *node, const std::vector<sweep_kid> &kids) {
  kids_ = kids;
  action_records in;
  // Records are counted apart from kids because a zero kid takes no record. For {zero, ram8} the
  // second kid fills record 0, yet its slot still comes from index 1, as it does in home().
  int k = 0;
  for (size_t i = 0; i < kids.size(); i++) {
    const sweep_kid &kid = kids[i];
    if (kid.where == oc::zero)
      continue;
    attrib_record &r = in.kid[k++];
    int32_t slot = s_slot(kids, i);
    switch (kid.where) {
    case oc::ram8:
      r.loc = {near_src, slot};
      break;
    case oc::ram16:
      r.loc = {far_src, slot};
      break;
    case oc::stk:
      r.loc = {nullptr, 4 + slot};
      break;
    case oc::fsr0:
      r.loc = {INDF0sym, 0};
      r.ilist = s_load_pointer(FSR0Lsym, 2, kFsr0Data);
      break;
    case oc::tblptr:
      r.ilist = s_load_pointer(TBLPTRLsym, 3, kRom);
      break;
    case oc::marg:
      // Pushes the value low byte first through POSTINC1. The source bytes at near_src + 8 must be
      // those home() names as kSweepPushed, since that is where a sweep writes the value.
      for (int32_t b = 0; b < kid.width; b++)
        r.ilist = objAppend(r.ilist, okrMovFFX(1, okr_file(near_src, 8 + b, false),
                                               okr_file(POSTINC1sym, 0, false), 1, "sweep.c"));
      break;
    case oc::wreg:
      // The kid's code loads W from data memory, so a sweep changes the operand by poking that
      // byte and needs no new code.
      r.ilist = objInst(ikr_opWF(MOVF, near_src, static_cast<int32_t>(kSweepW - kNearSrc + s_earlier_w(kids, i)),
                                 0),
                        1, "sweep.c");
      break;
    case oc::gcnst:
      r.gcnst.type = kid.kind;
      r.gcnst.offset = 0;
      r.icnst = kid.constant;
      if (kid.kind == RELOC_CONST) {
        r.gcnst.value = gcnst_symbol(address_symbol);
        // The constant goes into the symbol's address while the record's offset stays 0. It is
        // added to the base afresh each time, so constants of earlier calls do not add up. It must
        // be set before run() gets the code.
        bench->symbols().data["adr"] = kSweepAddress + static_cast<uint32_t>(kid.constant);
      } else {
        r.gcnst.value = gcnst_int(kid.constant);
      }
      break;
    default:
      break;
    }
  }
  // Clearing first and raising the flag just around run_action() limits the saved events to those
  // of this one action.
  clear_stack_events();
  stk_analysis_flag = 1;
  ocode *code = run_action(2, rule, node, in).own.ilist;
  stk_analysis_flag = 0;
  events = stack_events();
  clear_stack_events();
  start();
  return run(code);
}

// Each value is zero-extended on its way to sweep_values(), so the byte 0x80 arrives as
// 0x00000080. Any sign extension is left to the code under test.
sweep_outcome SweepTest::sweep(const std::vector<uint8_t> &values, bool carry, bool watch) {
  return sweep_words(std::vector<uint16_t>(values.begin(), values.end()), carry, watch);
}

sweep_outcome SweepTest::sweep_words(const std::vector<uint16_t> &values, bool carry, bool watch) {
  return sweep_values(std::vector<uint32_t>(values.begin(), values.end()), carry, watch);
}

// Runs the code prepare() loaded with one set of operand values. Values are matched to kids by
// index, so a constant or zero kid still takes up a position although its value is not used. A kid
// without a value keeps the bytes it had.
sweep_outcome SweepTest::sweep_values(const std::vector<uint32_t> &values, bool carry, bool watch) {
  sim::Core &core = bench->core();
  for (size_t k = 0; k < kids_.size() && k < values.size(); k++) {
    for (int32_t b = 0; b < kids_[k].width; b++) {
      // Bytes are stored low first: 0x1234 for a kid of width 2 puts 0x34 at its home and 0x12 one
      // above. Bits beyond the kid's width are dropped.
      auto byte = static_cast<uint8_t>(values[k] >> (8 * b));
      if (kids_[k].where == oc::tblptr)
        core.write_program_byte(kRom + static_cast<uint32_t>(b), byte);
      else if (uint32_t at = home(k))
        core.poke(at + static_cast<uint32_t>(b), byte);
    }
  }
  // The bytes a pushed argument goes to already hold it, so that only the
  // compare's own writes show.
  for (uint32_t b = 0; b < 4; b++)
    core.poke(kScratch + b, core.peek(kSweepPushed + b));
  // FSR0 and TBLPTR start 8 bytes past their operands, so the kid's code has to load them itself
  // for the right value to be read. FSR1 starts at the scratch bytes just filled, where a push
  // lands.
  core.set_fsr(0, static_cast<uint16_t>(kFsr0Data + 8));
  core.set_fsr(1, kScratch);
  core.set_fsr(2, kFrame);
  core.set_tblptr(kRom + 8);
  // With a random bank and random W, code that relies on a leftover value of either gives wrong
  // results in some runs.
  core.set_bsr(static_cast<uint8_t>(rng() % 16));
  core.set_w(static_cast<uint8_t>(rng()));
  // The mask 0x1E randomizes DC, Z, OV and N, and bit 0, the carry, is the caller's choice.
  core.set_status(static_cast<uint8_t>((rng() & 0x1E) | (carry ? 1 : 0)));
  constexpr uint32_t kSpecial = 0xF80;
  static std::array<uint8_t, kSpecial> before;
  // The snapshot comes after all the setup writes, so the comparison below shows what the called
  // code changed. Addresses from 0xF80 up are left out, and a byte rewritten with its old value
  // does not show.
  if (watch)
    for (uint32_t a = 0; a < kSpecial; a++)
      before[a] = core.peek(a);
  uint64_t cycles = core.cycles();
  sim::RunResult r = core.call(sim::OcodeBench::kOrigin);
  sweep_outcome out;
  out.cycles = core.cycles() - cycles;
  out.returned = r.stop == sim::Stop::Returned;
  // A run that does not return fails the test but still yields an outcome, so callers can look at
  // `returned` before using the rest.
  EXPECT_TRUE(out.returned) << sim::stop_name(r.stop) << " " << r.detail;
  out.status = core.status();
  out.w = core.w();
  out.fsr0 = core.fsr(0);
  out.fsr1 = core.fsr(1);
  out.tblptr = core.tblptr();
  if (watch)
    for (uint32_t a = 0; a < kSpecial; a++)
      if (core.peek(a) != before[a])
        out.changed.push_back({a, before[a], core.peek(a)});
  return out;
}

// Reads the operand classes from the rule's text between the first parenthesis and the last
// character, which must be the closing one. Spaces are not stripped, and a name missing from the
// table throws.
std::vector<sweep_kid> pattern_kids(int rule) {
  static const std::map<std::string, kid_class> classes = {{"v8ram8", oc::ram8},   {"s8ram8", oc::ram8},
                                                           {"v8ram16", oc::ram16}, {"v8stk_i", oc::stk},
                                                           {"rv8fsr0", oc::fsr0},  {"rv8tblptr", oc::tblptr},
                                                           {"marg8", oc::marg},    {"wreg", oc::wreg},
                                                           {"gcnst", oc::gcnst},   {"I_CNST8", oc::zero}};
  std::string text = _string[rule];
  std::string operands = text.substr(text.find('(') + 1);
  operands.pop_back();
  size_t comma = operands.find(',');
  if (comma == std::string::npos)
    return {{classes.at(operands)}};
  return {{classes.at(operands.substr(0, comma))}, {classes.at(operands.substr(comma + 1))}};
}

// The kid of one operand of a 16-bit pattern.
static sweep_kid s_word_kid(std::string text) {
  static const std::map<std::string, kid_class> classes = {
      {"v16ram8", oc::ram8},  {"s16ram8", oc::ram8},      {"v16ram16", oc::ram16},   {"v16stk_i", oc::stk},
      {"rv16fsr0", oc::fsr0}, {"rv16tblptr", oc::tblptr}, {"marg16", oc::marg},      {"gcnst", oc::gcnst},
      {"I_CNST16", oc::zero}, {"v8ram8", oc::ram8},       {"s8ram8", oc::ram8},      {"v8ram16", oc::ram16},
      {"v8stk_i", oc::stk},   {"rv8fsr0", oc::fsr0},      {"rv8tblptr", oc::tblptr}, {"marg8", oc::marg},
      {"wreg", oc::wreg},     {"wregZE", oc::wreg},       {"wregC", oc::wreg}};
  widen extend = widen::none;
  for (const char *prefix : {"I_C8TO16U(", "I_C8TO16S("}) {
    if (text.rfind(prefix, 0) == 0) {
      // Index 8 is the letter after "I_C8TO16". Taking 11 off the length removes the ten-character
      // prefix and the closing parenthesis, so "I_C8TO16U(v8ram8)" becomes "v8ram8".
      extend = prefix[8] == 'U' ? widen::zero : widen::sign;
      text = text.substr(10, text.size() - 11);
    }
  }
  if (text == "wregZE")
    extend = widen::zero;
  if (text == "wregC")
    extend = widen::carry;
  sweep_kid kid{classes.at(text)};
  // An extended operand is a single byte in memory. Constants have no bytes to store, and width 1
  // keeps them from widening the slots.
  kid.width = extend == widen::none && text != "I_CNST16" && text != "gcnst" ? 2 : 1;
  kid.extend = extend;
  return kid;
}

// Unlike pattern_kids(), this has to track parentheses, because an operand may be wrapped in a
// conversion. An I_cop16 call must span the whole argument, since its last character is dropped as
// the closing parenthesis.
std::vector<sweep_kid> word_pattern_kids(int rule) {
  std::string text = _string[rule];
  std::string operands = text.substr(text.find('(') + 1);
  operands.pop_back();
  bool masked = operands.rfind("I_cop16(", 0) == 0;
  if (masked)
    operands = operands.substr(8, operands.size() - 9);
  // The comma between the operands, outside any parentheses.
  int depth = 0;
  size_t comma = std::string::npos;
  for (size_t i = 0; i < operands.size() && comma == std::string::npos; i++) {
    depth += operands[i] == '(' ? 1 : operands[i] == ')' ? -1 : 0;
    if (operands[i] == ',' && depth == 0)
      comma = i;
  }
  if (comma == std::string::npos)
    return {s_word_kid(operands)};
  sweep_kid left = s_word_kid(operands.substr(0, comma)), right = s_word_kid(operands.substr(comma + 1));
  // A masked pattern yields one kid: the left operand, or the right one when the left is the
  // constant leaf.
  if (masked)
    return {left.where == oc::zero ? right : left};
  return {left, right};
}

std::vector<sweep_kid> wide_pattern_kids(int rule) {
  static const std::map<std::string, kid_class> classes = {{"ram8", oc::ram8},     {"ram16", oc::ram16},
                                                           {"stk_i", oc::stk},     {"fsr0", oc::fsr0},
                                                           {"tblptr", oc::tblptr}, {"marg24", oc::marg},
                                                           {"marg32", oc::marg},   {"gcnst", oc::gcnst},
                                                           {"icnst", oc::gcnst},   {"wregZE", oc::wreg},
                                                           {"wreg)", oc::wreg}};
  std::string text = _string[rule];
  // One width serves the whole rule: 3 bytes if "24" occurs anywhere in its text, otherwise 4.
  int32_t width = text.find("24") != std::string::npos ? 3 : 4;
  std::string operands = text.substr(text.find('(') + 1);
  operands.pop_back();
  size_t comma = operands.find(',');
  std::vector<std::string> parts = {operands.substr(0, comma)};
  if (comma != std::string::npos)
    parts.push_back(operands.substr(comma + 1));
  std::vector<sweep_kid> kids;
  for (const std::string &part : parts) {
    // No name in the table is the ending of another, so at most one matches. A part that matches
    // none stays a zero kid.
    sweep_kid kid{oc::zero};
    // The class whose name ends the operand's text.
    for (const auto &[name, where] : classes)
      if (part.size() >= name.size() && part.compare(part.size() - name.size(), name.size(), name) == 0)
        kid.where = where;
    if (part.rfind("I_CNST", 0) == 0)
      kid.where = oc::zero;
    // W holds one byte whatever the rule's width, so only operands in memory or pushed take 3 or
    // 4.
    kid.width = kid.where == oc::wreg || kid.where == oc::zero || kid.where == oc::gcnst ? 1 : width;
    kid.extend = part == "wregZE"                           ? widen::zero
                 : part.find("(wreg)") != std::string::npos ? widen::sign
                                                            : widen::none;
    kids.push_back(kid);
  }
  return kids;
}

// Gives the 16-bit value the operand stands for: 0x80 becomes 0x0080 with zero extension and
// 0xFF80 with sign extension. The carry form keeps nine bits; a sweep stores only the low eight,
// and bit 8 has to be given as its `carry` argument.
uint16_t widened(const sweep_kid &kid, uint16_t value) {
  switch (kid.extend) {
  case widen::zero:
    return value & 0xFF;
  case widen::sign:
    return static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(value & 0xFF)));
  case widen::carry:
    return value & 0x1FF;
  default:
    return value;
  }
}

const char *class_name(kid_class where) {
  // The names are indexed by the enumerator's value, so they must stay in the order of kid_class.
  static const char *const names[] = {"ram8", "ram16", "stk", "fsr0", "tblptr", "marg", "wreg", "gcnst", "zero"};
  return names[static_cast<int>(where)];
}
