// Temporaries of a whole structure. The temporaries sections of this build
// lie in the access bank, so a structure copied through one must fit there.
#pragma once

#include <cstdint>

#include "codegen/reduce.h"

// Refuses (1000) a structure temporary of `size` bytes that the access
// bank cannot hold; `use` says what the structure is, as in "returned
// structure value".
void gt_check_structure_temporary(int32_t size, const char *use);
// The check, then `size` fresh bytes of temporaries as the record's
// location and `size` as its size.
void gt_structure_temporary(attrib_record &record, int32_t size, const char *use);
