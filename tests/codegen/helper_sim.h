// The bench the emit-helper tests run code lists on: operands placed in each
// location form (access RAM, banked RAM, through FSR0, in program memory
// through TBLPTR, in the stack frame), random values biased towards the
// edges, and the C arithmetic of the widths.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "fixture.h"
#include "sim_ocode.h"
#include "sim_values.h"

#include "codegen/genkr.h"
#include "options/options.h"
#include "target/target.h"
#include "translate/pcodell.h"

// Where an operand lies: access RAM, banked RAM, through FSR0, in program
// memory through TBLPTR, or in the stack frame.
enum class where { near, far, fsr0, rom, frame };

// The name of a location form in failure traces.
inline const char *where_name(where w) {
  static const char *const names[] = {"near", "far", "fsr0", "rom", "frame"};
  return names[static_cast<int>(w)];
}

constexpr uint32_t kFsr0Data = 0x400;
constexpr uint32_t kFrame = 0x500;
constexpr uint32_t kScratch = 0x600; // FSR1: INDF1 is the loops' counter
constexpr uint32_t kRom = 0x8000;

// One operand placed for a run.
struct place {
  where w;
  symbol_t *sym; // the symbol the helper gets (null for the frame)
  int32_t off;
  int32_t banked;
  uint32_t address; // data or program address of byte 0
};

class HelperSimTest : public CodegenTest {
protected:
  // Fresh symbols of the generator's registers.
  void SetUp() override {
    CodegenTest::SetUp();
    genInitSymbols(cfg_current(), tgt_current());
  }
  // A cleared core; the frame needs the extended set, access RAM below 0x60
  // the traditional one. The two benches are made once: a bench's program
  // memory is large, and clearing the data and registers is enough.
  void start(bool extended) {
    std::unique_ptr<sim::OcodeBench> &made = benches[extended ? 1 : 0];
    if (!made)
      made = std::make_unique<sim::OcodeBench>(extended, rng());
    bench = made.get();
    bench->core().reset();
    next_near = 0x20;
    next_far = 0x320;
    bench->core().set_fsr(1, kScratch);
  }
  // A new operand of the form (one each of FSR0, program memory and frame).
  place make(where w) {
    switch (w) {
    case where::near: {
      std::string name = "n" + std::to_string(next_near);
      place p{w, make_variable(name.c_str(), NEAR_RANGE), 0, 0, next_near};
      bench->symbols().data[name] = next_near;
      next_near += 8;
      return p;
    }
    case where::far: {
      std::string name = "f" + std::to_string(next_far);
      place p{w, make_variable(name.c_str(), FAR_RANGE), 0, 1, next_far};
      bench->symbols().data[name] = next_far;
      next_far += 0x108; // another bank each time
      return p;
    }
    case where::fsr0:
      bench->core().set_fsr(0, kFsr0Data);
      return {w, INDF0sym, 0, 0, kFsr0Data};
    case where::rom:
      bench->core().set_tblptr(kRom);
      return {w, TBLPTRDEREFsym, 0, 0, kRom};
    case where::frame: {
      int32_t j = static_cast<int32_t>(rng() % 12);
      bench->core().set_fsr(2, kFrame);
      return {w, nullptr, j, 0, kFrame + static_cast<uint32_t>(j)};
    }
    }
    return {};
  }
  // Stores the low n bytes of v at the operand.
  void put(const place &p, int n, uint32_t v) {
    for (int i = 0; i < n; i++) {
      uint8_t b = static_cast<uint8_t>(v >> (8 * i));
      if (p.w == where::rom)
        bench->core().write_program_byte(p.address + i, b);
      else
        bench->core().poke(p.address + i, b);
    }
  }
  // The n-byte value at the operand.
  uint32_t get(const place &p, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; i++) {
      uint8_t b = p.w == where::rom ? bench->core().program_byte(p.address + i)
                                    : bench->core().peek(p.address + i);
      v |= static_cast<uint32_t>(b) << (8 * i);
    }
    return v;
  }
  // Runs the list; false (with a failure) when it did not return.
  bool run(const ocode *list) {
    sim::RunResult r = bench->run(list);
    EXPECT_EQ(r.stop, sim::Stop::Returned) << sim::stop_name(r.stop) << " " << r.detail;
    return r.stop == sim::Stop::Returned;
  }
  bool carry() { return bench->core().flag(sim::kC); }
  bool zero() { return bench->core().flag(sim::kZ); }
  // A random value whose bytes are often 0, 0xFF or 1, and a second one
  // often equal or close to it.
  uint32_t value() {
    uint32_t v = 0;
    for (int i = 0; i < 4; i++) {
      uint32_t pick = rng() % 6;
      uint32_t b = pick == 0 ? 0 : pick == 1 ? 0xFF : pick == 2 ? 1 : rng() & 0xFF;
      v |= b << (8 * i);
    }
    return v;
  }
  // A value equal to v, one off, or unrelated.
  uint32_t near_to(uint32_t v) {
    switch (rng() % 4) {
    case 0:
      return v;
    case 1:
      return v + 1;
    case 2:
      return v - 1;
    default:
      return value();
    }
  }

  std::mt19937 rng{12345};
  std::unique_ptr<sim::OcodeBench> benches[2];
  sim::OcodeBench *bench = nullptr;
  uint32_t next_near = 0x20, next_far = 0x320;
};
