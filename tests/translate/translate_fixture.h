// Translation in-process: a text is parsed and translated, the statement
// list is kept and the symbol tables stay for inspection until the test ends.
#pragma once

#include <string>
#include <vector>

#include "capture.h"
#include "codegen/genlayer.h"
#include "common/cerror.h"
#include "driver/driver.h"
#include "options/options.h"
#include "parse_fixture.h"
#include "symbols/symtbl.h"
#include "target/target.h"
#include "translate/pcodell.h"
#include "translate/ptrans.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

class TranslateTest : public ParseTest {
protected:
  void SetUp() override {
    ParseTest::SetUp();
    sym_reset_for_tests();
    set_default_range(cfg_settings(), ROM_LOC, NEAR_RANGE);
  }
  void TearDown() override {
    stmtFreeList(statements_);
    statements_ = nullptr;
    ParseTest::TearDown();
    sym_reset_for_tests();
  }

  // Translates `text` with fresh symbol tables; the diagnostics are left in
  // `out`.
  void translate(const std::string &text) {
    stmtFreeList(statements_);
    statements_ = nullptr;
    sym_reset_for_tests();
    ASSERT_EQ(parse(text), 0) << out;
    trn_reset_for_tests();
#if defined(__SANITIZE_ADDRESS__)
    // Symbols and types live for the whole run; the tables of a test are
    // dropped, not freed.
    __lsan_disable();
#endif
    StdoutCapture capture;
    try {
      trn_open_unit(cfg_current(), dependent_file_list);
      genInit(cfg_current(), tgt_current());
      statements_ = trnTranslateAST(ast(), cfg_current());
    } catch (const cerror_abort &) {
    }
    out = capture.take();
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }

  // The numbers of the diagnostics written, in order.
  std::vector<int> numbers() const {
    std::vector<int> v;
    for (size_t at = out.find(" ["); at != std::string::npos; at = out.find(" [", at + 1))
      v.push_back(std::stoi(out.substr(at + 2)));
    return v;
  }

  stmt *statements_ = nullptr;
};
