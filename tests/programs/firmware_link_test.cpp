// What docs/firmware.md says lies between the object file and a part,
// checked in the objects the compilers write and on the bench: the sections
// with their kinds, the symbols left to the link, and the extended set's
// frame window over the access bank's low half.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "coff/coff.h"
#include "run_program.h"
#include "sim_compile.h"
#include "sim_loader.h"

namespace {

struct coff_closer {
  void operator()(coff_file_t *file) const { coff_free(file); }
};
using coff_ptr = std::unique_ptr<coff_file_t, coff_closer>;

// One unit with a piece of every kind of section the page lists; the
// interrupt routine that calls names the temporaries' sections it saves.
const char *const kUnit = R"(#pragma config WDT = OFF
void body(void);
int sum(int a, int b);
#pragma code vector = 0x08
void vector(void) { _asm goto body _endasm }
#pragma code
#pragma udata access mine
near unsigned char flags;
#pragma udata access sfr_latb = 0xF8A
volatile near unsigned char LATB;
#pragma udata
unsigned char buffer[4];
int w = 1000;
#pragma idata more
int v = 2;
#pragma idata
rom const unsigned char table[3] = {1, 2, 3};
#pragma romdata tables
rom const unsigned char steps[2] = {4, 8};
#pragma romdata
const rom char *greeting = "hello";
#pragma interrupt body
void body(void) { LATB = buffer[flags] + sum(flags, 2); }
long scale(long x, int k) { return x * k; }
#pragma tmpdata own_temporaries
float half(float f) { return f / 2; }
int sum(int a, int b) { int t = a + b; return t * a; }
)";

struct Expected {
  const char *name; // "%" stands for the object's name
  uint32_t flags;
};

std::string s_named(const char *name, const std::string &object) {
  std::string out = name;
  size_t at = out.find('%');
  if (at != std::string::npos)
    out.replace(at, 1, object);
  return out;
}

TEST(FirmwarePage, TheSectionsAndTheSymbolsLeftToTheLinkAreThoseThePageLists) {
  struct Mode {
    sim::Mode mode;
    std::vector<std::string> options;
    std::vector<Expected> sections;
    std::vector<const char *> undefined;
  };
  const uint32_t tmp_access = SCN_UDATA | SCN_ACCESS;
  const Mode modes[] = {
      {sim::Mode::extended,
       {"-p=QX5170"},
       {{".tmpdata", SCN_UDATA | SCN_OVERLAY}, {"own_temporaries", SCN_UDATA}},
       {"FSR1L", "POSTINC1", "INDF1", "PRODL", "TBLPTR", "__mul16", "__divFP", "__RETVAL0", "..tmpdata"}},
      {sim::Mode::traditional,
       {"-p=QX5170", "-sco"},
       {{".tmpdata", SCN_UDATA | SCN_OVERLAY | SCN_ACCESS},
        {"own_temporaries", tmp_access},
        {"MATH_DATA", SCN_UDATA | SCN_ACCESS},
        {"%:sum", SCN_ACTREC}},
       {"FSR1L", "PRODL", "TBLPTR", "FXM3232", "FPD32", "__AARGB0", "__BARGB0", "__AEXP", ".MATH_DATA",
        "..tmpdata"}},
  };
  const std::vector<Expected> both = {
      {".code_%", SCN_CODE},
      {"vector", SCN_CODE | SCN_ABSOLUTE},
      {".romdata_%", SCN_ROMDATA},
      {"tables", SCN_ROMDATA},
      {".stringtable", SCN_ROMDATA},
      {".idata_%", SCN_IDATA},
      {"more", SCN_IDATA},
      {".udata_%", SCN_UDATA},
      {"mine", SCN_UDATA | SCN_ACCESS},
      {"sfr_latb", SCN_UDATA | SCN_ACCESS | SCN_ABSOLUTE},
      {".config_300003_%", SCN_ROMDATA | SCN_ABSOLUTE},
  };
  for (const Mode &m : modes) {
    SCOPED_TRACE(sim::compiler_of(m.mode));
    TempDir dir;
    sim::Compilation c = sim::compile_c(dir, "unit.c", kUnit, m.options, m.mode);
    ASSERT_EQ(c.status, 0) << c.output;
    coff_ptr file(coff_read(c.object_path));
    ASSERT_TRUE(file);
    std::map<std::string, const coff_section_t *> sections;
    for (const coff_section_t &section : file->sections)
      sections[coff_get_name(file.get(), section.header.s_name)] = &section;
    std::vector<Expected> expected = both;
    expected.insert(expected.end(), m.sections.begin(), m.sections.end());
    for (const Expected &e : expected) {
      std::string name = s_named(e.name, "unit.o");
      ASSERT_TRUE(sections.count(name)) << name;
      EXPECT_EQ(sections[name]->header.s_flags, e.flags) << name;
    }
    EXPECT_EQ(sections[".config_300003_unit.o"]->header.s_paddr, 0x300003u);
    // The initial values are the idata section's image: w = 1000 first.
    const std::vector<uint8_t> &image = sections[".idata_unit.o"]->data;
    ASSERT_GE(image.size(), 2u);
    EXPECT_EQ(image[0] | image[1] << 8, 1000);
    std::set<std::string> undefined;
    for (size_t i = 0; i < file->symbols.size(); i += 1 + size_t{file->symbols[i].n_numaux})
      if (file->symbols[i].n_scnum == N_UNDEF && file->symbols[i].n_sclass == C_EXT)
        undefined.insert(coff_get_name(file.get(), file->symbols[i].n_name));
    for (const char *name : m.undefined)
      EXPECT_TRUE(undefined.count(name)) << name;
    for (const std::string &name : undefined)
      EXPECT_EQ(name.find("stack"), std::string::npos) << "no symbol names the stack: " << name;
  }
}

// With the extended set on, an access-bank operand below 0x60 is the frame
// byte FSR2 + address: an access section that a link puts in the access
// bank's low half is not reached, the frame is written in its place.
// Without the extended set the same placement is plain access RAM.
TEST(FirmwarePage, AnAccessSectionInTheLowHalfIsTheFrameWithTheExtendedSet) {
  const char *source = "#pragma udata access mine\n"
                       "near unsigned char flag;\n"
                       "#pragma udata\n"
                       "void set(void) { flag = 0x5A; }\n";
  for (sim::Mode mode : {sim::Mode::extended, sim::Mode::traditional}) {
    SCOPED_TRACE(sim::compiler_of(mode));
    TempDir dir;
    sim::Compilation c = sim::compile_c(dir, "window.c", source, {"-p=QX5170"}, mode);
    ASSERT_EQ(c.status, 0) << c.output;
    sim::LoadOptions low = sim::load_options_for(mode);
    low.access_base = 0x010; // the low half, as a link might place it
    sim::ObjectBench bench(low, 1, mode);
    bench.load(c.object_path);
    ASSERT_EQ(bench.loaded().address("flag"), 0x010u);
    uint16_t frame = bench.setup().frame;
    sim::CallResult r = bench.call("set");
    ASSERT_TRUE(r.ok()) << sim::stop_name(r.run.stop) << " " << r.run.detail << r.problem;
    if (mode == sim::Mode::extended) {
      EXPECT_EQ(bench.core().data_writes(0x010), 0u) << "the variable is not reached";
      EXPECT_EQ(bench.core().peek(frame + 0x10), 0x5A) << "the frame byte FSR2 + 0x10 is written";
    } else {
      EXPECT_EQ(bench.core().peek(0x010), 0x5A);
    }
  }
}

} // namespace
