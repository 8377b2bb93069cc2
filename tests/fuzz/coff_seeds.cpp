// Writes the sample COFF images into a directory as the fuzzing seeds.
#include <cstdio>
#include <string>

#include "coff_builder.h"
#include "coff_samples.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s directory\n", argv[0]);
    return 2;
  }
  for (const auto &[name, bytes] : coff_sample_images())
    write_bytes(std::string(argv[1]) + "/" + name, bytes);
  return 0;
}
