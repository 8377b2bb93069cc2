// The shapes of a set of names: for each first character, bit L is set once
// a name of that character and length L (names of 63 characters or more at
// 63) was added; nothing is ever taken out. Most identifiers of a source are
// no macro or typedef name, and a shape set says so for nearly all of them
// without a hash or a lookup.
#pragma once

#include <cstddef>
#include <cstdint>

struct name_shapes {
  uint64_t by_first[256] = {};
};

inline uint64_t name_shape_bit(size_t length) { return uint64_t{1} << (length < 63 ? length : 63); }

// Notes a name of `length` characters at `name` (an empty name counts under
// the character 0).
inline void name_shapes_add(name_shapes &set, const char *name, size_t length) {
  set.by_first[length == 0 ? 0 : static_cast<unsigned char>(name[0])] |= name_shape_bit(length);
}

// False when no name of this first character and length was ever added.
inline bool name_shapes_may_hold(const name_shapes &set, const char *name, size_t length) {
  return (set.by_first[length == 0 ? 0 : static_cast<unsigned char>(name[0])] & name_shape_bit(length)) != 0;
}
