// Text helper of the optimizer's tests.
#pragma once

#include <sstream>
#include <string>

// Removes trailing blanks from every line of a text (printed instructions
// are padded to a column).
inline std::string trim_lines(const std::string &text) {
  std::istringstream in(text);
  std::string line, out;
  while (std::getline(in, line)) {
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out;
}
