// What the compiler driver gives the other modules: the work-file names, the
// selected part, the list of files the source depends on and a path helper.
#pragma once

#include <string>

#include "list.h"

// Object file name: the -fo name, else the source's base name with ".o".
extern std::string ofile;

// One-pointer records, each an owned heap copy of the absolute path of a file
// named by a line marker, in the order of first appearance.
extern list_t *dependent_file_list;

// Stores and returns the selected part id.
void SetProcessor(int part_id);
int GetProcessor();

// The object file name (`ofile`).
const char *getObjectFileName();

// Part of `path` after its last '/' or, when it has none, after its last
// backslash; the whole path when it has neither.
const char *pathfile(const char *path);
