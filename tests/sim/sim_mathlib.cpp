// Host traps of the support-library routines.
#include "sim_mathlib.h"

#include <cmath>
#include <memory>

#include "sim_float.h"

namespace sim {

namespace {

// Junk for the registers and bytes a routine may change: a xorshift
// sequence, shared by all traps of one installation.
struct Junk {
  uint32_t state;
  uint8_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<uint8_t>(state >> 8);
  }
};

enum class Kind { Div, Mod, Mul, IntToFloat, FloatToInt, FloatOp, FloatCompare, Pow2 };

struct Routine {
  const char *name;
  Kind kind;
  int bytes; // integer width in bytes
  bool is_signed;
  char op; // '+', '-', '*', '/' for float operations; '<', '>', '=' for compares
};

constexpr Routine s_routines[] = {
    {"__div08u", Kind::Div, 1, false, 0},
    {"__div08s", Kind::Div, 1, true, 0},
    {"__mod08u", Kind::Mod, 1, false, 0},
    {"__mod08s", Kind::Mod, 1, true, 0},
    {"__div16u", Kind::Div, 2, false, 0},
    {"__div16s", Kind::Div, 2, true, 0},
    {"__mod16u", Kind::Mod, 2, false, 0},
    {"__mod16s", Kind::Mod, 2, true, 0},
    {"__div24u", Kind::Div, 3, false, 0},
    {"__div24s", Kind::Div, 3, true, 0},
    {"__mod24u", Kind::Mod, 3, false, 0},
    {"__mod24s", Kind::Mod, 3, true, 0},
    {"__div32u", Kind::Div, 4, false, 0},
    {"__div32s", Kind::Div, 4, true, 0},
    {"__mod32u", Kind::Mod, 4, false, 0},
    {"__mod32s", Kind::Mod, 4, true, 0},
    {"__mul16", Kind::Mul, 2, false, 0},
    {"__mul24", Kind::Mul, 3, false, 0},
    {"__mul32", Kind::Mul, 4, false, 0},
    {"__addFP", Kind::FloatOp, 4, false, '+'},
    {"__subFP", Kind::FloatOp, 4, false, '-'},
    {"__mulFP", Kind::FloatOp, 4, false, '*'},
    {"__divFP", Kind::FloatOp, 4, false, '/'},
    {"__castFP32", Kind::FloatToInt, 4, false, 0},
    {"__castFP24", Kind::FloatToInt, 3, false, 0},
    {"__castFP16", Kind::FloatToInt, 2, false, 0},
    {"__castFP08", Kind::FloatToInt, 1, false, 0},
    {"__cast32sFP", Kind::IntToFloat, 4, true, 0},
    {"__cast24sFP", Kind::IntToFloat, 3, true, 0},
    {"__cast16sFP", Kind::IntToFloat, 2, true, 0},
    {"__cast08sFP", Kind::IntToFloat, 1, true, 0},
    {"__cast32uFP", Kind::IntToFloat, 4, false, 0},
    {"__cast24uFP", Kind::IntToFloat, 3, false, 0},
    {"__cast16uFP", Kind::IntToFloat, 2, false, 0},
    {"__cast08uFP", Kind::IntToFloat, 1, false, 0},
    {"__ltFP", Kind::FloatCompare, 4, false, '<'},
    {"__gtFP", Kind::FloatCompare, 4, false, '>'},
    {"__eqFP", Kind::FloatCompare, 4, false, '='},
    {"__pow2x16", Kind::Pow2, 2, false, 0},
};

// Sign-extends an n-byte value.
int64_t s_extend(uint32_t value, int bytes) {
  int bits = 8 * bytes;
  uint64_t sign = uint64_t{1} << (bits - 1);
  uint64_t v = value & ((uint64_t{1} << bits) - 1);
  return static_cast<int64_t>(v ^ sign) - static_cast<int64_t>(sign);
}

uint32_t s_mask(int bytes) { return bytes >= 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1; }

// Division and remainder of n-byte operands. Signed division truncates
// towards zero and a remainder takes the dividend's sign, as C does. Cases C
// leaves undefined get fixed values: a division by zero gives all ones (-1
// signed) and a remainder by zero the dividend; the most negative value
// divided by -1 wraps to itself, its remainder is 0.
uint32_t s_divide(const Routine &r, uint32_t left, uint32_t right) {
  uint32_t mask = s_mask(r.bytes);
  left &= mask;
  right &= mask;
  if (right == 0)
    return r.kind == Kind::Div ? mask : left;
  if (r.is_signed) {
    int64_t a = s_extend(left, r.bytes), b = s_extend(right, r.bytes);
    int64_t result = r.kind == Kind::Div ? a / b : a % b;
    return static_cast<uint32_t>(result) & mask;
  }
  return (r.kind == Kind::Div ? left / right : left % right) & mask;
}

// Conversion of a float to an n-byte integer: truncated towards zero, kept
// when it fits the signed or the unsigned range of the width. NaN and values
// outside both ranges, which C leaves undefined, give 0.
uint32_t s_float_to_int(float f, int bytes) {
  if (std::isnan(f))
    return 0;
  double t = std::trunc(static_cast<double>(f));
  double top = std::ldexp(1.0, 8 * bytes);
  if (t >= top || t < -top / 2)
    return 0;
  return static_cast<uint32_t>(static_cast<int64_t>(t)) & s_mask(bytes);
}

// Float operations with the host's IEEE single-precision arithmetic (round
// to nearest even); a division by zero gives the IEEE infinity or NaN.
float s_float_op(char op, float a, float b) {
  volatile float x = a, y = b;
  switch (op) {
  case '+':
    return x + y;
  case '-':
    return x - y;
  case '*':
    return x * y;
  default:
    return x / y;
  }
}

// Overwrites the registers a routine may change with junk.
void s_scramble(Core &core, Junk &junk, bool keep_w, bool keep_prod) {
  if (!keep_w)
    core.set_w(junk.next());
  core.set_status(junk.next());
  if (!keep_prod)
    core.set_prod(static_cast<uint16_t>(junk.next() << 8 | junk.next()));
}

// Replaces `taken` stack bytes below FSR1 by the `left` bytes of `result`
// and moves FSR1 above them; bytes freed by a shrinking stack become junk.
void s_replace(Core &core, Junk &junk, int taken, int left, uint32_t result) {
  uint32_t fsr1 = core.fsr(1);
  uint32_t start = fsr1 - taken;
  core.poke_value(start, left, result);
  for (int i = left; i < taken; ++i)
    core.poke(start + i, junk.next());
  core.set_fsr(1, static_cast<uint16_t>(start + left));
}

void s_run(const Routine &r, Core &core, Junk &junk, std::string &failure) {
  if (r.kind == Kind::Pow2) {
    // 1 shifted left by W; a count of 16 or more, which leaves no bit in 16,
    // gives 0.
    uint8_t count = core.w();
    core.set_prod(count < 16 ? static_cast<uint16_t>(1u << count) : 0);
    s_scramble(core, junk, false, true);
    return;
  }
  int n = r.bytes;
  int taken = r.kind == Kind::Div || r.kind == Kind::Mod || r.kind == Kind::Mul ? 2 * n
              : r.kind == Kind::FloatOp || r.kind == Kind::FloatCompare         ? 8
              : r.kind == Kind::IntToFloat                                      ? n
                                                                                : 4;
  uint32_t fsr1 = core.fsr(1);
  if (fsr1 < static_cast<uint32_t>(taken)) {
    failure = "FSR1 is below the routine's operands";
    return;
  }
  switch (r.kind) {
  case Kind::Div:
  case Kind::Mod:
  case Kind::Mul: {
    uint32_t left = core.peek_value(fsr1 - n, n), right = core.peek_value(fsr1 - 2 * n, n);
    uint32_t result = r.kind == Kind::Mul ? (left * right) & s_mask(n) : s_divide(r, left, right);
    s_replace(core, junk, taken, n, result);
    break;
  }
  case Kind::IntToFloat: {
    uint32_t value = core.peek_value(fsr1 - n, n);
    float f = r.is_signed ? static_cast<float>(s_extend(value, n)) : static_cast<float>(value);
    s_replace(core, junk, taken, 4, float_bits(f));
    break;
  }
  case Kind::FloatToInt: {
    float f = bits_float(core.peek_value(fsr1 - 4, 4));
    s_replace(core, junk, taken, n, s_float_to_int(f, n));
    break;
  }
  case Kind::FloatOp: {
    float left = bits_float(core.peek_value(fsr1 - 4, 4)), right = bits_float(core.peek_value(fsr1 - 8, 4));
    s_replace(core, junk, taken, 4, float_bits(s_float_op(r.op, left, right)));
    break;
  }
  case Kind::FloatCompare: {
    // NaN compares false, as in C.
    float left = bits_float(core.peek_value(fsr1 - 4, 4)), right = bits_float(core.peek_value(fsr1 - 8, 4));
    bool result = r.op == '<' ? left < right : r.op == '>' ? left > right : left == right;
    s_replace(core, junk, taken, 0, 0);
    core.set_w(result ? 1 : 0);
    s_scramble(core, junk, true, false);
    return;
  }
  case Kind::Pow2:
    break;
  }
  s_scramble(core, junk, false, false);
}

// ---- The traditional build's library, through its register block.

// Byte offsets in the block: A from __AARGB7 (= __REMB3) up to __AARGB0
// and __AEXP, B from __BARGB3 up to __BEXP, then __TEMP, __TEMPB0-3 and
// __FPFLAGS.
constexpr uint32_t kAargb0 = 7, kAexp = 8, kBargb0 = 12, kBexp = 13, kTemp = 14, kFpflags = 19;

// The address of the low byte of an n-byte value in a group whose register
// 0 lies at offset `zero` (registers of higher numbers below it).
uint32_t s_low_byte(uint32_t zero, int n) { return kMathData + zero + 1 - static_cast<uint32_t>(n); }

constexpr Routine s_library[] = {
    {"FXM1616U", Kind::Mul, 2, false, 0},
    {"FXM2424U", Kind::Mul, 3, false, 0},
    {"FXM3232", Kind::Mul, 4, false, 0},
    {"FXD1616S", Kind::Div, 2, true, 0},
    {"FXD1616U", Kind::Div, 2, false, 0},
    {"FXD2424S", Kind::Div, 3, true, 0},
    {"FXD2424U", Kind::Div, 3, false, 0},
    {"FXD3232S", Kind::Div, 4, true, 0},
    {"FXD3232U", Kind::Div, 4, false, 0},
    {"FPA32", Kind::FloatOp, 4, false, '+'},
    {"FPS32", Kind::FloatOp, 4, false, '-'},
    {"FPM32", Kind::FloatOp, 4, false, '*'},
    {"FPD32", Kind::FloatOp, 4, false, '/'},
    {"TALTB32", Kind::FloatCompare, 4, false, '<'},
    {"TAGTB32", Kind::FloatCompare, 4, false, '>'},
    {"TAEQB32", Kind::FloatCompare, 4, false, '='},
    {"FLO0832U", Kind::IntToFloat, 1, false, 0},
    {"FLO0832S", Kind::IntToFloat, 1, true, 0},
    {"FLO1632U", Kind::IntToFloat, 2, false, 0},
    {"FLO1632S", Kind::IntToFloat, 2, true, 0},
    {"FLO2432U", Kind::IntToFloat, 3, false, 0},
    {"FLO2432S", Kind::IntToFloat, 3, true, 0},
    {"FLO3232U", Kind::IntToFloat, 4, false, 0},
    {"FLO3232S", Kind::IntToFloat, 4, true, 0},
    {"INT3208", Kind::FloatToInt, 1, false, 0},
    {"INT3216", Kind::FloatToInt, 2, false, 0},
    {"INT3224", Kind::FloatToInt, 3, false, 0},
    {"INT3232", Kind::FloatToInt, 4, false, 0},
    {"FXD0808S", Kind::Div, 1, true, 0},
    {"FXD0808U", Kind::Div, 1, false, 0},
    {"FXM1616S", Kind::Mul, 2, true, 0},
    {"pow2x16", Kind::Pow2, 2, false, 0},
};

// The remainder the library leaves: |a| mod |b| with the quotient's sign
// (the dividend when b is 0).
uint32_t s_library_remainder(const Routine &r, uint32_t a, uint32_t b) {
  uint32_t mask = s_mask(r.bytes);
  if ((b & mask) == 0)
    return a & mask;
  if (!r.is_signed)
    return (a & mask) % (b & mask);
  int64_t x = s_extend(a, r.bytes), y = s_extend(b, r.bytes);
  int64_t rest = (x < 0 ? -x : x) % (y < 0 ? -y : y);
  return static_cast<uint32_t>((x < 0) != (y < 0) ? -rest : rest) & mask;
}

// Runs one library routine on the register block; `defined` collects the
// bytes of the A block that hold a result.
void s_run_library(const Routine &r, Core &core, Junk &junk) {
  if (r.kind == Kind::Pow2) {
    // The same as the support library's: W in, PRODH:PRODL out, the block
    // untouched.
    std::string failure;
    s_run(r, core, junk, failure);
    return;
  }
  int n = r.bytes;
  bool defined[kAexp + 1] = {};
  auto put = [&](uint32_t address, int bytes, uint64_t value) {
    for (int i = 0; i < bytes; ++i) {
      core.poke(address + i, static_cast<uint8_t>(value >> (8 * i)));
      if (address + i - kMathData <= kAexp)
        defined[address + i - kMathData] = true;
    }
  };
  // A float lies from register 2 of its group, an integer from register n-1.
  bool float_a = r.kind == Kind::FloatOp || r.kind == Kind::FloatCompare || r.kind == Kind::FloatToInt;
  bool float_b = r.kind == Kind::FloatOp || r.kind == Kind::FloatCompare;
  uint32_t a_low = s_low_byte(kAargb0, float_a ? 3 : n);
  uint32_t b_low = s_low_byte(kBargb0, float_b ? 3 : n);
  uint32_t a = core.peek_value(a_low, float_a ? 4 : n), b = core.peek_value(b_low, float_b ? 4 : n);
  bool keep_w = false;
  switch (r.kind) {
  case Kind::Mul:
    // A signed product is the product of the sign-extended operands; its
    // low n bytes are the unsigned product's.
    put(s_low_byte(kAargb0, 2 * n), 2 * n,
        r.is_signed ? static_cast<uint64_t>(s_extend(a, n) * s_extend(b, n)) : static_cast<uint64_t>(a) * b);
    break;
  case Kind::Div: {
    put(a_low, n, s_divide(r, a, b));
    put(s_low_byte(kAargb0 - 4, n), n, s_library_remainder(r, a, b));
    break;
  }
  case Kind::IntToFloat: {
    // The host's conversion rounds to nearest.
    float f = r.is_signed ? static_cast<float>(s_extend(a, n)) : static_cast<float>(a);
    put(s_low_byte(kAargb0, 3), 4, float_bits(f));
    break;
  }
  case Kind::FloatToInt:
    put(s_low_byte(kAargb0, n), n, s_float_to_int(bits_float(a), n));
    break;
  case Kind::FloatCompare: {
    // 1 when the relation holds (NaN never does, -0.0 equals 0.0); otherwise
    // a junk value other than 1, so code that tests for 0 fails.
    float x = bits_float(a), y = bits_float(b);
    bool holds = r.op == '<' ? x < y : r.op == '>' ? x > y : x == y;
    uint8_t other = junk.next();
    core.set_w(holds ? 1 : other == 1 ? 0 : other);
    keep_w = true;
    break;
  }
  default:
    put(a_low, 4, float_bits(s_float_op(r.op, bits_float(a), bits_float(b))));
    break;
  }
  for (uint32_t i = 0; i <= kAexp; ++i)
    if (!defined[i])
      core.poke(kMathData + i, junk.next());
  for (uint32_t i = kAexp + 1; i < kFpflags; ++i)
    core.poke(kMathData + i, junk.next());
  core.set_bsr(junk.next() & 0x0F);
  s_scramble(core, junk, keep_w, false);
}

// A trap of either build's table.
struct Found {
  const Routine *routine;
  bool library;
};

Found s_find(const std::string &name) {
  for (const Routine &r : s_routines) {
    if (name == r.name)
      return {&r, false};
  }
  for (const Routine &r : s_library) {
    if (name == r.name)
      return {&r, true};
  }
  return {nullptr, false};
}

// The trap's action for a routine of either table.
Core::TrapFn s_trap(Found found, std::shared_ptr<Junk> junk) {
  const Routine *routine = found.routine;
  if (found.library)
    return [routine, junk](Core &c, std::string &) { s_run_library(*routine, c, *junk); };
  return [routine, junk](Core &c, std::string &failure) { s_run(*routine, c, *junk, failure); };
}

} // namespace

const std::vector<std::string> &math_routine_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Routine &r : s_routines)
      out.push_back(r.name);
    return out;
  }();
  return names;
}

const std::vector<std::string> &library_routine_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Routine &r : s_library)
      out.push_back(r.name);
    return out;
  }();
  return names;
}

const std::map<std::string, uint32_t> &math_register_addresses() {
  static const std::map<std::string, uint32_t> addresses = [] {
    std::map<std::string, uint32_t> out;
    for (uint32_t k = 0; k < 8; ++k)
      out["__AARGB" + std::to_string(k)] = kMathData + kAargb0 - k;
    for (uint32_t m = 0; m < 4; ++m)
      out["__REMB" + std::to_string(m)] = kMathData + kAargb0 - 4 - m;
    out["__AEXP"] = kMathData + kAexp;
    for (uint32_t k = 0; k < 4; ++k)
      out["__BARGB" + std::to_string(k)] = kMathData + kBargb0 - k;
    out["__BEXP"] = kMathData + kBexp;
    out["__TEMP"] = kMathData + kTemp;
    for (uint32_t k = 0; k < 4; ++k)
      out["__TEMPB" + std::to_string(k)] = kMathData + kTemp + 1 + k;
    out["__FPFLAGS"] = out["__FPFLAGSbits"] = kMathData + kFpflags;
    return out;
  }();
  return addresses;
}

bool install_math_trap(Core &core, const std::string &name, uint32_t address, uint32_t seed) {
  Found found = s_find(name);
  if (!found.routine)
    return false;
  core.set_trap(address, name, s_trap(found, std::make_shared<Junk>(Junk{seed ? seed : 1})));
  return true;
}

std::map<std::string, uint32_t> install_math_traps(Core &core, uint32_t base, uint32_t seed) {
  std::map<std::string, uint32_t> addresses;
  auto junk = std::make_shared<Junk>(Junk{seed ? seed : 1});
  uint32_t address = base & ~1u;
  for (const std::vector<std::string> *names : {&math_routine_names(), &library_routine_names()}) {
    for (const std::string &name : *names) {
      core.set_trap(address, name, s_trap(s_find(name), junk));
      addresses[name] = address;
      address += 2;
    }
  }
  return addresses;
}

} // namespace sim
