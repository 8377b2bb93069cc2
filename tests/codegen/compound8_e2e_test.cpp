// Byte compound assignments compiled by krcc-extended: the -x reduction
// trace shows the short forms chosen for one bit, all ones, a negated power
// of two and an unsigned quotient by a power of two.
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "gtest/gtest.h"

namespace {

TEST(Compound8EndToEnd, ShortFormsAreChosenForTheirConstants) {
  TempDir dir;
  dir.write("t.c", "unsigned char x, y;\n#pragma udata access fast\nnear unsigned char n;\n#pragma udata\n"
                   "void f(void)\n{\n    n ^= 0x10;\n    x |= 0x10;\n    y = (x |= 0xFF);\n    x *= 0xFE;\n"
                   "    n /= 128;\n}\n");
  RunOptions options;
  options.cwd = dir.path();
  RunResult r = run_program(bin_path("krcc-extended"), {"-x", "t.c"}, options);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  // The rules that do the assignments, line by line.
  std::vector<std::string> chosen;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);)
    if (line.find(": <") != std::string::npos &&
        (line.find("I_cop8A") != std::string::npos || line.find("I_MUL8AU") != std::string::npos ||
         line.find("I_DIV8AU") != std::string::npos))
      chosen.push_back(line.substr(0, line.find('>') + 1));
  EXPECT_EQ(chosen, (std::vector<std::string>{"   7: < 2479>", "   8: < 2486>", "   9: < 2487>", "  10: < 2644>",
                                              "  11: < 2658>"}))
      << r.out;
}

} // namespace
