// A sweep harness for rule actions on the simulator: kid records of any
// operand class are prepared (the values of memory operands are placed in
// data or program memory; the kid's code loads FSR0 or TBLPTR, pushes an
// argument on the software stack, or loads W), the rule's pass-2 action is
// run once and its code laid out, and the code is then run for as many
// operand values as the caller likes. Each run reports the flags, W, FSR0,
// FSR1, TBLPTR and every data byte outside the special registers that
// changed.
//
// The kids' code reads the values from fixed places, so that the layout
// does not depend on them; only a general constant is built into the code,
// and a new sweep is made for each constant.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "action_sim.h"
#include "fixture.h"

#include "grammar-extended/genkr_operand.h"

// The class of a kid of a sweep: where its value is placed and how its
// code reaches it (access RAM, banked RAM, a frame slot, behind FSR0 or
// TBLPTR, pushed on the software stack, W, a general constant, the node's
// constant leaf 0).
enum class kid_class : uint8_t { ram8, ram16, stk, fsr0, tblptr, marg, wreg, gcnst, zero };

// How a kid's value is widened to the width the rule compares at.
enum class widen : uint8_t {
  none,
  zero,
  sign,
  carry, // W with the carry as bit 8: a value's bit 8 is the carry
};

// One kid of a sweep: its class and, for a general constant (also held in
// the record's integer-constant word), its kind and value (an integer, or for RELOC_CONST the offset from kSweepAddress of the
// address of the symbol "adr").
struct sweep_kid {
  kid_class where;
  int32_t kind = INT_CONST;
  int32_t constant = 0;
  int32_t width = 1; // bytes of the value (2: a word, low byte first)
  widen extend = widen::none;
};

// A data byte that a run changed.
struct changed_byte {
  uint32_t address;
  uint8_t before, after;
};

// What one run left.
struct sweep_outcome {
  bool returned = false;
  uint8_t status = 0, w = 0;
  uint16_t fsr0 = 0, fsr1 = 0;
  uint32_t tblptr = 0;
  uint64_t cycles = 0; // instruction cycles of the code, its RETURN included
  std::vector<changed_byte> changed;
  bool carry() const { return status & 0x01; }
  bool zero() const { return status & 0x04; }
};

// Where the sweep places things.
constexpr uint32_t kSweepPushed = kNearSrc + 8; // the bytes (up to 4) a `marg` kid pushes
constexpr uint32_t kSweepW = kNearSrc + 12;     // the byte a `wreg` kid loads (a second: the next)
constexpr uint32_t kSweepAddress = 0x200;       // "adr" + c: the address kSweepAddress + c

class SweepTest : public ActionSimTest {
protected:
  void SetUp() override;
  // Runs the pass-2 action of `rule` on `node` with the kids (in kid order;
  // a `zero` kid stands for the node's constant leaf and gets no record),
  // and lays its code out; the stack-usage events it recorded are kept in
  // `events`. False (with a failure) when the code cannot be laid out.
  bool prepare(int rule, pcodell_t *node, const std::vector<sweep_kid> &kids);
  // Runs the prepared code with `values[k]` as kid k's byte (ignored for a
  // constant), junk in BSR and the other flags, the carry as given, and
  // reports the outcome; `watch` compares all data bytes before and after.
  sweep_outcome sweep(const std::vector<uint8_t> &values, bool carry, bool watch = true);
  // The same with kid k's value `values[k]` of as many bytes as its width.
  sweep_outcome sweep_words(const std::vector<uint16_t> &values, bool carry, bool watch = true);
  sweep_outcome sweep_values(const std::vector<uint32_t> &values, bool carry, bool watch = true);
  // The data address where kid k's value lies (frame bytes at kFrame + 4 + k,
  // a word's at kFrame + 4 + 2k).
  uint32_t home(size_t k) const;

  std::vector<stack_event> events;
  symbol_t *address_symbol = nullptr;

private:
  std::vector<sweep_kid> kids_;
};

// The operand classes of a rule whose pattern is "OP(left,right)" over two
// byte operands, or "OP(x)" over one, `zero` for a constant leaf.
std::vector<sweep_kid> pattern_kids(int rule);

// The kids of a rule over 16-bit operands, "OP(left,right)" or "OP(x)": a
// byte under I_C8TO16U or I_C8TO16S, wregZE and wregC are one byte widened
// (wregC by the carry),
// an I_CNST16 leaf is `zero`, and of an I_cop16 operand only the operand that
// is not the constant leaf is listed.
std::vector<sweep_kid> word_pattern_kids(int rule);
// The kids of a rule over 24- or 32-bit operands, "OP(left,right)" or
// "OP(x)": an icnst is a general constant (whose value is also put in the
// integer-constant word), an I_CNST24 or I_CNST32 leaf is `zero`, wregZE and
// I_C8TO24S(wreg) or I_C8TO32S(wreg) are one byte widened.
std::vector<sweep_kid> wide_pattern_kids(int rule);
// The 16-bit value that `value` stands for as the kid's operand.
uint16_t widened(const sweep_kid &kid, uint16_t value);

// The name of an operand class, for traces.
const char *class_name(kid_class where);
