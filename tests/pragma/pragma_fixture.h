// Runs `#pragma` lines through the real scanner and collects the pragma
// records that reach the parser, the other tokens and the diagnostics.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "scan_fixture.h"
#include "front/semval.h"

// One posted diagnostic: the line it names and its number.
struct Posted {
  int line;
  int number;
  bool operator==(const Posted &other) const { return line == other.line && number == other.number; }
};

// Diagnostics of a captured standard output, in order ("file:LINE:Word [N] ...").
std::vector<Posted> posted_in(const std::string &shown);
// Their numbers only.
std::vector<int> numbers_in(const std::string &shown);

// What a scan left behind.
struct PragmaScan {
  std::vector<semval_t> pragmas;    // the records of the T_PRAGMA tokens
  std::vector<ScannedToken> others; // every other token
  std::string shown;                // what the diagnostics wrote
};

// A scanner fixture whose pragma settings start from the command line's
// defaults (generic target, no -r, small model, QX5170) and whose records,
// tables and varlocate requests are released after each test.
class PragmaTest : public ScanTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Scans `text` with the diagnostics captured.
  PragmaScan run(const std::string &text);
  // Scans `text`, which must give exactly one pragma record.
  semval_t one(const std::string &text, std::string *shown = nullptr);

  // Selects a part's configuration table as the driver does.
  void select_part(int part_id);

private:
  std::vector<semval_t> records_;
};

// Word `i` of a record read as a text; "<null>" for a null word.
std::string record_text(const semval_t &record, int i);

// The save items of an interrupt record as "kind:name", newest first.
std::vector<std::string> save_items(const semval_t &record);
// Indices of the set flag words among `count` words from `first`.
std::vector<int> set_flags(const semval_t &record, int first, int count);
