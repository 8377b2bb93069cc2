// krcc-traditional returns a structure held in a local through a temporary
// in the access bank: one of up to 76 bytes comes back whole on the bench,
// a larger one is refused at compile time, naming the file and the limit,
// and no object is written.
#include <gtest/gtest.h>

#include <string>

#include "sim_compile.h"
#include "sim_loader.h"

namespace sim {
namespace {

std::string s_returning_local(int bytes) {
  std::string n = std::to_string(bytes);
  return "struct big { unsigned char b[" + n +
         "]; };\n"
         "struct big make(unsigned char v)\n{\n    struct big r;\n    unsigned char i;\n"
         "    for (i = 0; i < " +
         n + "; i++)\n        r.b[i] = v + i;\n    return r;\n}\n";
}

TEST(SimStructReturn, ALocalOfUpTo76BytesComesBackWhole) {
  for (int bytes : {5, 76}) {
    SCOPED_TRACE(bytes);
    TempDir dir;
    Compilation c = compile_c(dir, "ret.c", s_returning_local(bytes), {}, Mode::traditional);
    ASSERT_EQ(c.status, 0) << c.output;
    ASSERT_TRUE(c.wrote_object);
    ObjectBench bench(load_options_for(Mode::traditional), 1, Mode::traditional);
    bench.load(c.object_path);
    CallResult r = bench.call("make", {{0x30, 1}}, bytes);
    ASSERT_TRUE(r.ok()) << stop_name(r.run.stop) << " " << r.problem;
    ASSERT_EQ(r.bytes.size(), static_cast<size_t>(bytes));
    for (int i = 0; i < bytes; i++)
      EXPECT_EQ(r.bytes[i], 0x30 + i) << "byte " << i;
  }
}

TEST(SimStructReturn, ALargerLocalIsRefusedWithTheLimit) {
  for (int bytes : {77, 100}) {
    SCOPED_TRACE(bytes);
    TempDir dir;
    Compilation c = compile_c(dir, "ret.c", s_returning_local(bytes), {}, Mode::traditional);
    EXPECT_NE(c.status, 0);
    EXPECT_FALSE(c.wrote_object);
    EXPECT_NE(c.output.find("ret.c:8:Error [1000] returned structure value of " + std::to_string(bytes) +
                            " bytes exceeds the 76-byte limit of a temporary in the access bank"),
              std::string::npos)
        << c.output;
  }
}

// run(v) returns make(v)'s structure: releasing the structure's stack area
// keeps W in one more temporary byte beside the structure's, so 75 bytes
// fit and 76 reach 77 bytes of temporaries.
std::string s_returning_call(int bytes) {
  return s_returning_local(bytes) + "struct big run(unsigned char v)\n{\n    return make(v);\n}\n";
}

TEST(SimStructReturn, AStructureFromACallComesBackWholeUpTo75Bytes) {
  for (int bytes : {5, 75}) {
    SCOPED_TRACE(bytes);
    TempDir dir;
    Compilation c = compile_c(dir, "ret.c", s_returning_call(bytes), {}, Mode::traditional);
    ASSERT_EQ(c.status, 0) << c.output;
    ASSERT_TRUE(c.wrote_object);
    ObjectBench bench(load_options_for(Mode::traditional), 1, Mode::traditional);
    bench.load(c.object_path);
    // Both frames and both result areas: the stack must stay in its bank.
    bench.setup().stack = 0x410;
    CallResult r = bench.call("run", {{0x30, 1}}, bytes);
    ASSERT_TRUE(r.ok()) << stop_name(r.run.stop) << " " << r.problem;
    ASSERT_EQ(r.bytes.size(), static_cast<size_t>(bytes));
    for (int i = 0; i < bytes; i++)
      EXPECT_EQ(r.bytes[i], 0x30 + i) << "byte " << i;
  }
}

TEST(SimStructReturn, A76ByteStructureFromACallIsRefusedWithTheLimit) {
  TempDir dir;
  Compilation c = compile_c(dir, "ret.c", s_returning_call(76), {}, Mode::traditional);
  EXPECT_EQ(c.status, 1);
  EXPECT_FALSE(c.wrote_object);
  EXPECT_EQ(c.output, dir.file("ret.c") + ":10:Error [1000] temporaries in the access bank reach 77 bytes in "
                                          "function 'run', exceeding the 76-byte limit\n");
}

} // namespace
} // namespace sim
