#include "traditional_kids.h"

#include <gtest/gtest.h>

#include "grammar-traditional/genkr_frame.h"

attrib_record library_kid(const std::string &cls) {
  struct prefix {
    const char *name;
    lib_group group;
  };
  const prefix prefixes[] = {{"aarg", lib_group::aarg}, {"barg", lib_group::barg}, {"rem", lib_group::rem}};
  for (const prefix &p : prefixes) {
    std::string name = p.name;
    if (cls.compare(0, name.size(), name) != 0)
      continue;
    std::string width = cls.substr(name.size());
    // A floating value takes the four bytes from register 2.
    int32_t n = width == "F" ? 3 : std::stoi(width) / 8;
    attrib_record r{};
    r.loc = {gt_library_register(p.group, n), 0};
    return r;
  }
  ADD_FAILURE() << "no library class " << cls;
  return {};
}

attrib_record temporary_kid(int32_t n) {
  attrib_record r{};
  sAllocTempStorage(&r, n);
  return r;
}
