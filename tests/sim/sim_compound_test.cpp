// Compound assignments of bytes compiled from C into objects, loaded on the
// bench and run with random values in their globals: x op= y and x op= c on
// variables in the access bank and in banked memory, on locals in the
// stack frame and through pointers, with the constants that have short
// forms (one bit, all ones, zero, one), products by powers of two and
// their negations, and quotients and remainders by constants; the same for
// 16-, 24- and 32-bit values (with bytes in W widened into a local, a word
// and a long through pointers, the value of such an assignment used, and
// the products and quotients by 2, 4, 256 and -1 done in place); every
// output must hold what C gives in the compiler's dialect.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "sim_programs.h"

namespace sim {
namespace {

const std::vector<program> &programs() {
  // Built on the first call and shared after it. Each entry holds the file name, the source, the
  // inputs and outputs with their widths in bytes, and a function giving the outputs from the
  // inputs. A global that f both reads and changes has to stand in both lists; y, which f only
  // sets, is an output alone.
  static const std::vector<program> all = {
      {"compound.c",
       "unsigned char a, b, c, d, e, g, h, k, m, y, z;\n"
       "#pragma udata access fast\nnear unsigned char na, nb, nc, nd;\n#pragma udata\n"
       "void f(void)\n{\n    a += b;\n    c ^= 0x01;\n    d |= 0x10;\n    y = (e |= 0xFF);\n"
       "    g -= b;\n    h &= 0xEF;\n    na += 1;\n    nb -= 0xFF;\n    nc ^= 0xFF;\n    nd |= b;\n"
       "    k *= 3;\n    m *= 0xFE;\n    z &= 0;\n}\n",
       {{"a", 1},
        {"b", 1},
        {"c", 1},
        {"d", 1},
        {"e", 1},
        {"g", 1},
        {"h", 1},
        {"k", 1},
        {"m", 1},
        {"z", 1},
        {"na", 1},
        {"nb", 1},
        {"nc", 1},
        {"nd", 1}},
       {{"a", 1},
        {"c", 1},
        {"d", 1},
        {"e", 1},
        {"y", 1},
        {"g", 1},
        {"h", 1},
        {"k", 1},
        {"m", 1},
        {"z", 1},
        {"na", 1},
        {"nb", 1},
        {"nc", 1},
        {"nd", 1}},
       [](const values &in) {
         // f never assigns b, so its input value serves every statement that uses it.
         uint32_t b = in.at("b");
         // The sums are done in 32 unsigned bits and cut to the low byte, which gives the wrap of
         // a byte. Taking away 0xFF is therefore the same as adding 1: nb = 5 gives 6. Multiplying
         // by 0xFE is multiplying by -2: m = 3 gives 762, or 0x2FA, whose low byte 0xFA is -6.
         return values{{"a", (in.at("a") + b) & 0xFF},
                       {"c", in.at("c") ^ 1},
                       {"d", in.at("d") | 0x10},
                       {"e", 0xFF},
                       {"y", 0xFF},
                       {"g", (in.at("g") - b) & 0xFF},
                       {"h", in.at("h") & 0xEF},
                       {"k", (in.at("k") * 3) & 0xFF},
                       {"m", (in.at("m") * 0xFE) & 0xFF},
                       {"z", 0},
                       {"na", (in.at("na") + 1) & 0xFF},
                       {"nb", (in.at("nb") + 1) & 0xFF},
                       {"nc", in.at("nc") ^ 0xFF},
                       {"nd", in.at("nd") | b}};
       }},
      {"locals.c",
       "unsigned char a, b, r;\n"
       "void f(void)\n{\n    unsigned char l;\n    l = a;\n    l &= 0xF0;\n    l |= 0x81;\n    l += b;\n"
       "    l *= 16;\n    r = l;\n}\n",
       {{"a", 1}, {"b", 1}},
       {{"r", 1}},
       [](const values &in) {
         // The product binds tighter than the last &, so the mask cuts the whole result. With a =
         // 0x3C and b = 5: 0x30, then 0xB1, 0xB6, 0xB60 and finally 0x60. The sum needs no mask of
         // its own, because a carry out of the byte only moves further up.
         return values{{"r", (((in.at("a") & 0xF0) | 0x81) + in.at("b")) * 16 & 0xFF}};
       }},
      {"quotients.c",
       "unsigned char u, v, w, x;\nsigned char s, t, q;\n"
       "void f(void)\n{\n    u /= 128;\n    v /= 4;\n    w %= 16;\n    x %= 1;\n    s /= -1;\n"
       "    t /= 1;\n    q %= -1;\n}\n",
       {{"u", 1}, {"v", 1}, {"w", 1}, {"x", 1}, {"s", 1}, {"t", 1}, {"q", 1}},
       {{"u", 1}, {"v", 1}, {"w", 1}, {"x", 1}, {"s", 1}, {"t", 1}, {"q", 1}},
       [](const values &in) {
         // Widened with its sign so that the negation is that of a signed char: 0xFF is -1 and
         // gives 1. The byte 0x80 is -128, whose negation 128 is 0x80 again once masked. A
         // remainder by 1 or -1 is 0 for any input, which is why x and q are constants below.
         int32_t s = sext(in.at("s"), 1);
         return values{{"u", in.at("u") / 128},
                       {"v", in.at("v") / 4},
                       {"w", in.at("w") % 16},
                       {"x", 0},
                       {"s", static_cast<uint32_t>(-s) & 0xFF},
                       {"t", in.at("t")},
                       {"q", 0}};
       }},
      {"compound_words.c",
       "unsigned int ua, ub, uc, ud;\n"
       "int sa, sb, sz;\n"
       "unsigned char cb;\n"
       "signed char sc;\n"
       "short long ta, tb, tz;\n"
       "long la, lb, lc, ld, lz, lr;\n"
       "unsigned long um, un;\n"
       "#pragma udata access fast\n"
       "near unsigned int na, nb;\n"
       "near long nla, nlb;\n"
       "near short long nta;\n"
       "#pragma udata\n"
       "void f(void)\n"
       "{\n"
       "    int z = sb;\n"
       "    long w = ld;\n"
       "    short long t = tb;\n"
       "    unsigned int *p = &ud;\n"
       "    long *q = &lb;\n"
       "    ua += ub;\n"
       "    uc -= 1;\n"
       "    uc ^= 0x8001;\n"
       "    na |= nb;\n"
       "    na &= 0xFEFF;\n"
       "    sa *= 2;\n"
       "    sb *= 4;\n"
       "    ub /= 256;\n"
       "    z += ua;\n"
       "    z -= uc;\n"
       "    z |= cb;\n"
       "    z += sc;\n"
       "    z &= 0x0FF0;\n"
       "    z -= na;\n"
       "    sz = z;\n"
       "    *p += na;\n"
       "    *p -= 0x0101;\n"
       "    ta ^= tb;\n"
       "    ta += 1;\n"
       "    nta -= 0x10000;\n"
       "    t += ta;\n"
       "    t &= nta;\n"
       "    tz = t;\n"
       "    la += lb;\n"
       "    la -= 0x10000;\n"
       "    nla -= nlb;\n"
       "    nla |= 0x01FF0004;\n"
       "    lc *= -1;\n"
       "    um *= 256;\n"
       "    un /= 256;\n"
       "    w += la;\n"
       "    w ^= nlb;\n"
       "    w -= lc;\n"
       "    lz = w;\n"
       "    *q += nla;\n"
       "    lr = (*q -= 5);\n"
       "}\n",
       {{"ua", 2}, {"ub", 2}, {"uc", 2}, {"ud", 2}, {"sa", 2},  {"sb", 2},  {"cb", 1},
        {"sc", 1}, {"ta", 3}, {"tb", 3}, {"la", 4}, {"lb", 4},  {"lc", 4},  {"ld", 4},
        {"um", 4}, {"un", 4}, {"na", 2}, {"nb", 2}, {"nla", 4}, {"nlb", 4}, {"nta", 3}},
       {{"ua", 2},
        {"uc", 2},
        {"na", 2},
        {"sa", 2},
        {"sb", 2},
        {"ub", 2},
        {"sz", 2},
        {"ud", 2},
        {"ta", 3},
        {"nta", 3},
        {"tz", 3},
        {"la", 4},
        {"nla", 4},
        {"lc", 4},
        {"um", 4},
        {"un", 4},
        {"lz", 4},
        {"lb", 4},
        {"lr", 4}},
       [](const values &in) {
         // Masks for the 2- and 3-byte results. The 4-byte ones need none, since uint32_t wraps at
         // 32 bits by itself.
         constexpr uint32_t k16 = 0xFFFF, k24 = 0xFFFFFF;
         // From here on the locals hold the values after f's statements, while in.at gives those
         // before them. The order in the source decides which is right: ub is divided only after
         // it was added to ua, so the input ub belongs here.
         uint32_t ua = (in.at("ua") + in.at("ub")) & k16;
         // The subtraction is cut to 16 bits before the xor: uc = 0 becomes 0xFFFF and then
         // 0x7FFE.
         uint32_t uc = ((in.at("uc") - 1) & k16) ^ 0x8001;
         uint32_t na = (in.at("na") | in.at("nb")) & 0xFEFF;
         // z copies sb before sb is multiplied by 4, so it starts from the input, but it adds the
         // new ua. It may carry garbage above bit 15 in the steps below, as only its low 16 bits
         // are compared.
         uint32_t z = in.at("sb") + ua;
         z = z - uc;
         z |= in.at("cb");
         // The signed char is widened with its sign, so 0xFF takes 1 away; the unsigned cb above
         // is widened with zeros and can only set bits of the low byte.
         z += static_cast<uint32_t>(sext(in.at("sc"), 1));
         z &= 0x0FF0;
         z -= na;
         uint32_t ta = ((in.at("ta") ^ in.at("tb")) + 1) & k24;
         // Borrows wrap at 24 bits: 0x00FFFF less 0x10000 is 0xFFFFFF.
         uint32_t nta = (in.at("nta") - 0x10000) & k24;
         // t starts from tb, which f never changes, and then uses the new ta and the new nta.
         uint32_t t = ((in.at("tb") + ta) & k24) & nta;
         // Uses the input lb: q points at lb, but the writes through it come last in f.
         uint32_t la = in.at("la") + in.at("lb") - 0x10000;
         uint32_t nla = (in.at("nla") - in.at("nlb")) | 0x01FF0004;
         // A product by -1 as a subtraction from 0, which leaves both 0 and 0x80000000 as they
         // are.
         uint32_t lc = 0u - in.at("lc");
         uint32_t w = ((in.at("ld") + la) ^ in.at("nlb")) - lc;
         // The two assignments through q change lb itself. lr takes the value of the second one,
         // so it must equal the final lb.
         uint32_t lb = in.at("lb") + nla - 5;
         return values{{"ua", ua},
                       {"uc", uc},
                       {"na", na},
                       {"sa", (in.at("sa") * 2) & k16},
                       {"sb", (in.at("sb") * 4) & k16},
                       {"ub", in.at("ub") / 256},
                       {"sz", z & k16},
                       {"ud", (in.at("ud") + na - 0x0101) & k16},
                       {"ta", ta},
                       {"nta", nta},
                       {"tz", t},
                       {"la", la},
                       {"nla", nla},
                       {"lc", lc},
                       {"um", in.at("um") * 256},
                       {"un", in.at("un") / 256},
                       {"lz", w},
                       {"lb", lb},
                       {"lr", lb}};
       }},
      {"compound_pushed.c",
       "unsigned int ua, ub, uc;\nint r;\n"
       "void f(void)\n{\n    int z = r;\n    z += ua * ub;\n    z -= uc * ua;\n    z ^= ub * uc;\n    r = z;\n}\n",
       {{"ua", 2}, {"ub", 2}, {"uc", 2}, {"r", 2}},
       {{"r", 2}},
       [](const values &in) {
         uint32_t ua = in.at("ua"), ub = in.at("ub"), uc = in.at("uc");
         // f changes none of the three factors, so the products can be taken from the inputs, and
         // one mask at the end is enough. With r = 0, ua = 2, ub = 3 and uc = 4: 6 - 8 is -2, and
         // its xor with 12 leaves 0xFFF2.
         uint32_t z = ((in.at("r") + ua * ub - uc * ua) ^ (ub * uc)) & 0xFFFF;
         return values{{"r", z}};
       }},
  };
  return all;
}

TEST(SimCompound, ProgramsRunToTheValuesCGives) { run_programs(programs(), 54, 30); }

// The same through a pointer in FSR0.
TEST(SimCompound, BytesThroughAPointerRunToTheValuesCGives) {
  const program pointers = {
      "pointers.c",
      "unsigned char b, s, t;\n"
      "void f(void)\n{\n    unsigned char *p;\n    p = &s;\n    *p ^= b;\n    *p -= 1;\n    p = &t;\n"
      "    *p *= b;\n}\n",
      {{"b", 1}, {"s", 1}, {"t", 1}},
      {{"s", 1}, {"t", 1}},
      [](const values &in) {
        uint32_t b = in.at("b");
        // The xor comes before the subtraction, so s equal to b gives 0 and then 0xFF. The product
        // keeps its low byte: 0x20 times 8 is 0x100, which leaves 0.
        return values{{"s", ((in.at("s") ^ b) - 1) & 0xFF}, {"t", (in.at("t") * b) & 0xFF}};
      }};
  run_programs({pointers}, 54, 30);
}

} // namespace
} // namespace sim
