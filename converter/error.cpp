// The converter's error reporter.
#include "converter/error.h"
#include "converter/output.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <unistd.h>

bool Error::cQuiet = false;
bool Error::cVerbose = false;
int Error::cErrors = 0;
int Error::cWarnings = 0;
Error::ExitHook Error::cExitHook = nullptr;

// Sets verbose mode.
void Error::verbose(bool on) { cVerbose = on; }

// Sets quiet mode.
void Error::quiet(bool on) { cQuiet = on; }

// Answers whether quiet mode is on.
bool Error::isQuiet() { return cQuiet; }

// Number of errors reported so far.
int Error::errors() { return cErrors; }

// Number of warnings reported so far.
int Error::warnings() { return cWarnings; }

// Counts and prints one report by its kind, then ends the run when fatal.
void Error::report(Type type, const std::string &where, const std::string &text, bool fatal) {
  (void)where;
  switch (type) {
  case ERROR:
    ++cErrors;
    std::cout << "Error - " << text << '\n';
    break;
  case VERBOSE_WARNING:
    ++cWarnings;
    if (cVerbose && !cQuiet)
      std::cout << "Warning - " << text << '\n';
    break;
  case WARNING:
    ++cWarnings;
    if (!cQuiet)
      std::cout << "Warning - " << text << '\n';
    break;
  default:
    break;
  }
  if (!cQuiet)
    std::cout.flush();
  if (fatal)
    terminate(1);
}

// Reports the text of a filled stream and empties the stream.
void Error::report(Type type, const std::string &where, std::ostringstream &text, bool fatal) {
  std::string message = text.str();
  text.str(std::string());
  text.clear();
  report(type, where, message, fatal);
}

// Prints the summary unless quiet, then ends the process (or calls the hook).
void Error::terminate(int status) {
  if (!cQuiet) {
    std::cout.flush();
    std::cout << "Errors    : " << cErrors << '\n';
    if (cVerbose)
      std::cout << "Warnings  : " << cWarnings << '\n';
    std::cout << '\n';
    std::cout.flush();
  }
  if (cExitHook)
    cExitHook(status);
  // Messages lost on the way (a full disk, a closed descriptor) fail the
  // run; the standard error is the only place left to say so.
  std::cout.flush();
  bool written = std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
  // A descriptor closed from the start fails only the writes made to it.
  if (!written || (::close(STDOUT_FILENO) != 0 && errno != EBADF)) {
    std::cerr << "Error - Could not write standard output." << std::endl;
    status = 1;
  }
  // A failing run leaves no output it wrote, which make would take for up
  // to date next time.
  if (status != 0)
    OutputFile::removeCommitted();
  std::exit(status);
}

std::string Error::withReason(const std::string &sentence, const std::string &reason) {
  std::string text = sentence;
  if (!text.empty() && text.back() == '.')
    text.pop_back();
  return text + ": " + reason + ".";
}

std::string Error::openReason(int errnum) { return errnum != 0 ? std::strerror(errnum) : "Not a regular file"; }

std::string Error::ioReason(int errnum) { return std::strerror(errnum != 0 ? errnum : EIO); }

// Replaces the process exit of terminate.
void Error::setExitHook(ExitHook hook) { cExitHook = hook; }

// Exit hook that throws instead of ending the process.
void Error::throwOnTerminate(int status) { throw Terminated{status}; }

// Clears modes and counters.
void Error::reset() {
  cQuiet = false;
  cVerbose = false;
  cErrors = 0;
  cWarnings = 0;
}
