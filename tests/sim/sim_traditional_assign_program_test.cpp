// Programs of assignments compiled by krcc-traditional and run on the bench,
// with and without the large stack: locals and parameters of 8 to 32 bits
// and structures of 5 and 9 bytes assigned among each other, from globals,
// from constants and through pointers to globals and to locals, and ++ and
// -- on int locals, parameters, globals and pointers; each gives what C
// gives for random inputs (the first rounds at the edges of the byte).
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim_compile.h"
#include "sim_programs.h"

namespace sim {
namespace {

// Each program's source starts with these declarations. The g variables hold the inputs and the r
// variables take the results, so a value that went through locals can be read back from a global
// after f returns.
const char *const kGlobals =
    "unsigned char gc, rc, rc2; unsigned int gi, gj, ri, ri2; unsigned short long gs, rs, rs2;\n"
    "unsigned long gl, rl, rl2;\n"
    "struct s5 { unsigned char b[5]; } g5, r5, r52;\n"
    "struct s9 { unsigned char b[9]; } g9, r9;\n";

// The sizes must match the declarations in kGlobals: 2 bytes for an unsigned int, 3 for an
// unsigned short long, and the array lengths for the structures.
const std::vector<global> kInputs = {{"gc", 1}, {"gi", 2}, {"gj", 2}, {"gs", 3}, {"gl", 4}, {"g5", 5}, {"g9", 9}};

// The table is built on the first call, from inside a test, when kGlobals and kInputs already
// exist. Both tests then share it by reference.
const std::vector<byte_program> &s_programs() {
  // An entry gives the file name, the source, the inputs with their sizes, the results with
  // theirs, and a function that works out the expected result bytes from the input bytes.
  static const std::vector<byte_program> all = {
      {"locals.c",
       std::string(kGlobals) +
           "void f(void)\n{\n"
           "    unsigned char c, c2; unsigned int i, i2; unsigned short long s, s2; unsigned long l, l2;\n"
           "    struct s5 t, u; struct s9 v, w;\n"
           "    c = gc; c2 = c; i = gi; i2 = i; s = gs; s2 = s; l = gl; l2 = l;\n"
           "    t = g5; u = t; v = g9; w = v;\n"
           "    rc = c2; ri = i2; rs = s2; rl = l2; r5 = u; r9 = w;\n}\n",
       kInputs,
       {{"rc", 1}, {"ri", 2}, {"rs", 3}, {"rl", 4}, {"r5", 5}, {"r9", 9}},
       [](const byte_values &in) {
         // Each value passes through two locals of its type, so a result must equal its input byte
         // for byte.
         return byte_values{{"rc", in.at("gc")}, {"ri", in.at("gi")}, {"rs", in.at("gs")},
                            {"rl", in.at("gl")}, {"r5", in.at("g5")}, {"r9", in.at("g9")}};
       }},
      {"constants.c",
       std::string(kGlobals) +
           "void f(void)\n{\n"
           "    unsigned char c, z; unsigned int i, j; unsigned short long s, t; unsigned long l, m;\n"
           "    c = 0x42; z = 0xFF; i = 0x12FF; j = 0; s = 0xFF00; t = 0x800001; l = 0x00FF0012;\n"
           "    m = 0xFFFFFFFF;\n"
           "    rc = c; rc2 = z; ri = i; ri2 = j; rs = s; rs2 = t; rl = l; rl2 = m;\n}\n",
       {},
       {{"rc", 1}, {"rc2", 1}, {"ri", 2}, {"ri2", 2}, {"rs", 3}, {"rs2", 3}, {"rl", 4}, {"rl2", 4}},
       [](const byte_values &) {
         // With no inputs the expected bytes are fixed. The constants mix 00 and FF bytes at
         // different places: 0x00FF0012 is 12, 00, FF, 00 from the lowest byte up.
         return byte_values{{"rc", le_bytes(0x42, 1)},       {"rc2", le_bytes(0xFF, 1)},
                            {"ri", le_bytes(0x12FF, 2)},     {"ri2", le_bytes(0, 2)},
                            {"rs", le_bytes(0xFF00, 3)},     {"rs2", le_bytes(0x800001, 3)},
                            {"rl", le_bytes(0x00FF0012, 4)}, {"rl2", le_bytes(0xFFFFFFFF, 4)}};
       }},
      {"parameters.c",
       std::string(kGlobals) +
           "unsigned long pass(unsigned char a, unsigned int b, unsigned short long c, unsigned long d)\n{\n"
           "    unsigned char x; unsigned int y; unsigned short long z; unsigned long w;\n"
           "    x = a; y = b; z = c; w = d; rc = x; ri = y; rs = z; return w;\n}\n"
           "unsigned int swap(unsigned int a, unsigned int b)\n{\n    a = b; b = 0x7F; ri2 = b; return a;\n}\n"
           "struct s5 echo(struct s5 p)\n{\n    struct s5 t;\n    t = p;\n    return t;\n}\n"
           "void f(void)\n{\n    rl = pass(gc, gi, gs, gl); r5 = echo(g5); rl2 = swap(gi, gj);\n}\n",
       kInputs,
       {{"rc", 1}, {"ri", 2}, {"rs", 3}, {"rl", 4}, {"r5", 5}, {"ri2", 2}, {"rl2", 4}},
       [](const byte_values &in) {
         // swap overwrites a with gj before it changes b, so ri2 gets 0x7F and the return value
         // stays gj. That 16-bit value is widened into rl2: gj = 0x1234 gives 0x00001234.
         return byte_values{{"rc", in.at("gc")},
                            {"ri", in.at("gi")},
                            {"rs", in.at("gs")},
                            {"rl", in.at("gl")},
                            {"r5", in.at("g5")},
                            {"ri2", le_bytes(0x7F, 2)},
                            {"rl2", le_bytes(le_value(in.at("gj")), 4)}};
       }},
      {"pointers.c",
       std::string(kGlobals) +
           "void f(void)\n{\n"
           "    unsigned int i, *p; unsigned char c, *q; unsigned long l, *pl; struct s5 t, *ps;\n"
           "    p = &gi; i = *p; q = &gc; c = *q; pl = &gl; l = *pl; ps = &g5; t = *ps;\n"
           "    p = &ri; *p = i; q = &rc; *q = c; pl = &rl; *pl = l; ps = &r5; *ps = t;\n"
           "    p = &i; *p = 0x1234; ri2 = i; q = &c; *q = 0x5A; rc2 = c;\n"
           "    pl = &l; *pl = gl; l = l; rl2 = l; ps = &t; *ps = g5; r52 = t;\n}\n",
       kInputs,
       {{"ri", 2}, {"rc", 1}, {"rl", 4}, {"r5", 5}, {"ri2", 2}, {"rc2", 1}, {"rl2", 4}, {"r52", 5}},
       [](const byte_values &in) {
         // ri is stored before p is turned to the local i, so it keeps gi, while ri2 shows the
         // 0x1234 written through p. The self-assignment l = l must leave the value just loaded
         // from gl.
         return byte_values{{"ri", in.at("gi")},  {"rc", in.at("gc")},          {"rl", in.at("gl")},
                            {"r5", in.at("g5")},  {"ri2", le_bytes(0x1234, 2)}, {"rc2", le_bytes(0x5A, 1)},
                            {"rl2", in.at("gl")}, {"r52", in.at("g5")}};
       }},
      {"steps.c",
       std::string(kGlobals) + "unsigned int arr[4], rk, rm, rp, rq, rn;\n"
                               "unsigned int up(unsigned int a)\n{\n    a++;\n    ++a;\n    return a--;\n}\n"
                               "void bump(unsigned int *p)\n{\n    (*p)++;\n    p++;\n    --*p;\n}\n"
                               "void f(void)\n{\n"
                               "    unsigned int i, j, k, *p;\n"
                               "    i = gi; i++; ri = i; j = gj; --j; ri2 = j;\n"
                               "    k = i++; rk = k; k = --j; rm = k; rp = i; rq = j;\n"
                               "    arr[0] = gi; arr[1] = gj; arr[2] = 0; arr[3] = 0xFFFF;\n"
                               "    p = &arr[1]; p++; *p = i; p--; *p = j; --p; ++p; ++p; ++p; *p = k;\n"
                               "    bump(&arr[0]);\n"
                               "    rn = up(gj);\n"
                               "    gi++; --gj;\n}\n",
       {{"gi", 2}, {"gj", 2}},
       {{"ri", 2},
        {"ri2", 2},
        {"rk", 2},
        {"rm", 2},
        {"rp", 2},
        {"rq", 2},
        {"arr", 8},
        {"rn", 2},
        {"gi", 2},
        {"gj", 2}},
       [](const byte_values &in) {
         // The steps of f are replayed in uint16_t, the width of the target's unsigned int, so
         // they wrap alike: 0xFFFF steps up to 0.
         uint16_t gi = static_cast<uint16_t>(le_value(in.at("gi")));
         uint16_t gj = static_cast<uint16_t>(le_value(in.at("gj")));
         uint16_t i = gi, j = gj, k;
         i++;
         // ri, ri2, rk and rm are taken at the moment f stores them, since i, j and k go on
         // changing. With gi = 5 and gj = 20: ri = 6, ri2 = 19, rk = 6 with i now 7, and rm = 18.
         uint16_t ri = i;
         --j;
         uint16_t ri2 = j;
         k = i++;
         uint16_t rk = k;
         k = --j;
         uint16_t rm = k;
         uint16_t arr[4] = {gi, gj, 0, 0xFFFF};
         // p starts at element 1, steps up to store i in element 2, back to store j in element 1,
         // down to element 0 without a store, then three up to store k in element 3.
         arr[2] = i;
         arr[1] = j;
         arr[3] = k;
         // bump increments element 0, moves its own copy of the pointer on, and decrements element
         // 1. For gi = 5 and gj = 20 the array ends as 6, 17, 7, 18.
         arr[0]++;
         --arr[1];
         // up returns a-- and so the value before that decrement, which is gj + 2. f calls it
         // before --gj, so the input value of gj counts.
         uint16_t a = gj;
         a += 2;
         bytes all;
         // The array is compared as a single 8-byte result, so its elements are joined in index
         // order.
         for (uint16_t v : arr) {
           bytes b = le_bytes(v, 2);
           all.insert(all.end(), b.begin(), b.end());
         }
         // i and j are not changed after k = --j, so their final values serve for rp and rq. gi
         // and gj are results as well as inputs: f steps them last, and only their low 16 bits
         // count.
         return byte_values{{"ri", le_bytes(ri, 2)},
                            {"ri2", le_bytes(ri2, 2)},
                            {"rk", le_bytes(rk, 2)},
                            {"rm", le_bytes(rm, 2)},
                            {"rp", le_bytes(i, 2)},
                            {"rq", le_bytes(j, 2)},
                            {"arr", all},
                            {"rn", le_bytes(a, 2)},
                            {"gi", le_bytes(gi + 1, 2)},
                            {"gj", le_bytes(gj - 1, 2)}};
       }},
  };
  return all;
}

// The fixed seed repeats the same random sequence on each run. The programs draw from one
// generator in turn, so adding or reordering entries changes the inputs of those that follow.
TEST(SimTraditionalAssignProgram, AssignmentsAndStepsGiveWhatCGives) {
  std::mt19937 rng(89);
  for (const byte_program &p : s_programs()) {
    SCOPED_TRACE(p.name);
    run_byte_program(p, {}, Mode::traditional, rng, 12);
  }
}

// The expected values come from the same functions, as the stack option must not alter what a
// program computes. The other seed gives this test a different random sequence.
TEST(SimTraditionalAssignProgram, TheLargeStackGivesTheSameValues) {
  std::mt19937 rng(90);
  for (const byte_program &p : s_programs()) {
    SCOPED_TRACE(p.name);
    run_byte_program(p, {"-ls"}, Mode::traditional, rng, 12);
  }
}

} // namespace
} // namespace sim
