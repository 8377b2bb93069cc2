// Stand-in preprocessor for the driver's tests: records the arguments it
// received in "received.txt" beside itself, one "[argument]" line each, and
// ends with the status written in "status.txt" beside itself (0 when there is
// none). With status 0 it writes the source file, behind a line marker, to
// the file named by -o; when "no_output.txt" lies beside it, it removes that
// file instead (a preprocessor that leaves no output).
#include "platform/platform.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char **argv) {
  std::string dir = plat_executable_directory();
  std::ofstream received(dir + "received.txt");
  for (int i = 0; i < argc; ++i)
    received << "[" << argv[i] << "]\n";
  received.close();

  int status = 0;
  std::ifstream(dir + "status.txt") >> status;
  if (status != 0)
    return status;

  // Options followed by a value; the first other word is the source file.
  std::string output, source;
  for (int i = 1; i < argc; ++i) {
    const char *a = argv[i];
    bool with_value = !std::strcmp(a, "-o") || !std::strcmp(a, "-e") || !std::strcmp(a, "-z") ||
                      !std::strcmp(a, "-i") || !std::strcmp(a, "--include") || !std::strcmp(a, "--define");
    if (with_value && i + 1 < argc) {
      if (!std::strcmp(a, "-o"))
        output = argv[i + 1];
      ++i;
    } else if (a[0] != '-' && source.empty()) {
      source = a;
    }
  }
  if (output.empty())
    return 0;
  if (plat_file_exists(dir + "no_output.txt")) {
    plat_delete_file(output);
    return 0;
  }
  std::ifstream in(source);
  std::ostringstream text;
  text << in.rdbuf();
  std::ofstream(output) << "#line 1 \"" << source << "\"\n" << text.str();
  return 0;
}
