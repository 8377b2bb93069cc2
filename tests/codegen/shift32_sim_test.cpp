// The 24- and 32-bit shift actions run on the simulator: every rule of the
// shift rule file shifts random values by the counts 0 to 33 and 255 (its
// one count for the rules written for one), from and into places at a
// random byte offset, and the result, the bytes around it, and where FSR0,
// TBLPTR and FSR1 are left are checked against the dialect: a count in W or
// in a byte variable is taken modulo 32 where a helper loop counts it, the
// whole byte where the rule counts a frame byte (and in a few 32-bit rules
// of its own); a constant of 0 or of the width or more changes nothing.
#include <cstdint>
#include "std_regex.h"
#include <set>
#include <string>
#include <vector>

#include "action_sim.h"

#include "translate/pcodell.h"

namespace {

// Where kid 0's value lies, and whether the rule shifts it there.
enum class place : uint8_t { access, banked, fsr0, tblptr };

// A rule of the shift rule file, read from its text.
struct shift_rule {
  int rule = 0;
  int32_t op = 0;
  bool left = false;
  int n = 0;               // bytes
  bool in_place = false;   // the object itself is shifted
  bool dst_banked = false; // a copy into a banked target
  place src = place::access;
  std::string count; // wreg, v8ram8, v8ram16, v8stk_i, icnst or I_CNST8
  std::string text;
};

// The rules whose loops count a count byte as it is (not modulo 32) although
// it lies outside the frame.
const std::set<int> kWholeByteCounts = {3607, 3637, 3638, 3640};

// The rules of the 24- and 32-bit shift rule file whose count is a
// nonterminal or a constant leaf.
std::vector<shift_rule> shift_rules() {
  static const std::regex shift("I_SH([LR])(24|32)(A?)");
  static const std::regex word("[A-Za-z0-9_]+");
  std::vector<shift_rule> rules;
  for (const auto &[n, g] : grammar_rules()) {
    rule_parts parts = split_rule(n);
    std::smatch m;
    if (g.file != "genkr-shift32" || parts.operands.size() != 2 || !std::regex_match(parts.op, m, shift) ||
        !std::regex_match(parts.operands[1], word))
      continue;
    shift_rule r;
    r.rule = n;
    const std::string &lhs = g.lhs, &kid0 = parts.operands[0], &name = parts.op;
    r.text = lhs + ": " + g.pattern;
    r.left = m[1].str() == "L";
    r.n = m[2].str() == "24" ? 3 : 4;
    r.in_place = !m[3].str().empty() || lhs == "tmp32";
    r.dst_banked = !r.in_place && lhs.find("ram16") != std::string::npos;
    if (kid0.find("fsr0") != std::string::npos)
      r.src = place::fsr0;
    else if (kid0.find("tblptr") != std::string::npos)
      r.src = place::tblptr;
    else if (kid0.find("ram16") != std::string::npos || kid0.find("RAM16") != std::string::npos ||
             kid0 == "tmp32")
      r.src = place::banked;
    else
      r.src = place::access;
    r.count = parts.operands[1];
    static const std::pair<const char *, int32_t> ops[] = {{"I_SHL24", I_SHL24},   {"I_SHR24", I_SHR24},
                                                           {"I_SHL24A", I_SHL24A}, {"I_SHR24A", I_SHR24A},
                                                           {"I_SHL32", I_SHL32},   {"I_SHR32", I_SHR32},
                                                           {"I_SHL32A", I_SHL32A}, {"I_SHR32A", I_SHR32A}};
    for (const auto &[text, op] : ops)
      if (name == text)
        r.op = op;
    rules.push_back(r);
  }
  return rules;
}

// v (n bytes) shifted by s in C, zeros entering.
uint32_t shifted(uint32_t v, int n, bool left, uint32_t s) {
  if (s >= 8u * n)
    return 0;
  uint64_t r = left ? static_cast<uint64_t>(v) << s : v >> s;
  return static_cast<uint32_t>(r) & mask_of(n);
}

class Shift32SimTest : public ActionSimTest {
protected:
  // The address of a data place at byte offset `off` (its variable in the
  // record), or of program memory.
  uint32_t locate(place where, bool is_source, int32_t off, attrib_record &record) {
    switch (where) {
    case place::access:
      record.loc = {is_source ? near_src : near_dst, off};
      return (is_source ? kNearSrc : kNear) + off;
    case place::banked:
      record.loc = {is_source ? far_src : far_dst, off};
      return (is_source ? kFarSrc : kFar) + off;
    case place::fsr0:
      return kFsr0Data;
    default:
      return kRom;
    }
  }
  void put(place where, uint32_t address, int n, uint32_t v) {
    if (where == place::tblptr)
      for (int i = 0; i < n; i++)
        bench->core().write_program_byte(address + i, static_cast<uint8_t>(v >> (8 * i)));
    else
      put_data(address, n, v);
  }
  uint32_t get(place where, uint32_t address, int n) {
    return where == place::tblptr ? get_rom(address, n) : get_data(address, n);
  }
  // Places the count c as the rule's count kid describes it.
  void place_count(const shift_rule &r, uint32_t c, attrib_record &kid) {
    if (r.count == "wreg") {
      bench->core().set_w(static_cast<uint8_t>(c));
    } else if (r.count == "v8ram8") {
      kid.loc = {near_src, 12};
      bench->core().poke(kNearSrc + 12, static_cast<uint8_t>(c));
    } else if (r.count == "v8ram16") {
      kid.loc = {far_src, 12};
      bench->core().poke(kFarSrc + 12, static_cast<uint8_t>(c));
    } else if (r.count == "v8stk_i") {
      kid.loc = {nullptr, 6};
      bench->core().poke(kFrame + 6, static_cast<uint8_t>(c));
    } else {
      kid.icnst = static_cast<int32_t>(c);
    }
  }
  // The count the shift runs by for the count c: modulo 32 for a helper's
  // loop, the whole byte for the rules' own loops, a constant as it is.
  static uint32_t effective(const shift_rule &r, uint32_t c) {
    if (r.count == "icnst" || r.count == "I_CNST8")
      return c >= 8u * r.n ? 0 : c; // a constant of the width or more: nothing
    if (r.count == "v8stk_i" || kWholeByteCounts.count(r.rule))
      return c & 0xFF;
    return c & 31;
  }
  // Where FSR0 or TBLPTR ends, as bytes past the value's byte 0.
  static uint32_t pointer_end(const shift_rule &r, uint32_t c) {
    if (!r.in_place)
      return r.rule == 3607 ? 3 : r.n;
    if (r.count == "icnst" && r.left && c == 8)
      return r.src == place::fsr0 ? 3 : r.n - 1;
    return 0;
  }
  // Runs the rule once for the count c on a random value and checks what it
  // left.
  void check(const shift_rule &r, uint32_t c) {
    start();
    int32_t off = static_cast<int32_t>(rng() % 4);
    uint32_t v = value(r.n);
    action_records in;
    uint32_t object = locate(r.src, !r.in_place, off, in.kid[0]);
    if (r.src == place::fsr0 || r.src == place::tblptr)
      object = locate(r.src, true, 0, in.kid[0]);
    put(r.src, object, r.n, v);
    place_count(r, c, in.kid[1]);
    uint32_t target = object;
    place where = r.src;
    if (!r.in_place) {
      int32_t doff = static_cast<int32_t>(rng() % 4);
      where = r.dst_banked ? place::banked : place::access;
      target = locate(where, false, doff, in.own);
    }
    // The bytes just below and above the result must keep their values.
    uint32_t below = get(where, target - 1, 1), above = get(where, target + r.n, 1);
    pcodell_t *node = tree_node(r.op, nullptr, r.count == "I_CNST8" ? byte_leaf(c) : nullptr);
    action_records out = run_action(2, r.rule, node, in);
    SCOPED_TRACE("rule " + std::to_string(r.rule) + " " + r.text + " count " + std::to_string(c) + " value " +
                 std::to_string(v) + " offset " + std::to_string(off));
    if (!run(out.own.ilist))
      return;
    EXPECT_EQ(get(where, target, r.n), shifted(v, r.n, r.left, effective(r, c)));
    EXPECT_EQ(get(where, target - 1, 1), below);
    EXPECT_EQ(get(where, target + r.n, 1), above);
    if (r.in_place && (r.src == place::access || r.src == place::banked)) {
      EXPECT_EQ(out.own.loc.sym, in.kid[0].loc.sym);
      EXPECT_EQ(out.own.loc.offset, in.kid[0].loc.offset);
    }
    sim::Core &core = bench->core();
    uint32_t moved = pointer_end(r, c);
    bool unchanged = r.count == "icnst" && (c == 0 || c >= 8u * r.n);
    if (unchanged)
      moved = 0;
    EXPECT_EQ(core.fsr(0), kFsr0Data + (r.src == place::fsr0 ? moved : 0));
    EXPECT_EQ(core.tblptr(), kRom + (r.src == place::tblptr ? moved : 0));
    EXPECT_EQ(core.fsr(1), kScratch);
    EXPECT_EQ(core.fsr(2), kFrame);
  }
};

TEST_F(Shift32SimTest, EveryShiftRuleGivesTheDialectsResultForCountsUpTo33And255) {
  std::vector<shift_rule> rules = shift_rules();
  ASSERT_EQ(rules.size(), 117u);
  std::vector<uint32_t> counts;
  for (uint32_t c = 0; c <= 33; c++)
    counts.push_back(c);
  counts.push_back(255);
  counts.push_back(0xFFFFFFFF); // a constant -1: nothing; a run-time 255
  for (const shift_rule &r : rules) {
    if (r.count == "I_CNST8") {
      // Written for one count: 16 for rule 3616, 8 for the others.
      for (int round = 0; round < kRounds; round++)
        check(r, r.rule == 3616 ? 16 : 8);
      continue;
    }
    for (uint32_t c : counts)
      check(r, c);
  }
}

} // namespace
