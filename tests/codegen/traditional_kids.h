// Kid records of the traditional build's register classes for the action
// harness: a value in one of the math library's register groups, and a
// compiler temporary.
#pragma once

#include <cstdint>
#include <string>

#include "codegen/reduce.h"

// The record of a value of class `cls` in the library's registers
// ("aarg8" to "aarg64", "barg8" to "barg32", "rem8" to "rem32", "aargF",
// "bargF"): its first register, offset 0.
attrib_record library_kid(const std::string &cls);
// The record of an n-byte compiler temporary (the classes "tmp8" to
// "tmp32"), freshly allocated in the current temporaries context.
attrib_record temporary_kid(int32_t n);
