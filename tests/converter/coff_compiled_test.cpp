// The converter's COFF model on objects written by krcc-extended: read,
// laid out and written again, an object comes back byte for byte but for
// its time stamp.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "converter/coffmodel.h"
#include "converter/error.h"
#include "cout_capture.h"
#include "error_fixture.h"
#include "run_program.h"

namespace {

// Globals of several kinds, a structure, an access section and an empty
// function: every kind of record the compiler writes for such a unit.
const char kSource[] = "struct point { int x; char y; struct point *next; };\n"
                       "struct point origin;\n"
                       "int counter = 5;\n"
                       "char buffer[4];\n"
                       "#pragma udata access fast\n"
                       "near unsigned char flag;\n"
                       "#pragma udata\n"
                       "void f(void) {}\n";

class CompiledCoffTest : public ErrorHookTest {
protected:
  // Compiles x.c with the options into x.o; answers the object's bytes.
  std::vector<uint8_t> compile(const std::string &source, std::vector<std::string> args) {
    dir_.write("x.c", source);
    args.push_back("x.c");
    RunOptions options;
    options.cwd = dir_.path();
    options.unset_env.push_back("KRC_INCLUDE");
    RunResult r = run_program(bin_path("krcc-extended"), args, options);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    std::string text = dir_.read("x.o");
    return std::vector<uint8_t>(text.begin(), text.end());
  }

  TempDir dir_;
};

TEST_F(CompiledCoffTest, ObjectsComeBackByteForByteButTheTimeStamp) {
  const std::vector<std::string> option_sets[] = {{}, {"-sa"}};
  for (const std::vector<std::string> &options : option_sets) {
    SCOPED_TRACE(options.empty() ? "plain" : options[0]);
    std::vector<uint8_t> original = compile(kSource, options);
    ASSERT_GT(original.size(), 42u);
    CoutCapture capture;
    std::unique_ptr<Coff> model(Coff::make(dir_.file("x.o")));
    ASSERT_NE(model, nullptr) << capture.text();
    // The unit's records were all read: data, code, access and structure.
    EXPECT_GE(model->cScnHdr.size(), 4u);
    EXPECT_TRUE(model->verify()) << capture.text();
    EXPECT_EQ(model->size(), original.size());

    model->cFileName = dir_.file("again.o");
    model->preWrite();
    ASSERT_TRUE(model->write()) << capture.text();
    std::string text = dir_.read("again.o");
    std::vector<uint8_t> again(text.begin(), text.end());
    ASSERT_EQ(again.size(), original.size());
    size_t differing = 0;
    for (size_t i = 0; i < again.size(); ++i)
      if (again[i] != original[i] && (i < 4 || i >= 8)) // f_timdat at 4..7
        ++differing;
    EXPECT_EQ(differing, 0u);
  }
}

} // namespace
