// The addresses and indirections run on the simulator: each indirection
// operator through a pointer (every width; data memory through FSR0,
// program memory through a 16- or a 24-bit TBLPTR) reduced from a whole
// tree whose pointer comes from a variable, an address constant, a frame
// address or another pointer, reading random data into a banked target; the
// value read and where FSR0 or TBLPTR is left are checked.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"
#include "sim_ocode.h"

#include "codegen/genkr.h"
#include "driver/cmdline.h"
#include "front/const.h"
#include "options/options.h"
#include "target/target.h"
#include "translate/pcodell.h"

namespace {

constexpr uint32_t kTarget = 0x324;    // bank 3
constexpr uint32_t kPointer = 0x2A0;   // bank 2: the pointer variable
constexpr uint32_t kArray = 0x2C0;     // bank 2: an array addressed by a constant
constexpr uint32_t kData = 0x400;      // what the pointer variable points at
constexpr uint32_t kFrame = 0x500;     // FSR2
constexpr uint32_t kScratch = 0x600;   // FSR1
constexpr uint32_t kRom = 0x8000;      // program memory a 16-bit pointer reaches
constexpr uint32_t kFarRom = 0x10040;  // program memory above 64K
constexpr uint32_t kRomTable = 0x9000; // a pointer stored in program memory

// Nonterminals of the targets, by width in bytes (0: a structure).
int target_class(int width) {
  switch (width) {
  case 1:
    return 61; // rv8ram16
  case 2:
    return 63; // rv16ram16
  case 3:
    return 65; // rv24ram16
  case 4:
    return 59; // rv32ram16
  default:
    return 67; // rvXram16
  }
}

// Where the pointer comes from.
enum class pointer_from { variable, far_variable, address, frame, pointer, rom_pointer, far_rom_pointer };

// One indirection: the operator, its width (bytes; structures 5), its rule,
// the pointer's source, and whether it reads program memory.
struct indirection_case {
  int32_t op;
  int width;
  int rule;
  pointer_from from;
  bool rom;
};

const std::vector<indirection_case> &cases() {
  using pf = pointer_from;
  static const std::vector<indirection_case> all = {
      {I_IND8RAM8, 1, 2411, pf::variable, false},
      {I_IND8RAM16, 1, 2413, pf::variable, false},
      {I_IND16RAM8, 2, 2416, pf::variable, false},
      {I_IND16RAM16, 2, 2418, pf::variable, false},
      {I_IND24RAM8, 3, 2421, pf::variable, false},
      {I_IND24RAM16, 3, 2423, pf::variable, false},
      {I_IND32RAM8, 4, 2426, pf::variable, false},
      {I_IND32RAM16, 4, 2428, pf::variable, false},
      {I_INDXRAM8, 5, 2431, pf::variable, false},
      {I_INDXRAM16, 5, 2433, pf::variable, false},
      {I_IND8ROM16, 1, 2436, pf::variable, true},
      {I_IND8ROM24, 1, 2438, pf::far_variable, true},
      {I_IND16ROM16, 2, 2440, pf::variable, true},
      {I_IND16ROM24, 2, 2442, pf::far_variable, true},
      {I_IND24ROM16, 3, 2444, pf::variable, true},
      {I_IND24ROM24, 3, 2446, pf::far_variable, true},
      {I_IND32ROM16, 4, 2448, pf::variable, true},
      {I_IND32ROM24, 4, 2450, pf::far_variable, true},
      {I_INDXROM16, 5, 2452, pf::variable, true},
      {I_INDXROM24, 5, 2454, pf::far_variable, true},
      // The pointer from an address constant, a frame address, a pointer
      // fetched through FSR0 into FSR0, and pointers in program memory
      // fetched through TBLPTR into TBLPTR.
      {I_IND16RAM8, 2, 2416, pf::address, false},
      {I_IND8RAM8, 1, 2411, pf::frame, false},
      {I_IND32RAM8, 4, 2426, pf::frame, false},
      {I_IND16RAM16, 2, 2418, pf::pointer, false},
      {I_IND8ROM16, 1, 2436, pf::rom_pointer, true},
      {I_IND32ROM24, 4, 2450, pf::far_rom_pointer, true},
  };
  return all;
}

constexpr int kRounds = 8;

class PointerSimTest : public CodegenTest {
protected:
  void SetUp() override {
    CodegenTest::SetUp();
    genInitSymbols(cfg_current(), tgt_current());
    target = make_variable("target", FAR_RANGE);
    pointer = make_variable("ptr", FAR_RANGE);
    array = make_variable("arr", FAR_RANGE);
    table = make_variable("table", FAR_RANGE);
    local = make_variable("local", NEAR_RANGE);
    if (!bench)
      bench = std::make_unique<sim::OcodeBench>(true, 11);
    bench->symbols().data = {{"target", kTarget}, {"ptr", kPointer}, {"arr", kArray}};
    bench->symbols().program = {{"table", kRomTable}};
  }
  void TearDown() override {
    stack_multi_bank_flag = 0;
    CodegenTest::TearDown();
  }
  void start() {
    sim::Core &core = bench->core();
    core.reset();
    core.set_w(static_cast<uint8_t>(rng()));
    core.set_bsr(static_cast<uint8_t>(rng() % 16));
    core.set_fsr(0, static_cast<uint16_t>(0x700 + rng() % 0x40));
    core.set_fsr(1, kScratch);
    core.set_fsr(2, kFrame);
    core.set_tblptr(0);
  }
  void put_data(uint32_t address, int n, uint64_t v) {
    for (int i = 0; i < n; i++)
      bench->core().poke(address + i, static_cast<uint8_t>(v >> (8 * i)));
  }
  void put_rom(uint32_t address, int n, uint64_t v) {
    for (int i = 0; i < n; i++)
      bench->core().write_program_byte(address + i, static_cast<uint8_t>(v >> (8 * i)));
  }
  uint64_t get_data(uint32_t address, int n) {
    uint64_t v = 0;
    for (int i = 0; i < n; i++)
      v |= static_cast<uint64_t>(bench->core().peek(address + i)) << (8 * i);
    return v;
  }
  uint64_t random_value(int n) {
    uint64_t v = 0;
    for (int i = 0; i < n; i++)
      v |= static_cast<uint64_t>(rng() & 0xFF) << (8 * i);
    return v;
  }
  static pcodell_t *id(int32_t op, symbol_t *sym) {
    pcodell_t *leaf = tree_node(op);
    leaf->data.expr.var.sym = sym;
    return leaf;
  }
  // The pointer subtree of a case; places the pointer and returns the
  // address of the first byte of the data it points at.
  pcodell_t *pointer_tree(const indirection_case &c, uint32_t &data) {
    switch (c.from) {
    case pointer_from::variable:
      data = c.rom ? kRom + rng() % 0x100 : kData + rng() % 0x40;
      put_data(kPointer, 2, data);
      return tree_node(I_IND16RAM16, id(I_IDRAM16, pointer));
    case pointer_from::far_variable:
      data = kFarRom + rng() % 0x100;
      put_data(kPointer, 3, data);
      return tree_node(I_IND24RAM16, id(I_IDRAM16, pointer));
    case pointer_from::address:
      data = kArray;
      return id(I_IDRAM16, array);
    case pointer_from::frame: {
      // A frame object at offset 90 plus 6: one past the end of a full frame.
      local->data.var.offset = 90;
      pcodell_t *six = tree_node(I_CNST16);
      six->data.expr.cnst.value.type = CONST_UINT;
      six->data.expr.cnst.value.value.word = 6;
      pcodell_t *sum = tree_node(I_cop16, id(I_IDSTK, local), six);
      sum->data.expr.cop = B_ADD;
      data = kFrame + 96;
      return sum;
    }
    case pointer_from::pointer: {
      // ptr points at a pointer in bank 4, which points at the data.
      uint32_t inner = kData + 0x80;
      data = kData + rng() % 0x40;
      put_data(kPointer, 2, inner);
      put_data(inner, 2, data);
      return tree_node(I_IND16RAM16, tree_node(I_IND16RAM16, id(I_IDRAM16, pointer)));
    }
    case pointer_from::rom_pointer:
      data = kRom + rng() % 0x100;
      put_rom(kRomTable, 2, data);
      return tree_node(I_IND16ROM16, id(I_IDROM16, table));
    default: // far_rom_pointer
      data = kFarRom + rng() % 0x100;
      put_rom(kRomTable, 3, data);
      return tree_node(I_IND24ROM24, id(I_IDROM24, table));
    }
  }

  std::mt19937 rng{53};
  static std::unique_ptr<sim::OcodeBench> bench;
  symbol_t *target = nullptr, *pointer = nullptr, *array = nullptr, *table = nullptr, *local = nullptr;
};

std::unique_ptr<sim::OcodeBench> PointerSimTest::bench;

TEST_F(PointerSimTest, EveryIndirectionReadsTheBytesThePointerNamesAndLeavesItAtTheLastByte) {
  for (int multi_bank : {0, 1}) {
    stack_multi_bank_flag = multi_bank;
    for (const indirection_case &c : cases()) {
      for (int round = 0; round < kRounds; round++) {
        start();
        uint32_t data = 0;
        pcodell_t *tree = tree_node(c.op, pointer_tree(c, data));
        tree->size = c.width;
        uint64_t v = random_value(c.width);
        if (c.rom)
          put_rom(data, c.width, v);
        else
          put_data(data, c.width, v);
        attrib_record own{};
        own.loc = {target, 0};
        own.size = c.width;
        attrib_record out = reduce_into(tree, target_class(c.width), own);
        SCOPED_TRACE("rule " + std::to_string(c.rule) + " from " + std::to_string(static_cast<int>(c.from)) +
                     " data " + std::to_string(data) + " multi-bank " + std::to_string(multi_bank));
        // The indirection emits nothing itself: the read is the copy of
        // the value through the pointer into the target.
        static const int fsr0_copy[] = {2403, 2398, 2400, 2401, 2402, 2403};
        static const int tblptr_copy[] = {2410, 2404, 2406, 2408, 2409, 2410};
        int copy = (c.rom ? tblptr_copy : fsr0_copy)[c.width];
        std::vector<int> rules = rules_of(out.ilist);
        EXPECT_NE(std::find(rules.begin(), rules.end(), copy), rules.end()) << copy;
        // The pointer's load: an address constant (as a general constant,
        // the cheaper way to the same code), a frame address, or a pointer
        // read through FSR0 or TBLPTR into the register itself.
        static const int load[] = {0, 0, 171, 2392, 2399, 2405, 2407};
        int loaded_by = load[static_cast<int>(c.from)];
        if (loaded_by) {
          EXPECT_NE(std::find(rules.begin(), rules.end(), loaded_by), rules.end())
              << loaded_by << " " << ::testing::PrintToString(rules);
        }
        sim::RunResult r = bench->run(out.ilist);
        ASSERT_EQ(r.stop, sim::Stop::Returned) << sim::stop_name(r.stop) << " " << r.detail;
        EXPECT_EQ(get_data(kTarget, c.width), v);
        uint32_t last = data + static_cast<uint32_t>(c.width) - 1;
        if (c.rom)
          EXPECT_EQ(bench->core().tblptr(), last);
        else
          EXPECT_EQ(bench->core().fsr(0), last);
        EXPECT_EQ(bench->core().fsr(1), kScratch);
        EXPECT_EQ(bench->core().fsr(2), kFrame);
        if (HasFailure())
          return;
      }
    }
  }
}

} // namespace
