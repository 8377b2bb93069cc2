// C programs over structures, bit fields and switch statements, compiled
// into objects and run on the bench with random and edge inputs: members of
// every width read and written in structures in access RAM, banked RAM, the
// stack frame, behind a pointer and in program memory; bit fields of widths
// 1 to 7 at every bit offset, signed and unsigned, read into bytes and
// tested, in the same places; switch statements on 8- to 32-bit values that
// must reach the right case or the default. Each output must hold what C
// gives in the compiler's dialect.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim_programs.h"

namespace sim {
namespace {

// ------------------------------------------------------------ members

const char *const kMembers =
    "struct S { unsigned char a; int b; unsigned char c[3]; short long d; long e; };\n"
    "struct S g;\n"
    "#pragma udata access fast\nnear struct S n;\n#pragma udata\n"
    "rom struct S t = { 0x11, 0x2233, { 0x44, 0x55, 0x66 }, 0x778899, 0x0A0B0C0DL };\n"
    "unsigned char a, c;\nint b;\nshort long d;\nlong e;\n";

program s_members(const char *name, const char *body) {
  return {name,
          std::string(kMembers) + "unsigned char ra, rc, ta, tc;\nint rb, tb;\nshort long rd, td;\nlong re, te;\n"
                                  "void f(void)\n{\n" + body + "}\n",
          {{"a", 1}, {"b", 2}, {"c", 1}, {"d", 3}, {"e", 4}},
          {{"ra", 1}, {"rb", 2}, {"rc", 1}, {"rd", 3}, {"re", 4}, {"ta", 1}, {"tb", 2}, {"tc", 1}, {"td", 3},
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
      s_members("frame.c", "    struct S l;\n    l.a = a;\n    l.b = b;\n    l.c[1] = c;\n    l.d = d;\n    l.e = e;\n"
                           "    ra = l.a;\n    rb = l.b;\n    rc = l.c[1];\n    rd = l.d;\n    re = l.e;\n"
                           "    ta = t.a;\n    tb = t.b;\n    tc = t.c[1];\n    td = t.d;\n    te = t.e;\n"),
      s_members("pointer.c", "    struct S *p;\n    const rom struct S *q;\n    p = &g;\n    q = &t;\n"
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
              uint32_t v = where == place::rom ? s_rom_byte(f, static_cast<int>(in.at("i") & 3)) : in.at("s" + id);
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

// ------------------------------------------------------------ switches

// A switch on a value of `bytes` bytes held as `type`, with cases at the
// edges of each byte, and the case it reaches (or the default, 0) as the
// result; every third round tries a case value itself.
program s_switch_program(const char *name, const char *type, int bytes, std::vector<uint32_t> cases,
                         bool with_default) {
  std::string text = std::string(type) + " v;\n";
  text += "unsigned char r;\nvoid f(void)\n{\n    r = 0xEE;\n    switch (v) {\n";
  for (size_t i = 0; i < cases.size(); i++)
    text += "    case " + std::to_string(cases[i]) + "u:\n        r = " + std::to_string(i + 1) + ";\n        break;\n";
  if (with_default)
    text += "    default:\n        r = 0;\n";
  text += "    }\n}\n";
  uint32_t mask = bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1;
  return {name, text, {{"v", bytes}}, {{"r", 1}},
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
                s_switch_program("s32.c", "unsigned long", 4, {0, 0x80000000u, 0xFFFFFFFFu, 0x01020304, 0xFF00FF00u},
                                 false)},
               64, 40);
}

}  // namespace
}  // namespace sim
