// The 8- and 16-bit assignment actions run on the simulator: each rule's
// code stores random values from its source class into its destination
// class (access and banked variables, stack-frame slots, the bytes at FSR0
// and at TBLPTR, pointer targets and members), and the stored value, the
// value left in W where the rule's class says so, and the pointer registers
// are checked afterwards.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"
#include "sim_ocode.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "front/const.h"
#include "grammar-extended/genkr_bytes.h"

namespace {

// Access-bank bytes: with the extended set the low access half is the
// indexed-literal window of the frame, so the near objects lie in the high
// half (file addresses 0x60 and up), below the special registers.
constexpr uint32_t kNear = 0xF60;
constexpr uint32_t kNearSrc = 0xF70;
constexpr uint32_t kFar = 0x324;   // bank 3
constexpr uint32_t kFarSrc = 0x2F0; // bank 2
constexpr uint32_t kFsr0Data = 0x400;
constexpr uint32_t kFrame = 0x500;
constexpr uint32_t kScratch = 0x600; // FSR1
constexpr uint32_t kRom = 0x8000;

uint32_t mask_of(int n) { return n == 4 ? 0xFFFFFFFFu : (1u << (8 * n)) - 1; }

// One assignment rule: its width, the class of its destination and source,
// for a constant operand the constant it was chosen for, and whether its
// result class holds the value in W.
struct assign_case {
  int rule;
  int width;
  at dst;
  at src;
  int32_t want = -1; // literal: the constant (-1: any)
};

const std::vector<assign_case> &cases() {
  using a = at;
  static const std::vector<assign_case> all = {
      {178, 1, a::access, a::frame}, {179, 1, a::access, a::w}, {180, 1, a::access, a::access},
      {181, 1, a::access, a::access}, {182, 1, a::access, a::banked}, {183, 1, a::access, a::fsr0},
      {184, 1, a::access, a::tblptr}, {186, 1, a::access, a::gcnst_w}, {187, 1, a::access, a::gcnst},
      {188, 1, a::access, a::literal, 0}, {189, 1, a::access, a::literal, 0xFF},
      {190, 1, a::banked, a::w}, {191, 1, a::banked, a::access}, {192, 1, a::banked, a::access},
      {193, 1, a::banked, a::banked}, {194, 1, a::banked, a::frame}, {195, 1, a::banked, a::fsr0},
      {196, 1, a::banked, a::tblptr}, {199, 1, a::banked, a::gcnst_w}, {200, 1, a::banked, a::gcnst},
      {201, 1, a::banked, a::literal, 0}, {202, 1, a::banked, a::literal, 0xFF},
      {203, 1, a::frame, a::frame}, {204, 1, a::frame, a::w}, {205, 1, a::frame, a::fsr0},
      {206, 1, a::frame, a::tblptr}, {207, 1, a::frame, a::gcnst}, {208, 1, a::frame, a::literal, 0},
      {209, 1, a::frame, a::literal, 0xFF},
      {210, 1, a::fsr0, a::banked}, {211, 1, a::fsr0, a::access}, {212, 1, a::fsr0, a::banked},
      {213, 1, a::fsr0, a::frame}, {214, 1, a::fsr0, a::frame}, {216, 1, a::fsr0, a::gcnst_w},
      {217, 1, a::fsr0, a::gcnst}, {218, 1, a::fsr0, a::literal, 0}, {219, 1, a::fsr0, a::literal, 0xFF},
      {220, 1, a::tblptr, a::banked}, {221, 1, a::tblptr, a::access}, {222, 1, a::tblptr, a::banked},
      {223, 1, a::tblptr, a::frame}, {224, 1, a::tblptr, a::frame}, {227, 1, a::tblptr, a::gcnst_w},
      {228, 1, a::tblptr, a::gcnst}, {229, 1, a::tblptr, a::literal, 0}, {230, 1, a::tblptr, a::literal, 0xFF},
      {231, 2, a::access, a::w}, {232, 2, a::access, a::access}, {233, 2, a::access, a::access},
      {234, 2, a::access, a::banked}, {235, 2, a::access, a::frame}, {236, 2, a::access, a::fsr0},
      {237, 2, a::access, a::tblptr}, {239, 2, a::access, a::gcnst}, {240, 2, a::access, a::literal_w},
      {241, 2, a::access, a::literal, 0}, {242, 2, a::access, a::literal, 0x00FF},
      {243, 2, a::access, a::literal, 0xFF00}, {244, 2, a::access, a::literal, 0xFFFF},
      {245, 2, a::banked, a::w}, {246, 2, a::banked, a::access}, {247, 2, a::banked, a::access},
      {248, 2, a::banked, a::banked}, {249, 2, a::banked, a::frame}, {250, 2, a::banked, a::fsr0},
      {251, 2, a::banked, a::tblptr}, {254, 2, a::banked, a::gcnst}, {255, 2, a::banked, a::literal_w},
      {256, 2, a::banked, a::literal, 0}, {257, 2, a::banked, a::literal, 0x00FF},
      {258, 2, a::banked, a::literal, 0xFF00}, {259, 2, a::banked, a::literal, 0xFFFF},
      {260, 2, a::frame, a::access}, {261, 2, a::frame, a::literal}, {262, 2, a::frame, a::access},
      {263, 2, a::frame, a::banked}, {264, 2, a::frame, a::access}, {265, 2, a::frame, a::banked},
      {266, 2, a::frame, a::frame}, {267, 2, a::frame, a::fsr0}, {268, 2, a::frame, a::fsr0},
      {269, 2, a::frame, a::tblptr}, {270, 2, a::frame, a::tblptr}, {277, 2, a::frame, a::gcnst_w},
      {278, 2, a::fsr0, a::banked}, {279, 2, a::fsr0, a::access}, {280, 2, a::fsr0, a::banked},
      {281, 2, a::fsr0, a::frame}, {282, 2, a::fsr0, a::frame}, {284, 2, a::fsr0, a::gcnst},
      {285, 2, a::fsr0, a::literal_w}, {286, 2, a::fsr0, a::literal, 0}, {287, 2, a::fsr0, a::literal, 0x00FF},
      {288, 2, a::fsr0, a::literal, 0xFF00}, {289, 2, a::fsr0, a::literal, 0xFFFF},
      {290, 2, a::tblptr, a::banked}, {291, 2, a::tblptr, a::access}, {292, 2, a::tblptr, a::banked},
      {293, 2, a::tblptr, a::frame}, {294, 2, a::tblptr, a::frame}, {295, 2, a::tblptr, a::gcnst},
      {296, 2, a::tblptr, a::literal_w}, {297, 2, a::tblptr, a::literal, 0},
      {298, 2, a::tblptr, a::literal, 0x00FF}, {299, 2, a::tblptr, a::literal, 0xFF00},
      {300, 2, a::tblptr, a::literal, 0xFFFF},
  };
  return all;
}

constexpr int kRounds = 10;

class AssignSimTest : public CodegenTest {
protected:
  void SetUp() override {
    CodegenTest::SetUp();
    genInitSymbols();
    near_dst = make_variable("nd", NEAR_RANGE);
    near_src = make_variable("ns", NEAR_RANGE);
    far_dst = make_variable("fd", FAR_RANGE);
    far_src = make_variable("fs", FAR_RANGE);
    pointer = make_variable("ptr", FAR_RANGE);
    rom_object = make_variable("rom", FAR_RANGE);
    if (!bench)
      bench = std::make_unique<sim::OcodeBench>(true, 7);
    bench->symbols().data = {{"nd", kNear}, {"ns", kNearSrc}, {"fd", kFar}, {"fs", kFarSrc}, {"ptr", 0x2A0}};
    bench->symbols().program = {{"rom", kRom + 0x40}};
  }
  // A cleared core with junk in W, BSR and every byte the code may touch, so
  // that a missing bank select or a wrong byte shows.
  void start() {
    sim::Core &core = bench->core();
    core.reset();
    for (uint32_t a : {kNear, kNearSrc, kFar, kFarSrc, kFsr0Data})
      for (uint32_t i = 0; i < 8; i++)
        core.poke(a + i, static_cast<uint8_t>(rng()));
    for (uint32_t i = 0; i < 20; i++)
      core.poke(kFrame + i, static_cast<uint8_t>(rng()));
    for (uint32_t i = 0; i < 4; i++)
      core.write_program_byte(kRom + i, static_cast<uint8_t>(rng()));
    core.set_w(static_cast<uint8_t>(rng()));
    core.set_bsr(static_cast<uint8_t>(rng() % 16));
    core.set_fsr(0, kFsr0Data);
    core.set_fsr(1, kScratch);
    core.set_fsr(2, kFrame);
    core.set_tblptr(kRom);
  }
  // A value whose bytes are often 0, 0xFF or 1.
  uint32_t value(int width) {
    uint32_t v = 0;
    for (int i = 0; i < width; i++) {
      uint32_t pick = rng() % 5;
      uint32_t b = pick == 0 ? 0 : pick == 1 ? 0xFF : pick == 2 ? 1 : rng() & 0xFF;
      v |= b << (8 * i);
    }
    return v;
  }
  void put_data(uint32_t address, int width, uint32_t v) {
    for (int i = 0; i < width; i++)
      bench->core().poke(address + i, static_cast<uint8_t>(v >> (8 * i)));
  }
  uint32_t get_data(uint32_t address, int width) {
    uint32_t v = 0;
    for (int i = 0; i < width; i++)
      v |= static_cast<uint32_t>(bench->core().peek(address + i)) << (8 * i);
    return v;
  }
  uint32_t get_rom(uint32_t address, int width) {
    uint32_t v = 0;
    for (int i = 0; i < width; i++)
      v |= static_cast<uint32_t>(bench->core().program_byte(address + i)) << (8 * i);
    return v;
  }
  // Sets up the destination of a class (frame index k) in the record and
  // returns the address of its first byte (in program memory for tblptr).
  uint32_t destination(at where, int32_t k, attrib_record &record) {
    switch (where) {
    case at::access:
      record.loc = {near_dst, 0};
      return kNear;
    case at::banked:
      record.loc = {far_dst, 0};
      return kFar;
    case at::frame:
      record.loc = {nullptr, k};
      return kFrame + k;
    case at::fsr0:
      return kFsr0Data;
    default: // tblptr
      return kRom;
    }
  }
  // Places the value v in a source of a class (frame index k) and describes
  // it in the record.
  void source(at where, int width, uint32_t v, int32_t k, attrib_record &record) {
    switch (where) {
    case at::access:
      record.loc = {near_src, 0};
      put_data(kNearSrc, width, v);
      break;
    case at::banked:
      record.loc = {far_src, 0};
      put_data(kFarSrc, width, v);
      break;
    case at::frame:
      record.loc = {nullptr, k};
      put_data(kFrame + k, width, v);
      break;
    case at::fsr0:
      put_data(kFsr0Data, width, v);
      break;
    case at::tblptr:
      for (int i = 0; i < width; i++)
        bench->core().write_program_byte(kRom + i, static_cast<uint8_t>(v >> (8 * i)));
      break;
    case at::w:
      bench->core().set_w(static_cast<uint8_t>(v));
      break;
    default: // gcnst, gcnst_w
      record.gcnst.type = INT_CONST;
      record.gcnst.value = gcnst_int(static_cast<int32_t>(v));
      break;
    }
  }
  // Runs the code; false (with a failure) when it did not return.
  bool run(const ocode *list) {
    sim::RunResult r = bench->run(list);
    EXPECT_EQ(r.stop, sim::Stop::Returned) << sim::stop_name(r.stop) << " " << r.detail;
    return r.stop == sim::Stop::Returned;
  }

  std::mt19937 rng{2024};
  static std::unique_ptr<sim::OcodeBench> bench;
  symbol_t *near_dst = nullptr, *near_src = nullptr, *far_dst = nullptr, *far_src = nullptr;
  symbol_t *pointer = nullptr, *rom_object = nullptr;
};

std::unique_ptr<sim::OcodeBench> AssignSimTest::bench;

const char *at_name(at w) {
  static const char *const names[] = {"access", "banked", "frame",   "fsr0",      "tblptr",  "w",
                                      "gcnst",  "gcnst_w", "literal", "literal_w", "computed"};
  return names[static_cast<int>(w)];
}

TEST_F(AssignSimTest, EveryAssignmentFormStoresTheValueIntoEveryLocationClass) {
  for (const assign_case &c : cases()) {
    for (int round = 0; round < kRounds; round++) {
      start();
      uint32_t mask = mask_of(c.width);
      uint32_t v = c.src == at::literal && c.want >= 0 ? static_cast<uint32_t>(c.want) : value(c.width);
      if (c.src == at::w || c.src == at::literal_w)
        v &= 0xFF; // W holds the low byte; the higher byte of a 16-bit value is zero
      // Frame indexes below 12; a frame-to-frame copy sometimes onto itself.
      int32_t kd = static_cast<int32_t>(rng() % 12), ks = static_cast<int32_t>(rng() % 12);
      if (c.dst == at::frame && c.src == at::frame && round == 0)
        ks = kd;
      else if (c.dst == at::frame && c.src == at::frame && std::abs(ks - kd) < c.width)
        ks = (kd + 4) % 12;

      action_records in;
      uint32_t dst_address = destination(c.dst, kd, in.kid[0]);
      pcodell_t *node = tree_node(c.width == 1 ? I_MOV8 : I_MOV16);
      if (c.src == at::literal || c.src == at::literal_w) {
        pcodell_t *k = tree_node(c.width == 1 ? I_CNST8 : I_CNST16);
        k->data.expr.cnst.value.type = c.width == 1 ? CONST_UCHAR : CONST_UINT;
        k->data.expr.cnst.value.value.word = v;
        node->right = k;
      } else {
        source(c.src, c.width, v, ks, in.kid[1]);
      }
      SCOPED_TRACE("rule " + std::to_string(c.rule) + " " + at_name(c.dst) + " := " + at_name(c.src) +
                   " v=" + std::to_string(v) + " kd=" + std::to_string(kd) + " ks=" + std::to_string(ks));
      action_records out = run_action(2, c.rule, node, in);
      if (!run(out.own.ilist))
        return;
      uint32_t stored = c.dst == at::tblptr ? get_rom(dst_address, c.width) : get_data(dst_address, c.width);
      EXPECT_EQ(stored, v & mask);
      if (c.src == at::literal_w || (c.src == at::gcnst_w && c.width == 1)) {
        EXPECT_EQ(bench->core().w(), v & 0xFF); // the low byte stays in W
      }
      // The pointer walks end where they started.
      EXPECT_EQ(bench->core().fsr(0), kFsr0Data);
      EXPECT_EQ(bench->core().tblptr(), kRom);
      EXPECT_EQ(bench->core().fsr(1), kScratch);
      if (HasFailure())
        return;
    }
  }
}

TEST_F(AssignSimTest, WSurvivesAPointerLoadThatClobbersIt) {
  for (int width : {1, 2}) {
    for (int round = 0; round < kRounds; round++) {
      start();
      uint32_t v = value(1);
      // Kid 1 puts the value in W; kid 0 loads FSR0 through W.
      ocode *value_code = objInst(ikr_MOVLW(static_cast<int32_t>(v)), 1, "t.c");
      ocode *pointer_code = objInst(ikr_MOVLW(0x04), 1, "t.c");
      pointer_code = objAppend(pointer_code, objInst(ikr_MOVWF(FSR0Hsym, 0), 1, "t.c"));
      pointer_code = objAppend(pointer_code, objInst(ikr_MOVLW(0x10), 1, "t.c"));
      pointer_code = objAppend(pointer_code, objInst(ikr_MOVWF(FSR0Lsym, 0), 1, "t.c"));
      action_records in;
      in.kid[0].ilist = pointer_code;
      in.kid[1].ilist = value_code;
      action_records out = run_action(2, width == 1 ? 215 : 283, tree_node(width == 1 ? I_MOV8 : I_MOV16), in);
      SCOPED_TRACE("width " + std::to_string(width) + " v=" + std::to_string(v));
      if (!run(out.own.ilist))
        return;
      EXPECT_EQ(get_data(0x410, width), v);
      EXPECT_EQ(bench->core().w(), v);
      if (width == 1) { // the 16-bit store ends with CLRF
        EXPECT_EQ(bench->core().flag(sim::kZ), v == 0);
      }
      EXPECT_EQ(bench->core().fsr(0), 0x410);
      EXPECT_EQ(bench->core().fsr(1), kScratch);
    }
  }
}

TEST_F(AssignSimTest, PointerVariablesMembersAndProgramMemoryReceiveTheValue) {
  for (int round = 0; round < kRounds; round++) {
    start();
    uint32_t v = value(2);
    // The pointer variable points at 0x3A0 in bank 3.
    put_data(0x2A0, 2, 0x3A0);
    for (int width : {1, 2}) {
      bench->core().set_w(static_cast<uint8_t>(v));
      action_records in;
      in.kid[0].loc = {pointer, 0};
      ocode *code = run_action(2, width == 1 ? 198 : 253, tree_node(width == 1 ? I_MOV8 : I_MOV16), in).own.ilist;
      SCOPED_TRACE("pointer variable, width " + std::to_string(width));
      if (!run(code))
        return;
      EXPECT_EQ(get_data(0x3A0, width), v & 0xFF);
    }
    // Members at offsets 0, 1 and 100 of the structure the pointer points at.
    for (int32_t m : {0, 1, 100}) {
      pcodell_t *member = tree_node(I_MEMBERRAM16, tree_node(I_INDXRAM16, tree_node(I_NOP)));
      member->data.expr.member.offset = m;
      put_data(kFarSrc, 2, v);
      action_records in;
      in.kid[0].loc = {pointer, 0};
      in.kid[1].loc = {far_src, 0};
      ocode *code8 = run_action(2, 274, tree_node(I_MOV8, tree_node(I_IND8RAM16, member)), in).own.ilist;
      ocode *code16 = run_action(2, 273, tree_node(I_MOV16, tree_node(I_IND16RAM16, member)), in).own.ilist;
      ocode *load = run_action(2, 275, tree_node(I_IND8RAM16, member), in).own.ilist;
      SCOPED_TRACE("member at " + std::to_string(m));
      if (!run(code8))
        return;
      EXPECT_EQ(get_data(0x3A0 + m, 1), v & 0xFF);
      put_data(0x3A0 + m, 2, ~v);
      if (!run(code16))
        return;
      EXPECT_EQ(get_data(0x3A0 + m, 2), v);
      bench->core().set_w(static_cast<uint8_t>(~v));
      if (!run(load))
        return;
      EXPECT_EQ(bench->core().w(), v & 0xFF);
      // Zeroing the 16-bit member through the pointer in the variable and in a frame slot.
      pcodell_t *zero = tree_node(I_CNST16);
      zero->data.expr.cnst.value.type = CONST_UINT;
      ocode *clear = run_action(2, 272, tree_node(I_MOV16, tree_node(I_IND16RAM16, member), zero), in).own.ilist;
      if (!run(clear))
        return;
      EXPECT_EQ(get_data(0x3A0 + m, 2), 0u);
      put_data(0x3A0 + m, 2, v);
      put_data(kFrame + 3, 2, 0x3A0);
      action_records framed;
      framed.kid[0].loc = {nullptr, 3};
      clear = run_action(2, 271, tree_node(I_MOV16, tree_node(I_IND16RAM16, member), zero), framed).own.ilist;
      if (!run(clear))
        return;
      EXPECT_EQ(get_data(0x3A0 + m, 2), 0u);
    }
    // A byte read into TABLAT written to program memory at a fixed address.
    for (int rule : {225, 226}) {
      bench->core().set_tablat(static_cast<uint8_t>(v));
      action_records in;
      in.kid[0].loc = {rom_object, 1};
      ocode *code = run_action(2, rule, tree_node(I_MOV8), in).own.ilist;
      SCOPED_TRACE(rule);
      if (!run(code))
        return;
      EXPECT_EQ(get_rom(kRom + 0x41, 1), v & 0xFF);
      EXPECT_EQ(bench->core().tblptr(), kRom + 0x41);
      bench->core().write_program_byte(kRom + 0x41, 0);
    }
  }
}

// A chain rule that moves kid 0's value (from) into the own target (to, W
// for the loads of W).
struct chain_case {
  int rule;
  int width;
  at to;
  at from;
};

TEST_F(AssignSimTest, ChainRulesMoveTheValueIntoTheTargetOrW) {
  using a = at;
  const std::vector<chain_case> chains = {
      {121, 1, a::w, a::access},      {122, 1, a::w, a::access},      {123, 1, a::w, a::banked},
      {124, 1, a::w, a::frame},       {125, 1, a::w, a::fsr0},        {126, 1, a::w, a::tblptr},
      {127, 1, a::w, a::gcnst},       {144, 1, a::access, a::w},      {145, 1, a::banked, a::w},
      {149, 2, a::access, a::w},      {150, 2, a::banked, a::w},      {151, 2, a::frame, a::w},
      {152, 1, a::banked, a::access}, {153, 2, a::banked, a::access}, {154, 2, a::frame, a::access},
      {155, 4, a::banked, a::access}, {156, 1, a::banked, a::banked}, {157, 2, a::banked, a::banked},
      {158, 2, a::frame, a::access},  {159, 2, a::frame, a::banked},  {160, 3, a::banked, a::banked},
      {161, 4, a::banked, a::banked}, {163, 1, a::banked, a::frame},  {164, 2, a::banked, a::frame},
      {165, 2, a::frame, a::frame},   {166, 3, a::banked, a::frame},  {167, 4, a::banked, a::frame},
      {169, 1, a::access, a::gcnst},  {170, 1, a::banked, a::gcnst},  {171, 2, a::access, a::gcnst},
      {172, 2, a::banked, a::gcnst},  {173, 2, a::frame, a::gcnst},   {174, 3, a::access, a::gcnst},
      {175, 3, a::banked, a::gcnst},  {176, 4, a::access, a::gcnst},  {177, 4, a::banked, a::gcnst},
  };
  for (const chain_case &c : chains) {
    for (int round = 0; round < kRounds; round++) {
      start();
      uint32_t v = value(c.width);
      if (c.from == at::w)
        v &= 0xFF;
      int32_t kd = static_cast<int32_t>(rng() % 12), ks = (kd + 6) % 12;
      action_records in;
      uint32_t address = c.to == at::w ? 0 : destination(c.to, kd, in.own);
      source(c.from, c.width, v, ks, in.kid[0]);
      SCOPED_TRACE("rule " + std::to_string(c.rule) + " v=" + std::to_string(v));
      if (!run(run_action(2, c.rule, tree_node(I_NOP), in).own.ilist))
        return;
      if (c.to == at::w) {
        EXPECT_EQ(bench->core().w(), v & 0xFF);
        if (c.from != at::gcnst) { // MOVF sets Z, MOVLW does not
          EXPECT_EQ(bench->core().flag(sim::kZ), (v & 0xFF) == 0);
        }
      } else {
        EXPECT_EQ(get_data(address, c.width), v & mask_of(c.width));
      }
      if (HasFailure())
        return;
    }
  }
}

TEST_F(AssignSimTest, NineBitValuesAndRegisterChainsKeepEveryBit) {
  for (int round = 0; round < kRounds; round++) {
    // W with the carry as bit 8 into an access, banked or frame target.
    for (at to : {at::access, at::banked, at::frame}) {
      start();
      uint32_t v = value(2) & 0x1FF;
      bench->core().set_w(static_cast<uint8_t>(v));
      bench->core().set_status(v & 0x100 ? sim::kC : 0);
      action_records in;
      uint32_t address = destination(to, 5, in.own);
      int rule = to == at::access ? 146 : to == at::banked ? 147 : 148;
      SCOPED_TRACE("rule " + std::to_string(rule) + " v=" + std::to_string(v));
      if (!run(run_action(2, rule, tree_node(I_NOP), in).own.ilist))
        return;
      EXPECT_EQ(get_data(address, 2), v);
    }
    // Into PRODL, TABLAT and PROD.
    struct register_case {
      int rule;
      int width;
      at from;
    };
    for (const register_case &c : {register_case{136, 1, at::banked}, register_case{137, 1, at::banked},
                                   register_case{138, 2, at::banked}, register_case{139, 2, at::frame},
                                   register_case{140, 2, at::w}}) {
      start();
      uint32_t v = value(c.width);
      if (c.from == at::w)
        v &= 0xFF;
      action_records in;
      source(c.from, c.width, v, 2, in.kid[0]);
      SCOPED_TRACE("rule " + std::to_string(c.rule) + " v=" + std::to_string(v));
      if (!run(run_action(2, c.rule, tree_node(I_NOP), in).own.ilist))
        return;
      uint32_t got = c.rule == 137 ? bench->core().tablat() : bench->core().prod() & mask_of(c.width);
      EXPECT_EQ(got, v);
    }
  }
}

} // namespace
