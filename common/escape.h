// Character-level helpers shared by the compiler's scanner and the
// preprocessor's constant evaluation.
#pragma once

// Value of the character after a backslash in a simple C escape sequence
// (" ' ? \ a b f n r t v); -1 for any other character.
int simple_escape_value(char letter);

// Value of a hexadecimal digit; -1 for any other character.
int hex_digit_value(char c);
