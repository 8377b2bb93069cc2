// The converter's single reporter of errors and warnings: it counts them,
// prints them on the standard output and ends every run with a summary.
#pragma once

#include <sstream>
#include <string>

class Error {
public:
  // Kind of a report; any other value is neither counted nor printed.
  enum Type { ERROR = 0, VERBOSE_WARNING = 1, WARNING = 2 };

  // What terminate calls in place of ending the process; it must not return
  // (a test or a fuzz target throws from it).
  using ExitHook = void (*)(int status);

  // Thrown by throwOnTerminate, the exit hook of tests and fuzz targets.
  struct Terminated {
    int status;
  };

  // Sets verbose mode: verbose warnings are shown and the summary counts warnings.
  static void verbose(bool on);
  // Sets quiet mode: no warnings and no summary.
  static void quiet(bool on);
  // Answers whether quiet mode is on.
  static bool isQuiet();
  // Number of errors reported so far.
  static int errors();
  // Number of warnings reported so far, shown or not.
  static int warnings();

  // Counts and prints one report; a fatal one ends the run through terminate(1).
  // `where` names the reporting operation and is not printed.
  static void report(Type type, const std::string &where, const std::string &text, bool fatal);
  // The same with the text taken out of a stream the caller has filled; the
  // stream is left empty.
  static void report(Type type, const std::string &where, std::ostringstream &text, bool fatal);

  // Prints the summary unless quiet and ends the process with `status`.
  [[noreturn]] static void terminate(int status);

  // Replaces the process exit of terminate (null restores it).
  static void setExitHook(ExitHook hook);
  // A sentence that reports a failed file operation, with its reason put
  // before the full stop: "... for writing: Permission denied.".
  static std::string withReason(const std::string &sentence, const std::string &reason);
  // The reason of an open that failed with `errnum`; 0 stands for a name
  // that opened but is no regular file.
  static std::string openReason(int errnum);
  // The reason of a read or write that failed with `errnum` (0: an I/O
  // error).
  static std::string ioReason(int errnum);

  // Exit hook that throws Terminated with the status.
  [[noreturn]] static void throwOnTerminate(int status);
  // Clears the modes and counters, for a fresh run in the same process.
  static void reset();

private:
  static bool cQuiet;
  static bool cVerbose;
  static int cErrors;
  static int cWarnings;
  static ExitHook cExitHook;
};
