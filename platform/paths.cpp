// Path names: current directory, absolute paths, splitting and joining.
#include "platform/platform.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static bool s_is_separator(char c) { return c == '/' || c == '\\'; }

std::string plat_current_directory() {
  std::string buf(256, '\0');
  while (getcwd(buf.data(), buf.size()) == nullptr) {
    if (errno != ERANGE)
      return ".";
    buf.resize(buf.size() * 2);
  }
  buf.resize(std::char_traits<char>::length(buf.c_str()));
  return buf;
}

std::string plat_full_path(const std::string &name) {
  std::string whole = name;
  if (whole.empty() || !s_is_separator(whole[0]))
    whole = plat_current_directory() + "/" + whole;

  std::vector<std::string> parts;
  std::string part;
  auto flush = [&]() {
    if (part == "..") {
      if (!parts.empty())
        parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
  };
  for (char c : whole) {
    if (s_is_separator(c))
      flush();
    else
      part += c;
  }
  flush();

  std::string result;
  for (const std::string &p : parts)
    result += "/" + p;
  return result.empty() ? "/" : result;
}

plat_path_parts plat_split_path(const std::string &path) {
  plat_path_parts parts;
  size_t last_sep = path.find_last_of("/\\");
  size_t name_start = last_sep == std::string::npos ? 0 : last_sep + 1;
  parts.dir = path.substr(0, name_start);
  std::string name = path.substr(name_start);
  size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) {
    parts.base = name;
  } else {
    parts.base = name.substr(0, dot);
    parts.ext = name.substr(dot);
  }
  return parts;
}

std::string plat_make_path(const std::string &dir, const std::string &base, const std::string &ext) {
  std::string path = dir;
  if (!path.empty() && !s_is_separator(path.back()))
    path += '/';
  path += base;
  if (!ext.empty()) {
    if (ext[0] != '.')
      path += '.';
    path += ext;
  }
  return path;
}

bool plat_file_exists(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

std::FILE *plat_open_regular_file(const std::string &path, const char *mode) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return nullptr;
  struct stat st;
  int flags = fcntl(fd, F_GETFL);
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(fd);
    return nullptr;
  }
  std::FILE *f = fdopen(fd, mode);
  if (!f) {
    int err = errno; // ENOMEM tells memory that ran out from a file that is not there
    close(fd);
    errno = err;
  }
  return f;
}

bool plat_delete_file(const std::string &path) {
  // Only a plain file (or a link, which goes alone) is a work file: a
  // directory or a device such as /dev/null named as one, or a link to one
  // (/dev/stderr), is left alone.
  struct stat st, target;
  if (lstat(path.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
    return false;
  if (S_ISLNK(st.st_mode) && stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode))
    return false;
  return unlink(path.c_str()) == 0;
}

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
