// The object writer of the traditional build on modules that its
// translator made, with code sections filled by hand: call entries after
// each function's aux_fcn entry, the interrupt entry, parameter aliases
// written with their parameters, and none of the extended build's marks.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "capture.h"
#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "coff/coff_format.h"
#include "driver/cmdline.h"
#include "driver/driver.h"
#include "object/emitter.h"
#include "optimize/optkr.h"
#include "run_program.h"
#include "symbols/symtbl.h"
#include "translate/interrupt.h"
#include "traditional_fixture.h"
#include "options/options.h"
#include "target/target.h"
#include "codegen/genlayer.h"

namespace {

struct coff_deleter {
  void operator()(coff_file_t *f) const { coff_free(f); }
};
using coff_ptr = std::unique_ptr<coff_file_t, coff_deleter>;

class TraditionalEmit : public TraditionalTranslateTest {
protected:
  void SetUp() override {
    TraditionalTranslateTest::SetUp();
    stk_analysis_flag = 0;
  }
  void TearDown() override {
    stk_analysis_flag = 0;
    TraditionalTranslateTest::TearDown();
  }

  // The symbol of that name at file scope.
  static symbol_t *named(const std::string &name) {
    symbol_t *found = sym_lookup_sym(name.c_str(), 0);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  // Translates `text` and gives every defined function the code `body`
  // makes for it (between its begin and end, without source lines) in the
  // module's first code section.
  void module(const std::string &text, ocode *(*body)(symbol_t *) = nullptr) {
    translate(text);
    ASSERT_EQ(get_error_count(), 0u) << out;
    genInitSymbols(cfg_current(), tgt_current());
    section_t *code = nullptr;
    for (auto *s = static_cast<section_t *>(list_first(section_set)); s && !code;
         s = static_cast<section_t *>(list_next(s)))
      if (s->kind == SCN_CODE)
        code = s;
    ASSERT_NE(code, nullptr);
    for (auto *p = static_cast<symbol_t **>(list_first(master_symbol_list)); p;
         p = static_cast<symbol_t **>(list_next(p))) {
      if ((*p)->type != SYM_BF)
        continue;
      symbol_t *f = (*p)->function;
      ocode *list = objBeginFunct(f, 0, "t.c");
      if (body)
        list = objAppend(list, body(f));
      list = objAppend(list, objInst(ikr_RETURN(0), 0, "t.c"));
      list = objAppend(list, objEndFunct(f, 0, "t.c"));
      code->code = objAppend(code->code, list);
    }
  }

  // Optimizes, writes and reads the object file back; the diagnostics of
  // the writer are left in `out`.
  coff_ptr write() {
    std::remove(dir_.file("t.o").c_str());
    StdoutCapture capture;
    try {
      optimize_assembly(cfg_current());
      emit_write_object_file(dir_.file("t.o").c_str(), cfg_current(), tgt_current(), gen_current_output(),
                             dependent_file_list);
    } catch (const cerror_abort &) {
    }
    out = capture.take();
    if (!dir_.exists("t.o"))
      return nullptr;
    return coff_ptr(coff_read(dir_.file("t.o")));
  }

  // Index of the symbol named `name`; -1 when there is none.
  static int64_t find(const coff_file_t &f, const std::string &name) {
    for (size_t i = 0; i < f.symbols.size(); i += 1 + f.symbols[i].n_numaux)
      if (coff_get_name(&f, f.symbols[i].n_name) == name)
        return static_cast<int64_t>(i);
    return -1;
  }

  // The call entries after the aux_fcn entry of the function `name`.
  static std::vector<aux_fcn_calls> calls(const coff_file_t &f, const std::string &name) {
    std::vector<aux_fcn_calls> v;
    int64_t at = find(f, name);
    EXPECT_GE(at, 0) << name;
    if (at < 0)
      return v;
    for (uint32_t k = 2; k <= f.symbols[at].n_numaux; k++)
      v.push_back(coff_aux_get<aux_fcn_calls>(f.symbols[at + k]));
    return v;
  }

  // Declarations of n functions g0 .. g(n-1) and the definition of f
  // calling each once, in order.
  static std::string callees(int n, const char *f = "f") {
    std::string text;
    for (int i = 0; i < n; i++)
      text += "void g" + std::to_string(i) + "(void);\n";
    text += std::string("void ") + f + "(void) {";
    for (int i = 0; i < n; i++)
      text += " g" + std::to_string(i) + "();";
    return text + " }\n";
  }

  // Makes `f` an interrupt function of that priority.
  static void make_interrupt(symbol_t *f, bool high) {
    auto *record = static_cast<interrupt_record_t *>(std::calloc(1, sizeof(interrupt_record_t)));
    record->function = f;
    record->high_priority = high ? 1 : 0;
    f->interrupt = record;
  }

  TempDir dir_;
};

TEST_F(TraditionalEmit, CallEntriesFollowTheFunctionNewestFirst) {
  // The call through the pointer is the newest entry; g's two calls share one.
  module("void g(void);\nvoid (*p)(void);\nvoid f(void) { g(); g(); p(); }\n", [](symbol_t *) {
    return objAppend(objInst(ikr_CALL(named("g"), 0, 0), 0, "t.c"), objInst(ikr_CALL2(named("g"), 0), 0, "t.c"));
  });
  coff_ptr o = write();
  ASSERT_TRUE(o) << out;
  EXPECT_EQ(out, "");
  int64_t f = find(*o, "f");
  ASSERT_GE(f, 0);
  EXPECT_EQ(o->symbols[f].n_numaux, 3);
  std::vector<aux_fcn_calls> entries = calls(*o, "f");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].x_calleendx, COFF_CALLEE_POINTER);
  EXPECT_EQ(entries[0].x_is_interrupt, 0u);
  // g is only declared: its entry was patched when s_write made its
  // external reference.
  int64_t g = find(*o, "g");
  ASSERT_GE(g, 0);
  EXPECT_EQ(o->symbols[g].n_scnum, 0);
  EXPECT_EQ(entries[1].x_calleendx, static_cast<uint32_t>(g));
  EXPECT_EQ(entries[1].x_is_interrupt, 0u);
  // The .bf still follows the function's entries.
  EXPECT_EQ(coff_get_name(o.get(), o->symbols[f + 4].n_name), ".bf");
  // The object carries no mark of the extended instruction set and no
  // stack-usage records.
  EXPECT_EQ(o->file_header.f_flags & 0x4000, 0);
  for (const coff_section_t &s : o->sections)
    for (const reloc &r : s.relocs) {
      EXPECT_NE(r.r_type, RELOCT_STACK_USAGE);
      EXPECT_NE(r.r_type, RELOCT_STACK_TAILJUMP);
    }
}

TEST_F(TraditionalEmit, ACalleeDefinedFurtherDownIsPatched) {
  module("void h(void);\nvoid f(void) { h(); }\nvoid h(void) { }\n");
  coff_ptr o = write();
  ASSERT_TRUE(o) << out;
  int64_t h = find(*o, "h");
  ASSERT_GE(h, 0);
  EXPECT_GT(o->symbols[h].n_scnum, 0); // defined here, after f
  std::vector<aux_fcn_calls> entries = calls(*o, "f");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].x_calleendx, static_cast<uint32_t>(h));
  EXPECT_TRUE(calls(*o, "h").empty());
}

TEST_F(TraditionalEmit, AFunctionHasAtMost254CallEntries) {
  module(callees(254));
  coff_ptr o = write();
  ASSERT_TRUE(o) << out;
  EXPECT_EQ(out, "");
  std::vector<aux_fcn_calls> entries = calls(*o, "f");
  ASSERT_EQ(entries.size(), 254u);
  EXPECT_EQ(entries.front().x_calleendx, static_cast<uint32_t>(find(*o, "g253")));
  EXPECT_EQ(entries.back().x_calleendx, static_cast<uint32_t>(find(*o, "g0")));

  // Past the limit one message stops the entries; the error keeps the
  // object file from being written.
  for (int n : {255, 257}) {
    module(callees(n));
    o = write();
    size_t at = out.find("[1073] too many function calls for 'f'");
    EXPECT_NE(at, std::string::npos) << out;
    // Reported at the function's declaration, after the n callees' lines.
    EXPECT_NE(out.find(":" + std::to_string(n + 1) + ":Error [1073]"), std::string::npos) << out;
    EXPECT_EQ(out.find("[1073]", at + 1), std::string::npos) << out;
    EXPECT_FALSE(o);
  }
}

TEST_F(TraditionalEmit, AnInterruptFunctionEndsWithItsInterruptEntry) {
  struct Case {
    int callees;
    bool high;
    size_t calls;               // call entries expected
    int64_t interrupt_priority; // x_is_interrupt of the last entry, -1 for none
    const char *message;
  } cases[] = {
      {0, true, 0, 2, nullptr},
      {0, false, 0, 1, nullptr},
      {253, true, 253, 2, nullptr},
      {254, false, 254, -1, "[1072] too many function calls for ISR 'isr'"},
      {255, true, 254, -1, "[1072] too many function calls for ISR 'isr'"},
  };
  for (const Case &c : cases) {
    module(callees(c.callees, "isr"));
    make_interrupt(named("isr"), c.high);
    coff_ptr o = write();
    if (c.message) {
      EXPECT_NE(out.find(c.message), std::string::npos) << c.callees << ": " << out;
      EXPECT_EQ(out.find("1073"), std::string::npos) << out;
      EXPECT_FALSE(o);
      continue;
    }
    ASSERT_TRUE(o) << c.callees << ": " << out;
    EXPECT_EQ(out, "");
    std::vector<aux_fcn_calls> entries = calls(*o, "isr");
    ASSERT_EQ(entries.size(), c.calls + 1) << c.callees;
    EXPECT_EQ(entries.back().x_calleendx, 0u);
    EXPECT_EQ(entries.back().x_is_interrupt, static_cast<uint32_t>(c.interrupt_priority));
  }
}

TEST_F(TraditionalEmit, AStaticParameterSharesItsPlaceWithItsAlias) {
  default_local_storage_class = STATIC_SCLASS;
  module("void f(char a, int b) { }\nchar c;\n");
  coff_ptr o = write();
  ASSERT_TRUE(o) << out;
  struct Pair {
    const char *alias;
    const char *param;
  } pairs[] = {{"__f:0", "a"}, {"__f:1", "b"}};
  for (const Pair &p : pairs) {
    int64_t alias = find(*o, p.alias), param = find(*o, p.param);
    ASSERT_GE(alias, 0) << p.alias;
    ASSERT_GE(param, 0) << p.param;
    EXPECT_EQ(param, alias + 1 + o->symbols[alias].n_numaux) << "written just before its parameter";
    EXPECT_EQ(o->symbols[alias].n_scnum, o->symbols[param].n_scnum);
    EXPECT_EQ(o->symbols[alias].n_value, o->symbols[param].n_value);
  }
  int64_t a = find(*o, "a"), b = find(*o, "b"), c = find(*o, "c");
  ASSERT_GE(c, 0);
  EXPECT_EQ(o->symbols[b].n_value - o->symbols[a].n_value, 1u);
  // The section grew by each parameter once: c follows b's two bytes.
  if (o->symbols[c].n_scnum == o->symbols[a].n_scnum) {
    EXPECT_EQ(o->symbols[c].n_value - o->symbols[a].n_value, 3u);
  }
  const coff_section_t &scn = o->sections[o->symbols[a].n_scnum - 1];
  EXPECT_EQ(scn.header.s_size, o->symbols[c].n_scnum == o->symbols[a].n_scnum ? 4u : 3u);
}

TEST_F(TraditionalEmit, StackAnalysisWritesNothingInThisBuild) {
  module("void g(void);\nvoid f(void) { g(); }\n", [](symbol_t *) {
    return objAppend(objInst(ikr_CALL(named("g"), 0, 0), 0, "t.c"), objInst(ikr_CALL2(named("g"), 0), 0, "t.c"));
  });
  stk_analysis_flag = 1;
  coff_ptr o = write();
  ASSERT_TRUE(o) << out;
  EXPECT_EQ(out, "");
  int64_t f = find(*o, "f");
  ASSERT_GE(f, 0);
  const coff_section_t &code = o->sections[o->symbols[f].n_scnum - 1];
  ASSERT_FALSE(code.relocs.empty());
  for (const reloc &r : code.relocs) {
    EXPECT_NE(r.r_type, RELOCT_STACK_USAGE);
    EXPECT_NE(r.r_type, RELOCT_STACK_TAILJUMP);
    EXPECT_EQ(r.r_symndx, static_cast<uint32_t>(find(*o, "g")));
  }
  EXPECT_EQ(o->file_header.f_flags & 0x4000, 0);
}

TEST_F(TraditionalEmit, PrototypeParametersGetNoSymbol) {
  // Auto parameters: h's c names no storage; f's d is written once, at its
  // frame offset.
  module("void h(char c);\nvoid f(char d) { }\n");
  coff_ptr o = write();
  ASSERT_TRUE(o) << out;
  EXPECT_EQ(find(*o, "c"), -1);
  int64_t d = find(*o, "d");
  ASSERT_GE(d, 0);
  EXPECT_GT(d, find(*o, ".bf")); // inside f
  EXPECT_EQ(o->symbols[d].n_scnum, -1);
  EXPECT_NE(o->symbols[d].n_value, 0u);
  int count = 0;
  for (size_t i = 0; i < o->symbols.size(); i += 1 + o->symbols[i].n_numaux)
    count += coff_get_name(o.get(), o->symbols[i].n_name) == "d";
  EXPECT_EQ(count, 1);
}

} // namespace

// Code lists live until the object file is written and the compiler never
// frees them; the tests leave theirs alone too, so the exit-time leak check
// of a sanitizer build is off for this program.
extern "C" const char *__asan_default_options() { return "detect_leaks=0"; }
