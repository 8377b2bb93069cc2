// An owned block of bytes: a section's raw data, a COD block's dump.
#pragma once

#include <cstddef>
#include <memory>
#include <ostream>

class Data {
public:
  // Empty: no bytes, no block.
  Data();
  // A copy of the n bytes at src.
  Data(unsigned long n, const char *src);
  // n zero bytes.
  explicit Data(unsigned long n);
  Data(const Data &other);
  Data &operator=(const Data &other);
  ~Data();

  // The bytes (writable); null when empty.
  char *bytes() const { return cBytes.get(); }
  // Number of bytes.
  unsigned long size() const { return cSize; }
  // Appends the bytes of another buffer.
  void append(const Data &other);
  // Writes a hex dump: two digits a byte, a blank every 4 bytes, 32 a line.
  void print(std::ostream &out) const;

private:
  unsigned long cSize;
  std::unique_ptr<char[]> cBytes;
};
