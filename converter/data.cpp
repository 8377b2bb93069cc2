// An owned block of bytes.
#include "converter/data.h"

#include <cstdio>
#include <cstring>

// An empty buffer.
Data::Data() : cSize(0) {}

// A buffer holding a copy of n bytes.
Data::Data(unsigned long n, const char *src) : cSize(n) {
  if (n != 0) {
    cBytes.reset(new char[n]);
    std::memcpy(cBytes.get(), src, n);
  }
}

// A buffer of n zero bytes.
Data::Data(unsigned long n) : cSize(n) {
  if (n != 0)
    cBytes.reset(new char[n]());
}

// A deep copy.
Data::Data(const Data &other) : Data(other.cSize, other.cBytes.get()) {}

// Deep assignment; assigning a buffer to itself changes nothing.
Data &Data::operator=(const Data &other) {
  if (this != &other) {
    Data copy(other);
    cSize = copy.cSize;
    cBytes = std::move(copy.cBytes);
  }
  return *this;
}

Data::~Data() = default;

// Appends the other buffer's bytes behind this one's.
void Data::append(const Data &other) {
  if (other.cSize == 0)
    return;
  unsigned long total = cSize + other.cSize;
  std::unique_ptr<char[]> block(new char[total]);
  if (cSize != 0)
    std::memcpy(block.get(), cBytes.get(), cSize);
  std::memcpy(block.get() + cSize, other.cBytes.get(), other.cSize);
  cBytes = std::move(block);
  cSize = total;
}

// Hex dump of the bytes.
void Data::print(std::ostream &out) const {
  for (unsigned long i = 0; i < cSize; ++i) {
    if (i != 0) {
      if (i % 4 == 0)
        out << ' ';
      if (i % 32 == 0)
        out << '\n';
    }
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(cBytes[i]));
    out << digits;
  }
  out << '\n';
}
