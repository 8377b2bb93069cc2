// The compiler's main: reads the command line, selects the part, names the
// work files, runs the preprocessor, then parses, translates, generates,
// optimizes and writes the object file while no error has been counted.
// The exit status is the error count after a compilation.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unistd.h>

#include "common/cerror.h"
#include "driver/cmdline.h"
#include "front/cparse.h"
#include "driver/driver.h"
#include "object/emitter.h"
#include "codegen/genlayer.h"
#include "device/mg_assert.h"
#include "device/mginst.h"
#include "device/mgproc.h"
#include "device/mgproc_res.h"
#include "optimize/optkr.h"
#include "front/pcodehl.h"
#include "translate/pcodell.h"
#include "platform/memory.h"
#include "platform/outfile.h"
#include "platform/platform.h"
#include "platform/signals.h"
#include "front/pragma_config.h"
#include "translate/ptrans.h"
#include "device/reader.h"
#include "front/scan.h"
#include "target/target.h"

// Ends the process with `status` after removing the private work files and
// flushing what was written. Output that could not be written (a full disk,
// a closed pipe) fails the run: a listing or diagnostics lost must not end
// with the status of success.
[[noreturn]] static void s_exit(int status) {
  workfiles_remove();
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "Error: unable to write to the standard output\n");
    if (status == 0)
      status = 1;
  }
  // A failing run leaves no output of its own, which make would take for
  // up to date next time.
  if (status != 0)
    workfiles_remove_written();
  std::fflush(stderr);
  std::exit(status);
}

// Ends a run refused before its compilation starts: like any failing run,
// it leaves no error file of an earlier run under its name.
[[noreturn]] static void s_refuse(int status) {
  workfiles_drop_stale_error_file();
  s_exit(status);
}

// The command line and the requests that need no compilation.
static void s_command_line(int argc, char **argv) {
  mg_set_assert_hook(_assert);
  toolpath = argc > 0 && argv[0] ? argv[0] : "";

  if (!cmd_init(argc, argv))
    s_exit(1);
  std::atexit(cmd_free);
  if (argc < 2) {
    cmd_show_help();
    s_exit(0);
  }
  signed char parsed = cmd_parse_args();
  if (parsed == 0) {
    // Arguments left unread may name the error file: nothing is removed then.
    if (cmd_read_whole())
      s_refuse(1);
    s_exit(1);
  }
  if (parsed == -1)
    s_exit(0);

  if (optionR) {
    if (!processor_specified_on_cmdline)
      Part_Name = KRCC_DEFAULT_PART_NAME;
    if (ReadResource(Part_Name.c_str(), toolpath.c_str()) != 0) {
      std::printf("\nPart not supported or error in resource file");
      s_refuse(1);
    }
  }

  if (show_pragma_config_help) {
    if (!processor_specified_on_cmdline)
      std::fprintf(stderr, "Must specify a processor with -p to use --help-config\n");
    else if (generic_processor_flag)
      std::fprintf(stderr, "Must specify a non-generic processor with -p to use --help-config\n");
    else if (optionR)
      pragma_config_help_res(processor);
    else
      pragma_config_help(processor);
    s_exit(0);
  }

  if (verbose || dump_version_only)
    signon();
  if (dump_version_only)
    s_exit(0);

  // The target record is filled once, and only when the run goes on to read
  // it: a request that compiles nothing never stops on a database record of
  // an unknown family.
  if (stack_multi_bank_flag || _source_file_name)
    tgt_select(processor, optionR != 0);

  if (stack_multi_bank_flag) {
    if (tgt_current().inst_set != _KRENH) {
      // Nothing is compiled, so the run must not report success.
      std::printf("multi-bank stack supported only on KRENH core");
      s_refuse(1);
    }
  }

  lfsr_valid = cmd_lfsr_valid(processor);

  if (!_source_file_name) {
    // Nothing was compiled: the run must not report success.
    std::printf("no file specified.\n");
    if (verbose)
      signoff();
    s_exit(1);
  }
  // A step that runs out of memory before any position was read is named
  // by the source.
  cerror_set_unplaced_file(_source_file_name);
}

// Runs the preprocessor; ends the process when it fails or when only
// preprocessing was asked for. The preprocessor writes to private files; the
// error file starts only once it has ended.
static void s_preprocess() {
  if (!workfiles_create())
    s_refuse(1);
  std::string program = preprocessor_path();
  bool ok = false;
  if (program.empty()) {
    // No krcpp is started from anywhere else, such as the working directory.
    plat_print_no_executable_directory();
  } else {
    std::vector<preprocessor_argument> args = build_preprocessor_command(program);
    if (dump_preprocessor_cmd_line)
      print_preprocessor_command(program, args);
    ok = run_preprocessor(program, args);
  }
  std::free(suppress_message_option);
  suppress_message_option = nullptr;
  // Nothing is written under the names the user sees before this check.
  if (!workfiles_refuse_outputs_on_inputs() || !workfiles_publish_preprocessor_errors(!ok || preprocess_only) ||
      !ok)
    s_exit(1);
  if (preprocess_only)
    s_exit(workfiles_keep_preprocessed() ? 0 : 1);
}

// The statement list that translation made, until it is freed.
static stmt *s_statements = nullptr;

// Whether the object file was written whole.
static bool s_object_written = false;

// The compilation proper: parse, translation, code generation, optimization
// and the object file, each only while no error has been counted. The
// parser was prepared in main, inside the abort point.
static void s_compile(const kr_options &options, const tgt_part &target) {
  if (get_error_count() == 0)
    yyparse();
  if (get_error_count() == 0) {
    // The code generator declares its registers and routines between the
    // opening of the unit and the translation of its tree.
    trn_open_unit(options, dependent_file_list);
    genInit(options, target);
    s_statements = trnTranslateAST(hl_get_ast(), options);
    // Translation made all it needs of the tree; only the in-line assembly
    // records stay, until main releases the front end after the object file.
    hl_release_translated_tree();
  }
  gen_output code;
  if (get_error_count() == 0) {
    // Code generation frees the statement list as it goes.
    stmt *statements = s_statements;
    s_statements = nullptr;
    code = genTranslate(statements);
  }
  // From here on an internal error no longer names a source line.
  show_assert_lineno = 0;
  if (get_error_count() == 0)
    optimize_assembly(options);
  if (get_error_count() == 0)
    pragma_config_generate_info(options.object_file, trnGetDefaultRange(options, ROM_LOC));
  if (get_error_count() == 0)
    s_object_written = emit_write_object_file(options.object_file.c_str(), options, target, code,
                                              dependent_file_list);
  if (s_object_written)
    workfiles_note_written(options.object_file);
  if (get_error_count() == 0)
    genFree();
}

// Whether memory ran out inside the abort point.
static bool s_memory_ran_out = false;

// Posts message 101 for memory that ran out inside the abort point, once
// what the compilation held is released, so that the message has room.
static void s_post_out_of_memory() {
  try {
    post_out_of_memory();
  } catch (const cerror_abort &) {
  }
}

// Runs one compilation and returns its exit status.
static int s_main(int argc, char **argv) {
  plat_reserve_standard_streams();
  plat_record_program(argc > 0 ? argv[0] : nullptr, KRCC_PROGRAM_NAME);
  cerror_set_aside_memory();
  // A stop signal removes the run's private and partial files first.
  plat_signals_install();
  s_command_line(argc, argv);

  _initialize_compiler(_source_file_name, _error_file_name, _object_file_name);
  std::string include_path;
  if (plat_get_env("KRC_INCLUDE", include_path))
    DefaultIncludePath = include_path;

  s_preprocess();

  // Until the end decides whether it stays, the error file is written to a
  // private file beside it, which a stop signal removes: a reader never
  // sees it partial, and a run sharing its name never finds it there.
  if (!workfiles_start_error_file()) {
    std::printf("unable to open file %s: %s\n", efile.c_str(), std::strerror(errno));
    s_exit(1);
  }
  yyin = std::fopen(pfile.c_str(), "r");
  if (!yyin) {
    try {
      post_error_reason(MSG_CANNOT_OPEN_FILE, errno, pfile.c_str());
    } catch (const cerror_abort &) {
    }
    workfiles_finish_error_file(error_uninit() == 0);
    s_exit(1);
  }

  // The abort point: a fatal diagnostic or the error limit ends the steps
  // and continues with the clean-up.
  try {
    const kr_options &options = cfg_current();
    const tgt_part &target = tgt_current();
    yyinitparse(options, target, dependent_file_list);
    s_compile(options, target);
  } catch (const cerror_abort &) {
  } catch (const std::bad_alloc &) {
    // Releasing the tree needs a little memory of its own.
    plat_memory_give_back();
    cerror_give_back_memory();
    s_memory_ran_out = true;
  }
  // An old object never survives a compilation: a new one replaced it
  // whole, or it goes now. Until here a kill leaves it intact. Memory that
  // ran out fails the run even after the object was written, which then
  // goes too.
  if (!s_object_written || s_memory_ran_out)
    plat_output_remove(ofile);
  // However the compilation ended, what the parse and the translation made
  // and the steps above did not release goes now.
  hl_release_front_end();
  stmtFreeList(s_statements);
  s_statements = nullptr;
  trn_release_all();
  pcodell_release_all();
  if (s_memory_ran_out)
    s_post_out_of_memory();

  // Releasing the parser may reset the scanner's stream: close the one opened here.
  FILE *input = yyin;
  // What reached the error file may stop short of what was shown: a
  // cut-off error file would pass for a complete one, so it is not put in
  // place.
  bool error_file_written = _uninitialize_compiler() == 0;
  int error_file_reason = error_file_written ? 0 : error_file_write_reason();
  bool error_file_lost = !workfiles_finish_error_file(error_file_written);
  if (error_file_lost && error_file_reason == 0)
    error_file_reason = errno;
  std::fclose(input);
  yyin = nullptr;
  workfiles_remove();
  if (error_file_lost)
    std::printf("unable to write file %s: %s\n", efile.c_str(), std::strerror(error_file_reason));
  if (verbose)
    signoff();
  int status = static_cast<int>(get_error_count());
  s_exit((error_file_lost || !s_object_written) && status == 0 ? 1 : status);
}

// Memory that runs out outside the abort point (the command line, the
// clean-up) ends the run with message 101 like memory that runs out inside
// it, unless that was posted already: the error file goes in place as it
// stands, the private files go, and no output of the run stays (an old
// object went already once the compilation had started).
// Message 101 alone, for memory that runs out before its position is known.
static const char kOutOfMemoryLine[] = "Fatal [101] -internal- Out of memory\n";

// Before the static objects are made: memory running out from there on
// ends in message 101.
__attribute__((constructor(101))) static void s_keep_memory_back() {
  plat_memory_keep_back(STDOUT_FILENO, nullptr, kOutOfMemoryLine);
}

int main(int argc, char **argv) {
  plat_memory_main_started();
  try {
    return s_main(argc, argv);
  } catch (const std::bad_alloc &) {
    plat_memory_give_back();
    if (!cerror_out_of_memory_posted()) {
      try {
        // Named by the source once the command line named one.
        cerror_give_back_memory();
        if (_source_file_name)
          cerror_set_unplaced_file(_source_file_name);
        s_post_out_of_memory();
      } catch (const std::bad_alloc &) {
        // Too little even for the message's position: the text alone.
        std::fputs(kOutOfMemoryLine, stdout);
      }
    }
    std::fflush(stdout);
    cerror_abrupt_end();
    workfiles_remove_written();
    // A private file made just before memory ran out may not be known yet
    // to the steps above.
    plat_cleanup_remove_all();
    std::fflush(stdout);
    std::_Exit(1);
  }
}
