// Named debug switches.
#include "converter/debug.h"

std::map<std::string, int> Debug::cSwitch;

// Registers a switch, off, unless it is already known.
Debug::Debug(const std::string &name) : cName(name) { cSwitch.emplace(name, 0); }

// Sets a switch to a value.
Debug::Debug(const std::string &name, int value) : cName(name) { cSwitch[name] = value; }

// Answers whether the switch is on.
Debug::operator bool() const { return cSwitch[cName] != 0; }

// Forgets all switches.
void Debug::cleanup() { cSwitch.clear(); }
