/*
 * Makes operand records for action tests and prepares and checks their simulator runs. A sweep
 * fills data memory with junk, takes a snapshot with data_bytes, runs the code, then checks the
 * stop reason and pointers and compares memory with the snapshot. The snapshot must therefore be
 * taken after the last set-up write and before the run.
 */
#include "traditional_kids.h"

#include <gtest/gtest.h>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "grammar-traditional/genkr_frame.h"
#include "sim_mathlib.h"

attrib_record library_kid(const std::string &cls) {
  struct prefix {
    const char *name;
    lib_group group;
  };
  const prefix prefixes[] = {{"aarg", lib_group::aarg}, {"barg", lib_group::barg}, {"rem", lib_group::rem}};
  for (const prefix &p : prefixes) {
    std::string name = p.name;
    if (cls.compare(0, name.size(), name) != 0)
      continue;
    // For "aarg24" the width is "24" and n is 3, the same register that "aargF" selects.
    std::string width = cls.substr(name.size());
    // A floating value takes the four bytes from register 2.
    int32_t n = width == "F" ? 3 : std::stoi(width) / 8;
    attrib_record r{};
    r.loc = {gt_library_register(p.group, n), 0};
    return r;
  }
  ADD_FAILURE() << "no library class " << cls;
  return {};
}

attrib_record temporary_kid(int32_t n) {
  attrib_record r{};
  sAllocTempStorage(&r, n);
  return r;
}

void add_fsr0_load(code_list &code, uint32_t address) {
  // Address 0x0310 puts 0x10 in FSR0L and 0x03 in FSR0H; W is overwritten on the way.
  code.add(ikr_MOVLW(address & 0xFF));
  code.add(ikr_MOVWF(FSR0Lsym, 0));
  code.add(ikr_MOVLW(address >> 8));
  code.add(ikr_MOVWF(FSR0Hsym, 0));
}

void add_tblptr_load(code_list &code, uint32_t address) {
  for (int i = 0; i < 3; i++) {
    // Low byte first: 0x012345 is stored as 0x45, 0x23, 0x01.
    code.add(ikr_MOVLW((address >> (8 * i)) & 0xFF));
    code.add(ikr_MOVWF(TBLPTRLsym, i));
  }
}

void add_math_registers(sim::OcodeBench &bench) {
  for (const auto &reg : sim::math_register_addresses())
    bench.symbols().data[reg.first] = reg.second;
}

void reset_with_junk(sim::Core &core, std::mt19937 &rng, uint32_t end) {
  core.reset();
  for (uint32_t a = 0; a < end; a++)
    core.poke(a, static_cast<uint8_t>(rng()));
}

std::vector<uint8_t> data_bytes(sim::Core &core, uint32_t end) {
  std::vector<uint8_t> bytes(end);
  for (uint32_t a = 0; a < end; a++)
    bytes[a] = core.peek(a);
  return bytes;
}

bool returned_in_frame(const sim::RunResult &r, sim::Core &core, uint32_t stack, uint32_t frame) {
  EXPECT_EQ(r.stop, sim::Stop::Returned) << r.detail;
  if (r.stop != sim::Stop::Returned)
    return false;
  // A wrong pointer is recorded as a test failure, yet the result stays true, since it only tells
  // whether the run returned.
  EXPECT_EQ(core.fsr(1), stack) << "FSR1";
  EXPECT_EQ(core.fsr(2), frame) << "FSR2";
  return true;
}

bool kept_but(sim::Core &core, const std::vector<uint8_t> &before,
              const std::function<bool(uint32_t)> &may_change) {
  for (uint32_t a = 0; a < before.size(); a++)
    if (!may_change(a) && core.peek(a) != before[a]) {
      ADD_FAILURE() << "byte " << a << " changed";
      return false;
    }
  return true;
}
