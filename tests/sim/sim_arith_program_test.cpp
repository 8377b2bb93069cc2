// The arithmetic operators of char and int through krcc-traditional, run on
// the bench: + - * / % & | ^ of globals, of parameters (frame slots below
// the frame pointer, also with the large stack) and of locals (frame slots
// above it), of both
// signednesses, each compared with what C on the host gives. A divisor of
// zero and the most negative value divided by -1, which C leaves
// undefined, are not tried.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim_compile.h"
#include "sim_loader.h"

namespace sim {
namespace {

// A C type of the programs: its name, size and signedness.
struct ctype {
  const char *name;
  int bytes;
  bool is_signed;
};

const ctype kChar = {"unsigned char", 1, false}, kSignedChar = {"signed char", 1, true},
            kUnsignedInt = {"unsigned int", 2, false}, kInt = {"int", 2, true};

// Where the operands are when the operator runs.
enum class form { globals, parameters, locals };

// The source of one program: globals a, b and r of the type and f, which
// sets r to a OP b computed in the form's place.
std::string source(const ctype &t, const std::string &op, form where) {
  std::string ty = t.name;
  std::string s = ty + " a, b, r;\n";
  switch (where) {
  case form::globals:
    s += "void f(void)\n{\n    r = a " + op + " b;\n}\n";
    break;
  case form::parameters:
    s += ty + " g(" + ty + " x, " + ty + " y)\n{\n    return x " + op + " y;\n}\n";
    s += "void f(void)\n{\n    r = g(a, b);\n}\n";
    break;
  case form::locals:
    s += ty + " g(" + ty + " x, " + ty + " y)\n{\n    " + ty + " u, v, w;\n    u = x;\n    v = y;\n    w = u " +
         op + " v;\n    return w;\n}\n";
    s += "void f(void)\n{\n    r = g(a, b);\n}\n";
    break;
  }
  return s;
}

// C's a OP b for the type, cut to its size; false where C leaves it
// undefined.
bool c_value(const ctype &t, char op, uint32_t ua, uint32_t ub, uint32_t &out) {
  uint32_t mask = t.bytes == 1 ? 0xFF : 0xFFFF;
  int32_t a = static_cast<int32_t>(ua & mask), b = static_cast<int32_t>(ub & mask);
  if (t.is_signed) {
    a = t.bytes == 1 ? static_cast<int8_t>(a) : static_cast<int16_t>(a);
    b = t.bytes == 1 ? static_cast<int8_t>(b) : static_cast<int16_t>(b);
  }
  int32_t most_negative = t.bytes == 1 ? -128 : -32768;
  if ((op == '/' || op == '%') && (b == 0 || (t.is_signed && a == most_negative && b == -1)))
    return false;
  int64_t r = 0;
  switch (op) {
  case '+':
    r = int64_t{a} + b;
    break;
  case '-':
    r = int64_t{a} - b;
    break;
  case '*':
    r = int64_t{a} * b;
    break;
  case '/':
    r = a / b;
    break;
  case '%':
    r = a % b;
    break;
  case '&':
    r = a & b;
    break;
  case '|':
    r = a | b;
    break;
  default:
    r = a ^ b;
    break;
  }
  out = static_cast<uint32_t>(r) & mask;
  return true;
}

void s_put(ObjectBench &bench, const char *name, int n, uint32_t v) {
  uint32_t address = bench.loaded().address(name);
  for (int i = 0; i < n; i++)
    bench.core().poke(address + static_cast<uint32_t>(i), static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t s_get(ObjectBench &bench, const char *name, int n) {
  uint32_t address = bench.loaded().address(name);
  uint32_t v = 0;
  for (int i = 0; i < n; i++)
    v |= static_cast<uint32_t>(bench.core().peek(address + static_cast<uint32_t>(i))) << (8 * i);
  return v;
}

// An operand value: the edges of the type in the first rounds, then
// random.
uint32_t s_operand(std::mt19937 &rng, int round, const ctype &t) {
  const uint32_t edges[] = {0, 1, 0xFF, 0x80, 0x7F, 0xFFFF, 0x8000, 0x7FFF};
  uint32_t v = round < 8 ? edges[(round * 3) % 8] : static_cast<uint32_t>(rng());
  return v & (t.bytes == 1 ? 0xFF : 0xFFFF);
}

// Compiles and runs every operator of `ops` on the types in the form. With
// `large_stack` the program is compiled with -ls and its stack lies across
// a 256-byte boundary.
void s_run_all(const std::vector<ctype> &types, const std::string &ops, form where, bool large_stack = false) {
  std::mt19937 rng(90);
  for (const ctype &t : types)
    for (char op : ops) {
      std::string name = std::string(t.name) + " " + op;
      SCOPED_TRACE(name);
      TempDir dir;
      std::string text = source(t, std::string(1, op), where);
      std::vector<std::string> options;
      if (large_stack)
        options.push_back("-ls");
      Compilation c = compile_c(dir, "arith.c", text, options, Mode::traditional);
      EXPECT_EQ(c.status, 0) << text << c.output;
      if (c.status != 0)
        continue;
      ObjectBench bench(load_options_for(Mode::traditional), 1, Mode::traditional);
      if (large_stack) {
        bench.setup().frame = 0x4E0;
        bench.setup().stack = 0x4F0;
      }
      bench.load(c.object_path);
      for (int round = 0; round < 40; round++) {
        uint32_t a = s_operand(rng, round, t), b = s_operand(rng, round + 5, t), want;
        if (!c_value(t, op, a, b, want))
          continue;
        s_put(bench, "a", t.bytes, a);
        s_put(bench, "b", t.bytes, b);
        s_put(bench, "r", t.bytes, 0xA5A5);
        CallResult r = bench.call("f");
        EXPECT_TRUE(r.ok()) << stop_name(r.run.stop) << " " << r.run.detail << " " << r.problem;
        if (!r.ok())
          break;
        EXPECT_EQ(s_get(bench, "r", t.bytes), want) << a << " " << op << " " << b;
      }
    }
}

TEST(SimArithProgram, CharOperatorsOfGlobalsAndParametersMatchTheHost) {
  s_run_all({kChar, kSignedChar}, "+-*/%&|^", form::globals);
  s_run_all({kChar, kSignedChar}, "+-*/%&|^", form::parameters);
  s_run_all({kChar, kSignedChar}, "+-*/%&|^", form::parameters, true);
}

TEST(SimArithProgram, IntAddLogicAndSubtractionOfGlobalsAndParametersMatchTheHost) {
  s_run_all({kUnsignedInt, kInt}, "+-&|^", form::globals);
  s_run_all({kUnsignedInt, kInt}, "+-&|^", form::parameters);
  s_run_all({kUnsignedInt, kInt}, "+-&|^", form::parameters, true);
}

// The int multiplication, division and remainder (through the math
// library) and every operator on locals.
TEST(SimArithProgram, IntProductsQuotientsAndLocalsMatchTheHost) {
  s_run_all({kUnsignedInt, kInt}, "*/%", form::globals);
  s_run_all({kUnsignedInt, kInt}, "*/%", form::parameters);
  s_run_all({kChar, kSignedChar, kUnsignedInt, kInt}, "+-*/%&|^", form::locals);
}

} // namespace
} // namespace sim
