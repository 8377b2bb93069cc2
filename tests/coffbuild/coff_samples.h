// Sample COFF images built on the coff library: the seeds of the fuzzing
// harness and ready fixtures for the tests that read whole files.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A linked program: code, romdata, data and bss sections, a .file with a
// header include, two functions with .bf/.ef and block records, line
// entries with function indices, relocations, a structure tag with its
// members, an array, a bit field, call entries and long names.
std::vector<uint8_t> coff_sample_program();

// The same program as a linker leaves it: no relocation entries, a part of
// the part table, the source files named without a directory.
std::vector<uint8_t> coff_sample_linked_program();

// A small linked program: one function of two instructions in a code
// section at 0, listed from lines 1 and 2 of the source file "main.c".
std::vector<uint8_t> coff_sample_small_linked_program();

// The same kind of program in the old layout: names inside the .file
// entries, short relocation and line entries, no optional header.
std::vector<uint8_t> coff_sample_old_program();

// The processor type code of a part of the built-in part table (a part
// that is not there is a logic error of the test).
uint32_t coff_sample_proc_type(const char *part);

// Named sample images, each one a small file of its own shape; those
// named "linked-..." are linked files that krcod converts.
std::vector<std::pair<std::string, std::vector<uint8_t>>> coff_sample_images();
