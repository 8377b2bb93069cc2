// C programs with floats compiled by krcc-traditional, loaded on the bench
// with the math library's traps and run with random values in their
// globals: + - * / (with constants on either side), compares and the test
// of a float, conversions to and from integers of 8 to 32 bits of both
// signednesses, ++ and -- before and after, with the value used or not,
// on globals, parameters and locals and behind pointers into data and
// program memory. Each output must hold what the host's
// single-precision arithmetic gives.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim_compile.h"
#include "sim_float.h"
#include "sim_programs.h"

namespace sim {
namespace {

// Four bytes need a case of their own, because shifting a 32-bit 1 by 32 is undefined in C++. Two
// bytes give (1 << 16) - 1 = 0xFFFF.
uint32_t s_mask(int bytes) { return bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1; }

// The host's float of the input `name`.
float s_float(const values &in, const std::string &name) { return bits_float(in.at(name)); }

// A divisor that is not 0, so that no 0 / 0 gives a NaN of either sign.
void s_nonzero(values &in, const std::string &name) {
  // The comparison is by value, so -0.0 is replaced too, although its bits are not all 0.
  if (bits_float(in[name]) == 0.0f)
    in[name] = float_bits(1.25f);
}

// The constants 0.5 and 1.0 are exact in single precision, so the model's 0.5f and 1.0f are the
// same numbers as in the C source.
const program kArithmetic = {
    "arith.c",
    "float x, y, sum, diff, prod, quot, half, one;\n"
    "unsigned char lt, gt, eq, nz, tz;\n"
    "void f(void)\n{\n    sum = x + y;\n    diff = x - y;\n    prod = x * y;\n    quot = x / y;\n"
    "    half = x * 0.5;\n    one = 1.0 - x;\n    lt = x < y;\n    gt = x > y;\n    eq = x == y;\n"
    "    if (x)\n        nz = 1;\n    else\n        nz = 0;\n    tz = !y;\n}\n",
    {{"x", 4, 'f'}, {"y", 4, 'f'}},
    {{"sum", 4},
     {"diff", 4},
     {"prod", 4},
     {"quot", 4},
     {"half", 4},
     {"one", 4},
     {"lt", 1},
     {"gt", 1},
     {"eq", 1},
     {"nz", 1},
     {"tz", 1}},
    [](const values &in) {
      // The operands are volatile, so the host loads them for each operation instead of reusing an
      // earlier value.
      volatile float x = s_float(in, "x"), y = s_float(in, "y");
      // Float results are expected as bit patterns, while the comparisons give a bool that becomes
      // 0 or 1, as in C.
      return values{{"sum", float_bits(x + y)},
                    {"diff", float_bits(x - y)},
                    {"prod", float_bits(x * y)},
                    {"quot", float_bits(x / y)},
                    {"half", float_bits(x * 0.5f)},
                    {"one", float_bits(1.0f - x)},
                    {"lt", x < y},
                    {"gt", x > y},
                    {"eq", x == y},
                    {"nz", x != 0.0f},
                    {"tz", y == 0.0f}};
    },
    [](values &in) { s_nonzero(in, "y"); }};

// The ranges keep each float within what its target type can hold. The two odd-looking limits are
// the largest floats below 2^31 and 2^32: 2^31 - 128 and 2^32 - 256.
const program kConversions = {
    "conversions.c",
    "float fc, fuc, fi, fu, fl, ful, z8, w8, z16, w16, z32, w32;\n"
    "signed char c; unsigned char uc; int i; unsigned int u; long l; unsigned long ul;\n"
    "signed char toc; unsigned char touc; int toi; unsigned int tou; long tol; unsigned long toul;\n"
    "void f(void)\n{\n    fc = c; fuc = uc; fi = i; fu = u; fl = l; ful = ul;\n"
    "    toc = z8; touc = w8; toi = z16; tou = w16; tol = z32; toul = w32;\n}\n",
    {{"c", 1},
     {"uc", 1},
     {"i", 2},
     {"u", 2},
     {"l", 4},
     {"ul", 4},
     {"z8", 4, 'r', -128.0, 128.0},
     {"w8", 4, 'r', 0.0, 256.0},
     {"z16", 4, 'r', -32768.0, 32768.0},
     {"w16", 4, 'r', 0.0, 65536.0},
     {"z32", 4, 'r', -2147483520.0, 2147483520.0},
     {"w32", 4, 'r', 0.0, 4294967040.0}},
    {{"fc", 4},
     {"fuc", 4},
     {"fi", 4},
     {"fu", 4},
     {"fl", 4},
     {"ful", 4},
     {"toc", 1},
     {"touc", 1},
     {"toi", 2},
     {"tou", 2},
     {"tol", 4},
     {"toul", 4}},
    [](const values &in) {
      // Truncated toward zero, the low bytes of the two's complement.
      auto low = [&in](const char *name, int bytes) {
        // Going through int64_t matters: it holds the whole range of both 32-bit types, and a
        // negative float cast straight to uint32_t would be undefined. For example, -3.7 truncates
        // to -3, whose low byte is 0xFD.
        return static_cast<uint32_t>(static_cast<int64_t>(s_float(in, name))) & s_mask(bytes);
      };
      // Signed inputs need their sign back before the conversion: a raw l of 0xFFFFFFFF must
      // become -1.0, not 4294967296.0. The 32-bit values may need more than the 24 significant
      // bits of a float and are then rounded: 16777217 becomes 16777216.
      return values{{"fc", float_bits(static_cast<float>(sext(in.at("c"), 1)))},
                    {"fuc", float_bits(static_cast<float>(in.at("uc")))},
                    {"fi", float_bits(static_cast<float>(sext(in.at("i"), 2)))},
                    {"fu", float_bits(static_cast<float>(in.at("u")))},
                    {"fl", float_bits(static_cast<float>(static_cast<int32_t>(in.at("l"))))},
                    {"ful", float_bits(static_cast<float>(in.at("ul")))},
                    {"toc", low("z8", 1)},
                    {"touc", low("w8", 1)},
                    {"toi", low("z16", 2)},
                    {"tou", low("w16", 2)},
                    {"tol", low("z32", 4)},
                    {"toul", low("w32", 4)}};
    }};

// The results a to d catch the value of each form of ++ and --, while g, h and e are stepped with
// the value dropped.
const program kSteps = {
    "steps.c",
    "float x, y, e, g, h, a, b, c, d;\n"
    "void f(void)\n{\n    a = x++;\n    b = ++x;\n    c = y--;\n    d = --y;\n    g++;\n    h--;\n    ++e;\n}\n",
    {{"x", 4, 'f'}, {"y", 4, 'f'}, {"e", 4, 'f'}, {"g", 4, 'f'}, {"h", 4, 'f'}},
    {{"x", 4}, {"y", 4}, {"e", 4}, {"g", 4}, {"h", 4}, {"a", 4}, {"b", 4}, {"c", 4}, {"d", 4}},
    [](const values &in) {
      volatile float x = s_float(in, "x"), y = s_float(in, "y");
      // Each step is stored in a float, so it is rounded before the next one, as in the C program.
      // Adding 2 at once could differ: from 16777216, two steps of 1 stay at 16777216, but one
      // step of 2 gives 16777218.
      volatile float x1 = x + 1.0f, x2 = x1 + 1.0f, y1 = y - 1.0f, y2 = y1 - 1.0f;
      volatile float e = s_float(in, "e"), g = s_float(in, "g"), h = s_float(in, "h");
      // The postfix forms yield the value from before the step, so a and c are the input bits
      // themselves, with no arithmetic on them.
      return values{{"x", float_bits(x2)},       {"y", float_bits(y2)},       {"a", in.at("x")},
                    {"b", float_bits(x2)},       {"c", in.at("y")},           {"d", float_bits(y2)},
                    {"e", float_bits(e + 1.0f)}, {"g", float_bits(g + 1.0f)}, {"h", float_bits(h - 1.0f)}};
    }};

// The functions inc() and dec() step their own copy of the argument, so x and y still hold their
// inputs when less() is called.
const program kParameters = {
    "parameters.c",
    "float x, y, r1, r2, r3, r4, r5;\nunsigned char lt;\n"
    "float sub(float a, float b) { return a - b; }\n"
    "float quo(float a, float b) { return a / b; }\n"
    "float mul(float a, float b) { return a * b; }\n"
    "float inc(float a) { a++; return a; }\n"
    "float dec(float a) { return --a; }\n"
    "unsigned char less(float a, float b) { return a < b; }\n"
    "void f(void)\n{\n    r1 = sub(x, y); r2 = quo(x, y); r3 = mul(y, x); r4 = inc(x); r5 = dec(y);\n"
    "    lt = less(x, y);\n}\n",
    {{"x", 4, 'f'}, {"y", 4, 'f'}},
    {{"r1", 4}, {"r2", 4}, {"r3", 4}, {"r4", 4}, {"r5", 4}, {"lt", 1}},
    [](const values &in) {
      volatile float x = s_float(in, "x"), y = s_float(in, "y");
      // The call of mul() passes y before x, and the model keeps that order. For sub() and quo()
      // the order decides the result, so exchanged parameters would show.
      return values{{"r1", float_bits(x - y)},    {"r2", float_bits(x / y)},    {"r3", float_bits(y * x)},
                    {"r4", float_bits(x + 1.0f)}, {"r5", float_bits(y - 1.0f)}, {"lt", x < y}};
    },
    [](values &in) { s_nonzero(in, "y"); }};

// ++ and -- behind a pointer in data memory and in program memory.
const program kPointers = {
    "pointers.c",
    "float x, y, a, b, c, d, e, g, h, k, m;\nfloat *p;\n"
    "rom float table[2] = {1.5, -2.25};\nrom float *rp;\n"
    "void f(void)\n{\n    p = &x;\n    (*p)++;\n    a = (*p)--;\n    b = ++*p;\n    p = &y;\n    c = --*p;\n"
    "    (*p)--;\n    d = *p / x;\n"
    "    rp = &table[1];\n    *rp = e;\n    g = (*rp)++;\n    h = --*rp;\n    k = (*rp)--;\n    ++*rp;\n"
    "    m = *rp;\n}\n",
    {{"x", 4, 'f'}, {"y", 4, 'f'}, {"e", 4, 'f'}},
    {{"x", 4}, {"y", 4}, {"a", 4}, {"b", 4}, {"c", 4}, {"d", 4}, {"g", 4}, {"h", 4}, {"k", 4}, {"m", 4}},
    [](const values &in) {
      volatile float x = s_float(in, "x"), y = s_float(in, "y"), e = s_float(in, "e");
      // These are the values of x after each of the three steps through p. They cannot be
      // shortened to x and x + 1, because small inputs are lost in rounding: x = 2^-30 gives 1,
      // then 0, then 1.
      volatile float x1 = x + 1.0f, x2 = x1 - 1.0f, x3 = x2 + 1.0f;
      volatile float y1 = y - 1.0f, y2 = y1 - 1.0f;
      // The program first stores e in table[1], so the initializer -2.25 plays no part. The four
      // steps through rp then give e1 to e4 in turn.
      volatile float e1 = e + 1.0f, e2 = e1 - 1.0f, e3 = e2 - 1.0f, e4 = e3 + 1.0f;
      // The postfix results are the values before their step: a is x1, g is the input e, and k is
      // e2, the same as h. The divisor of d is x after its steps, which is 0 for x = -1; the hook
      // below replaces that input.
      return values{{"x", float_bits(x3)}, {"y", float_bits(y2)}, {"a", float_bits(x1)},
                    {"b", float_bits(x3)}, {"c", float_bits(y1)}, {"d", float_bits(y2 / x3)},
                    {"g", in.at("e")},     {"h", float_bits(e2)}, {"k", float_bits(e2)},
                    {"m", float_bits(e4)}};
    },
    [](values &in) {
      // No 0 / 0 in d.
      if (bits_float(in["x"]) == -1.0f)
        in["x"] = float_bits(1.25f);
    }};

// Float locals, also of 24-bit conversions: they need the frame
// assignments and the 24-bit moves of other families.
const program kLocals = {"locals.c",
                         "float x, y, r, q; short long s; unsigned short long us; float fs, fus;\n"
                         "float loc(float a) { float t; t = a * x; t++; return t / a; }\n"
                         "void f(void)\n{\n    float u;\n    u = x;\n    u--;\n    q = u - y;\n    r = loc(y);\n"
                         "    fs = s; fus = us;\n}\n",
                         {{"x", 4, 'f'}, {"y", 4, 'f'}, {"s", 3}, {"us", 3}},
                         {{"r", 4}, {"q", 4}, {"fs", 4}, {"fus", 4}},
                         [](const values &in) {
                           volatile float x = s_float(in, "x"), y = s_float(in, "y");
                           // In loc() the parameter a is y, while x is read as a global. Storing
                           // the product rounds it before 1 is added, so the host cannot fuse the
                           // two operations into one with a single rounding.
                           volatile float t = y * x, u = x - 1.0f;
                           t = t + 1.0f;
                           // The 24-bit integers fit the significand of a float, so fs and fus are
                           // exact.
                           return values{{"r", float_bits(t / y)},
                                         {"q", float_bits(u - y)},
                                         {"fs", float_bits(static_cast<float>(sext(in.at("s"), 3)))},
                                         {"fus", float_bits(static_cast<float>(in.at("us")))}};
                         },
                         [](values &in) { s_nonzero(in, "y"); }};

// Each program has a test of its own, so a failure in one does not keep the others from running.
TEST(SimTraditionalFloatProgram, ArithmeticComparesAndTestsOfGlobalsGiveTheHostsValues) {
  run_programs({kArithmetic}, 92, 40, Mode::traditional);
}

TEST(SimTraditionalFloatProgram, ConversionsOfGlobalsGiveTheHostsValues) {
  run_programs({kConversions}, 93, 40, Mode::traditional);
}

TEST(SimTraditionalFloatProgram, IncrementsAndDecrementsOfGlobalsGiveTheHostsValues) {
  run_programs({kSteps}, 94, 30, Mode::traditional);
}

TEST(SimTraditionalFloatProgram, FloatParametersGiveTheHostsValues) {
  run_programs({kParameters}, 95, 30, Mode::traditional);
}

TEST(SimTraditionalFloatProgram, IncrementsAndDecrementsBehindPointersGiveTheHostsValues) {
  run_programs({kPointers}, 97, 30, Mode::traditional);
}

// The times a reduction trace shows `rule`.
int s_reductions_of(const std::string &trace, int rule) {
  // The padding makes three-digit and four-digit rules equally wide: two spaces before 570, one
  // before 1000. Shorter numbers would need more padding than this gives. The closing bracket
  // keeps a rule from matching the start of a longer number.
  std::string mark = "<" + std::string(rule < 1000 ? 2 : 1, ' ') + std::to_string(rule) + ">";
  int count = 0;
  // The search resumes one character after each match, and ends when no mark is left; a trace
  // without the rule gives 0.
  for (size_t at = trace.find(mark); at != std::string::npos; at = trace.find(mark, at + 1))
    count++;
  return count;
}

// This test only compiles and reads the trace in the compiler's output; nothing is run on the
// bench. The rule numbers below are tied to that trace and must change if the rules are
// renumbered.
TEST(SimTraditionalFloatProgram, TheSourcesSignednessPicksTheRoutineAndATargetsDoesNot) {
  TempDir dir;
  Compilation c = compile_c(dir, "picks.c",
                            "unsigned char uc; signed char sc; int i; unsigned int u; float x, y;\n"
                            "void f(void)\n{\n    x = uc;\n    y = sc;\n    i = x;\n    u = y;\n}\n",
                            {"-x"}, Mode::traditional);
  // A failed compile ends the test here, since counts taken from its output would mean nothing.
  ASSERT_EQ(c.status, 0) << c.output;
  EXPECT_EQ(s_reductions_of(c.output, 570), 1) << c.output; // FLO0832U
  EXPECT_EQ(s_reductions_of(c.output, 571), 1) << c.output; // FLO0832S
  // Both assignments from a float reduce by the same rule, so the count is 2: the signedness of i
  // and u makes no difference.
  EXPECT_EQ(s_reductions_of(c.output, 579), 2) << c.output; // INT3216 for int and unsigned int
}

TEST(SimTraditionalFloatProgram, FloatLocalsGiveTheHostsValues) {
  run_programs({kLocals}, 96, 30, Mode::traditional);
}

} // namespace
} // namespace sim
