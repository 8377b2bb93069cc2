// krcod: converts a linked COFF file into a COD debug file and a listing
// beside it.
#include <cctype>
#include <climits>
#include <iostream>
#include <memory>
#include <new>
#include <unistd.h>
#include <string>

#include "converter/coff2cod.h"
#include "converter/error.h"
#include "converter/version.h"
#include "platform/memory.h"
#include "platform/outfile.h"
#include "platform/platform.h"
#include "platform/signals.h"

namespace {

const char *const kUsage = "Usage: krcod [-n, /n <listingPageLength>] [-d, /d] [-q, /q] [-i, /i] <coffFile>";

// Whether an argument is one of the spellings of the quiet option.
bool s_is_quiet(const std::string &arg) { return arg == "-q" || arg == "/q" || arg == "-Q" || arg == "/Q"; }

// An option argument with its letter in lower case; any other argument
// unchanged.
std::string s_option_form(const std::string &arg) {
  std::string form = arg;
  if (form.size() >= 2 && (form[0] == '-' || form[0] == '/'))
    form[1] = static_cast<char>(std::tolower(static_cast<unsigned char>(form[1])));
  return form;
}

// The page length: a decimal number of digits only, within the int range
// (0 for no page breaks); false for anything else.
bool s_page_length(const std::string &text, int &length) {
  if (text.empty())
    return false;
  long long value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c)))
      return false;
    value = value * 10 + (c - '0');
    if (value > INT_MAX)
      return false;
  }
  length = static_cast<int>(value);
  return true;
}

// Whether an output the run would write is the COFF file itself, under
// whatever spelling or link; reported.
bool s_output_is_input(const std::string &coffName, bool noListing, bool noCod) {
  std::string output = Coff2Cod::outputThatIs(coffName, noListing, noCod, coffName);
  if (output.empty())
    return false;
  Error::report(Error::ERROR, "main()", output + " would overwrite the Coff file '" + coffName + "'.", false);
  return true;
}

// Whether an argument asks for the usage: it is then no COFF file name.
bool s_is_help(const std::string &form) { return form == "-h" || form == "/h" || form == "--help"; }

// Prints the usage line unless quiet; the run then ends with status 1.
int s_usage() {
  if (!Error::isQuiet())
    std::cout << kUsage << std::endl;
  return 1;
}

} // namespace

// The Coff file being converted, for the report that memory ran out.
static std::string s_coff_name;

// Reads the command line, converts the COFF file and writes the COD file.
static int s_main(int argc, char **argv) {
  plat_reserve_standard_streams();
  // A stop signal removes the outputs being written.
  plat_signals_install();
  for (int i = 1; i < argc; ++i)
    if (s_is_quiet(argv[i]))
      Error::quiet(true);
  if (!Error::isQuiet())
    std::cout << Version::coff2cod() << std::endl << Version::notice() << std::endl;

  std::string coffName;
  int pageLength = 0;
  bool pageLengthGiven = false, noListing = false, noCod = false;
  for (int i = 1; i < argc; ++i) {
    std::string form = s_option_form(argv[i]);
    if (s_is_help(form)) {
      return s_usage();
    } else if (form == "-n" || form == "/n") {
      if (i + 1 >= argc || !s_page_length(argv[++i], pageLength))
        return s_usage();
      pageLengthGiven = true;
    } else if (form == "-q" || form == "/q") {
      // set in the first pass
    } else if (form == "-v" || form == "/v") {
      Error::verbose(true);
    } else if (form == "-d" || form == "/d") {
      noListing = true;
    } else if (form == "-i" || form == "/i") {
      noCod = true;
    } else {
      if (!coffName.empty())
        return s_usage();
      coffName = argv[i];
    }
  }
  if (coffName.empty())
    return s_usage();
  if (noListing && pageLengthGiven)
    Error::report(Error::VERBOSE_WARNING, "main()", "no listing file generated: /n switch ignored", false);

  if (s_output_is_input(coffName, noListing, noCod))
    Error::terminate(1);
  s_coff_name = coffName;
  std::unique_ptr<Coff> coff(Coff::make(coffName));
  if (!coff)
    Error::terminate(1);
  // The converter and its COD model live until the process ends.
  static Coff2Cod converter;
  if (!noListing && !converter.outputsSpareSources(*coff, noCod))
    Error::terminate(1);
  Cod *cod = converter.transform(*coff, pageLength, noListing);
  if (cod == nullptr)
    Error::terminate(1);
  if (!noCod) {
    cod->preWrite();
    if (!cod->write())
      Error::terminate(1);
  }
  coff.reset();
  Error::terminate(0);
}

// Memory that runs out is an error of the run like any other: the outputs
// being written are discarded on the way out.
// Before the static objects are made: memory running out from there on
// ends in the same message, with the file not known yet.
__attribute__((constructor(101))) static void s_keep_memory_back() {
  plat_memory_keep_back(STDOUT_FILENO, nullptr, "Error - Out of memory converting ''\n");
}

int main(int argc, char **argv) {
  plat_memory_main_started();
  try {
    return s_main(argc, argv);
  } catch (const std::bad_alloc &) {
    plat_memory_give_back();
    // What the conversion held is released by now: the report has room.
    Error::report(Error::ERROR, "main()", "Out of memory converting '" + s_coff_name + "'", false);
    Error::terminate(1);
  }
}
