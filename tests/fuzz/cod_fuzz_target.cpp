// Fuzz target of the COD reader: any input is read without a crash; a file
// that reads is dumped, laid out and written again, and what was written
// must read back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "converter/cod.h"
#include "converter/error.h"

namespace {

// A scratch file of this process, removed at exit; in memory when the host
// has a memory file system, since every input is written and read twice.
struct ScratchFile {
  std::string path;
  explicit ScratchFile(const char *stem) {
    std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/kr-cod-fuzz-XXXXXX"
                                                        : "/tmp/kr-cod-fuzz-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
      std::perror(stem);
      std::abort();
    }
    close(fd);
    path = name.data();
  }
  ~ScratchFile() { unlink(path.c_str()); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static ScratchFile input("input");
  static ScratchFile output("output");
  std::FILE *file = std::fopen(input.path.c_str(), "wb");
  if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
    std::abort();
  std::unique_ptr<Cod> cod = Cod::make(input.path);
  if (cod == nullptr)
    return 0;
  std::ostringstream dump;
  cod->print(dump);
  cod->setFileName(output.path);
  cod->preWrite();
  if (!cod->write() || Cod::make(output.path) == nullptr) {
    std::fprintf(stderr, "a COD file read, written again, did not read back\n");
    std::abort();
  }
  return 0;
}
