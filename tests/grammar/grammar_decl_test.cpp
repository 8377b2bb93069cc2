// Declarations as the grammar builds them: the trees of external items,
// declarator type lists, typedef scopes, parameters, structures, unions,
// enumerations, initializers and function definitions.
#include <string>
#include <vector>

#include "parse_fixture.h"

namespace {

using GrammarDecl = ParseTest;

// The type list of the only declaration in a file.
std::string s_only_type(ParseTest &t, const std::string &text) {
  pcodehl *root = t.parse_ok(text);
  // A failed parse or a file of several items comes back as a descriptive text that matches no
  // expected type, so the caller's comparison fails and shows the tree it got. Without this test
  // decl_type would be handed a list node or null.
  if (root == nullptr || root->opcode != H_DECL)
    return "not one declaration: " + (root != nullptr ? shape(root) : std::string("(null)"));
  return type_text(decl_type(root));
}

// One definition yields two trees under an H_DEFLST: the declaration of the name on the left and
// the H_FUNCT with its body on the right.
TEST_F(GrammarDecl, MainWithoutParametersIsADeclarationAndAFunction) {
  pcodehl *root = parse_ok("void main(void){}");
  EXPECT_EQ(shape(root), "DEFLST(DECL(IDENT,NOP),FUNCT(NOP,CSTMT(NOP,NOP)))");
  // The name is found twice, in the H_IDENT kid of the declaration and on the H_FUNCT node itself.
  EXPECT_EQ(node_text(root->left->left), "main");
  EXPECT_EQ(node_text(root->right), "main");
  // The single void makes an empty prototype: no parameter records.
  const typehl *type = decl_type(root->left);
  EXPECT_EQ(type_text(type), "function void");
  EXPECT_EQ(type->head->ref, nullptr);
  // Since ref is null for f() as well, this flag is what tells f(void) from a function declared
  // without a prototype.
  EXPECT_TRUE(typenodehl_is_prototype(type->head));
}

// Each new item becomes the right kid of a new root whose left kid is the list so far. For a, b, c
// the root holds c on the right and the pair (a, b) on the left; list_item(root, 2, 3) asks for
// index 2 of 3 items.
TEST_F(GrammarDecl, ExternalItemsNestToTheLeft) {
  pcodehl *root = parse_ok("int a;\nint b;\nint c;\n");
  EXPECT_EQ(shape(root), "DEFLST(DEFLST(DECL(IDENT,NOP),DECL(IDENT,NOP)),DECL(IDENT,NOP))");
  EXPECT_EQ(node_text(list_item(root, 2, 3)->left), "c");
  // Each H_DEFLST sits at the position of the earlier items.
  EXPECT_EQ(root->line, 1);
  EXPECT_EQ(root->left->line, 1);
  EXPECT_EQ(list_item(root, 2, 3)->line, 3);
}

// A type list starts with what the name itself is and ends with the specifiers: in "int *a[4]" a
// is an array of pointers to int, hence "array pointer int", while the parentheses of "int
// (*p)[4]" turn the first two words round.
TEST_F(GrammarDecl, DeclaratorTypeListsReadFromTheNameOutward) {
  struct Case {
    const char *text;
    // The words that type_text prints; array sizes, parameter lists and tags do not show up in
    // them.
    const char *type;
  };
  // Qualifiers behind a star come before the pointer they qualify, so "int * const p" gives "const
  // pointer int" but "const int *p" gives "pointer const int". Specifiers keep their written
  // order, as in "long static unsigned", and no int is added when the type word is left out.
  const Case cases[] = {
      {"int *a[4];", "array pointer int"},
      {"int (*p)[4];", "pointer array int"},
      {"int * const p;", "const pointer int"},
      {"const int *p;", "pointer const int"},
      {"int * const volatile * q;", "pointer const volatile pointer int"},
      {"int (*f)(int);", "pointer function int"},
      {"char *g(void);", "function pointer char"},
      {"int (*(*h)(void))[2];", "pointer function pointer array int"},
      {"void (*v[3])(void);", "array pointer function void"},
      {"int m[2][3];", "array array int"},
      {"int ((n));", "int"},
      {"int (*(k))(char);", "pointer function int"},
      {"static volatile rom far char c;", "static volatile rom far char"},
      {"unsigned long int u;", "unsigned long int"},
      {"long static unsigned w;", "long static unsigned"},
      {"const static x;", "const static"},
      {"ram near int r;", "ram near int"},
      {"char * far rom p;", "far rom pointer char"},
      {"overlay char o;", "overlay char"},
      {"extern struct S s;", "extern struct"},
      {"union U const u2;", "union const"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(s_only_type(*this, c.text), c.type) << c.text;
}

// The specifiers are written once but end the type list of each declarator, with the declarator's
// own pointer or array word in front of them.
TEST_F(GrammarDecl, SeveralDeclaratorsShareTheSpecifiers) {
  pcodehl *root = parse_ok("static int a, *b, c[2];");
  EXPECT_EQ(shape(root), "DECLLST(DECLLST(DECL(IDENT,NOP),DECL(IDENT,NOP)),DECL(IDENT,NOP))");
  EXPECT_EQ(type_text(decl_type(list_item(root, 0, 3))), "static int");
  EXPECT_EQ(type_text(decl_type(list_item(root, 1, 3))), "pointer static int");
  EXPECT_EQ(type_text(decl_type(list_item(root, 2, 3))), "array static int");
  // Declarations that start with qualifiers only take the same path.
  root = parse_ok("const x = 1, y;");
  EXPECT_EQ(shape(root), "DECLLST(DECL(IDENT,CNST),DECL(IDENT,NOP))");
  // The list holds just the written qualifier: the implied int is not filled in here.
  EXPECT_EQ(type_text(decl_type(root->right)), "const");
}

TEST_F(GrammarDecl, TypedefNamesCarryTheirTypeAndQualifiersGoInFront) {
  struct Case {
    const char *text;
    const char *type;
  };
  // The position of a word relative to the typedef name matters. Qualifiers after the name are put
  // in front one at a time, so "T const volatile" comes out reversed as "volatile const int". A
  // storage class after the name stays behind the type: "T static const" gives "const int static".
  const Case cases[] = {
      {"typedef unsigned char byte;\nbyte x;", "unsigned char"},
      {"typedef int *ip;\nip x[2];", "array pointer int"},
      {"typedef int T;\nconst T x;", "const int"},
      {"typedef int T;\nT const x;", "const int"},
      {"typedef int T;\nT const volatile x;", "volatile const int"},
      {"typedef int T;\nstatic T x;", "static int"},
      {"typedef int T;\nT static x;", "int static"},
      {"typedef int T;\nT static const x;", "const int static"},
      {"typedef char T;\nstatic T far x;", "far static char"},
      {"typedef X;\nX x;", "int"}, // a typedef without a type stands for int
  };
  for (const Case &c : cases) {
    pcodehl *root = parse_ok(c.text);
    // The kids are read below as the typedef on the left and the object on the right, which holds
    // only for a list of two items.
    ASSERT_EQ(root->opcode, H_DEFLST) << c.text;
    // The typedef's own declaration keeps no name and no typedef word.
    EXPECT_EQ(shape(root->left), "DECL(NOP)") << c.text;
    EXPECT_EQ(type_text(decl_type(root->right)), c.type) << c.text;
  }
}

// Two sibling blocks use T in opposite ways. If the hiding outlived the first block, "T y;" in the
// second could not be read as a declaration.
TEST_F(GrammarDecl, ABlockDeclarationHidesATypedefUntilTheBlockEnds) {
  pcodehl *root = parse_ok("typedef int T;\n"
                           "void f(void)\n"
                           "{\n"
                           "    {\n"
                           "        char T;\n"
                           "        T = 1;\n"
                           "    }\n"
                           "    {\n"
                           "        T y;\n"
                           "        y = 2;\n"
                           "    }\n"
                           "}\n");
  const pcodehl *body = function_body(root->right);
  // The two inner blocks must be the kids of one statement list before left and right can be taken
  // as the first and second block.
  ASSERT_EQ(body->opcode, H_STMTLST);
  // Inside the first block T is the char variable being assigned.
  const pcodehl *first = body->left;
  EXPECT_EQ(shape(first), "CSTMT(DECL(IDENT,NOP),ASSIGN(IDENT,CNST))");
  EXPECT_EQ(type_text(decl_type(first->left)), "char");
  EXPECT_EQ(node_text(first->right->left), "T");
  // After it, T names the type again.
  const pcodehl *second = body->right;
  EXPECT_EQ(type_text(decl_type(second->left)), "int");
  EXPECT_EQ(node_text(second->left->left), "y");
}

// The statement "T = 0;" is the probe: it parses as an assignment only if the declarator before it
// has turned T from a type name into a variable.
TEST_F(GrammarDecl, RedeclaredTypedefNamesBecomeOrdinaryNames) {
  struct Case {
    const char *declaration;
    const char *type;
  };
  // Each declarator form that re-declares the typedef name T.
  const Case cases[] = {
      {"char T;", "char"},
      {"char T[3];", "array char"},
      {"char *T;", "pointer char"},
      {"char * const T;", "const pointer char"},
      {"char (*T)(void);", "pointer function char"},
      {"char (*T)[2];", "pointer array char"},
      {"char *(T);", "pointer char"},
      {"char * const (T);", "const pointer char"},
      {"char **(T);", "pointer pointer char"},
      {"char * volatile *(T);", "pointer volatile pointer char"},
      {"char (T[4]);", "array char"},
      {"char ((*T));", "pointer char"},
      {"char (*(T));", "pointer char"},
      {"char (*(T))[5];", "pointer array char"},
  };
  for (const Case &c : cases) {
    // The declaration goes inside a function because a block may hide a file-scope typedef,
    // whereas declaring T again as an object at file scope would conflict with it.
    const std::string text = std::string("typedef int T;\nvoid f(void)\n{\n    ") + c.declaration +
                             "\n    T = 0;\n}\n";
    pcodehl *root = parse_ok(text);
    if (root == nullptr)
      continue;
    // The three steps to the right lead from the root past the typedef to the pair made for f,
    // then to its H_FUNCT, then to the body. In that block the declaration is the left kid and the
    // assignment the right one.
    const pcodehl *block = root->right->right->right;
    ASSERT_EQ(block->opcode, H_CSTMT) << text;
    EXPECT_EQ(node_text(block->left->left), "T") << c.declaration;
    EXPECT_EQ(type_text(decl_type(block->left)), c.type) << c.declaration;
    EXPECT_EQ(shape(block->right), "ASSIGN(IDENT,CNST)") << c.declaration;
  }
}

TEST_F(GrammarDecl, ParameterListsAndPrototypes) {
  struct Case {
    const char *text;
    int params; // -1: no parameter records (an empty prototype or none written)
    // False for "int f();", which says nothing about its parameters.
    bool prototype;
    // Compared only when there is a first record, so the empty string of the other cases is a
    // filler.
    const char *first_type;
  };
  // A plain void alone means no parameters, even with a name behind it, but "const void" counts as
  // one parameter. An ellipsis counts too, so "int a, ..." makes two records. Array parameters are
  // still arrays here and have not become pointers: "const int[]" gives "array const int".
  const Case cases[] = {
      {"int f(void);", -1, true, ""},
      {"int f(void v);", -1, true, ""},
      {"int f();", -1, false, ""},
      {"int f(const void);", 1, true, "const void"},
      {"int f(int, char *);", 2, true, "int"},
      {"int f(int a, ...);", 2, true, "int"},
      {"int f(register r);", 1, true, "register"},
      {"int f(const c);", 1, true, "const"},
      {"int f(static char *s);", 1, true, "pointer static char"},
      {"int f(int (*)(void));", 1, true, "pointer function int"},
      {"int f(const *p);", 1, true, "pointer const"},
      {"int f(register *[3]);", 1, true, "array pointer register"},
      {"int f(const int[]);", 1, true, "array const int"},
  };
  for (const Case &c : cases) {
    pcodehl *root = parse_ok(c.text);
    if (root == nullptr)
      continue;
    const typehl *type = decl_type(root);
    // The kind of the word decides what ref points to: parameter records for a function, but a tag
    // string for a structure. The cast below is valid only after this check.
    ASSERT_EQ(type->head->kind, HT_FUNCTION) << c.text;
    EXPECT_EQ(typenodehl_is_prototype(type->head), c.prototype) << c.text;
    auto *first = static_cast<paramhl *>(type->head->ref);
    int count = 0;
    for (paramhl *p = first; p != nullptr; p = p->next)
      ++count;
    // The -1 of a case stands for a null list, which the loop counts as 0.
    EXPECT_EQ(count, c.params < 0 ? 0 : c.params) << c.text;
    if (first != nullptr) {
      EXPECT_EQ(type_text(first->type), c.first_type) << c.text;
    }
  }
  // The ellipsis is a record of its own behind the named parameters.
  pcodehl *root = parse_ok("int printf(const char *format, ...);");
  auto *first = static_cast<paramhl *>(decl_type(root)->head->ref);
  ASSERT_NE(first, nullptr);
  // Parameters of a prototype may be unnamed, so the name is checked before its text is read.
  ASSERT_NE(first->name, nullptr);
  EXPECT_EQ(node_text(first->name), "format");
  ASSERT_NE(first->next, nullptr);
  EXPECT_EQ(first->next->is_ellipsis, 1);
  EXPECT_EQ(first->next->next, nullptr);
}

// T is still a typedef name when the parameter list is read. As char has already given the type, T
// is taken as the parameter's name and not as a second type.
TEST_F(GrammarDecl, TypedefNamesAsParameterNamesAreRedeclared) {
  pcodehl *root = parse_ok("typedef int T;\nint f(char T);");
  auto *first = static_cast<paramhl *>(decl_type(root->right)->head->ref);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->name, nullptr);
  EXPECT_EQ(node_text(first->name), "T");
  EXPECT_EQ(type_text(first->type), "char");
}

TEST_F(GrammarDecl, FunctionDefinitionsWithEverySpecifierForm) {
  struct Case {
    const char *text;
    const char *type;
  };
  // The words after "function" describe the returned type and include the storage class, as in
  // "function static int". With no specifier at all the list ends at "function", again without an
  // implied int.
  const Case cases[] = {
      {"f(void){}", "function"},
      {"static int f(void){}", "function static int"},
      {"unsigned f(void){}", "function unsigned"},
      {"far f(void){}", "function far"},
      {"static f(void){}", "function static"},
      {"struct S f(void){}", "function struct"},
      {"int *f(void){}", "function pointer int"},
      {"int (f)(void){}", "function int"},
  };
  for (const Case &c : cases) {
    pcodehl *root = parse_ok(c.text);
    if (root == nullptr)
      continue;
    EXPECT_EQ(shape(root), "DEFLST(DECL(IDENT,NOP),FUNCT(NOP,CSTMT(NOP,NOP)))") << c.text;
    EXPECT_EQ(type_text(decl_type(root->left)), c.type) << c.text;
  }
  // The typedef takes the left side of the root, so the declaration of g is one level deeper than
  // in the cases above.
  pcodehl *root = parse_ok("typedef char T;\nT g(void){}");
  EXPECT_EQ(type_text(decl_type(root->right->left)), "function char");
}

TEST_F(GrammarDecl, ParametersOfADefinitionAreDeclaredInTheFunction) {
  pcodehl *root = parse_ok("int add(int a, char *b, ...)\n{\n    return a;\n}\n");
  const pcodehl *function = root->right;
  // The left kid of H_FUNCT chains the declarations of the named parameters. The ellipsis declares
  // nothing, so three entries in the source give two declarations.
  EXPECT_EQ(shape(function), "FUNCT(DECLLST(DECL(IDENT,NOP),DECL(IDENT,NOP)),CSTMT(NOP,RETURN(IDENT)))");
  EXPECT_EQ(node_text(function), "add");
  EXPECT_EQ(type_text(decl_type(function->left->right)), "pointer char");
  // The declaration and the function are placed at the declared name.
  EXPECT_EQ(root->line, 1);
  EXPECT_EQ(function->line, 1);
}

TEST_F(GrammarDecl, UnnamedParameterOfADefinitionIs1154) {
  // The result 0 means that the parse reached its end, not that the text was free of errors; those
  // are counted by errors().
  EXPECT_EQ(parse("int f(int a, char)\n{\n}\nint g;\n"), 0);
  EXPECT_EQ(errors(), 1u);
  EXPECT_NE(out.find("1154"), std::string::npos) << out;
  EXPECT_NE(out.find("parameter 2 in 'f' must have a name"), std::string::npos) << out;
  // Parsing went on: the later declaration is in the tree, and the chain
  // holds only the named parameter.
  EXPECT_EQ(shape(ast()),
            "DEFLST(DEFLST(DECL(IDENT,NOP),FUNCT(DECL(IDENT,NOP),CSTMT(NOP,NOP))),DECL(IDENT,NOP))");
}

// The diagnostic has the number of a syntax error, yet parse returns 0 here, unlike the cases
// below where a 1100 ends the parse with 1.
TEST_F(GrammarDecl, ABodyAfterAnObjectDeclaratorIs1100AndParsingGoesOn) {
  EXPECT_EQ(parse("int x\n{\n}\nint y;\n"), 0);
  EXPECT_EQ(errors(), 1u);
  EXPECT_NE(out.find("1100"), std::string::npos) << out;
  // An H_NOP fills the place of the H_FUNCT, so x keeps its declaration and y still follows.
  EXPECT_EQ(shape(ast()), "DEFLST(DEFLST(DECL(IDENT,NOP),NOP),DECL(IDENT,NOP))");
}

TEST_F(GrammarDecl, InitializerListsNestToTheLeftAndMarkTheirBraces) {
  pcodehl *root = parse_ok("int a[3] = { 1, 2, 3 };");
  const pcodehl *init = root->right;
  // The innermost H_ILIST holds the first value and an H_NOP; each later value is the right kid of
  // a new node around it. The outermost node thus ends with the last value, 3.
  EXPECT_EQ(shape(init), "ILIST(ILIST(ILIST(CNST,NOP),CNST),CNST)");
  // Bit 0 of w[0] marks the node that stands for a whole braced list. The inner nodes, which only
  // carry the earlier items, leave it clear.
  EXPECT_EQ(init->value.w[0] & 1, 1);
  EXPECT_EQ(init->left->value.w[0] & 1, 0);

  root = parse_ok("int b[2][2] = { { 1, 2 }, { 3, 4, }, };");
  init = root->right;
  // The first item { 1, 2 } is wrapped with an H_NOP just as a constant would be, and { 3, 4, } is
  // the right kid of the root. The trailing commas add no nodes.
  EXPECT_EQ(shape(init), "ILIST(ILIST(ILIST(ILIST(CNST,NOP),CNST),NOP),ILIST(ILIST(CNST,NOP),CNST))");
  EXPECT_EQ(init->value.w[0] & 1, 1);
  EXPECT_EQ(init->right->value.w[0] & 1, 1);
  // This is the list { 1, 2 } itself: init->left is only the wrapper that makes it the first item.
  EXPECT_EQ(init->left->left->value.w[0] & 1, 1);

  // Initializers without braces hang directly below the declaration, with no H_ILIST around them.
  root = parse_ok("char *s = \"x\", c = 'y';");
  EXPECT_EQ(shape(root), "DECLLST(DECL(IDENT,STRING),DECL(IDENT,CNST))");
}

TEST_F(GrammarDecl, EmptyInitializerListIs1221AndParsingGoesOn) {
  EXPECT_EQ(parse("int x={};\nint y;\n"), 0);
  EXPECT_EQ(errors(), 1u);
  EXPECT_NE(out.find("1221"), std::string::npos) << out;
  EXPECT_NE(out.find("empty initializer list detected"), std::string::npos) << out;
  // The refused list leaves an H_NOP, so x looks like an object without an initializer.
  EXPECT_EQ(shape(ast()), "DEFLST(DECL(IDENT,NOP),DECL(IDENT,NOP))");
}

TEST_F(GrammarDecl, InitializerOfATypedefIs1220) {
  EXPECT_EQ(parse("typedef int T = 3;\n"), 0);
  EXPECT_EQ(errors(), 1u);
  EXPECT_NE(out.find("initializer detected in typedef declaration of 'T'"), std::string::npos) << out;
}

// The member words of a structure or union list.
std::vector<const typenodehl *> s_members(const typehl *type) {
  std::vector<const typenodehl *> members;
  // For a structure or union word, extra points to the member list and is null when the type is
  // only referred to by its tag.
  const auto *list = static_cast<const typehl *>(type->head->extra);
  if (list == nullptr)
    return members;
  // The end of the list is its tail word, so the walk compares with tail before it follows next
  // and does not rely on a null there.
  for (const typenodehl *w = list->head; w != nullptr; w = w == list->tail ? nullptr : w->next)
    members.push_back(w);
  return members;
}

TEST_F(GrammarDecl, StructureMembersAndBitFields) {
  pcodehl *root = parse_ok("struct S {\n"
                           "    int a, *b;\n"
                           "    unsigned f : 3, : 2;\n"
                           "    char : 1;\n"
                           "    const c;\n"
                           "    volatile : 4, d : 1;\n"
                           "    struct T t;\n"
                           "    union { char x; int y; };\n"
                           "};\n");
  ASSERT_EQ(shape(root), "DECL(NOP)");
  const typehl *type = decl_type(root);
  EXPECT_EQ(type_text(type), "struct");
  EXPECT_STREQ(static_cast<const char *>(type->head->ref), "S");
  // For a structure word sub is the base type list, null as S has no base.
  EXPECT_EQ(type->head->sub, nullptr);
  struct Member {
    const char *name; // null: unnamed
    const char *type;
    // Whether a bit-field width is attached; its value is not compared.
    bool width;
  };
  // Declarators that share one specifier each make a member of their own, so "volatile : 4, d : 1"
  // gives two volatile ones. The union without a name counts as a single unnamed member, and its x
  // and y are not lifted into S.
  const Member expected[] = {
      {"a", "int", false},         {"b", "pointer int", false}, {"f", "unsigned", true},
      {nullptr, "unsigned", true}, {nullptr, "char", true},     {"c", "const", false},
      {nullptr, "volatile", true}, {"d", "volatile", true},     {"t", "struct", false},
      {nullptr, "union", false},
  };
  std::vector<const typenodehl *> members = s_members(type);
  // The loop indexes both lists with i, so a difference in length has to stop the test first.
  ASSERT_EQ(members.size(), std::size(expected));
  for (size_t i = 0; i < members.size(); ++i) {
    // A member word uses the same fields as a structure word in another way: ref is the member's
    // name, sub its type and extra its width.
    const typenodehl *m = members[i];
    EXPECT_EQ(m->kind, HT_MEMBER) << i;
    if (expected[i].name == nullptr) {
      EXPECT_EQ(m->ref, nullptr) << i;
    } else {
      EXPECT_STREQ(static_cast<const char *>(m->ref), expected[i].name) << i;
    }
    EXPECT_EQ(type_text(static_cast<const typehl *>(m->sub)), expected[i].type) << i;
    EXPECT_EQ(m->extra != nullptr, expected[i].width) << i;
  }
}

TEST_F(GrammarDecl, TagsWithBasesAndGeneratedNames) {
  // A base type list after the tag is kept.
  pcodehl *root = parse_ok("struct B : (unsigned char *) { int m; };");
  const typehl *type = decl_type(root);
  ASSERT_NE(type->head->sub, nullptr);
  EXPECT_EQ(type_text(static_cast<const typehl *>(type->head->sub)), "pointer unsigned char");
  // A tag without members refers to the structure.
  root = parse_ok("union U u;");
  EXPECT_EQ(decl_type(root)->head->extra, nullptr);
  // Structures and enumerations without tags get generated ones.
  root = parse_ok("struct { int a; } s;\nenum { A } e;\n");
  const char *tag1 = static_cast<const char *>(decl_type(root->left)->head->ref);
  const char *tag2 = static_cast<const char *>(decl_type(root->right)->head->ref);
  EXPECT_EQ(std::string(tag1).rfind("__tag_", 0), 0u) << tag1;
  EXPECT_EQ(std::string(tag2).rfind("__tag_", 0), 0u) << tag2;
  // In C, structure, union and enumeration tags share one name space, so equal generated tags
  // would make these two unrelated types clash.
  EXPECT_STRNE(tag1, tag2);
  // A typedef name may be a tag.
  root = parse_ok("typedef int T;\nstruct T { int m; } v;");
  EXPECT_STREQ(static_cast<const char *>(decl_type(root->right)->head->ref), "T");
}

// Without a declarator there is no object for static and const to apply to, so both are dropped
// from the list.
TEST_F(GrammarDecl, ATagOnlyDeclarationKeepsTheTagWord) {
  pcodehl *root = parse_ok("static const struct S { int a; };");
  EXPECT_EQ(shape(root), "DECL(NOP)");
  EXPECT_EQ(type_text(decl_type(root)), "struct");
}

TEST_F(GrammarDecl, EnumerationsWithValuesAndTrailingComma) {
  pcodehl *root = parse_ok("enum E { A, B = 5, C, } e;");
  const typehl *type = decl_type(root);
  EXPECT_EQ(type_text(type), "enum");
  EXPECT_STREQ(static_cast<const char *>(type->head->ref), "E");
  std::vector<std::string> names;
  std::vector<bool> valued;
  // An enumeration keeps its enumerators in sub, where a structure keeps its base type.
  for (auto *r = static_cast<enumeratorhl *>(type->head->sub); r != nullptr; r = r->next) {
    names.push_back(r->name);
    valued.push_back(r->value != nullptr);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
  // Only a written value is recorded. C would count on from B to 6, but its value is still null
  // after the parse, and the comma behind it adds no fourth enumerator.
  EXPECT_EQ(valued, (std::vector<bool>{false, true, false}));
  // A reference to a tag has no members.
  root = parse_ok("enum E x;");
  EXPECT_EQ(decl_type(root)->head->sub, nullptr);
}

// The comma accepted after the last enumerator of the tagged E above is refused here, and the
// parse ends with 1.
TEST_F(GrammarDecl, TrailingCommaOfAnEnumerationWithoutTagIsASyntaxError) {
  EXPECT_EQ(parse("enum { A, B, } e;"), 1);
  EXPECT_EQ(errors(), 1u);
  EXPECT_NE(out.find("1100"), std::string::npos) << out;
}

TEST_F(GrammarDecl, UnnamedBitFieldOfATaggedTypeIsASyntaxError) {
  // The colon after the tag starts a base type list.
  EXPECT_EQ(parse("struct S { struct T : 3; };"), 1);
  EXPECT_EQ(errors(), 1u);
}

// A base is accepted as a type in parentheses, as in "struct B : (unsigned char *)". The bare
// typedef name costs one diagnostic, but the parse still returns 0.
TEST_F(GrammarDecl, ABaseNamedByATypedefIsRefusedAndParsingGoesOn) {
  EXPECT_EQ(parse("typedef int T;\nstruct S : T { int a; } s;\nint y;\n"), 0);
  EXPECT_EQ(errors(), 1u);
  EXPECT_NE(out.find("1100"), std::string::npos) << out;
  // All three items are there: the typedef without a name, then s, then y, so the refused base did
  // not cost s its declaration.
  EXPECT_EQ(shape(ast()), "DEFLST(DEFLST(DECL(NOP),DECL(IDENT,NOP)),DECL(IDENT,NOP))");
}

} // namespace
