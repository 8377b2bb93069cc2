// A small assembler for tests of the simulator: builds program words of the
// enhanced core through the instruction-set library, with labels for branch
// targets.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "device/mginst.h"

namespace sim {

class Asm {
public:
  explicit Asm(uint32_t origin = 0) : origin_(origin) {}

  // Byte address of the next word.
  uint32_t here() const { return origin_ + 2 * static_cast<uint32_t>(words_.size()); }
  uint32_t origin() const { return origin_; }

  // One word of `type` with up to three first-word operands.
  Asm &op(InstType type, unsigned op1 = 0, unsigned op2 = 0, unsigned op3 = 0);
  // A raw word.
  Asm &word(uint16_t value);

  // Two-word instructions; addresses are data addresses or program byte
  // addresses.
  Asm &movff(unsigned source, unsigned dest);
  Asm &movsf(unsigned z, unsigned dest);
  Asm &movss(unsigned z, unsigned dest_z);
  Asm &lfsr(unsigned fsr, unsigned address);
  Asm &call(uint32_t target, bool fast = false);
  Asm &call(const std::string &label, bool fast = false);
  Asm &goto_(uint32_t target);
  Asm &goto_(const std::string &label);

  // Relative branches (BRA, RCALL, BZ ... BNN) to a label, resolved by words().
  Asm &branch(InstType type, const std::string &label);

  Asm &label(const std::string &name);
  uint32_t address_of(const std::string &name) const;

  // The words with every label reference resolved; a missing label or a
  // branch out of range throws std::runtime_error.
  std::vector<uint16_t> words() const;

private:
  struct Fixup {
    size_t index;
    InstType type;
    std::string label;
  };
  uint32_t origin_;
  std::vector<uint16_t> words_;
  std::map<std::string, uint32_t> labels_;
  std::vector<Fixup> fixups_;
};

// One encoded word of `type` with the given first-word operands.
uint16_t encode(InstType type, unsigned op1 = 0, unsigned op2 = 0, unsigned op3 = 0);

} // namespace sim
