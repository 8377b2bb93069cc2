// Sends std::cout into a string for the lifetime of the object.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

class CoutCapture {
public:
  CoutCapture() : saved_(std::cout.rdbuf(buffer_.rdbuf())) {}
  ~CoutCapture() { std::cout.rdbuf(saved_); }
  CoutCapture(const CoutCapture &) = delete;
  CoutCapture &operator=(const CoutCapture &) = delete;
  // What was written so far.
  std::string text() const { return buffer_.str(); }

private:
  std::ostringstream buffer_;
  std::streambuf *saved_;
};
