// Recognising the stop of a compilation that the code generator does not
// cover yet.
#include "not_built.h"

#include <regex>
#include <sstream>
#include <vector>

namespace {

// The lines of a text, without their newlines.
std::vector<std::string> s_lines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Whether the line reports an error, a fatal diagnostic or an internal error.
bool s_reports_failure(const std::string &line) {
  // "Error:" does not match the summary line "Errors: 1", since an s comes before its colon.
  static const char *const markers[] = {"Error [", "Fatal [", "Error:", "Internal compiler error"};
  for (const char *marker : markers)
    if (line.find(marker) != std::string::npos)
      return true;
  return false;
}

} // namespace

bool is_not_built_line(const std::string &line) {
  static const std::string head = ":Fatal [100] -internal- ", tail = " is not built yet";
  static const std::regex rule("code generation for rule [1-9][0-9]* \\(.+\\)");
  size_t at = line.find(head);
  // The length test must precede the comparison: it keeps the unsigned subtractions here and below
  // from wrapping, and keeps head and tail from sharing characters.
  if (at == std::string::npos || line.size() < at + head.size() + tail.size() ||
      line.compare(line.size() - tail.size(), tail.size(), tail) != 0)
    return false;
  // "<file>:<line>" before the head.
  size_t colon = at == 0 ? std::string::npos : line.rfind(':', at - 1);
  // The head starts with the colon that ends the line number, so the first non-digit after the
  // earlier colon must be that one. In "a.c:12:Fatal" the colons are at 3 and 6, and the search
  // from 4 stops at 6.
  if (colon == std::string::npos || colon + 1 == at ||
      line.find_first_not_of("0123456789", colon + 1) != at)
    return false;
  std::string piece = line.substr(at + head.size(), line.size() - tail.size() - at - head.size());
  return piece == "instruction selection for the statement's operators" ||
         std::regex_match(piece, rule);
}

bool stopped_not_built(const RunResult &r, int stop_status) {
  if (r.status != stop_status)
    return false;
  int stops = 0;
  for (const std::string &line : s_lines(r.out)) {
    // Tested first because the stop's own line holds "Fatal [" and would otherwise count as a
    // failure.
    if (is_not_built_line(line))
      ++stops;
    else if (s_reports_failure(line))
      return false;
  }
  for (const std::string &line : s_lines(r.err))
    if (s_reports_failure(line))
      return false;
  // With no stop line the status had another cause, and a second one is not accepted either.
  return stops == 1;
}

bool compiled_or_not_built(const RunResult &r, int stop_status) {
  return r.status == 0 || stopped_not_built(r, stop_status);
}

std::string without_not_built(const RunResult &r, int stop_status) {
  if (!stopped_not_built(r, stop_status))
    return r.out;
  const std::string &out = r.out;
  static const std::regex errors("^Errors:( *)([0-9]+)$");
  bool removed = false, recounted = false;
  std::string kept;
  // Split by hand rather than with s_lines, so that a last line without a newline is written back
  // without one.
  for (size_t at = 0; at < out.size();) {
    size_t end = out.find('\n', at);
    bool last = end == std::string::npos;
    std::string line = out.substr(at, last ? std::string::npos : end - at);
    const char *newline = last ? "" : "\n";
    at = last ? out.size() : end + 1;
    std::smatch count;
    if (!removed && is_not_built_line(line)) {
      removed = true;
    } else if (removed && !recounted && std::regex_match(line, count, errors)) {
      // Only the first summary after the stop's line is lowered, with its spacing kept: "Errors:
      // 3" becomes "Errors:  2".
      recounted = true;
      kept += "Errors:" + count[1].str() + std::to_string(std::stoi(count[2].str()) - 1) + newline;
    } else {
      kept += line + newline;
    }
  }
  return kept;
}
