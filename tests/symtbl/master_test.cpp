// The master symbol list: source order, .file records, and the records the
// compiler generates for itself.
#include <cstdlib>
#include <cstring>

#include "capture.h"
#include "fixture.h"
#include "platform/platform.h"
#include "options/options.h"

namespace {

// Creates and declares a variable of a fresh int type at a position.
symbol_t *s_declare(const char *name, uint32_t sclass, int32_t line, const char *file, int file_scope = 0) {
  // Each symbol gets a type record of its own, because the symbol points at the type it is given
  // and creating a symbol can change that type.
  type_t *t = type_create();
  t->type = BASIC_TYPE;
  t->data.bt = BT_INT;
  symbol_t *sym = sym_create_symbol(name, t, EXTERNAL_LINKAGE, sclass);
  // The declaration, not the creation, gives the symbol its position, so declaring the same symbol
  // again moves it to the new line.
  sym_declare_symbol(sym, file_scope, line, file);
  return sym;
}

// The dump of the master list after the five default sections.
std::string s_dump_after_sections() {
  // The capture has to exist before the dump starts, as the dump goes to standard output.
  StdoutCapture capture;
  sym_dump_symtbl();
  std::string out = capture.take();
  // The code section is the last of the five default ones, so cutting after its line leaves just
  // what the test added. The name holds only while the fixture's object file is "out.o". The check
  // is an EXPECT because gtest's ASSERT macros can not be used in a function that returns a value.
  size_t at = out.find(".section: .code_out.o\n");
  EXPECT_NE(at, std::string::npos);
  return at == std::string::npos ? out : out.substr(at + std::strlen(".section: .code_out.o\n"));
}

// Builds one function with a local object, a local extern and a nested block.
void s_function(const char *name, uint32_t sclass, int32_t line, const char *file) {
  symbol_t *f = s_declare(name, sclass, line, file);
  sym_begin_function(f, line, file);
  sym_begin_block(line, file);
  s_declare("x", AUTO, line + 1, file);
  // A local extern goes into the scope but must leave no record, so no dump line may show e.
  s_declare("e", EXTERN_SCLASS, line + 1, file);
  sym_begin_block(line + 2, file);
  s_declare("y", STATIC_SCLASS, line + 2, file);
  sym_end_block(line + 3, file);
  sym_end_block(line + 4, file);
  sym_end_function(f, line + 4, file);
}

} // namespace

using MasterTest = SymtblTest;

TEST_F(MasterTest, TwoFunctionsInSourceOrderWithoutExterns) {
  sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
  // This gives the source its own .file record, right behind the five section records.
  sym_enter_file("/src/main.c", NO_LINENO, 0);
  s_declare("ext", EXTERN_SCLASS, 1, "/src/main.c");
  s_function("f", NO_SCLASS, 3, "/src/main.c");
  s_function("g", STATIC_SCLASS, 10, "/src/main.c");
  // An extern function gets no "var" line, yet its begin, blocks, locals and end are listed like
  // those of the others. The expected text therefore goes from "14: ef" straight to "20: bf".
  s_function("proto_only", EXTERN_SCLASS, 20, "/src/main.c");
  EXPECT_EQ(s_dump_after_sections(), ".file: /src/main.c\n"
                                     "3: var: f\n3: bf\n3: bb\n4: var: x\n5: bb\n5: var: y\n"
                                     "6: eb\n7: eb\n7: ef\n"
                                     "10: var: g\n10: bf\n10: bb\n11: var: x\n12: bb\n12: var: y\n"
                                     "13: eb\n14: eb\n14: ef\n"
                                     "20: bf\n20: bb\n21: var: x\n22: bb\n22: var: y\n"
                                     "23: eb\n24: eb\n24: ef\n");
  for (symbol_t *r : master_records()) {
    // The list also holds sections, files and block marks, so the storage class is read from
    // variables only.
    if (r->type == VARIABLE) {
      EXPECT_NE(r->data.var.sclass, EXTERN_SCLASS) << r->name;
    }
  }
  // The extern symbols are in the scopes all the same.
  EXPECT_NE(sym_lookup_sym("ext", 0), nullptr);
  // Records 0 to 4 are the default sections, which puts the .file record at index 5. Its flag is
  // 0, while records inserted at a change of file carry 1.
  EXPECT_EQ(master_records()[5]->file_change, 0); // the source's own .file record
}

TEST_F(MasterTest, RedeclarationAppendsAgain) {
  sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
  sym_enter_file("/src/main.c", NO_LINENO, 0);
  symbol_t *v = s_declare("v", NO_SCLASS, 2, "/src/main.c");
  sym_declare_symbol(v, 1, 4, "/src/main.c");
  // The one record is listed twice and shows its latest declaration.
  EXPECT_EQ(s_dump_after_sections(), ".file: /src/main.c\n4: var: v\n4: var: v\n");
  EXPECT_EQ(v->line, 4);
}

TEST_F(MasterTest, HeaderSymbolGetsItsFileRecordFirst) {
  dependent_file_list = list_create(sizeof(char *));
  // The dependent list holds full paths while the declarations below say "inc/hdr.h". The two must
  // be matched by full path, both for the .file record's name and for taking the header off the
  // list.
  std::string header = plat_full_path("inc/hdr.h");
  for (const char *path : {"/src/main.c", header.c_str(), "/src/other.h"})
    *static_cast<char **>(list_append(dependent_file_list)) = strdup(path);

  sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), dependent_file_list);
  sym_enter_file("/src/main.c", NO_LINENO, 0);
  s_declare("a", NO_SCLASS, 1, "/src/main.c");
  s_declare("h", NO_SCLASS, 7, "inc/hdr.h");
  // The file is the same as for the record before, so no second .file record appears between h and
  // h2.
  s_declare("h2", NO_SCLASS, 8, "inc/hdr.h");
  s_declare("b", NO_SCLASS, 3, "/src/main.c");
  // It does not change the current file either: c follows in /src/main.c without another .file
  // record.
  s_declare("gen", NO_SCLASS, NO_LINENO); // no position: no .file record
  s_declare("c", NO_SCLASS, 4, "/src/main.c");
  EXPECT_EQ(s_dump_after_sections(), ".file: /src/main.c\n1: var: a\n"
                                     ".file: " +
                                         header +
                                         "\n7: var: h\n8: var: h2\n"
                                         ".file: /src/main.c\n3: var: b\n0: var: gen\n4: var: c\n");

  // The inserted records: full path, the triggering record's position and
  // the file as given, flag 1.
  std::vector<symbol_t *> records = master_records();
  // Counting from 0: five sections, the source's .file at 5, a at 6, the header's .file at 7, h
  // and h2 at 8 and 9, and the .file back to the source at 10.
  symbol_t *to_header = records[7];
  ASSERT_EQ(to_header->type, SYM_FILE);
  EXPECT_EQ(to_header->line, 7);
  EXPECT_STREQ(to_header->file, "inc/hdr.h");
  EXPECT_EQ(to_header->file_change, 1);
  EXPECT_EQ(records[10]->file_change, 1);

  // Files that have a record left the dependent list; the others stay.
  ASSERT_EQ(dependent_file_list->count, 1u);
  EXPECT_STREQ(*static_cast<char **>(list_first(dependent_file_list)), "/src/other.h");
  // The entry that stayed still owns its strdup'd path, so the callback frees it. The global is
  // then cleared, as it would otherwise point at a freed list.
  list_free(dependent_file_list, [](void *r) { std::free(*static_cast<char **>(r)); });
  dependent_file_list = nullptr;
}

TEST_F(MasterTest, RecordsKeepTheirFileAfterTheCallersNameIsGone) {
  sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
  symbol_t *f = s_declare("f", NO_SCLASS, 1, "a.c");
  {
    std::string file = "scratch.c";
    symbol_t *v = s_declare("v", NO_SCLASS, 2, file.c_str());
    sym_begin_function(f, 3, file.c_str());
    // A symbol or function record that had stored only the caller's pointer would no longer show
    // "scratch.c" after this, so both must hold a copy.
    file.assign(40, 'X'); // the caller reuses its buffer
    EXPECT_STREQ(v->file, "scratch.c");
    EXPECT_STREQ(f->bf->file, "scratch.c");
  }
  // The temporary string dies at the end of this statement, so the label needs its own copy of the
  // name. The label is in no table, and keep() holds it reachable for the leak check.
  symbol_t *label = keep(sym_temp_label(9, std::string("lbl.c").c_str()));
  EXPECT_STREQ(label->file, "lbl.c");
}

TEST_F(MasterTest, GeneratedSymbols) {
  sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
  // The count from before is compared at the end, to show that generated symbols add no records.
  size_t listed = master_records().size();

  // Two rounds show the number in the name counting up from 0.
  for (int i = 0; i < 2; ++i) {
    symbol_t *tmp = keep(sym_temp_symbol(6));
    EXPECT_STREQ(tmp->name, ("__tmp_" + std::to_string(i)).c_str());
    EXPECT_EQ(tmp->type, VARIABLE);
    EXPECT_EQ(tmp->is_temp, 1);
    EXPECT_EQ(tmp->linkage, INTERNAL_LINKAGE);
    EXPECT_EQ(tmp->data.var.sclass, STATIC_SCLASS);
    type_t *t = tmp->data.var.type;
    EXPECT_EQ(t->type, ARRAY_TYPE);
    EXPECT_EQ(t->data.count, 6u);
    EXPECT_EQ(t->location, RAM_LOC);
    EXPECT_EQ(t->range, FAR_RANGE);
    ASSERT_NE(t->next, nullptr);
    // The element type must not be char_type itself, because the generators write a location and
    // range into it, and the string symbols set const as well.
    EXPECT_NE(t->next, char_type); // a copy
    EXPECT_EQ(t->next->data.bt, BT_CHAR);
    EXPECT_EQ(t->next->location, RAM_LOC);
    EXPECT_EQ(t->next->range, FAR_RANGE);
  }

  symbol_t *l0 = keep(sym_temp_label(5, "a.c"));
  symbol_t *l1 = keep(sym_temp_label(6, "a.c"));
  EXPECT_STREQ(l0->name, "__tmplbl_0");
  EXPECT_STREQ(l1->name, "__tmplbl_1");
  EXPECT_EQ(l1->type, SYM_LABEL);
  EXPECT_EQ(l1->line, 6);
  // The label was made but not entered in the label table, so looking it up by name fails.
  EXPECT_EQ(sym_lookup_label("__tmplbl_0"), nullptr);

  // Strings and configuration symbols are numbered separately. Each round makes one of both, so
  // the near round gives number 0 and the far round number 1 for the two kinds.
  for (uint32_t range : {NEAR_RANGE, FAR_RANGE}) {
    symbol_t *s = keep(sym_string_symbol(2, range));
    EXPECT_STREQ(s->name, range == NEAR_RANGE ? "__string_0" : "__string_1");
    EXPECT_EQ(s->linkage, INTERNAL_LINKAGE);
    EXPECT_EQ(s->data.var.sclass, STATIC_SCLASS);
    type_t *t = s->data.var.type;
    EXPECT_EQ(t->type, ARRAY_TYPE);
    // A string asked for with length 2 has 3 elements, one more than the length, while the
    // temporary above has exactly the 6 it was asked for.
    EXPECT_EQ(t->data.count, 3u);
    EXPECT_EQ(t->location, ROM_LOC);
    EXPECT_EQ(t->range, range);
    EXPECT_EQ(t->is_const, 1);
    EXPECT_EQ(t->next->location, ROM_LOC);
    EXPECT_EQ(t->next->range, range);
    EXPECT_EQ(t->next->is_const, 1);

    symbol_t *c = keep(sym_config_symbol(range));
    EXPECT_STREQ(c->name, range == NEAR_RANGE ? "__config_0" : "__config_1");
    EXPECT_EQ(c->data.var.type->type, BASIC_TYPE);
    EXPECT_EQ(c->data.var.type->location, ROM_LOC);
    EXPECT_EQ(c->data.var.type->range, range);
    EXPECT_EQ(c->data.var.sclass, STATIC_SCLASS);
  }
  EXPECT_EQ(char_type->location, RAM_LOC); // the original is untouched

  // None of them is in a scope or the master list.
  EXPECT_EQ(sym_lookup_sym("__tmp_0", 0), nullptr);
  EXPECT_EQ(sym_lookup_sym("__string_0", 0), nullptr);
  EXPECT_EQ(master_records().size(), listed);
}

TEST_F(MasterTest, FakeTagNames) {
  char buffer[64];
  // The result counts the terminating zero: "__tag_0" is 7 characters, so 8 is returned.
  EXPECT_EQ(sym_get_fake_tag_name(buffer, sizeof buffer), 8);
  EXPECT_STREQ(buffer, "__tag_0");
  EXPECT_EQ(sym_get_fake_tag_name(buffer, sizeof buffer), 8);
  EXPECT_STREQ(buffer, "__tag_1");
  // Eight bytes are just enough for a one-digit name; the 7 tried below are one too few and end in
  // a fatal error, thrown as cerror_abort.
  char exact[8];
  EXPECT_EQ(sym_get_fake_tag_name(exact, sizeof exact), 8);
  EXPECT_STREQ(exact, "__tag_2");

  char small[7];
  StdoutCapture capture;
  EXPECT_THROW(sym_get_fake_tag_name(small, sizeof small), cerror_abort);
  EXPECT_NE(capture.take().find("Fatal [100] -internal- compiler tag name buffer too small\n"),
            std::string::npos);
}

TEST(MasterDeath, UnknownRecordKindInDump) {
  // This test has no fixture, so it resets the module and sets the object file itself.
  sym_reset_for_tests();
  ofile = "out.o";
  sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
  symbol_t *odd = sym_create_symbol("odd", nullptr, NO_LINKAGE, NO_SCLASS);
  sym_declare_symbol(odd, 1, NO_LINENO);
  // The kind is overwritten after the record is in the list, so that only the dump meets the
  // unknown value.
  odd->type = 9;
  EXPECT_DEATH(sym_dump_symtbl(), "unexpected symbol table entry: 9\nInternal compiler error");
  // The death check runs in a child process. Here the module is still open and has to be reset for
  // the next test.
  sym_reset_for_tests();
}
