// Loads one object file the compiler wrote into the simulator: sections
// placed in order (code and program-memory data in program memory, data
// sections each inside one 256-byte bank of data memory, absolute sections
// at their fixed addresses), initialised data copied in, symbols resolved
// and relocations applied. The placement stays readable, so tests can build
// linked files from it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim_call.h"
#include "sim_core.h"
#include "sim_mathlib.h"

struct coff_file_t;

namespace sim {

struct LoadOptions {
  uint32_t code_base = 0x100;      // first program address of relocatable code and ROM data
  uint32_t data_base = 0x100;      // first data address of relocatable banked data
  uint32_t data_end = 0x400;       // banked data ends below (the bench's stack bank follows)
  uint32_t access_base = 0x000;    // access-bank data sections from here ...
  uint32_t access_end = kMathData; // ... to below here (the math library's block follows)
  // Addresses of external symbols that other objects would define.
  std::map<std::string, uint32_t> externals;
};

struct PlacedSection {
  std::string name;
  uint32_t flags = 0;   // the section header's s_flags
  bool program = false; // in program memory (code, ROM data)
  uint32_t address = 0;
  uint32_t size = 0;
  // Configuration bytes at a fixed address of the configuration space: the
  // device's settings, placed but not loaded into program memory.
  bool config = false;
};

struct PlacedSymbol {
  std::string name;
  uint32_t address = 0;
  int section = 0; // 1-based section number; 0 for an external
  bool program = false;
};

struct LoadedObject {
  std::vector<PlacedSection> sections;         // in section-number order
  std::map<std::string, PlacedSymbol> symbols; // every defined or resolved symbol by name
  // Address of a symbol; throws std::runtime_error when it is unknown.
  uint32_t address(const std::string &name) const;
};

// Places and patches `file` into `core`. Externals are the register names,
// the support routines (`routines`), the math library's register names
// (in its block at kMathData), `options.externals` and __RETVAL0 at
// `retval`, and a dot before a data section's name names that section's
// start. The section MATH_DATA is the library's block, whether the object
// declares it or not. Refuses (std::runtime_error) a data section that cannot fit in
// one bank or in the data space, overlapping absolute sections, an
// unresolved external and a relocation it cannot apply. On a core without
// the extended set, an access-bank operand below 0x60 that no relocation
// names (a frame index) stops the run when its instruction is reached.
// An object whose configuration bytes hold the part's XINST switch sets the
// core's instruction set by it, as the part does: with XINST = OFF an
// extended instruction stops the run (IllegalInstruction); an object that
// does not set the switch leaves the core as it was made.
// Where the bench puts a program of `mode`: with the extended instruction
// set the access bank's low part is the frame's indexed window and access
// data lies in its high part; without it access data starts at 0.
LoadOptions load_options_for(Mode mode);

LoadedObject load_object(Core &core, const coff_file_t &file, const LoadOptions &options,
                         const std::map<std::string, uint32_t> &routines, uint32_t retval);

} // namespace sim

namespace sim {

// The bench for compiled code: a core with the support-library traps, one
// loaded object, its globals by name and its functions called by the
// calling convention.
class ObjectBench {
public:
  static constexpr uint32_t kRoutines = 0x1F0000;

  // `mode` sets the core's instruction set, until an object sets XINST.
  explicit ObjectBench(LoadOptions options = {}, uint32_t junk_seed = 1, Mode mode = Mode::extended);
  // Adds the lines that ran to the sweep record of the object (see
  // sweep_record_of), when it has one.
  ~ObjectBench();
  ObjectBench(const ObjectBench &) = delete;
  ObjectBench &operator=(const ObjectBench &) = delete;

  // Reads the object file and loads it; throws std::runtime_error when it
  // cannot be read or loaded.
  void load(const std::string &path);
  void load(const coff_file_t &file);

  Core &core() { return core_; }
  const LoadedObject &loaded() const { return loaded_; }
  // Where calls happen: the stack, the caller's frame, __RETVAL0.
  CallSetup &setup() { return setup_; }

  // A global variable of 1 to 4 bytes, little-endian.
  uint32_t global(const std::string &name, int bytes) const;
  void set_global(const std::string &name, int bytes, uint32_t value);

  // Calls a function of the object with the given arguments.
  CallResult call(const std::string &function, const std::vector<Argument> &arguments = {}, int result_bytes = 0,
                  uint64_t limit = Core::kDefaultCycleLimit);

private:
  Core core_;
  LoadOptions options_;
  std::map<std::string, uint32_t> routines_;
  CallSetup setup_;
  LoadedObject loaded_;
  std::string record_;                                      // the sweep record of the object loaded, or ""
  std::vector<std::pair<uint32_t, uint32_t>> record_lines_; // (address, source line)

  void note_record(const std::string &path, const coff_file_t &file);
  void write_record();
};

} // namespace sim
