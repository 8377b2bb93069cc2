// Expressions translated by krcc-extended: the statement trees of -x for
// small functions, the diagnostics of the operators, and the operations a
// trivial operand removes.
#include <string>
#include <vector>

#include "compile_run.h"
#include "run_program.h"
#include "gtest/gtest.h"

namespace {

// The -x dump of the statement `y = <expr>;` in a function after the
// declarations, without the line numbers (so that two dumps compare).
std::string s_tree_of(const std::string &declarations, const std::string &expr,
                      std::vector<std::string> args = {}) {
  args.push_back("-x");
  RunResult r = compile_text(declarations + "\nvoid f(void) {\n y = " + expr + ";\n}\n", args);
  EXPECT_EQ(r.status, 0) << expr << "\n" << r.out;
  std::string out = r.out;
  std::string tree;
  size_t at = out.find("I_BFUNCT\n");
  if (at == std::string::npos)
    return out;
  at = out.find('\n', at) + 1;
  size_t end = out.rfind('\n', out.find("I_LABEL(___return")) + 1;
  for (size_t line = at; line < end;) {
    size_t next = out.find('\n', line);
    std::string text = out.substr(line, next - line);
    size_t colon = text.find(": ");
    tree += (colon == std::string::npos ? text : text.substr(colon + 2)) + "\n";
    line = next + 1;
  }
  // The first line is the parameters' I_NOP.
  if (tree.rfind("I_NOP\n", 0) == 0)
    tree.erase(0, 6);
  return tree;
}

TEST(TranslateExpressions, CharArithmeticStaysEightBitUnlessPromotionIsOn) {
  const std::string decl = "char a, b, y;";
  std::string off = s_tree_of(decl, "a + b");
  EXPECT_NE(off.find("I_cop8(B_ADD)"), std::string::npos) << off;
  EXPECT_EQ(off.find("I_C8TO16"), std::string::npos) << off;

  std::string on = s_tree_of(decl, "a + b", {"-Oi+"});
  EXPECT_NE(on.find("I_C16TO8\n        I_cop16(B_ADD)\n            I_C8TO16S\n"), std::string::npos) << on;
  // The truth type follows the switch: char without promotion, int with it.
  std::string compare_off = s_tree_of("char a, b; int y;", "a < b");
  EXPECT_NE(compare_off.find("    I_C8TO16S\n        I_LT8S\n"), std::string::npos) << compare_off;
  std::string compare_on = s_tree_of("char a, b; int y;", "a < b", {"-Oi+"});
  EXPECT_NE(compare_on.find("\n    I_LT16S\n"), std::string::npos) << compare_on;
}

TEST(TranslateExpressions, GoldenTrees) {
  struct Case {
    const char *decl;
    const char *expr;
    const char *tree; // the whole statement's tree
  } cases[] = {
      {"int y;", "1 + 2", "I_MOV16\n    I_IND16RAM16\n        I_IDRAM16(y)\n    I_CNST16(3)\n"},
      {"int a[4]; int y;", "sizeof a", "I_MOV16\n    I_IND16RAM16\n        I_IDRAM16(y)\n    I_CNST16(8)\n"},
      {"int a[4]; int y;", "sizeof(a + 0)", "I_MOV16\n    I_IND16RAM16\n        I_IDRAM16(y)\n    I_CNST16(2)\n"},
      {"int a[4]; int y;", "sizeof(0, a)", "I_MOV16\n    I_IND16RAM16\n        I_IDRAM16(y)\n    I_CNST16(2)\n"},
      {"char a[sizeof(int) * 3]; int y;", "sizeof a",
       "I_MOV16\n    I_IND16RAM16\n        I_IDRAM16(y)\n    I_CNST16(6)\n"},
      {"int a[10]; char b[sizeof a / sizeof a[0] + (1 ? 2 : x)]; int y;", "sizeof b",
       "I_MOV16\n    I_IND16RAM16\n        I_IDRAM16(y)\n    I_CNST16(12)\n"},
      {"unsigned char y;", "-(unsigned char)200",
       "I_MOV8\n    I_IND8RAM16\n        I_IDRAM16(y)\n    I_CNST8(56)\n"},
      {"int a[4]; int y;", "a[1]",
       "I_MOV16\n    I_IND16RAM16\n        I_IDRAM16(y)\n    I_IND16RAM16\n"
       "        I_cop16(B_ADD)\n            I_IDRAM16(a)\n            I_CNST16(2)\n"},
      {"unsigned char x; unsigned char y;", "__builtin_ittype(x)",
       "I_MOV8\n    I_IND8RAM16\n        I_IDRAM16(y)\n    I_CNST8(16)\n"},
      {"long x; unsigned char y;", "__builtin_ittype(x)",
       "I_MOV8\n    I_IND8RAM16\n        I_IDRAM16(y)\n    I_CNST8(3)\n"},
      {"float x; unsigned char y;", "__builtin_ittype(x)",
       "I_MOV8\n    I_IND8RAM16\n        I_IDRAM16(y)\n    I_CNST8(11)\n"},
      {"int *x; unsigned char y;", "__builtin_ittype(x)",
       "I_MOV8\n    I_IND8RAM16\n        I_IDRAM16(y)\n    I_CNST8(33)\n"},
      {"int *p; int *y;", "p + 3",
       "I_MOV16\n    I_IND16RAM16\n        I_IDRAM16(y)\n    I_cop16(B_ADD)\n"
       "        I_IND16RAM16\n            I_IDRAM16(p)\n        I_CNST16(6)\n"},
      {"int x; int y;", "&x == 0",
       "I_MOV16\n    I_IND16RAM16\n        I_IDRAM16(y)\n    I_C8TO16S\n        I_LNOT\n"
       "            I_TST8\n                I_TST16\n                    I_IDRAM16(x)\n"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(s_tree_of(c.decl, c.expr), c.tree) << c.decl << " / " << c.expr;
}

TEST(TranslateExpressions, TrivialOperandsLeaveNoOperation) {
  const std::string decl = "int x, y; int g(void); volatile int v;";
  std::string plain = s_tree_of(decl, "x");
  for (const char *expr : {"x * 1", "1 * x", "x / 1", "x + 0", "0 + x", "x - 0", "x & 0xFFFF", "(0 ? y : x)",
                           "(5 ? x : y)", "(0, x)", "+x"})
    EXPECT_EQ(s_tree_of(decl, expr), plain) << expr;
  std::string zero = s_tree_of(decl, "0");
  EXPECT_EQ(s_tree_of(decl, "x * 0"), zero);
  EXPECT_NE(s_tree_of(decl, "g() * 0").find("I_MUL16S"), std::string::npos);
  EXPECT_NE(s_tree_of(decl, "0 - x").find("I_MUL16S"), std::string::npos);
  // 0 || x tests x; 0 && x is the constant 0 and x is gone; x || 1 keeps x.
  std::string lor = s_tree_of("char x, y;", "0 || x");
  EXPECT_NE(lor.find("I_TST8"), std::string::npos) << lor;
  EXPECT_EQ(lor.find("I_LOR"), std::string::npos) << lor;
  EXPECT_EQ(s_tree_of("char x, y;", "0 && x"), s_tree_of("char x, y;", "0"));
  std::string keep = s_tree_of("char x, y;", "x || 1");
  EXPECT_NE(keep.find("I_RIGHT"), std::string::npos) << keep;
  EXPECT_NE(s_tree_of("char x, y;", "x || y").find("I_LOR"), std::string::npos);
}

TEST(TranslateExpressions, CompoundAssignmentsAndShiftsOfZero) {
  struct Case {
    const char *stmt;
    const char *present; // an operator the tree must hold, or null
    const char *absent;  // an operator it must not hold, or null
    int warning;         // a diagnostic expected once, or 0
  } cases[] = {
      {"v <<= 0;", "I_SHL16A", nullptr, 0},
      {"x <<= 0;", nullptr, "I_SHL16A", 2060},
      {"x = x << 0;", nullptr, "I_SHL16", 2060},
      {"v += 0;", "I_cop16A", nullptr, 0},
      {"x += 0;", nullptr, "I_cop16A", 0},
      {"v -= 0;", nullptr, "I_SUB16A", 0},
      {"x ^= 0;", nullptr, "I_cop16A", 0},
      {"x /= u;", "I_DIV16AU", nullptr, 0},
      {"x /= (unsigned char)u;", "I_DIV16AS", nullptr, 0},
      {"x *= 0;", "I_MOV16", "I_MUL16AS", 0},
      {"x = -u;", "I_MUL16", nullptr, 2059},
      {"p += 2;", "I_CNST16(4)", nullptr, 0},
      {"x = p - q;", "I_DIV16S", nullptr, 0},
      {"x = c - d;", "I_SUB16", "I_DIV16", 0},
  };
  const std::string decl = "int x; volatile int v; unsigned u; int *p, *q; char *c, *d;\n";
  for (const Case &c : cases) {
    RunResult r = compile_text(decl + "void f(void) { " + c.stmt + " }\n", {"-x", "-w3"});
    EXPECT_EQ(r.status, 0) << c.stmt << r.out;
    std::string out = r.out;
    size_t body = out.find("I_BFUNCT");
    std::string tree = body == std::string::npos ? out : out.substr(body);
    if (c.present != nullptr) {
      EXPECT_NE(tree.find(c.present), std::string::npos) << c.stmt << tree;
    }
    if (c.absent != nullptr) {
      EXPECT_EQ(tree.find(c.absent), std::string::npos) << c.stmt << tree;
    }
    if (c.warning != 0) {
      EXPECT_EQ(count_message(r.out, c.warning), 1) << c.stmt << r.out;
    }
  }
}

TEST(TranslateExpressions, ArgumentsFollowTheDialect) {
  const std::string decl = "int printf(const rom char *, ...); int g(int, ...);\n"
                           "int one(int); int *ptr(int *); char c; float fl;\n";
  struct Case {
    const char *call;
    const char *argument; // the argument node the call must hold, or null
    int number;           // a diagnostic expected once, or 0
  } cases[] = {
      {"printf(\"%d\", c);", "I_ARG16\n", 0},
      {"g(1, c);", "I_ARG8\n", 0},
      {"one(1, 2);", nullptr, 1204},
      {"ptr(fl);", nullptr, 1146},
      {"ptr(5);", nullptr, 2054},
      {"one(one(1));", "I_ARG16\n", 0},
      {"undeclared(1);", "I_CALL16", 2058},
  };
  for (const Case &c : cases) {
    RunResult r = compile_text(decl + "void f(void) { " + c.call + " }\n", {"-x", "-w3"});
    std::string out = r.out;
    if (c.argument != nullptr) {
      // The last argument of the call is listed first in the dump's tree.
      size_t call = out.find("I_CALL");
      ASSERT_NE(call, std::string::npos) << c.call << r.out;
      EXPECT_NE(out.find(c.argument, call), std::string::npos) << c.call << r.out;
    }
    if (c.number != 0)
      EXPECT_EQ(count_message(out, c.number), 1) << c.call << r.out;
    else
      EXPECT_EQ(out.find("["), std::string::npos) << c.call << r.out;
  }
  // printf's char argument is widened; another variadic function's is not.
  RunResult widened = compile_text(decl + "void f(void) { printf(\"\", c); }\n", {"-x"});
  EXPECT_NE(widened.out.find("I_ARG16\n"), std::string::npos) << widened.out;
  EXPECT_NE(widened.out.find("I_C8TO16"), std::string::npos) << widened.out;
  RunResult narrow = compile_text(decl + "void f(void) { g(1, c); }\n", {"-x"});
  EXPECT_EQ(narrow.out.find("I_C8TO16"), std::string::npos) << narrow.out;
}

TEST(TranslateExpressions, Diagnostics) {
  const std::string decl = "int x, y, a[3]; int *p; char *cp; const char *ccp; void *vp; float fl; unsigned u;\n"
                           "const int k = 1; struct s { int m; int b:1; } sv, *sp; struct t *tp;\n"
                           "void vf(void);\n";
  struct Case {
    const char *stmt;
    std::vector<int> numbers; // each expected exactly once
  } cases[] = {
      {"zz = 1;", {1105, 1101}},
      {"\"ab\"[0] = 1; x = \"ab\"[1];", {1102}},
      {"x = sv < 1;", {1128}},
      {"x = !sv;", {1122}},
      {"x = sv || 1;", {1123}},
      {"x = sv && 1;", {1124}},
      {"x = sv ? 1 : 2;", {1121}},
      {"x = x ? p : fl;", {1127}},
      {"x = p;", {1131}},
      {"x = fl % 2;", {1135}},
      {"x = fl << 1;", {1136}},
      {"x = fl & 1;", {1137}},
      {"x = fl | 1;", {1138}},
      {"x = fl ^ 1;", {1139}},
      {"x = ~fl;", {1140}},
      {"p = p + fl;", {1141}},
      {"x = sv + 1;", {1142}},
      {"x = p - cp;", {1143, 1144}},
      {"x = sv - 1;", {1145}},
      {"sv++;", {1147}},
      {"sv--;", {1148}},
      {"x = +sv;", {1149}},
      {"x = -sv;", {1150}},
      {"a = 0;", {1153, 1131}},
      {"x = x * sv;", {1134}},
      {"x = x / sv;", {1158}},
      {"k = 2;", {1102}},
      {"x = fl == 1.0;", {3000}},
      {"x = x < u;", {3004}},
      {"x = *x;", {1130}},
      {"x = *vp;", {1201}},
      {"x = x();", {1202}},
      {"x = sv.nope;", {1205}},
      {"x = x.m;", {1151}},
      {"x = (int)sv;", {1152}},
      {"p = (int *)fl;", {1514}},
      {"p = 0.0;", {1514}},
      {"p = &sv.b;", {1200}},
      {"x = 2[a];", {}},
      {"x = fl[1];", {1129}},
      {"x = tp->m;", {1207}},
      {"x = tp - tp;", {1207}},
      {"x = sizeof(struct t);", {1165}},
      {"x = zz;", {1105}},
      {"x = sp.m;", {2062}},
      {"x = sv->m;", {2063}},
      {"cp = vp; vp = p; x = p == vp;", {}},
      {"cp = ccp;", {2066}},
      {"ccp = cp;", {}},
      {"p = cp;", {1131}},
      {"vp = ccp;", {1131}},
      {"x = __builtin_ittype(sv);", {}},
  };
  for (const Case &c : cases) {
    RunResult r = compile_text(decl + "void f(void) { " + c.stmt + " }\n", {"-w3"});
    std::string out = r.out;
    for (int number : c.numbers)
      EXPECT_EQ(count_message(out, number), 1) << c.stmt << "\n" << r.out;
    if (c.numbers.empty()) {
      EXPECT_EQ(out.find("["), std::string::npos) << c.stmt << "\n" << r.out;
    }
  }
}

// A difference of two pointers needs the two pointers' own ranges to agree.
// krcc-extended takes the address of every array in data memory (and of its
// elements) as far; krcc-traditional takes it as near for an array in the
// access bank, and as near for every unqualified object under -Oa+. A
// pointer variable's own range is that of where it lies (pn, q), whatever
// it points to (np points to near data).
TEST(TranslateExpressions, PointerDifferencesNeedEqualRanges) {
  const std::string decl = "#pragma udata access acc\n"
                           "near char a[4], b[4]; char *near pn;\n"
                           "#pragma udata\n"
                           "#pragma udata banked\n"
                           "far char e[4]; char *far q;\n"
                           "#pragma udata\n"
                           "char c[4], d[4]; char *p; near char *np; int *ip; int x;\n";
  struct Case {
    const char *stmt;
    bool extended;    // accepted by krcc-extended
    bool traditional; // accepted by krcc-traditional
    bool access_data; // accepted by krcc-traditional -Oa+
  } cases[] = {
      {"x = p - a;", true, false, true},       {"x = a - p;", true, false, true},
      {"x = &a[2] - p;", true, false, true},   {"x = p - &a[1];", true, false, true},
      {"x = (p = c) - a;", true, false, true}, {"x = a - b;", true, true, true},
      {"x = &a[3] - a;", true, true, true},    {"x = a - c;", true, false, true},
      {"x = a - e;", true, false, false},      {"x = np - a;", true, false, true},
      {"x = &a[2] - np;", true, false, true},  {"x = pn - a;", false, true, true},
      {"x = a - pn;", false, true, true},      {"x = pn - &a[1];", false, true, true},
      {"x = p - c;", true, true, true},        {"x = &c[2] - p;", true, true, true},
      {"x = c - d;", true, true, true},        {"x = p - e;", true, true, false},
      {"x = q - e;", true, true, true},        {"x = np - p;", true, true, true},
      {"x = pn - p;", false, false, true},     {"x = pn - c;", false, false, true},
      {"x = q - p;", true, true, false},       {"x = ip - p;", false, false, false},
  };
  struct Run {
    const char *compiler;
    std::vector<std::string> args;
    bool Case::*accepted;
  } runs[] = {
      {"krcc-extended", {"-w3"}, &Case::extended},
      {"krcc-traditional", {"-w3"}, &Case::traditional},
      {"krcc-traditional", {"-w3", "-Oa+"}, &Case::access_data},
  };
  for (const Run &run : runs) {
    for (const Case &c : cases) {
      TempDir dir;
      RunResult r = compile_in(dir, decl + "void f(void) { " + c.stmt + " }\n", run.args, run.compiler);
      std::string what = std::string(run.compiler) + " " + run.args.back() + " " + c.stmt + "\n" + r.out;
      if (c.*run.accepted) {
        EXPECT_EQ(r.status, 0) << what;
        EXPECT_EQ(r.out.find("["), std::string::npos) << what;
      } else {
        EXPECT_NE(r.status, 0) << what;
        EXPECT_EQ(count_message(r.out, 1143), 1) << what;
        EXPECT_EQ(count_message(r.out, 1144), 1) << what;
        EXPECT_LT(r.out.find("[1143]"), r.out.find("[1144]")) << what;
      }
    }
  }
}

// A conditional of structures wider than four bytes: its member is the
// conditional of the arms' members and, unused, it is a conditional without
// a value, in both compilers; what C rejects of it gets a diagnostic.
TEST(TranslateExpressions, WideStructureConditionals) {
  const std::string decl = "struct s { char a; long l; char arr[3]; } x, y;\n"
                           "rom const struct s r = {0};\nchar c, d;\n";
  struct Case {
    const char *stmt;
    const char *tree;         // a part of the dump the statement must hold
    std::vector<int> numbers; // each expected exactly once; none when empty
  } cases[] = {
      {"d = (c ? x : y).a;", "I_COND8\n", {}},
      {"d = (c ? x : (d ? y : x)).arr[1];", "I_COND16\n", {}},
      {"d = sizeof((c ? x : y).arr);", "I_CNST8(3)\n", {}},
      {"(c ? x : y);", ": I_COND\n", {}},
      {"(d++, c ? x : y);", " I_COND\n", {}},
      {"(c ? x : (d ? y : r), d++);", " I_COND\n", {}},
      {"d = (c ? x : r).arr[1];", nullptr, {1127}},
      {"(c ? x : y).a = 1;", nullptr, {1101}},
  };
  for (const Case &c : cases) {
    for (const char *compiler : {"krcc-extended", "krcc-traditional"}) {
      TempDir dir;
      RunResult r = compile_in(dir, decl + "void f(void) { " + c.stmt + " }\n", {"-x", "-w3"}, compiler);
      for (int number : c.numbers)
        EXPECT_EQ(count_message(r.out, number), 1) << compiler << " " << c.stmt << "\n" << r.out;
      if (c.numbers.empty()) {
        EXPECT_EQ(r.status, 0) << compiler << " " << c.stmt << "\n" << r.out;
        EXPECT_EQ(r.out.find("["), std::string::npos) << compiler << " " << c.stmt << "\n" << r.out;
        EXPECT_EQ(r.out.find("I_CONDX"), std::string::npos) << compiler << " " << c.stmt << "\n" << r.out;
      } else {
        EXPECT_NE(r.status, 0) << compiler << " " << c.stmt << "\n" << r.out;
      }
      if (c.tree != nullptr) {
        EXPECT_NE(r.out.find(c.tree), std::string::npos) << compiler << " " << c.stmt << "\n" << r.out;
      }
    }
  }
}

// A structure of up to 4 bytes that a call returns has no address: where a
// member's address is a value, the result is held in a hidden local first;
// a member read or written through its address, and a dropped result, keep
// the call under the member, but for a one-byte result, whose dropped
// member leaves only the call; so is a conditional of such structures. A
// wider result is held only where the member's address is kept instead of
// read through at once. A structure assignment's value of any size is held
// like a small result; a comma's member is taken of the comma's value.
TEST(TranslateExpressions, MembersOfCallResultsTakenByAddress) {
  const std::string decl = "struct s { char a[2]; char b; } f(void);\n"
                           "struct n { char c; struct { char d; int e[1]; } in; } g(void);\n"
                           "struct w { char a[6]; } h(void);\n"
                           "struct b { char a[1]; } o(void);\n"
                           "struct s sv; struct w wv;\n"
                           "char c, *p; int i, k; char sum(char *q);\n";
  const std::string held = "I_RIGHT\n";
  const std::string holder = "I_IDSTK(__result:";
  struct Case {
    const char *stmt;
    int holders; // hidden locals named in the dump (each named twice)
  } cases[] = {
      {"c = f().a[1];", 1},
      {"c = f().a[i];", 1},
      {"p = f().a;", 1},
      {"k = (int)f().a;", 1},
      {"c = sum(f().a);", 1},
      {"c = f().a[f().a[i]];", 2},
      {"c = i ? f().a[i] : 0;", 1},
      {"k = g().in.e[i];", 1},
      {"c = f().a[0];", 0},
      {"c = *f().a;", 0},
      {"c = f().b;", 0},
      {"k = g().in.e[0];", 0},
      {"f().a;", 0},
      {"o().a;", 0},
      {"c = (o().a, 1);", 0},
      {"c = o().a[i];", 1},
      {"c = h().a[i];", 0},
      {"c = *(h().a + 2 - i);", 0},
      {"c = sum(h().a);", 1},
      {"p = h().a + 1;", 1},
      {"c = (p = h().a, p[i]);", 1},
      {"c = sum(i ? h().a : p);", 1},
      {"c = (i ? f() : f()).a[1];", 1},
      {"c = sum((i ? f() : f()).a);", 1},
      {"c = (i ? f() : f()).b;", 0},
      {"c = (sv = f()).a[i];", 1},
      {"c = sum((sv = sv).a);", 1},
      {"c = (wv = h()).a[i];", 1},
      {"c = (sv = f()).b;", 0},
      {"c = (k, f()).a[i];", 1},
      {"c = (k, (k, f())).a[1];", 1},
      {"c = sum((k, h()).a);", 1},
      {"c = (k, h()).a[i];", 1},
      {"c = (k, sv).a[i];", 0},
      // The first element is an object as the second is, taken by address,
      // stored into and incremented alike.
      {"p = &f().a[0];", 1},
      {"p = &f().a[1];", 1},
      {"p = &*f().a;", 1},
      {"f().a[0] = c;", 1},
      {"c = ++f().a[0];", 1},
      {"c = (f().a[0] += c);", 1},
      {"g().in.e[0] = k;", 1},
      {"p = &(sv = f()).a[0];", 1},
      {"p = &(i ? f() : f()).a[0];", 1},
      {"p = &(k, f()).a[0];", 1},
      {"(k, f()).a[0] = c;", 1},
      {"p = &h().a[0];", 1},
      {"h().a[0] = c;", 0},
      {"h().a[1] = c;", 0},
  };
  for (const Case &c : cases) {
    for (const char *compiler : {"krcc-extended", "krcc-traditional"}) {
      TempDir dir;
      RunResult r = compile_in(dir, decl + "void t(void) { " + c.stmt + " }\n", {"-x", "-w3"}, compiler);
      EXPECT_EQ(r.status, 0) << compiler << " " << c.stmt << "\n" << r.out;
      EXPECT_EQ(r.out.find("["), std::string::npos) << compiler << " " << c.stmt << "\n" << r.out;
      size_t named = 0;
      for (size_t at = r.out.find(holder); at != std::string::npos; at = r.out.find(holder, at + 1))
        named++;
      EXPECT_EQ(named, 2u * c.holders) << compiler << " " << c.stmt << "\n" << r.out;
      if (c.holders != 0) {
        EXPECT_NE(r.out.find(held), std::string::npos) << compiler << " " << c.stmt << "\n" << r.out;
      }
    }
  }
}

// A member of a value that is not an object (a call's result, a structure
// assignment's, a conditional's, a comma's) is no lvalue, though an element
// of its array member is.
TEST(TranslateExpressions, MembersOfValuesAreNotLvalues) {
  const std::string decl = "struct s { char a[2]; char b; } f(void);\n"
                           "struct w { char a[6]; char b; } h(void);\n"
                           "struct s sv; char c, *p; int i;\n";
  const char *stmts[] = {
      "p = &f().b;",      "f().b = 1;",  "f().b++;",   "p = &(sv = f()).b;", "(sv = f()).b += 1;",
      "p = &(i, f()).b;", "p = &h().b;", "h().b = 1;", "p = &f().a;",        "(i ? f() : f()).b = 1;",
      "(i, f()).b = 1;",
  };
  for (const char *stmt : stmts) {
    for (const char *compiler : {"krcc-extended", "krcc-traditional"}) {
      TempDir dir;
      RunResult r = compile_in(dir, decl + "void t(void) { " + stmt + " }\n", {"-w3"}, compiler);
      EXPECT_NE(r.status, 0) << compiler << " " << stmt << "\n" << r.out;
      EXPECT_EQ(count_message(r.out, 1101), 1) << compiler << " " << stmt << "\n" << r.out;
    }
  }
}

TEST(TranslateExpressions, NamesAndImplicitDeclarations) {
  // A called undeclared name becomes an external function returning int.
  RunResult called = compile_text("int x; void f(void) { x = h(1); }\n", {"-x", "-l"});
  EXPECT_EQ(count_message(called.out, 1105), 0) << called.out;
  EXPECT_NE(called.out.find("I_CALL16"), std::string::npos) << called.out;
  EXPECT_NE(called.out.find("I_IDROM"), std::string::npos) << called.out;
  // &x is the identifier without its indirection.
  RunResult address = compile_text("int x; int *p; void f(void) { p = &x; }\n", {"-x"});
  EXPECT_NE(address.out.find("I_MOV16\n   1:     I_IND16RAM16\n   1:         I_IDRAM16(p)\n"
                             "   1:     I_IDRAM16(x)\n"),
            std::string::npos)
      << address.out;
}

} // namespace
