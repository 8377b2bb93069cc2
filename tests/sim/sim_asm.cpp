// Test assembler of the simulator.
#include "sim_asm.h"

#include <stdexcept>

namespace sim {

// Program words are appended in order, and each emitter returns the assembler so that calls chain.
// A reference to a label emits a zero target and records a fixup, so labels may be defined after
// their use. words() then patches a copy of the buffer, which leaves the assembler free to grow
// and be resolved again.
uint16_t encode(InstType type, unsigned op1, unsigned op2, unsigned op3) {
  uint16_t word = 0;
  setInstType(&word, type, _KRENH);
  setOperandOne(&word, op1, _KRENH);
  setOperandTwo(&word, op2, _KRENH);
  setOperandThree(&word, op3, _KRENH);
  return word;
}

Asm &Asm::op(InstType type, unsigned op1, unsigned op2, unsigned op3) {
  words_.push_back(encode(type, op1, op2, op3));
  return *this;
}

Asm &Asm::word(uint16_t value) {
  words_.push_back(value);
  return *this;
}

Asm &Asm::movff(unsigned source, unsigned dest) {
  op(MOVFF, source & 0xFFF);
  return op(WORD2, dest & 0xFFF);
}

Asm &Asm::movsf(unsigned z, unsigned dest) {
  op(MOVSF, z & 0x7F);
  return op(WORD2, dest & 0xFFF);
}

Asm &Asm::movss(unsigned z, unsigned dest_z) {
  op(MOVSS, z & 0x7F);
  return op(WORD2, dest_z & 0x7F);
}

Asm &Asm::lfsr(unsigned fsr, unsigned address) {
  op(LFSR, fsr, (address >> 8) & 0x0F);
  return op(WORD2, address & 0xFF);
}

// The target is a byte address, but the instruction holds a word address split 8 low bits, then 12
// high: 0x1234 becomes 0x91A, giving 0x1A and 0x009.
Asm &Asm::call(uint32_t target, bool fast) {
  op(CALL, (target >> 1) & 0xFF, fast ? 1 : 0);
  return op(WORD2, (target >> 9) & 0xFFF);
}

Asm &Asm::call(const std::string &label, bool fast) {
  // Recorded before emitting, so that the index is that of the instruction's first word.
  fixups_.push_back({words_.size(), CALL, label});
  return call(0u, fast);
}

Asm &Asm::goto_(uint32_t target) {
  op(GOTO, (target >> 1) & 0xFF);
  return op(WORD2, (target >> 9) & 0xFFF);
}

Asm &Asm::goto_(const std::string &label) {
  fixups_.push_back({words_.size(), GOTO, label});
  return goto_(0u);
}

Asm &Asm::branch(InstType type, const std::string &label) {
  fixups_.push_back({words_.size(), type, label});
  return op(type, 0);
}

Asm &Asm::label(const std::string &name) {
  // Defining a name again moves the label, and every reference to it then resolves to the last
  // address.
  labels_[name] = here();
  return *this;
}

uint32_t Asm::address_of(const std::string &name) const {
  auto it = labels_.find(name);
  if (it == labels_.end())
    throw std::runtime_error("undefined label " + name);
  return it->second;
}

std::vector<uint16_t> Asm::words() const {
  std::vector<uint16_t> out = words_;
  for (const Fixup &fix : fixups_) {
    uint32_t target = address_of(fix.label);
    uint32_t at = origin_ + 2 * static_cast<uint32_t>(fix.index);
    if (fix.type == CALL || fix.type == GOTO) {
      setOperandOne(&out[fix.index], (target >> 1) & 0xFF, _KRENH);
      setOperandOne(&out[fix.index + 1], (target >> 9) & 0xFFF, _KRENH);
      continue;
    }
    // Offsets count words from the one after the branch: from 0x10 back to 0x0C is (0x0C - 0x12) /
    // 2 = -3.
    int32_t n = (static_cast<int32_t>(target) - static_cast<int32_t>(at + 2)) / 2;
    // BRA and RCALL reach -1024 to 1023 words, conditional branches -128 to 127.
    int32_t limit = (fix.type == BRA || fix.type == RCALL) ? 1024 : 128;
    if (n < -limit || n >= limit)
      throw std::runtime_error("branch out of range to " + fix.label);
    setOperandOne(&out[fix.index], static_cast<unsigned>(n), _KRENH);
  }
  return out;
}

} // namespace sim
