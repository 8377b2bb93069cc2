// Heap strings that grow in 512-byte blocks.
#pragma once

// Appends `tail` to the growing string `s` (null starts a new one) and returns
// the string, which may have moved. Only strings made here may be passed in.
char *strcatdyn(char *s, const char *tail);
