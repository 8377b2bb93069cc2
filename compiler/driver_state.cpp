// State of the compiler driver that the other modules read.
#include <cstring>

#include "driver.h"

std::string ofile;
list_t *dependent_file_list = nullptr;

static int s_proc = 0;

// Stores the selected part id.
void SetProcessor(int part_id) { s_proc = part_id; }

// Returns the selected part id.
int GetProcessor() { return s_proc; }

// Returns the object file name.
const char *getObjectFileName() { return ofile.c_str(); }

// Returns the file part of a path.
const char *pathfile(const char *path) {
  const char *slash = std::strrchr(path, '/');
  if (slash != nullptr)
    return slash + 1;
  const char *backslash = std::strrchr(path, '\\');
  return backslash != nullptr ? backslash + 1 : path;
}
