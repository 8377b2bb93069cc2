// Shifts compiled from C into objects, loaded on the bench and run with
// random and edge values in their globals: chars shifted by constants and
// by variables, in the access bank, in banked memory, in the stack frame
// and through pointers, and the shift-assignments; every output must hold
// what C gives in the compiler's dialect (logical right shifts, and the
// counts of 8 and more as the dialect page says).
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "sim_compile.h"
#include "sim_programs.h"

namespace sim {
namespace {

// x shifted by c with zeros entering; nothing is left from 8 up.
uint32_t shl8(uint32_t x, uint32_t c) { return c >= 8 ? 0 : (x << c) & 0xFF; }
uint32_t shr8(uint32_t x, uint32_t c) { return c >= 8 ? 0 : x >> c; }

// x shifted by c at 16 bits with zeros entering; nothing is left from 16 up.
uint32_t shl16(uint32_t x, uint32_t c) { return c >= 16 ? 0 : (x << c) & 0xFFFF; }
uint32_t shr16(uint32_t x, uint32_t c) { return c >= 16 ? 0 : x >> c; }

// The constant counts the 16-bit programs shift by.
const std::vector<uint32_t> kWordCounts = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 255};

// A program that shifts an int `from` (a banked global, an access global or
// a local copied from one) left and right by each constant count into
// banked globals L<c> and R<c>.
program word_program(const std::string &name, const std::string &from) {
  std::string decl, body, local = from == "l" ? "    unsigned int l;\n    l = a;\n" : "";
  std::vector<global> outputs;
  for (uint32_t c : kWordCounts) {
    std::string k = std::to_string(c);
    decl += ", L" + k + ", R" + k;
    body += "    L" + k + " = " + from + " << " + k + ";\n    R" + k + " = " + from + " >> " + k + ";\n";
    outputs.push_back({"L" + k, 2});
    outputs.push_back({"R" + k, 2});
  }
  std::string source = "unsigned int a" + decl +
                       ";\n#pragma udata access fast\nnear unsigned int n;\n#pragma udata\n" +
                       "void f(void)\n{\n" + local + body + "}\n";
  std::string input = from == "n" ? "n" : "a";
  return {name, source, {{input, 2}}, outputs, [input](const values &in) {
            values out;
            uint32_t x = in.at(input);
            for (uint32_t c : kWordCounts) {
              out["L" + std::to_string(c)] = shl16(x, c);
              out["R" + std::to_string(c)] = shr16(x, c);
            }
            return out;
          }};
}

const std::vector<program> &programs() {
  static const std::vector<program> all = {
      {"shift_bytes.c",
       "unsigned char a, b, r1, r2, r3, r4, r5, r6, r7, r8, r9, r11, r12;\nsigned char s, r10;\n"
       "#pragma udata access fast\nnear unsigned char n, m, q1, q2;\n#pragma udata\n"
       "void f(void)\n{\n    r1 = n << m;\n    r2 = n >> m;\n    r3 = n << 4;\n    r4 = (a ^ n) << 4;\n"
       "    r5 = a >> 1;\n    r6 = a >> 7;\n    r7 = a >> 5;\n    r8 = a << 3;\n    r9 = a >> 4;\n"
       "    r10 = s >> 1;\n    q1 = n >> 2;\n    q2 = n << 1;\n    r11 = a >> b;\n    r12 = a >> (b + 1);\n}\n",
       {{"a", 1}, {"b", 1}, {"n", 1}, {"m", 1}, {"s", 1}},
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
        {"q1", 1},
        {"q2", 1},
        {"r11", 1},
        {"r12", 1}},
       [](const values &in) {
         uint32_t a = in.at("a"), b = in.at("b"), n = in.at("n"), m = in.at("m");
         return values{{"r1", shl8(n, m)},
                       {"r2", shr8(n, m)},
                       {"r3", shl8(n, 4)},
                       {"r4", shl8(a ^ n, 4)},
                       {"r5", a >> 1},
                       {"r6", a >> 7},
                       {"r7", a >> 5},
                       {"r8", shl8(a, 3)},
                       {"r9", a >> 4},
                       {"r10", in.at("s") >> 1},
                       {"q1", n >> 2},
                       {"q2", shl8(n, 1)},
                       // A banked byte shifted by a count computed into W
                       // takes the count modulo 8.
                       {"r11", shr8(a, b)},
                       {"r12", a >> (((b + 1) & 0xFF) & 7)}};
       }},
      {"shift_locals.c",
       "unsigned char a, b, r1, r2, r3, r4, r5, r6, r7, r8, r9;\n"
       "#pragma udata access fast\nnear unsigned char n;\n#pragma udata\n"
       "void f(void)\n{\n    unsigned char l, c;\n    l = a;\n    c = b;\n    r1 = l << 4;\n    r2 = l >> 2;\n"
       "    r3 = l >> 7;\n    r4 = l << c;\n    r5 = l >> 9;\n    r6 = a >> 9;\n    r7 = n >> 8;\n"
       "    r8 = a << 9;\n    r9 = n << 8;\n}\n",
       {{"a", 1}, {"b", 1}, {"n", 1}},
       {{"r1", 1}, {"r2", 1}, {"r3", 1}, {"r4", 1}, {"r5", 1}, {"r6", 1}, {"r7", 1}, {"r8", 1}, {"r9", 1}},
       [](const values &in) {
         uint32_t a = in.at("a");
         // Constant counts of 8 and more: a global shifted right takes the
         // count modulo 8, a local gives 0; a left shift by 8 gives 0, by
         // 9 and more the value unchanged.
         return values{{"r1", shl8(a, 4)},          {"r2", a >> 2}, {"r3", a >> 7},
                       {"r4", shl8(a, in.at("b"))}, {"r5", 0},      {"r6", a >> 1},
                       {"r7", in.at("n")},          {"r8", a},      {"r9", 0}};
       }},
      {"shift_assign.c",
       "unsigned char a, b, c, d, e, g, h, k;\n#pragma udata access fast\nnear unsigned char n, m;\n#pragma udata\n"
       "void f(void)\n{\n    unsigned char l;\n    a <<= 3;\n    c >>= 2;\n    d <<= b;\n    e >>= b;\n"
       "    n <<= 7;\n    m >>= 5;\n    l = g;\n    l <<= 2;\n    l >>= 1;\n    g = l;\n    l = h;\n    l >>= 2;\n"
       "    h = l;\n    k <<= 1;\n}\n",
       {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}, {"g", 1}, {"h", 1}, {"k", 1}, {"n", 1}, {"m", 1}},
       {{"a", 1}, {"c", 1}, {"d", 1}, {"e", 1}, {"g", 1}, {"h", 1}, {"k", 1}, {"n", 1}, {"m", 1}},
       [](const values &in) {
         // A count that is not a constant is taken modulo 8.
         uint32_t b = in.at("b") & 7;
         return values{{"a", shl8(in.at("a"), 3)},      {"c", in.at("c") >> 2},     {"d", shl8(in.at("d"), b)},
                       {"e", in.at("e") >> b},          {"n", shl8(in.at("n"), 7)}, {"m", in.at("m") >> 5},
                       {"g", shl8(in.at("g"), 2) >> 1}, {"h", in.at("h") >> 2},     {"k", shl8(in.at("k"), 1)}};
       }},
  };
  return all;
}

TEST(SimShift, ByteShiftsRunToTheValuesCGivesInTheDialect) { run_programs(programs(), 56, 40); }

TEST(SimShift, WordShiftsByConstantsRunToTheValuesCGives) {
  run_programs({word_program("words_banked.c", "a"), word_program("words_access.c", "n"),
                word_program("words_local.c", "l")},
               58, 24);
}

TEST(SimShift, WordShiftsByVariablesRunToTheValuesCGivesInTheDialect) {
  const program counts = {
      "word_counts.c",
      "unsigned int a, b, d, e, r1, r2, r3;\nint s, t;\nunsigned char c;\n"
      "#pragma udata access fast\nnear unsigned int n, m;\n#pragma udata\n"
      "void f(void)\n{\n    unsigned int l;\n    l = e;\n    r1 = a << c;\n    r2 = l >> c;\n    b <<= c;\n"
      "    d >>= c;\n    s = t >> 15;\n    n >>= 1;\n    m <<= 8;\n    r3 = (unsigned int)1 << c;\n}\n",
      {{"a", 2}, {"b", 2}, {"c", 1}, {"d", 2}, {"e", 2}, {"t", 2}, {"n", 2}, {"m", 2}},
      {{"r1", 2}, {"r2", 2}, {"b", 2}, {"d", 2}, {"s", 2}, {"n", 2}, {"m", 2}, {"r3", 2}},
      [](const values &in) {
        uint32_t c = in.at("c");
        // A count in W: a banked value shifted left into a variable uses the
        // whole count; a local shifted right stops at 129 and more; a
        // left shift-assign uses the whole count, a right one the count
        // modulo 16. Right shifts fill with zeros.
        return values{{"r1", shl16(in.at("a"), c)}, {"r2", c >= 129 ? in.at("e") : shr16(in.at("e"), c)},
                      {"b", shl16(in.at("b"), c)},  {"d", shr16(in.at("d"), c & 15)},
                      {"s", in.at("t") >> 15},      {"n", in.at("n") >> 1},
                      {"m", shl16(in.at("m"), 8)},  {"r3", shl16(1, c)}};
      }};
  run_programs({counts}, 59, 60);
}

TEST(SimShift, WordShiftsIntoLocalsRunToTheValuesCGivesInTheDialect) {
  const program locals = {
      "word_locals.c",
      "unsigned int a, r1, r2, r3, r4, r5, r6;\nunsigned char c;\n"
      "void f(void)\n{\n    unsigned int l, m;\n    l = a;\n    m = l >> 3;\n    r1 = m;\n    m = a << 9;\n"
      "    r2 = m;\n    m = l >> c;\n    r3 = m;\n    m = a << c;\n    r4 = m;\n    l <<= 4;\n    r5 = l;\n"
      "    m = l >> 15;\n    r6 = m;\n}\n",
      {{"a", 2}, {"c", 1}},
      {{"r1", 2}, {"r2", 2}, {"r3", 2}, {"r4", 2}, {"r5", 2}, {"r6", 2}},
      [](const values &in) {
        uint32_t a = in.at("a"), c = in.at("c");
        // A variable count into a local: 129 to 255 shift nothing.
        return values{{"r1", a >> 3},
                      {"r2", shl16(a, 9)},
                      {"r3", c >= 129 ? a : shr16(a, c)},
                      {"r4", c >= 129 ? a : shl16(a, c)},
                      {"r5", shl16(a, 4)},
                      {"r6", shl16(a, 4) >> 15}};
      }};
  run_programs({locals}, 61, 60);
}

// Shift-assigns through a pointer in FSR0.
TEST(SimShift, BytesShiftedThroughAPointerRunToTheValuesCGives) {
  const program pointers = {
      "shift_pointer.c",
      "unsigned char k, s, t;\n"
      "void f(void)\n{\n    unsigned char *q;\n    q = &s;\n    *q <<= k;\n    q = &t;\n    *q >>= 3;\n}\n",
      {{"k", 1}, {"s", 1}, {"t", 1}},
      {{"s", 1}, {"t", 1}},
      [](const values &in) {
        return values{{"s", shl8(in.at("s"), in.at("k") & 7)}, {"t", in.at("t") >> 3}};
      }};
  run_programs({pointers}, 57, 30);
}

} // namespace
} // namespace sim
