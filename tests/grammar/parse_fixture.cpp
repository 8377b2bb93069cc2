// Parser fixture: temporary input files, the parse, and tree read-outs.
#include "parse_fixture.h"

#include <cstdlib>
#include <vector>

#include "capture.h"
#include "common/cerror.h"
#include "front/cparse.h"
#include "driver/driver.h"
#include "common/list.h"
#include "device/mgproc.h"
#include "front/scan.h"
#include "options/options.h"
#include "target/target.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// LeakSanitizer's interface exists just in address-sanitizer builds, so each use of its calls
// below sits behind this switch.
#define KR_LEAK_CHECKER 1
#else
#define KR_LEAK_CHECKER 0
#endif

// Frees a dependent-file list record's name.
static void s_free_name(void *record) { std::free(*static_cast<char **>(record)); }

// ASSERT_TRUE leaves SetUp when the part name is not known, so SetProcessor never gets a number
// that the lookup did not confirm.
void ParseTest::SetUp() {
  cerror_reset_for_tests();
  int part = 0;
  ASSERT_TRUE(convertDvsProcName("QX5170", &part));
  SetProcessor(part);
  dependent_file_list = list_create(sizeof(char *));
}

void ParseTest::TearDown() {
  release();
  list_free(dependent_file_list, s_free_name);
  dependent_file_list = nullptr;
}

// Safe to repeat: parsed_ and input_ are cleared once handled, so parse(), TearDown and a test may
// each call it. Trees obtained from ast() are gone afterwards. The input file is closed after the
// parser state that reads from it.
void ParseTest::release() {
  if (parsed_) {
    hl_release_front_end();
    yyuninitparse();
    parsed_ = false;
  }
  if (input_ != nullptr)
    std::fclose(input_);
  input_ = nullptr;
}

int ParseTest::parse(const std::string &text) {
  release();
  cerror_reset_for_tests();
  input_ = std::tmpfile();
  EXPECT_NE(input_, nullptr);
  std::fwrite(text.data(), 1, text.size(), input_);
  std::rewind(input_);
  pos_set_file("t.c");
  yyinitparse(cfg_current(), tgt_current(), dependent_file_list);
  scan_restart(input_);
  pos_set_line(1);
  // Set before yyparse runs, so that a parse left through cerror_abort is still released.
  parsed_ = true;
  // Stays 1 when cerror_abort is thrown, because the assignment from yyparse is then never
  // reached.
  int result = 1;
#if KR_LEAK_CHECKER
  // Allocations made until the matching __lsan_enable are ignored by the leak check. The abort is
  // caught in between, so the pair stays balanced.
  if (!report_leaks_)
    __lsan_disable();
#endif
  StdoutCapture capture;
  try {
    result = yyparse();
  } catch (const cerror_abort &) {
  }
  // Taken after the handler, so diagnostics printed before an abort are kept as well.
  out = capture.take();
#if KR_LEAK_CHECKER
  if (!report_leaks_)
    __lsan_enable();
#endif
  return result;
}

bool leak_checker_present() { return KR_LEAK_CHECKER != 0; }

bool no_leaks_now() {
#if KR_LEAK_CHECKER
  // The recoverable check returns nonzero on leaks without ending the process, so a test can
  // assert on it.
  return __lsan_do_recoverable_leak_check() == 0;
#else
  return true;
#endif
}

pcodehl *ParseTest::parse_ok(const std::string &text) {
  EXPECT_EQ(parse(text), 0) << text << "\n" << out;
  EXPECT_EQ(errors(), 0u) << text << "\n" << out;
  return ast();
}

pcodehl *ParseTest::ast() const { return hl_get_ast(); }

uint32_t ParseTest::errors() const { return get_error_count(); }

std::string shape(const pcodehl *node) {
  if (node == nullptr)
    return "-";
  const char *name = hl_opcode_name(node->opcode);
  // Skips the "H_" prefix: "H_DECL" becomes "DECL".
  std::string text = name != nullptr ? name + 2 : "?";
  if (node->left == nullptr && node->right == nullptr)
    return text;
  // A missing left kid prints as "-" through the recursion, while a missing right kid prints
  // nothing: X(Y) against X(-,Y).
  text += "(" + shape(node->left);
  if (node->right != nullptr)
    text += "," + shape(node->right);
  return text + ")";
}

std::string type_text(const typehl *list) {
  // Indexed by the HT_ kind, so the order must match those constants and the last entry must be
  // HT_MEMBER.
  static const char *const names[] = {"char",    "int",   "float",   "double",  "void",     "unsigned",
                                      "signed",  "short", "long",    "const",   "volatile", "rom",
                                      "ram",     "near",  "far",     "extern",  "static",   "register",
                                      "typedef", "auto",  "overlay", "pointer", "array",    "function",
                                      "struct",  "union", "enum",    "member"};
  std::string text;
  if (list == nullptr)
    return "(null)";
  // Ends at the tail rather than at a null link, since a list's last word can still point on into
  // another list.
  for (const typenodehl *w = list->head; w != nullptr; w = w == list->tail ? nullptr : w->next) {
    if (!text.empty())
      text += " ";
    text += w->kind >= 0 && w->kind <= HT_MEMBER ? names[w->kind] : "?";
  }
  return text;
}

const typehl *decl_type(const pcodehl *decl) {
  EXPECT_EQ(decl->opcode, H_DECL);
  return semval_ptr<typehl>(decl->value, 0);
}

std::string node_text(const pcodehl *node) {
  const char *text = semval_ptr<char>(node->value, 0);
  return text != nullptr ? text : "(null)";
}

const pcodehl *list_item(const pcodehl *list, int n, int count) {
  // With three items the tree is ((a,b),c). Item 2 takes no step and is the right kid; item 1
  // takes one step and is b; item 0 takes two steps and lands on a itself, which has no list node
  // of its own.
  for (int i = count - 1; i > n; --i)
    list = list->left;
  return n == 0 ? list : list->right;
}

const pcodehl *function_body(const pcodehl *ast) {
  EXPECT_EQ(ast->opcode, H_DEFLST);
  EXPECT_EQ(ast->right->opcode, H_FUNCT);
  // From the root: the function definition, its compound statement, then that statement's right
  // kid.
  return ast->right->right->right;
}
