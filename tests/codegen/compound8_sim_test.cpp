// The 8-bit compound assignments run on the simulator: every rule of
// x op= y, x *= y, x /= c and x %= c, for all 256 values of the object in
// each place it can lie, with special and random values of y (and every
// constant a constant rule stands for), must leave the object holding C's
// 8-bit result and the expression's value where the rule says it lies;
// the bit-fields of several bits must change only their own bits.
#include <cstdint>
#include <string>
#include <vector>

#include "action_sim.h"

#include "codegen/genkr.h"
#include "codegen/match.h"

namespace {

// What a rule's text says: its result class, operator, where the object
// lies and where the value lies (literal for a constant leaf).
struct shape {
  // Decides where value_holds() looks for the expression's value.
  std::string lhs;
  int32_t op;
  move_side object;
  move_side value;
  bool field; // a bit-field of several bits
};

// The class of an operand text.
move_side place_of(const std::string &text) {
  // The first match wins, so the order counts: "16" means a banked variable only in a text that
  // names no constant, W, pointer or frame slot, and whatever matches nothing is taken as access.
  auto has = [&](const char *s) { return text.find(s) != std::string::npos; };
  return has("I_CNST8")  ? move_side{okr_place::constant, move_form::literal}
         : has("wreg")   ? move_side{okr_place::w}
         : has("tblptr") ? move_side{okr_place::tblptr}
         : has("fsr0")   ? move_side{okr_place::fsr0}
         : has("stk_i")  ? move_side{okr_place::frame}
         : has("16")     ? move_side{okr_place::banked}
                         : move_side{okr_place::access};
}

// Takes apart a rule text of the form "result: OPERATOR(object,value)", so the tests need no
// second table of where operands lie. An operator missing from `ops` leaves `op` at 0.
shape read_shape(int rule) {
  std::string text = _string[rule];
  shape s{};
  s.lhs = text.substr(0, text.find(':'));
  std::string pattern = text.substr(text.find(": ") + 2);
  std::string name = pattern.substr(0, pattern.find('('));
  static const std::vector<std::pair<std::string, int32_t>> ops = {
      {"I_cop8A", I_cop8A},   {"I_SUB8A", I_SUB8A},   {"I_MUL8AS", I_MUL8AS}, {"I_MUL8AU", I_MUL8AU},
      {"I_DIV8AS", I_DIV8AS}, {"I_DIV8AU", I_DIV8AU}, {"I_MOD8AS", I_MOD8AS}, {"I_MOD8AU", I_MOD8AU},
  };
  for (const auto &[n, op] : ops)
    if (n == name)
      s.op = op;
  // The 2 stands for the parentheses, so the pattern must end with the closing one. Splitting at
  // the last comma keeps a comma inside the object's text with the object.
  std::string inner = pattern.substr(name.size() + 1, pattern.size() - name.size() - 2);
  size_t comma = inner.rfind(',');
  s.object = place_of(inner.substr(0, comma));
  s.value = place_of(inner.substr(comma + 1));
  s.field = inner.find("rvbitf") != std::string::npos;
  return s;
}

// The constants a special-constant rule stands for.
std::vector<uint32_t> powers(uint32_t from = 1) {
  // The counter is wider than a byte: after 0x80 it becomes 0x100 and ends the loop, where an
  // 8-bit one would wrap to 0 and go on for ever.
  std::vector<uint32_t> v;
  for (uint32_t p = from; p <= 0x80; p <<= 1)
    v.push_back(p);
  return v;
}
std::vector<uint32_t> negated_powers(uint32_t to = 0x80) {
  // Gives 0xFF, 0xFE, 0xFC and so on down to 0x80. With `to` at 0x40 the list ends at 0xC0,
  // leaving out 0x80, which is its own negative in eight bits.
  std::vector<uint32_t> v;
  for (uint32_t p = 1; p <= to; p <<= 1)
    v.push_back((0x100 - p) & 0xFF);
  return v;
}
std::vector<uint32_t> one_clear() {
  std::vector<uint32_t> v;
  for (uint32_t p : powers())
    v.push_back(0xFF ^ p);
  return v;
}
std::vector<uint32_t> all_bytes() {
  std::vector<uint32_t> v;
  for (uint32_t c = 0; c < 256; c++)
    v.push_back(c);
  return v;
}

// Rules of constants, with their sub-operator (I_cop8A) and constants.
struct constant_rows {
  // Means something for I_cop8A alone; rows of other operators have 0, and the operator itself is
  // read from the rule's text.
  uint32_t cop;
  std::vector<uint32_t> constants;
  std::vector<int> rules;
};

const std::vector<constant_rows> &constant_rules() {
  // Each rule of a row runs with each constant of the row, so rules may share a row only if they
  // accept the same constants. A rule's check would stop the test on any other. The two frame
  // loops take all 256 constants, which makes 65536 runs for each of them.
  static const std::vector<constant_rows> rows = {
      {B_OR, powers(), {2472, 2486, 2500, 2522, 2540}},
      {B_OR, {0xFF}, {2473, 2474, 2487, 2488, 2501, 2502, 2523, 2524, 2541, 2542}},
      {B_OR, {0}, {2475, 2489, 2503, 2525, 2536, 2543}},
      {B_ADD, {1}, {2476, 2490, 2504, 2526, 2544}},
      {B_ADD, {0xFF}, {2477, 2491, 2505, 2527, 2545}},
      {B_ADD, {0}, {2478, 2492, 2506, 2528, 2537, 2546}},
      {B_XOR, powers(), {2479, 2493, 2507, 2529, 2547}},
      {B_XOR, {0xFF}, {2480, 2494, 2508, 2530, 2548}},
      {B_XOR, {0}, {2481, 2495, 2509, 2531, 2538, 2549}},
      {B_AND, one_clear(), {2482, 2496, 2510, 2532, 2550}},
      {B_AND, {0}, {2483, 2484, 2497, 2498, 2511, 2520, 2533, 2534, 2551, 2552}},
      {B_AND, {0xFF}, {2485, 2499, 2521, 2535, 2539, 2553}},
      {B_AND, all_bytes(), {2459}},
      {B_OR, all_bytes(), {2460}},
      {0, {0xFF}, {2568, 2571, 2574, 2577, 2580}},
      {0, {1}, {2569, 2572, 2575, 2578, 2581}},
      {0, {0}, {2570, 2573, 2576, 2579, 2582, 2583}},
      {0, powers(), {2606, 2607, 2608, 2609, 2610, 2638, 2639, 2640, 2641, 2642}},
      {0, negated_powers(), {2611, 2612, 2613, 2614, 2615, 2645}},
      {0, negated_powers(0x40), {2643, 2644, 2646, 2647}},
      {0, {1}, {2648, 2649, 2650, 2651, 2652, 2668, 2669, 2670, 2671, 2672}},
      {0, {0xFF}, {2653, 2654, 2655, 2656, 2657}},
      {0, powers(), {2658, 2659, 2660, 2661, 2662}},
      {0, {1, 0xFF}, {2663, 2664, 2665, 2666, 2667}},
      {0, powers(2), {2673, 2674, 2675, 2676, 2677}},
  };
  return rows;
}

// check_rule() generates a rule's code once and runs it for every object value, comparing memory,
// the expression's value and the pointers after each run; value_holds() judges the value by the
// rule's result class.
class Compound8SimTest : public ActionSimTest {
protected:
  static constexpr int32_t kObjectSlot = 2;

  // Runs rule `rule` (shape `s`, sub-operator `cop`, constant `c` for a
  // constant rule) for every object value with the operands `ys` (one
  // per run, cycling; ignored for a constant rule); false after a failure.
  bool check_rule(int rule, const shape &s, uint32_t cop, uint32_t c, const std::vector<uint32_t> &ys) {
    start();
    action_records in;
    uint32_t object = destination(s.object, kObjectSlot, in.kid[0]);
    // Stays 0 when the value is in W or a constant, and the loop then stores no operand in memory.
    uint32_t value_address = 0;
    if (!s.value.at(okr_place::w) && !s.value.at(okr_place::constant, move_form::literal))
      value_address = operand_address(s.value, in.kid[1]);
    pcodell_t *node = tree_node(s.op, tree_node(I_NOP),
                                s.value.at(okr_place::constant, move_form::literal) ? byte_leaf(c)
                                                                                    : tree_node(I_NOP));
    node->data.expr.cop = cop;
    action_records out = run_action(2, rule, node, in);
    // The code is loaded on the first run only; the later ones repeat it with new data.
    bool loaded = false;
    for (uint32_t x = 0; x < 256; x++) {
      for (uint32_t y : ys) {
        if (s.value.at(okr_place::constant, move_form::literal))
          y = c;
        // The run before has overwritten the object, so x is put back each time.
        put_byte(s.object, object, x);
        if (s.value.at(okr_place::w))
          bench->core().set_w(static_cast<uint8_t>(y));
        else if (value_address)
          put_byte(s.value, value_address, y);
        // Random bank and flags expose a rule that relies on a bank it did not select or a carry
        // it did not set.
        bench->core().set_bsr(static_cast<uint8_t>(rng() % 16));
        bench->core().set_status(static_cast<uint8_t>(rng() & 0x1F));
        if (!(loaded ? rerun() : run(out.own.ilist)))
          return false;
        loaded = true;
        uint32_t expected = compound8_result(s.op, cop, x, y);
        // An object behind TBLPTR lies in program memory, so it is read there to see that the
        // write-back happened.
        uint32_t got = s.object.at(okr_place::tblptr) ? bench->core().program_byte(object)
                                                      : bench->core().peek(object);
        if (got != expected || !value_holds(s, out.own, expected) || bench->core().fsr(0) != kFsr0Data ||
            bench->core().tblptr() != kRom) {
          ADD_FAILURE() << "x = " << x << " y = " << y << ": object " << got << ", expected " << expected;
          return false;
        }
        // A constant rule has c built into its code, so further operands would repeat the same
        // run.
        if (s.value.at(okr_place::constant, move_form::literal))
          break;
      }
    }
    return true;
  }

  // Whether the expression's value lies where the result class says.
  bool value_holds(const shape &s, const attrib_record &own, uint32_t expected) {
    sim::Core &core = bench->core();
    const std::string &lhs = s.lhs;
    // The caller has already compared the object's contents, so for a value that is the object
    // only the location in the record remains to be checked.
    if (lhs == "v8ram8" || lhs == "v8ram16")
      return own.loc.sym == (s.object.at(okr_place::banked) ? far_dst : near_dst) && own.loc.offset == 0;
    if (lhs == "v8stk_i")
      return own.loc.offset == kObjectSlot;
    if (lhs == "rv8fsr0" || lhs == "rv8tblptr")
      return true; // the object itself, behind the pointer checked
    if (lhs == "tablat")
      return core.tablat() == expected;
    // Only the low byte counts, so a record holding -1 is as good as one holding 0xFF.
    if (lhs == "icnst")
      return static_cast<uint32_t>(own.icnst & 0xFF) == expected;
    if (lhs == "prodl")
      return (core.prod() & 0xFF) == expected;
    // This class promises the zero flag as well as W, while plain wreg below promises W alone.
    if (lhs == "wreg_Z")
      return core.w() == expected && core.flag(sim::kZ) == (expected == 0);
    return core.w() == expected; // wreg
  }
};

TEST_F(Compound8SimTest, EveryRuleOfAByteValueGivesCsResult) {
  // The rules from 2648 on all take constants and are covered by the table in constant_rules().
  for (int rule = 2456; rule <= 2647; rule++) {
    shape s = read_shape(rule);
    if (s.value.at(okr_place::constant, move_form::literal) || s.field)
      continue;
    SCOPED_TRACE(_string[rule]);
    std::vector<uint32_t> ys = {
        0, 1, 0x7F, 0x80, 0xFF, static_cast<uint32_t>(rng() & 0xFF), static_cast<uint32_t>(rng() & 0xFF)};
    // Counts through the sub-operators, so their values must run from B_ADD to B_XOR without a
    // gap; operators other than I_cop8A get a single pass.
    for (uint32_t cop = B_ADD; cop <= (s.op == I_cop8A ? B_XOR : B_ADD); cop++) {
      SCOPED_TRACE(cop);
      if (!check_rule(rule, s, cop, 0, ys))
        return;
    }
  }
}

TEST_F(Compound8SimTest, EveryConstantRuleGivesCsResultForEachOfItsConstants) {
  int count = 0;
  for (const constant_rows &row : constant_rules()) {
    for (int rule : row.rules) {
      shape s = read_shape(rule);
      // Stops at a rule number entered in the table by mistake whose value is not a constant.
      ASSERT_EQ(s.value, sides::literal) << rule;
      SCOPED_TRACE(_string[rule]);
      for (uint32_t c : row.constants) {
        SCOPED_TRACE(c);
        if (!check_rule(rule, s, row.cop, c, {0}))
          return;
      }
      count++;
    }
  }
  // Every constant rule but the one-bit fields' is in a row.
  int constant_rules = 0;
  // Only the totals are compared, so each rule must stand in just one row of the table. Rules 2512
  // to 2519 are left out as the one-bit fields.
  for (int rule = 2456; rule <= 2677; rule++) {
    shape s = read_shape(rule);
    if (s.value.at(okr_place::constant, move_form::literal) && (rule < 2512 || rule > 2519))
      constant_rules++;
  }
  EXPECT_EQ(count, constant_rules);
}

TEST_F(Compound8SimTest, FieldsOfSeveralBitsChangeOnlyTheirOwnBits) {
  struct field_case {
    int32_t shift, width;
    bool is_signed;
  };
  // The cases include the whole byte, a single signed bit at the top, and fields touching either
  // end, where masks and shifts have their limits.
  const field_case fields[] = {{0, 1, false}, {2, 3, true}, {2, 3, false}, {0, 8, true},
                               {4, 4, true},  {7, 1, true}, {1, 6, false}, {3, 5, true}};
  const std::vector<int> rules = {2465, 2466, 2467, 2468, 2561, 2562, 2563, 2564,
                                  2590, 2591, 2592, 2593, 2622, 2623, 2624, 2625};
  for (int rule : rules) {
    shape s = read_shape(rule);
    ASSERT_TRUE(s.field) << rule;
    for (const field_case &fc : fields) {
      for (uint32_t cop = B_ADD; cop <= (s.op == I_cop8A ? B_XOR : B_ADD); cop++) {
        SCOPED_TRACE(std::string(_string[rule]) + " field " + std::to_string(fc.shift) + "/" +
                     std::to_string(fc.width) + (fc.is_signed ? " signed" : "") + " cop " + std::to_string(cop));
        start();
        action_records in;
        in.kid[0].bitf.offset = fc.shift;
        in.kid[0].bitf.width = fc.width;
        in.kid[0].bitf.flags = fc.is_signed ? 1 : 0;
        uint32_t object = destination(s.object, 0, in.kid[0]);
        uint32_t value_address = operand_address(s.value, in.kid[1]);
        pcodell_t *node = tree_node(s.op, tree_node(I_NOP), tree_node(I_NOP));
        node->data.expr.cop = cop;
        action_records out = run_action(2, rule, node, in);
        // Ones over the field's width before shifting: 7 for width 3, 0xFF for width 8.
        uint32_t m = (1u << fc.width) - 1;
        bool loaded = false;
        for (uint32_t x = 0; x < 256; x++) {
          for (uint32_t y : {static_cast<uint32_t>(rng() & 0xFF), x * 7 & 0xFF}) {
            put_byte(s.object, object, x);
            put_byte(s.value, value_address, y);
            bench->core().set_bsr(static_cast<uint8_t>(rng() % 16));
            if (!(loaded ? rerun() : run(out.own.ilist)))
              return;
            loaded = true;
            // The expected values are worked out independently of the generated code. For the
            // signed field 2/3, x = 0x14 holds 5, which sign-extends to 0xFD. Adding y = 1 gives
            // 0xFE, cut to 6; the byte becomes 0x18 and W must hold 0xFE.
            uint32_t fv = (x >> fc.shift) & m;
            if (fc.is_signed && (fv >> (fc.width - 1)) & 1)
              fv |= 0xFF ^ m;
            uint32_t nv = compound8_result(s.op, cop, fv, y) & m;
            uint32_t byte = (x & ~(m << fc.shift) & 0xFF) | (nv << fc.shift);
            uint32_t w = fc.is_signed && (nv >> (fc.width - 1)) & 1 ? (nv | (0xFF ^ m)) & 0xFF : nv;
            uint32_t got = s.object.at(okr_place::tblptr) ? bench->core().program_byte(object)
                                                          : bench->core().peek(object);
            // W is compared too, because these rules give the field's new value there, extended to
            // a byte according to its sign.
            if (got != byte || bench->core().w() != w) {
              ADD_FAILURE() << "byte " << x << " y " << y << ": byte " << got << " W " << int(bench->core().w())
                            << ", expected " << byte << " W " << w;
              return;
            }
          }
        }
      }
    }
  }
}

} // namespace
