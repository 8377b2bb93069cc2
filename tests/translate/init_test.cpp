// Initializers translated in-process: the static images of objects in
// static storage, byte by byte, and the statements that initialize objects
// in the stack frame, with the I_INITX byte lists that -x does not show.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "codegen/match.h"
#include "codegen/reduce.h"
#include "symbols/initializer.h"
#include "translate/llbuild.h"
#include "translate_fixture.h"

namespace {

class InitTest : public TranslateTest {
protected:
  // A list of records as text: "%02X" for a data byte (each byte of a run
  // too), "name+offset.byte" for a byte of an address, "<expr>" for an
  // expression record.
  static std::string records(const initializer_t *list) {
    std::string text;
    char buffer[80];
    for (const initializer_t *r = list; r != nullptr; r = r->next) {
      if (r->type == BYTES_INITIALIZER) {
        // A run reads as the value records it stands for.
        EXPECT_GE(r->data.bytes.count, 1u);
        for (uint32_t i = 0; i < r->data.bytes.count; ++i) {
          std::snprintf(buffer, sizeof buffer, "%02X", r->data.bytes.text[i]);
          text += (text.empty() ? "" : " ") + std::string(buffer);
        }
        continue;
      }
      if (r->type == VALUE_INITIALIZER)
        std::snprintf(buffer, sizeof buffer, "%02X", r->data.value);
      else if (r->type == ADDRESS_INITIALIZER)
        std::snprintf(buffer, sizeof buffer, "%s%+d.%u", r->data.address.sym->name, r->data.address.offset,
                      r->data.address.byte);
      else
        std::snprintf(buffer, sizeof buffer, "<expr>");
      text += (text.empty() ? "" : " ") + std::string(buffer);
    }
    return text;
  }

  // A tree in one line: the operator without "I_", an identifier's name or
  // a constant's value in brackets, the kids in parentheses; an I_INITX
  // shows its byte list in braces.
  static std::string tree(const pcodell_t *n) {
    if (n == nullptr)
      return "-";
    std::string text = pcodell_get_opcode_name(n->opcode) + 2;
    if (isPcodellIdentifier(n))
      text += "[" + std::string(n->data.expr.var.sym->name) + "]";
    else if (is_pcodell_constant(n))
      text += "[" + std::to_string(n->data.expr.cnst.value.value.word) + "]";
    else if (n->opcode == I_INITX)
      text += "{" + records(n->data.initx.list) + "}";
    if (n->left != nullptr)
      text += "(" + tree(n->left) + (n->right != nullptr ? "," + tree(n->right) : "") + ")";
    return text;
  }

  // The statements of the first function's body but its I_NOP statements,
  // one tree a line, between I_BFUNCT and the return label.
  std::string body() const {
    std::string text;
    bool inside = false;
    for (const stmt *s = statements_; s != nullptr; s = s->next) {
      if (s->tree->opcode == I_BFUNCT)
        inside = true;
      else if (s->tree->opcode == I_LABEL)
        break;
      else if (inside && !isPcodellNop(s->tree))
        text += tree(s->tree) + "\n";
    }
    return text;
  }

  // Whether the labelled node derives the goal through rules of the
  // instruction-selection grammar, down to its leaves.
  static bool derivable(pcodell_t *node, int goal) {
    int rule = _rule(node->state, goal);
    if (rule == 0)
      return false;
    pcodell_t *kids[3] = {nullptr, nullptr, nullptr};
    _kids(node, rule, kids);
    for (int k = 0; _nts[rule][k] != 0; ++k)
      if (!derivable(kids[k], _nts[rule][k]))
        return false;
    return true;
  }
};

TEST_F(InitTest, StaticImagesByteByByte) {
  struct Case {
    const char *text;
    const char *name;  // the object whose image is checked
    const char *image; // its records
  } cases[] = {
      {"char s[] = \"ab\";", "s", "61 62 00"},
      {"char s[5] = \"ab\";", "s", "61 62 00 00 00"},
      {"char s[] = { \"ab\" };", "s", "61 62 00"},
      {"int a[4] = { 1, 2 };", "a", "01 00 02 00 00 00 00 00"},
      {"int a[] = { 1, 2, 3 };", "a", "01 00 02 00 03 00"},
      // The count is known to what follows, also through an earlier
      // declaration.
      {"extern char s[]; char s[] = \"abc\"; int n = sizeof(s);", "n", "04 00"},
      {"int m[2][2] = { 1, 2, 3 };", "m", "01 00 02 00 03 00 00 00"},
      {"int m[][2] = { { 1 }, { 2, 3 } };", "m", "01 00 00 00 02 00 03 00"},
      {"long v = -2;", "v", "FE FF FF FF"},
      {"short long v = 0x123456;", "v", "56 34 12"},
      {"unsigned char c = 0x1FF;", "c", "FF"},
      {"float f = 1;", "f", "00 00 80 3F"},
      {"float f = -2.5;", "f", "00 00 20 C0"},
      {"int n = { 7 };", "n", "07 00"},
      {"enum e { A, B = 300 }; enum e v = B;", "v", "2C 01"},
      {"rom const char t[] = { 1, 2 };", "t", "01 02"},
      {"static struct { char a; int b; char c[2]; } s = { 1 };", "s", "01 00 00 00 00"},
      {"struct p { int a; char b; } q[2] = { { 1, 'x' }, 2 };", "q", "01 00 78 02 00 00"},
      {"struct { unsigned a : 3; unsigned b : 5; } s = { 5, 3 };", "s", "1D"},
      {"struct { unsigned a : 3; } s = { 0xFF };", "s", "07"},
      {"struct { unsigned a : 4; unsigned : 2; unsigned b : 2; } s = { 1, 3 };", "s", "C1"},
      {"struct { char c; unsigned : 4; unsigned a : 4; int i; } s = { 1 };", "s", "01 00 00 00"},
      {"struct { unsigned a : 6; unsigned b : 4; char c; } s = { 1, 2, 3 };", "s", "01 02 03"},
      {"union { char c; int i; } u = { 7 };", "u", "07 00"},
      {"union { long l; char c; } u = 0x01020304;", "u", "04 03 02 01"},
      // The first member written, whatever the order of the names.
      {"union { int z; char a; } u = { 1 };", "u", "01 00"},
      {"union { char b[4]; int a; } u = { \"abc\" };", "u", "61 62 63 00"},
      {"union { char b[4]; int a; } u = { 1 };", "u", "01 00 00 00"},
      {"char s[][3] = { \"ab\", \"cd\", \"e\" };", "s", "61 62 00 63 64 00 65 00 00"},
      {"struct p { int a; }; struct p v[] = { 1, 2, 3 };", "v", "01 00 02 00 03 00"},
      {"struct { struct { int x; } in; int y; } v = { 1, 2 };", "v", "01 00 02 00"},
      {"int x = { { 1 } };", "x", "01 00"},
      // Each object of an unsized array type gets its own count.
      {"typedef char str[]; str a = \"ab\"; str b = \"abcd\";", "b", "61 62 63 64 00"},
      {"typedef char str[]; str a = \"ab\"; str b = \"abcd\";", "a", "61 62 00"},
      {"char x; char *p = &x + 2;", "p", "x+2.0 x+2.1"},
      {"char x; long l = (long)&x;", "l", "x+0.0 x+0.1 00 00"},
      {"int a[4]; int *p = &a[3] - 1;", "p", "a+4.0 a+4.1"},
      {"struct { int a; int b; } s; int *p = &s.b;", "p", "s+2.0 s+2.1"},
      {"char x; char *t[] = { &x, 0 };", "t", "x+0.0 x+0.1 00 00"},
      {"void f(void); void (*g)(void) = f;", "g", "f+0.0 f+0.1"},
      {"const rom char *p = \"hi\";", "p", "__string_0+0.0 __string_0+0.1"},
      {"rom far char t[2]; rom far char *p = t + 1;", "p", "t+1.0 t+1.1 t+1.2"},
  };
  for (const Case &c : cases) {
    translate(c.text);
    EXPECT_TRUE(numbers().empty()) << c.text << "\n" << out;
    symbol_t *sym = sym_lookup_sym(c.name, 0);
    ASSERT_NE(sym, nullptr) << c.text;
    EXPECT_EQ(records(sym->data.var.init), c.image) << c.text;
    // One record per byte of the object, also when the count came from
    // the initializer.
    std::string image = c.image;
    size_t bytes = 1 + std::count(image.begin(), image.end(), ' ');
    EXPECT_EQ(ll_sizeof_type(sym->data.var.type), bytes) << c.text;
  }
}

TEST_F(InitTest, StaticFailuresLeaveNoImage) {
  struct Case {
    const char *text;
    const char *name;
    std::vector<int> numbers;
    const char *image;
  } cases[] = {
      {"char s[2] = \"abc\";", "s", {2073}, "61 62"},
      {"int x = { 1, 2 };", "x", {1218}, "01 00"},
      {"int a[2] = { 1, 2, 3 };", "a", {1218}, "01 00 02 00"},
      {"int y; int x = y;", "x", {1214}, ""},
      {"int y; int a[3] = { 1, y, 3 };", "a", {1214, 1218}, ""},
      {"struct s { int a; } v = 5;", "v", {1213}, ""},
      {"int a[2] = 5;", "a", {1213}, ""},
      {"struct s { int a; } v; int x = v;", "x", {1131}, ""},
      {"struct s { int a; } *q; int *p = &q->a;", "p", {1219}, ""},
      {"char c; int x = &c;", "x", {2054}, "c+0.0 c+0.1"},
      // An address has no bits to put in a field; the closing brace is left.
      {"char c; struct { unsigned a : 4; } s = { (unsigned char)&c };", "s", {1214, 1218}, ""},
  };
  for (const Case &c : cases) {
    translate(c.text);
    EXPECT_EQ(numbers(), c.numbers) << c.text << "\n" << out;
    symbol_t *sym = sym_lookup_sym(c.name, 0);
    ASSERT_NE(sym, nullptr) << c.text;
    EXPECT_EQ(records(sym->data.var.init), c.image) << c.text;
  }
}

TEST_F(InitTest, FrameObjectsGetAssignmentsAndBlocks) {
  struct Case {
    const char *declarations; // in the body of f
    const char *statements;   // the statements of the body but the I_NOPs
  } cases[] = {
      {"char buf[4] = \"hi\";", "INITX{68 69 00 00}(IDSTK[buf])\n"},
      {"char buf[] = { \"hi\" };", "INITX{68 69 00}(IDSTK[buf])\n"},
      {"struct { int a; int b; } s = { 1 };", "MOV16(IND16RAM16(MEMBERRAM16(IND32RAM16(IDSTK[s]))),CNST16[1])\n"
                                              "INITX{00 00}(MEMBERRAM16(IND32RAM16(IDSTK[s])))\n"},
      {"int a[3] = { 1 };", "MOV16(IND16RAM16(IDSTK[a]),CNST16[1])\n"
                            "INITX{00 00 00 00}(cop16(IDSTK[a],CNST16[2]))\n"},
      {"int a[] = { 1, 2 };", "MOV16(IND16RAM16(IDSTK[a]),CNST16[1])\n"
                              "MOV16(IND16RAM16(cop16(IDSTK[a],CNST16[2])),CNST16[2])\n"},
      // The union's storage is written as its first member.
      {"union { char c; int i; } u = { 7 };", "MOV8(IND8RAM16(MEMBERRAM16(IND16RAM16(IDSTK[u]))),CNST8[7])\n"},
      // Bit fields left out are cleared one by one up to the first other
      // member; the rest is one block.
      {"struct { unsigned a : 3; unsigned b : 5; int c; } s = { 1 };",
       "MOV8(IND8RAM16(BITFRAM16(IND24RAM16(IDSTK[s]))),CNST8[1])\n"
       "MOV8(IND8RAM16(BITFRAM16(IND24RAM16(IDSTK[s]))),CNST8[0])\n"
       "INITX{00 00}(MEMBERRAM16(IND24RAM16(IDSTK[s])))\n"},
      {"struct { char n; char t[3]; } v = { 1, \"ab\" };",
       "MOV8(IND8RAM16(MEMBERRAM16(IND32RAM16(IDSTK[v]))),CNST8[1])\n"
       "INITX{61 62 00}(MEMBERRAM16(IND32RAM16(IDSTK[v])))\n"},
      {"const rom char *p = \"hi\";", "MOV16(IND16RAM16(IDSTK[p]),IDROM16[__string_0])\n"},
      {"union { char b[4]; int a; } u = { 1 };",
       "MOV8(IND8RAM16(MEMBERRAM16(IND32RAM16(IDSTK[u]))),CNST8[1])\n"
       "INITX{00 00 00}(cop16(MEMBERRAM16(IND32RAM16(IDSTK[u])),CNST16[1]))\n"},
      {"char c = 'c'; int i = c;", "MOV8(IND8RAM16(IDSTK[c]),CNST8[99])\n"
                                   "MOV16(IND16RAM16(IDSTK[i]),C8TO16S(IND8RAM16(IDSTK[c])))\n"},
  };
  for (const Case &c : cases) {
    translate(std::string("void f(void) { ") + c.declarations + " }");
    EXPECT_TRUE(numbers().empty()) << c.declarations << "\n" << out;
    EXPECT_EQ(body(), c.statements) << c.declarations;
    // Every statement has a derivation in the code generator's grammar
    // (section switches are taken before matching).
    for (stmt *s = statements_; s != nullptr; s = s->next) {
      if (s->tree->opcode == I_SECTION)
        continue;
      _label(s->tree);
      EXPECT_TRUE(derivable(s->tree, STMT_GOAL)) << c.declarations << "\n" << tree(s->tree);
    }
  }
}

TEST_F(InitTest, AWholeStructureInitializesAFrameStructure) {
  translate("struct s { int a; int b; } g;\n"
            "void f(void) { struct s v = g; struct s w = { 1, 2 }; }");
  EXPECT_TRUE(numbers().empty()) << out;
  EXPECT_EQ(body(), "MOV32(IND32RAM16(IDSTK[v]),IND32RAM16(IDRAM16[g]))\n"
                    "MOV16(IND16RAM16(MEMBERRAM16(IND32RAM16(IDSTK[w]))),CNST16[1])\n"
                    "MOV16(IND16RAM16(MEMBERRAM16(IND32RAM16(IDSTK[w]))),CNST16[2])\n");
}

} // namespace
