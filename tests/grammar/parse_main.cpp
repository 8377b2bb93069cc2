// Test driver of the parser: reads one preprocessed C file, parses it and,
// with -l, prints the high-level tree the way the compiler's -l does.
// Diagnostics go to the standard output; the exit status is the number of
// errors, as for the compiler.
//
//   grammar_parse [-l] file
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/cerror.h"
#include "front/cparse.h"
#include "driver/driver.h"
#include "common/list.h"
#include "device/mgproc.h"
#include "front/pcodehl.h"
#include "front/scan.h"
#include "options/options.h"
#include "target/target.h"


// Frees a dependent-file list record's name.
static void s_free_name(void *record) { std::free(*static_cast<char **>(record)); }

int main(int argc, char **argv) {
  bool print_tree = false;
  const char *path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-l") == 0)
      print_tree = true;
    else
      path = argv[i];
  }
  if (path == nullptr) {
    std::fprintf(stderr, "usage: grammar_parse [-l] file\n");
    return 255;
  }
  yyin = std::fopen(path, "r");
  if (yyin == nullptr) {
    std::fprintf(stderr, "grammar_parse: cannot open %s\n", path);
    return 255;
  }

  // The default part of the extended compiler decides the in-line assembly
  // mnemonics.
  int part = 0;
  convertDvsProcName("QX5170", &part);
  SetProcessor(part);
  pos_set_file(path);
  dependent_file_list = list_create(sizeof(char *));

  yyinitparse(cfg_current(), tgt_current(), dependent_file_list);
  // A file without line markers is numbered from its first line.
  pos_set_line(1);
  try {
    yyparse();
    if (print_tree && get_error_count() == 0)
      hl_print_ast(hl_get_ast());
  } catch (const cerror_abort &) {
  }
  hl_release_front_end();
  yyuninitparse();
  list_free(dependent_file_list, s_free_name);
  std::fclose(yyin);
  std::fflush(stdout);
  return static_cast<int>(get_error_count());
}
