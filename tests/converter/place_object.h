// Places an object file written by the compiler as a linker would place a
// program of that one object, so that krcod can convert what the compiler
// wrote: a test helper, not part of any program.
#pragma once

#include <string>

// Reads `object`, places its sections with the simulator's object loader
// (absolute sections at their addresses, code and ROM data one after the
// other from program address 0, data in data memory), applies its
// relocations, moves line entries and symbol values by their section's
// placement, marks the file executable and writes it to `linked` through
// the COFF library. Answers an empty string, or why it could not.
std::string place_object(const std::string &object, const std::string &linked);
