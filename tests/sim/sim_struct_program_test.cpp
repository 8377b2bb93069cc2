// C programs over structures, bit fields and switch statements, compiled
// into objects and run on the bench with random and edge inputs: members of
// every width read and written in structures in access RAM, banked RAM, the
// stack frame, behind a pointer and in program memory; bit fields of widths
// 1 to 7 at every bit offset, signed and unsigned, read into bytes and
// tested, in the same places, and given W, constants and other bits,
// stepped and divided in all but program memory; switch statements on 8- to
// 32-bit values that must reach the right case or the default. Each output
// must hold what C gives in the compiler's dialect.
#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "sim_programs.h"

namespace sim {
namespace {

// ------------------------------------------------------------ members

const char *const kMembers = "struct S { unsigned char a; int b; unsigned char c[3]; short long d; long e; };\n"
                             "struct S g;\n"
                             "#pragma udata access fast\nnear struct S n;\n#pragma udata\n"
                             "rom struct S t = { 0x11, 0x2233, { 0x44, 0x55, 0x66 }, 0x778899, 0x0A0B0C0DL };\n"
                             "unsigned char a, c;\nint b;\nshort long d;\nlong e;\n";

program s_members(const char *name, const char *body) {
  return {name,
          std::string(kMembers) +
              "unsigned char ra, rc, ta, tc;\nint rb, tb;\nshort long rd, td;\nlong re, te;\n"
              "void f(void)\n{\n" +
              body + "}\n",
          {{"a", 1}, {"b", 2}, {"c", 1}, {"d", 3}, {"e", 4}},
          {{"ra", 1},
           {"rb", 2},
           {"rc", 1},
           {"rd", 3},
           {"re", 4},
           {"ta", 1},
           {"tb", 2},
           {"tc", 1},
           {"td", 3},
           {"te", 4}},
          [](const values &in) {
            return values{{"ra", in.at("a")}, {"rb", in.at("b")}, {"rc", in.at("c")}, {"rd", in.at("d")},
                          {"re", in.at("e")}, {"ta", 0x11},       {"tb", 0x2233},     {"tc", 0x55},
                          {"td", 0x778899},   {"te", 0x0A0B0C0D}};
          }};
}

const std::vector<program> &member_programs() {
  static const std::vector<program> all = {
      s_members("banked.c", "    g.a = a;\n    g.b = b;\n    g.c[1] = c;\n    g.d = d;\n    g.e = e;\n"
                            "    ra = g.a;\n    rb = g.b;\n    rc = g.c[1];\n    rd = g.d;\n    re = g.e;\n"
                            "    ta = t.a;\n    tb = t.b;\n    tc = t.c[1];\n    td = t.d;\n    te = t.e;\n"),
      s_members("access.c", "    n.a = a;\n    n.b = b;\n    n.c[1] = c;\n    n.d = d;\n    n.e = e;\n"
                            "    ra = n.a;\n    rb = n.b;\n    rc = n.c[1];\n    rd = n.d;\n    re = n.e;\n"
                            "    ta = t.a;\n    tb = t.b;\n    tc = t.c[1];\n    td = t.d;\n    te = t.e;\n"),
      s_members("frame.c",
                "    struct S l;\n    l.a = a;\n    l.b = b;\n    l.c[1] = c;\n    l.d = d;\n    l.e = e;\n"
                "    ra = l.a;\n    rb = l.b;\n    rc = l.c[1];\n    rd = l.d;\n    re = l.e;\n"
                "    ta = t.a;\n    tb = t.b;\n    tc = t.c[1];\n    td = t.d;\n    te = t.e;\n"),
      s_members("pointer.c",
                "    struct S *p;\n    const rom struct S *q;\n    p = &g;\n    q = &t;\n"
                "    p->a = a;\n    p->b = b;\n    p->c[1] = c;\n    p->d = d;\n    p->e = e;\n"
                "    ra = p->a;\n    rb = p->b;\n    rc = p->c[1];\n    rd = p->d;\n    re = p->e;\n"
                "    ta = q->a;\n    tb = q->b;\n    tc = q->c[1];\n    td = q->d;\n    te = q->e;\n"),
  };
  return all;
}

TEST(SimStructs, MembersReadAndWriteTheValuesCGives) { run_programs(member_programs(), 62, 12); }

// ------------------------------------------------------------ bit fields

// Where the structures of a bit-field program lie.
enum class place { banked, access, frame, pointer, rom };

// One field: width w at bit offset b, signed or not.
struct field {
  int w, b;
  bool is_signed;
};

std::vector<field> s_fields() {
  std::vector<field> all;
  for (int w = 1; w <= 7; w++)
    for (int b = 0; b + w <= 8; b++)
      for (bool is_signed : {false, true})
        all.push_back({w, b, is_signed});
  return all;
}

// The value C reads from the field in byte v, as an unsigned char.
uint32_t s_read(const field &f, uint32_t v) {
  uint32_t x = (v >> f.b) & ((1u << f.w) - 1);
  if (f.is_signed && (x >> (f.w - 1)))
    x |= ~((1u << f.w) - 1);
  return x & 0xFF;
}

// The byte of entry j of a program-memory table (the bits above the field
// are 0, as the initializer leaves them).
uint32_t s_rom_byte(const field &f, int j) { return (j * 0x5B + 0x2C) & ((1u << (f.b + f.w)) - 1); }

// A program that reads every field of the table in the place: each into a
// byte, and each one-bit field also tested and negated in conditions and
// read through its logical not.
// Only the fields from `first` up to `last` (not included) of the table.
program s_field_program(place where, size_t first, size_t last) {
  std::vector<field> fields = s_fields();
  std::string text, body, locals;
  std::vector<global> inputs, outputs;
  for (size_t i = first; i < last; i++) {
    const field &f = fields[i];
    std::string id = std::to_string(i), type = "struct F" + id;
    text += type + " { ";
    if (f.b)
      text += "unsigned int p : " + std::to_string(f.b) + "; ";
    text += std::string(f.is_signed ? "signed" : "unsigned") + " int x : " + std::to_string(f.w) + "; };\n";
    std::string object = "s" + id, read = "s" + id + ".x";
    if (where == place::rom) {
      text += "rom " + type + " s" + id + "[4] = { ";
      for (int j = 0; j < 4; j++) {
        uint32_t v = s_rom_byte(f, j);
        text += "{ ";
        if (f.b)
          text += std::to_string(v & ((1u << f.b) - 1)) + ", ";
        text += std::to_string(static_cast<int32_t>(s_read(f, v) << 24) >> 24) + " }, ";
      }
      text += "};\n";
      read = "s" + id + "[i & 3].x";
    } else {
      if (where == place::access)
        text += "#pragma udata access fast\nnear " + type + " " + object + ";\n#pragma udata\n";
      else
        text += type + " " + object + ";\n";
      inputs.push_back({object, 1});
      if (where == place::frame) {
        locals += "    " + type + " l" + id + ";\n";
        body += "    l" + id + " = s" + id + ";\n";
        read = "l" + id + ".x";
      } else if (where == place::pointer) {
        text += type + " *p" + id + ";\n";
        body += "    p" + id + " = &s" + id + ";\n";
        read = "p" + id + "->x";
      }
    }
    text += "unsigned char r" + id + ";\n";
    outputs.push_back({"r" + id, 1});
    body += "    r" + id + " = " + read + ";\n";
    if (f.w == 1) {
      text += "unsigned char t" + id + ", n" + id + ";\n";
      outputs.push_back({"t" + id, 1});
      outputs.push_back({"n" + id, 1});
      body += "    t" + id + " = 0;\n    if (" + read + ")\n        t" + id + " |= 1;\n    if (!" + read +
              ")\n        t" + id + " |= 2;\n    n" + id + " = !" + read + ";\n";
    }
  }
  if (where == place::rom) {
    text += "unsigned char i;\n";
    inputs.push_back({"i", 1});
  }
  text += "void f(void)\n{\n" + locals + body + "}\n";
  return {"fields.c", text, inputs, outputs, [fields, where, first, last](const values &in) {
            values out;
            for (size_t i = first; i < last; i++) {
              const field &f = fields[i];
              std::string id = std::to_string(i);
              uint32_t v = where == place::rom ? s_rom_byte(f, static_cast<int>(in.at("i") & 3))
                                               : in.at("s" + id);
              uint32_t x = s_read(f, v);
              out["r" + id] = x;
              if (f.w == 1) {
                out["t" + id] = x ? 1 : 2;
                out["n" + id] = x ? 0 : 1;
              }
            }
            return out;
          }};
}

// The table in parts of 14 fields, each a program of its own.
void s_run_fields(place where) {
  size_t count = s_fields().size();
  for (size_t first = 0; first < count; first += 14) {
    SCOPED_TRACE(first);
    run_programs({s_field_program(where, first, std::min(first + 14, count))}, 63, 10);
  }
}

TEST(SimStructs, BitFieldsInBankedRamReadAndTestAsCSays) { s_run_fields(place::banked); }
TEST(SimStructs, BitFieldsInAccessRamReadAndTestAsCSays) { s_run_fields(place::access); }
TEST(SimStructs, BitFieldsInTheFrameReadAndTestAsCSays) { s_run_fields(place::frame); }
TEST(SimStructs, BitFieldsBehindAPointerReadAndTestAsCSays) { s_run_fields(place::pointer); }
TEST(SimStructs, BitFieldsInProgramMemoryReadAndTestAsCSays) { s_run_fields(place::rom); }

// ------------------------------------------------------------ field stores

// What a store program does to every field.
enum class store_op { from_w, constant, from_bit, step, divide };

// The field's byte v with the field set to x (cut to its width).
uint32_t s_with_field(const field &f, uint32_t v, uint32_t x) {
  uint32_t m = ((1u << f.w) - 1) << f.b;
  return (v & ~m & 0xFF) | ((x << f.b) & m);
}

// The value C gives a field that has been stored x, as an unsigned char.
uint32_t s_stored(const field &f, uint32_t x) { return s_read(f, (x << f.b) & 0xFF); }

// Which step a program takes on t for field i: 0 t--, 1 ++t, 2 t++ as
// values, 3 t++ as a statement. The value of a step of a signed one-bit
// field is not taken: the rules choose the condition classes for it, which
// read -1 as 1.
int s_step_kind(const field &f, size_t i) { return f.is_signed && f.w == 1 ? 3 : static_cast<int>(i % 3); }

// A program that stores into every field of the table in the place (banked,
// access, frame through a local copy, or behind a pointer), once with the
// value unused and once used; outputs each structure's byte and each value.
program s_store_program(place where, store_op op, size_t first, size_t last) {
  std::vector<field> fields = s_fields();
  std::string text, body, locals;
  std::vector<global> inputs = {{"v", 1}, {"d", 1}, {"u", 1}}, outputs;
  text +=
      "unsigned char v, d;\nstruct U { unsigned int a : 1; unsigned int b : 1; signed int c : 1; unsigned int e : 5; } u;\n";
  for (size_t i = first; i < last; i++) {
    const field &f = fields[i];
    if (op == store_op::from_bit && f.w != 1)
      continue;
    std::string id = std::to_string(i), type = "struct F" + id;
    text += type + " { ";
    if (f.b)
      text += "unsigned int p : " + std::to_string(f.b) + "; ";
    text += std::string(f.is_signed ? "signed" : "unsigned") + " int x : " + std::to_string(f.w) + "; };\n";
    if (where == place::access)
      text += "#pragma udata access fast\nnear " + type + " s" + id + ", t" + id + ";\n#pragma udata\n";
    else
      text += type + " s" + id + ", t" + id + ";\n";
    inputs.push_back({"s" + id, 1});
    inputs.push_back({"t" + id, 1});
    outputs.push_back({"s" + id, 1});
    outputs.push_back({"t" + id, 1});
    outputs.push_back({"r" + id, 1});
    text += "unsigned char r" + id + ";\n";
    std::string s = "s" + id + ".x", t = "t" + id + ".x";
    if (where == place::frame) {
      locals += "    " + type + " ls" + id + ", lt" + id + ";\n";
      body += "    ls" + id + " = s" + id + ";\n    lt" + id + " = t" + id + ";\n";
      s = "ls" + id + ".x";
      t = "lt" + id + ".x";
    } else if (where == place::pointer) {
      text += type + " *ps" + id + ", *pt" + id + ";\n";
      body += "    ps" + id + " = &s" + id + ";\n    pt" + id + " = &t" + id + ";\n";
      s = "ps" + id + "->x";
      t = "pt" + id + "->x";
    }
    int k = static_cast<int>((i * 37 + 11) & 0xFF);
    switch (op) {
    case store_op::from_w:
      body += "    " + s + " = v;\n    r" + id + " = (" + t + " = v + 3);\n";
      break;
    case store_op::constant:
      body += "    " + s + " = " + std::to_string(k) + ";\n    r" + id + " = (" + t + " = " +
              std::to_string(k >> 1) + ");\n";
      break;
    case store_op::from_bit:
      body += "    " + s + " = u.b;\n    r" + id + " = (" + t + " = !u.a);\n";
      break;
    case store_op::step:
      body += (i % 2 ? "    " + s + "++;\n" : "    --" + s + ";\n");
      if (s_step_kind(f, i) == 3)
        body += "    " + t + "++;\n    r" + id + " = 0;\n";
      else
        body += "    r" + id + " = " +
                (s_step_kind(f, i) == 0   ? t + "--"
                 : s_step_kind(f, i) == 1 ? "++" + t
                                          : t + "++") +
                ";\n";
      break;
    case store_op::divide:
      body += "    " + s + " /= d;\n    " + t + " %= d;\n    r" + id + " = 0;\n";
      break;
    }
    if (where == place::frame)
      body += "    s" + id + " = ls" + id + ";\n    t" + id + " = lt" + id + ";\n";
  }
  text += "void f(void)\n{\n" + locals + body + "}\n";
  auto expected = [fields, op, first, last](const values &in) {
    values out;
    uint32_t v = in.at("v"), d = in.at("d"), u = in.at("u");
    for (size_t i = first; i < last; i++) {
      const field &f = fields[i];
      if (op == store_op::from_bit && f.w != 1)
        continue;
      std::string id = std::to_string(i);
      uint32_t s = in.at("s" + id), t = in.at("t" + id), r = 0;
      int32_t sx = static_cast<int8_t>(s_read(f, s)), tx = static_cast<int8_t>(s_read(f, t));
      if (!f.is_signed) {
        sx &= 0xFF;
        tx &= 0xFF;
      }
      uint32_t k = (i * 37 + 11) & 0xFF;
      switch (op) {
      case store_op::from_w:
        s = s_with_field(f, s, v);
        t = s_with_field(f, t, v + 3);
        r = s_stored(f, v + 3);
        break;
      case store_op::constant:
        s = s_with_field(f, s, k);
        t = s_with_field(f, t, k >> 1);
        r = s_stored(f, k >> 1);
        break;
      case store_op::from_bit:
        s = s_with_field(f, s, (u >> 1) & 1);
        t = s_with_field(f, t, !(u & 1));
        r = s_stored(f, !(u & 1));
        break;
      case store_op::step: {
        s = s_with_field(f, s, static_cast<uint32_t>(sx + (i % 2 ? 1 : -1)));
        int32_t dt = s_step_kind(f, i) == 0 ? -1 : 1;
        uint32_t nt = static_cast<uint32_t>(tx + dt);
        int kind = s_step_kind(f, i);
        r = kind == 3 ? 0 : kind == 1 ? s_stored(f, nt) : static_cast<uint32_t>(tx) & 0xFF;
        t = s_with_field(f, t, nt);
        break;
      }
      case store_op::divide:
        // Without integer promotion a field (a char of its signedness) and
        // an unsigned char meet as unsigned chars.
        s = s_with_field(f, s, s_read(f, s) / d);
        t = s_with_field(f, t, s_read(f, t) % d);
        r = 0;
        break;
      }
      out["s" + id] = s;
      out["t" + id] = t;
      out["r" + id] = r;
    }
    return out;
  };
  // A divisor of 0 is undefined.
  auto defined = [](values &in) {
    if (in.at("d") == 0)
      in["d"] = 3;
  };
  return {"stores.c", text, inputs, outputs, expected, defined};
}

// Each store into every field of the table in one place, in parts of 14
// fields: one test per place and store.
class SimFieldStores : public ::testing::TestWithParam<std::tuple<place, store_op>> {};

TEST_P(SimFieldStores, LeaveCsValuesInTheFieldAndTheRestOfItsByte) {
  auto [where, op] = GetParam();
  size_t count = s_fields().size();
  for (size_t first = 0; first < count; first += 14) {
    SCOPED_TRACE(first);
    run_programs({s_store_program(where, op, first, std::min(first + 14, count))}, 65, 6);
  }
}

INSTANTIATE_TEST_SUITE_P(
    PlacesAndStores, SimFieldStores,
    ::testing::Combine(::testing::Values(place::banked, place::access, place::frame, place::pointer),
                       ::testing::Values(store_op::from_w, store_op::constant, store_op::from_bit, store_op::step,
                                         store_op::divide)));

// A bit copied from the byte a pointer addresses into the same byte (read
// before the destination bit is cleared), and a field behind a pointer whose
// address is a product given a value that is used (W kept across the
// product).
TEST(SimStructs, StoresThroughPointersKeepTheirSource) {
  program aliases = {
      "aliases.c",
      "struct B { unsigned int a : 1; unsigned int b : 1; signed int c : 3; unsigned int d : 3; };\n"
      "struct T { unsigned char pad[2]; unsigned int c : 3; signed int d : 4; };\n"
      "struct B s;\nstruct B *p;\nstruct T arr[4];\nunsigned char i, v, r1, r2;\n"
      "void f(void)\n{\n    p = &s;\n    s.a = p->a;\n    s.b = !p->b;\n    r1 = (arr[i & 3].d = v);\n"
      "    r2 = arr[i & 3].d;\n}\n",
      {{"s", 1}, {"i", 1}, {"v", 1}},
      {{"s", 1}, {"r1", 1}, {"r2", 1}},
      [](const values &in) {
        uint32_t d = in.at("v") & 0xF;
        d = d & 8 ? d | 0xF0 : d;
        return values{{"s", in.at("s") ^ 2}, {"r1", d}, {"r2", d}};
      }};
  run_programs({aliases}, 66, 20);
}

// ------------------------------------------------------------ switches

// A switch on a value of `bytes` bytes held as `type`, with cases at the
// edges of each byte, and the case it reaches (or the default, 0) as the
// result; every third round tries a case value itself.
program s_switch_program(const char *name, const char *type, int bytes, std::vector<uint32_t> cases,
                         bool with_default) {
  std::string text = std::string(type) + " v;\n";
  text += "unsigned char r;\nvoid f(void)\n{\n    r = 0xEE;\n    switch (v) {\n";
  for (size_t i = 0; i < cases.size(); i++)
    text += "    case " + std::to_string(cases[i]) + "u:\n        r = " + std::to_string(i + 1) +
            ";\n        break;\n";
  if (with_default)
    text += "    default:\n        r = 0;\n";
  text += "    }\n}\n";
  uint32_t mask = bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1;
  return {name,
          text,
          {{"v", bytes}},
          {{"r", 1}},
          [cases, with_default, mask](const values &in) {
            uint32_t v = in.at("v") & mask;
            for (size_t i = 0; i < cases.size(); i++)
              if ((cases[i] & mask) == v)
                return values{{"r", static_cast<uint32_t>(i + 1)}};
            return values{{"r", with_default ? 0u : 0xEEu}};
          },
          [cases, mask](values &in) {
            uint32_t pick = in.at("v") % (3 * static_cast<uint32_t>(cases.size() + 1));
            if (pick < cases.size())
              in["v"] = cases[pick] & mask;
          }};
}

TEST(SimStructs, SwitchesReachTheRightCaseOrTheDefault) {
  run_programs({s_switch_program("s8.c", "unsigned char", 1, {0, 1, 2, 3, 0x7F, 0x80, 0xFF}, true),
                s_switch_program("s8n.c", "unsigned char", 1, {5, 0}, false),
                s_switch_program("s16.c", "unsigned int", 2, {0, 1, 0xFF, 0x100, 0x1200, 0xFF00, 0xFFFF}, true),
                s_switch_program("s24.c", "unsigned short long", 3, {0, 0x10000, 0xFF, 0xFFFFFF, 0x123456}, true),
                s_switch_program("s32.c", "unsigned long", 4,
                                 {0, 0x80000000u, 0xFFFFFFFFu, 0x01020304, 0xFF00FF00u}, false)},
               64, 40);
}

} // namespace
} // namespace sim
