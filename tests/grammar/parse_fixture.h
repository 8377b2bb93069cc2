// Parses small C texts in-process and shows the trees the grammar builds.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "front/pcodehl.h"

// The parser over a fresh temporary file for each text, with the default
// part of the extended compiler selected for in-line assembly.
class ParseTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

public:
  // Parses `text` as the preprocessed file "t.c" starting at line 1: the
  // result of yyparse (1 also after the abort point). What the parse wrote
  // to the standard output is left in `out`.
  int parse(const std::string &text);
  // Parses and expects success without any diagnostic; returns the tree.
  pcodehl *parse_ok(const std::string &text);
  // The tree of the last parse.
  pcodehl *ast() const;
  uint32_t errors() const;
  // Frees the tree and the parser's state of the last parse.
  void release();

  // In a sanitizer build, what parses allocate is not reported as leaked:
  // the tree shares records (parameters, members, tags, sizes) that only
  // translation takes over. A test that calls this first parses with leak
  // reports on, so that it can check that a parse leaves nothing behind.
  void report_leaks() { report_leaks_ = true; }

  std::string out;

private:
  FILE *input_ = nullptr;
  bool parsed_ = false;
  bool report_leaks_ = false;
};

// True when the build has the leak checker.
bool leak_checker_present();
// Runs the leak checker now: true when it found no leak (always true
// without it).
bool no_leaks_now();

// The shape of a tree: operator names without "H_", kids in parentheses
// ("-" for a missing left kid), e.g. DEFLST(DECL(IDENT,NOP),FUNCT(NOP,CSTMT(NOP,NOP))).
std::string shape(const pcodehl *node);
// The kinds of a type list's words, e.g. "array pointer int".
std::string type_text(const typehl *list);
// The type list of an H_DECL node.
const typehl *decl_type(const pcodehl *decl);
// Word 0 of a node's value as text (names, strings).
std::string node_text(const pcodehl *node);
// The n-th item (from 0) of a left-nested list (H_DEFLST, H_DECLLST,
// H_STMTLST) of `count` items.
const pcodehl *list_item(const pcodehl *list, int n, int count);
// The body statements of the first function defined in a file of one function.
const pcodehl *function_body(const pcodehl *ast);
