// The object writer.
#pragma once

struct gen_output;
struct kr_options;
struct list_t;
struct tgt_part;

// Builds the object file from the master symbol list and the sections' code,
// with what code generation handed on with that code (`code`), for the
// target part and writes it to `path`, whole, when no error has been
// counted. The files the source depends on (`dependent_files`, one-pointer
// records of full paths; may be null) that have no record in the master
// list get a file entry of their own. True when the object was written; a
// failed write has printed a message naming it.
bool emit_write_object_file(const char *path, const kr_options &options, const tgt_part &target,
                            const gen_output &code, list_t *dependent_files);
