// The traditional grammar's own 8-bit compound assignments run on the
// simulator in the traditional mode with the math library's traps: for
// each rule, every destination value in the place its text names (access
// and banked RAM, a frame slot at offset 0 or at offsets on both sides of
// the frame base, the byte at FSR0, program memory; one-bit fields at
// every bit, fields of widths 1 to 7 at every bit offset, signed and
// unsigned) against special and random operands, and every constant its
// cost test lets it stand for (read from the grammar's rule files), must
// leave C's 8-bit value in the destination and as the expression's value
// where the rule's class says, leave the operand's own byte alone, and
// leave FSR0, FSR1, FSR2 and TBLPTR where they were. With a library that
// changes nothing but its results, the code changes no data byte but the
// destination, its scratch copy and the library registers it loads (the
// bytes after __AARGB0 and __REMB0 among those it keeps).
#include <gtest/gtest.h>

#include <map>
#include <random>
#include "std_regex.h"
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"
#include "sim_mathlib.h"
#include "sim_ocode.h"
#include "sim_sfr.h"
#include "sim_values.h"
#include "traditional_kids.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "translate/pcodell.h"

namespace {

constexpr uint32_t kNear = 0x020;    // n: an access destination
constexpr uint32_t kNearSrc = 0x024; // m: an access operand
constexpr uint32_t kFar = 0x324;     // f: a banked destination
constexpr uint32_t kFarSrc = 0x2F0;  // s: a banked operand
constexpr uint32_t kFsr0Data = 0x400;
constexpr uint32_t kFrame = 0x480;
constexpr uint32_t kStack = 0x600;
constexpr uint32_t kRom = 0x8000;
constexpr uint32_t kRam = 0xF60; // data memory below the special registers
constexpr int32_t kOperandSlot = 2;

// Where a rule's destination lies.
enum class dst : uint8_t {
  access,
  banked,
  stk0,
  stk,
  fsr0,
  tblptr,
  field_fsr0,
  field_tblptr, // several bits
  bit_stk,
  bit_banked,
  bit_access,
  bit_fsr0, // one bit
};
// Where its operand lies.
enum class opd : uint8_t { access, banked, stk0, stk, fsr0, tblptr, w, barg, literal };

// A rule's text read: its result class, operator, places, and the
// sub-operator and constants its cost test admits.
struct shape {
  std::string lhs;
  int32_t op = 0;
  dst object = dst::access;
  opd value = opd::literal;
  int32_t cop = -1;                // the sub-operator tested, -1: any
  std::vector<uint32_t> constants; // a constant rule's admitted constants
};

dst dest_of(const std::string &t) {
  static const std::vector<std::pair<std::string, dst>> kinds = {{"I_IND8RAM8(pram8)", dst::access},
                                                                 {"I_IND8RAM16(pram16)", dst::banked},
                                                                 {"I_IND8RAM16(pstk0)", dst::stk0},
                                                                 {"I_IND8RAM16(pstk)", dst::stk},
                                                                 {"rv8fsr0", dst::fsr0},
                                                                 {"rv8tblptr", dst::tblptr},
                                                                 {"rvbitffsr0", dst::field_fsr0},
                                                                 {"rvbitftblptr", dst::field_tblptr},
                                                                 {"I_IND8RAM16(bitfonestk)", dst::bit_stk},
                                                                 {"I_IND8RAM16(bitfoneram16)", dst::bit_banked},
                                                                 {"I_IND8RAM8(bitfoneram8)", dst::bit_access},
                                                                 {"rvbitfonefsr0", dst::bit_fsr0}};
  for (const auto &[text, kind] : kinds)
    if (text == t)
      return kind;
  ADD_FAILURE() << "destination " << t;
  return dst::access;
}

opd operand_of(const std::string &t) {
  static const std::vector<std::pair<std::string, opd>> kinds = {
      {"s8ram8", opd::access}, {"v8ram8", opd::access},  {"v8ram16", opd::banked},   {"v8stk0", opd::stk0},
      {"v8stk", opd::stk},     {"rv8fsr0", opd::fsr0},   {"rv8tblptr", opd::tblptr}, {"wreg", opd::w},
      {"barg8", opd::barg},    {"I_CNST8", opd::literal}};
  for (const auto &[text, kind] : kinds)
    if (text == t)
      return kind;
  ADD_FAILURE() << "operand " << t;
  return opd::literal;
}

bool is_pow2(uint32_t c) { return c != 0 && (c & (c - 1)) == 0; }

// The constants a cost-test term admits (its byte argument R), all 256 for
// none.
bool admits(const std::string &term, uint32_t c) {
  size_t both = term.find('&');
  if (both != std::string::npos)
    return admits(term.substr(0, both), c) && admits(term.substr(both + 1), c);
  static const std::regex equal("byte_eq\\(R,(0x[0-9A-Fa-f]+|[0-9]+)\\)");
  static const std::regex negated("negpow2_shl8_cost\\(R,([0-9])\\)");
  std::smatch m;
  if (std::regex_match(term, m, equal))
    return c == std::stoul(m[1].str(), nullptr, 0);
  if (term == "byte_pow2(R)" || term == "pow2_shl8_cost(R)" || term == "pow2_shr8_cost(R)")
    return is_pow2(c);
  if (term == "byte_one_zero(R)")
    return is_pow2(c ^ 0xFF);
  if (term == "byte_log2_plus1(R)")
    return true;
  if (std::regex_match(term, m, negated))
    return is_pow2((0x100 - c) & 0xFF) && ((0x100 - c) & 0xFF) <= (1u << std::stoi(m[1].str()));
  if (term == "byte_below(R,0x80)")
    return c < 0x80;
  if (term == "byte_above(R,0x7F)")
    return c > 0x7F;
  if (term == "byte_one_or_ff(R)")
    return c == 1 || c == 0xFF;
  if (term == "byte_pow2_above1(R)")
    return is_pow2(c) && c > 1;
  if (term == "byte_odd(R)")
    return true; // the even constants are tried too: they leave the field
  if (term == "structure_named(LL)")
    return true; // no constant's test: the fields here lie in named structures
  ADD_FAILURE() << "cost test " << term;
  return false;
}

// The cost tests of the traditional rules that fail to a penalty or drop
// the rule, by rule number, as the generator read them.
std::map<int, std::string> cost_tests() {
  std::map<int, std::string> tests;
  for (const auto &[n, r] : grammar_rules())
    if (!r.test.empty() && (r.mode == "else" || r.mode.empty()) &&
        (r.file == "genkr-cop8" || r.file == "genkr-sub" || r.file == "genkr-mul" || r.file == "genkr-divassign"))
      tests[n] = r.test;
  return tests;
}

shape read_shape(int rule) {
  static const std::map<int, std::string> tests = cost_tests();
  rule_parts parts = split_rule(rule);
  shape s;
  s.lhs = parts.lhs;
  static const std::vector<std::pair<std::string, int32_t>> ops = {
      {"I_cop8A", I_cop8A},   {"I_SUB8A", I_SUB8A},   {"I_MUL8AS", I_MUL8AS}, {"I_MUL8AU", I_MUL8AU},
      {"I_DIV8AS", I_DIV8AS}, {"I_DIV8AU", I_DIV8AU}, {"I_MOD8AS", I_MOD8AS}, {"I_MOD8AU", I_MOD8AU}};
  for (const auto &[name, op] : ops)
    if (name == parts.op)
      s.op = op;
  EXPECT_NE(s.op, 0) << parts.op;
  s.object = dest_of(parts.operands.at(0));
  s.value = operand_of(parts.operands.at(1));
  std::string test;
  auto found = tests.find(rule);
  if (found != tests.end())
    test = found->second;
  static const std::regex cop_test("^cop_is\\(\\.,B_(ADD|AND|OR|XOR)\\)&?");
  std::smatch m;
  if (std::regex_search(test, m, cop_test)) {
    const std::string name = m[1].str();
    s.cop = name == "ADD" ? B_ADD : name == "AND" ? B_AND : name == "OR" ? B_OR : B_XOR;
    test = m.suffix().str();
  }
  if (s.value == opd::literal)
    for (uint32_t c = 0; c < 256; c++)
      if (test.empty() || admits(test, c))
        s.constants.push_back(c);
  return s;
}

bool is_division(int32_t op) { return op == I_DIV8AS || op == I_DIV8AU || op == I_MOD8AS || op == I_MOD8AU; }

// My rules: those of the 8-bit compound assignments that are the
// traditional grammar's own.
std::vector<int> own_rules() {
  std::vector<int> rules;
  auto add = [&](int from, int to) {
    for (int r = from; r <= to; r++)
      rules.push_back(r);
  };
  add(2153, 2153), add(2156, 2166), add(2168, 2168), add(2170, 2174), add(2179, 2186), add(2189, 2190);
  add(2219, 2254), add(2288, 2288), add(2291, 2299), add(2301, 2301), add(2303, 2307), add(2312, 2315);
  add(2318, 2319), add(2326, 2331);
  for (int base : {0, 48}) {
    add(2341 + base, 2346 + base), add(2349 + base, 2350 + base), add(2357 + base, 2358 + base);
    add(2361 + base, 2366 + base), add(2369 + base, 2370 + base), add(2373 + base, 2374 + base);
    add(2377 + base, 2378 + base), add(2383 + base, 2384 + base);
  }
  add(2435, 2456), add(2459, 2460), add(2465, 2466), add(2469, 2490), add(2493, 2494);
  add(2497, 2548), add(2551, 2552), add(2555, 2576), add(2579, 2580), add(2585, 2586);
  return rules;
}

class TraditionalAssign8SimTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    m = make_variable("m", NEAR_RANGE);
    bench.symbols().data["n"] = kNear;
    bench.symbols().data["m"] = kNearSrc;
    bench.symbols().data["f"] = kFar;
    bench.symbols().data["s"] = kFarSrc;
  }
  static uint32_t reg(const char *name) { return sim::math_register_addresses().at(name); }

  // Random data memory and registers, the pointers at their places.
  void start() {
    sim::Core &core = bench.core();
    reset_with_junk(core, rng, kRam);
    for (uint32_t i = 0; i < 16; i++)
      core.write_program_byte(kRom + i, static_cast<uint8_t>(rng()));
    reset_registers();
  }
  void reset_registers() {
    sim::Core &core = bench.core();
    core.set_w(static_cast<uint8_t>(rng()));
    core.set_bsr(static_cast<uint8_t>(rng() % 16));
    core.set_status(static_cast<uint8_t>(rng() & 0x1F));
    core.set_fsr(0, kFsr0Data);
    core.set_fsr(1, kStack);
    core.set_fsr(2, kFrame);
    core.set_tblptr(kRom);
  }
  // The destination's record and address (in program memory for TBLPTR).
  uint32_t destination(dst where, int32_t k, attrib_record &record) {
    switch (where) {
    case dst::access:
    case dst::bit_access:
      record.loc = {n, 0};
      return kNear;
    case dst::banked:
    case dst::bit_banked:
      record.loc = {f, 0};
      return kFar;
    case dst::stk0:
      record.loc = {nullptr, 0};
      return kFrame;
    case dst::stk:
    case dst::bit_stk:
      record.loc = {nullptr, k};
      return kFrame + k;
    case dst::fsr0:
    case dst::field_fsr0:
    case dst::bit_fsr0:
      return kFsr0Data;
    default:
      return kRom;
    }
  }
  // The operand's record and address (0 for W, a literal, none).
  uint32_t operand(opd where, attrib_record &record) {
    switch (where) {
    case opd::access:
      record.loc = {m, 0};
      return kNearSrc;
    case opd::banked:
      record.loc = {s, 0};
      return kFarSrc;
    case opd::stk0:
      record.loc = {nullptr, 0};
      return kFrame;
    case opd::stk:
      record.loc = {nullptr, kOperandSlot};
      return kFrame + kOperandSlot;
    case opd::fsr0:
      return kFsr0Data;
    case opd::tblptr:
      return kRom;
    case opd::barg:
      return reg("__BARGB0");
    default:
      return 0;
    }
  }
  void put(bool rom, uint32_t address, uint32_t v) {
    if (rom)
      bench.core().write_program_byte(address, static_cast<uint8_t>(v));
    else
      bench.core().poke(address, static_cast<uint8_t>(v));
  }
  uint8_t get(bool rom, uint32_t address) {
    return rom ? bench.core().program_byte(address) : bench.core().peek(address);
  }
  // Runs the code (laying `list` out first unless it is `loaded`); false
  // after a failure, with the pointers checked.
  bool run(const ocode *list, bool loaded) {
    sim::RunResult r = loaded ? bench.core().call(sim::OcodeBench::kOrigin) : bench.run(list);
    EXPECT_EQ(r.stop, sim::Stop::Returned) << r.detail;
    if (r.stop != sim::Stop::Returned)
      return false;
    sim::Core &core = bench.core();
    if (core.fsr(0) != kFsr0Data || core.fsr(1) != kStack || core.fsr(2) != kFrame || core.tblptr() != kRom) {
      ADD_FAILURE() << "FSR0 " << core.fsr(0) << " FSR1 " << core.fsr(1) << " FSR2 " << core.fsr(2) << " TBLPTR "
                    << core.tblptr();
      return false;
    }
    return true;
  }
  // Whether the expression's value lies where the result class says.
  bool value_holds(const shape &sh, const attrib_record &own, const attrib_record &object, uint32_t expected) {
    sim::Core &core = bench.core();
    const std::string &lhs = sh.lhs;
    if (lhs == "v8ram8" || lhs == "v8ram16")
      return own.loc.sym == object.loc.sym && own.loc.offset == object.loc.offset;
    if (lhs == "v8stk0")
      return own.loc.sym == nullptr && own.loc.offset == 0;
    if (lhs == "v8stk")
      return own.loc.sym == nullptr && own.loc.offset == object.loc.offset;
    if (lhs == "rv8fsr0" || lhs == "rv8tblptr")
      return true; // the destination itself, behind the pointer checked
    if (lhs == "tablat")
      return core.tablat() == expected;
    if (lhs == "icnst")
      return static_cast<uint32_t>(own.icnst & 0xFF) == expected;
    if (lhs == "prodl")
      return (core.prod() & 0xFF) == expected;
    if (lhs == "aarg8")
      return core.peek(reg("__AARGB0")) == expected;
    if (lhs == "rem8")
      return core.peek(reg("__REMB0")) == expected;
    if (lhs == "wreg_Z")
      return core.w() == expected && core.flag(sim::kZ) == (expected == 0);
    ADD_FAILURE() << "result class " << lhs;
    return false;
  }
  // The operands a whole-byte rule is tried with.
  std::vector<uint32_t> operands(int32_t op) {
    std::vector<uint32_t> ys = {1, 2, 3, 7, 0x7F, 0x80, 0x81, 0xFE, 0xFF};
    if (!is_division(op))
      ys.push_back(0);
    for (int i = 0; i < 3; i++)
      ys.push_back((rng() % 255) + 1);
    return ys;
  }

  // A whole-byte rule for every destination value with each operand (a
  // constant rule with each of its constants); false after a failure.
  bool check_byte_rule(int rule, const shape &sh, int32_t k) {
    std::vector<uint32_t> ys = sh.value == opd::literal ? sh.constants : operands(sh.op);
    if (is_division(sh.op))
      std::erase(ys, 0u); // divisors not 0
    std::vector<uint32_t> cops;
    if (sh.cop >= 0)
      cops = {static_cast<uint32_t>(sh.cop)};
    else if (sh.op == I_cop8A)
      cops = {B_ADD, B_AND, B_OR, B_XOR};
    else
      cops = {0};
    bool rom = sh.object == dst::tblptr;
    for (uint32_t cop : cops) {
      // A constant rule's code depends on its constant: laid out per
      // constant; the others once per sub-operator.
      for (size_t j = 0; j < (sh.value == opd::literal ? ys.size() : 1); j++) {
        start();
        action_records in;
        uint32_t object = destination(sh.object, k, in.kid[0]);
        uint32_t address = operand(sh.value, in.kid[1]);
        bool operand_rom = sh.value == opd::tblptr;
        pcodell_t *node = tree_node(sh.op, tree_node(I_NOP),
                                    sh.value == opd::literal ? byte_leaf(ys[j]) : tree_node(I_NOP));
        node->data.expr.cop = cop;
        in.own.icnst = 0x5A;
        action_records out = run_action(2, rule, node, in);
        bool loaded = false;
        for (uint32_t x = 0; x < 256; x++)
          for (size_t i = 0; i < ys.size(); i++) {
            if (sh.value == opd::literal && i != j)
              continue;
            uint32_t y = ys[i];
            reset_registers();
            put(rom, object, x);
            if (sh.value == opd::w)
              bench.core().set_w(static_cast<uint8_t>(y));
            else if (address)
              put(operand_rom, address, y);
            if (!run(out.own.ilist, loaded))
              return false;
            loaded = true;
            uint32_t expected = compound8_result(sh.op, cop, x, y);
            uint32_t got = get(rom, object);
            bool operand_kept = !address || sh.value == opd::barg || get(operand_rom, address) == y;
            if (got != expected || !value_holds(sh, out.own, in.kid[0], expected) || !operand_kept) {
              ADD_FAILURE() << "cop " << cop << " x " << x << " y " << y << ": destination " << got
                            << ", expected " << expected << (operand_kept ? "" : ", the operand changed");
              return false;
            }
          }
      }
    }
    return true;
  }

  // A one-bit field at each bit for every byte value with each sub-operator
  // and a choice of constants.
  bool check_one_bit_rule(int rule, const shape &sh, int32_t k) {
    std::vector<uint32_t> cs = {0, 1, 2, 3, 0xFE, 0xFF, static_cast<uint32_t>(rng() & 0xFF)};
    bool rom = false;
    for (uint32_t cop :
         sh.op == I_cop8A ? std::vector<uint32_t>{B_ADD, B_AND, B_OR, B_XOR} : std::vector<uint32_t>{0})
      for (int32_t bit = 0; bit < 8; bit++)
        for (uint32_t c : cs) {
          start();
          action_records in;
          uint32_t object = destination(sh.object, k, in.kid[0]);
          in.kid[0].bitf = {bit, 1, 0};
          pcodell_t *node = tree_node(sh.op, tree_node(I_NOP), byte_leaf(c));
          node->data.expr.cop = cop;
          action_records out = run_action(2, rule, node, in);
          bool loaded = false;
          for (uint32_t x = 0; x < 256; x++) {
            reset_registers();
            put(rom, object, x);
            if (!run(out.own.ilist, loaded))
              return false;
            loaded = true;
            uint32_t old = (x >> bit) & 1;
            uint32_t now = (sh.op == I_SUB8A ? old - c : compound8_result(I_cop8A, cop, old, c)) & 1;
            uint32_t expected = (x & ~(1u << bit)) | (now << bit);
            if (get(rom, object) != expected) {
              ADD_FAILURE() << "cop " << cop << " bit " << bit << " c " << c << " x " << x << ": "
                            << int(get(rom, object)) << ", expected " << expected;
              return false;
            }
            if (sh.lhs != "stmt" && (out.own.loc.sym != in.kid[0].loc.sym || out.own.bitf.offset != bit)) {
              ADD_FAILURE() << "the field's place";
              return false;
            }
          }
        }
    return true;
  }

  // A field of several bits of each width at each offset, signed and not,
  // for every byte value with each divisor: only the field's bits change,
  // to C's value cut to the width, and W holds the new field value
  // (sign-extended for a signed field, whose dividend is sign-extended
  // whatever the operator).
  bool check_field_rule(int rule, const shape &sh) {
    bool rom = sh.object == dst::field_tblptr;
    std::vector<uint32_t> ys = operands(sh.op);
    for (int32_t width = 1; width <= 7; width++)
      for (int32_t shift = 0; shift + width <= 8; shift++)
        for (bool is_signed : {false, true}) {
          start();
          action_records in;
          uint32_t object = destination(sh.object, 0, in.kid[0]);
          in.kid[0].bitf = {shift, width, is_signed ? 1 : 0};
          uint32_t address = operand(sh.value, in.kid[1]);
          action_records out = run_action(2, rule, tree_node(sh.op, tree_node(I_NOP), tree_node(I_NOP)), in);
          uint32_t mask = (1u << width) - 1;
          bool loaded = false;
          for (uint32_t x = 0; x < 256; x++)
            for (uint32_t y : ys) {
              reset_registers();
              put(rom, object, x);
              put(false, address, y);
              if (!run(out.own.ilist, loaded))
                return false;
              loaded = true;
              uint32_t fv = (x >> shift) & mask;
              if (is_signed && ((fv >> (width - 1)) & 1))
                fv |= 0xFF ^ mask;
              uint32_t nv = compound8_result(sh.op, 0, fv, y) & mask;
              uint32_t byte = (x & ~(mask << shift) & 0xFF) | (nv << shift);
              uint32_t w = is_signed && ((nv >> (width - 1)) & 1) ? (nv | (0xFF ^ mask)) : nv;
              if (get(rom, object) != byte || bench.core().w() != w || get(false, address) != y) {
                ADD_FAILURE() << "width " << width << " at " << shift << (is_signed ? " signed" : "") << " byte "
                              << x << " y " << y << ": byte " << int(get(rom, object)) << " W "
                              << int(bench.core().w()) << ", expected " << byte << " W " << w;
                return false;
              }
            }
        }
    return true;
  }

  sim::OcodeBench bench{false, 13};
  std::mt19937 rng{95};
  symbol_t *m = nullptr;
};

class EveryOwnRule : public TraditionalAssign8SimTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryOwnRule, GivesCsValueInTheDestinationAndWhereItsClassSays) {
  int rule = GetParam();
  shape sh = read_shape(rule);
  SCOPED_TRACE(split_rule(rule).lhs + " rule " + std::to_string(rule));
  switch (sh.object) {
  case dst::field_fsr0:
  case dst::field_tblptr:
    check_field_rule(rule, sh);
    return;
  case dst::bit_stk:
    for (int32_t k : {5, -3})
      if (!check_one_bit_rule(rule, sh, k))
        return;
    return;
  case dst::bit_banked:
  case dst::bit_access:
  case dst::bit_fsr0:
    check_one_bit_rule(rule, sh, 0);
    return;
  case dst::stk:
    for (int32_t k : {5, -3})
      if (!check_byte_rule(rule, sh, k))
        return;
    return;
  default:
    check_byte_rule(rule, sh, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Assign8, EveryOwnRule, ::testing::ValuesIn(own_rules()),
                         [](const ::testing::TestParamInfo<int> &info) { return std::to_string(info.param); });

TEST_F(TraditionalAssign8SimTest, TheRulesCoverThePartsRulesAndEachConstantRuleAdmitsSomeConstant) {
  std::vector<int> rules = own_rules();
  EXPECT_EQ(rules.size(), 270u);
  for (int rule : rules) {
    shape sh = read_shape(rule);
    if (sh.value == opd::literal) {
      EXPECT_FALSE(sh.constants.empty()) << rule;
    }
  }
  // Read from the grammar: x *= -2^n takes 0x80 signed only.
  EXPECT_EQ(read_shape(2383).constants.size(), 8u);
  EXPECT_EQ(read_shape(2431).constants.size(), 7u);
  EXPECT_EQ(read_shape(2525).constants.size(), 128u);
}

// A library that computes the quotient and the remainder of the magnitudes
// (with the quotient's sign) and changes nothing else.
void s_clean_division(sim::Core &core, bool is_signed) {
  const auto &regs = sim::math_register_addresses();
  uint32_t a = core.peek(regs.at("__AARGB0")), b = core.peek(regs.at("__BARGB0"));
  uint32_t q = 0xFF, r = a;
  if (b != 0) {
    if (is_signed) {
      int32_t x = static_cast<int8_t>(a), y = static_cast<int8_t>(b);
      int32_t rest = (x < 0 ? -x : x) % (y < 0 ? -y : y);
      q = static_cast<uint32_t>(x / y) & 0xFF;
      r = static_cast<uint32_t>((x < 0) != (y < 0) ? -rest : rest) & 0xFF;
    } else {
      q = a / b;
      r = a % b;
    }
  }
  core.poke(regs.at("__AARGB0"), static_cast<uint8_t>(q));
  core.poke(regs.at("__REMB0"), static_cast<uint8_t>(r));
}

TEST_F(TraditionalAssign8SimTest, TheCodeChangesNoDataByteButTheDestinationItsCopyAndTheRegistersItLoads) {
  for (const char *name : {"FXD0808S", "FXD0808U"}) {
    bool is_signed = name[7] == 'S';
    bench.core().set_trap(bench.routines().at(name), name,
                          [is_signed](sim::Core &core, std::string &) { s_clean_division(core, is_signed); });
  }
  const std::vector<uint32_t> allowed = {kStack, reg("__AARGB0"), reg("__BARGB0"), reg("__REMB0")};
  for (int rule : own_rules()) {
    shape sh = read_shape(rule);
    SCOPED_TRACE(rule);
    bool field = sh.object == dst::field_fsr0 || sh.object == dst::field_tblptr;
    start();
    action_records in;
    uint32_t object = destination(sh.object, 5, in.kid[0]);
    if (field)
      in.kid[0].bitf = {2, 3, 1};
    else if (sh.object >= dst::bit_stk)
      in.kid[0].bitf = {4, 1, 0};
    operand(sh.value, in.kid[1]);
    uint32_t c = sh.value == opd::literal ? sh.constants[rng() % sh.constants.size()] : 0;
    pcodell_t *node = tree_node(sh.op, tree_node(I_NOP), byte_leaf(c));
    node->data.expr.cop = sh.cop >= 0 ? sh.cop : B_XOR;
    if (sh.value == opd::barg || (is_division(sh.op) && sh.value != opd::literal))
      bench.core().poke(operand(sh.value, in.kid[1]), 0x83); // a divisor not 0
    if (sh.value == opd::w)
      bench.core().set_w(0x83);
    std::vector<uint8_t> before = data_bytes(bench.core(), kRam);
    sim::RunResult r = bench.run(run_action(2, rule, node, in).own.ilist);
    ASSERT_EQ(r.stop, sim::Stop::Returned) << r.detail;
    ASSERT_TRUE(kept_but(bench.core(), before, [&](uint32_t a) {
      bool may = (a == object && sh.object != dst::tblptr && sh.object != dst::field_tblptr);
      for (uint32_t x : allowed)
        may |= a == x;
      return may;
    }));
  }
}

} // namespace
