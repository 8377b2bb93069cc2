// C programs over global char, int, short long and long variables and int
// locals (assignments, casts, 8-bit add, and, or, exclusive or and
// subtraction, 16-bit moves, 16-bit add, and, or and exclusive or and their
// low byte; 24- and 32-bit add, and, or, exclusive or and subtraction,
// increments and decrements of integers and far program-memory pointers,
// and 32-bit products and quotients by -1 and 256; if/else, loops, `!`, `&&`, `||` and `?:` over chars with
// equality and zero tests; `?:` of 1 to 4 bytes; ordered compares of signed
// and unsigned chars against locals, access and banked globals, constants
// and 0) compiled into objects, loaded on the bench and run with random and
// edge values in their inputs; each output must hold what C gives in the
// compiler's dialect.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "sim_programs.h"

namespace sim {
namespace {

// Each entry pairs a C source with a lambda that works out the same results on the host from the
// inputs alone. The runner reads every expected value with at(), so the lambda must fill in each
// name listed as an output, and the names must match the globals in the source. All entries draw
// from one generator in table order, so adding a program or an input in the middle changes the
// random inputs of those after it.
const std::vector<program> &programs() {
  // Built on the first call and kept, so the returned reference stays valid. Fields are given by
  // position: an entry that sets options or rounds must first fill `defined`, hence the nullptr
  // and the empty braces. A nonzero last field replaces the runner's round count.
  static const std::vector<program> all = {
      {"bytes.c",
       "unsigned char a, b, sum, both, either, other, diff, from5, low, dec;\n"
       "void f(void)\n{\n"
       "    sum = a + b;\n    both = a & b;\n    either = a | b;\n    other = a ^ b;\n"
       "    diff = a - b;\n    from5 = (unsigned char)5 - a;\n    low = a & (unsigned char)0xFF;\n"
       "    dec = b - (unsigned char)1;\n}\n",
       {{"a", 1}, {"b", 1}},
       {{"sum", 1}, {"both", 1}, {"either", 1}, {"other", 1}, {"diff", 1}, {"from5", 1}, {"low", 1}, {"dec", 1}},
       [](const values &in) {
         // Inputs arrive zero-extended in 32 bits, so the arithmetic below is unsigned and wraps
         // without undefined behaviour.
         uint32_t a = in.at("a"), b = in.at("b");
         // Sums and differences are cut to a byte because the comparison is on the whole 32-bit
         // value: with a = 0 and b = 1, a - b is 0xFFFFFFFF here and 0xFF in `diff`. And, or and
         // exclusive or of two bytes cannot leave the byte, so they need no mask.
         return values{
             {"sum", (a + b) & 0xFF},  {"both", a & b},           {"either", a | b}, {"other", a ^ b},
             {"diff", (a - b) & 0xFF}, {"from5", (5 - a) & 0xFF}, {"low", a},        {"dec", (b - 1) & 0xFF}};
       }},
      {"moves.c",
       "int i, j;\nshort long s, t;\nlong l, m;\n"
       "void f(void)\n{\n    j = i;\n    t = s;\n    m = l;\n    l = 0xFF00FF00;\n    s = 0x123456;\n}\n",
       {{"i", 2}, {"s", 3}, {"l", 4}},
       {{"j", 2}, {"t", 3}, {"m", 4}, {"l", 4}, {"s", 3}},
       [](const values &in) {
         // `l` and `s` are both inputs and outputs. The program copies them to `m` and `t` before
         // storing the constants, so the copies expect the input values and the originals expect
         // the constants. Every round sets the inputs afresh, so the overwritten values do not
         // carry over.
         return values{
             {"j", in.at("i")}, {"t", in.at("s")}, {"m", in.at("l")}, {"l", 0xFF00FF00u}, {"s", 0x123456}};
       }},
      {"casts.c",
       "signed char c;\nunsigned char u;\nint i;\nshort long s;\nlong l;\n"
       "int ci;\nlong cl;\nunsigned long ul;\nshort long is;\nlong sl;\nunsigned char lu;\nint li;\n"
       "void f(void)\n{\n    ci = c;\n    cl = c;\n    ul = u;\n    is = i;\n    sl = s;\n"
       "    lu = l;\n    li = l;\n}\n",
       {{"c", 1}, {"u", 1}, {"i", 2}, {"s", 3}, {"l", 4}},
       {{"ci", 2}, {"cl", 4}, {"ul", 4}, {"is", 3}, {"sl", 4}, {"lu", 1}, {"li", 2}},
       [](const values &in) {
         // Signed sources are extended from their own width, then cut to the width of the target:
         // c = 0x80 gives 0xFFFFFF80 in `cl` and 0xFF80 in `ci`. The unsigned `u` is taken as it
         // is, since its upper bytes must become zero, and the narrowing casts just keep the low
         // bytes.
         return values{{"ci", static_cast<uint32_t>(sext(in.at("c"), 1)) & 0xFFFF},
                       {"cl", static_cast<uint32_t>(sext(in.at("c"), 1))},
                       {"ul", in.at("u")},
                       {"is", static_cast<uint32_t>(sext(in.at("i"), 2)) & 0xFFFFFF},
                       {"sl", static_cast<uint32_t>(sext(in.at("s"), 3))},
                       {"lu", in.at("l") & 0xFF},
                       {"li", in.at("l") & 0xFFFF}};
       }},
      {"logic.c",
       "unsigned char a, b, c, r1, r2, r3, r4, r5, r6;\n"
       "void f(void)\n{\n"
       "    unsigned char i;\n"
       "    if (a == b && c != 0)\n        r1 = 1;\n"
       "    else if (!a || b == 3)\n        r1 = 2;\n    else\n        r1 = 3;\n"
       "    r2 = a ? b : c;\n"
       "    r3 = a == 1 ? 7 : (b != 0 ? 8 : 9);\n"
       "    r4 = 0;\n"
       "    for (i = c; i != 0; i = i - 1)\n        r4 = r4 + b;\n"
       "    r5 = !(a || b) ? 1 : 0;\n"
       "    r6 = 0;\n"
       "    i = a;\n"
       "    while (i != b && i != 0) {\n        i = i - 1;\n        r6 = r6 + 1;\n    }\n"
       "}\n",
       {{"a", 1}, {"b", 1}, {"c", 1}},
       {{"r1", 1}, {"r2", 1}, {"r3", 1}, {"r4", 1}, {"r5", 1}, {"r6", 1}},
       [](const values &in) {
         // In the first seven rounds all three inputs hold the same edge byte, and later ones
         // sometimes repeat the first input, so the a == b branches are reached far more often
         // than independent random bytes would allow.
         uint32_t a = in.at("a"), b = in.at("b"), c = in.at("c");
         values out;
         // The order of the tests matters: a = b = 0 with c = 0 fails the first test on c and
         // gives 2 through !a, while the same a and b with c = 1 give 1.
         out["r1"] = (a == b && c != 0) ? 1 : (!a || b == 3) ? 2 : 3;
         out["r2"] = a ? b : c;
         out["r3"] = a == 1 ? 7 : (b != 0 ? 8 : 9);
         // The loop adds b to a byte c times, which is the product modulo 256: b = 3 and c = 0xFF
         // give 765, so 0xFD. With c = 0 the body never runs and r4 stays 0.
         out["r4"] = (b * c) & 0xFF;
         out["r5"] = !(a || b) ? 1 : 0;
         // Replays the while loop, which counts down from a until it meets b or 0: a = 5, b = 3
         // takes 2 steps, and a = 3, b = 5 never meets b and takes 3. At most 255 steps are
         // possible, so the loop ends for all inputs.
         uint32_t i = a, n = 0;
         while (i != b && i != 0) {
           i = i - 1;
           n = (n + 1) & 0xFF;
         }
         out["r6"] = n;
         return out;
       },
       nullptr,
       {},
       400},
      {"order.c",
       "signed char s, t;\nunsigned char u, v;\n"
       "#pragma udata access fast\nnear signed char ns;\nnear unsigned char nu;\n#pragma udata\n"
       "unsigned char r1, r2, r3, r4, r5, r6, r7, r8;\n"
       "void f(void)\n{\n"
       "    signed char ls;\n    unsigned char lu;\n"
       "    ls = s;\n    lu = u;\n"
       "    r1 = 0;\n    if (ls < t)\n        r1 = r1 | (unsigned char)1;\n    if (ls > ns)\n        r1 = r1 | (unsigned char)2;\n"
       "    if (ls <= -3)\n        r1 = r1 | (unsigned char)4;\n    if (ls >= 5)\n        r1 = r1 | (unsigned char)8;\n"
       "    if (ls < 0)\n        r1 = r1 | (unsigned char)16;\n    if (ls > 0)\n        r1 = r1 | (unsigned char)32;\n"
       "    if (0 < ls)\n        r1 = r1 | (unsigned char)64;\n    if (ls >= 0)\n        r1 = r1 | (unsigned char)128;\n"
       "    r2 = 0;\n    if (lu < v)\n        r2 = r2 | (unsigned char)1;\n    if (lu > nu)\n        r2 = r2 | (unsigned char)2;\n"
       "    if (lu <= (unsigned char)200)\n        r2 = r2 | (unsigned char)4;\n    if (lu >= 5)\n        r2 = r2 | (unsigned char)8;\n"
       "    if (lu > 0)\n        r2 = r2 | (unsigned char)16;\n    if (lu <= v)\n        r2 = r2 | (unsigned char)32;\n"
       "    if (nu >= lu)\n        r2 = r2 | (unsigned char)64;\n    if (0 < lu)\n        r2 = r2 | (unsigned char)128;\n"
       "    r3 = s < t ? 1 : 0;\n    r4 = u > v ? 1 : 0;\n    r5 = ns <= s ? 1 : 0;\n    r6 = nu >= u ? 1 : 0;\n"
       "    r7 = ls < t && lu > 7 ? 1 : 2;\n    r8 = lu < 100 ? u : v;\n"
       "}\n",
       {{"s", 1}, {"t", 1}, {"u", 1}, {"v", 1}, {"ns", 1}, {"nu", 1}},
       {{"r1", 1}, {"r2", 1}, {"r3", 1}, {"r4", 1}, {"r5", 1}, {"r6", 1}, {"r7", 1}, {"r8", 1}},
       [](const values &in) {
         // The casts give the bytes their sign, so 0x80 compares as -128 and lies below 0x7F. The
         // unsigned inputs stay zero-extended. `ls` and `lu` are plain copies of s and u, so s and
         // u stand for them below.
         int s = static_cast<int8_t>(in.at("s")), t = static_cast<int8_t>(in.at("t"));
         int ns = static_cast<int8_t>(in.at("ns"));
         uint32_t u = in.at("u"), v = in.at("v"), nu = in.at("nu");
         values out;
         // Each compare owns one bit, so a wrong value tells which compare failed. With s = -3, t
         // = 5 and ns = 0, bits 0, 2 and 4 are set, giving 0x15. Bits 5 and 6 state the same test
         // with the operands swapped and must agree; bits 4 and 7 must always differ.
         out["r1"] = (s < t) | (s > ns) << 1 | (s <= -3) << 2 | (s >= 5) << 3 | (s < 0) << 4 | (s > 0) << 5 |
                     (0 < s) << 6 | (s >= 0) << 7;
         // The bits follow the order of the ifs in the source. With u = v = 200 and nu = 5 the
         // result is 0xBE: equality clears bit 0 but sets bits 2 and 5, which separates the strict
         // compares from the others.
         out["r2"] = (u < v) | (u > nu) << 1 | (u <= 200) << 2 | (u >= 5) << 3 | (u > 0) << 4 | (u <= v) << 5 |
                     (nu >= u) << 6 | (0 < u) << 7;
         // A bool converts to 0 or 1, the same values the source's `? 1 : 0` selects.
         out["r3"] = s < t;
         out["r4"] = u > v;
         out["r5"] = ns <= s;
         out["r6"] = nu >= u;
         out["r7"] = s < t && u > 7 ? 1 : 2;
         out["r8"] = u < 100 ? u : v;
         return out;
       },
       nullptr,
       {},
       400},
      {"select.c",
       "unsigned char c, d, e;\nint a, b, x;\nlong la, lb, lx;\nshort long sa, sb, sx;\n"
       "#pragma udata access fast\nnear int nx;\n#pragma udata\n"
       "void f(void)\n{\n"
       "    x = c ? a : b;\n    nx = c != d ? b : a;\n    lx = c == 1 ? la : lb;\n    sx = !c ? sa : sb;\n"
       "    e = c ? (d ? 1 : 2) : 3;\n}\n",
       {{"c", 1}, {"d", 1}, {"a", 2}, {"b", 2}, {"la", 4}, {"lb", 4}, {"sa", 3}, {"sb", 3}},
       {{"x", 2}, {"nx", 2}, {"lx", 4}, {"sx", 3}, {"e", 1}},
       [](const values &in) {
         // c is tested for nonzero, against d, against 1 and for zero, and each test picks between
         // operands of 2, 3 or 4 bytes. With c = d = 2 the program must give x = a, nx = a, lx =
         // lb, sx = sb and e = 1. The operands already fit their targets, so nothing is masked.
         uint32_t c = in.at("c"), d = in.at("d");
         return values{{"x", c ? in.at("a") : in.at("b")},
                       {"nx", c != d ? in.at("b") : in.at("a")},
                       {"lx", c == 1 ? in.at("la") : in.at("lb")},
                       {"sx", !c ? in.at("sa") : in.at("sb")},
                       {"e", c ? (d ? 1u : 2u) : 3u}};
       },
       nullptr,
       {},
       100},
      {"words.c",
       "int a, b, sum, both, either, other, into;\nunsigned char low, lowand;\n"
       "#pragma udata access fast\nnear int na, nb, nsum;\n#pragma udata\n"
       "void f(void)\n{\n    sum = a + b;\n    both = a & b;\n    either = a | b;\n    other = a ^ b;\n"
       "    low = a + b;\n    lowand = a & 0xFF;\n    nsum = na + nb;\n    into = na ^ b;\n    na = na + b;\n}\n",
       {{"a", 2}, {"b", 2}, {"na", 2}, {"nb", 2}},
       {{"sum", 2},
        {"both", 2},
        {"either", 2},
        {"other", 2},
        {"low", 1},
        {"lowand", 1},
        {"nsum", 2},
        {"into", 2},
        {"na", 2}},
       [](const values &in) {
         uint32_t a = in.at("a"), b = in.at("b"), na = in.at("na"), nb = in.at("nb");
         // `na` is both input and output: `nsum` and `into` read it before the last statement adds
         // b, so they use the input value. With a = 0x00FF and b = 1, `sum` must be 0x0100 and
         // `low` 0, which shows whether the carry reaches the high byte.
         return values{{"sum", (a + b) & 0xFFFF},
                       {"both", a & b},
                       {"either", a | b},
                       {"other", a ^ b},
                       {"low", (a + b) & 0xFF},
                       {"lowand", a & 0xFF},
                       {"nsum", (na + nb) & 0xFFFF},
                       {"into", na ^ b},
                       {"na", (na + b) & 0xFFFF}};
       }},
      {"stack_words.c",
       "int a, b, sum, sum2, twice, orx, inc, andc;\nunsigned char c, low, lowinc;\n"
       "void f(void)\n{\n    int x = a;\n    int y = b;\n    sum = x + y;\n    low = x | y;\n"
       "    lowinc = x + 1;\n    y = y + x;\n    sum2 = y;\n    x = x + x;\n    twice = x;\n"
       "    y = a | y;\n    orx = y;\n    x = x + 1;\n    inc = x;\n    x = x & 0x0FF0;\n    andc = x;\n"
       "    y = y + c;\n    sum = y;\n}\n",
       {{"a", 2}, {"b", 2}, {"c", 1}},
       {{"low", 1}, {"lowinc", 1}, {"sum2", 2}, {"twice", 2}, {"orx", 2}, {"inc", 2}, {"andc", 2}, {"sum", 2}},
       [](const values &in) {
         uint32_t a = in.at("a"), b = in.at("b"), c = in.at("c");
         // The locals start as x = a and y = b. These are their values after `y = y + x` and `x =
         // x + x`; the statements before that still see a and b.
         uint32_t y = (a + b) & 0xFFFF, x = (2 * a) & 0xFFFF;
         // The global `a` is never written, so `a | y` uses the input. With a = 0x00FF and b = 1,
         // y is 0x0100 and x is 0x01FE, so both orx and inc come to 0x01FF.
         uint32_t orx = a | y, inc = (x + 1) & 0xFFFF;
         // `sum` is stored twice and only the last store can be seen after the run, so it expects
         // orx + c and not a + b.
         return values{{"low", (a | b) & 0xFF},
                       {"lowinc", (a + 1) & 0xFF},
                       {"sum2", y},
                       {"twice", x},
                       {"orx", orx},
                       {"inc", inc},
                       {"andc", inc & 0x0FF0},
                       {"sum", (orx + c) & 0xFFFF}};
       }},
      {"promoted_bytes.c",
       "unsigned char c, d;\nint a, b, sum, both, mixed, either;\n"
       "#pragma udata access fast\nnear int na;\nnear unsigned char nc;\n#pragma udata\n"
       "void f(void)\n{\n    unsigned char x = c;\n    unsigned char y = d;\n    int z = b;\n"
       "    sum = x + y;\n    both = c & d;\n    mixed = a + c;\n    a = a + (c + d);\n"
       "    either = z | (c + d);\n    na = na ^ nc;\n    z = z + (x + y);\n    b = z;\n}\n",
       {{"c", 1}, {"d", 1}, {"a", 2}, {"b", 2}, {"na", 2}, {"nc", 1}},
       {{"sum", 2}, {"both", 2}, {"mixed", 2}, {"a", 2}, {"either", 2}, {"na", 2}, {"b", 2}},
       [](const values &in) {
         uint32_t c = in.at("c"), d = in.at("d"), a = in.at("a"), b = in.at("b");
         // `sum` has no mask because the bytes must be widened before the addition: 0xFF + 0xFF is
         // 0x1FE, not 0xFE. `mixed` and `either` are computed before a and z change, so they use
         // the input a and b.
         return values{{"sum", c + d},
                       {"both", c & d},
                       {"mixed", (a + c) & 0xFFFF},
                       {"a", (a + c + d) & 0xFFFF},
                       {"either", b | (c + d)},
                       {"na", in.at("na") ^ in.at("nc")},
                       {"b", (b + c + d) & 0xFFFF}};
       },
       nullptr,
       {"-Oi+"}},
      {"longs.c",
       "short long a, b, s1, s2, s3, s4, s5;\nlong la, lb, l1, l2, l3, l4, l5, l6, l7;\n"
       "unsigned long u, q, p;\nunsigned char lowm;\n"
       "#pragma udata access fast\nnear short long na, nb, ns;\nnear long nla, nlb, nl;\n#pragma udata\n"
       "void f(void)\n{\n    s1 = a + b;\n    s2 = a & b;\n    s3 = a - b;\n    s4 = a ^ 0x123456;\n"
       "    ns = na | nb;\n    s5 = 0x10 - nb;\n    l1 = la + lb;\n    l2 = la - lb;\n    l3 = la | nlb;\n"
       "    l4 = la + 0x10000;\n    l5 = la & 0xFFFF00FF;\n    l6 = lb - 1;\n    nl = nla ^ nlb;\n"
       "    l7 = -1 * la;\n    q = u / 256;\n    p = u * 256;\n    lowm = (unsigned char)(la & 0x12FF);\n"
       "    a++;\n    --b;\n    la++;\n    --lb;\n    nla--;\n    ++na;\n}\n",
       {{"a", 3}, {"b", 3}, {"na", 3}, {"nb", 3}, {"la", 4}, {"lb", 4}, {"nla", 4}, {"nlb", 4}, {"u", 4}},
       {{"s1", 3},   {"s2", 3}, {"s3", 3}, {"s4", 3}, {"ns", 3}, {"s5", 3},  {"l1", 4}, {"l2", 4},
        {"l3", 4},   {"l4", 4}, {"l5", 4}, {"l6", 4}, {"nl", 4}, {"l7", 4},  {"q", 4},  {"p", 4},
        {"lowm", 1}, {"a", 3},  {"b", 3},  {"la", 4}, {"lb", 4}, {"nla", 4}, {"na", 3}},
       [](const values &in) {
         uint32_t a = in.at("a"), b = in.at("b"), na = in.at("na"), nb = in.at("nb"), la = in.at("la"),
                  lb = in.at("lb"), nla = in.at("nla"), nlb = in.at("nlb"), u = in.at("u");
         // Cuts a result to the three bytes of a short long. Four-byte results need no mask, since
         // uint32_t wraps at the same width.
         constexpr uint32_t k24 = 0xFFFFFF;
         // The increments and decrements come last in f, so all the other outputs are computed
         // from the unchanged inputs. The quotient is unsigned, so u = 0xFFFFFFFF gives
         // 0x00FFFFFF, and the product drops the top byte: 0x12345678 gives 0x34567800. The mask
         // 0x12FF keeps only 0xFF once the result is cast to a byte.
         return values{{"s1", (a + b) & k24}, {"s2", a & b},           {"s3", (a - b) & k24},
                       {"s4", a ^ 0x123456},  {"ns", na | nb},         {"s5", (0x10 - nb) & k24},
                       {"l1", la + lb},       {"l2", la - lb},         {"l3", la | nlb},
                       {"l4", la + 0x10000},  {"l5", la & 0xFFFF00FF}, {"l6", lb - 1},
                       {"nl", nla ^ nlb},     {"l7", 0u - la},         {"q", u / 256},
                       {"p", u * 256},        {"lowm", la & 0xFF},     {"a", (a + 1) & k24},
                       {"b", (b - 1) & k24},  {"la", la + 1},          {"lb", lb - 1},
                       {"nla", nla - 1},      {"na", (na + 1) & k24}};
       }},
      {"far_steps.c",
       "typedef struct { char b[256]; } big;\nfar rom char *pc, *oc;\nfar rom int *pi;\nfar rom big *pb, *ob;\n"
       "short long a, olda;\nlong la, oldla, newla;\n"
       "#pragma udata access fast\nnear long nla;\nnear short long na, newna;\n#pragma udata\n"
       "void f(void)\n{\n    oc = pc++;\n    --pi;\n    ob = pb++;\n    --pb;\n    pb++;\n    olda = a--;\n"
       "    oldla = la++;\n    newla = --nla;\n    newna = ++na;\n}\n",
       {{"pc", 3}, {"pi", 3}, {"pb", 3}, {"a", 3}, {"la", 4}, {"nla", 4}, {"na", 3}},
       {{"pc", 3},
        {"oc", 3},
        {"pi", 3},
        {"pb", 3},
        {"ob", 3},
        {"a", 3},
        {"olda", 3},
        {"la", 4},
        {"oldla", 4},
        {"nla", 4},
        {"newla", 4},
        {"na", 3},
        {"newna", 3}},
       [](const values &in) {
         constexpr uint32_t k24 = 0xFFFFFF;
         // The pointers are handled as plain 24-bit numbers. The program steps them but never
         // reads through them, so any random value will do.
         uint32_t pc = in.at("pc"), pi = in.at("pi"), pb = in.at("pb"), a = in.at("a"), la = in.at("la"),
                  nla = in.at("nla"), na = in.at("na");
         // Pointers move by the size of what they point to: 2 for int and 256 for `big`, which
         // leaves the low byte alone, so 0x00FF10 becomes 0x010010. The three steps of pb add up
         // to one, and `ob` holds the value before the first. Postfix forms yield the old value
         // and prefix forms the new one; pi = 0 wraps to 0xFFFFFE.
         return values{{"pc", (pc + 1) & k24},
                       {"oc", pc},
                       {"pi", (pi - 2) & k24},
                       {"pb", (pb + 256) & k24},
                       {"ob", pb},
                       {"a", (a - 1) & k24},
                       {"olda", a},
                       {"la", la + 1},
                       {"oldla", la},
                       {"nla", nla - 1},
                       {"newla", nla - 1},
                       {"na", (na + 1) & k24},
                       {"newna", (na + 1) & k24}};
       }},
  };
  return all;
}

// The fixed seed makes a failure repeatable. Of the 20 rounds the first seven use the edge values;
// entries with their own round count ignore the 20. The runner stops at the first failing program,
// so later ones may fail too without being reported.
TEST(SimProgram, ProgramsOverGlobalsRunToTheValuesCGives) { run_programs(programs(), 39, 20); }

} // namespace
} // namespace sim
