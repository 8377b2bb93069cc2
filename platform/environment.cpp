// Environment variables, local time and directory listings.
#include "platform/platform.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>

// An unset variable returns false and leaves `value` untouched; one set to empty text returns
// true, so plat_temp_directory tests for empty itself.
bool plat_get_env(const char *name, std::string &value) {
  const char *v = std::getenv(name);
  if (v == nullptr)
    return false;
  value = v;
  return true;
}

std::time_t plat_time_now() { return std::time(nullptr); }

std::tm plat_local_time(std::time_t t) {
  std::tm result{};
  localtime_r(&t, &result);
  return result;
}

bool plat_list_directory(const std::string &dir, std::vector<std::string> &names) {
  DIR *d = opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr)
    return false;
  // Cleared only once the folder is open, so a failed open leaves the caller's list as it was.
  names.clear();
  while (struct dirent *e = readdir(d)) {
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
      names.push_back(e->d_name);
  }
  closedir(d);
  // readdir gives no particular order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return true;
}
