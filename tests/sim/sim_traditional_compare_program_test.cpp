// C programs compiled by krcc-traditional with compares, tests, bit fields
// and 24-bit switches: signed and unsigned chars, ints and short longs
// compared with <, >, <=, >=, == and != as locals, parameters and globals
// (access and banked) against each other, computed values, constants and
// results of the math library; bit fields of every width at several
// offsets, signed and unsigned, in frame structures and behind pointers,
// assigned, incremented and decremented, read back with the other bits
// unchanged; switches on short longs that reach the right case or the
// default. Run on the bench with random and edge inputs, each output must
// hold what C gives in the compiler's dialect.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim_compile.h"
#include "sim_programs.h"

namespace sim {
namespace {

// The bit of each condition in a result byte: bit i set when condition i
// holds.
uint32_t s_bits(const std::vector<bool> &conditions) {
  // Starting from 0 leaves the bits past the end of the list clear, so a list of four conditions
  // also expects bits 4 to 7 of the result byte to be 0.
  uint32_t v = 0;
  // The lists passed here have at most eight conditions because each result is one unsigned char.
  // For example, true, false, true gives 1 + 4 = 5.
  for (size_t i = 0; i < conditions.size(); i++)
    v |= (conditions[i] ? 1u : 0u) << i;
  return v;
}

// The C value of a field of width w holding the bits v, as a byte.
uint32_t s_field(uint32_t v, int w, bool is_signed) {
  // The mask cuts v to the field's width first, so a caller may pass a stepped value that has run
  // past either end: in2 - 1 with in2 = 0 is 0xFFFFFFFF, which becomes 15 in four bits.
  v &= (1u << w) - 1;
  // A signed field with its top bit set stands for v - 2^w: the four bits 1110 are 14 - 16 = -2.
  // At width 1 the only bit is the sign, so such a field holds 0 or -1.
  int32_t x = is_signed && (v >> (w - 1)) ? static_cast<int32_t>(v) - (1 << w) : static_cast<int32_t>(v);
  // The programs copy each field into an unsigned char, so a negative value is expected as its low
  // byte: -2 becomes 0xFE.
  return static_cast<uint32_t>(x) & 0xFF;
}

// Makes b equal a, or a's neighbour, in some rounds.
void s_close(values &in, const char *a, const char *b, uint32_t mask) {
  // The choice is derived from the inputs themselves. Equal values have an XOR of 0 and stay
  // equal; a = 0x10 and b = 0x16 give 6 % 5 = 1, so b becomes 0x11. Remainders 2 to 4 leave b as
  // it was, and a is not written.
  uint32_t pick = (in.at(a) ^ in.at(b)) % 5;
  // The neighbour wraps at the operand's width, which mask must match: a = 0xFF gives b = 0, and a
  // = 0x7F gives b = 0x80, for a signed char 127 against -128.
  if (pick == 0)
    in[b] = in.at(a);
  else if (pick == 1)
    in[b] = (in.at(a) + 1) & mask;
}

// An entry joins a C source to the globals it reads and writes, with their sizes in bytes, a model
// that computes the expected outputs from the inputs, and a hook that bends the inputs towards
// edge cases. A change to a C source needs the same change in its model.
const std::vector<program> &programs() {
  // The table is built on the first call and lives until the program ends, so the reference
  // returned stays valid.
  static const std::vector<program> all = {
      {"char_compares.c",
       "signed char sa, sb;\nunsigned char ua, ub;\n"
       "#pragma udata access fast\nnear signed char ns;\n#pragma udata\n"
       "unsigned char r, r1, r2, r3;\n"
       "static unsigned char sc(signed char x, signed char y)\n{\n"
       "    r = 0;\n"
       "    if (x < y)\n        r = r | (unsigned char)1;\n    if (x > y)\n        r = r | (unsigned char)2;\n"
       "    if (x == y)\n        r = r | (unsigned char)4;\n    if (x == 1)\n        r = r | (unsigned char)8;\n"
       "    if (x < 0)\n        r = r | (unsigned char)16;\n    if (x <= -100)\n        r = r | (unsigned char)32;\n"
       "    if (1 == y)\n        r = r | (unsigned char)64;\n    if (x & 0x10)\n        r = r | (unsigned char)128;\n"
       "    return r;\n}\n"
       "static unsigned char uc(unsigned char x, unsigned char y)\n{\n"
       "    r = 0;\n"
       "    if (x < y)\n        r = r | (unsigned char)1;\n    if (x > y)\n        r = r | (unsigned char)2;\n"
       "    if (x >= y)\n        r = r | (unsigned char)4;\n    if (x == 200)\n        r = r | (unsigned char)8;\n"
       "    if (x < (unsigned char)(ub + 1))\n        r = r | (unsigned char)16;\n    if (!(y & 0x04))\n        r = r | (unsigned char)32;\n"
       "    if (x != y)\n        r = r | (unsigned char)64;\n    if (x == (unsigned char)(ub ^ 3))\n        r = r | (unsigned char)128;\n"
       "    return r;\n}\n"
       "void f(void)\n{\n"
       "    r1 = sc(sa, sb);\n    r2 = uc(ua, ub);\n"
       "    r3 = 0;\n    if (sa < (signed char)(sb + 1))\n        r3 = r3 | (unsigned char)1;\n"
       "    if (ns > (signed char)(sb ^ 3))\n        r3 = r3 | (unsigned char)2;\n"
       "    if (ns < (signed char)(ub & 0x85))\n        r3 = r3 | (unsigned char)4;\n"
       "    if (sa > (signed char)(ua | 0x40))\n        r3 = r3 | (unsigned char)8;\n"
       "}\n",
       {{"sa", 1}, {"sb", 1}, {"ua", 1}, {"ub", 1}, {"ns", 1}},
       {{"r1", 1}, {"r2", 1}, {"r3", 1}},
       [](const values &in) {
         // Inputs are held as raw unsigned bytes. The signed ones must be sign-extended before
         // they are compared, or 0xFF would count as 255 instead of -1.
         int32_t sa = sext(in.at("sa"), 1), sb = sext(in.at("sb"), 1), ns = sext(in.at("ns"), 1);
         uint32_t ua = in.at("ua"), ub = in.at("ub");
         values out;
         // A condition's place in the list is its bit, so the order must follow the constants 1,
         // 2, 4 up to 128 in sc(). The C code writes the test of sb as 1 == y, with the constant
         // on the left.
         out["r1"] = s_bits({sa<sb, sa> sb, sa == sb, sa == 1, sa < 0, sa <= -100, sb == 1, (sa & 0x10) != 0});
         // The C code casts ub + 1 back to unsigned char, hence the mask: ub = 255 gives 0, and no
         // ua is below that. The XOR with 3 cannot leave the byte and needs no mask.
         out["r2"] = s_bits({ua<ub, ua> ub, ua >= ub, ua == 200, ua < ((ub + 1) & 0xFF), (ub & 4) == 0, ua != ub,
                             ua == (ub ^ 3)});
         // The right-hand sides are computed first, cut to a byte and only then given a sign: sb =
         // 0x7F steps to 0x80, which is -128, and ua = 0x80 with 0x40 set is 0xC0, which is -64.
         out["r3"] = s_bits({sa<sext((in.at("sb") + 1) & 0xFF, 1), ns> sext(in.at("sb") ^ 3, 1),
                             ns<sext(ub & 0x85, 1), sa> sext(ua | 0x40, 1)});
         return out;
       },
       [](values &in) {
         s_close(in, "sa", "sb", 0xFF);
         s_close(in, "ua", "ub", 0xFF);
         // The constant 1 is put in after s_close(), which may have rewritten ub. Where ub is a
         // multiple of both 7 and 11, such as 0 or 77, sa and sb are both 1.
         if (in.at("ub") % 7 == 0)
           in["sa"] = 1;
         if (in.at("ub") % 11 == 0)
           in["sb"] = 1;
       },
       {},
       400},
      {"int_compares.c",
       "int a, b;\nunsigned int u, v;\n"
       "#pragma udata access fast\nnear int na;\n#pragma udata\n"
       "unsigned char r, r1, r2, r3;\n"
       "static unsigned char test(int x, int y)\n{\n"
       "    r = 0;\n"
       "    if (x == y)\n        r = r | (unsigned char)1;\n    if (x & 0x0010)\n        r = r | (unsigned char)2;\n"
       "    if (x & 0x4000)\n        r = r | (unsigned char)4;\n    if (0x0080 & y)\n        r = r | (unsigned char)8;\n"
       "    if (x == 1)\n        r = r | (unsigned char)16;\n    if (y != 0x1234)\n        r = r | (unsigned char)32;\n"
       "    if (na == x)\n        r = r | (unsigned char)64;\n    if (y == na)\n        r = r | (unsigned char)128;\n"
       "    return r;\n}\n"
       "void f(void)\n{\n"
       "    r1 = 0;\n    if (a < b)\n        r1 = r1 | (unsigned char)1;\n    if (a > na)\n        r1 = r1 | (unsigned char)2;\n"
       "    if (na < b)\n        r1 = r1 | (unsigned char)4;\n    if (a < 0)\n        r1 = r1 | (unsigned char)8;\n"
       "    if (na > a)\n        r1 = r1 | (unsigned char)16;\n    if (a >= b)\n        r1 = r1 | (unsigned char)32;\n"
       "    if (0x1234 < u)\n        r1 = r1 | (unsigned char)64;\n    if (v > 0x8000)\n        r1 = r1 | (unsigned char)128;\n"
       "    r2 = test(a, b);\n"
       "    r3 = 0;\n    if (b < (int)(unsigned char)u)\n        r3 = r3 | (unsigned char)1;\n"
       "    if (u < v)\n        r3 = r3 | (unsigned char)2;\n    if (u == v)\n        r3 = r3 | (unsigned char)4;\n"
       "    if (b <= a)\n        r3 = r3 | (unsigned char)8;\n    if (a < -300)\n        r3 = r3 | (unsigned char)16;\n"
       "}\n",
       {{"a", 2}, {"b", 2}, {"u", 2}, {"v", 2}, {"na", 2}},
       {{"r1", 1}, {"r2", 1}, {"r3", 1}},
       [](const values &in) {
         int32_t a = sext(in.at("a"), 2), b = sext(in.at("b"), 2), na = sext(in.at("na"), 2);
         uint32_t u = in.at("u"), v = in.at("v");
         values out;
         // The first six conditions are signed, the last two unsigned: v = 0x9000 is above 0x8000
         // and sets bit 7, though as an int it would be negative. Bits 0 and 5 are opposites, so
         // exactly one of them is set.
         out["r1"] = s_bits({a<b, a> na, na<b, a<0, na> a, a >= b, 0x1234 < u, v> 0x8000});
         // The masks reach single bits in both bytes of an int: 0x0010 and 0x0080 lie in the low
         // byte, 0x4000 in the high one. Here x is a and y is b.
         out["r2"] = s_bits({a == b, (a & 0x10) != 0, (a & 0x4000) != 0, (b & 0x80) != 0, a == 1, b != 0x1234,
                             na == a, b == na});
         // The cast through unsigned char drops the high byte of u and leaves a value from 0 to
         // 255, so u = 0x80FF compares as 255, not as a negative int.
         out["r3"] = s_bits({b < static_cast<int32_t>(u & 0xFF), u < v, u == v, b <= a, a < -300});
         return out;
       },
       [](values &in) {
         // The order matters: each step works on what the earlier ones left. The first and third
         // calls tie b and na to a, and v may be changed by the second before the remainders below
         // are taken.
         s_close(in, "a", "b", 0xFFFF);
         s_close(in, "u", "v", 0xFFFF);
         s_close(in, "a", "na", 0xFFFF);
         if (in.at("v") % 5 == 0)
           in["a"] = 1;
         // This makes a and b differ in one bit of the high byte only, so a comparison that looked
         // at the low bytes alone would wrongly find them equal.
         if (in.at("v") % 6 == 0)
           in["b"] = in.at("a") ^ 0x0100;
         // Here the difference is in the low byte only. With v = 0 all three steps apply: a = 1, b
         // = 0x0101, na = 0x0100.
         if (in.at("v") % 7 == 0)
           in["na"] = in.at("b") ^ 0x0001;
       },
       {},
       400},
      {"short_long_compares.c",
       "short long a, b;\nunsigned short long u, w;\nlong l;\n"
       "#pragma udata access fast\nnear short long na;\n#pragma udata\n"
       "unsigned char r1, r2, r3, r4;\n"
       "static short long id(short long x)\n{\n    return x;\n}\n"
       "static unsigned short long idu(unsigned short long x)\n{\n    return x;\n}\n"
       "static long idl(long x)\n{\n    return x;\n}\n"
       "void f(void)\n{\n"
       "    r1 = 0;\n    if (id(a) < b)\n        r1 = r1 | (unsigned char)1;\n    if (b > id(a))\n        r1 = r1 | (unsigned char)2;\n"
       "    if (id(a) < -5)\n        r1 = r1 | (unsigned char)4;\n    if (-5 < id(a))\n        r1 = r1 | (unsigned char)8;\n"
       "    if (idu(u) < w)\n        r1 = r1 | (unsigned char)16;\n    if (idu(u) > 70000)\n        r1 = r1 | (unsigned char)32;\n"
       "    if (idu(u) == w)\n        r1 = r1 | (unsigned char)64;\n    if (id(a) == 65536)\n        r1 = r1 | (unsigned char)128;\n"
       "    r2 = 0;\n    if (na < id(b))\n        r2 = r2 | (unsigned char)1;\n    if (id(b) > na)\n        r2 = r2 | (unsigned char)2;\n"
       "    if (id(a) == na)\n        r2 = r2 | (unsigned char)4;\n    if (id(a) > 100)\n        r2 = r2 | (unsigned char)8;\n"
       "    if (70000 < idu(u))\n        r2 = r2 | (unsigned char)16;\n    if (id(a))\n        r2 = r2 | (unsigned char)32;\n"
       "    if (idl(l))\n        r2 = r2 | (unsigned char)64;\n    if (100 > id(b))\n        r2 = r2 | (unsigned char)128;\n"
       "    switch (id(a)) {\n    case 0:\n        r3 = 1;\n        break;\n    case 65536:\n        r3 = 2;\n        break;\n"
       "    case -1:\n        r3 = 3;\n        break;\n    default:\n        r3 = 4;\n    }\n"
       "    switch (idu(u)) {\n    case 5:\n        r4 = 1;\n        break;\n    case 0x123456:\n        r4 = 2;\n        break;\n    }\n"
       "}\n",
       {{"a", 3}, {"b", 3}, {"u", 3}, {"w", 3}, {"l", 4}, {"na", 3}, {"r4", 1}},
       {{"r1", 1}, {"r2", 1}, {"r3", 1}, {"r4", 1}},
       [](const values &in) {
         // Three-byte values are extended from bit 23, so 0xFFFFFF is -1. The unsigned u and w
         // stay raw, and so does l, which is only tested against 0.
         int32_t a = sext(in.at("a"), 3), b = sext(in.at("b"), 3), na = sext(in.at("na"), 3);
         uint32_t u = in.at("u"), w = in.at("w"), l = in.at("l");
         values out;
         // Bits 0 and 1 ask the same question with the operands exchanged, so they must agree. The
         // constant 65536 is 0x010000, whose low two bytes are 0: only the third byte tells it
         // from 0.
         out["r1"] = s_bits({a<b, b> a, a < -5, -5 < a, u<w, u> 70000, u == w, a == 65536});
         // Bit 4 is bit 5 of r1 with its operands exchanged. The tests of a and l for non-zero
         // must look at every byte: l = 0x01000000 counts as true.
         out["r2"] = s_bits({na<b, b> na, a == na, a > 100, 70000 < u, a != 0, l != 0, 100 > b});
         // The case for -1 matches because a was sign-extended; its raw input is 0xFFFFFF.
         out["r3"] = a == 0 ? 1 : a == 65536 ? 2 : a == -1 ? 3 : 4;
         // The second switch has no default, so for other values of u the program leaves r4 alone.
         // That is why r4 is also listed as an input, and its starting value is expected back.
         out["r4"] = u == 5 ? 1 : u == 0x123456 ? 2 : in.at("r4");
         return out;
       },
       [](values &in) {
         s_close(in, "a", "b", 0xFFFFFF);
         s_close(in, "u", "w", 0xFFFFFF);
         s_close(in, "a", "na", 0xFFFFFF);
         // A random 24-bit value would seldom meet a case label, so six of the nine remainders
         // plant one, or a zero l. This must follow the s_close() calls, which would otherwise
         // work from the planted values. Remainders 6 to 8 change nothing.
         uint32_t pick = in.at("w") % 9;
         if (pick == 0)
           in["a"] = 0;
         else if (pick == 1)
           in["a"] = 65536;
         else if (pick == 2)
           in["a"] = 0xFFFFFF;
         else if (pick == 3)
           in["u"] = 5;
         else if (pick == 4)
           in["u"] = 0x123456;
         else if (pick == 5)
           in["l"] = 0;
       },
       {},
       400},
  };
  return all;
}

// Bit fields of widths 1 to 8 at several offsets: in a structure passed by
// value (in the callee's frame) assigned constants, and behind a pointer
// assigned values, incremented and decremented; every field is read back.
const std::vector<program> &field_programs() {
  // The field widths add up to 8 in three runs: 3 + 1 + 4, then 8, then 1 + 7. Both programs use
  // the same structure and the same steps().
  static const std::vector<program> all = {
      {"pointer_fields.c",
       "struct S { unsigned a : 3; unsigned b : 1; signed c : 4; unsigned d : 8; signed e : 1; unsigned g : 7; };\n"
       "unsigned char in1, in2;\n"
       "unsigned char r7, r8, r9, r10, r11, r12;\n"
       "struct S gs;\n"
       "static void steps(struct S *p, unsigned char x, unsigned char y)\n{\n"
       "    p->a = x;\n    p->b = y;\n    p->c = y;\n    p->d = x;\n    p->e = x;\n    p->g = y;\n"
       "    p->a++;\n    p->c--;\n    p->d++;\n    p->g--;\n    p->e++;\n}\n"
       "void f(void)\n{\n"
       "    steps(&gs, in1, in2);\n"
       "    r7 = gs.a;\n    r8 = gs.b;\n    r9 = gs.c;\n    r10 = gs.d;\n    r11 = gs.e;\n    r12 = gs.g;\n"
       "}\n",
       {{"in1", 1}, {"in2", 1}},
       {{"r7", 1}, {"r8", 1}, {"r9", 1}, {"r10", 1}, {"r11", 1}, {"r12", 1}},
       [](const values &in) {
         uint32_t in1 = in.at("in1"), in2 = in.at("in2");
         values out;
         // Cutting once after the step gives the same bits as cutting at the assignment and again
         // after the increment, since both work modulo 2^w: in1 = 7 wraps to 0.
         out["r7"] = s_field(in1 + 1, 3, false);
         out["r8"] = s_field(in2, 1, false);
         // Going below the smallest value wraps as well: in2 = 8 stores -8 in the four signed
         // bits, and the decrement leaves 0111, which reads as 7.
         out["r9"] = s_field(in2 - 1, 4, true);
         out["r10"] = s_field(in1 + 1, 8, false);
         // One signed bit just flips on an increment: an even in1 stores 0 and ends as -1, read
         // back as 0xFF, while an odd one ends as 0.
         out["r11"] = s_field(in1 + 1, 1, true);
         out["r12"] = s_field(in2 - 1, 7, false);
         return out;
       },
       nullptr,
       {},
       200},
      {"fields.c",
       "struct S { unsigned a : 3; unsigned b : 1; signed c : 4; unsigned d : 8; signed e : 1; unsigned g : 7; };\n"
       "unsigned char in1, in2;\n"
       "unsigned char r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12;\n"
       "struct S gs, gt;\n"
       "static void constants(struct S s)\n{\n"
       "    s.a = 5;\n    s.c = 6;\n    s.e = 1;\n    s.b = 0;\n    s.g = 0x55;\n    gt = s;\n}\n"
       "static void steps(struct S *p, unsigned char x, unsigned char y)\n{\n"
       "    p->a = x;\n    p->b = y;\n    p->c = y;\n    p->d = x;\n    p->e = x;\n    p->g = y;\n"
       "    p->a++;\n    p->c--;\n    p->d++;\n    p->g--;\n    p->e++;\n}\n"
       "void f(void)\n{\n"
       "    gs.a = in2;\n    gs.b = in1;\n    gs.c = in1;\n    gs.d = in2;\n    gs.e = in2;\n    gs.g = in1;\n"
       "    constants(gs);\n"
       "    r1 = gt.a;\n    r2 = gt.b;\n    r3 = gt.c;\n    r4 = gt.d;\n    r5 = gt.e;\n    r6 = gt.g;\n"
       "    steps(&gs, in1, in2);\n"
       "    r7 = gs.a;\n    r8 = gs.b;\n    r9 = gs.c;\n    r10 = gs.d;\n    r11 = gs.e;\n    r12 = gs.g;\n"
       "}\n",
       {{"in1", 1}, {"in2", 1}},
       {{"r1", 1},
        {"r2", 1},
        {"r3", 1},
        {"r4", 1},
        {"r5", 1},
        {"r6", 1},
        {"r7", 1},
        {"r8", 1},
        {"r9", 1},
        {"r10", 1},
        {"r11", 1},
        {"r12", 1}},
       [](const values &in) {
         uint32_t in1 = in.at("in1"), in2 = in.at("in2");
         auto field = s_field;
         values out;
         // The results r1 to r6 come from the copy that constants() received and stored in gt. All
         // its fields but d are overwritten there, so only r4 still depends on an input.
         out["r1"] = 5;
         out["r2"] = 0;
         out["r3"] = field(6, 4, true);
         out["r4"] = in2;
         out["r5"] = field(1, 1, true);
         out["r6"] = 0x55;
         // By now steps() has assigned every field of gs anew, so the values f() first stored
         // there, with the inputs the other way round, must not show.
         out["r7"] = field(in1 + 1, 3, false);
         out["r8"] = field(in2, 1, false);
         out["r9"] = field(in2 - 1, 4, true);
         out["r10"] = field(in1 + 1, 8, false);
         out["r11"] = field(in1 + 1, 1, true);
         out["r12"] = field(in2 - 1, 7, false);
         return out;
       },
       nullptr,
       {},
       200},
  };
  return all;
}

// Runs the programs compiled by krcc-traditional, stopping at the first
// that fails.
void s_run_each(const std::vector<program> &table, uint32_t seed) {
  // The programs are run one at a time, each as a list of its own, so that the result can be
  // checked between them.
  for (const program &p : table) {
    run_programs({p}, seed, 200, Mode::traditional);
    // HasFailure() also sees failures that do not end the test by themselves; without this check
    // the loop would go on to the next program.
    if (::testing::Test::HasFailure())
      return;
  }
}

TEST(SimTraditionalCompareProgram, ComparesOfCharsIntsAndShortLongsGiveCsAnswers) { s_run_each(programs(), 931); }

// The pointer program comes first in the table, so fields.c, which adds the structure passed by
// value, runs only once steps() alone has passed.
TEST(SimTraditionalCompareProgram, BitFieldsInTheFrameAndBehindPointersHoldTheirCValues) {
  s_run_each(field_programs(), 932);
}

} // namespace
} // namespace sim
