// C programs whose operations go through the support library, compiled into
// objects, loaded on the bench and run with random values in their globals:
// division, remainder and multiplication of char, int, short long and long,
// signed and unsigned, over globals and locals; float arithmetic (with a
// constant), compares, the test of a float in an if, and conversions
// between integers and floats; compound assignments through the library
// and float increments and decrements, on globals and locals.
// Each output must hold what C gives in the compiler's dialect; operands
// for which C leaves the result undefined are not used.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim_float.h"
#include "sim_programs.h"

namespace sim {
namespace {

// Builds a table of small C programs, each with its source text, the globals to fill, the globals
// to read back, a function that computes the expected outputs on the host, and a function that
// adjusts the inputs. Values travel as raw bit patterns in uint32_t, limited to the variable's
// width by this mask, with sext and bits_float turning them into numbers for the arithmetic. The
// expectations divide without checking, so they rely on the adjusted inputs. Four bytes are a
// separate case in the mask because shifting a 32-bit one by 32 is undefined.
uint32_t mask(int bytes) { return bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1; }


// A divisor that is not 0 and, for a signed pair, not -1 under the most
// negative dividend.
void s_divisible(values &in, const std::string &a, const std::string &b, int bytes, bool is_signed) {
  // The host expectation divides by the same value, so a zero here would be undefined on both
  // sides.
  if (in[b] == 0)
    in[b] = 3;
  // Compares raw patterns, so both inputs must be free of bits above their width. With one byte, a
  // = 0x80 and b = 0xFF mean -128 / -1, whose result 128 does not fit; flipping the low bit makes
  // a 0x81, and -127 / -1 = 127 does.
  if (is_signed && in[b] == mask(bytes) && in[a] == (1u << (8 * bytes - 1)))
    in[a] ^= 1;
}

// q, r and p of a and b: quotient, remainder and product in `bytes`.
void s_arith(values &out, const values &in, const std::string &prefix, int bytes, bool is_signed, bool product) {
  uint32_t a = in.at(prefix + "a"), b = in.at(prefix + "b");
  if (is_signed) {
    // Signed operands are widened before dividing, and C truncates toward zero. With one byte, a =
    // 0xF9 (-7) and b = 2 give quotient -3, stored as 0xFD, and remainder -1, stored as 0xFF.
    int64_t x = sext(a, bytes), y = sext(b, bytes);
    out[prefix + "q"] = static_cast<uint32_t>(x / y) & mask(bytes);
    out[prefix + "r"] = static_cast<uint32_t>(x % y) & mask(bytes);
  } else {
    // No mask is needed: neither an unsigned quotient nor a remainder can exceed the dividend.
    out[prefix + "q"] = a / b;
    out[prefix + "r"] = a % b;
  }
  // The low bytes of a product do not depend on signedness, so the raw patterns serve both cases.
  // With two bytes, 0xFFFF * 3 = 0x2FFFD, masked to 0xFFFD, which is -3.
  if (product)
    out[prefix + "p"] = (a * b) & mask(bytes);
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<program> &programs() {
  static const std::vector<program> all = {
      {"ints.c",
       "unsigned char ua, ub, uq, ur;\nsigned char sa, sb, sq, sr;\n"
       "unsigned int va, vb, vq, vr, vp;\nint ia, ib, iq, ir, ip;\n"
       "void f(void)\n{\n    uq = ua / ub;\n    ur = ua % ub;\n    sq = sa / sb;\n    sr = sa % sb;\n"
       "    vq = va / vb;\n    vr = va % vb;\n    vp = va * vb;\n"
       "    iq = ia / ib;\n    ir = ia % ib;\n    ip = ia * ib;\n}\n",
       {{"ua", 1}, {"ub", 1}, {"sa", 1}, {"sb", 1}, {"va", 2}, {"vb", 2}, {"ia", 2}, {"ib", 2}},
       {{"uq", 1},
        {"ur", 1},
        {"sq", 1},
        {"sr", 1},
        {"vq", 2},
        {"vr", 2},
        {"vp", 2},
        {"iq", 2},
        {"ir", 2},
        {"ip", 2}},
       [](const values &in) {
         values out;
         // The char pairs ask for no product, since the source declares neither up nor sp.
         s_arith(out, in, "u", 1, false, false);
         s_arith(out, in, "s", 1, true, false);
         s_arith(out, in, "v", 2, false, true);
         s_arith(out, in, "i", 2, true, true);
         return out;
       },
       [](values &in) {
         // Widths and signedness here must agree with those passed to s_arith for the same prefix.
         s_divisible(in, "ua", "ub", 1, false);
         s_divisible(in, "sa", "sb", 1, true);
         s_divisible(in, "va", "vb", 2, false);
         s_divisible(in, "ia", "ib", 2, true);
       }},
      {"wide.c",
       "unsigned short long ua, ub, uq, ur, up;\nshort long sa, sb, sq, sr, sp;\n"
       "unsigned long la, lb, lq, lr, lp;\nlong ma, mb, mq, mr, mp;\n"
       "void f(void)\n{\n    uq = ua / ub;\n    ur = ua % ub;\n    up = ua * ub;\n"
       "    sq = sa / sb;\n    sr = sa % sb;\n    sp = sa * sb;\n"
       "    lq = la / lb;\n    lr = la % lb;\n    lp = la * lb;\n"
       "    mq = ma / mb;\n    mr = ma % mb;\n    mp = ma * mb;\n}\n",
       {{"ua", 3}, {"ub", 3}, {"sa", 3}, {"sb", 3}, {"la", 4}, {"lb", 4}, {"ma", 4}, {"mb", 4}},
       {{"uq", 3},
        {"ur", 3},
        {"up", 3},
        {"sq", 3},
        {"sr", 3},
        {"sp", 3},
        {"lq", 4},
        {"lr", 4},
        {"lp", 4},
        {"mq", 4},
        {"mr", 4},
        {"mp", 4}},
       [](const values &in) {
         values out;
         // A 3-byte product may wrap at 32 bits before it is masked; the low 24 bits are still
         // right.
         s_arith(out, in, "u", 3, false, true);
         s_arith(out, in, "s", 3, true, true);
         s_arith(out, in, "l", 4, false, true);
         s_arith(out, in, "m", 4, true, true);
         return out;
       },
       [](values &in) {
         s_divisible(in, "ua", "ub", 3, false);
         s_divisible(in, "sa", "sb", 3, true);
         s_divisible(in, "la", "lb", 4, false);
         s_divisible(in, "ma", "mb", 4, true);
       }},
      {"floats.c",
       "float x, y, z, w, sum, diff, prod, quot, half, fi, fu, fc;\n"
       "unsigned char lt, gt, eq, nz, c8;\nint i, toi;\nunsigned long u;\nsigned char c;\n"
       "void f(void)\n{\n    sum = x + y;\n    diff = x - y;\n    prod = x * y;\n    quot = x / y;\n"
       "    half = x * 0.5;\n    lt = x < y;\n    gt = x > y;\n    eq = x == y;\n"
       "    if (x)\n        nz = 1;\n    else\n        nz = 0;\n"
       "    fi = i;\n    fu = u;\n    fc = c;\n    toi = z;\n    c8 = w;\n}\n",
       {{"x", 4, 'f'},
        {"y", 4, 'f'},
        {"z", 4, 'r', -32768.0, 32768.0},
        {"w", 4, 'r', 0.0, 256.0},
        {"i", 2},
        {"u", 4},
        {"c", 1}},
       {{"sum", 4},
        {"diff", 4},
        {"prod", 4},
        {"quot", 4},
        {"half", 4},
        {"lt", 1},
        {"gt", 1},
        {"eq", 1},
        {"nz", 1},
        {"fi", 4},
        {"fu", 4},
        {"fc", 4},
        {"toi", 2},
        {"c8", 1}},
       [](const values &in) {
         // Being volatile, x and y are read as stored floats at each use, so the host compiler
         // cannot fold the arithmetic.
         volatile float x = bits_float(in.at("x")), y = bits_float(in.at("y"));
         // The bounds listed for z and w keep the integer conversions within range. They truncate
         // toward zero: z = -2.75 gives -2, kept in toi as 0xFFFE.
         float z = bits_float(in.at("z")), w = bits_float(in.at("w"));
         // Compares yield 0 or 1, and a negative zero in x counts as false for nz. Conversion from
         // a large u rounds: 16777217 becomes 16777216.0.
         return values{{"sum", float_bits(x + y)},
                       {"diff", float_bits(x - y)},
                       {"prod", float_bits(x * y)},
                       {"quot", float_bits(x / y)},
                       {"half", float_bits(x * 0.5f)},
                       {"lt", x < y},
                       {"gt", x > y},
                       {"eq", x == y},
                       {"nz", x != 0.0f},
                       {"fi", float_bits(static_cast<float>(sext(in.at("i"), 2)))},
                       {"fu", float_bits(static_cast<float>(in.at("u")))},
                       {"fc", float_bits(static_cast<float>(sext(in.at("c"), 1)))},
                       {"toi", static_cast<uint32_t>(static_cast<int32_t>(z)) & 0xFFFF},
                       {"c8", static_cast<uint32_t>(w)}};
       },
       [](values &in) {
         // No 0 / 0, which gives a NaN of either sign.
         if (bits_float(in["y"]) == 0.0f)
           in["y"] = float_bits(1.25f);
       }},
      {"locals.c",
       "int g, h, q, p;\nfloat fy, fx;\nlong la, lb, lr;\n"
       "void f(void)\n{\n    int l;\n    float x;\n    long m;\n"
       "    l = g * h;\n    q = l / h;\n    p = l;\n    x = l;\n    fx = x * fy;\n"
       "    m = la;\n    lr = m % lb;\n}\n",
       {{"g", 2}, {"h", 2}, {"fy", 4, 'f'}, {"la", 4}, {"lb", 4}},
       {{"q", 2}, {"p", 2}, {"fx", 4}, {"lr", 4}},
       [](const values &in) {
         // The local l holds only 16 bits, and the later steps must start from the wrapped value.
         // With g = h = 300 the product 90000 (0x15F90) becomes 0x5F90 = 24464, so q is 81, not
         // 300.
         uint32_t l = (in.at("g") * in.at("h")) & 0xFFFF;
         volatile float x = static_cast<float>(sext(l, 2)), fy = bits_float(in.at("fy"));
         return values{{"q", static_cast<uint32_t>(sext(l, 2) / sext(in.at("h"), 2)) & 0xFFFF},
                       {"p", l},
                       {"fx", float_bits(x * fy)},
                       {"lr", static_cast<uint32_t>(sext(in.at("la"), 4) % sext(in.at("lb"), 4))}};
       },
       [](values &in) {
         // h divides l, which is itself g * h, so s_divisible on g and h would not describe the
         // real dividend.
         if (in["h"] == 0)
           in["h"] = 5;
         // With h = -1, l is -g, which is the most negative int only for g = 0x8000. Taking 0x8001
         // instead gives l = 0x7FFF and q = -32767.
         if (in["h"] == 0xFFFF && in["g"] == 0x8000)
           in["g"] = 0x8001;
         s_divisible(in, "la", "lb", 4, true);
       }},
      {"compound.c",
       "unsigned int va, vb;\nint ia, ib, kp;\nshort long sa, sb;\nunsigned short long ta, tb;\n"
       "long ma, mb;\nunsigned long la, lb;\nfloat x, y, z, w, u, old, now, loc;\n"
       "void f(void)\n{\n    int l;\n    float g;\n"
       "    va *= vb;\n    ia /= ib;\n    sa %= sb;\n    ta /= tb;\n    ma %= mb;\n    la *= lb;\n"
       "    x -= y;\n    z /= y;\n    l = vb;\n    l *= ib;\n    kp = l;\n"
       "    old = w++;\n    now = --u;\n    g = y;\n    g++;\n    g += y;\n    loc = g;\n}\n",
       {{"va", 2},
        {"vb", 2},
        {"ia", 2},
        {"ib", 2},
        {"sa", 3},
        {"sb", 3},
        {"ta", 3},
        {"tb", 3},
        {"ma", 4},
        {"mb", 4},
        {"la", 4},
        {"lb", 4},
        {"x", 4, 'f'},
        {"y", 4, 'f'},
        {"z", 4, 'f'},
        {"w", 4, 'f'},
        {"u", 4, 'f'}},
       {{"va", 2},
        {"ia", 2},
        {"sa", 3},
        {"ta", 3},
        {"ma", 4},
        {"la", 4},
        {"x", 4},
        {"z", 4},
        {"kp", 2},
        {"w", 4},
        {"old", 4},
        {"u", 4},
        {"now", 4},
        {"loc", 4}},
       [](const values &in) {
         // Many globals are both input and output here. Results go to a separate map so that each
         // expectation reads the values from before the call.
         values out;
         out["va"] = (in.at("va") * in.at("vb")) & 0xFFFF;
         out["ia"] = static_cast<uint32_t>(sext(in.at("ia"), 2) / sext(in.at("ib"), 2)) & 0xFFFF;
         out["sa"] = static_cast<uint32_t>(sext(in.at("sa"), 3) % sext(in.at("sb"), 3)) & 0xFFFFFF;
         out["ta"] = in.at("ta") / in.at("tb");
         out["ma"] = static_cast<uint32_t>(sext(in.at("ma"), 4) % sext(in.at("mb"), 4));
         // Unsigned 32-bit multiplication already wraps at the width of long, so no mask is
         // needed.
         out["la"] = in.at("la") * in.at("lb");
         volatile float x = bits_float(in.at("x")), y = bits_float(in.at("y")), z = bits_float(in.at("z"));
         volatile float w = bits_float(in.at("w")), u = bits_float(in.at("u"));
         out["x"] = float_bits(x - y);
         out["z"] = float_bits(z / y);
         // l passes from unsigned vb to a signed multiply by ib, but only the low 16 bits reach
         // kp, and those are the same either way.
         out["kp"] = (in.at("vb") * in.at("ib")) & 0xFFFF;
         // The postfix form yields the value before the increment, so old must match the input bit
         // for bit.
         out["old"] = in.at("w");
         out["w"] = float_bits(w + 1.0f);
         // The prefix form yields the new value, so now and u must be equal.
         out["u"] = out["now"] = float_bits(u - 1.0f);
         // The two additions must round separately, as g is a float after each statement. For y =
         // 16777218 the first gives 16777220 and the second 33554440, whereas rounding the exact
         // sum 33554437 once would give 33554436.
         volatile float g = y + 1.0f;
         out["loc"] = float_bits(g + y);
         return out;
       },
       [](values &in) {
         // Only pairs that are divided need adjusting; va, vb, la and lb are just multiplied and
         // may hold anything, zero included.
         s_divisible(in, "ia", "ib", 2, true);
         s_divisible(in, "sa", "sb", 3, true);
         s_divisible(in, "ta", "tb", 3, false);
         s_divisible(in, "ma", "mb", 4, true);
         // y divides z, so a zero could meet a zero z and give a NaN. Negative zero compares equal
         // to zero and is replaced too.
         if (bits_float(in["y"]) == 0.0f)
           in["y"] = float_bits(1.25f);
       }},
  };
  return all;
}

// The name speaks of globals, but locals.c and compound.c also carry values through locals of f.
TEST(SimLibraryProgram, LibraryOperationsOverGlobalsRunToTheValuesCGives) { run_programs(programs(), 60, 24); }

} // namespace
} // namespace sim
