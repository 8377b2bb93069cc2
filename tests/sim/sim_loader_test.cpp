// Loading one object into the simulator: placement of the sections, the
// symbols and the relocations, run through a function of the object.
#include <gtest/gtest.h>

#include <stdexcept>

#include "coff/coff.h"
#include "device/mgproc.h"
#include "sim_asm.h"
#include "sim_loader.h"
#include "sim_loader_code.h"
#include "sim_mathlib.h"
#include "run_program.h"

namespace sim {
namespace {

// An object file made in memory.
class ObjectBuilder {
public:
  ObjectBuilder() : file_(coff_create()) {}
  ~ObjectBuilder() { coff_free(file_); }
  const coff_file_t &file() const { return *file_; }
  // The part's type code in the optional header.
  void part(uint32_t proc_type) { file_->opt_header.proc_type = proc_type; }

  // A section; returns its number.
  int section(const std::string &name, uint32_t flags, uint32_t size, std::vector<uint8_t> data = {},
              uint32_t address = 0) {
    coff_section_t s{};
    coff_set_section_name(file_, &s.header, name);
    s.header.s_flags = flags;
    s.header.s_size = size;
    s.header.s_paddr = address;
    s.data = std::move(data);
    file_->sections.push_back(std::move(s));
    file_->file_header.f_nscns = static_cast<uint16_t>(file_->sections.size());
    return static_cast<int>(file_->sections.size());
  }

  int code(const std::string &name, const std::vector<uint16_t> &words) {
    std::vector<uint8_t> bytes;
    for (uint16_t w : words)
      bytes.push_back(w & 0xFF), bytes.push_back(w >> 8);
    return section(name, SCN_CODE, static_cast<uint32_t>(bytes.size()), bytes);
  }

  // A symbol; returns its index.
  uint32_t symbol(const std::string &name, uint32_t value, int section, uint8_t sclass = C_EXT) {
    syment s{};
    coff_set_symbol_name(file_, &s, name);
    s.n_value = value;
    s.n_scnum = static_cast<int16_t>(section);
    s.n_sclass = sclass;
    file_->symbols.push_back(s);
    file_->file_header.f_nsyms = static_cast<uint32_t>(file_->symbols.size());
    return static_cast<uint32_t>(file_->symbols.size() - 1);
  }

  void reloc(int section, uint32_t at, uint32_t symbol, uint16_t type, int16_t offset = 0) {
    coff_section_t &s = file_->sections[section - 1];
    s.relocs.push_back(::reloc{at, symbol, offset, type});
    s.header.s_nreloc = static_cast<uint16_t>(s.relocs.size());
  }

private:
  coff_file_t *file_;
};

constexpr uint32_t kRetval = 0x0F0;

LoadedObject s_load(Core &core, const ObjectBuilder &object, LoadOptions options = {}) {
  return load_object(core, object.file(), options, install_math_traps(core, 0x1F0000), kRetval);
}

// A function that increments a banked variable, copies it, points FSR0 at
// an initialised pointer and calls a static helper that reads through it.
TEST(SimLoader, PlacesRelocatesAndRuns) {
  ObjectBuilder o;
  int code = o.code(".code", loader_test_code());
  int udata = o.section(".udata", SCN_UDATA, 2);
  int idata = o.section(".idata", SCN_IDATA, 2, {0, 0});
  int fixed = o.section(".fixed", SCN_UDATA | SCN_ABSOLUTE, 4, {}, 0x2F0);
  uint32_t inc = o.symbol("inc", 0, code);
  uint32_t helper = o.symbol("helper", 18, code, C_STAT);
  uint32_t x = o.symbol("x", 0, udata), y = o.symbol("y", 1, udata);
  uint32_t p = o.symbol("p", 0, idata);
  o.symbol("fixed_var", 0x2F2, fixed);
  (void)inc;
  o.reloc(code, 0, x, RELOCT_HIGH);
  o.reloc(code, 2, x, RELOCT_FILE);
  o.reloc(code, 4, x, RELOCT_MOVFF_SRC);
  o.reloc(code, 6, y, RELOCT_MOVFF_DST);
  o.reloc(code, 8, p, RELOCT_LFSR_1);
  o.reloc(code, 10, p, RELOCT_LFSR_2);
  o.reloc(code, 12, helper, RELOCT_CALL);
  o.reloc(code, 14, helper, RELOCT_WORD2);
  o.reloc(code, 16, 0, RELOCT_STACK_USAGE, -2); // patches nothing
  o.reloc(idata, 0, x, RELOCT_LOW, 5);
  o.reloc(idata, 1, x, RELOCT_HIGH, 5);

  Core core;
  LoadOptions options;
  options.data_base = 0x1FE; // x and y end a bank; p moves to the next one
  LoadedObject loaded = s_load(core, o, options);
  ASSERT_EQ(loaded.sections.size(), 4u);
  EXPECT_EQ(loaded.sections[0].address, 0x100u);
  EXPECT_EQ(loaded.sections[1].address, 0x1FEu);
  EXPECT_EQ(loaded.sections[2].address, 0x200u);
  EXPECT_EQ(loaded.sections[3].address, 0x2F0u);
  EXPECT_EQ(loaded.address("x"), 0x1FEu);
  EXPECT_EQ(loaded.address("helper"), 0x112u);
  EXPECT_EQ(loaded.address("fixed_var"), 0x2F2u);
  EXPECT_EQ(core.peek_value(0x200, 2), 0x1FEu + 5); // the initialiser's address

  core.poke(0x1FE, 41);
  RunResult r = core.call(loaded.address("inc"));
  ASSERT_EQ(r.stop, Stop::Returned) << r.detail;
  EXPECT_EQ(core.peek(0x1FE), 42);
  EXPECT_EQ(core.peek(0x1FF), 42);
  EXPECT_EQ(core.w(), (0x1FE + 5) & 0xFF);
  EXPECT_EQ(core.fsr(0), 0x201);
}

// Section sizes and ends, a support routine and a register come from the
// bench.
TEST(SimLoader, ExternalsAndSectionRelocations) {
  ObjectBuilder o;
  int code = o.code(".code", loader_extern_code());
  o.section(".tmpdata", SCN_UDATA, 7);
  uint32_t tmp = o.symbol("..tmpdata", 0, N_UNDEF);
  uint32_t mul = o.symbol("__mul16", 0, N_UNDEF);
  uint32_t tablat = o.symbol("TABLAT", 0, N_UNDEF); // the routine keeps TABLAT
  o.reloc(code, 0, tmp, RELOCT_SCNSIZE_LOW);
  o.reloc(code, 2, tablat, RELOCT_FILE);
  o.reloc(code, 4, tmp, RELOCT_SCNEND_LFSR_1);
  o.reloc(code, 6, tmp, RELOCT_SCNEND_LFSR_2);
  o.reloc(code, 8, mul, RELOCT_CALL);
  o.reloc(code, 10, mul, RELOCT_WORD2);
  Core core;
  LoadedObject loaded = s_load(core, o);
  EXPECT_EQ(loaded.symbols.at("__mul16").program, true);
  // The LFSR points FSR1 at the section's last byte, 0x106: the operands
  // of the routine lie below it.
  core.poke_value(0x102, 2, 5);
  core.poke_value(0x104, 2, 300);
  RunResult r = core.call(0x100);
  ASSERT_EQ(r.stop, Stop::Returned) << r.detail;
  EXPECT_EQ(core.tablat(), 7); // the section's size
  EXPECT_EQ(core.fsr(1), 0x104);
  EXPECT_EQ(core.peek_value(0x102, 2), 1500u);
}

TEST(SimLoader, RefusesWhatCannotBePlacedOrResolved) {
  struct Case {
    const char *message;
    std::function<void(ObjectBuilder &)> build;
  };
  std::vector<Case> cases = {
      {"cannot fit in one bank", [](ObjectBuilder &o) { o.section(".big", SCN_UDATA, 300); }},
      {"does not fit below",
       [](ObjectBuilder &o) {
         for (int i = 0; i < 4; ++i)
           o.section(".d" + std::to_string(i), SCN_UDATA, 200);
       }},
      {"overlap",
       [](ObjectBuilder &o) {
         o.section(".a", SCN_UDATA | SCN_ABSOLUTE, 8, {}, 0x300);
         o.section(".b", SCN_UDATA | SCN_ABSOLUTE, 8, {}, 0x304);
       }},
      {"lies outside its memory",
       [](ObjectBuilder &o) {
         o.section(".far", SCN_ROMDATA | SCN_ABSOLUTE, 2, {1, 2}, Core::kProgramSize - 1);
       }},
      {"crosses a bank boundary",
       [](ObjectBuilder &o) { o.section(".a", SCN_UDATA | SCN_ABSOLUTE, 8, {}, 0x2FC); }},
      {"unresolved external nowhere",
       [](ObjectBuilder &o) {
         int code = o.code(".code", {0x0E00});
         o.reloc(code, 0, o.symbol("nowhere", 0, N_UNDEF), RELOCT_LOW);
       }},
      {"no section named by",
       [](ObjectBuilder &o) {
         int code = o.code(".code", {0x0E00});
         o.reloc(code, 0, o.symbol("..missing", 0, N_UNDEF), RELOCT_SCNSIZE_LOW);
       }},
  };
  for (const Case &c : cases) {
    ObjectBuilder o;
    c.build(o);
    Core core;
    try {
      s_load(core, o);
      ADD_FAILURE() << "not refused: " << c.message;
    } catch (const std::runtime_error &e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// Relocatable data goes around the sections at fixed addresses, each
// section inside one bank.
TEST(SimLoader, RelocatableDataKeepsClearOfFixedSections) {
  ObjectBuilder o;
  o.section(".fix1", SCN_UDATA | SCN_ABSOLUTE, 0x10, {}, 0x100);
  o.section(".r1", SCN_UDATA, 8);
  o.section(".fix2", SCN_UDATA | SCN_ABSOLUTE, 4, {}, 0x200);
  o.section(".r2", SCN_UDATA, 0xF0);
  o.section(".r3", SCN_UDATA, 0x0C);
  Core core;
  LoadedObject loaded = s_load(core, o);
  ASSERT_EQ(loaded.sections.size(), 5u);
  EXPECT_EQ(loaded.sections[1].address, 0x110u);
  EXPECT_EQ(loaded.sections[3].address, 0x204u); // too big for the rest of bank 1
  EXPECT_EQ(loaded.sections[4].address, 0x2F4u); // ends the bank exactly
}

// Configuration bytes lie beyond program memory: placed at their address,
// not loaded.
TEST(SimLoader, ConfigurationBytesArePlacedButNotLoaded) {
  ObjectBuilder o;
  o.section(".config_300001", SCN_ROMDATA | SCN_ABSOLUTE, 1, {0x22}, 0x300001);
  o.code(".code", {0x0012});
  Core core;
  LoadedObject loaded = s_load(core, o);
  ASSERT_EQ(loaded.sections.size(), 2u);
  EXPECT_TRUE(loaded.sections[0].config);
  EXPECT_EQ(loaded.sections[0].address, 0x300001u);
  EXPECT_FALSE(loaded.sections[1].config);
}

// The part's XINST switch (QX5170: 0x40 of the byte at 0x300006) sets the
// core's instruction set; an object that does not hold the switch, or that
// names no known part, leaves the core as it was made.
TEST(SimLoader, TheObjectsXinstByteSetsTheInstructionSet) {
  struct Case {
    const char *what;
    uint32_t proc_type;
    uint32_t address;
    uint8_t byte;
    bool core_extended, expected;
  } cases[] = {
      {"XINST = ON on a traditional core", getDvsProcType(376), 0x300006, 0xC5, false, true},
      {"XINST = OFF on an extended core", getDvsProcType(376), 0x300006, 0x85, true, false},
      {"another configuration byte", getDvsProcType(376), 0x300001, 0x22, true, true},
      {"another configuration byte, traditional", getDvsProcType(376), 0x300001, 0x22, false, false},
      {"no known part", 0, 0x300006, 0x85, true, true},
  };
  for (const Case &c : cases) {
    ObjectBuilder o;
    o.part(c.proc_type);
    o.section(".config", SCN_ROMDATA | SCN_ABSOLUTE, 1, {c.byte}, c.address);
    o.code(".code", {0x0012});
    Core core(c.core_extended);
    s_load(core, o);
    EXPECT_EQ(core.extended(), c.expected) << c.what;
  }
}

TEST(SimLoader, AnUnreferencedExternalNeedsNoAddress) {
  ObjectBuilder o;
  o.code(".code", {0x0012});
  o.symbol("never_used", 0, N_UNDEF);
  Core core;
  LoadedObject loaded = s_load(core, o);
  EXPECT_EQ(loaded.symbols.count("never_used"), 0u);
  EXPECT_EQ(core.call(0x100).stop, Stop::Returned);
}

} // namespace
} // namespace sim

namespace sim {
namespace {

// The whole road for a compiled object: written to a file, read back,
// loaded, a global set, a function called and the global read back.
TEST(SimLoader, ObjectBenchLoadsAFileAndCallsItsFunctions) {
  ObjectBuilder o;
  int code = o.code(".code", loader_test_code());
  int udata = o.section(".udata", SCN_UDATA, 2);
  int idata = o.section(".idata", SCN_IDATA, 2, {0, 0});
  o.symbol("inc", 0, code);
  uint32_t helper = o.symbol("helper", 18, code, C_STAT);
  uint32_t x = o.symbol("x", 0, udata), y = o.symbol("y", 1, udata), p = o.symbol("p", 0, idata);
  o.reloc(code, 0, x, RELOCT_HIGH);
  o.reloc(code, 2, x, RELOCT_FILE);
  o.reloc(code, 4, x, RELOCT_MOVFF_SRC);
  o.reloc(code, 6, y, RELOCT_MOVFF_DST);
  o.reloc(code, 8, p, RELOCT_LFSR_1);
  o.reloc(code, 10, p, RELOCT_LFSR_2);
  o.reloc(code, 12, helper, RELOCT_CALL);
  o.reloc(code, 14, helper, RELOCT_WORD2);

  TempDir dir;
  coff_file_t &file = const_cast<coff_file_t &>(o.file());
  file.path = dir.file("t.o");
  coff_preWrite(&file);
  ASSERT_EQ(coff_write(&file), 1);

  ObjectBench bench;
  bench.load(dir.file("t.o"));
  bench.set_global("x", 1, 0xFF);
  CallResult r = bench.call("inc");
  ASSERT_TRUE(r.ok()) << stop_name(r.run.stop) << " " << r.problem;
  EXPECT_EQ(bench.global("x", 1), 0u);
  EXPECT_EQ(bench.global("y", 1), 0u);
  EXPECT_THROW(bench.load(dir.file("missing.o")), std::runtime_error);
}

// Without the extended set a literal access operand below 0x60 that no
// relocation names is a frame index: the run stops at it, after the
// instruction before it. A relocated access variable and a special
// function register at 0x60 and above run; the extended core runs it all.
TEST(SimLoader, ATraditionalRunStopsAtAStackIndexedOperand) {
  ObjectBuilder o;
  int code = o.code(".code", Asm()
                                 .op(INCF, 0, 1, 0)           // the access variable x (relocated)
                                 .op(MOVWF, kPRODL & 0xFF, 0) // a special function register
                                 .op(MOVF, 5, 0, 0)           // frame byte 5
                                 .op(RETURN)
                                 .words());
  int access = o.section(".access", SCN_UDATA | SCN_ACCESS, 1);
  o.symbol("f", 0, code);
  uint32_t x = o.symbol("x", 0, access);
  o.reloc(code, 0, x, RELOCT_LOW);
  for (bool extended : {false, true}) {
    Core core(extended);
    LoadedObject loaded = s_load(core, o, load_options_for(extended ? Mode::extended : Mode::traditional));
    RunResult r = core.call(loaded.address("f"));
    EXPECT_EQ(core.peek(loaded.address("x")), 1) << "extended=" << extended;
    if (extended) {
      EXPECT_EQ(r.stop, Stop::Returned) << r.detail;
    } else {
      EXPECT_EQ(r.stop, Stop::IllegalInstruction);
      EXPECT_EQ(r.pc, loaded.address("f") + 4);
      EXPECT_NE(r.detail.find("stack-indexed"), std::string::npos) << r.detail;
    }
  }
}

// The traditional build's math library: its 25 register names and the
// section MATH_DATA (start, end, size) are the library's block, whether the
// object declares MATH_DATA or not; its routines are the traps.
TEST(SimLoader, MathLibraryNamesAndMathDataAreTheLibrarysBlock) {
  for (bool declared : {false, true}) {
    SCOPED_TRACE(declared ? "declared" : "not declared");
    ObjectBuilder o;
    const uint16_t movlw = 0x0E00;
    int code = o.code(".code", {movlw, movlw, movlw, movlw, 0xEC00, 0xF000});
    if (declared)
      o.section("MATH_DATA", SCN_UDATA | SCN_ACCESS, 0);
    int access = o.section(".tmpdata", SCN_UDATA | SCN_ACCESS, kMathData);
    uint32_t section = o.symbol(".MATH_DATA", 0, N_UNDEF);
    uint32_t remb1 = o.symbol("__REMB1", 0, N_UNDEF);
    uint32_t routine = o.symbol("FXD1616S", 0, N_UNDEF);
    o.reloc(code, 0, section, RELOCT_SCNSIZE_LOW);
    o.reloc(code, 2, remb1, RELOCT_LOW);
    o.reloc(code, 4, section, RELOCT_SCNEND_LOW);
    o.reloc(code, 6, section, RELOCT_LOW);
    o.reloc(code, 8, routine, RELOCT_CALL);
    o.reloc(code, 10, routine, RELOCT_WORD2);
    Core core;
    std::map<std::string, uint32_t> routines = install_math_traps(core, 0x1F0000);
    LoadedObject loaded = load_object(core, o.file(), LoadOptions{}, routines, kRetval);
    EXPECT_EQ(loaded.address("__REMB1"), math_register_addresses().at("__REMB1"));
    EXPECT_EQ(loaded.address("FXD1616S"), routines.at("FXD1616S"));
    EXPECT_EQ(loaded.sections[access - 1].address, 0u);
    EXPECT_EQ(core.program_word(0x100), movlw | kMathDataSize);
    EXPECT_EQ(core.program_word(0x102), movlw | (kMathData + 2));
    EXPECT_EQ(core.program_word(0x104), movlw | (kMathData + kMathDataSize - 1));
    EXPECT_EQ(core.program_word(0x106), movlw | kMathData);
    EXPECT_EQ(core.program_word(0x108), 0xEC00 | ((routines.at("FXD1616S") >> 1) & 0xFF));
    if (declared) {
      EXPECT_EQ(loaded.sections[1].address, kMathData);
      EXPECT_EQ(loaded.sections[1].size, kMathDataSize);
    }
  }
  // Access-bank sections end below the block.
  ObjectBuilder o;
  o.section(".tmpdata", SCN_UDATA | SCN_ACCESS, kMathData + 1);
  Core core;
  EXPECT_THROW(s_load(core, o), std::runtime_error);
}

} // namespace
} // namespace sim
