// Test driver of the device database reader: reads a part from the database
// beside this program, or lists the database's parts, and prints the result.
//   reader_driver read NAME   prints the code, its message, and on success
//                             the record's name and family
//   reader_driver list        prints the number of index names
#include "device/reader.h"

#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
  if (argc == 3 && std::strcmp(argv[1], "read") == 0) {
    int code = ReadResource(argv[2], argv[0]);
    std::printf("%d\n", code);
    DisplayError(code);
    if (code == 0)
      std::printf("%s %s\n", GetProcessorName(), GetFamilyName());
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "list") == 0) {
    auto names = GetPartsList(argv[0]);
    std::printf("%d\n", names ? static_cast<int>(names->size()) : -1);
    return 0;
  }
  std::fprintf(stderr, "usage: reader_driver read NAME | list\n");
  return 2;
}
