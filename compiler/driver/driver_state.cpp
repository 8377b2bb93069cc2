// State of the compiler driver that the other modules read: the work-file
// names, the dependent files, and the path helpers.
#include <cstring>

#include "driver/driver.h"

std::string toolpath;
std::string sfile;
std::string basefilename;
std::string pfile;
std::string cpp_efile;
std::string efile;
std::string ofile;
list_t *dependent_file_list = nullptr;
std::optional<std::string> DefaultIncludePath;

// Returns the object file name.
const char *getObjectFileName() { return ofile.c_str(); }

// Returns the absolute path of the source file.
const char *getSourceFilePath() { return sfile.c_str(); }

// Writes the directory part of a path with a trailing backslash, or says how
// much room it needs. The room counts the directory, the backslash and the
// terminator, so a path without separator (".\") needs 3 bytes.
int pathdir(char *destination, const char *path, int size) {
  const char *separator = std::strrchr(path, '/');
  if (!separator)
    separator = std::strrchr(path, '\\');
  std::string directory = separator ? std::string(path, separator - path) : std::string(".");
  int needed = static_cast<int>(directory.size()) + 2;
  if (!destination || size < needed)
    return needed;
  if (directory.empty() || directory.back() != '\\')
    directory += '\\';
  std::memcpy(destination, directory.c_str(), directory.size() + 1);
  return static_cast<int>(directory.size());
}

// Returns the file part of a path.
const char *pathfile(const char *path) {
  const char *slash = std::strrchr(path, '/');
  if (slash != nullptr)
    return slash + 1;
  const char *backslash = std::strrchr(path, '\\');
  return backslash != nullptr ? backslash + 1 : path;
}
