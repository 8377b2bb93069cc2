// The fixture of the tests that run rule actions' code on the simulator:
// a bench for output-code lists, data variables in the access bank and in
// banked memory (a destination and a source of each), a pointer variable
// and a program-memory object at fixed addresses, a stack frame, and the
// helpers that place values, read them back and run the code.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "action_harness.h"
#include "fixture.h"
#include "sim_ocode.h"
#include "sim_values.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "front/const.h"
#include "grammar-extended/genkr_bytes.h"
#include "options/options.h"
#include "target/target.h"

// Access-bank bytes: with the extended set the low access half is the
// indexed-literal window of the frame, so the near objects lie in the high
// half (file addresses 0x60 and up), below the special registers.
constexpr uint32_t kNear = 0xF60;
constexpr uint32_t kNearSrc = 0xF70;
constexpr uint32_t kFar = 0x324;    // bank 3
constexpr uint32_t kFarSrc = 0x2F0; // bank 2
constexpr uint32_t kFsr0Data = 0x400;
constexpr uint32_t kFrame = 0x500;
constexpr uint32_t kScratch = 0x600; // FSR1
constexpr uint32_t kRom = 0x8000;

// Rounds of random values per case.
constexpr int kRounds = 10;

class ActionSimTest : public CodegenTest {
protected:
  void SetUp() override {
    CodegenTest::SetUp();
    genInitSymbols(cfg_current(), tgt_current());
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
      for (uint32_t i = 0; i < 16; i++)
        core.poke(a + i, static_cast<uint8_t>(rng()));
    for (uint32_t i = 0; i < 48; i++)
      core.poke(kFrame + i, static_cast<uint8_t>(rng()));
    for (uint32_t i = 0; i < 16; i++)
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
  uint32_t destination(move_side where, int32_t k, attrib_record &record) {
    switch (where.place) {
    case okr_place::access:
      record.loc = {near_dst, 0};
      return kNear;
    case okr_place::banked:
      record.loc = {far_dst, 0};
      return kFar;
    case okr_place::frame:
      record.loc = {nullptr, k};
      return kFrame + k;
    case okr_place::fsr0:
      return kFsr0Data;
    default: // tblptr
      return kRom;
    }
  }
  // Places the value v in a source of a class (frame index k) and describes
  // it in the record.
  void source(move_side where, int width, uint32_t v, int32_t k, attrib_record &record) {
    switch (where.place) {
    case okr_place::access:
      record.loc = {near_src, 0};
      put_data(kNearSrc, width, v);
      break;
    case okr_place::banked:
      record.loc = {far_src, 0};
      put_data(kFarSrc, width, v);
      break;
    case okr_place::frame:
      record.loc = {nullptr, k};
      put_data(kFrame + k, width, v);
      break;
    case okr_place::fsr0:
      put_data(kFsr0Data, width, v);
      break;
    case okr_place::tblptr:
      for (int i = 0; i < width; i++)
        bench->core().write_program_byte(kRom + i, static_cast<uint8_t>(v >> (8 * i)));
      break;
    case okr_place::w:
      bench->core().set_w(static_cast<uint8_t>(v));
      break;
    default: // a constant
      record.gcnst.type = INT_CONST;
      record.gcnst.value = gcnst_int(static_cast<int32_t>(v));
      break;
    }
  }
  // Where an 8-bit operand of a class lies (frame index 6), described in
  // `record`; the address is in program memory for tblptr.
  uint32_t operand_address(move_side where, attrib_record &record) {
    switch (where.place) {
    case okr_place::access:
      record.loc = {near_src, 0};
      return kNearSrc;
    case okr_place::banked:
      record.loc = {far_src, 0};
      return kFarSrc;
    case okr_place::frame:
      record.loc = {nullptr, 6};
      return kFrame + 6;
    case okr_place::fsr0:
      return kFsr0Data;
    default:
      return kRom;
    }
  }
  // Places the byte v at an operand's address.
  void put_byte(move_side where, uint32_t address, uint32_t v) {
    if (where.at(okr_place::tblptr))
      bench->core().write_program_byte(address, static_cast<uint8_t>(v));
    else
      bench->core().poke(address, static_cast<uint8_t>(v));
  }
  // The code of a kid that computes a * b and pushes it (low byte first),
  // or, with `push` false, leaves it in PRODL and PRODH.
  static ocode *product_code(uint32_t a, uint32_t b, bool push) {
    code_list code{1, "t.c"};
    code.add(ikr_MOVLW(static_cast<int32_t>(a)));
    code.add(ikr_MULLW(static_cast<int32_t>(b)));
    if (push) {
      code.add(okrMovFFX(1, okr_file(PRODLsym, 0, false), okr_file(POSTINC1sym, 0, false), 1, "t.c"));
      code.add(okrMovFFX(1, okr_file(PRODLsym, 1, false), okr_file(POSTINC1sym, 0, false), 1, "t.c"));
    }
    return code.list;
  }
  // Runs the code; false (with a failure) when it did not return.
  bool run(const ocode *list) {
    sim::RunResult r = bench->run(list);
    EXPECT_EQ(r.stop, sim::Stop::Returned) << sim::stop_name(r.stop) << " " << r.detail;
    return r.stop == sim::Stop::Returned;
  }
  // Runs the loaded code again; false (with a failure) when it did not return.
  bool rerun() {
    sim::RunResult r = bench->core().call(sim::OcodeBench::kOrigin);
    EXPECT_EQ(r.stop, sim::Stop::Returned) << sim::stop_name(r.stop) << " " << r.detail;
    return r.stop == sim::Stop::Returned;
  }

  std::mt19937 rng{2024};
  inline static std::unique_ptr<sim::OcodeBench> bench;
  symbol_t *near_dst = nullptr, *near_src = nullptr, *far_dst = nullptr, *far_src = nullptr;
  symbol_t *pointer = nullptr, *rom_object = nullptr;
};

// The sides of the rule rows by short name: the places, a general constant
// moved directly or through W, and an integer constant as a literal.
namespace sides {
constexpr move_side access{okr_place::access}, banked{okr_place::banked}, frame{okr_place::frame};
constexpr move_side fsr0{okr_place::fsr0}, tblptr{okr_place::tblptr}, w{okr_place::w};
constexpr move_side constant{okr_place::constant}, constant_w{okr_place::constant, move_form::through_w};
constexpr move_side literal{okr_place::constant, move_form::literal};
constexpr move_side literal_w{okr_place::constant, move_form::literal_w};
} // namespace sides

// The rule that loads W from a value's side: access, banked, frame, FSR0,
// or else TBLPTR.
inline int load_w_rule(move_side where) {
  return where.at(okr_place::access)   ? 121
         : where.at(okr_place::banked) ? 123
         : where.at(okr_place::frame)  ? 124
         : where.at(okr_place::fsr0)   ? 125
                                       : 126;
}

// The name of a side, for traces: its place, and its form where it has one.
inline std::string side_name(move_side w) {
  static const char *const places[] = {"access", "banked", "frame", "fsr0", "tblptr", "w", "constant"};
  static const char *const forms[] = {"", " through_w", " literal", " literal_w", " computed", " pushed"};
  return std::string(places[static_cast<int>(w.place)]) + forms[static_cast<int>(w.form)];
}
