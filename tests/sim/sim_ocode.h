// Runs an output-code list (the code generator's `ocode` elements) on the
// simulator: the list is laid out as program words from an origin, its
// labels and literal branch distances resolved, its symbol operands given
// addresses, and the routine entered as a call.
//
// Literal distances count elements as the code generator does: instructions
// and pseudo-branches, a WORD2 record being one element, labels and markers
// not counted. A pseudo-branch becomes the shortest machine form that
// reaches its target (a bit test becomes the opposite skip before an
// unconditional branch). Markers (function begin and end, the temporaries
// markers, OC_NOP) produce no code.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim_call.h"
#include "sim_core.h"

struct ocode;

namespace sim {

// A data section: where it starts and how many bytes it holds.
struct SectionPlace {
  uint32_t address = 0;
  uint32_t size = 0;
};

// Where the symbols of a list live. Register names ("WREG", "POSTINC1" ...)
// and the support routines need no entry; label and function symbols of the
// list itself are found in the list. A section is named by the symbol of its
// name after one more dot (".tmpdata" by "..tmpdata"), which stands for its
// start address and is the symbol of its size and end relocations; the end
// address is that of the section's last byte.
struct SymbolAddresses {
  std::map<std::string, uint32_t> data;         // data symbols by name
  std::map<std::string, uint32_t> program;      // program symbols by name
  std::map<std::string, SectionPlace> sections; // data sections by name
};

// A laid-out list.
struct OcodeImage {
  uint32_t origin = 0;
  std::vector<uint16_t> words;
  std::map<const ocode *, uint32_t> element_address; // each counted element
  std::map<std::string, uint32_t> labels;            // labels and functions of the list
  // Instructions the traditional set does not have although their words
  // decode there (stack-indexed operands), by address, with the reason.
  std::map<uint32_t, std::string> refused;
  // The element whose code holds a program address, or null.
  const ocode *element_at(uint32_t address) const;
};

// Lays out `list` from `origin`; a RETURN 0 follows it, so that running off
// the end returns. Refuses (std::runtime_error) a symbol without an address,
// a branch whose target lies outside the list, an optimizer block branch, a
// relocation of a section it does not know and a skip in front of a
// pseudo-branch that needs more than one word. Without `extended` an
// instruction that names its file register by a literal of the access
// bank's low part (the stack-indexed form) and a bit test of a frame index
// are laid out but listed as refused.
OcodeImage assemble_ocode(const ocode *list, uint32_t origin, const SymbolAddresses &symbols,
                          const std::map<std::string, uint32_t> &routines, bool extended = true);

// A core with the support-library traps, running lists. In the traditional
// mode (`extended` false) an extended instruction or a stack-indexed
// operand stops the run (IllegalInstruction), and the math library's
// register names and MATH_DATA are known at its block.
class OcodeBench {
public:
  static constexpr uint32_t kOrigin = 0x100;
  static constexpr uint32_t kRoutines = 0x1F0000;

  explicit OcodeBench(bool extended = true, uint32_t junk_seed = 1);

  Core &core() { return core_; }
  SymbolAddresses &symbols() { return symbols_; }
  const std::map<std::string, uint32_t> &routines() const { return routines_; }

  // Lays the list out at kOrigin, loads it and calls it. The core's
  // registers and data stay as the test set them.
  RunResult run(const ocode *list, uint64_t limit = Core::kDefaultCycleLimit);
  // Lays the list out and calls its function `function` (a function or
  // label symbol of the list) by the calling convention.
  CallResult call(const ocode *list, const std::string &function, const std::vector<Argument> &arguments,
                  int result_bytes, uint64_t limit = Core::kDefaultCycleLimit);
  // The image of the last run.
  const OcodeImage &image() const { return image_; }

  // Lays the list out at kOrigin and loads it, without running it.
  void load(const ocode *list);

private:
  Core core_;
  SymbolAddresses symbols_;
  std::map<std::string, uint32_t> routines_;
  OcodeImage image_;
};

} // namespace sim
