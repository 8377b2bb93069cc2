// Limits of the default section names, which the driver checks before a
// compilation starts. Free of the build mode.
#pragma once

#include <cstddef>

// The default sections are named after the object file's name part, which
// must be shorter than this.
constexpr size_t SECTION_FILE_PART_LIMIT = 256;
