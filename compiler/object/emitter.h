// The object writer.
#pragma once

// Builds the object file from the master symbol list and the sections' code
// and writes it to `path`, whole, when no error has been counted. True when
// the object was written; a failed write has printed a message naming it.
bool emit_write_object_file(const char *path);
