// Shared set-up of the optimizer's unit tests: the object tests' fresh
// symbol tables, the optimizer's option flags saved and restored, and
// makers of hand-built functions.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "object_fixture.h"
#include "trim.h"

// The access operand of an instruction on the first temporaries block:
// banked in the extended build, in the access bank in the traditional one.
#if KR_EXTENDED_MODE
#define TMP_BANK ", 1"
#else
#define TMP_BANK ", 0"
#endif

struct basic_block;

class OptTest : public ObjectTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // An instruction element of line 1 in "t.c".
  static ocode *op(inst *ins);
  // A label of line 1 (anonymous when `sym` is null).
  static ocode *label(symbol_t *sym = nullptr);
  // A pseudo-branch of `kind` to the label element `target`.
  static ocode *branch(int32_t kind, ocode *target);
  // A byte operation `opcode` on s with destination d, and the two-word
  // MOVFF, CALL and the RETURN.
  static ocode *wf(InstType opcode, symbol_t *s, int32_t d);
  static ocode *movff(symbol_t *s, symbol_t *t);
  static ocode *call(symbol_t *g);
  static ocode *ret();
  // A loop round a diamond, a call of g and reads through a pointer, an
  // instruction that defines one byte twice (MOVFF into FSR0L from
  // POSTINC0), and a block that nothing reaches: a function body for the
  // data-flow tests.
  ocode *loop_round_a_diamond(symbol_t *g);
  // The function `name` made of `body` between its begin and end, in the
  // code section ".code_t" after what the section already holds; returns
  // the begin element.
  ocode *function(const char *name, std::initializer_list<ocode *> body, bool has_asm = false);
  // The code section that function() fills.
  section_t *code_section();

  // Each element as printOcode shows it, trailing blanks cut.
  static std::vector<std::string> printed(const ocode *list);
  // The instructions of a list as inst_print shows them.
  static std::vector<std::string> instructions(const ocode *list);
  // Runs `pass` on the basic blocks of the function that starts at `first`,
  // checks that the blocks still form a sound graph and turns them back into
  // the function's list; returns the function's instructions then.
  static std::vector<std::string> run_on_blocks(ocode *first, const std::function<void(basic_block *)> &pass);
  // The instructions of the function "f" made of `body` after `pass`, run
  // as run_on_blocks runs it and handed the function's begin element and its
  // blocks; the function must run the same in the simulator before and after.
  std::vector<std::string> after_same_run(const std::function<void(ocode *, basic_block *)> &pass,
                                          std::initializer_list<ocode *> body);
  // How many of `got` are `line`.
  static int count(const std::vector<std::string> &got, const std::string &line);
  // Forgets every symbol and makes the variables again.
  void fresh();
  // W and the bytes of a, b, c and d after running the function of `list`
  // in the simulator from each of `rounds` random states (W, STATUS and the
  // variables; the first temporaries block, __tmp_0, lies beside d); every
  // run must return.
  static std::vector<std::string> outcomes(const ocode *list, int rounds = 24);
  // Variables of the access bank (a, b, c) and of banked memory (d).
  symbol_t *a_ = nullptr, *b_ = nullptr, *c_ = nullptr, *d_ = nullptr;

private:
  void make_variables();
  std::vector<int> saved_flags_;
};

// The fixture of table-driven tests whose rows reach the variables, with a
// fresh temporaries block (tmp_get_sym) after every renew().
class OptRowsTest : public OptTest {
public:
  using OptTest::a_;
  using OptTest::b_;
  using OptTest::c_;
  using OptTest::d_;
  void SetUp() override;
  // Forgets every symbol, makes the variables and the temporaries again.
  void renew();
};
