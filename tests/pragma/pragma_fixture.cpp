// Pragma fixture: a scanner over small texts with the diagnostics captured.
#include "pragma_fixture.h"

#include "std_regex.h"

#include "capture.h"
#include "common/cerror.h"
#include "driver/cmdline.h"
#include "driver/driver.h"
#include "front/config_info.h"
#include "front/cparse.h"
#include "front/pragma_record.h"
#include "front/pragma_config.h"
#include "front/varlocate.h"
#include "target/target.h"

std::vector<Posted> posted_in(const std::string &shown) {
  std::vector<Posted> out;
  // The first group is the line number, which may be negative, and the second the diagnostic
  // number: ":2:Error [1013]" gives {2, 1013}. The part between cannot cross a newline or another
  // bracket, so one match never joins two diagnostics.
  static const std::regex line_re(R"(:(-?\d+):(?:Warning|Error|Message|Fatal)[^\[\n]*\[(\d+)\])");
  for (std::sregex_iterator it(shown.begin(), shown.end(), line_re), end; it != end; ++it)
    out.push_back(Posted{std::stoi((*it)[1]), std::stoi((*it)[2])});
  return out;
}

std::vector<int> numbers_in(const std::string &shown) {
  std::vector<int> out;
  for (const Posted &p : posted_in(shown))
    out.push_back(p.number);
  return out;
}

void PragmaTest::SetUp() {
  ScanTest::SetUp();
  generic_processor_flag = 1;
  optionR = 0;
  memory_model = MEMORY_MODEL_SMALL;
  processor = 376;
  SetProcessor(376);
  config_reset_for_tests();
  opt_varlocate_clear();
}

void PragmaTest::TearDown() {
  // The semval_t values handed to tests are copies of the same words, so their texts and lists
  // stay readable until this point. Only records_ releases them, once each.
  for (semval_t &r : records_)
    pragma_release_record(&r);
  records_.clear();
  opt_varlocate_clear();
  config_reset_for_tests();
  generic_processor_flag = 1;
  optionR = 0;
  memory_model = MEMORY_MODEL_SMALL;
  processor = 376;
  SetProcessor(376);
  ScanTest::TearDown();
}

PragmaScan PragmaTest::run(const std::string &text) {
  PragmaScan result;
  // Capture starts before the scan and is taken after it, so shown holds the diagnostics of this
  // call alone.
  StdoutCapture capture;
  for (const ScannedToken &t : scan(text)) {
    if (t.code == T_PRAGMA) {
      result.pragmas.push_back(t.value);
      records_.push_back(t.value);
    } else {
      result.others.push_back(t);
    }
  }
  result.shown = capture.take();
  return result;
}

semval_t PragmaTest::one(const std::string &text, std::string *shown) {
  PragmaScan s = run(text);
  if (shown != nullptr)
    *shown = s.shown;
  // A fatal gtest assertion cannot be used in a function that returns a value. The check only
  // records the failure, and the cleared record with kind -1 below gives the caller something to
  // read.
  EXPECT_EQ(s.pragmas.size(), 1u) << text << "\n" << s.shown;
  if (s.pragmas.empty()) {
    semval_t none;
    semval_clear(none);
    none.w[PRAGMA_W_KIND] = -1;
    return none;
  }
  return s.pragmas.front();
}

void PragmaTest::select_part(int part_id) {
  processor = part_id;
  generic_processor_flag = 0;
  SetProcessor(processor);
  // This must come last, because tgt_current() depends on the processor chosen by the call before
  // it.
  pragma_config_initialize(tgt_current());
}

std::string record_text(const semval_t &record, int i) {
  const char *p = semval_ptr<char>(record, i);
  return p != nullptr ? std::string(p) : std::string("<null>");
}

std::vector<std::string> save_items(const semval_t &record) {
  std::vector<std::string> out;
  for (auto *item = semval_ptr<pragma_save_item>(record, PRAGMA_W_SAVE_LIST); item != nullptr; item = item->next)
    out.push_back(std::string(item->kind == SAVE_ITEM_SECTION ? "section:" : "symbol:") + item->name);
  return out;
}

std::vector<int> set_flags(const semval_t &record, int first, int count) {
  std::vector<int> out;
  // Indices count from `first`, so they compare directly with the SAVE_ and NOSAVE_ constants, and
  // they come out in ascending order.
  for (int i = 0; i < count; ++i)
    if (record.w[first + i] != 0)
      out.push_back(i);
  return out;
}
