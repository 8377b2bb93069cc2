// The support-library rules and the float rules run on the simulator with
// the library's host traps: whole assignment statements x = a op b reduced
// by the matcher, with random operands read from access RAM, banked RAM,
// the stack frame, through a pointer and from program memory, and the
// result stored into a global. Division, remainder and multiplication of
// every width and sign, float arithmetic, compares, the test against zero
// and every conversion are compared with the host's C arithmetic, and FSR1
// and FSR2 must be back where they were after each statement.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "action_harness.h"
#include "action_sim.h"
#include "fixture.h"
#include "sim_float.h"
#include "sim_ocode.h"

#include "codegen/genkr.h"
#include "driver/cmdline.h"
#include "front/const.h"
#include "translate/pcodell.h"

namespace {

constexpr uint32_t kResult = 0x330; // bank 3
constexpr uint32_t kResultNear = 0xF78;

// Where an operand lies; a constant only ever as the right operand.
enum class place { access, banked, frame, pointer, rom, constant };
constexpr place kPlaces[] = {place::access, place::banked, place::frame, place::pointer, place::rom};

const char *place_name(place p) {
  static const char *const names[] = {"access", "banked", "frame", "pointer", "rom", "constant"};
  return names[static_cast<int>(p)];
}

// Per width (index bytes - 1): the integer constant's operator and type.
constexpr int32_t kCnst[] = {I_CNST8, I_CNST16, I_CNST24, I_CNST32};
constexpr uint32_t kCnstType[] = {CONST_UCHAR, CONST_UINT, CONST_USHORTLONG, CONST_ULONG};

// Per width (index bytes - 1): the indirections and the assignment.
constexpr int32_t kIndRam8[] = {I_IND8RAM8, I_IND16RAM8, I_IND24RAM8, I_IND32RAM8};
constexpr int32_t kIndRam16[] = {I_IND8RAM16, I_IND16RAM16, I_IND24RAM16, I_IND32RAM16};
constexpr int32_t kIndRom16[] = {I_IND8ROM16, I_IND16ROM16, I_IND24ROM16, I_IND32ROM16};
constexpr int32_t kMov[] = {I_MOV8, I_MOV16, I_MOV24, I_MOV32};

int64_t extend(uint32_t v, int n) {
  int shift = 64 - 8 * n;
  return static_cast<int64_t>(static_cast<uint64_t>(v) << shift) >> shift;
}

using sim::bits_float;
using sim::float_bits;

// The bench of the action tests (FSR2 at kFrame, FSR1 at kScratch) with
// two operands of each place and a banked and an access result.
class MlibSimTest : public ActionSimTest {
protected:
  void SetUp() override {
    ActionSimTest::SetUp();
    // Two of each place: the left operand's and the right one's.
    const char *const suffix[] = {"l", "r"};
    for (int side = 0; side < 2; side++) {
      std::string s = suffix[side];
      near_vars[side] = make_variable(("n" + s).c_str(), NEAR_RANGE);
      far_vars[side] = make_variable(("f" + s).c_str(), FAR_RANGE);
      locals[side] = make_variable(("l" + s).c_str(), NEAR_RANGE);
      locals[side]->data.var.offset = 2 + 8 * side;
      pointers[side] = make_variable(("p" + s).c_str(), FAR_RANGE);
      tables[side] = make_variable(("t" + s).c_str(), FAR_RANGE);
      bench->symbols().data["n" + s] = near_address(side);
      bench->symbols().data["f" + s] = far_address(side);
      bench->symbols().data["p" + s] = 0x2A0 + 4 * side;
      bench->symbols().program["t" + s] = rom_address(side);
    }
    result = make_variable("res", FAR_RANGE);
    result_near = make_variable("resn", NEAR_RANGE);
    bench->symbols().data["res"] = kResult;
    bench->symbols().data["resn"] = kResultNear;
  }
  void TearDown() override {
    stack_multi_bank_flag = 0;
    ActionSimTest::TearDown();
  }
  static uint32_t near_address(int side) { return 0xF60 + 8 * side; }
  static uint32_t far_address(int side) { return side ? 0x2F0 : 0x324; }
  static uint32_t pointee(int side) { return 0x400 + 0x10 * side; }
  static uint32_t rom_address(int side) { return 0x8000 + 0x10 * side; }

  static pcodell_t *id(int32_t op, symbol_t *sym) {
    pcodell_t *leaf = tree_node(op);
    leaf->data.expr.var.sym = sym;
    return leaf;
  }
  static pcodell_t *sized(pcodell_t *node, int n) {
    node->size = n;
    return node;
  }
  // Places the n-byte value v as operand `side` lying at `where` and
  // returns the tree that reads it; a constant of 4 bytes is a float's
  // when `is_float`.
  pcodell_t *operand(place where, int side, int n, uint32_t v, bool is_float = false) {
    switch (where) {
    case place::constant: {
      pcodell_t *c = sized(tree_node(is_float ? I_CNSTF : kCnst[n - 1]), n);
      c->data.expr.cnst.value.type = is_float ? static_cast<uint32_t>(CONST_FLOAT) : kCnstType[n - 1];
      c->data.expr.cnst.value.value.word = v;
      return c;
    }
    case place::access:
      put_data(near_address(side), n, v);
      return sized(tree_node(kIndRam8[n - 1], id(I_IDRAM8, near_vars[side])), n);
    case place::banked:
      put_data(far_address(side), n, v);
      return sized(tree_node(kIndRam16[n - 1], id(I_IDRAM16, far_vars[side])), n);
    case place::frame:
      put_data(kFrame + static_cast<uint32_t>(locals[side]->data.var.offset), n, v);
      return sized(tree_node(kIndRam16[n - 1], id(I_IDSTK, locals[side])), n);
    case place::pointer:
      put_data(0x2A0 + 4 * side, 2, pointee(side));
      put_data(pointee(side), n, v);
      return sized(tree_node(kIndRam16[n - 1], sized(tree_node(I_IND16RAM16, id(I_IDRAM16, pointers[side])), 2)),
                   n);
    default: // rom
      for (int i = 0; i < n; i++)
        bench->core().write_program_byte(rom_address(side) + i, static_cast<uint8_t>(v >> (8 * i)));
      return sized(tree_node(kIndRom16[n - 1], id(I_IDROM16, tables[side])), n);
    }
  }
  // x = value, x the n-byte result global (banked, or in the access bank).
  pcodell_t *store(int n, pcodell_t *value, bool near) {
    pcodell_t *target = near ? sized(tree_node(kIndRam8[n - 1], id(I_IDRAM8, result_near)), n)
                             : sized(tree_node(kIndRam16[n - 1], id(I_IDRAM16, result)), n);
    return sized(tree_node(kMov[n - 1], target, value), n);
  }
  // Runs the code, which must hold `rule`, and checks that FSR1 and FSR2
  // are back; false when it failed.
  bool run_code(const ocode *code, int rule) {
    std::vector<int> rules = rules_of(code);
    EXPECT_NE(std::find(rules.begin(), rules.end(), rule), rules.end())
        << rule << " not in " << ::testing::PrintToString(rules);
    sim::RunResult r = bench->run(code);
    EXPECT_EQ(r.stop, sim::Stop::Returned) << sim::stop_name(r.stop) << " " << r.detail;
    EXPECT_EQ(bench->core().fsr(1), kScratch);
    EXPECT_EQ(bench->core().fsr(2), kFrame);
    return !::testing::Test::HasFailure();
  }
  // Reduces the statement, runs it as `run_code` does and returns the
  // n-byte result; false when it failed.
  bool run_statement(pcodell_t *statement, int rule, int n, bool near, uint32_t &out) {
    if (!run_code(reduce_tree(statement), rule))
      return false;
    out = get_data(near ? kResultNear : kResult, n);
    return true;
  }
  // A random float: small integers, fractions, large and tiny magnitudes
  // of either sign, and zeros of both signs.
  float random_float() {
    switch (rng() % 6) {
    case 0:
      return static_cast<float>(static_cast<int>(rng() % 201) - 100);
    case 1:
      return (rng() % 2 ? -0.0f : 0.0f);
    case 2:
      return std::ldexp(static_cast<float>(rng() % 0x1000000), static_cast<int>(rng() % 80) - 40) *
             (rng() % 2 ? -1.0f : 1.0f);
    default:
      return static_cast<float>(static_cast<int32_t>(rng())) / 65536.0f;
    }
  }

  symbol_t *near_vars[2]{}, *far_vars[2]{}, *locals[2]{}, *pointers[2]{}, *tables[2]{};
  symbol_t *result = nullptr, *result_near = nullptr;
};

// An integer library operation: its operator, width, sign and rule.
struct integer_op {
  int32_t op;
  int n;
  bool is_signed;
  char kind; // '/', '%', '*'
  int rule;
};

const std::vector<integer_op> &integer_ops() {
  static const std::vector<integer_op> all = {
      {I_DIV8S, 1, true, '/', 4123},   {I_DIV8U, 1, false, '/', 4124},  {I_MOD8S, 1, true, '%', 4125},
      {I_MOD8U, 1, false, '%', 4126},  {I_MUL16S, 2, true, '*', 4175},  {I_MUL16U, 2, false, '*', 4176},
      {I_DIV16S, 2, true, '/', 4177},  {I_DIV16U, 2, false, '/', 4178}, {I_MOD16S, 2, true, '%', 4179},
      {I_MOD16U, 2, false, '%', 4180}, {I_MUL24S, 3, true, '*', 4221},  {I_MUL24U, 3, false, '*', 4222},
      {I_DIV24S, 3, true, '/', 4223},  {I_DIV24U, 3, false, '/', 4224}, {I_MOD24S, 3, true, '%', 4225},
      {I_MOD24U, 3, false, '%', 4226}, {I_MUL32S, 4, true, '*', 4268},  {I_MUL32U, 4, false, '*', 4269},
      {I_DIV32S, 4, true, '/', 4270},  {I_DIV32U, 4, false, '/', 4271}, {I_MOD32S, 4, true, '%', 4272},
      {I_MOD32U, 4, false, '%', 4273},
  };
  return all;
}

// C's result of a op b on n-byte operands, in n bytes; false for the cases
// C leaves undefined (a zero divisor, the most negative value over -1).
bool c_result(const integer_op &o, uint32_t a, uint32_t b, uint32_t &out) {
  uint32_t mask = mask_of(o.n);
  if (o.kind == '*') {
    out = (a * b) & mask;
    return true;
  }
  if (b == 0)
    return false;
  if (o.is_signed) {
    int64_t x = extend(a, o.n), y = extend(b, o.n);
    if (y == -1 && x == -(int64_t{1} << (8 * o.n - 1)))
      return false;
    out = static_cast<uint32_t>(o.kind == '/' ? x / y : x % y) & mask;
  } else {
    out = (o.kind == '/' ? a / b : a % b) & mask;
  }
  return true;
}

TEST_F(MlibSimTest, IntegerDivisionRemainderAndProductAgreeWithC) {
  for (const integer_op &o : integer_ops()) {
    std::vector<place> rights(std::begin(kPlaces), std::end(kPlaces));
    // A constant divisor; a product by a constant has rules of its own.
    if (o.kind != '*')
      rights.push_back(place::constant);
    for (place left : kPlaces) {
      for (place right : rights) {
        for (int round = 0; round < 3; round++) {
          uint32_t a = value(o.n), b = value(o.n), expected = 0;
          if (!c_result(o, a, b, expected))
            continue;
          // Divisors with rules of their own: 1, 2, all ones, 0x100 and
          // the powers of two of a byte.
          bool special = b <= 2 || b == mask_of(o.n) || b == 0x100 || (o.n == 1 && (b & (b - 1)) == 0);
          if (right == place::constant && special)
            continue;
          start();
          bool near = round == 1;
          pcodell_t *op = sized(tree_node(o.op, operand(left, 0, o.n, a), operand(right, 1, o.n, b)), o.n);
          SCOPED_TRACE("rule " + std::to_string(o.rule) + " " + place_name(left) + " op " + place_name(right) +
                       " a " + std::to_string(a) + " b " + std::to_string(b));
          uint32_t got = 0;
          if (!run_statement(store(o.n, op, near), o.rule, o.n, near, got))
            return;
          ASSERT_EQ(got, expected);
        }
      }
    }
  }
}

TEST_F(MlibSimTest, AFrameAddressAsAnOperandIsFsr2PlusTheIndex) {
  // &local / d with local at frame offset k: FSR2 + k divided by d. On a
  // stack that may span banks the carry reaches the high byte.
  symbol_t *slot = make_variable("slot", NEAR_RANGE);
  for (int multi_bank : {0, 1}) {
    stack_multi_bank_flag = multi_bank;
    for (int32_t k : {0, 1, 90}) {
      slot->data.var.offset = k;
      uint16_t frame = multi_bank ? 0x5F0 : kFrame;
      for (int round = 0; round < 4; round++) {
        uint32_t d = 1 + rng() % 300;
        start();
        bench->core().set_fsr(2, frame);
        pcodell_t *op = sized(tree_node(I_DIV16U, sized(id(I_IDSTK, slot), 2), operand(place::banked, 1, 2, d)),
                              2);
        ocode *code = reduce_tree(store(2, op, false));
        std::vector<int> rules = rules_of(code);
        EXPECT_NE(std::find(rules.begin(), rules.end(), 4171), rules.end()) << ::testing::PrintToString(rules);
        sim::RunResult r = bench->run(code);
        ASSERT_EQ(r.stop, sim::Stop::Returned) << r.detail;
        EXPECT_EQ(get_data(kResult, 2), (frame + static_cast<uint32_t>(k)) / d) << k << " " << multi_bank;
        EXPECT_EQ(bench->core().fsr(1), kScratch);
      }
    }
  }
}

// A float operation: its operator, the rule, and C's result.
struct float_op {
  int32_t op;
  int rule;
  float (*value)(float, float);
};

TEST_F(MlibSimTest, FloatArithmeticIsLeftOpRightInSinglePrecision) {
  const std::vector<float_op> ops = {
      {I_ADDF, 4316, [](float x, float y) { return x + y; }},
      {I_SUBF, 4317, [](float x, float y) { return x - y; }},
      {I_MULF, 4318, [](float x, float y) { return x * y; }},
      {I_DIVF, 4319, [](float x, float y) { return x / y; }},
  };
  for (const float_op &o : ops) {
    for (place left : kPlaces) {
      for (place right : kPlaces) {
        for (int round = 0; round < 3; round++) {
          float x = random_float(), y = random_float();
          volatile float expected = o.value(x, y);
          start();
          // Now and then a float constant on the right.
          place r = round == 1 && left == place::banked ? place::constant : right;
          pcodell_t *op = sized(tree_node(o.op, operand(left, 0, 4, float_bits(x)),
                                          operand(r, 1, 4, float_bits(y), true)),
                                4);
          SCOPED_TRACE("rule " + std::to_string(o.rule) + " " + place_name(left) + " " + place_name(right) + " " +
                       std::to_string(x) + ", " + std::to_string(y));
          uint32_t got = 0;
          if (!run_statement(store(4, op, round == 2), o.rule, 4, round == 2, got))
            return;
          if (std::isnan(expected))
            ASSERT_TRUE(std::isnan(bits_float(got)));
          else
            ASSERT_EQ(got, float_bits(expected));
        }
      }
    }
  }
}

TEST_F(MlibSimTest, FloatComparesLeaveOneOrZeroAndTheTestFindsNonZero) {
  struct compare_op {
    int32_t op;
    int rule;
    bool (*value)(float, float);
  };
  const std::vector<compare_op> ops = {
      {I_LTF, 4323, [](float x, float y) { return x < y; }},
      {I_GTF, 4324, [](float x, float y) { return x > y; }},
      {I_EQF, 4325, [](float x, float y) { return x == y; }},
  };
  for (const compare_op &o : ops) {
    for (place left : kPlaces) {
      for (int round = 0; round < 8; round++) {
        float x = random_float(), y = round % 3 == 0 ? x : round == 4 ? -x : random_float();
        place right = kPlaces[rng() % 5];
        start();
        pcodell_t *op = sized(tree_node(o.op, operand(left, 0, 4, float_bits(x)),
                                        operand(right, 1, 4, float_bits(y))),
                              1);
        SCOPED_TRACE("rule " + std::to_string(o.rule) + " " + std::to_string(x) + ", " + std::to_string(y));
        uint32_t got = 0;
        if (!run_statement(store(1, op, round % 2 == 1), o.rule, 1, round % 2 == 1, got))
          return;
        ASSERT_EQ(got, o.value(x, y) ? 1u : 0u);
      }
    }
  }
  // x != 0.0 stored as a 16-bit value through the test's flag.
  for (int round = 0; round < 24; round++) {
    float x = round % 4 == 0 ? (round % 8 == 0 ? -0.0f : 0.0f) : random_float();
    start();
    pcodell_t *test = sized(tree_node(I_TSTF, operand(kPlaces[round % 5], 0, 4, float_bits(x))), 4);
    attrib_record own{};
    own.loc = {result, 0};
    attrib_record out = reduce_into(test, 63 /* rv16ram16 */, own);
    std::vector<int> rules = rules_of(out.ilist);
    EXPECT_NE(std::find(rules.begin(), rules.end(), 4326), rules.end()) << ::testing::PrintToString(rules);
    sim::RunResult r = bench->run(out.ilist);
    ASSERT_EQ(r.stop, sim::Stop::Returned) << r.detail;
    EXPECT_EQ(get_data(kResult, 2), x != 0.0f ? 1u : 0u) << x;
    EXPECT_EQ(bench->core().fsr(1), kScratch);
  }
}

TEST_F(MlibSimTest, ConversionsBetweenIntegersAndFloatsAgreeWithC) {
  // Integer to float, each width and sign.
  struct to_float {
    int32_t op;
    int n;
    bool is_signed;
    int rule;
  };
  const std::vector<to_float> to = {
      {I_C8STOF, 1, true, 4304},   {I_C8UTOF, 1, false, 4305},  {I_C16STOF, 2, true, 4306},
      {I_C16UTOF, 2, false, 4307}, {I_C24STOF, 3, true, 4308},  {I_C24UTOF, 3, false, 4309},
      {I_C32STOF, 4, true, 4310},  {I_C32UTOF, 4, false, 4311},
  };
  for (const to_float &c : to) {
    for (int round = 0; round < 10; round++) {
      uint32_t v = value(c.n);
      place from = kPlaces[round % 5];
      start();
      pcodell_t *op = sized(tree_node(c.op, operand(from, 0, c.n, v)), 4);
      uint32_t got = 0;
      SCOPED_TRACE("rule " + std::to_string(c.rule) + " " + place_name(from) + " " + std::to_string(v));
      if (!run_statement(store(4, op, round % 2 == 0), c.rule, 4, round % 2 == 0, got))
        return;
      float expected = c.is_signed ? static_cast<float>(extend(v, c.n)) : static_cast<float>(v);
      ASSERT_EQ(got, float_bits(expected));
    }
  }
  // Float to integer, truncated toward zero, for values that a signed or an
  // unsigned integer of the width holds.
  struct from_float {
    int32_t op;
    int n;
    int rule;
  };
  const std::vector<from_float> from = {{I_CFTO8, 1, 4312},
                                        {I_CFTO16, 2, 4313},
                                        {I_CFTO24, 3, 4314},
                                        {I_CFTO32, 4, 4315}};
  for (const from_float &c : from) {
    for (int round = 0; round < 12; round++) {
      double top = std::ldexp(1.0, 8 * c.n);
      // Between -top/2 and top, with a fraction.
      double wide = (static_cast<double>(rng()) / 4294967296.0) * 1.5 * top - top / 2;
      float x = round < 4 ? static_cast<float>(static_cast<int>(rng() % 41) - 20) + 0.75f
                          : static_cast<float>(wide);
      if (static_cast<double>(x) >= top || static_cast<double>(x) < -top / 2)
        continue;
      place where = kPlaces[round % 5];
      start();
      pcodell_t *op = sized(tree_node(c.op, operand(where, 0, 4, float_bits(x))), c.n);
      uint32_t got = 0;
      SCOPED_TRACE("rule " + std::to_string(c.rule) + " " + place_name(where) + " " + std::to_string(x));
      if (!run_statement(store(c.n, op, round % 2 == 1), c.rule, c.n, round % 2 == 1, got))
        return;
      ASSERT_EQ(got,
                static_cast<uint32_t>(static_cast<int64_t>(std::trunc(static_cast<double>(x)))) & mask_of(c.n));
    }
  }
}

// The compound assignments and float steps: x op= y and ++x, x++, --x, x--
// on a destination of each place, as statements and with their values
// stored into a global.
class MlibAssignSimTest : public MlibSimTest {
protected:
  // The n bytes of operand `side` lying at `where` after the code ran.
  uint32_t read_back(place where, int side, int n) {
    switch (where) {
    case place::access:
      return get_data(near_address(side), n);
    case place::banked:
      return get_data(far_address(side), n);
    case place::frame:
      return get_data(kFrame + static_cast<uint32_t>(locals[side]->data.var.offset), n);
    case place::pointer:
      return get_data(pointee(side), n);
    default:
      return get_rom(rom_address(side), n);
    }
  }
  // The code of `tree` as a statement. A value left behind FSR0 or TBLPTR
  // is reduced into its own class (rv8fsr0 is class 38, rv8tblptr 43), as
  // the statement's closure from there passes through the chain rules into
  // the structure classes, whose actions belong to another family.
  static ocode *as_statement(pcodell_t *tree, place where, int n) {
    if (where != place::pointer && where != place::rom)
      return reduce_tree(tree);
    return reduce_into(tree, (where == place::pointer ? 37 : 42) + n, {}).ilist;
  }
  // The code of `value` stored into the n-byte result, reduced into the
  // class of the stored variable (v16ram8 is class 14, v16ram16 19) for
  // the same reason.
  ocode *stored(int n, pcodell_t *value, bool near) {
    return reduce_into(store(n, value, near), (near ? 12 : 17) + n, {}).ilist;
  }
  // The variable of a float step, lying at `where`: the data-memory forms
  // read through I_IND32RAM8 whatever the address class, a pointer's
  // object through FSR0 and program memory through TBLPTR.
  pcodell_t *stepped(place where, uint32_t v) {
    switch (where) {
    case place::access:
    case place::banked:
    case place::frame: {
      pcodell_t *read = operand(where, 0, 4, v);
      read->opcode = I_IND32RAM8;
      return read;
    }
    default:
      return operand(where, 0, 4, v);
    }
  }
};

// An integer compound assignment: its operator, width, sign, kind and the
// rule of its access-RAM destination (the other places follow in order).
const std::vector<integer_op> &compound_ops() {
  static const std::vector<integer_op> all = {
      {I_MUL16AS, 2, true, '*', 4181},  {I_MUL16AU, 2, false, '*', 4186}, {I_DIV16AS, 2, true, '/', 4191},
      {I_DIV16AU, 2, false, '/', 4196}, {I_MOD16AS, 2, true, '%', 4201},  {I_MOD16AU, 2, false, '%', 4206},
      {I_MUL24AS, 3, true, '*', 4227},  {I_MUL24AU, 3, false, '*', 4232}, {I_DIV24AS, 3, true, '/', 4237},
      {I_DIV24AU, 3, false, '/', 4242}, {I_MOD24AS, 3, true, '%', 4247},  {I_MOD24AU, 3, false, '%', 4252},
      {I_MUL32AS, 4, true, '*', 4274},  {I_MUL32AU, 4, false, '*', 4279}, {I_DIV32AS, 4, true, '/', 4284},
      {I_DIV32AU, 4, false, '/', 4289}, {I_MOD32AS, 4, true, '%', 4294},  {I_MOD32AU, 4, false, '%', 4299},
  };
  return all;
}

TEST_F(MlibAssignSimTest, IntegerCompoundAssignmentsAgreeWithCOnEveryDestination) {
  for (const integer_op &o : compound_ops()) {
    for (int d = 0; d < 5; d++) {
      place dest = kPlaces[d];
      for (int round = 0; round < 4; round++) {
        uint32_t x = value(o.n), y = value(o.n), expected = 0;
        if (!c_result(o, x, y, expected))
          continue;
        // y from every place in turn, a pointer's too while x is behind one.
        place right = kPlaces[(d + round) % 5];
        start();
        pcodell_t *assign = sized(tree_node(o.op, operand(dest, 0, o.n, x), operand(right, 1, o.n, y)), o.n);
        SCOPED_TRACE("rule " + std::to_string(o.rule + d) + " " + place_name(dest) + " op= " + place_name(right) +
                     " x " + std::to_string(x) + " y " + std::to_string(y) + " round " + std::to_string(round));
        // Even rounds as a statement, odd ones with the value stored.
        bool used = round % 2 == 1;
        bool near = round == 3;
        ocode *code = used ? stored(o.n, assign, near) : as_statement(assign, dest, o.n);
        if (!run_code(code, o.rule + d))
          return;
        ASSERT_EQ(read_back(dest, 0, o.n), expected);
        if (used) {
          ASSERT_EQ(get_data(near ? kResultNear : kResult, o.n), expected);
        }
      }
    }
  }
}

TEST_F(MlibAssignSimTest, FloatCompoundAssignmentsAreXOpYOnEveryDestination) {
  const std::vector<float_op> ops = {
      {I_ADDFA, 4327, [](float x, float y) { return x + y; }},
      {I_SUBFA, 4332, [](float x, float y) { return x - y; }},
      {I_MULFA, 4337, [](float x, float y) { return x * y; }},
      {I_DIVFA, 4342, [](float x, float y) { return x / y; }},
  };
  for (const float_op &o : ops) {
    for (int d = 0; d < 5; d++) {
      for (int round = 0; round < 4; round++) {
        float x = random_float(), y = random_float();
        volatile float expected = o.value(x, y);
        place right = kPlaces[(d + round) % 5];
        start();
        pcodell_t *assign = sized(tree_node(o.op, operand(kPlaces[d], 0, 4, float_bits(x)),
                                            operand(right, 1, 4, float_bits(y))),
                                  4);
        SCOPED_TRACE("rule " + std::to_string(o.rule + d) + " " + place_name(right) + " " + std::to_string(x) +
                     ", " + std::to_string(y));
        bool used = round % 2 == 1;
        ocode *code = used ? stored(4, assign, round == 3) : as_statement(assign, kPlaces[d], 4);
        if (!run_code(code, o.rule + d))
          return;
        uint32_t got = read_back(kPlaces[d], 0, 4);
        if (std::isnan(expected)) {
          ASSERT_TRUE(std::isnan(bits_float(got)));
          continue;
        }
        ASSERT_EQ(got, float_bits(expected));
        if (used) {
          ASSERT_EQ(get_data(round == 3 ? kResultNear : kResult, 4), float_bits(expected));
        }
      }
    }
  }
}

TEST_F(MlibAssignSimTest, FloatIncrementsAndDecrementsGiveTheNewValueAndThePostFormTheOld) {
  // Per operator pair: data and program memory, the step, and the rules of
  // the pre form, of the post form's value and of the post statement.
  struct step_op {
    int32_t pre_ram, post_ram, pre_rom, post_rom;
    float step;
    int pre_rule, post_rule, post_statement_rule;
  };
  const step_op ops[] = {
      {I_PREINCFRAM, I_PSTINCFRAM, I_PREINCFROM, I_PSTINCFROM, 1.0f, 4347, 4357, 4362},
      {I_PREDECFRAM, I_PSTDECFRAM, I_PREDECFROM, I_PSTDECFROM, -1.0f, 4352, 4367, 4372},
  };
  for (const step_op &o : ops) {
    for (int d = 0; d < 5; d++) {
      place dest = kPlaces[d];
      bool rom = dest == place::rom;
      // Pre as a value, post as a value, pre and post as statements.
      for (int form = 0; form < 4; form++) {
        for (int round = 0; round < 3; round++) {
          float x = random_float();
          volatile float stepped_value = x + o.step;
          bool post = form == 1 || form == 3;
          int32_t op = post ? (rom ? o.post_rom : o.post_ram) : (rom ? o.pre_rom : o.pre_ram);
          int rule = (form == 0 || form == 2 ? o.pre_rule : form == 1 ? o.post_rule : o.post_statement_rule) + d;
          start();
          pcodell_t *step = sized(tree_node(op, stepped(dest, float_bits(x))), 4);
          step->data.expr.step = 1;
          SCOPED_TRACE("rule " + std::to_string(rule) + " form " + std::to_string(form) + " " +
                       std::to_string(x));
          ocode *code = nullptr;
          if (form == 0) {
            code = stored(4, step, round == 1);
          } else if (form == 1) {
            // The value's target handed down as the consumer does.
            attrib_record own{};
            own.loc = {round == 1 ? result_near : result, 0};
            code = reduce_into(step, 59 /* rv32ram16 */, own).ilist;
          } else {
            code = form == 2 ? as_statement(step, dest, 4) : reduce_tree(step);
          }
          if (!run_code(code, rule))
            return;
          ASSERT_EQ(read_back(dest, 0, 4), float_bits(stepped_value));
          uint32_t value = get_data(round == 1 ? kResultNear : kResult, 4);
          if (form == 0) {
            ASSERT_EQ(value, float_bits(stepped_value));
          } else if (form == 1) {
            ASSERT_EQ(value, float_bits(x));
          }
        }
      }
    }
  }
}

} // namespace
