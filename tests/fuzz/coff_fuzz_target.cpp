// Fuzz target of the COFF reader: any input is read without a crash; a file
// that reads is dumped and its function entries fixed up; and a file that
// lays out and writes again must read back to the same bytes.
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "coff/coff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  coff_file_t *file = coff_read_image(data, size, "fuzz.o");
  if (file == nullptr)
    return 0;
  std::ostringstream dump;
  coff_print(file, dump);
  coff_preWrite(file);
  std::vector<uint8_t> image;
  if (coff_write_image(file, image)) {
    coff_file_t *again = coff_read_image(image.data(), image.size(), "fuzz.o");
    std::vector<uint8_t> second;
    if (again == nullptr || !coff_write_image(again, second) || second != image) {
      std::fprintf(stderr, "a written file did not read back the same\n");
      std::abort();
    }
    coff_free(again);
  }
  coff_free(file);
  return 0;
}
