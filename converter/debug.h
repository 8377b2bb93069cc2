// Named debug switches that guard diagnostic dumps; all are off unless set.
#pragma once

#include <map>
#include <string>

class Debug {
public:
  // Registers the switch with value 0 unless it is already known.
  explicit Debug(const std::string &name);
  // Sets the switch to `value`, registering it when needed.
  Debug(const std::string &name, int value);
  // Answers whether the switch is on, registering it with 0 when unknown.
  explicit operator bool() const;
  // Forgets all switches.
  static void cleanup();

private:
  std::string cName;
  static std::map<std::string, int> cSwitch;
};
