// krcc: the compiler shell. Chooses the compiler for the instruction-set
// mode, starts it with every argument of the shell and reports its outcome.
#include "cmdline.h"

#include "device/mgproc.h"
#include "platform/memory.h"
#include "platform/platform.h"
#include "platform/signals.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <unistd.h>

// The compiler program beside the shell's own executable; empty when that
// directory cannot be found.
static std::string get_compiler_command_line(const char *program) {
  std::string dir = plat_executable_directory();
  return dir.empty() ? dir : dir + program;
}

static int s_main(int argc, char **argv) {
  plat_reserve_standard_streams();
  plat_record_program(argc > 0 ? argv[0] : nullptr, "krcc");
  // A stop signal is passed on to the compiler, and the shell ends by it
  // once the compiler has ended.
  plat_signals_install();
  toolpath = argc > 0 ? argv[0] : "krcc";
  int have_context = cmd_init(argc, argv);
  std::atexit(cmd_free);
  if (!have_context)
    return 1;
  if (!cmd_parse_args()) {
    shell_drop_stale_error_file(argc, argv);
    return 1;
  }

  const char *program = "krcc-traditional";
  if (mode == MODE_EXTENDED) {
    if (processor_specified && !supports_extended_mode(processor)) {
      std::printf("Device '%s' does not support extended mode\n", getDvsProcName(processor));
      shell_drop_stale_error_file(argc, argv);
      return 2;
    }
    program = "krcc-extended";
  }
  std::string compiler = get_compiler_command_line(program);
  if (compiler.empty()) {
    plat_print_no_executable_directory();
    return 1;
  }

  // The compiler gets the shell's arguments as they are, its program path
  // first, so that it finds its neighbours beside the shell.
  std::vector<std::string> args(argv, argv + argc);
  std::fflush(stdout);
  plat_spawn_result r = plat_spawn_wait(compiler, args);
  if (r.failure != PLAT_SPAWN_OK) {
    plat_print_spawn_failure(compiler, r);
    return 3;
  }
  // A compiler ended by a signal could not say so itself.
  if (r.signal_number != 0)
    plat_print_child_signal(compiler, r, "");
  return r.exit_status == 0 ? 0 : 3;
}

// Memory that runs out in the shell itself ends it before any compiler
// starts, with a message and a failing status.
// Before the static objects are made: memory running out from there on
// ends in the same message.
__attribute__((constructor(101))) static void s_keep_memory_back(int argc, char **argv) {
  plat_memory_keep_back(STDERR_FILENO, argc > 0 && argv[0] ? argv[0] : "krcc", "out of memory\n");
}

int main(int argc, char **argv) {
  plat_memory_main_started();
  try {
    return s_main(argc, argv);
  } catch (const std::bad_alloc &) {
    plat_memory_give_back();
    std::fprintf(stderr, "%s: out of memory\n", argc > 0 && argv[0] ? argv[0] : "krcc");
    std::fflush(stderr);
    std::_Exit(1);
  }
}
