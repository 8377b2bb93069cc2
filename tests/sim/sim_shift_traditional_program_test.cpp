// Shifts and complements compiled by krcc-traditional from C, loaded on the
// bench and run with random and edge values: values and counts in the
// stack frame (parameters and locals), in globals and behind pointers, at
// 8, 16, 24 and 32 bits; every output must hold what C gives in the
// compiler's dialect (logical right shifts, and the counts of the width and
// more as the dialect page says for krcc-traditional). A program the
// compiler cannot build yet, because a rule's action is missing, is
// skipped.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim_compile.h"
#include "sim_programs.h"

namespace sim {
namespace {

const std::vector<program> &programs() {
  static const std::vector<program> all = {
      {"trad_shift_bytes.c",
       "unsigned char a, b, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r14, r15;\nsigned char s, r13;\n"
       "unsigned char sl(unsigned char x, unsigned char c) { return x << c; }\n"
       "unsigned char sr(unsigned char x, unsigned char c) { return x >> c; }\n"
       "unsigned char k1(unsigned char x) { return x << 1; }\n"
       "unsigned char k4(unsigned char x) { return x << 4; }\n"
       "unsigned char h1(unsigned char x) { return x >> 1; }\n"
       "unsigned char h2(unsigned char x) { return x >> 2; }\n"
       "unsigned char h3(unsigned char x) { return x >> 3; }\n"
       "unsigned char h7(unsigned char x) { return x >> 7; }\n"
       "unsigned char nx(unsigned char x) { return ~x; }\n"
       "unsigned char a2(unsigned char x) { x <<= 2; return x; }\n"
       "unsigned char a3(unsigned char x) { x >>= 3; return x; }\n"
       "unsigned char a4(unsigned char x) { x >>= 4; return x; }\n"
       "unsigned char a6(unsigned char x) { x <<= 6; return x; }\n"
       "unsigned char a9(unsigned char x) { x >>= 9; return x; }\n"
       "signed char ss(signed char x) { return x >> 1; }\n"
       "void f(void)\n{\n    r1 = sl(a, b);\n    r2 = sr(a, b);\n    r3 = k1(a);\n    r4 = k4(a);\n"
       "    r5 = h1(a);\n    r6 = h2(a);\n    r7 = h3(a);\n    r8 = h7(a);\n    r9 = nx(a);\n"
       "    r10 = a2(a);\n    r11 = a3(a);\n    r12 = a4(a);\n    r14 = a6(a);\n    r15 = a9(a);\n"
       "    r13 = ss(s);\n}\n",
       {{"a", 1}, {"b", 1}, {"s", 1}},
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
        {"r12", 1},
        {"r13", 1},
        {"r14", 1},
        {"r15", 1}},
       [](const values &in) {
         uint32_t a = in.at("a"), b = in.at("b");
         // A variable count of 8 and more gives 0; a shift-assign by a
         // constant of 8 and more keeps the value; >> fills with zeros.
         return values{{"r1", shl(a, b, 8)},  {"r2", shr(a, b, 8)}, {"r3", shl(a, 1, 8)},
                       {"r4", shl(a, 4, 8)},  {"r5", a >> 1},       {"r6", a >> 2},
                       {"r7", a >> 3},        {"r8", a >> 7},       {"r9", ~a & 0xFF},
                       {"r10", shl(a, 2, 8)}, {"r11", a >> 3},      {"r12", a >> 4},
                       {"r14", shl(a, 6, 8)}, {"r15", a},           {"r13", in.at("s") >> 1}};
       }},
      {"trad_shift_words.c",
       "unsigned int w, r1, r2, r3, r4, r5, r6, r7, r8;\nunsigned char c;\n"
       "unsigned int p8(unsigned int x) { return x << 8; }\n"
       "unsigned int p11(unsigned int x) { return x << 11; }\n"
       "unsigned int p15(unsigned int x) { return x << 15; }\n"
       "unsigned int q9(unsigned int x) { return x >> 9; }\n"
       "unsigned int q13(unsigned int x) { return x >> 13; }\n"
       "unsigned int q15(unsigned int x) { return x >> 15; }\n"
       "unsigned int p5(unsigned int x) { return x << 5; }\n"
       "unsigned int pw(unsigned char n) { return (unsigned int)1 << n; }\n"
       "void f(void)\n{\n    r1 = p8(w);\n    r2 = p11(w);\n    r3 = p15(w);\n    r4 = q9(w);\n"
       "    r5 = q13(w);\n    r6 = q15(w);\n    r7 = p5(w);\n    r8 = pw(c);\n}\n",
       {{"w", 2}, {"c", 1}},
       {{"r1", 2}, {"r2", 2}, {"r3", 2}, {"r4", 2}, {"r5", 2}, {"r6", 2}, {"r7", 2}, {"r8", 2}},
       [](const values &in) {
         uint32_t w = in.at("w"), c = in.at("c");
         return values{{"r1", shl(w, 8, 16)}, {"r2", shl(w, 11, 16)}, {"r3", shl(w, 15, 16)},
                       {"r4", w >> 9},        {"r5", w >> 13},        {"r6", w >> 15},
                       {"r7", shl(w, 5, 16)}, {"r8", shl(1, c, 16)}};
       }},
      {"trad_shift_longs.c",
       "unsigned long g, h, r1, r2;\nunsigned short long u, r4;\nunsigned char c;\n"
       "unsigned long sp(unsigned long *p, unsigned char n) { return *p << n; }\n"
       "unsigned long rp(unsigned long *p, unsigned char n) { return *p >> n; }\n"
       "void ip(unsigned long *p, unsigned char n) { *p >>= n; }\n"
       "unsigned short long su(unsigned short long *p, unsigned char n) { return *p << n; }\n"
       "void f(void)\n{\n    r1 = sp(&g, c);\n    r2 = rp(&g, c);\n    ip(&h, c);\n    r4 = su(&u, c);\n}\n",
       {{"g", 4}, {"h", 4}, {"u", 3}, {"c", 1}},
       {{"r1", 4}, {"r2", 4}, {"h", 4}, {"r4", 3}},
       [](const values &in) {
         uint32_t c = in.at("c") & 31;
         // Through a pointer by a count in the frame, into a variable or
         // right in place: the count modulo 32.
         return values{{"r1", shl(in.at("g"), c, 32)},
                       {"r2", shr(in.at("g"), c, 32)},
                       {"h", shr(in.at("h"), c, 32)},
                       {"r4", shl(in.at("u"), c, 24)}};
       }},
      {"trad_shift_locals.c",
       "unsigned char a, b, r1, r2, r3;\nunsigned int w, r4, r5;\nunsigned long k;\nunsigned char r6;\n"
       "unsigned char a3(unsigned char x) { unsigned char l; l = x; l <<= 3; return l; }\n"
       "unsigned char a9(unsigned char x) { unsigned char l; l = x; l >>= 9; return l; }\n"
       "unsigned char aw(unsigned char x, unsigned char n) { unsigned char l; l = x; l <<= n + 1; return l; }\n"
       "unsigned int la(unsigned int x, unsigned char n) { unsigned int l; l = x; l <<= n; return l; }\n"
       "unsigned int nt(unsigned int x) { unsigned int l; l = x; return ~l; }\n"
       "unsigned char nl(unsigned int x) { unsigned int l; l = x; return (unsigned char)~l; }\n"
       "void il(unsigned long *p) { unsigned char n; n = b; *p <<= n; }\n"
       "void f(void)\n{\n    r1 = a3(a);\n    r2 = a9(a);\n    r3 = aw(a, b);\n    r4 = la(w, b);\n"
       "    r5 = nt(w);\n    r6 = nl(w);\n    il(&k);\n}\n",
       {{"a", 1}, {"b", 1}, {"w", 2}, {"k", 4}},
       {{"r1", 1}, {"r2", 1}, {"r3", 1}, {"r4", 2}, {"r5", 2}, {"r6", 1}, {"k", 4}},
       [](const values &in) {
         uint32_t a = in.at("a"), b = in.at("b"), w = in.at("w");
         // The first local shift-assigned by a computed count takes it
         // modulo 8 (a byte) or runs the whole count (an int); a long
         // through a pointer by the first local runs the whole count.
         return values{{"r1", shl(a, 3, 8)},         {"r2", a},           {"r3", shl(a, (b + 1) & 7, 8)},
                       {"r4", shl(w, b, 16)},        {"r5", ~w & 0xFFFF}, {"r6", ~w & 0xFF},
                       {"k", shl(in.at("k"), b, 32)}};
       }},
  };
  return all;
}

// Compiles and runs the program of that name.
void s_run(const std::string &name) {
  for (const program &p : programs()) {
    if (p.name != name)
      continue;
    run_programs({p}, 94, 48, Mode::traditional);
    return;
  }
  FAIL() << "no program " << name;
}

TEST(SimShiftTraditional, BytesInTheFrameShiftToTheDialectsValues) { s_run("trad_shift_bytes.c"); }
TEST(SimShiftTraditional, WordsInTheFrameShiftToTheDialectsValues) { s_run("trad_shift_words.c"); }
TEST(SimShiftTraditional, WideValuesThroughPointersShiftByAFrameCount) { s_run("trad_shift_longs.c"); }
TEST(SimShiftTraditional, LocalsShiftAndComplementToTheDialectsValues) { s_run("trad_shift_locals.c"); }

} // namespace
} // namespace sim
