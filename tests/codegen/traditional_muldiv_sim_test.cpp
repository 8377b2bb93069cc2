// The traditional grammar's 16- to 32-bit multiplication, division and
// remainder actions on the simulator with the math library's traps: every
// library rule, read from its text, with its operands in the registers, in
// access and banked RAM and in frame slots at both ends of the frame and
// around its base; the constant forms by 1, -1, 2, 256, -7, 0x8000, powers
// of two, random constants (and 0 for products); the in-line forms. Each
// gives C's result (quotients truncated, a remainder with the dividend's
// sign), FSR1 and FSR2 end where they started, and no byte of RAM outside
// the library's registers changes but the result's.
#include <gtest/gtest.h>

#include <random>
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
#include "codegen/genkrtmp.h"
#include "translate/pcodell.h"

namespace {

constexpr uint32_t kNear = 0x020;
constexpr uint32_t kTmpdata = 0x030;
constexpr uint32_t kFar = 0x324;
constexpr uint32_t kFar2 = 0x3A0;
constexpr uint32_t kFar3 = 0x3C0;
constexpr uint32_t kFrame = 0x480;
constexpr uint32_t kStack = 0x600;
constexpr uint32_t kRom = 0x8000;
// Data memory below the special function registers.
constexpr uint32_t kRam = 0xF60;

// C's a op b ('*', '/', '%') of n-byte operands, cut to `bytes` bytes (a
// product of the 16-bit library rules keeps 4).
uint32_t c_result(char op, bool is_signed, int n, uint32_t a, uint32_t b, int bytes) {
  uint32_t m = mask_of(bytes);
  if (op == '*') {
    int64_t x = is_signed ? signed_of(a, n) : (a & mask_of(n)),
            y = is_signed ? signed_of(b, n) : (b & mask_of(n));
    return static_cast<uint32_t>(static_cast<uint64_t>(x * y)) & m;
  }
  if (!is_signed) {
    uint32_t x = a & mask_of(n), y = b & mask_of(n);
    return (op == '/' ? x / y : x % y) & m;
  }
  int64_t x = signed_of(a, n), y = signed_of(b, n);
  return static_cast<uint32_t>(op == '/' ? x / y : x % y) & m;
}

// The operator of a rule's pattern as an operation and its signedness.
struct operation {
  char op;
  bool is_signed;
};

operation s_operation(const std::string &op) {
  char c = op.find("MUL") != std::string::npos ? '*' : op.find("DIV") != std::string::npos ? '/' : '%';
  return {c, op.back() == 'S'};
}

class TraditionalMuldivSimTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    tmp_enter_main();
    t = make_variable("t", FAR_RANGE);
    bench.symbols().data = {{"n", kNear}, {"f", kFar}, {"s", kFar2}, {"t", kFar3}};
    bench.symbols().data["__tmp_0"] = kTmpdata;
    add_math_registers(bench);
  }
  static uint32_t reg(const char *name) { return sim::math_register_addresses().at(name); }
  // Random RAM and W, FSR2 at the frame and FSR1 at the stack.
  void start() {
    sim::Core &core = bench.core();
    reset_with_junk(core, rng, kRam);
    core.set_w(static_cast<uint8_t>(rng()));
    core.set_status(static_cast<uint8_t>(rng()) & 0x1F);
    core.set_fsr(1, kStack);
    core.set_fsr(2, kFrame);
  }
  // Writes an operand into RAM and into the copy the run is checked
  // against.
  void put(uint32_t address, int n, uint32_t value) { bench.core().poke_value(address, n, value); }
  void snapshot() { before = data_bytes(bench.core(), kRam); }
  // Runs the list: FSR1 and FSR2 back, and RAM changed only in the library
  // block, the temporaries and the n bytes at `dest`.
  bool run(const ocode *list, uint32_t dest, int n) {
    if (!returned_in_frame(bench.run(list), bench.core(), kStack, kFrame))
      return false;
    return kept_but(bench.core(), before, [&](uint32_t a) {
      bool library = sim::in_math_data(a) || (a >= kTmpdata && a < kTmpdata + 16);
      return library || (a >= dest && a < dest + static_cast<uint32_t>(n));
    });
  }
  // An n-byte operand: an edge (0, 1, -1, the extremes, 2), a power of two
  // or its negation, or random.
  uint32_t operand(int n) {
    uint32_t m = mask_of(n);
    switch (rng() % 4) {
    case 0:
      return edge_value(rng, n);
    case 1:
      return power_value(rng, n);
    default:
      return static_cast<uint32_t>(rng()) & m;
    }
  }
  // The pass-2 code of a rule with the records given.
  static const ocode *code(int rule, pcodell_t *node, const attrib_record &own, const attrib_record &k0,
                           const attrib_record &k1 = {}) {
    return pass2_code(rule, node, own, k0, k1);
  }
  // The frame offsets an n-byte slot is tried at: both ends of the frame,
  // around the base, and 0 and 1.
  static std::vector<int32_t> offsets(int n) { return {-128, -3, 0, 1, 128 - n}; }

  sim::OcodeBench bench{false, 17};
  std::mt19937 rng{91};
  std::vector<uint8_t> before;
  symbol_t *t = nullptr;
};

TEST_F(TraditionalMuldivSimTest, SixteenBitLibraryRulesGiveCsResults) {
  int runs = 0;
  for (int rule = 1093; rule <= 1181; rule++) {
    rule_parts parts = split_rule(rule);
    if (parts.lhs != "aarg32" && parts.lhs != "aarg16" && parts.lhs != "rem16")
      continue;
    operation o = s_operation(parts.op);
    int reg_kid = parts.operands[0].rfind("aarg", 0) == 0 || parts.operands[0].rfind("barg", 0) == 0 ? 0 : 1;
    const std::string &reg_class = parts.operands[reg_kid], &mem_class = parts.operands[1 - reg_kid];
    uint32_t reg_address = reg(reg_class == "aarg16" ? "__AARGB1" : "__BARGB1");
    std::vector<int32_t> slots = mem_class == "v16stk0"  ? std::vector<int32_t>{0}
                                 : mem_class == "v16stk" ? offsets(2)
                                                         : std::vector<int32_t>{0, 1};
    for (int32_t k : slots)
      for (int round = 0; round < 10; round++) {
        // A variable in any RAM is tried in a bank (k = 0) and in the access
        // bank (k = 1).
        bool far = mem_class == "v16ram16" && k == 0;
        bool frame = mem_class.find("stk") != std::string::npos;
        attrib_record mem = frame ? at_loc(nullptr, k) : at_loc(far ? f : n, 2);
        uint32_t mem_address = frame ? kFrame + k : far ? kFar + 2 : kNear + 2;
        uint32_t a = operand(2), b = operand(2);
        if (o.op != '*' && !division_defined(o.is_signed, 2, a, b))
          continue;
        SCOPED_TRACE(std::to_string(rule) + " slot " + std::to_string(k) + " " + std::to_string(a) + " " + o.op +
                     " " + std::to_string(b));
        attrib_record kids[2];
        kids[reg_kid] = library_kid(reg_class);
        kids[1 - reg_kid] = mem;
        const ocode *list = code(rule, tree_node(I_NOP), {}, kids[0], kids[1]);
        start();
        put(reg_kid == 0 ? reg_address : mem_address, 2, a);
        put(reg_kid == 0 ? mem_address : reg_address, 2, b);
        snapshot();
        if (!run(list, 0, 0))
          return;
        runs++;
        const char *result = parts.lhs == "aarg32" ? "__AARGB3" : parts.lhs == "aarg16" ? "__AARGB1" : "__REMB1";
        int bytes = parts.lhs == "aarg32" ? 4 : 2;
        EXPECT_EQ(bench.core().peek_value(reg(result), bytes), c_result(o.op, o.is_signed, 2, a, b, bytes));
      }
  }
  EXPECT_GT(runs, 500);
}

TEST_F(TraditionalMuldivSimTest, WideLibraryRulesGiveCsResults) {
  int runs = 0;
  for (int rule = 1294; rule <= 1500; rule++) {
    rule_parts parts = split_rule(rule);
    if (parts.operands.size() != 2 || (parts.lhs.rfind("aarg", 0) != 0 && parts.lhs.rfind("rem", 0) != 0) ||
        (parts.operands[0].find("stk") == std::string::npos &&
         parts.operands[0].find("ram16") == std::string::npos &&
         parts.operands[1].find("stk") == std::string::npos &&
         parts.operands[1].find("ram16") == std::string::npos))
      continue;
    operation o = s_operation(parts.op);
    int nb = parts.op.find("24") != std::string::npos ? 3 : 4;
    int reg_kid = parts.operands[0].find("arg") != std::string::npos ? 0 : 1;
    bool in_a = parts.operands[reg_kid].rfind("aarg", 0) == 0;
    std::string low = std::to_string(nb - 1);
    uint32_t reg_address = reg(((in_a ? "__AARGB" : "__BARGB") + low).c_str());
    bool frame = parts.operands[1 - reg_kid].find("stk") != std::string::npos;
    // A variable is tried in a bank (k = 0) and in the access bank (k = 1).
    for (int32_t k : frame ? offsets(nb) : std::vector<int32_t>{0, 1})
      for (int round = 0; round < 6; round++) {
        uint32_t a = operand(nb), b = operand(nb);
        if (o.op != '*' && !division_defined(o.is_signed, nb, a, b))
          continue;
        SCOPED_TRACE(std::to_string(rule) + " slot " + std::to_string(k) + " " + std::to_string(a) + " " + o.op +
                     " " + std::to_string(b));
        attrib_record kids[2];
        kids[reg_kid] = library_kid(parts.operands[reg_kid]);
        kids[1 - reg_kid] = frame ? at_loc(nullptr, k) : at_loc(k == 0 ? f : n, 1);
        uint32_t mem_address = frame ? kFrame + k : k == 0 ? kFar + 1 : kNear + 1;
        const ocode *list = code(rule, tree_node(I_NOP), {}, kids[0], kids[1]);
        start();
        put(reg_kid == 0 ? reg_address : mem_address, nb, a);
        put(reg_kid == 0 ? mem_address : reg_address, nb, b);
        snapshot();
        if (!run(list, 0, 0))
          return;
        runs++;
        std::string result = o.op == '*'   ? "__AARGB" + std::to_string(2 * nb - 1)
                             : o.op == '/' ? "__AARGB" + low
                                           : "__REMB" + low;
        EXPECT_EQ(bench.core().peek_value(reg(result.c_str()), nb), c_result(o.op, o.is_signed, nb, a, b, nb));
      }
  }
  EXPECT_GT(runs, 500);
}

// The constants the constant forms are tried with (0 only for products).
std::vector<int32_t> s_constants(int n, char op, std::mt19937 &rng) {
  std::vector<int32_t> ks = {1, -1, 2, 256, -7, 7, 0x8000, -2, 16, 128};
  for (int i = 0; i < 4; i++)
    ks.push_back(static_cast<int32_t>(1u << (rng() % (8 * n))));
  for (int i = 0; i < 4; i++)
    ks.push_back(static_cast<int32_t>(rng()));
  if (op == '*')
    ks.push_back(0);
  return ks;
}

TEST_F(TraditionalMuldivSimTest, ConstantFormsWorkOnTheTargetInPlace) {
  int runs = 0;
  std::vector<int> rules = {1147, 1148, 1160, 1161, 1174, 1175, 1182, 1183};
  for (int r = 1302; r <= 1341; r++)
    rules.push_back(r);
  for (int r = 1454; r <= 1502; r++)
    rules.push_back(r);
  for (int rule : rules) {
    rule_parts parts = split_rule(rule);
    if (parts.lhs.rfind("rv", 0) != 0 || parts.operands.size() != 2)
      continue;
    int constant_kid = parts.operands[0] == "icnst" ? 0 : parts.operands[1] == "icnst" ? 1 : -1;
    if (constant_kid < 0)
      continue;
    operation o = s_operation(parts.op);
    int nb = parts.lhs[2] == '1' ? 2 : parts.lhs[2] == '2' ? 3 : 4;
    bool banked = parts.lhs.find("ram16") != std::string::npos;
    uint32_t target = banked ? kFar + 3 : kNear + 3;
    for (int32_t k : s_constants(nb, o.op, rng))
      for (int round = 0; round < 3; round++) {
        uint32_t a = operand(nb);
        if (o.op != '*' && !division_defined(o.is_signed, nb, a, static_cast<uint32_t>(k)))
          continue;
        SCOPED_TRACE(std::to_string(rule) + ": " + std::to_string(a) + " " + o.op + " " + std::to_string(k));
        attrib_record constant{};
        // As the constant leaves reach the actions: a 16-bit one
        // zero-extended, the wider ones as the front end's word.
        constant.icnst = nb == 2 ? (k & 0xFFFF) : k;
        attrib_record value = at_loc(banked ? f : n, 3);
        const ocode *list = code(rule, tree_node(I_NOP), at_loc(banked ? f : n, 3),
                                 constant_kid == 0 ? constant : value, constant_kid == 0 ? value : constant);
        start();
        put(target, nb, a);
        snapshot();
        if (!run(list, target, nb))
          return;
        runs++;
        EXPECT_EQ(bench.core().peek_value(target, nb),
                  c_result(o.op, o.is_signed, nb, a, static_cast<uint32_t>(k), nb));
      }
  }
  EXPECT_GT(runs, 500);
}

TEST_F(TraditionalMuldivSimTest, TheProductOfTwoVariablesIsFormedInLine) {
  // Three distinct banked words, and the target being either operand.
  struct row {
    symbol_t *target;
    uint32_t address;
  };
  for (int round = 0; round < 40; round++) {
    row r = round % 3 == 0 ? row{t, kFar3} : round % 3 == 1 ? row{f, kFar} : row{s, kFar2};
    SCOPED_TRACE(round);
    uint32_t a = operand(2), b = operand(2);
    const ocode *list = code(1105, tree_node(I_MUL16S), at_loc(r.target, 0), at_loc(f, 0), at_loc(s, 0));
    start();
    put(kFar, 2, a);
    put(kFar2, 2, b);
    snapshot();
    ASSERT_TRUE(run(list, r.address, 2));
    EXPECT_EQ(bench.core().peek_value(r.address, 2), (a * b) & 0xFFFF);
    EXPECT_EQ(bench.core().peek_value(r.target == f ? kFar2 : kFar, 2), r.target == f ? b : a);
  }
}

TEST_F(TraditionalMuldivSimTest, FrameValuesTimesMinusOneAndBytesTimesOrOverTwo) {
  for (int rule : {1114, 1115})
    for (int32_t k : rule == 1114 ? std::vector<int32_t>{0} : offsets(2))
      for (int round = 0; round < 4; round++) {
        SCOPED_TRACE(std::to_string(rule) + " at " + std::to_string(k));
        const ocode *list = code(rule, tree_node(I_MUL16S), at_loc(n, 3), at_loc(nullptr, k));
        start();
        uint32_t a = round == 0 ? 0 : operand(2);
        put(kFrame + k, 2, a);
        snapshot();
        ASSERT_TRUE(run(list, kNear + 3, 2));
        EXPECT_EQ(bench.core().peek_value(kNear + 3, 2), (0u - a) & 0xFFFF);
      }
  // A zero-extended byte: in W, in the frame, at FSR0; the stale carry is
  // random, and 0x80 doubles to 0x0100 whatever it is.
  const uint32_t kByte = kFar2 + 7;
  for (int rule : {1116, 1117, 1118, 1119, 1120, 1136, 1137, 1149, 1150, 1162, 1163})
    for (int32_t k : rule == 1117 ? offsets(1) : std::vector<int32_t>{0})
      for (int round = 0; round < 8; round++) {
        rule_parts parts = split_rule(rule);
        bool banked = parts.lhs == "rv16ram16";
        uint32_t target = banked ? kFar + 2 : kNear + 2;
        SCOPED_TRACE(std::to_string(rule) + " at " + std::to_string(k) + " round " + std::to_string(round));
        const ocode *list = code(rule, tree_node(I_NOP), at_loc(banked ? f : n, 2), at_loc(nullptr, k));
        start();
        // 0x80 and 0x81 with the carry clear and set, then random bytes.
        uint8_t byte = round < 4 ? (round < 2 ? 0x80 : 0x81) : static_cast<uint8_t>(rng());
        bench.core().set_status(round % 2 ? sim::kC : 0);
        if (parts.operands[0] == "wregZE")
          bench.core().set_w(byte);
        else if (rule == 1119)
          bench.core().poke(kByte, byte), bench.core().set_fsr(0, kByte);
        else
          bench.core().poke(kFrame + k, byte);
        snapshot();
        ASSERT_TRUE(run(list, target, 2));
        bool doubled = parts.op.find("MUL") != std::string::npos;
        EXPECT_EQ(bench.core().peek_value(target, 2), doubled ? byte * 2u : byte / 2u);
      }
  // W times a byte constant into PRODH:PRODL.
  for (int rule : {1121, 1138})
    for (uint32_t c : {0u, 1u, 2u, 0x7Fu, 0xFFu}) {
      const ocode *list = code(rule, tree_node(I_NOP, nullptr, word_leaf(c)), {}, {});
      start();
      uint8_t w = static_cast<uint8_t>(rng());
      bench.core().set_w(w);
      snapshot();
      ASSERT_TRUE(run(list, 0xFF3, 2));
      EXPECT_EQ(bench.core().prod(), w * c);
    }
}

TEST_F(TraditionalMuldivSimTest, TwentyFourBitOperationsWithALibraryValue) {
  const uint32_t library = reg("__AARGB2");
  for (int rule :
       {1232, 1233, 1234, 1235, 1236, 1237, 1238, 1239, 1268, 1269, 1270, 1271, 1272, 1273, 1274, 1275})
    for (uint32_t cop : {B_ADD, B_AND, B_OR, B_XOR}) {
      rule_parts parts = split_rule(rule);
      bool subtract = parts.op == "I_SUB24";
      if (subtract && cop != B_ADD)
        continue;
      int lib_kid = parts.operands[0] == "s24ram8" ? 0 : 1;
      bool operand_banked = parts.operands[1 - lib_kid] == "v24ram16";
      bool target_banked = parts.lhs == "rv24ram16";
      uint32_t target = target_banked ? kFar3 : kNear + 8, other = operand_banked ? kFar + 1 : kNear + 1;
      for (int round = 0; round < 4; round++) {
        SCOPED_TRACE(std::to_string(rule) + " cop " + std::to_string(cop));
        pcodell_t *node = tree_node(subtract ? I_SUB24 : I_cop24);
        node->data.expr.cop = cop;
        attrib_record kids[2];
        kids[lib_kid] = library_kid("aarg24");
        kids[1 - lib_kid] = at_loc(operand_banked ? f : n, 1);
        const ocode *list = code(rule, node, at_loc(target_banked ? t : n, target_banked ? 0 : 8), kids[0],
                                 kids[1]);
        start();
        uint32_t a = operand(3), b = operand(3);
        put(lib_kid == 0 ? library : other, 3, a);
        put(lib_kid == 0 ? other : library, 3, b);
        snapshot();
        ASSERT_TRUE(run(list, target, 3));
        EXPECT_EQ(bench.core().peek_value(target, 3), subtract ? (a - b) & 0xFFFFFF : cop_result(cop, a, b, 3));
      }
    }
}

TEST_F(TraditionalMuldivSimTest, ThirtyTwoBitTemporariesAndProgramMemoryWithAConstant) {
  for (int rule : {1378, 1379, 1380})
    for (uint32_t cop : {B_ADD, B_AND, B_OR, B_XOR}) {
      SCOPED_TRACE(std::to_string(rule) + " cop " + std::to_string(cop));
      pcodell_t *node = tree_node(I_cop32);
      node->data.expr.cop = cop;
      attrib_record temporary = temporary_kid(4);
      uint32_t temp = kTmpdata + static_cast<uint32_t>(temporary.loc.offset);
      uint32_t other = rule == 1378 ? kNear + 1 : rule == 1379 ? kFar + 1 : kFar2;
      attrib_record operand_kid = rule == 1378 ? at_loc(n, 1) : rule == 1379 ? at_loc(f, 1) : attrib_record{};
      action_records in;
      in.kid[0] = rule == 1380 ? operand_kid : temporary;
      in.kid[1] = rule == 1380 ? temporary : operand_kid;
      attrib_record out = run_action(2, rule, node, in).own;
      EXPECT_EQ(out.loc.sym, temporary.loc.sym);
      EXPECT_EQ(out.loc.offset, temporary.loc.offset);
      start();
      uint32_t a = operand(4), b = operand(4);
      put(temp, 4, a);
      put(other, 4, b);
      if (rule == 1380)
        bench.core().set_fsr(0, static_cast<uint16_t>(other));
      snapshot();
      ASSERT_TRUE(run(out.ilist, temp, 4));
      EXPECT_EQ(bench.core().peek_value(temp, 4), cop_result(cop, a, b, 4));
    }
  for (uint32_t cop : {B_ADD, B_AND, B_OR, B_XOR})
    for (int round = 0; round < 4; round++) {
      pcodell_t *node = tree_node(I_cop32);
      node->data.expr.cop = cop;
      attrib_record constant{};
      uint32_t k = static_cast<uint32_t>(rng()), a = static_cast<uint32_t>(rng());
      constant.icnst = static_cast<int32_t>(k);
      const ocode *list = code(1411, node, at_loc(n, 4), {}, constant);
      start();
      for (int i = 0; i < 4; i++)
        bench.core().write_program_byte(kRom + i, static_cast<uint8_t>(a >> (8 * i)));
      bench.core().set_tblptr(kRom);
      snapshot();
      ASSERT_TRUE(run(list, kNear + 4, 4));
      EXPECT_EQ(bench.core().peek_value(kNear + 4, 4), cop_result(cop, a, k, 4));
      EXPECT_EQ(bench.core().tblptr(), kRom + 3);
    }
}

TEST_F(TraditionalMuldivSimTest, ThirtyTwoBitLibraryCallsWithAConstantOperand) {
  const uint32_t a_group = reg("__AARGB3"), b_group = reg("__BARGB3");
  struct row {
    int rule;
    char op;
    bool is_signed;
    const char *result;
  };
  const std::vector<row> rows = {{1459, '*', true, "__AARGB7"}, {1473, '*', false, "__AARGB7"},
                                 {1480, '/', true, "__AARGB3"}, {1489, '/', false, "__AARGB3"},
                                 {1503, '%', false, "__REMB3"}, {1504, '%', false, "__REMB3"},
                                 {1496, '%', true, "__REMB3"}};
  for (const row &r : rows)
    for (int32_t k : s_constants(4, r.op, rng))
      for (int round = 0; round < 3; round++) {
        uint32_t v = operand(4);
        // Rule 1504 divides the constant by the computed value.
        uint32_t a = r.rule == 1504 ? static_cast<uint32_t>(k) : v,
                 b = r.rule == 1504 ? v : static_cast<uint32_t>(k);
        if (r.op != '*' && !division_defined(r.is_signed, 4, a, b))
          continue;
        SCOPED_TRACE(std::to_string(r.rule) + ": " + std::to_string(a) + " " + r.op + " " + std::to_string(b));
        attrib_record constant = constant_record(INT_CONST, gcnst_int(k));
        constant.icnst = k;
        attrib_record computed = r.rule == 1504 ? library_kid("barg32") : library_kid("aarg32");
        const ocode *list = code(r.rule, tree_node(I_NOP), {}, r.rule == 1504 ? constant : computed,
                                 r.rule == 1504 ? computed : constant);
        start();
        put(r.rule == 1504 ? b_group : a_group, 4, v);
        snapshot();
        ASSERT_TRUE(run(list, 0, 0));
        EXPECT_EQ(bench.core().peek_value(reg(r.result), 4), c_result(r.op, r.is_signed, 4, a, b, 4));
      }
}

TEST_F(TraditionalMuldivSimTest, TheHighByteOfASignedQuotientBy256IsCsQuotient) {
  // (char)(x / 256) into a byte: a signed x is divided as C divides (its
  // high byte would round towards minus infinity), an unsigned one is its
  // high byte.
  struct row {
    int32_t opcode;
    uint32_t x;
    uint8_t expected;
  };
  for (const row &r : std::vector<row>{{I_DIV16S, 0xFFFF, 0x00},
                                       {I_DIV16S, 0xFEFF, 0xFF},
                                       {I_DIV16S, 0x0100, 0x01},
                                       {I_DIV16S, 0x7FFF, 0x7F},
                                       {I_DIV16S, 0x8000, 0x80},
                                       {I_DIV16U, 0xFFFF, 0xFF},
                                       {I_DIV16U, 0xFEFF, 0xFE}}) {
    SCOPED_TRACE(std::to_string(r.x) + (r.opcode == I_DIV16S ? " signed" : " unsigned"));
    pcodell_t *cut = tree_node(I_C16TO8, tree_node(r.opcode, banked_word(f), word_leaf(256)));
    const ocode *list = reduce_tree(tree_node(I_MOV8, banked_byte(t), cut));
    // The unsigned quotient names the high byte (rule 1164); the signed
    // one never takes the high byte (rule 1151).
    if (r.opcode == I_DIV16U)
      EXPECT_EQ(chosen(cut, "v8ram16"), 1164);
    else
      EXPECT_NE(chosen(cut, "v8ram16"), 1151);
    start();
    put(kFar, 2, r.x);
    snapshot();
    ASSERT_TRUE(run(list, kFar3, 1));
    EXPECT_EQ(bench.core().peek(kFar3), r.expected);
  }
}

} // namespace
