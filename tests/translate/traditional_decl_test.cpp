// The traditional build's translation in-process: storage classes,
// parameter aliases, frame offsets and sizes, call lists, default ranges
// and the module's sections, read from the symbols and the statement list
// after a translation.
#include <cstdlib>
#include <string>
#include <vector>

#include "driver/cmdline.h"
#include "driver/driver.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trnlayer.h"
#include "traditional_fixture.h"

namespace {

// Keeps the leak checker off while records that live for the whole run
// (symbols, types) are made outside a translation.
struct LivesForTheRun {
  // Allocations made by this thread while leak checking is disabled are not reported. Without the
  // AddressSanitizer macro both bodies are empty.
  LivesForTheRun() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
  }
  // Being a destructor, this also runs when a failed ASSERT returns early from the test, so
  // disable and enable stay paired.
  ~LivesForTheRun() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }
};

// The helpers read what the last translate() left in section_set and statements_, so call them
// after it.
class TraditionalTranslate : public TraditionalTranslateTest {
protected:
  // The section of that name, or null.
  static section_t *section(const std::string &name) {
    for (auto *s = static_cast<section_t *>(list_first(section_set)); s != nullptr;
         s = static_cast<section_t *>(list_next(s)))
      if (name == s->name)
        return s;
    return nullptr;
  }

  // The first statement tree of an operator.
  const pcodell_t *first(int32_t opcode) const {
    // Compares the root operator of a statement, not nested nodes. With several functions in the
    // text, I_BFUNCT gives the first one's.
    for (stmt *s = statements_; s != nullptr; s = s->next)
      if (s->tree != nullptr && s->tree->opcode == opcode)
        return s->tree;
    return nullptr;
  }
};

TEST_F(TraditionalTranslate, StaticParametersHaveAliasesAndNoFrame) {
  // Has to be set before translate(), which reads the default while declaring parameters. The
  // fixture's TearDown puts AUTO back.
  default_local_storage_class = STATIC_SCLASS;
  translate("void f(char a, int b) { }\nvoid h(char c);\n");
  EXPECT_EQ(numbers(), std::vector<int>{}) << out;
  // An alias is named from the function and the parameter's index, counted from 0: a becomes __f:0
  // and b becomes __f:1.
  const char *names[] = {"__f:0", "__f:1"};
  const char *params[] = {"a", "b"};
  for (int i = 0; i < 2; ++i) {
    symbol_t *alias = master(names[i]);
    ASSERT_NE(alias, nullptr) << names[i];
    EXPECT_EQ(alias->alias_flags & SYM_IS_ALIAS, SYM_IS_ALIAS);
    EXPECT_EQ(alias->data.var.sclass, STATIC_SCLASS);
    EXPECT_EQ(alias->linkage, EXTERNAL_LINKAGE);
    EXPECT_EQ(alias->nesting_level, 0u);
    symbol_t *param = master(params[i]);
    ASSERT_NE(param, nullptr) << params[i];
    EXPECT_EQ(param->data.var.sclass, STATIC_SCLASS);
    // The parameter links to the very symbol found under the alias name, not to a copy.
    EXPECT_EQ(param->alias, alias);
    EXPECT_EQ(param->data.var.offset, 0);
  }
  const pcodell_t *begin = first(I_BFUNCT);
  ASSERT_NE(begin, nullptr);
  // Both parameters are static and there are no locals, so neither frame part takes a byte.
  EXPECT_EQ(begin->data.func.param_size, 0);
  EXPECT_EQ(begin->data.func.stack_size, 0);
  // A function only declared refers to the defining module's alias.
  symbol_t *reference = sym_lookup_sym("__h:0", 0);
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->data.var.sclass, EXTERN_SCLASS);
  // The defined f keeps a static alias, while the merely declared h above gets an extern one.
  EXPECT_EQ(master("__f:0")->data.var.sclass, STATIC_SCLASS);
}

TEST_F(TraditionalTranslate, AStaticFunctionsAliasesHaveInternalLinkage) {
  translate("static void f(static char a) { }\nvoid g(void) { f(1); }\n");
  EXPECT_EQ(numbers(), std::vector<int>{}) << out;
  symbol_t *alias = master("__f:0");
  ASSERT_NE(alias, nullptr);
  // The function's own static carries over to the alias as internal linkage; the alias of a
  // non-static function is external. The storage class is static in both cases.
  EXPECT_EQ(alias->linkage, INTERNAL_LINKAGE);
  EXPECT_EQ(alias->data.var.sclass, STATIC_SCLASS);
}

TEST_F(TraditionalTranslate, AliasesAreNumberedOverAllParameters) {
  translate("void f(char a, static int b, char c, static long d) { }\n");
  EXPECT_EQ(numbers(), std::vector<int>{}) << out;
  // Auto parameters use up an index without getting an alias: b is second and gets 1, d is fourth
  // and gets 3, while 0 and 2 stay unused.
  EXPECT_NE(master("__f:1"), nullptr);
  EXPECT_NE(master("__f:3"), nullptr);
  EXPECT_EQ(master("__f:0"), nullptr);
  EXPECT_EQ(master("__f:2"), nullptr);
  // The auto ones lie below the frame pointer, the first one nearest.
  EXPECT_EQ(master("a")->data.var.offset, -2);
  // The static b between them takes no frame space, so c directly follows a, from -2 to -3. Two
  // one-byte autos give a parameter size of 2.
  EXPECT_EQ(master("c")->data.var.offset, -3);
  EXPECT_EQ(first(I_BFUNCT)->data.func.param_size, 2);
}

TEST_F(TraditionalTranslate, OverlayDefaultMakesParametersStaticAndLocalsOverlay) {
  // The overlay default reaches locals but not parameters, which become static instead.
  default_local_storage_class = OVERLAY_SCLASS;
  translate("void f(char a) { char c; }\n");
  EXPECT_EQ(numbers(), std::vector<int>{}) << out;
  EXPECT_EQ(master("a")->data.var.sclass, STATIC_SCLASS);
  symbol_t *c = master("c");
  EXPECT_EQ(c->data.var.sclass, OVERLAY_SCLASS);
  ASSERT_NE(c->section_name, nullptr);
  // The caller owns the returned name and must free it. The check before the free is an EXPECT, so
  // a mismatch does not skip the release.
  char *record_section = sym_make_act_rec_scn_name("f");
  EXPECT_EQ(std::string(c->section_name), std::string(record_section));
  std::free(record_section);
  symbol_t *f = sym_lookup_sym("f", 0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->has_overlay_locals, 1);
}

TEST_F(TraditionalTranslate, AutoParametersLieBelowTheFramePointer) {
  struct Case {
    int multi_bank;
    // The char a takes one byte at -2, then the two-byte int b starts at -4. With the multi-bank
    // flag both move one byte further down, to -3 and -5.
    int a, b;
  } cases[] = {{0, -2, -4}, {1, -3, -5}};
  for (const Case &c : cases) {
    stack_multi_bank_flag = c.multi_bank;
    translate("void f(char a, int b) { char x; int y; }\n");
    EXPECT_EQ(numbers(), std::vector<int>{}) << out;
    // master() returns the newest variable of a name, so the second round reads its own symbols.
    EXPECT_EQ(master("a")->data.var.offset, c.a) << c.multi_bank;
    EXPECT_EQ(master("b")->data.var.offset, c.b) << c.multi_bank;
    EXPECT_EQ(master("x")->data.var.offset, 0);
    EXPECT_EQ(master("y")->data.var.offset, 1);
    // The loop has no break and so keeps the last I_EFUNCT. The sizes are read from the closing
    // bracket here; other tests read them from I_BFUNCT.
    const pcodell_t *end = nullptr;
    for (stmt *s = statements_; s != nullptr; s = s->next)
      if (s->tree->opcode == I_EFUNCT)
        end = s->tree;
    ASSERT_NE(end, nullptr);
    // The multi-bank shift does not count as parameter space: 1 + 2 bytes give 3 in both rounds.
    // The locals also need 3, x at 0 and y at 1 to 2.
    EXPECT_EQ(end->data.func.param_size, 3);
    EXPECT_EQ(end->data.func.stack_size, 3);
  }
}

TEST_F(TraditionalTranslate, LocalsOfNestedBlocksAreAddedNotOverlaid) {
  translate("void f(void) { char a; { int b; } { long c; } }\n");
  // a is at 0, b at 1 to 2 and c at 3 to 6, which makes 7 bytes. If the sibling blocks shared
  // space, c would start at 1 and the frame would be 5.
  EXPECT_EQ(master("b")->data.var.offset, 1);
  EXPECT_EQ(master("c")->data.var.offset, 3);
  EXPECT_EQ(first(I_BFUNCT)->data.func.stack_size, 7);
}

TEST_F(TraditionalTranslate, AWideResultWidensTheParameterFrame) {
  // For a struct result the parameter size is the larger of the two: 6 against an int's 2 gives 6,
  // and 6 against two longs gives 8. A long result does not widen the frame, so the last case
  // stays at 2.
  struct Case {
    const char *text;
    int param_size;
  } cases[] = {
      {"struct s { char c[6]; } v;\nstruct s f(int a) { return v; }\n", 6},
      {"struct s { char c[6]; } v;\nstruct s f(long a, long b) { return v; }\n", 8},
      {"long f(int a) { return 1; }\n", 2},
  };
  for (const Case &c : cases) {
    translate(c.text);
    EXPECT_EQ(numbers(), std::vector<int>{}) << c.text << out;
    ASSERT_NE(first(I_BFUNCT), nullptr) << c.text;
    EXPECT_EQ(first(I_BFUNCT)->data.func.param_size, c.param_size) << c.text;
  }
}

TEST_F(TraditionalTranslate, StaticParameterOfAFunctionPointerIsRefused) {
  translate("void (*fp)(static int x);\n");
  EXPECT_EQ(numbers(), std::vector<int>{1175}) << out;
  symbol_t *fp = sym_lookup_sym("fp", 0);
  ASSERT_NE(fp, nullptr);
  // The variable's type is the pointer, its next is the function type, and params is the head of
  // that type's parameter list.
  const param_t *x = fp->data.var.type->next->data.params;
  ASSERT_NE(x, nullptr);
  // After message 1175 the parameter is kept as a plain auto one, without an alias.
  EXPECT_EQ(x->sclass, AUTO);
  EXPECT_EQ(x->alias, nullptr);
}

TEST_F(TraditionalTranslate, OverlayAtFileScopeBecomesStatic) {
  translate("overlay char x;\noverlay char y = 1;\n");
  // One message for each of the two declarations; translation goes on and both become static.
  EXPECT_EQ(numbers(), (std::vector<int>{1155, 1155})) << out;
  EXPECT_EQ(master("x")->data.var.sclass, STATIC_SCLASS);
  EXPECT_EQ(std::string(master("x")->section_name), sym_get_default_udata_scn_name());
  // The initializer decides the section: y goes to initialized data, x to uninitialized data.
  EXPECT_EQ(std::string(master("y")->section_name), sym_get_default_idata_scn_name());
}

// An entry of a caller's list of calls.
struct CallEntry {
  uint32_t type;
  // Null for CALL_INDIRECT, where the function called is not known by symbol.
  symbol_t *callee;
  uint32_t count;
};

// The list holds exactly these entries, newest first, each linked back to
// the one before it.
void expect_calls(const call_list_t *e, const std::vector<CallEntry> &expected) {
  // Starts as null because the head of the list has no newer entry, so its prev must be null.
  const call_list_t *newer = nullptr;
  for (const CallEntry &x : expected) {
    // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
    // check.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type, x.type);
    EXPECT_EQ(e->callee, x.callee);
    EXPECT_EQ(e->count, x.count);
    EXPECT_EQ(e->prev, newer);
    newer = e;
    e = e->next;
  }
  // Catches surplus entries after the expected ones.
  EXPECT_EQ(e, nullptr);
}

TEST_F(TraditionalTranslate, CallListsCountEachCalleeNewestFirst) {
  translate("void g(void);\nvoid h(void);\nvoid (*p)(void);\n"
            "void f(void) { g(); g(); p(); h(); p(); }\n");
  EXPECT_EQ(numbers(), std::vector<int>{}) << out;
  symbol_t *f = sym_lookup_sym("f", 0);
  symbol_t *g = sym_lookup_sym("g", 0);
  symbol_t *h = sym_lookup_sym("h", 0);
  // Order follows the first call of a callee: g, then p, then h, so h is newest. The later calls
  // of g and p raise their counts to 2 without moving the entries.
  expect_calls(f->calls, {{CALL_DIRECT, h, 1}, {CALL_INDIRECT, nullptr, 2}, {CALL_DIRECT, g, 2}});
  EXPECT_EQ(g->calls, nullptr);

  // Two calls of g, then one through a pointer.
  translate("void g(void);\nvoid (*p)(void);\nvoid f(void) { g(); g(); p(); }\n");
  // Looked up again, since the pointer from the first translation must not be relied on after a
  // second one.
  f = sym_lookup_sym("f", 0);
  ASSERT_NE(f->calls, nullptr) << out;
  EXPECT_EQ(f->calls->type, CALL_INDIRECT);
  EXPECT_EQ(f->calls->count, 1u);
  ASSERT_NE(f->calls->next, nullptr);
  EXPECT_EQ(f->calls->next->type, CALL_DIRECT);
  EXPECT_EQ(f->calls->next->callee, sym_lookup_sym("g", 0));
  EXPECT_EQ(f->calls->next->count, 2u);
  EXPECT_EQ(f->calls->next->next, nullptr);
}

TEST_F(TraditionalTranslate, EachCallerCountsItsOwnCallees) {
  // f and k call the same functions, directly and through the pointer: each
  // caller's entries count only its own call sites, in its own order.
  translate("void g(void);\nvoid h(void);\nvoid (*p)(void);\n"
            "void f(void) { g(); p(); g(); }\n"
            "void k(void) { p(); h(); g(); p(); p(); }\n"
            "void m(void) { f(); k(); f(); }\n");
  EXPECT_EQ(numbers(), std::vector<int>{}) << out;
  symbol_t *g = sym_lookup_sym("g", 0);
  symbol_t *h = sym_lookup_sym("h", 0);
  symbol_t *f = sym_lookup_sym("f", 0);
  symbol_t *k = sym_lookup_sym("k", 0);
  struct Case {
    const char *caller;
    // For k the calls are p, h, g, p, p: the pointer's entry comes first and is therefore last
    // here, with count 3. For m they are f, k, f, giving k once and f twice.
    std::vector<CallEntry> entries; // newest first
  } cases[] = {
      {"f", {{CALL_INDIRECT, nullptr, 1}, {CALL_DIRECT, g, 2}}},
      {"k", {{CALL_DIRECT, g, 1}, {CALL_DIRECT, h, 1}, {CALL_INDIRECT, nullptr, 3}}},
      {"m", {{CALL_DIRECT, k, 1}, {CALL_DIRECT, f, 2}}},
  };
  for (const Case &c : cases) {
    // Adds the caller's name to failures reported inside expect_calls, which by themselves don't
    // tell which case was running.
    SCOPED_TRACE(c.caller);
    expect_calls(sym_lookup_sym(c.caller, 0)->calls, c.entries);
  }
}

TEST_F(TraditionalTranslate, AnObjectCastToAFunctionIsCalledThroughAPointer) {
  translate("char code[4];\nvoid f(void) { ((void (*)(void))code)(); }\n");
  symbol_t *f = sym_lookup_sym("f", 0);
  ASSERT_NE(f->calls, nullptr) << out;
  // The callee expression names a symbol, but an array rather than a function, so the call is
  // recorded as indirect.
  EXPECT_EQ(f->calls->type, CALL_INDIRECT);
  EXPECT_EQ(f->calls->next, nullptr);
}

TEST_F(TraditionalTranslate, NearDataByDefaultMakesObjectsPointersAndSectionsNear) {
  // Replaces the far default that SetUp chose. It must come before translate(), and TearDown
  // restores it.
  set_default_range(cfg_settings(), RAM_LOC, NEAR_RANGE);
  translate("char x;\nchar *p;\nvoid f(void) { p = &x; }\n");
  EXPECT_EQ(numbers(), std::vector<int>{}) << out;
  EXPECT_EQ(master("x")->data.var.type->range, NEAR_RANGE);
  const type_t *p = master("p")->data.var.type;
  // The range of the pointer object itself; the next line checks the range of what it points to.
  EXPECT_EQ(p->range, NEAR_RANGE);
  EXPECT_EQ(p->next->range, NEAR_RANGE);
  // Masked, so other attribute bits the section may have don't matter here.
  EXPECT_EQ(section(sym_get_default_udata_scn_name())->attributes & SCN_ACCESS, SCN_ACCESS);
  EXPECT_EQ(section(sym_get_default_idata_scn_name())->attributes & SCN_ACCESS, SCN_ACCESS);
  // The predefined function types return into near data too; they stay in
  // program memory.
  EXPECT_EQ(default_function_type->next->range, NEAR_RANGE);
  EXPECT_EQ(void_function_type->next->range, NEAR_RANGE);
  EXPECT_EQ(default_function_type->location, ROM_LOC);
}

TEST_F(TraditionalTranslate, TheAddressOfAnObjectKeepsItsRange) {
  translate("near char x;\nchar y;\n");
  EXPECT_EQ(numbers(), std::vector<int>{}) << out;
  struct Case {
    const char *name;
    uint32_t range;
  } cases[] = {{"x", NEAR_RANGE}, {"y", FAR_RANGE}};
  // The trees below are built by direct calls after translate() has returned, and type records
  // made for them outlive pcodellFreeTree.
  LivesForTheRun scope;
  for (const Case &c : cases) {
    pcodell_t *address = trnReference(trnIdent(c.name, 1, 0, 3, "t.c"), 3, "t.c");
    ASSERT_NE(address->type, nullptr);
    EXPECT_EQ(address->type->type, POINTER_TYPE);
    EXPECT_EQ(address->type->location, RAM_LOC);
    // The range appears twice: on the pointer type and on the object type it points to. Both must
    // agree with the declaration.
    EXPECT_EQ(address->type->range, c.range) << c.name;
    EXPECT_EQ(address->type->next->range, c.range) << c.name;
    pcodellFreeTree(address);
  }
}

TEST_F(TraditionalTranslate, ModuleSectionsStartWithMathData) {
  translate("char x;\n");
  section_t *first_section = static_cast<section_t *>(list_first(section_set));
  ASSERT_NE(first_section, nullptr);
  EXPECT_EQ(std::string(first_section->name), "MATH_DATA");
  EXPECT_EQ(first_section->kind, SCN_UDATA);
  // An exact comparison: no attribute besides SCN_ACCESS may be set.
  EXPECT_EQ(first_section->attributes, SCN_ACCESS);
  // Without -Oa+ only MATH_DATA and the tmpdata section are in the access
  // bank.
  EXPECT_EQ(section(".tmpdata")->attributes, SCN_OVERLAY | SCN_ACCESS);
  // Counting the whole set also catches an unexpected third access section, which the two checks
  // by name would miss.
  int access_sections = 0;
  for (auto *s = static_cast<section_t *>(list_first(section_set)); s != nullptr;
       s = static_cast<section_t *>(list_next(s)))
    access_sections += (s->attributes & SCN_ACCESS) ? 1 : 0;
  EXPECT_EQ(access_sections, 2);
  // Objects stay in the default section, not in MATH_DATA.
  EXPECT_EQ(std::string(master("x")->section_name), sym_get_default_udata_scn_name());
}

TEST_F(TraditionalTranslate, TmpdataPragmaAndTemporariesAreInTheAccessBank) {
  translate("#pragma tmpdata t\nchar x;\n");
  EXPECT_EQ(numbers(), std::vector<int>{}) << out;
  ASSERT_NE(section("t"), nullptr);
  EXPECT_EQ(section("t")->kind, SCN_TMPDATA);
  EXPECT_EQ(section("t")->attributes, SCN_ACCESS);
  LivesForTheRun scope;
  symbol_t *tmp = sym_temp_symbol(4);
  // The temporary is near although the fixture's default for data is far.
  EXPECT_EQ(tmp->data.var.type->range, NEAR_RANGE);
  EXPECT_EQ(tmp->data.var.type->next->range, NEAR_RANGE);
  EXPECT_EQ(tmp->data.var.sclass, STATIC_SCLASS);
  EXPECT_EQ(tmp->linkage, INTERNAL_LINKAGE);
}

TEST_F(TraditionalTranslate, ReturnNodesCarryTheLabelAndSize) {
  translate("long f(void) { return 1; }\n");
  const pcodell_t *ret = nullptr;
  // Picks the last statement whose root is I_RET32, the return for the 4-byte long result.
  for (stmt *s = statements_; s != nullptr; s = s->next)
    if (s->tree->opcode == I_RET32)
      ret = s->tree;
  ASSERT_NE(ret, nullptr) << out;
  EXPECT_EQ(ret->data.jmp.size, 4);
  EXPECT_NE(ret->data.jmp.label, nullptr);
}

} // namespace
