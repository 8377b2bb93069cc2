// Stand-in compiler for the shell's tests: records which program ran and the
// arguments it received in "received.txt" beside itself, then exits with the
// status written in "status.txt" beside itself (0 when there is none).
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

int main(int argc, char **argv) {
  std::string dir = plat_executable_directory();
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  self[n > 0 ? n : 0] = '\0';
  std::ofstream out(dir + "received.txt");
  out << plat_split_path(self).base << "\n";
  for (int i = 0; i < argc; ++i)
    out << "[" << argv[i] << "]\n";
  std::ifstream status(dir + "status.txt");
  int code = 0;
  status >> code;
  return code;
}
