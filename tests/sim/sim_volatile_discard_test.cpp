// A volatile object whose value is dropped is still read: `v;`, `(void)v;`,
// either operand of a comma, the arm of a conditional statement and a cast
// of v to another type read each byte of v exactly once, at every width,
// wherever v lies (the access bank, banked and far data, program memory
// near and far, a frame slot, behind a pointer to volatile, a member of a
// volatile structure, an element of its array member, a plain object read
// through a volatile lvalue), and a bit field of a volatile structure reads
// the byte that holds it, under both compilers with and without the
// optimizer; the bench counts the reads. The same discards of objects that
// are not volatile write no instruction at all.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "coff/coff.h"
#include "sim_compile.h"
#include "sim_loader.h"

namespace sim {
namespace {

struct Width {
  const char *type;
  int size;
  const char *init;        // an initializer for one in program memory
  const char *declaration; // the type's own, or nothing
};

const Width kWidths[] = {
    {"unsigned char", 1, "1", ""}, {"int", 2, "1", ""},
    {"short long", 3, "1", ""},    {"long", 4, "1", ""},
    {"float", 4, "1", ""},         {"struct W", 6, "{ 1 }", "struct W { long a; int b; };\n"},
};

// Where the object lies. Each text may name T (the type), I (an
// initializer) and Q (the qualifier: "volatile", or nothing for the twin
// without it).
struct Place {
  const char *name;
  const char *globals; // file-scope declarations
  const char *locals;  // declarations at the head of each function
  const char *setup;   // statements before the discard (no read of the object)
  const char *object;  // the expression that names the object
  const char *symbol;  // the symbol whose bytes it is (at `offset`), or "" for q's pointee
  int offset;
  bool program;         // in program memory: read by table reads
  int skipped;          // bytes just below the object that must stay unread
  bool pointer = false; // reached through a pointer, whose load a discard keeps
  int element = 0;      // the object is this element of an array of T (at offset + element * size)
  int bytes = 0;        // the bytes read, when not T's (a bit field's byte); such a place ignores T
  // The twin without volatile keeps code of its own (left as it is): the
  // field's structure reached through FSR0 or TBLPTR.
  bool plain_keeps_code = false;
};

// A structure with bit fields: g and h share byte 1 (bits 0..3 and 4).
#define BITS "struct B { unsigned char pad; unsigned char g : 4; unsigned char h : 1; };\n"


const Place kPlaces[] = {
    {"access", "#pragma udata access acc\nnear Q T v;\n#pragma udata\n", "", "", "v", "v", 0, false, 0},
    {"banked", "Q T v;\n", "", "", "v", "v", 0, false, 0},
    {"far", "far Q T v;\n", "", "", "v", "v", 0, false, 0},
    {"rom", "rom Q T v = I;\n", "", "", "v", "v", 0, true, 0},
    {"far rom", "far rom Q T v = I;\n", "", "", "v", "v", 0, true, 0},
    {"frame", "Q T *q;\n", "    Q T l;\n", "    q = &l;\n", "l", "", 0, false, 0},
    {"pointer", "Q T t;\nQ T *p;\n", "", "    p = &t;\n", "*p", "t", 0, false, 0, true},
    {"rom pointer", "rom Q T t = I;\nrom Q T *p;\n", "", "    p = &t;\n", "*p", "t", 0, true, 0, true},
    {"member", "struct S { unsigned char pad; T m; };\nQ struct S s;\n", "", "", "s.m", "s", 1, false, 1},
    {"member through a pointer", "struct S { unsigned char pad; T m; };\nQ struct S s;\nQ struct S *ps;\n", "",
     "    ps = &s;\n", "ps->m", "s", 1, false, 1, true},
    {"volatile lvalue", "T n0;\n", "", "", "*(Q T *)&n0", "n0", 0, false, 0},
    // The array-to-pointer conversion of an array member keeps the
    // structure's qualifier on the element.
    {"array member element", "struct S { unsigned char pad; T a[2]; };\nQ struct S s;\n", "", "", "s.a[1]", "s",
     1, false, 1, false, 1},
    {"far array member element", "struct S { unsigned char pad; T a[2]; };\nfar Q struct S s;\n", "", "",
     "s.a[1]", "s", 1, false, 1, false, 1},
    {"rom array member element", "struct S { unsigned char pad; T a[2]; };\nrom Q struct S s = { 1 };\n", "", "",
     "s.a[1]", "s", 1, true, 1, false, 1},
    {"array member element through a pointer",
     "struct S { unsigned char pad; T a[2]; };\nQ struct S s;\nQ struct S *ps;\nunsigned char i;\n", "",
     "    ps = &s;\n    i = 1;\n", "ps->a[i]", "s", 1, false, 0, true, 1},
    {"bit field", BITS "Q struct B b;\n", "", "", "b.g", "b", 1, false, 1, false, 0, 1},
    {"one-bit field", BITS "Q struct B b;\n", "", "", "b.h", "b", 1, false, 1, false, 0, 1},
    {"far bit field", BITS "far Q struct B b;\n", "", "", "b.g", "b", 1, false, 1, false, 0, 1},
    {"rom bit field", BITS "rom Q struct B b = { 1, 2, 1 };\n", "", "", "b.g", "b", 1, true, 1, false, 0, 1,
     true},
    {"frame bit field", BITS "Q struct B *q;\n", "    Q struct B l;\n", "    q = &l;\n", "l.g", "", 1, false, 1,
     false, 0, 1, true},
    {"bit field through a pointer", BITS "Q struct B b;\nQ struct B *pb;\n", "", "    pb = &b;\n", "pb->h", "b",
     1, false, 1, true, 0, 1},
};

// A place of a bit field runs with the first width only.
bool s_runs(const Place &place, const Width &width) { return place.bytes == 0 || &width == &kWidths[0]; }

int s_size(const Place &place, const Width &width) { return place.bytes != 0 ? place.bytes : width.size; }

// How the value is dropped; E is the object. Without E the form keeps
// only its own code.
struct Form {
  const char *name;
  const char *with;
  const char *without;
  bool cast = false; // a cast of a scalar, whose twin without volatile may keep the conversion's code
};

const Form kForms[] = {
    {"statement", "    E;\n", ""},
    {"void cast", "    (void)E;\n", ""},
    {"comma left", "    E, m = 1;\n", "    m = 1;\n"},
    {"comma right", "    m = 1, E;\n", "    m = 1;\n"},
    {"conditional arm", "    c ? (void)E : (void)0;\n", "    c ? (void)0 : (void)0;\n"},
    {"narrowing cast", "    (unsigned char)E;\n", "", true},
    {"widening cast", "    (unsigned long)E;\n", "", true},
    {"cast to float", "    (float)E;\n", "", true},
    {"cast under a void cast", "    (void)(int)E;\n", "", true},
    {"cast as a comma's left", "    (long)E, m = 1;\n", "    m = 1;\n", true},
    {"cast of a comma's value", "    (signed char)(m = 1, E);\n", "    m = 1;\n", true},
};

// A cast takes a scalar only.
bool s_applies(const Form &form, const Width &width) { return !form.cast || *width.declaration == '\0'; }

std::string s_replace(std::string text, const std::string &from, const std::string &to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// A unit's text with its placeholders filled in, after the type's own
// declaration.
std::string s_fill(const std::string &text, const Width &width, bool is_volatile) {
  std::string filled = s_replace(text, "Q ", is_volatile ? "volatile " : "");
  filled = s_replace(filled, "I", width.init);
  return width.declaration + s_replace(filled, "T", width.type);
}

// The unit of one place and width: function f<k> drops the object in form
// k, and g<k> is the same function without the object.
std::string s_unit(const Place &place, const Width &width, bool is_volatile) {
  std::string text = std::string("unsigned char c, m;\n") + place.globals;
  for (size_t k = 0; k < std::size(kForms); ++k) {
    if (!s_applies(kForms[k], width))
      continue;
    for (bool with_object : {true, false}) {
      text += std::string("void ") + (with_object ? "f" : "g") + std::to_string(k) + "(void)\n{\n" +
              place.locals + place.setup;
      text += with_object ? s_replace(kForms[k].with, "E", place.object) : kForms[k].without;
      text += "}\n";
    }
  }
  return s_fill(text, width, is_volatile);
}

struct Options {
  Mode mode;
  std::vector<std::string> args;
  // Integer promotion is on: a plain char's dropped value is still
  // converted, and read (left as it is).
  bool promotes = false;
};

// Without the optimizer, with far program-memory pointers, with the frame
// in more than one bank or its locals made static, and with integer
// promotion (which converts a comma's char value).
const Options kOptions[] = {
    {Mode::extended, {}},
    {Mode::extended, {"-O-"}},
    {Mode::extended, {"-ml"}},
    {Mode::extended, {"-ls"}},
    {Mode::extended, {"-Oi+"}, true},
    {Mode::traditional, {}},
    {Mode::traditional, {"-O-"}},
    {Mode::traditional, {"-ml"}},
    {Mode::traditional, {"-scs"}},
    {Mode::traditional, {"-Oi+"}, true},
};

// The plain twin of a place keeps code (and reads) of its own.
bool s_plain_kept(const Options &options, const Place &place, const Width &width) {
  return place.plain_keeps_code || (options.promotes && s_size(place, width) == 1);
}

std::string s_options_name(const Options &o) {
  std::string name = compiler_of(o.mode);
  for (const std::string &a : o.args)
    name += " " + a;
  return name;
}

// Where byte 0 of the object lies after f<k> ran.
uint32_t s_object_address(ObjectBench &bench, const Place &place, const Width &width) {
  uint32_t offset = static_cast<uint32_t>(place.offset + place.element * s_size(place, width));
  if (*place.symbol == '\0') {
    uint32_t q = bench.loaded().address("q");
    return (bench.core().peek(q) | static_cast<uint32_t>(bench.core().peek(q + 1)) << 8) + offset;
  }
  return bench.loaded().address(place.symbol) + offset;
}

uint32_t s_reads(ObjectBench &bench, const Place &place, uint32_t address) {
  return place.program ? bench.core().table_reads(address) : bench.core().data_reads(address);
}

// The reads of each byte of the object (and of the bytes below it that
// must stay unread) that a call of `function` makes.
std::vector<uint32_t> s_call_reads(ObjectBench &bench, const Place &place, const Width &width,
                                   const std::string &function, const std::string &unit) {
  bench.core().clear_reads();
  CallResult r = bench.call(function);
  EXPECT_TRUE(r.ok()) << function << ": " << stop_name(r.run.stop) << " " << r.problem << "\n" << unit;
  uint32_t at = s_object_address(bench, place, width);
  std::vector<uint32_t> reads;
  for (int i = -place.skipped; i < s_size(place, width); ++i)
    reads.push_back(s_reads(bench, place, at + static_cast<uint32_t>(i)));
  return reads;
}

// Each byte of a volatile object is read once more by f<k> than by g<k>
// (which reads it only where the frame's set-up does), a plain object's
// bytes no more, and the bytes below it no more either.
class SimVolatileDiscard : public ::testing::TestWithParam<Options> {};

TEST_P(SimVolatileDiscard, EachByteOfADroppedVolatileObjectIsReadOnce) {
  const Options &options = GetParam();
  for (const Place &place : kPlaces)
    for (const Width &width : kWidths)
      for (bool is_volatile : {true, false}) {
        if (!s_runs(place, width) || (!is_volatile && s_plain_kept(options, place, width)))
          continue;
        SCOPED_TRACE(s_options_name(options) + ", " + place.name + ", " + width.type +
                     (is_volatile ? "" : ", not volatile"));
        TempDir dir;
        std::string unit = s_unit(place, width, is_volatile);
        Compilation c = compile_c(dir, "v.c", unit, options.args, options.mode);
        ASSERT_EQ(c.status, 0) << c.output << unit;
        ObjectBench bench(load_options_for(options.mode), 1, options.mode);
        bench.load(c.object_path);
        for (size_t k = 0; k < std::size(kForms); ++k) {
          // A plain object's conversion may still be computed (and read
          // it) where its value is dropped: only the volatile one is counted.
          if (!s_applies(kForms[k], width) || (kForms[k].cast && !is_volatile))
            continue;
          // The conditional reads in the arm it takes, and only there.
          bool conditional = std::string(kForms[k].name) == "conditional arm";
          for (int taken = 1; taken >= (conditional ? 0 : 1); --taken) {
            SCOPED_TRACE(std::string(kForms[k].name) + (taken ? "" : ", arm not taken"));
            bench.set_global("c", 1, static_cast<uint32_t>(taken));
            std::vector<uint32_t> base = s_call_reads(bench, place, width, "g" + std::to_string(k), unit);
            std::vector<uint32_t> reads = s_call_reads(bench, place, width, "f" + std::to_string(k), unit);
            for (size_t i = 0; i < reads.size(); ++i) {
              int byte = static_cast<int>(i) - place.skipped;
              // FSR0 steps through a plain structure by MOVF POSTINC0, F,
              // which reads the byte below the member.
              if (byte < 0 && place.pointer && !is_volatile)
                continue;
              uint32_t more = is_volatile && byte >= 0 ? static_cast<uint32_t>(taken) : 0;
              EXPECT_EQ(reads[i], base[i] + more) << "byte " << byte << "\n" << unit;
            }
          }
        }
      }
}

// Where its value is used, such an element is volatile too: two reads of
// it in a row read each of its bytes twice, named or through a pointer.
TEST_P(SimVolatileDiscard, AUsedElementOfAVolatileArrayMemberIsReadEachTime) {
  const Options &options = GetParam();
  for (const Width &width : {kWidths[0], kWidths[1], kWidths[3]})
    for (const char *object : {"s.a[1]", "ps->a[1]", "ps->a[i]"}) {
      SCOPED_TRACE(s_options_name(options) + ", " + width.type + ", " + object);
      std::string unit = s_replace("struct S { unsigned char pad; T a[2]; };\nvolatile struct S s;\n"
                                   "volatile struct S *ps;\nunsigned char i;\nT x, y;\n"
                                   "void f(void)\n{\n    x = E;\n    y = E;\n}\n",
                                   "T", width.type);
      unit = s_replace(unit, "E", object);
      TempDir dir;
      Compilation c = compile_c(dir, "u.c", unit, options.args, options.mode);
      ASSERT_EQ(c.status, 0) << c.output << unit;
      ObjectBench bench(load_options_for(options.mode), 1, options.mode);
      bench.load(c.object_path);
      uint32_t s = bench.loaded().address("s");
      bench.set_global("ps", 2, s);
      bench.set_global("i", 1, 1);
      bench.core().clear_reads();
      CallResult r = bench.call("f");
      ASSERT_TRUE(r.ok()) << stop_name(r.run.stop) << " " << r.problem << "\n" << unit;
      for (int i = 0; i < width.size; ++i)
        EXPECT_EQ(bench.core().data_reads(s + 1 + static_cast<uint32_t>(width.size + i)), 2u)
            << "byte " << i << "\n"
            << unit;
    }
}

// FSR0 steps to a member of a volatile structure without reading (and
// writing back) the byte below it, with the carry into FSR0H where the
// member starts a page, for loads, stores and compound assignments of a
// member and of a bit field; the byte below keeps its value.
TEST_P(SimVolatileDiscard, AStepToAVolatileMemberLeavesTheByteBelowAlone) {
  const Options &options = GetParam();
  struct Case {
    const char *body;
    uint8_t x;     // x after the call, or the member's byte
    bool member_x; // x is the member's byte after the call
  };
  const Case kCases[] = {
      {"x = ps->m;", 0x3C, false}, {"ps->m = x;", 0x05, true},       {"ps->m += x;", 0x41, true},
      {"x = pq->g;", 0x0C, false}, {"pq->g = x;", 0x35, true},       {"pq->g += x;", 0x31, true},
      {"x = pq->h;", 0x03, false}, {"x = ps->m == 0x3C;", 1, false}, {"ps->m;", 0x05, false},
  };
  std::string unit = "struct S { unsigned char pad; unsigned char m; };\n"
                     "struct Q { unsigned char pad; unsigned char g : 4; unsigned char h : 4; };\n"
                     "volatile struct S *ps;\nvolatile struct Q *pq;\nunsigned char x;\n";
  for (size_t k = 0; k < std::size(kCases); ++k)
    unit += "void f" + std::to_string(k) + "(void)\n{\n    " + kCases[k].body + "\n}\n";
  TempDir dir;
  Compilation c = compile_c(dir, "u.c", unit, options.args, options.mode);
  ASSERT_EQ(c.status, 0) << c.output << unit;
  ObjectBench bench(load_options_for(options.mode), 1, options.mode);
  bench.load(c.object_path);
  for (uint32_t below : {0x2FFu, 0x280u})
    for (size_t k = 0; k < std::size(kCases); ++k) {
      SCOPED_TRACE(s_options_name(options) + ", " + kCases[k].body + ", at " + std::to_string(below));
      for (const char *name : {"ps", "pq", "x"}) {
        uint32_t at = bench.loaded().address(name);
        ASSERT_TRUE(at + 2 <= below || at > below + 1) << name;
      }
      bench.set_global("ps", 2, below);
      bench.set_global("pq", 2, below);
      bench.set_global("x", 1, 0x05);
      bench.core().poke(below, 0xA5);
      bench.core().poke(below + 1, 0x3C);
      bench.core().clear_reads();
      CallResult r = bench.call("f" + std::to_string(k));
      ASSERT_TRUE(r.ok()) << stop_name(r.run.stop) << " " << r.problem << "\n" << unit;
      EXPECT_EQ(bench.core().data_reads(below), 0u);
      EXPECT_EQ(bench.core().peek(below), 0xA5);
      uint8_t got = kCases[k].member_x ? bench.core().peek(below + 1)
                                       : bench.core().peek(bench.loaded().address("x"));
      EXPECT_EQ(got, kCases[k].x);
    }
}

struct coff_deleter {
  void operator()(coff_file_t *f) const { coff_free(f); }
};

// The bytes of the object's code sections.
std::vector<uint8_t> s_code(const std::string &object_path) {
  std::unique_ptr<coff_file_t, coff_deleter> f(coff_read(object_path.c_str()));
  std::vector<uint8_t> code;
  if (!f)
    return code;
  for (const coff_section_t &scn : f->sections)
    if (getScnType(&scn.header) == COFF_SCN_CODE)
      code.insert(code.end(), scn.data.begin(), scn.data.end());
  return code;
}

// The code of f<k> and g<k> in the units with and without the dropped
// object.
std::string s_twin(const Place &place, const Width &width, bool with_object) {
  std::string text = std::string("unsigned char c, m;\n") + place.globals;
  for (size_t k = 0; k < std::size(kForms); ++k) {
    if (!s_applies(kForms[k], width) || kForms[k].cast)
      continue;
    text += "void f" + std::to_string(k) + "(void)\n{\n" + place.locals + place.setup;
    text += with_object ? s_replace(kForms[k].with, "E", place.object) : kForms[k].without;
    text += "}\n";
  }
  return s_fill(text, width, false);
}

// An object named directly leaves nothing of its discard; one reached
// through a pointer keeps the pointer's load, as every discarded value
// keeps the code that computes it.
TEST_P(SimVolatileDiscard, ADroppedObjectThatIsNotVolatileWritesNoInstruction) {
  const Options &options = GetParam();
  for (const Place &place : kPlaces)
    for (const Width &width : kWidths) {
      if (place.pointer || s_plain_kept(options, place, width) || !s_runs(place, width))
        continue;
      SCOPED_TRACE(s_options_name(options) + ", " + place.name + ", " + width.type);
      TempDir dir;
      std::string with = s_twin(place, width, true);
      std::string without = s_twin(place, width, false);
      Compilation a = compile_c(dir, "a.c", with, options.args, options.mode);
      Compilation b = compile_c(dir, "b.c", without, options.args, options.mode);
      ASSERT_EQ(a.status, 0) << a.output << with;
      ASSERT_EQ(b.status, 0) << b.output << without;
      std::vector<uint8_t> code = s_code(a.object_path);
      EXPECT_FALSE(code.empty());
      EXPECT_EQ(code, s_code(b.object_path)) << with;
    }
}

INSTANTIATE_TEST_SUITE_P(Options, SimVolatileDiscard, ::testing::ValuesIn(kOptions));

} // namespace
} // namespace sim
