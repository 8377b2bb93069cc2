// Expressions as the grammar builds them: operators, precedence and
// associativity, calls, members, casts and sizes, constants and strings.
#include <string>

#include "parse_fixture.h"

namespace {

using GrammarExpr = ParseTest;

// The tree of one expression statement inside a function.
const pcodehl *s_expr(ParseTest &t, const std::string &expr) {
  // The typedef and the struct come first so that an expression can use T and struct S as types.
  // The definition of f is the last external declaration, and lists nest to the left, so it is the
  // right child of the root.
  pcodehl *root = t.parse_ok("typedef int T;\nstruct S { int m; };\nvoid f(void) { " + expr + "; }");
  // A null root is passed on as null, so callers test the result before they read a node.
  return root != nullptr ? function_body(root->right) : nullptr;
}

// A shape spells a node's opcode and, in parentheses, its children. What a node keeps in its value
// does not show: "a.m" and "a->m" both give MEMBER(IDENT), and "sizeof (int)" gives SIZEOFTYPE
// with no child because the type is in the value. Parentheses leave no node, so "(a)" is a bare
// IDENT.
TEST_F(GrammarExpr, OperatorsBuildTheirNodes) {
  struct Case {
    const char *expr;
    const char *shape;
  };
  const Case cases[] = {
      {"a * b", "MUL(IDENT,IDENT)"},
      {"a / b", "DIV(IDENT,IDENT)"},
      {"a % b", "MOD(IDENT,IDENT)"},
      {"a + b", "ADD(IDENT,IDENT)"},
      {"a - b", "SUB(IDENT,IDENT)"},
      {"a << b", "SHL(IDENT,IDENT)"},
      {"a >> b", "SHR(IDENT,IDENT)"},
      {"a < b", "LT(IDENT,IDENT)"},
      {"a > b", "GT(IDENT,IDENT)"},
      {"a <= b", "LTE(IDENT,IDENT)"},
      {"a >= b", "GTE(IDENT,IDENT)"},
      {"a == b", "EQ(IDENT,IDENT)"},
      {"a != b", "NE(IDENT,IDENT)"},
      {"a & b", "BAND(IDENT,IDENT)"},
      {"a ^ b", "BXOR(IDENT,IDENT)"},
      {"a | b", "BOR(IDENT,IDENT)"},
      {"a && b", "LAND(IDENT,IDENT)"},
      {"a || b", "LOR(IDENT,IDENT)"},
      {"a ? b : c", "COND(IDENT,CONDSEP(IDENT,IDENT))"},
      {"a , b", "COMMA(IDENT,IDENT)"},
      {"a = b", "ASSIGN(IDENT,IDENT)"},
      {"a *= b", "MULA(IDENT,IDENT)"},
      {"a /= b", "DIVA(IDENT,IDENT)"},
      {"a %= b", "MODA(IDENT,IDENT)"},
      {"a += b", "ADDA(IDENT,IDENT)"},
      {"a -= b", "SUBA(IDENT,IDENT)"},
      {"a <<= b", "SHLA(IDENT,IDENT)"},
      {"a >>= b", "SHRA(IDENT,IDENT)"},
      {"a &= b", "ANDA(IDENT,IDENT)"},
      {"a ^= b", "XORA(IDENT,IDENT)"},
      {"a |= b", "ORA(IDENT,IDENT)"},
      {"&a", "REF(IDENT)"},
      {"*a", "INDIR(IDENT)"},
      {"+a", "PLUS(IDENT)"},
      {"-a", "MINUS(IDENT)"},
      {"~a", "BNOT(IDENT)"},
      {"!a", "LNOT(IDENT)"},
      {"++a", "PREINC(IDENT)"},
      {"--a", "PREDEC(IDENT)"},
      {"a++", "PSTINC(IDENT)"},
      {"a--", "PSTDEC(IDENT)"},
      {"a[1]", "INDEX(IDENT,CNST)"},
      {"a.m", "MEMBER(IDENT)"},
      {"a->m", "MEMBER(IDENT)"},
      {"sizeof a", "SIZEOFEXPR(IDENT)"},
      {"sizeof (a)", "SIZEOFEXPR(IDENT)"},
      {"sizeof (int)", "SIZEOFTYPE"},
      {"__builtin_ittype a", "ITTYPE(IDENT)"},
      {"(char)a", "CAST(IDENT)"},
      {"(a)", "IDENT"},
  };
  for (const Case &c : cases) {
    const pcodehl *e = s_expr(*this, c.expr);
    // A null tree skips just this case, so the rest of the table is still tried.
    if (e != nullptr) {
      EXPECT_EQ(shape(e), c.shape) << c.expr;
    }
  }
}

// Each text has at least two operators, or an operator and a postfix, so the nesting of the shape
// shows which one bound first. The operator that binds loosest ends up at the root.
TEST_F(GrammarExpr, PrecedenceAndAssociativity) {
  struct Case {
    const char *expr;
    const char *shape;
  };
  // "a - b - c" must nest on the left, as (a - b) - c, while "a = b = c" and the second "?" of a
  // chained conditional nest on the right. "- - a" needs its space: without it the scanner would
  // read one "--" and the node would be PREDEC.
  const Case cases[] = {
      {"a + b * c", "ADD(IDENT,MUL(IDENT,IDENT))"},
      {"a - b - c", "SUB(SUB(IDENT,IDENT),IDENT)"},
      {"a = b = c", "ASSIGN(IDENT,ASSIGN(IDENT,IDENT))"},
      {"a << b + c", "SHL(IDENT,ADD(IDENT,IDENT))"},
      {"a < b == c > d", "EQ(LT(IDENT,IDENT),GT(IDENT,IDENT))"},
      {"a & b ^ c | d", "BOR(BXOR(BAND(IDENT,IDENT),IDENT),IDENT)"},
      {"a || b && c", "LOR(IDENT,LAND(IDENT,IDENT))"},
      {"a ? b : c ? d : e", "COND(IDENT,CONDSEP(IDENT,COND(IDENT,CONDSEP(IDENT,IDENT))))"},
      {"a, b = c", "COMMA(IDENT,ASSIGN(IDENT,IDENT))"},
      {"-a * b", "MUL(MINUS(IDENT),IDENT)"},
      {"*p++", "INDIR(PSTINC(IDENT))"},
      {"!a[1]", "LNOT(INDEX(IDENT,CNST))"},
      {"(char)a + b", "ADD(CAST(IDENT),IDENT)"},
      {"(a + b) * c", "MUL(ADD(IDENT,IDENT),IDENT)"},
      {"a.m[2]->m", "MEMBER(INDEX(MEMBER(IDENT),CNST))"},
      {"sizeof a + b", "ADD(SIZEOFEXPR(IDENT),IDENT)"},
      {"- - a", "MINUS(MINUS(IDENT))"},
  };
  for (const Case &c : cases) {
    const pcodehl *e = s_expr(*this, c.expr);
    if (e != nullptr) {
      EXPECT_EQ(shape(e), c.shape) << c.expr;
    }
  }
}

TEST_F(GrammarExpr, CallsListTheirArgumentsInOrder) {
  const pcodehl *e = s_expr(*this, "g()");
  ASSERT_NE(e, nullptr);
  // The argument list is a chain of ARG nodes, each with an argument on the left and the rest on
  // the right, and a NOP ends it. A call without arguments has that NOP directly as its right
  // child.
  EXPECT_EQ(shape(e), "CALL(IDENT,NOP)");
  EXPECT_EQ(e->left->value.w[1], 1); // the called identifier is marked

  e = s_expr(*this, "g(a, b + 1, h(c))");
  ASSERT_NE(e, nullptr);
  // The chain holds a, then b + 1 as an ADD, then h(c) as a CALL whose own chain ends in its own
  // NOP. The last NOP closes the outer chain.
  EXPECT_EQ(shape(e), "CALL(IDENT,ARG(IDENT,ARG(ADD(IDENT,CNST),ARG(CALL(IDENT,ARG(IDENT,NOP)),NOP))))");
  // The shape shows just IDENT, so the name is read to prove that the first argument written is
  // the first in the chain.
  EXPECT_EQ(node_text(e->right->left), "a");

  e = s_expr(*this, "(*fp)(1)");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(shape(e), "CALL(INDIR(IDENT),ARG(CNST,NOP))");
}

TEST_F(GrammarExpr, MembersKeepTheirNameAndAccessKind) {
  const pcodehl *e = s_expr(*this, "a.m");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(node_text(e), "m");
  // Word 1 of the value tells the two accesses apart: 1 for "." and 0 for "->". The object is the
  // node's child, and the member name belongs to the MEMBER node itself.
  EXPECT_EQ(e->value.w[1], 1);
  e = s_expr(*this, "p->T"); // a typedef name used as a member name
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(node_text(e), "T");
  EXPECT_EQ(e->value.w[1], 0);
}

TEST_F(GrammarExpr, CastsAndSizesCarryTheTypeName) {
  struct Case {
    const char *expr;
    const char *type;
  };
  // The type text reads from the outside in. "(int * const)" is "const pointer int" because the
  // const qualifies the pointer, while "(const T *)" is "pointer const int", with T replaced by
  // its int. Redundant parentheses drop out, as in "(int ((*)))", but the empty pair inside "(int
  // (()))" declares a function.
  const Case cases[] = {
      {"(unsigned char)a", "unsigned char"},
      {"(T)a", "int"},
      {"(const T *)a", "pointer const int"},
      {"(char *)a", "pointer char"},
      {"(int * const)a", "const pointer int"},
      {"(int (*)(void))a", "pointer function int"},
      {"(char (*)[4])a", "pointer array char"},
      {"(struct S *)a", "pointer struct"},
      {"(far rom char *)a", "pointer far rom char"},
      {"(const)a", "const"},
      {"(const *)a", "pointer const"},
      {"(int (*[2])(void))a", "array pointer function int"},
      {"(int ((*)))a", "pointer int"},
      {"(int ((*)[3]))a", "pointer array int"},
      {"(int (*)[2][3])a", "pointer array array int"},
      {"(int (()))a", "function int"},
      {"(int *(*)())a", "pointer function pointer int"},
      {"(char * volatile *)a", "pointer volatile pointer char"},
  };
  for (const Case &c : cases) {
    const pcodehl *e = s_expr(*this, c.expr);
    if (e == nullptr)
      continue;
    // The opcode decides what word 0 of the value points to, so it is checked before the word is
    // read as a typehl. A mismatch ends the whole test, whereas a null tree skips one case.
    ASSERT_EQ(e->opcode, H_CAST) << c.expr;
    EXPECT_EQ(type_text(semval_ptr<typehl>(e->value, 0)), c.type) << c.expr;
  }
  const pcodehl *e = s_expr(*this, "sizeof (int *[3])");
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->opcode, H_SIZEOFTYPE);
  EXPECT_EQ(type_text(semval_ptr<typehl>(e->value, 0)), "array pointer int");
}

TEST_F(GrammarExpr, ConstantsKeepTheirTypedValue) {
  struct Case {
    const char *expr;
    semword_t code;
    semword_t value;
  };
  // Word 0 holds the type code and word 1 the value. The value of 1.0 is its IEEE single-precision
  // bit pattern: sign 0, biased exponent 127 and fraction 0 give 0x3F800000.
  const Case cases[] = {
      {"1", 0, 1},
      {"300", 2, 300},
      {"'A'", 1, 65},
      {"1.0", 8, 0x3F800000},
  };
  for (const Case &c : cases) {
    const pcodehl *e = s_expr(*this, c.expr);
    if (e == nullptr)
      continue;
    ASSERT_EQ(e->opcode, H_CNST) << c.expr;
    EXPECT_EQ(e->value.w[0], c.code) << c.expr;
    // The mask limits the comparison to the low 32 bits, so the upper part of a wider word does
    // not matter.
    EXPECT_EQ(e->value.w[1] & 0xFFFFFFFF, c.value) << c.expr;
  }
}

TEST_F(GrammarExpr, AdjacentStringsBecomeOneString) {
  struct Case {
    const char *expr;
    std::string bytes;
  };
  // Escapes are decoded within each piece before the bytes join: "\x41" becomes A. The expected
  // value with an embedded zero is built with an explicit length of 3, since construction from a
  // plain C string would stop after the a.
  const Case cases[] = {
      {"\"ab\" \"cd\"", "abcd"},      {"\"ab\"", "ab"},
      {"\"\" \"x\" \"\"", "x"},       {"\"a\\0\" \"b\"", std::string("a\0b", 3)},
      {"\"a\\x41\" \"\\n\"", "aA\n"},
  };
  for (const Case &c : cases) {
    const pcodehl *e = s_expr(*this, c.expr);
    if (e == nullptr)
      continue;
    ASSERT_EQ(e->opcode, H_STRING) << c.expr;
    // Word 1 counts the bytes without the terminator. The comparison must use it, as a zero byte
    // may stand inside the string.
    const auto length = static_cast<size_t>(e->value.w[1]);
    EXPECT_EQ(std::string(semval_ptr<char>(e->value, 0), length), c.bytes) << c.expr;
    // A terminating zero follows the counted bytes, so for "abcd" index 4 is read.
    EXPECT_EQ(semval_ptr<char>(e->value, 0)[length], '\0') << c.expr;
  }
  // Strings on several lines, as the preprocessor leaves them, join too.
  pcodehl *root = parse_ok("char *s = \"one\"\n  \"two\"\n  \"three\";");
  ASSERT_EQ(shape(root), "DECL(IDENT,STRING)");
  EXPECT_EQ(node_text(root->right), "onetwothree");
}

TEST_F(GrammarExpr, ExpressionsStandWhereTheyAreReduced) {
  pcodehl *root = parse_ok("void f(void)\n{\n    a =\n      b +\n      c;\n}\n");
  // The text has one external declaration, so the root is the function itself and not a list with
  // the function on its right.
  const pcodehl *e = function_body(root);
  ASSERT_EQ(shape(e), "ASSIGN(IDENT,ADD(IDENT,IDENT))");
  // Each node takes the scanner's line when it is reduced, which may
  // already be that of the lookahead token.
  EXPECT_EQ(e->left->line, 3);
  EXPECT_EQ(e->right->left->line, 4);
  EXPECT_EQ(e->right->right->line, 5);
  EXPECT_EQ(e->right->line, 5);
  EXPECT_EQ(e->line, 5);
}

} // namespace
