// Scopes: lookup modes, nesting levels, labels, tags, prototypes, and the
// automatic object placed in program memory.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "capture.h"
#include "fixture.h"
#include "platform/platform.h"
#include "options/options.h"

namespace {

// A fresh int type.
type_t *s_int() {
  // The location and range are left as type_create made them; a test that needs others sets them
  // before creating the symbol.
  type_t *t = type_create();
  t->type = BASIC_TYPE;
  t->data.bt = BT_INT;
  t->data2 = TYPE_SIGNED;
  return t;
}

// Creates and declares a symbol in the current (or the file) scope.
symbol_t *s_declare(const char *name, uint32_t sclass = NO_SCLASS, int file_scope = 0) {
  symbol_t *sym = sym_create_symbol(name, s_int(), NO_LINKAGE, sclass);
  // The position is the same for every symbol, as these tests look at scopes and not at the order
  // of records.
  sym_declare_symbol(sym, file_scope, 5, "test.c");
  return sym;
}

} // namespace

using ScopeTest = SymtblTest;

TEST_F(ScopeTest, LookupModesAcrossNestedScopes) {
  sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
  EXPECT_EQ(sym_get_nesting_level(), 0u);
  symbol_t *g = s_declare("g");
  symbol_t *f = s_declare("f");
  sym_begin_function(f, 10, "test.c");
  symbol_t *p = s_declare("p");
  sym_begin_block(11, "test.c"); // the body uses the function's scope
  EXPECT_EQ(sym_get_nesting_level(), 1u);
  symbol_t *a = s_declare("a");
  sym_begin_block(12, "test.c");
  EXPECT_EQ(sym_get_nesting_level(), 2u);
  symbol_t *b = s_declare("b");
  // The last argument puts the symbol into the file scope although two inner scopes are open, so
  // its nesting level is 0 and not 2.
  symbol_t *late = s_declare("late", NO_SCLASS, 1);

  EXPECT_EQ(g->nesting_level, 0u);
  EXPECT_EQ(p->nesting_level, 1u);
  EXPECT_EQ(a->nesting_level, 1u);
  EXPECT_EQ(b->nesting_level, 2u);
  EXPECT_EQ(late->nesting_level, 0u);

  struct Case {
    const char *name;
    symbol_t *mode0, *mode1, *mode2;
  } cases[] = {
      {"b", b, b, b},       {"a", a, nullptr, nullptr},    {"p", p, nullptr, nullptr},
      {"g", g, nullptr, g}, {"late", late, nullptr, late}, {"none", nullptr, nullptr, nullptr},
  };
  // Mode 0 searches from the current scope outwards, mode 1 the current scope only, and mode 2 the
  // current scope and then the file scope, skipping those between. From level 2, a at level 1 is
  // thus found by mode 0 alone, and g by modes 0 and 2. The unknown mode 7 acts like mode 1.
  for (const Case &c : cases) {
    EXPECT_EQ(sym_lookup_sym(c.name, 0), c.mode0) << c.name;
    EXPECT_EQ(sym_lookup_sym(c.name, 1), c.mode1) << c.name;
    EXPECT_EQ(sym_lookup_sym(c.name, 2), c.mode2) << c.name;
    EXPECT_EQ(sym_lookup_sym(c.name, 7), c.mode1) << c.name;
  }

  // An inner declaration hides the outer one until its block ends.
  symbol_t *inner_g = s_declare("g");
  EXPECT_EQ(sym_lookup_sym("g", 0), inner_g);
  // Mode 2 looks in the current scope first, so the inner g wins over the one in the file scope.
  EXPECT_EQ(sym_lookup_sym("g", 2), inner_g);
  sym_end_block(13, "test.c");
  EXPECT_EQ(sym_get_nesting_level(), 1u);
  EXPECT_EQ(sym_lookup_sym("b", 0), nullptr);
  EXPECT_EQ(sym_lookup_sym("g", 0), g);
  // With the inner block closed, level 1 is the current scope again, and mode 1 now finds a.
  EXPECT_EQ(sym_lookup_sym("a", 1), a);
  sym_end_block(14, "test.c");
  sym_end_function(f, 14, "test.c");
  EXPECT_EQ(sym_get_nesting_level(), 0u);
  EXPECT_EQ(sym_lookup_sym("a", 0), nullptr);
  // Outside the function the file scope is the current one, so even mode 1 finds the symbol that
  // was entered from the inner block.
  EXPECT_EQ(sym_lookup_sym("late", 1), late);

  // At file scope, mode 2 searches the file scope once.
  EXPECT_EQ(sym_lookup_sym("g", 2), g);
  // The function symbol keeps its begin and end records, and both point back to it.
  EXPECT_EQ(f->bf->function, f);
  EXPECT_EQ(f->ef->function, f);
  EXPECT_EQ(f->bf->line, 10);
}

TEST_F(ScopeTest, LookupsThroughManyLevelsFindTheInnermostAndEachOuterOneAgainOnLeaving) {
  sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
  symbol_t *file_x = s_declare("x");
  tag_t *file_t = sym_declare_tag("t", STRUCT_TAG);
  symbol_t *f = s_declare("f");
  sym_begin_function(f, 10, "test.c");
  sym_begin_block(11, "test.c");
  // Every third level of 300 declares x, every fifth the tag t, every
  // level its own name.
  constexpr int levels = 300;
  // These hold what a lookup must give at each level. A level without its own x or t takes over
  // the entry of the level outside it: x_at[4] is the x of level 3, and x_at[1] and x_at[2] are
  // the file scope's.
  std::vector<symbol_t *> x_at(levels + 1, nullptr), own(levels + 1, nullptr);
  std::vector<tag_t *> t_at(levels + 1, file_t);
  x_at[0] = file_x;
  for (int i = 1; i <= levels; i++) {
    sym_begin_block(11, "test.c");
    own[i] = s_declare(("v" + std::to_string(i)).c_str());
    x_at[i] = i % 3 == 0 ? s_declare("x") : x_at[i - 1];
    t_at[i] = i % 5 == 0 ? sym_declare_tag("t", UNION_TAG) : t_at[i - 1];
  }
  // Two declarations in one scope: the newer is found. One entered into
  // the file scope from in here stays behind every block's.
  symbol_t *newer = s_declare("v300");
  symbol_t *late_x = s_declare("x", NO_SCLASS, 1);
  symbol_t *late_y = s_declare("y", NO_SCLASS, 1);
  // Only the entries 0 to 2 hold file_x. From there a lookup must now give the x just added to the
  // file scope, while the levels from 3 on still see a block's x.
  std::replace(x_at.begin(), x_at.end(), file_x, late_x); // the newer of the file scope's
  EXPECT_EQ(sym_lookup_sym("v300", 0), newer);
  EXPECT_EQ(sym_lookup_sym("y", 0), late_y);
  // The levels are checked from the inside out, each before its block is closed. ASSERT stops at
  // the first wrong level, as the ones after it would mostly repeat the failure.
  for (int i = levels; i >= 1; i--) {
    ASSERT_EQ(sym_lookup_sym("x", 0), x_at[i]) << "level " << i;
    ASSERT_EQ(sym_lookup_tag("t", 0), t_at[i]) << "level " << i;
    // Mode 1 sees only tags of the block itself, so it finds one at levels 5, 10 and so on.
    EXPECT_EQ(sym_lookup_tag("t", 1), i % 5 == 0 ? t_at[i] : nullptr) << "level " << i;
    symbol_t *own_found = sym_lookup_sym(("v" + std::to_string(i)).c_str(), 0);
    // At level 300 the second v300 is found; on all other levels the only declaration is.
    EXPECT_EQ(own_found, i < levels ? own[i] : newer) << "level " << i;
    // The name of the block just left must be gone. In the first round this asks for v301, which
    // was never declared.
    EXPECT_EQ(sym_lookup_sym(("v" + std::to_string(i + 1)).c_str(), 0), nullptr) << "level " << i;
    sym_end_block(12, "test.c");
  }
  EXPECT_EQ(sym_lookup_sym("v1", 0), nullptr);
  EXPECT_EQ(sym_lookup_sym("x", 0), late_x);
  EXPECT_EQ(sym_lookup_tag("t", 0), file_t);
  sym_end_block(13, "test.c");
  sym_end_function(f, 13, "test.c");
  EXPECT_EQ(sym_lookup_sym("x", 0), late_x);
  EXPECT_EQ(sym_lookup_sym("y", 0), late_y);
  EXPECT_EQ(sym_lookup_sym("f", 0), f);
}

// A name whose only bindings are in blocks, declared into the file scope
// from the innermost block: the block's objects hide it until their blocks
// end, and then it is found, also once the function is over.
TEST_F(ScopeTest, AFileScopeNameEnteredBehindBlockBindings) {
  sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
  symbol_t *f = s_declare("f");
  sym_begin_function(f, 1, "test.c");
  sym_begin_block(2, "test.c");
  symbol_t *outer = s_declare("n");
  sym_begin_block(3, "test.c");
  symbol_t *inner = s_declare("n");
  // It is the newest n but belongs to the outermost scope, so it must be put behind both block
  // bindings and not in front of them.
  symbol_t *file_n = s_declare("n", NO_SCLASS, 1);
  EXPECT_EQ(sym_lookup_sym("n", 0), inner);
  EXPECT_EQ(sym_lookup_sym("n", 2), inner);
  sym_end_block(4, "test.c");
  EXPECT_EQ(sym_lookup_sym("n", 0), outer);
  // Level 1 is the current scope here and has its own n, so mode 2 does not get as far as the file
  // scope.
  EXPECT_EQ(sym_lookup_sym("n", 2), outer);
  sym_end_block(5, "test.c");
  sym_end_function(f, 5, "test.c");
  EXPECT_EQ(sym_lookup_sym("n", 0), file_n);
  EXPECT_EQ(sym_lookup_sym("n", 1), file_n);
  EXPECT_EQ(file_n->nesting_level, 0u);
}

TEST_F(ScopeTest, PrototypeScopes) {
  sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
  // A prototype opens a scope of its own without a function being open. Its names and its tags
  // both go when it ends.
  sym_begin_prototype();
  EXPECT_EQ(sym_get_nesting_level(), 1u);
  symbol_t *x = s_declare("x");
  tag_t *t = sym_declare_tag("pt", STRUCT_TAG);
  EXPECT_EQ(sym_lookup_sym("x", 1), x);
  EXPECT_EQ(sym_lookup_tag("pt", 1), t);
  sym_end_prototype();
  EXPECT_EQ(sym_get_nesting_level(), 0u);
  EXPECT_EQ(sym_lookup_sym("x", 0), nullptr);
  EXPECT_EQ(sym_lookup_tag("pt", 0), nullptr);
}

// A function with more labels than the table's first buckets, and more
// than a 16-bit hash could spread, finds each one, and none of them after
// the function ends.
TEST_F(ScopeTest, ThousandsOfLabelsAreEachFound) {
  sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
  symbol_t *f = s_declare("f");
  symbol_t *h = s_declare("h");
  sym_begin_function(f, 1, "test.c");
  sym_begin_block(1, "test.c");
  // A 16-bit hash has 65536 values, so at least 4464 of the 70000 labels would have to share one
  // with another label.
  constexpr int count = 70000;
  std::vector<symbol_t *> labels;
  char name[32];
  for (int i = 0; i < count; ++i) {
    std::snprintf(name, sizeof name, "___%s_lbl%05d", i % 2 ? "if" : "else", i);
    // The same buffer is rewritten for every label, so each label must keep a copy of its name for
    // the second loop to find it.
    labels.push_back(sym_create_label(name));
  }
  for (int i = 0; i < count; ++i) {
    std::snprintf(name, sizeof name, "___%s_lbl%05d", i % 2 ? "if" : "else", i);
    ASSERT_EQ(sym_lookup_label(name), labels[i]) << name;
    // Even numbers were created with "else" and odd ones with "if". Swapping the word gives a name
    // that differs from a real label but was never made: label 1 is "___if_lbl00001", so
    // "___else_lbl00001" must not be found.
    std::snprintf(name, sizeof name, "___%s_lbl%05d", i % 2 ? "else" : "if", i);
    ASSERT_EQ(sym_lookup_label(name), nullptr) << name;
  }
  sym_end_block(2, "test.c");
  sym_end_function(f, 2, "test.c");
  sym_begin_function(h, 3, "test.c");
  sym_begin_block(3, "test.c");
  // Label 1 did exist in f, so finding nothing here shows that the labels went with their
  // function.
  EXPECT_EQ(sym_lookup_label("___if_lbl00001"), nullptr);
  sym_end_block(4, "test.c");
  sym_end_function(h, 4, "test.c");
}

TEST_F(ScopeTest, LabelsHaveFunctionScope) {
  sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
  symbol_t *f = s_declare("f");
  symbol_t *h = s_declare("h");

  sym_begin_function(f, 1, "test.c");
  sym_begin_block(1, "test.c");
  symbol_t *l = sym_create_label("L");
  EXPECT_EQ(l->type, SYM_LABEL);
  EXPECT_STREQ(l->name, "L");
  // sym_create_label takes no position, so the line stays 0.
  EXPECT_EQ(l->line, 0);
  sym_begin_block(2, "test.c");
  EXPECT_EQ(sym_lookup_label("L"), l); // visible in a nested block
  sym_end_block(3, "test.c");
  sym_end_block(4, "test.c");
  sym_end_function(f, 4, "test.c");

  sym_begin_function(h, 5, "test.c");
  sym_begin_block(5, "test.c");
  EXPECT_EQ(sym_lookup_label("L"), nullptr);
  // The name is free again in the second function and gets a new record; the first function's
  // label is not taken up again.
  symbol_t *l2 = sym_create_label("L");
  EXPECT_NE(l2, l);
  EXPECT_EQ(sym_lookup_label("L"), l2);
  sym_end_block(6, "test.c");
  sym_end_function(h, 6, "test.c");

  // Labels never enter the master list, nor symbol lookups.
  for (symbol_t *r : master_records())
    EXPECT_NE(r->type, SYM_LABEL);
  EXPECT_EQ(sym_lookup_sym("L", 0), nullptr);
  EXPECT_STREQ(l->name, "L"); // the record outlives its scope
}

TEST_F(ScopeTest, TagsInNestedScopes) {
  sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
  tag_t *outer = sym_declare_tag("s", STRUCT_TAG);
  EXPECT_STREQ(outer->name, "s");
  EXPECT_EQ(outer->kind, STRUCT_TAG);
  // A tag that has only been declared has no type yet.
  EXPECT_EQ(outer->type, nullptr);
  symbol_t *f = s_declare("f");
  sym_begin_function(f, 1, "test.c");
  sym_begin_block(1, "test.c");
  // The outer tag is not in the current scope, so mode 1 misses it. That is how the same name can
  // be declared again here as a union.
  EXPECT_EQ(sym_lookup_tag("s", 1), nullptr);
  EXPECT_EQ(sym_lookup_tag("s", 0), outer);
  tag_t *inner = sym_declare_tag("s", UNION_TAG);
  EXPECT_EQ(sym_lookup_tag("s", 1), inner);
  EXPECT_EQ(sym_lookup_tag("s", 0), inner);
  sym_end_block(2, "test.c");
  sym_end_function(f, 2, "test.c");
  EXPECT_EQ(sym_lookup_tag("s", 0), outer);
  EXPECT_EQ(inner->kind, UNION_TAG); // outlives its scope
}

TEST_F(ScopeTest, AutoObjectInProgramMemoryMovesToDataMemory) {
  sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
  struct Case {
    uint32_t sclass;
    uint32_t location, range;
    bool reported;
  } cases[] = {
      {AUTO, ROM_LOC, NEAR_RANGE, true},
      {AUTO, ROM_LOC, FAR_RANGE, true},
      {STATIC_SCLASS, ROM_LOC, NEAR_RANGE, false},
      {AUTO, RAM_LOC, FAR_RANGE, false},
      {OVERLAY_SCLASS, ROM_LOC, NEAR_RANGE, false},
  };
  // Only an auto object in program memory is reported. Static and overlay objects may stay there,
  // and an auto object in data memory is left alone.
  for (const Case &c : cases) {
    // The error count is reset for each case, so the count of 1 below belongs to this case alone.
    cerror_reset_for_tests();
    type_t *t = s_int();
    t->location = c.location;
    t->range = c.range;
    StdoutCapture capture;
    // The check is made when the symbol is created, without any declaration. The symbol is
    // therefore in no table and is held by keep().
    symbol_t *sym = keep(sym_create_symbol("buf", t, NO_LINKAGE, c.sclass));
    std::string out = capture.take();
    EXPECT_EQ(sym->type, VARIABLE);
    EXPECT_EQ(sym->data.var.type, t);
    EXPECT_EQ(sym->data.var.sclass, c.sclass);
    if (c.reported) {
      EXPECT_EQ(out,
                plat_full_path("test.c") + ":1:Error [1174] local 'buf' in program memory can not be 'auto'\n")
          << out;
      // The type passed in is changed in place. The range becomes far whatever it was, so the near
      // and the far case end up alike.
      EXPECT_EQ(t->location, RAM_LOC);
      EXPECT_EQ(t->range, FAR_RANGE);
      EXPECT_EQ(get_error_count(), 1u);
    } else {
      EXPECT_EQ(out, "");
      EXPECT_EQ(t->location, c.location);
      EXPECT_EQ(t->range, c.range);
    }
  }
}

TEST(ScopeDeath, WrongCallOrderIsAnInternalError) {
  sym_reset_for_tests();
  ofile = "out.o";
  sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
  EXPECT_DEATH(sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr),
               "Internal compiler error");
  // The symbol is never declared, so no table holds it and keep() has to.
  symbol_t *f = keep(sym_create_symbol("f", nullptr, EXTERNAL_LINKAGE, NO_SCLASS));
  // A module is open but no function, block or prototype, so each of these calls lacks the opening
  // one it needs.
  EXPECT_DEATH(sym_end_function(f, 1, "t.c"), "Internal compiler error");
  EXPECT_DEATH(sym_begin_block(1, "t.c"), "Internal compiler error");
  EXPECT_DEATH(sym_end_block(1, "t.c"), "Internal compiler error");
  EXPECT_DEATH(sym_end_prototype(), "Internal compiler error");
  // A block end outside a function is refused even while a prototype scope
  // is open to leave.
  sym_begin_prototype();
  EXPECT_DEATH(sym_end_block(1, "t.c"), "Internal compiler error");
  sym_end_prototype();
  sym_begin_function(f, 1, "t.c");
  // Functions do not nest: a second one is refused while the first is open, even for the same
  // symbol.
  EXPECT_DEATH(sym_begin_function(f, 1, "t.c"), "Internal compiler error");
  // The function begun above is never ended; the reset drops it together with the module.
  sym_reset_for_tests();
}
