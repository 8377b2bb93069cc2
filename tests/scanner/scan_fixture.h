// Runs the scanner on small texts and collects its tokens with their values.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "front/semval.h"

// One token as the scanner returned it.
struct ScannedToken {
  int code;
  semval_t value;   // yylval after the token (only the token's words are meaningful)
  std::string text; // yytext of the token
  int line;         // yylineno after the token
};

// A scanner over a fresh temporary file for each text, with the dependent-file
// table, the driver's dependent-file list and a file-level typedef scope.
class ScanTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Restarts the scanner on `text` (line counter at `first_line`).
  void start(const std::string &text, int first_line = 1);
  // Next token (0 at the end of the input).
  ScannedToken next();
  // Every token up to the end of the input.
  std::vector<ScannedToken> scan(const std::string &text, int first_line = 1);
  // Token codes only.
  std::vector<int> codes(const std::string &text);
  // The only token of `text`; fails the test when there are more or none.
  ScannedToken single(const std::string &text);

  // Names recorded in the driver's dependent-file list, in order.
  std::vector<std::string> dependent_files();

private:
  FILE *input_ = nullptr;
  // Tokens whose heap words are freed at the end; a pragma record's contents
  // are left to the test that takes the token.
  std::vector<ScannedToken> kept_;
};

// Word `i` of a token's value read as text.
std::string word_text(const ScannedToken &t, int i = 0);
