// The object writer.
#pragma once

// Builds the object file from the master symbol list and the sections' code
// and writes it to `path` when no error has been counted.
void emit_write_object_file(const char *path);
