// Declarator type lists, their print, typedef scopes and the declaration
// builders (declaring lists, tags, members, function definitions).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cerror.h"
#include "hltree_support.h"

namespace {

using K = std::vector<int>;

// Each test starts with fresh counters and one open file scope, and closes
// every scope it leaves open.
class HlDecl : public testing::Test {
protected:
  void SetUp() override {
    cerror_reset_for_tests();
    enter_typedef_scope();
  }
  void TearDown() override {
    while (typedef_scope_depth() > 0)
      exit_typedef_scope();
  }
};

// The printed form of a list.
std::string s_printed(const typehl *list) {
  testing::internal::CaptureStdout();
  hl_print_type(list);
  return testing::internal::GetCapturedStdout();
}

// The declaration of one name as the grammar builds it: the declarator's
// words and then the specifiers.
pcodehl *s_declare(const char *name, typehl *declarator, typehl *specifiers, pcodehl *init = nullptr) {
  if (init == nullptr)
    init = new_pcodehl(H_NOP, nullptr, nullptr, 1, "t.c");
  pcodehl *decl = new_declaring_list(specifiers, ident(name), declarator, init);
  return decl;
}

TEST_F(HlDecl, DeclaratorListsPrintFromTheNameOutward) {
  typehl *specs = list_of({HT_INT});
  struct Case {
    const char *what;
    typehl *declarator;
    K kinds;
    const char *printed;
  };
  // int *a[4]: the array word comes from the postfix, the pointer is appended after.
  typehl *array_of_ptr = list_of({HT_ARRAY});
  typehl_append(array_of_ptr, new_typenodehl(HT_POINTER));
  // int (*p)[4]: the parenthesised pointer first, then the postfix's words.
  typehl *ptr_to_array = list_of({HT_POINTER});
  typehl *postfix = list_of({HT_ARRAY});
  typehl_append(ptr_to_array, postfix->head);
  typehl_release(postfix);
  // int * const p: the qualifier list, then the pointer word.
  typehl *const_ptr = list_of({HT_CONST, HT_POINTER});
  // const int *p: the pointer, then the specifiers const int.
  typehl *ptr_to_const = list_of({HT_POINTER});
  const Case cases[] = {
      {"array of pointers", array_of_ptr, K{HT_ARRAY, HT_POINTER, HT_INT}, "[] * int \n"},
      {"pointer to array", ptr_to_array, K{HT_POINTER, HT_ARRAY, HT_INT}, "* [] int \n"},
      {"const pointer", const_ptr, K{HT_CONST, HT_POINTER, HT_INT}, "const * int \n"},
  };
  for (const Case &c : cases) {
    pcodehl *d = s_declare("x", c.declarator, specs);
    typehl *list = semval_ptr<typehl>(d->value, 0);
    EXPECT_EQ(kinds_of(list), c.kinds) << c.what;
    EXPECT_EQ(s_printed(list), c.printed) << c.what;
    hl_free_ast(d);
  }
  typehl *const_int = list_of({HT_CONST, HT_INT});
  pcodehl *d = s_declare("q", ptr_to_const, const_int);
  EXPECT_EQ(s_printed(semval_ptr<typehl>(d->value, 0)), "* const int \n");
  hl_free_ast(d);

  // The specifier list is copied, never consumed.
  EXPECT_EQ(kinds_of(specs), K{HT_INT});
  hl_type_free(specs);
  hl_type_free(const_int);
}

TEST_F(HlDecl, PrintCoversEveryKindText) {
  typehl *all = new_typehl();
  for (int k = 0; k <= HT_MEMBER; ++k)
    typehl_append(all, new_typenodehl(k));
  EXPECT_EQ(s_printed(all), "char int float double void unsigned signed short long const "
                            "volatile rom ram near far extern static register typedef auto "
                            "overlay * [] () ??? ??? ??? ??? \n");
  hl_type_free(all);
  EXPECT_EQ(s_printed(nullptr), "\n");
}

TEST_F(HlDecl, ListAppendInsertAndCopy) {
  typehl *list = new_typehl();
  EXPECT_EQ(typehl_append(list, nullptr), nullptr);
  typehl *chain = list_of({HT_CONST, HT_VOLATILE});
  typenodehl *first = chain->head;
  EXPECT_EQ(typehl_append(list, first), first);
  typehl_release(chain);
  typehl_insert(list, new_typenodehl(HT_POINTER));
  typehl_append(list, new_typenodehl(HT_INT));
  EXPECT_EQ(kinds_of(list), (K{HT_POINTER, HT_CONST, HT_VOLATILE, HT_INT}));
  // The back links agree with the forward ones.
  K backwards;
  for (typenodehl *w = list->tail; w != nullptr; w = w->prev)
    backwards.push_back(w->kind);
  EXPECT_EQ(backwards, (K{HT_INT, HT_VOLATILE, HT_CONST, HT_POINTER}));

  // A copy has new words pointing at the same things.
  list->head->ref = list;
  typehl *copy = typehl_copy(list);
  EXPECT_EQ(kinds_of(copy), kinds_of(list));
  EXPECT_NE(copy->head, list->head);
  EXPECT_EQ(copy->head->ref, list);
  EXPECT_EQ(typehl_copy(nullptr), nullptr);
  hl_type_free(copy);
  hl_type_free(list);
}

TEST_F(HlDecl, TypedefDeclarationStripsItsWordAndCopiesWithoutMembers) {
  // typedef struct S { int a; } T;
  typehl *member_specs = list_of({HT_INT});
  typehl *members = new_typehl();
  typehl_append(members, member_declaring_list(member_specs, ident("a"), nullptr, nullptr));
  typehl *specs = list_of({HT_TYPEDEF});
  typehl *tagged = aggregate_name(0, heap_text("S"), members, nullptr);
  typehl_append(specs, tagged->head);
  typehl_release(tagged);

  pcodehl *d = s_declare("T", nullptr, specs);
  ASSERT_EQ(d->opcode, H_DECL);
  ASSERT_NE(d->left, nullptr);
  EXPECT_EQ(d->left->opcode, H_NOP);
  EXPECT_EQ(d->right, nullptr);
  typehl *decl_list = semval_ptr<typehl>(d->value, 0);
  EXPECT_EQ(kinds_of(decl_list), K{HT_STRUCT});
  EXPECT_EQ(decl_list->head->extra, members) << "the declaration keeps the member list";

  typedef_record *t = lookup_typedef("T");
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t->name, "T");
  EXPECT_EQ(kinds_of(t->type), K{HT_STRUCT});
  EXPECT_NE(t->type->head, decl_list->head) << "the scope holds its own copy";
  EXPECT_EQ(t->type->head->extra, nullptr) << "the copy has no member list";
  EXPECT_STREQ(static_cast<char *>(t->type->head->ref), "S");
  EXPECT_EQ(get_error_count(), 0u);

  // The grammar's own specifier list still holds the typedef word for the
  // following declarators: typedef struct S {...} T, U;
  EXPECT_EQ(kinds_of(specs), (K{HT_TYPEDEF, HT_STRUCT}));
  pcodehl *both = declaring_list(d, specs, ident("U"), nullptr, new_pcodehl(H_NOP, nullptr, nullptr, 1, "t.c"));
  EXPECT_EQ(both->opcode, H_DECLLST);
  EXPECT_EQ(both->right->left->opcode, H_NOP);
  ASSERT_NE(lookup_typedef("U"), nullptr);

  // Member lists and tags are shared, not owned by the lists: free them here.
  typenodehl *member = members->head;
  std::free(member->ref);
  hl_type_free(static_cast<typehl *>(member->sub));
  hl_type_free(member_specs);
  hl_type_free(members);
  std::free(static_cast<char *>(specs->tail->ref));
  hl_type_free(specs);
  hl_free_ast(both);
}

TEST_F(HlDecl, TypedefWithoutTypeIsIntAndInitializerIs1220) {
  typehl *bare = list_of({HT_TYPEDEF});
  pcodehl *d = s_declare("T", nullptr, bare);
  EXPECT_EQ(kinds_of(semval_ptr<typehl>(d->value, 0)), K{HT_INT});
  ASSERT_NE(lookup_typedef("T"), nullptr);
  EXPECT_EQ(kinds_of(lookup_typedef("T")->type), K{HT_INT});
  hl_type_free(bare);
  hl_free_ast(d);

  testing::internal::CaptureStdout();
  typehl *specs = list_of({HT_TYPEDEF, HT_CHAR});
  d = s_declare("C", nullptr, specs, int_const(3));
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(get_error_count(), 1u);
  EXPECT_NE(out.find("[1220]"), std::string::npos) << out;
  EXPECT_NE(out.find("initializer detected in typedef declaration of 'C'"), std::string::npos);
  EXPECT_EQ(d->right, nullptr) << "the initializer is dropped";
  EXPECT_EQ(kinds_of(lookup_typedef("C")->type), K{HT_CHAR});
  hl_type_free(specs);
  hl_free_ast(d);
}

TEST_F(HlDecl, InnerDeclarationHidesTypedefUntilTheScopeCloses) {
  typehl *specs = list_of({HT_TYPEDEF, HT_INT});
  pcodehl *d = s_declare("T", nullptr, specs);
  ASSERT_NE(lookup_typedef("T"), nullptr);

  enter_typedef_scope();
  EXPECT_NE(lookup_typedef("T"), nullptr) << "visible in an inner block";
  override_typedef("T"); // int T; inside the block
  EXPECT_EQ(lookup_typedef("T"), nullptr);
  enter_typedef_scope();
  EXPECT_EQ(lookup_typedef("T"), nullptr) << "hidden in nested blocks too";
  exit_typedef_scope();
  exit_typedef_scope();
  ASSERT_NE(lookup_typedef("T"), nullptr) << "visible again after the block";
  EXPECT_EQ(kinds_of(lookup_typedef("T")->type), K{HT_INT});

  // Hiding in the scope that declared it frees the list; a later typedef
  // of the same name in that scope is found first.
  override_typedef("T");
  EXPECT_EQ(lookup_typedef("T"), nullptr);
  typehl *chars = list_of({HT_TYPEDEF, HT_CHAR});
  pcodehl *again = s_declare("T", nullptr, chars);
  ASSERT_NE(lookup_typedef("T"), nullptr);
  EXPECT_EQ(kinds_of(lookup_typedef("T")->type), K{HT_CHAR});
  EXPECT_EQ(lookup_typedef("unknown"), nullptr);

  hl_type_free(specs);
  hl_type_free(chars);
  hl_free_ast(d);
  hl_free_ast(again);
}

// A parameter's hiding is withdrawn when its prototype ends, and only the
// one that parameter made in the innermost scope; an enumeration constant
// hides only a typedef of an enclosing scope.
TEST_F(HlDecl, WithdrawnAndOuterOnlyHidings) {
  typehl *specs = list_of({HT_TYPEDEF, HT_INT});
  pcodehl *d = s_declare("T", nullptr, specs);
  int parameter = 0, other = 0;

  override_typedef("T", &parameter); // int f(int T ... in the scope of the typedef
  EXPECT_EQ(lookup_typedef("T"), nullptr);
  withdraw_typedef_hiding("T", &other);
  EXPECT_EQ(lookup_typedef("T"), nullptr) << "made by another declarator";
  withdraw_typedef_hiding("T", &parameter);
  ASSERT_NE(lookup_typedef("T"), nullptr) << "a typedef again, its list kept";
  EXPECT_EQ(kinds_of(lookup_typedef("T")->type), K{HT_INT});

  override_typedef("T", &parameter);
  enter_typedef_scope();
  withdraw_typedef_hiding("T", &parameter);
  EXPECT_EQ(lookup_typedef("T"), nullptr) << "made in an enclosing scope";
  exit_typedef_scope();
  withdraw_typedef_hiding("T", &parameter);
  ASSERT_NE(lookup_typedef("T"), nullptr);

  hide_outer_typedef("T");
  EXPECT_NE(lookup_typedef("T"), nullptr) << "a typedef of the same scope stays";
  enter_typedef_scope();
  hide_outer_typedef("T");
  EXPECT_EQ(lookup_typedef("T"), nullptr) << "hidden in the inner block";
  exit_typedef_scope();
  EXPECT_NE(lookup_typedef("T"), nullptr);

  hl_type_free(specs);
  hl_free_ast(d);
}

// A scope that holds many more names than its first buckets still finds
// each one, its hidings and its re-declarations (the newest first), in the
// scope and from an inner one.
TEST_F(HlDecl, ScopeWithThousandsOfNamesFindsEachOne) {
  typehl *ints = list_of({HT_TYPEDEF, HT_INT});
  typehl *chars = list_of({HT_TYPEDEF, HT_CHAR});
  std::vector<pcodehl *> decls;
  constexpr int count = 3000;
  for (int i = 0; i < count; ++i)
    decls.push_back(s_declare(("t" + std::to_string(i)).c_str(), nullptr, ints));
  override_typedef("t7");
  decls.push_back(s_declare("t9", nullptr, chars));
  enter_typedef_scope();
  override_typedef("t11");
  for (int i = 0; i < count; ++i) {
    const std::string name = "t" + std::to_string(i);
    typedef_record *r = lookup_typedef(name.c_str());
    if (i == 7 || i == 11) {
      EXPECT_EQ(r, nullptr) << name;
      continue;
    }
    ASSERT_NE(r, nullptr) << name;
    EXPECT_STREQ(r->name, name.c_str());
    EXPECT_EQ(kinds_of(r->type), K{i == 9 ? HT_CHAR : HT_INT}) << name;
  }
  exit_typedef_scope();
  EXPECT_NE(lookup_typedef("t11"), nullptr);
  EXPECT_EQ(lookup_typedef("t3000"), nullptr);

  hl_type_free(ints);
  hl_type_free(chars);
  for (pcodehl *d : decls)
    hl_free_ast(d);
}

// Hundreds of nested scopes, some declaring T again and some hiding it: at
// each depth the innermost that knows T decides, and closing a scope brings
// back what the one around it said.
TEST_F(HlDecl, ThroughHundredsOfNestedScopesTheInnermostThatKnowsANameDecides) {
  typehl *ints = list_of({HT_TYPEDEF, HT_INT});
  std::vector<pcodehl *> decls{s_declare("T", nullptr, ints)};
  const int base = typedef_scope_depth();
  constexpr int levels = 300;
  std::vector<typedef_record *> seen(levels + 1);
  seen[0] = lookup_typedef("T");
  ASSERT_NE(seen[0], nullptr);
  for (int i = 1; i <= levels; ++i) {
    enter_typedef_scope();
    EXPECT_EQ(typedef_scope_depth(), base + i);
    seen[i] = seen[i - 1];
    if (i % 4 == 0) {
      decls.push_back(s_declare("T", nullptr, ints));
      seen[i] = lookup_typedef("T");
      EXPECT_NE(seen[i], nullptr) << "level " << i;
      EXPECT_NE(seen[i], seen[i - 1]) << "level " << i;
    } else if (i % 7 == 0) {
      override_typedef("T");
      seen[i] = nullptr;
    }
    ASSERT_EQ(lookup_typedef("T"), seen[i]) << "level " << i;
  }
  for (int i = levels; i >= 1; --i) {
    ASSERT_EQ(lookup_typedef("T"), seen[i]) << "level " << i;
    exit_typedef_scope();
  }
  EXPECT_EQ(typedef_scope_depth(), base);
  EXPECT_EQ(lookup_typedef("T"), seen[0]);
  hl_type_free(ints);
  for (pcodehl *d : decls)
    hl_free_ast(d);
}

TEST_F(HlDecl, DeclaringListsShareSpecifiersButNotWords) {
  typehl *specs = list_of({HT_STATIC, HT_INT});
  pcodehl *first = s_declare("a", nullptr, specs, int_const(1));
  pcodehl *list = declaring_list(first, specs, ident("b"), list_of({HT_POINTER}),
                                 new_pcodehl(H_NOP, nullptr, nullptr, 5, "t.c"));
  ASSERT_EQ(list->opcode, H_DECLLST);
  ASSERT_EQ(list->left, first);
  pcodehl *second = list->right;
  ASSERT_EQ(first->left->opcode, H_IDENT);
  EXPECT_EQ(name_of(first->left), "a");
  EXPECT_EQ(first->right->opcode, H_CNST);
  EXPECT_EQ(name_of(second->left), "b");
  EXPECT_EQ(second->right->opcode, H_NOP);
  typehl *la = semval_ptr<typehl>(first->value, 0);
  typehl *lb = semval_ptr<typehl>(second->value, 0);
  EXPECT_EQ(kinds_of(la), (K{HT_STATIC, HT_INT}));
  EXPECT_EQ(kinds_of(lb), (K{HT_POINTER, HT_STATIC, HT_INT}));
  EXPECT_NE(la->tail, lb->tail);
  EXPECT_EQ(lookup_typedef("a"), nullptr);
  hl_type_free(specs);
  hl_free_ast(list);
}

TEST_F(HlDecl, TagOnlyDeclarationKeepsTheTagWord) {
  // static struct S { ... };  -> H_DECL(H_NOP, null) with the struct word alone.
  typehl *list = list_of({HT_STATIC});
  typehl *tagged = aggregate_name(1, heap_text("U"), nullptr, nullptr);
  typenodehl *tag = tagged->head;
  typehl_append(list, tag);
  typehl_release(tagged);
  typehl_append(list, new_typenodehl(HT_CONST));
  pcodehl *d = sue_specifier(list, 8, "t.c");
  ASSERT_EQ(d->opcode, H_DECL);
  EXPECT_EQ(d->left->opcode, H_NOP);
  EXPECT_EQ(d->right, nullptr);
  EXPECT_EQ(d->line, 8);
  typehl *kept = semval_ptr<typehl>(d->value, 0);
  EXPECT_EQ(kept->head, tag);
  EXPECT_EQ(kept->tail, tag);
  EXPECT_EQ(tag->kind, HT_UNION);
  ASSERT_NE(tag->next, nullptr) << "the tag word keeps its own link";
  EXPECT_EQ(tag->next->kind, HT_CONST);
  std::free(static_cast<char *>(tag->ref));
  hl_free_ast(d);

  pcodehl *none = sue_specifier(list_of({HT_INT}), 9, "t.c");
  EXPECT_EQ(none->opcode, H_NOP);
  hl_free_ast(none);
}

TEST_F(HlDecl, AggregatesAndMembers) {
  // struct { int a : 3; char; } with an unnamed bit field and a generated tag.
  typehl *specs = list_of({HT_UNSIGNED});
  pcodehl *width = int_const(3);
  typenodehl *named = member_declaring_list(specs, ident("a"), width, list_of({HT_POINTER}));
  EXPECT_EQ(named->kind, HT_MEMBER);
  EXPECT_STREQ(static_cast<char *>(named->ref), "a");
  EXPECT_EQ(named->extra, width);
  EXPECT_EQ(kinds_of(static_cast<typehl *>(named->sub)), (K{HT_POINTER, HT_UNSIGNED}));
  typenodehl *unnamed = member_declaring_list(specs, nullptr, nullptr, nullptr);
  EXPECT_EQ(unnamed->ref, nullptr);
  EXPECT_EQ(kinds_of(static_cast<typehl *>(unnamed->sub)), K{HT_UNSIGNED});
  EXPECT_NE(static_cast<typehl *>(unnamed->sub)->head, specs->head) << "a copy";

  typehl *members = new_typehl();
  typehl_append(members, named);
  typehl_append(members, unnamed);
  typehl *base = list_of({HT_INT});
  typehl *s = aggregate_name(0, nullptr, members, base);
  ASSERT_EQ(kinds_of(s), K{HT_STRUCT});
  const std::string tag = static_cast<char *>(s->head->ref);
  EXPECT_EQ(tag.rfind("__tag_", 0), 0u) << tag;
  EXPECT_EQ(s->head->sub, base);
  EXPECT_EQ(s->head->extra, members);
  typehl *u = aggregate_name(7, nullptr, nullptr, nullptr);
  EXPECT_EQ(u->head->kind, HT_UNION);
  EXPECT_NE(tag, static_cast<char *>(u->head->ref)) << "each generated tag is new";

  std::free(named->ref);
  hl_type_free(static_cast<typehl *>(named->sub));
  hl_type_free(static_cast<typehl *>(unnamed->sub));
  hl_free_ast(width);
  hl_type_free(members);
  hl_type_free(base);
  std::free(s->head->ref);
  std::free(u->head->ref);
  hl_type_free(s);
  hl_type_free(u);
  hl_type_free(specs);
}

// A function word with parameter records of these names (null: unnamed),
// each of type int, optionally ended by "...".
typehl *s_function_type(std::vector<const char *> names, bool ellipsis, std::vector<paramhl *> &records) {
  typehl *list = list_of({HT_FUNCTION});
  typenodehl_set_prototype(list->head, true);
  paramhl **link = reinterpret_cast<paramhl **>(&list->head->ref);
  for (const char *n : names) {
    paramhl *p = new_paramhl(n != nullptr ? ident(n) : nullptr, list_of({HT_INT}), 0);
    records.push_back(p);
    *link = p;
    link = &p->next;
  }
  if (ellipsis) {
    paramhl *p = new_paramhl(ident("after"), list_of({HT_INT}), 1);
    records.push_back(p);
    *link = p;
  }
  return list;
}

// Frees the parameter records with their names and types: the
// definition's parameter declarations only borrow them, so they outlive the
// release of the definition.
void s_free_records(const std::vector<paramhl *> &records) {
  for (paramhl *p : records) {
    hl_free_ast(p->name);
    hl_type_free(p->type);
    std::free(p);
  }
}

TEST_F(HlDecl, FunctionDefinitionDeclaresNamedParameters) {
  std::vector<paramhl *> records;
  typehl *type = s_function_type({"x", nullptr, "z"}, true, records);
  EXPECT_TRUE(typenodehl_is_prototype(type->head));
  pcodehl *body = compound_statement(nullptr, nullptr, 4, "f.c", 6, "f.c");

  testing::internal::CaptureStdout();
  pcodehl *fn = function_definition(nullptr, type, "f", body, 3, "f.c");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(get_error_count(), 1u);
  EXPECT_NE(out.find("parameter 2 in 'f' must have a name"), std::string::npos) << out;

  ASSERT_EQ(fn->opcode, H_FUNCT);
  EXPECT_EQ(name_of(fn), "f");
  EXPECT_EQ(fn->right, body);
  pcodehl *chain = fn->left;
  ASSERT_EQ(chain->opcode, H_DECLLST) << "only x and z, nested to the left";
  ASSERT_EQ(chain->left->opcode, H_DECL);
  EXPECT_EQ(name_of(chain->left->left), "x");
  EXPECT_EQ(chain->left->right->opcode, H_NOP);
  ASSERT_EQ(chain->right->opcode, H_DECL);
  EXPECT_EQ(name_of(chain->right->left), "z");
  EXPECT_EQ(kinds_of(semval_ptr<typehl>(chain->right->value, 0)), K{HT_INT});
  // The function's own list is untouched and still names its parameters.
  EXPECT_EQ(kinds_of(type), K{HT_FUNCTION});
  EXPECT_EQ(name_of(records[0]->name), "x");

  hl_free_ast(fn);
  hl_type_free(type);
  s_free_records(records);
}

TEST_F(HlDecl, FunctionDefinitionEdgeCases) {
  // No parameters, or "..." first: the chain is an H_NOP.
  std::vector<paramhl *> records;
  typehl *none = s_function_type({}, false, records);
  pcodehl *fn = function_definition(nullptr, none, "g", break_statement(1, "g.c"), 1, "g.c");
  ASSERT_EQ(fn->opcode, H_FUNCT);
  EXPECT_EQ(fn->left->opcode, H_NOP);
  hl_free_ast(fn);
  hl_type_free(none);

  typehl *only_ellipsis = s_function_type({}, true, records);
  fn = function_definition(nullptr, only_ellipsis, "h", break_statement(1, "g.c"), 1, "g.c");
  EXPECT_EQ(fn->left->opcode, H_NOP);
  hl_free_ast(fn);
  hl_type_free(only_ellipsis);
  s_free_records(records);
  EXPECT_EQ(get_error_count(), 0u);

  // A body after a declarator that is not a function: 1100 and an H_NOP.
  typehl *not_fn = list_of({HT_POINTER, HT_INT});
  testing::internal::CaptureStdout();
  fn = function_definition(nullptr, not_fn, "p", compound_statement(nullptr, nullptr, 1, "g.c", 2, "g.c"), 5,
                           "g.c");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(fn->opcode, H_NOP);
  EXPECT_EQ(fn->line, 5);
  EXPECT_EQ(get_error_count(), 1u);
  EXPECT_NE(out.find("[1100] syntax error"), std::string::npos) << out;
  hl_free_ast(fn);
  hl_type_free(not_fn);
}

TEST_F(HlDecl, NameNodeMustBeAnIdentifier) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(new_declaring_list(nullptr, int_const(1), nullptr, nullptr), "Internal compiler error");
  EXPECT_DEATH(member_declaring_list(nullptr, int_const(1), nullptr, nullptr), "Internal compiler error");
  typehl broken{nullptr, new_typenodehl(HT_INT)};
  EXPECT_DEATH(typehl_append(&broken, new_typenodehl(HT_INT)), "Internal compiler error");
  typenodehl_free(broken.tail);
}

} // namespace
