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
  int bytes;    // integer width in bytes
  bool is_signed;
  char op;      // '+', '-', '*', '/' for float operations; '<', '>', '=' for compares
};

constexpr Routine s_routines[] = {
    {"__div08u", Kind::Div, 1, false, 0},  {"__div08s", Kind::Div, 1, true, 0},
    {"__mod08u", Kind::Mod, 1, false, 0},  {"__mod08s", Kind::Mod, 1, true, 0},
    {"__div16u", Kind::Div, 2, false, 0},  {"__div16s", Kind::Div, 2, true, 0},
    {"__mod16u", Kind::Mod, 2, false, 0},  {"__mod16s", Kind::Mod, 2, true, 0},
    {"__div24u", Kind::Div, 3, false, 0},  {"__div24s", Kind::Div, 3, true, 0},
    {"__mod24u", Kind::Mod, 3, false, 0},  {"__mod24s", Kind::Mod, 3, true, 0},
    {"__div32u", Kind::Div, 4, false, 0},  {"__div32s", Kind::Div, 4, true, 0},
    {"__mod32u", Kind::Mod, 4, false, 0},  {"__mod32s", Kind::Mod, 4, true, 0},
    {"__mul16", Kind::Mul, 2, false, 0},   {"__mul24", Kind::Mul, 3, false, 0},
    {"__mul32", Kind::Mul, 4, false, 0},   {"__addFP", Kind::FloatOp, 4, false, '+'},
    {"__subFP", Kind::FloatOp, 4, false, '-'}, {"__mulFP", Kind::FloatOp, 4, false, '*'},
    {"__divFP", Kind::FloatOp, 4, false, '/'}, {"__castFP32", Kind::FloatToInt, 4, false, 0},
    {"__castFP24", Kind::FloatToInt, 3, false, 0}, {"__castFP16", Kind::FloatToInt, 2, false, 0},
    {"__castFP08", Kind::FloatToInt, 1, false, 0}, {"__cast32sFP", Kind::IntToFloat, 4, true, 0},
    {"__cast24sFP", Kind::IntToFloat, 3, true, 0}, {"__cast16sFP", Kind::IntToFloat, 2, true, 0},
    {"__cast08sFP", Kind::IntToFloat, 1, true, 0}, {"__cast32uFP", Kind::IntToFloat, 4, false, 0},
    {"__cast24uFP", Kind::IntToFloat, 3, false, 0}, {"__cast16uFP", Kind::IntToFloat, 2, false, 0},
    {"__cast08uFP", Kind::IntToFloat, 1, false, 0}, {"__ltFP", Kind::FloatCompare, 4, false, '<'},
    {"__gtFP", Kind::FloatCompare, 4, false, '>'}, {"__eqFP", Kind::FloatCompare, 4, false, '='},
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
  if (right == 0) return r.kind == Kind::Div ? mask : left;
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
  if (std::isnan(f)) return 0;
  double t = std::trunc(static_cast<double>(f));
  double top = std::ldexp(1.0, 8 * bytes);
  if (t >= top || t < -top / 2) return 0;
  return static_cast<uint32_t>(static_cast<int64_t>(t)) & s_mask(bytes);
}

// Float operations with the host's IEEE single-precision arithmetic (round
// to nearest even); a division by zero gives the IEEE infinity or NaN.
float s_float_op(char op, float a, float b) {
  volatile float x = a, y = b;
  switch (op) {
  case '+': return x + y;
  case '-': return x - y;
  case '*': return x * y;
  default: return x / y;
  }
}

// Overwrites the registers a routine may change with junk.
void s_scramble(Core &core, Junk &junk, bool keep_w, bool keep_prod) {
  if (!keep_w) core.set_w(junk.next());
  core.set_status(junk.next());
  if (!keep_prod) core.set_prod(static_cast<uint16_t>(junk.next() << 8 | junk.next()));
}

// Replaces `taken` stack bytes below FSR1 by the `left` bytes of `result`
// and moves FSR1 above them; bytes freed by a shrinking stack become junk.
void s_replace(Core &core, Junk &junk, int taken, int left, uint32_t result) {
  uint32_t fsr1 = core.fsr(1);
  uint32_t start = fsr1 - taken;
  core.poke_value(start, left, result);
  for (int i = left; i < taken; ++i) core.poke(start + i, junk.next());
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
            : r.kind == Kind::FloatOp || r.kind == Kind::FloatCompare ? 8
            : r.kind == Kind::IntToFloat ? n : 4;
  uint32_t fsr1 = core.fsr(1);
  if (fsr1 < static_cast<uint32_t>(taken)) {
    failure = "FSR1 is below the routine's operands";
    return;
  }
  switch (r.kind) {
  case Kind::Div: case Kind::Mod: case Kind::Mul: {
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
  case Kind::Pow2: break;
  }
  s_scramble(core, junk, false, false);
}

const Routine *s_find(const std::string &name) {
  for (const Routine &r : s_routines) {
    if (name == r.name) return &r;
  }
  return nullptr;
}

}  // namespace

const std::vector<std::string> &math_routine_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Routine &r : s_routines) out.push_back(r.name);
    return out;
  }();
  return names;
}

bool install_math_trap(Core &core, const std::string &name, uint32_t address, uint32_t seed) {
  const Routine *routine = s_find(name);
  if (!routine) return false;
  auto junk = std::make_shared<Junk>(Junk{seed ? seed : 1});
  core.set_trap(address, name, [routine, junk](Core &c, std::string &failure) {
    s_run(*routine, c, *junk, failure);
  });
  return true;
}

std::map<std::string, uint32_t> install_math_traps(Core &core, uint32_t base, uint32_t seed) {
  std::map<std::string, uint32_t> addresses;
  auto junk = std::make_shared<Junk>(Junk{seed ? seed : 1});
  uint32_t address = base & ~1u;
  for (const Routine &r : s_routines) {
    const Routine *routine = &r;
    core.set_trap(address, r.name, [routine, junk](Core &c, std::string &failure) {
      s_run(*routine, c, *junk, failure);
    });
    addresses[r.name] = address;
    address += 2;
  }
  return addresses;
}

}  // namespace sim
