// Reading a listing written by krcod back for tests: its rows split into
// columns, and the line records of a COD directory.
#pragma once

#include <list>
#include <string>
#include <tuple>
#include <vector>

#include "converter/cod.h"

// One listing row split into its columns, blanks at the ends removed.
struct ListingRow {
  std::string address, value, disassembly, source, file;
};

// A column of a row, without the blanks that pad it.
inline std::string listing_column(const std::string &line, size_t from, size_t width) {
  if (from >= line.size())
    return "";
  std::string text = line.substr(from, width);
  while (!text.empty() && text.back() == ' ')
    text.pop_back();
  return text;
}

// The lines of a text, without their "\n".
inline std::vector<std::string> text_lines(const std::string &text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos)
      end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// The last line of a page header.
const std::string kListingRules =
    "-------  -------  -----------------------  -------------------------------------------------------------------------------  -----";

// The rows of a listing: every line that is not part of a page header.
inline std::vector<ListingRow> listing_rows(const std::string &listing) {
  std::vector<ListingRow> rows;
  bool inHeader = true;
  for (const std::string &line : text_lines(listing)) {
    if (line == "\f")
      inHeader = true;
    else if (inHeader)
      inHeader = line != kListingRules;
    else
      rows.push_back(ListingRow{listing_column(line, 0, 6), listing_column(line, 9, 6),
                                listing_column(line, 18, 24), listing_column(line, 43, 80),
                                line.size() > 124 ? line.substr(124) : ""});
  }
  return rows;
}

// The records of a line-record list as (flags, file, line, address); the
// banner records only when asked for.
inline std::vector<std::tuple<int, int, int, int>> line_records(const std::list<LineInfo> &list,
                                                                bool withBanner = false) {
  constexpr int kBannerFlags = 0x02;
  std::vector<std::tuple<int, int, int, int>> records;
  for (const LineInfo &r : list)
    if (withBanner || r.Flags != kBannerFlags)
      records.emplace_back(r.Flags, r.FileNum, r.Line, static_cast<uint16_t>(r.CodeAddress));
  return records;
}
