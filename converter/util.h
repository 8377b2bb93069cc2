// Small helpers shared by the converter's classes: byte order, numbers read
// from text, tokens, quotes and splitting.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

// The value with its four bytes in reverse order.
int32_t swapBytes(int32_t value);

// Reads a text as a hexadecimal number when its second character is 'x' or
// 'X' (from the third character on), else as a decimal number; reading stops
// at the first character that does not belong to the number.
uint32_t str2ul(const std::string &text);

// Reads the next blank-separated token of a stream; a double-quoted stretch
// keeps its blanks and loses its quotes. False when no token was read or the
// stream ended inside a quoted stretch.
bool extractToken(std::istream &in, std::string &token);

// The text without any double-quote character.
std::string unquote(const std::string &text);

// The text between two double-quote characters.
std::string quote(const std::string &text);

// The pieces of a text between separators; a trailing separator adds no
// empty piece.
std::vector<std::string> split(const std::string &text, char separator);
