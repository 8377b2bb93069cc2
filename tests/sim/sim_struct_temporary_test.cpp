// krcc-traditional copies a structure passed as a computed argument, taken
// a member of as a call's result, or assigned from a computed value to a
// local or through a pointer, through a temporary of its whole size in the
// access bank. One that fits comes through whole on the bench; one of more
// than 76 bytes is refused at compile time, naming the file, what the
// structure is used for and the limit, and no object is written.
#include <gtest/gtest.h>

#include <string>

#include "sim_compile.h"
#include "sim_loader.h"

namespace sim {
namespace {

// make(v) fills the global g with v, v+1, ... and returns it; bad(s, v)
// counts the bytes of s that differ from that; run(v)'s body starts on
// line 20.
std::string s_program(int bytes, const std::string &run_body) {
  std::string n = std::to_string(bytes);
  return "struct big { unsigned char b[" + n +
         "]; };\n"
         "struct big g, h;\n"
         "struct big make(unsigned char v)\n{\n    unsigned char i;\n"
         "    for (i = 0; i < " +
         n +
         "; i++)\n        g.b[i] = v + i;\n    return g;\n}\n"
         "unsigned char bad(struct big s, unsigned char v)\n{\n    unsigned char i, n = 0;\n"
         "    for (i = 0; i < " +
         n +
         "; i++)\n        if (s.b[i] != (unsigned char)(v + i))\n"
         "            n++;\n    return n;\n}\n"
         "unsigned char run(unsigned char v)\n{\n" +
         run_body + "}\n";
}

struct Case {
  const char *name;
  const char *body; // run's body
  int line;         // the line of its structure statement (an expression
                    // statement's errors name the line of the token after it)
  int largest_run;  // the largest size that fits beside the statement's other temporaries
  int expected;     // run(0x30) of that size; -1: 0x30 + size - 1
  const char *use;  // the refusal's name for the structure
};

// A call that releases more than 4 bytes of stack keeps W in one more
// temporary byte of the statement, beside the structure's.
const Case kCases[] = {
    {"argument", "    make(v);\n    return bad(v ? g : h, v);\n", 21, 75, 0, "structure argument"},
    {"member", "    return make(v).b[sizeof g - 1];\n", 20, 75, -1, "structure call result"},
    {"local", "    struct big l;\n    l = make(v); return bad(l, v);\n", 21, 75, 0, "assigned structure value"},
    {"pointer", "    struct big *p = &h, *q = &g;\n    make(v);\n    *p = *q; return bad(h, v);\n", 22, 76, 0,
     "assigned structure value"},
};

TEST(SimStructTemporary, AStructureThatFitsComesThroughWhole) {
  for (const Case &k : kCases)
    for (int bytes : {5, k.largest_run}) {
      SCOPED_TRACE(std::string(k.name) + " " + std::to_string(bytes));
      TempDir dir;
      Compilation c = compile_c(dir, "tmp.c", s_program(bytes, k.body), {}, Mode::traditional);
      ASSERT_EQ(c.status, 0) << c.output;
      ASSERT_TRUE(c.wrote_object);
      ObjectBench bench(load_options_for(Mode::traditional), 1, Mode::traditional);
      bench.load(c.object_path);
      CallResult r = bench.call("run", {{0x30, 1}}, 1);
      ASSERT_TRUE(r.ok()) << stop_name(r.run.stop) << " " << r.problem;
      EXPECT_EQ(r.value, static_cast<uint32_t>(k.expected < 0 ? 0x30 + bytes - 1 : k.expected));
    }
}

TEST(SimStructTemporary, OneOfMoreThan76BytesIsRefusedNamingItsUse) {
  for (const Case &k : kCases)
    for (int bytes : {77, 100}) {
      SCOPED_TRACE(std::string(k.name) + " " + std::to_string(bytes));
      TempDir dir;
      Compilation c = compile_c(dir, "tmp.c", s_program(bytes, k.body), {}, Mode::traditional);
      EXPECT_EQ(c.status, 1);
      EXPECT_FALSE(c.wrote_object);
      EXPECT_NE(c.output.find("tmp.c:" + std::to_string(k.line) + ":Error [1000] " + std::string(k.use) + " of " +
                              std::to_string(bytes) +
                              " bytes exceeds the 76-byte limit of a temporary in the access bank"),
                std::string::npos)
          << c.output;
    }
}

// Where the statement's W byte leaves room for 75 bytes only, a 76-byte
// structure fills the room and the W byte goes beyond it: the unit is
// refused at run's first line.
TEST(SimStructTemporary, OneThatFillsTheRoomBesideTheWByteIsRefused) {
  for (const Case &k : kCases) {
    if (k.largest_run >= 76)
      continue;
    SCOPED_TRACE(k.name);
    TempDir dir;
    Compilation c = compile_c(dir, "tmp.c", s_program(76, k.body), {}, Mode::traditional);
    EXPECT_EQ(c.status, 1);
    EXPECT_FALSE(c.wrote_object);
    EXPECT_EQ(c.output, dir.file("tmp.c") + ":18:Error [1000] temporaries in the access bank reach 77 bytes in "
                                            "function 'run', exceeding the 76-byte limit\n");
  }
}

} // namespace
} // namespace sim
