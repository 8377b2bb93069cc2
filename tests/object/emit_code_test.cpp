// The object writer on hand-built modules: functions and their code,
// relocations, line numbers, labels, stack-usage records and initialised
// data, read back with the COFF library.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "coff/coff_format.h"
#include "common/cerror.h"
#include "driver/cmdline.h"
#include "object/emitter.h"
#include "optimize/optkr.h"
#include "codegen/stkusage.h"
#include "object_fixture.h"
#include "platform/platform.h"
#include "capture.h"
#include "run_program.h"
#include "symbols/initializer.h"
#include "driver/driver.h"
#include "options/options.h"
#include "target/target.h"
#include "codegen/genlayer.h"

namespace {

struct coff_deleter {
  void operator()(coff_file_t *f) const { coff_free(f); }
};
using coff_ptr = std::unique_ptr<coff_file_t, coff_deleter>;

class EmitCodeTest : public ObjectTest {
protected:
  void SetUp() override {
    ObjectTest::SetUp();
    enter_source_file();
    // The hand-built bodies compute what nobody reads, and some repeat
    // themselves; the writer must see them as they are.
    saved_dead_code_ = do_dead_code_removal;
    do_dead_code_removal = 0;
    saved_abstraction_ = do_procedural_abstraction;
    do_procedural_abstraction = 0;
  }
  void TearDown() override {
    do_dead_code_removal = saved_dead_code_;
    do_procedural_abstraction = saved_abstraction_;
    ObjectTest::TearDown();
  }
  // Enters a code section and returns it.
  section_t *code_section(const char *name, bool address_given = false, uint32_t address = 0) {
    return sym_enter_section(SCN_CODE, name, 0, 0, 0, address_given, address)->section;
  }
  // A defined function of `scn` whose body is `body` (begin and end added),
  // appended to the section's code.
  symbol_t *function(section_t *scn, const char *name, ocode *body, int32_t line = 2) {
    symbol_t *f = make_function(name, DECL_FUNCTION_DEFINED);
    f->locate_flags |= LOCATE_SECTION;
    f->section_name = strdup(scn->name);
    sym_declare_symbol(f, 1, line, "t.c");
    sym_begin_function(f, line, "t.c");
    sym_begin_block(line, "t.c");
    sym_end_block(line + 10, "t.c");
    sym_end_function(f, line + 10, "t.c");
    ocode *code = objBeginFunct(f, line, "t.c");
    code = objAppend(code, body);
    code = objAppend(code, objEndFunct(f, line + 10, "t.c"));
    scn->code = objAppend(scn->code, code);
    return f;
  }
  // An external function that the module only calls.
  symbol_t *external(const char *name) {
    symbol_t *f = make_function(name, 0);
    sym_declare_symbol(f, 1, 1, "t.c");
    return f;
  }
  // Runs the optimizer and the writer and reads the object back.
  coff_ptr write() {
    optimize_assembly(cfg_current());
    std::string path = dir_.file("t.o");
    emit_write_object_file(path.c_str(), cfg_current(), tgt_current(), gen_current_output(), dependent_file_list);
    return coff_ptr(coff_read(path));
  }
  // Index of the symbol named `name`; -1 when there is none.
  static int64_t find(const coff_file_t &f, const std::string &name) {
    for (size_t i = 0; i < f.symbols.size(); i += 1 + f.symbols[i].n_numaux)
      if (coff_get_name(&f, f.symbols[i].n_name) == name)
        return static_cast<int64_t>(i);
    return -1;
  }
  // Instruction word k of section `scn` (1-based).
  static uint16_t word(const coff_file_t &f, int scn, size_t k) {
    return coff_get16(&f.sections[scn - 1].data[2 * k]);
  }
  static ocode *inst(::inst *ins, int32_t line) { return objInst(ins, line, "t.c"); }

  // A function of 0x10000 instructions, each with a relocation or else with a
  // line number, is error 1070 or 1071, and the object, which would lack
  // them, is not written: the writer reports that it wrote nothing.
  void expect_one_section_too_large(bool relocations) {
    section_t *code = code_section(".code");
    ocode *body = nullptr;
    ocode *last = nullptr;
    for (int i = 0; i < 0x10000; i++) {
      ocode *oc = relocations ? inst(ikr_MOVWF(WREGsym, 0), 0) : inst(ikr_ADDLW(7), i % 1000 + 1);
      if (last) {
        last->next = oc;
        oc->prev = last;
      } else {
        body = oc;
      }
      last = oc;
    }
    function(code, "f", body);
    optimize_assembly(cfg_current());
    std::string path = dir_.file("t.o");
    EXPECT_FALSE(emit_write_object_file(path.c_str(), cfg_current(), tgt_current(), gen_current_output(),
                                        dependent_file_list));
    EXPECT_EQ(get_error_count(), 1u);
    EXPECT_FALSE(dir_.exists("t.o"));
  }
  TempDir dir_;
  int saved_dead_code_ = 1;
  int saved_abstraction_ = 1;
};

TEST_F(EmitCodeTest, AFunctionGetsItsAddressesLinesAndWords) {
  section_t *code = code_section(".code");
  ocode *body = inst(ikr_MOVLW(0x12), 3);
  body = objAppend(body, inst(ikr_MOVWF(WREGsym, 0), 4));
  body = objAppend(body, inst(ikr_RETURN(0), 5));
  symbol_t *f = function(code, "f", body);
  (void)f;
  coff_ptr o = write();
  ASSERT_TRUE(o);
  int64_t fi = find(*o, "f");
  ASSERT_GE(fi, 0);
  const coff_section_t &scn = o->sections[o->symbols[fi].n_scnum - 1];
  EXPECT_EQ(coff_get_name(o.get(), scn.header.s_name), ".code");
  EXPECT_EQ(scn.header.s_size, 6u);
  EXPECT_EQ(o->symbols[fi].n_value, 0u);
  EXPECT_EQ(o->symbols[fi].n_sclass, C_EXT);
  EXPECT_EQ(o->symbols[fi].n_type, T_VOID | DT_FCN << 5);
  EXPECT_EQ(o->symbols[find(*o, ".bf")].n_value, 0u);
  EXPECT_EQ(o->symbols[find(*o, ".ef")].n_value, 4u);
  EXPECT_EQ(o->symbols[find(*o, ".bb")].n_value, 0u);
  EXPECT_EQ(o->symbols[find(*o, ".eb")].n_value, 4u);
  ASSERT_EQ(scn.lines.size(), 3u);
  for (uint32_t i = 0; i < 3; i++) {
    EXPECT_EQ(scn.lines[i].l_paddr, 2 * i);
    EXPECT_EQ(scn.lines[i].l_lnno, 3 + i);
    EXPECT_EQ(scn.lines[i].l_srcndx, 0u);
    EXPECT_EQ(scn.lines[i].l_fcnndx, static_cast<uint32_t>(fi));
  }
  int s = o->symbols[fi].n_scnum;
  EXPECT_EQ(getInstType(word(*o, s, 0), _KRENH), MOVLW);
  EXPECT_EQ(getOperandOne(word(*o, s, 0), _KRENH), 0x12);
  EXPECT_EQ(getInstType(word(*o, s, 1), _KRENH), MOVWF);
  EXPECT_EQ(getInstType(word(*o, s, 2), _KRENH), RETURN);
  // MOVWF WREG: the register is an external reference, relocated as a file operand.
  ASSERT_EQ(scn.relocs.size(), 1u);
  EXPECT_EQ(scn.relocs[0].r_vaddr, 2u);
  EXPECT_EQ(scn.relocs[0].r_type, RELOCT_FILE);
  EXPECT_EQ(scn.relocs[0].r_symndx, static_cast<uint32_t>(find(*o, "WREG")));
  EXPECT_EQ(o->symbols[find(*o, "WREG")].n_scnum, N_UNDEF);
  // The function's auxiliary entry points at its first line entry.
  aux_fcn fcn = coff_aux_get<aux_fcn>(o->symbols[fi + 1]);
  EXPECT_EQ(fcn.x_lnnoptr, scn.header.s_lnnoptr);
}

// A block's .bb is the address of the first line entry, in section order, at
// or after the block's line; its .eb the highest address of an entry at or
// before its last line (both 0 when the .eb lies before the .bb). The
// entries come in any order of lines, a few lines apart or far apart.
TEST_F(EmitCodeTest, BlockAddressesComeFromTheLinesOfTheirInstructions) {
  struct Case {
    std::vector<int32_t> lines; // of the instructions, the last one a RETURN
    int32_t inner_begin, inner_end;
  } cases[] = {
      {{3, 4, 5, 6, 7}, 4, 6},         {{9, 8, 7, 6, 5, 4, 3}, 5, 7},
      {{5, 3, 5, 4, 9, 3, 4}, 4, 5},   {{3, 40000, 4, 20000, 5, 60000}, 4, 20000},
      {{3, 50000, 7, 50000, 4}, 6, 5},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.inner_begin);
    TearDown();
    SetUp();
    section_t *code = code_section(".code");
    symbol_t *f = make_function("f", DECL_FUNCTION_DEFINED);
    f->locate_flags |= LOCATE_SECTION;
    f->section_name = strdup(code->name);
    sym_declare_symbol(f, 1, 2, "t.c");
    sym_begin_function(f, 2, "t.c");
    sym_begin_block(2, "t.c");
    sym_begin_block(c.inner_begin, "t.c");
    sym_end_block(c.inner_end, "t.c");
    sym_end_block(65000, "t.c");
    sym_end_function(f, 65000, "t.c");
    ocode *body = nullptr;
    for (size_t i = 0; i < c.lines.size(); i++)
      body = objAppend(body, inst(i + 1 < c.lines.size() ? ikr_NOP() : ikr_RETURN(0), c.lines[i]));
    ocode *list = objBeginFunct(f, 2, "t.c");
    list = objAppend(list, body);
    list = objAppend(list, objEndFunct(f, 65000, "t.c"));
    code->code = objAppend(code->code, list);
    coff_ptr o = write();
    ASSERT_TRUE(o);
    const coff_section_t &scn = o->sections[o->symbols[find(*o, "f")].n_scnum - 1];
    ASSERT_EQ(scn.lines.size(), c.lines.size());
    // The blocks' symbols, in nesting order, against a walk over every entry.
    std::vector<std::pair<size_t, uint32_t>> open; // .bb index, its expected value
    int blocks = 0;
    for (size_t i = 0; i < o->symbols.size(); i += 1 + o->symbols[i].n_numaux) {
      std::string name = coff_get_name(o.get(), o->symbols[i].n_name);
      if (name == ".bb") {
        uint16_t line = coff_aux_get<aux_bobf>(o->symbols[i + 1]).x_lnno;
        uint32_t value = 0;
        for (const coff_lineno &l : scn.lines)
          if (l.l_lnno >= line) {
            value = l.l_paddr;
            break;
          }
        open.emplace_back(i, value);
      } else if (name == ".eb") {
        ASSERT_FALSE(open.empty());
        uint16_t line = coff_aux_get<aux_eobf>(o->symbols[i + 1]).x_lnno;
        uint32_t value = 0;
        for (const coff_lineno &l : scn.lines)
          if (l.l_lnno <= line)
            value = std::max(value, l.l_paddr);
        uint32_t begin = open.back().second;
        if (value < begin)
          begin = value = 0;
        EXPECT_EQ(o->symbols[open.back().first].n_value, begin) << "line " << line;
        EXPECT_EQ(o->symbols[i].n_value, value) << "line " << line;
        open.pop_back();
        blocks++;
      }
    }
    EXPECT_EQ(blocks, 2);
  }
}

TEST_F(EmitCodeTest, LineNumbersNameTheFileOfTheirInstruction) {
  section_t *code = code_section(".code");
  sym_enter_file(plat_full_path("h.h").c_str(), 1, "h.h", 1);
  ocode *body = inst(ikr_NOP(), 3);
  body = objAppend(body, objInst(ikr_RETURN(0), 7, "h.h"));
  function(code, "f", body);
  coff_ptr o = write();
  ASSERT_TRUE(o);
  std::vector<uint32_t> files;
  for (size_t i = 0; i < o->symbols.size(); i += 1 + o->symbols[i].n_numaux)
    if (o->symbols[i].n_sclass == C_FILE)
      files.push_back(static_cast<uint32_t>(i));
  ASSERT_GE(files.size(), 2u);
  // Each .file points at the next one.
  EXPECT_EQ(o->symbols[files[0]].n_value, files[1]);
  const coff_section_t &scn = o->sections[o->symbols[find(*o, "f")].n_scnum - 1];
  ASSERT_EQ(scn.lines.size(), 2u);
  EXPECT_EQ(scn.lines[0].l_srcndx, files[0]);
  EXPECT_EQ(scn.lines[1].l_srcndx, files[1]);
  EXPECT_EQ(scn.lines[1].l_lnno, 7);
}

TEST_F(EmitCodeTest, CallsCarryTheirRelocationsAndStackUsage) {
  struct Case {
    bool analysis;
    bool tail;                                         // the call is followed by RETURN: it becomes a GOTO
    std::vector<std::pair<uint32_t, uint16_t>> relocs; // position, type
  } cases[] = {
      {false, false, {{0, RELOCT_CALL}, {2, RELOCT_WORD2}}},
      {true, false, {{0, RELOCT_STACK_USAGE}, {0, RELOCT_CALL}, {2, RELOCT_WORD2}}},
      {true, true, {{0, RELOCT_STACK_TAILJUMP}, {0, RELOCT_GOTO}, {2, RELOCT_WORD2}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.analysis) + std::to_string(c.tail));
    reset_symbols();
    stk_free_list();
    enter_source_file();
    stk_analysis_flag = c.analysis;
    section_t *code = code_section(".code");
    symbol_t *g = external("g");
    ocode *call = inst(ikr_CALL(g, 0, 0), 3);
    call = objAppend(call, inst(ikr_CALL2(g, 0), 3));
    insert_in_stk_analysis_lst(call, 0, STK_CALL, g);
    ocode *body = objAppend(call, inst(c.tail ? ikr_RETURN(0) : ikr_NOP(), 4));
    if (!c.tail)
      body = objAppend(body, inst(ikr_RETURN(0), 5));
    function(code, "f", body);
    coff_ptr o = write();
    ASSERT_TRUE(o);
    const coff_section_t &scn = o->sections[o->symbols[find(*o, "f")].n_scnum - 1];
    ASSERT_EQ(scn.relocs.size(), c.relocs.size());
    uint32_t gi = static_cast<uint32_t>(find(*o, "g"));
    for (size_t i = 0; i < c.relocs.size(); i++) {
      EXPECT_EQ(scn.relocs[i].r_vaddr, c.relocs[i].first);
      EXPECT_EQ(scn.relocs[i].r_type, c.relocs[i].second);
      EXPECT_EQ(scn.relocs[i].r_symndx, gi);
    }
    // g, only referred to, is the last symbol.
    EXPECT_EQ(gi, o->symbols.size() - 1);
    EXPECT_EQ(scn.header.s_size, c.tail ? 4u : 8u);
  }
}

TEST_F(EmitCodeTest, SymbolsOnlyReferredToFollowInTheOrderOfTheirFirstReference) {
  // f calls externals and functions of a section written after its own, in
  // a scrambled order and some twice; the later functions take their place
  // when they are written, so only the externals are left, in the order f
  // first calls them.
  section_t *code = code_section(".code");
  section_t *after = code_section(".after");
  constexpr int n = 24;
  std::vector<symbol_t *> callee;
  for (int i = 0; i < n; i++)
    callee.push_back(i % 3 == 0 ? make_function(("later_" + std::to_string(i)).c_str(), DECL_FUNCTION_DEFINED)
                                : external(("e_" + std::to_string(i)).c_str()));
  std::vector<int> order;
  for (int k = 0; k < 2 * n; k++)
    order.push_back((k * 7 + 5) % n);
  ocode *body = nullptr;
  symbol_t *far = sym_temp_label(3, "t.c");
  for (size_t k = 0; k < order.size(); k++) {
    int i = order[k];
    ocode *call = objAppend(inst(ikr_CALL(callee[i], 0, 0), 3), inst(ikr_CALL2(callee[i], 0), 3));
    body = body ? objAppend(body, call) : call;
    if (k != order.size() / 2)
      continue;
    // Halfway, a jump forward over pinned NOPs (which keep it a long jump)
    // to a label that gets its index while the externals still wait.
    body = objAppend(body, objBranchSymbol(far, 3, "t.c"));
    ocode *nops = inst(ikr_NOP(), 4);
    nops->pinned = 1;
    for (int j = 1; j < 1020; j++)
      nops = objAppend(nops, inst(ikr_NOP(), 4));
    body = objAppend(body, nops);
    body = objAppend(body, objLabel(far, 5, "t.c"));
  }
  body = objAppend(body, inst(ikr_RETURN(0), 4));
  function(code, "f", body);
  for (int i = 0; i < n; i += 3) {
    symbol_t *later = callee[static_cast<size_t>(i)];
    later->locate_flags |= LOCATE_SECTION;
    later->section_name = strdup(after->name);
    sym_declare_symbol(later, 1, 20, "t.c");
    sym_begin_function(later, 20, "t.c");
    sym_end_function(later, 21, "t.c");
    ocode *c = objBeginFunct(later, 20, "t.c");
    c = objAppend(c, inst(ikr_RETURN(0), 20));
    c = objAppend(c, objEndFunct(later, 21, "t.c"));
    after->code = objAppend(after->code, c);
  }
  coff_ptr o = write();
  ASSERT_TRUE(o);
  std::vector<std::string> want, undefined;
  for (int i : order) {
    std::string name = callee[static_cast<size_t>(i)]->name;
    if (i % 3 != 0 && std::find(want.begin(), want.end(), name) == want.end())
      want.push_back(name);
  }
  int labels = 0;
  for (size_t i = 0; i < o->symbols.size(); i += 1 + o->symbols[i].n_numaux) {
    std::string name = coff_get_name(o.get(), o->symbols[i].n_name);
    if (o->symbols[i].n_scnum == N_UNDEF && (name.rfind("e_", 0) == 0 || name.rfind("later_", 0) == 0))
      undefined.push_back(name);
    labels += o->symbols[i].n_sclass == C_LABEL;
  }
  EXPECT_EQ(undefined, want);
  EXPECT_EQ(labels, 1); // the label once, defined
  // Every call names its callee's index, defined or not (the last call
  // becomes a jump).
  const coff_section_t &scn = o->sections[o->symbols[find(*o, "f")].n_scnum - 1];
  std::vector<std::string> named, called;
  for (const reloc &r : scn.relocs)
    if (r.r_type == RELOCT_CALL || r.r_type == RELOCT_GOTO)
      named.push_back(o->symbols[r.r_symndx].n_sclass == C_LABEL
                          ? "a label" // the optimizer gives the jump a label of its own
                          : coff_get_name(o.get(), o->symbols[r.r_symndx].n_name));
  for (size_t k = 0; k < order.size(); k++) {
    called.push_back(callee[static_cast<size_t>(order[k])]->name);
    if (k == order.size() / 2)
      called.push_back("a label");
  }
  EXPECT_EQ(named, called);
}

TEST_F(EmitCodeTest, TransfersToAnAbstractedProcedureCarryStackRecordsOfTheirOwn) {
  // The code generator records no call of a procedure "__pa_<n>": an RCALL
  // or a CALL of one gets a call record, a GOTO (a CALL before a RETURN) a
  // tail-jump record, with "-sa" only.
  struct Case {
    bool analysis;
    const char *section; // the caller's: RCALL within the procedure's, CALL elsewhere
    bool tail;
    std::vector<std::pair<uint32_t, uint16_t>> relocs; // position, type
  } cases[] = {
      {true, ".code", false, {{0, RELOCT_STACK_USAGE}, {0, RELOCT_RCALL}}},
      {true, ".far", false, {{0, RELOCT_STACK_USAGE}, {0, RELOCT_CALL}, {2, RELOCT_WORD2}}},
      {true, ".far", true, {{0, RELOCT_STACK_TAILJUMP}, {0, RELOCT_GOTO}, {2, RELOCT_WORD2}}},
      {false, ".far", false, {{0, RELOCT_CALL}, {2, RELOCT_WORD2}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.analysis) + c.section + std::to_string(c.tail));
    reset_symbols();
    stk_free_list();
    enter_source_file();
    stk_analysis_flag = c.analysis;
    symbol_t *p = function(code_section(".code"), "__pa_0",
                           objAppend(inst(ikr_NOP(), 2), inst(ikr_RETURN(0), 2)));
    ocode *body = objAppend(inst(ikr_CALL(p, 0, 0), 3), inst(ikr_CALL2(p, 0), 3));
    if (!c.tail)
      body = objAppend(body, inst(ikr_NOP(), 4));
    body = objAppend(body, inst(ikr_RETURN(0), 5));
    function(code_section(c.section), "f", body, 20);
    coff_ptr o = write();
    ASSERT_TRUE(o);
    const syment &fs = o->symbols[find(*o, "f")];
    const coff_section_t &scn = o->sections[fs.n_scnum - 1];
    uint32_t pi = static_cast<uint32_t>(find(*o, "__pa_0"));
    std::vector<std::pair<uint32_t, uint16_t>> got; // f's, from its start
    for (const reloc &r : scn.relocs) {
      if (r.r_vaddr < fs.n_value)
        continue;
      got.push_back({r.r_vaddr - fs.n_value, r.r_type});
      EXPECT_EQ(r.r_symndx, pi);
    }
    EXPECT_EQ(got, c.relocs);
  }
}

TEST_F(EmitCodeTest, StackRecordsFollowTheirInstructionThroughBranchResolution) {
  stk_analysis_flag = 1;
  section_t *code = code_section(".code");
  symbol_t *skip = sym_temp_label(3, "t.c");
  // A bit test of the byte POSTDEC1 pops (moving the stack pointer) that
  // becomes a skip instruction; two entries on it, of which the first counts.
  ocode *body = inst(ikr_NOP(), 3);
  ocode *test = objBTFBSSymbol(POSTDEC1sym, 0, 0, 0, skip, 3, "t.c");
  body = objAppend(body, test);
  insert_in_stk_analysis_lst(body, -1, STK_ADJUST, nullptr);
  insert_in_stk_analysis_lst(body, -5, STK_ADJUST, nullptr);
  body = objAppend(body, inst(ikr_NOP(), 4));
  body = objAppend(body, objLabel(skip, 4, "t.c"));
  body = objAppend(body, inst(ikr_RETURN(0), 5));
  function(code, "f", body);
  coff_ptr o = write();
  ASSERT_TRUE(o);
  const coff_section_t &scn = o->sections[o->symbols[find(*o, "f")].n_scnum - 1];
  EXPECT_EQ(getInstType(coff_get16(&scn.data[2]), _KRENH), BTFSS);
  ASSERT_GE(scn.relocs.size(), 1u);
  EXPECT_EQ(scn.relocs[0].r_vaddr, 2u);
  EXPECT_EQ(scn.relocs[0].r_type, RELOCT_STACK_USAGE);
  EXPECT_EQ(scn.relocs[0].r_offset, -1);
  EXPECT_EQ(scn.relocs[0].r_symndx, 0u);
  size_t usage = 0;
  for (const reloc &r : scn.relocs)
    usage += r.r_type == RELOCT_STACK_USAGE;
  EXPECT_EQ(usage, 1u);
}

TEST_F(EmitCodeTest, NoStackRecordsWithoutTheOption) {
  section_t *code = code_section(".code");
  ocode *body = inst(ikr_ADDFSR(1, 2), 3);
  stk_analysis_flag = 1;
  insert_in_stk_analysis_lst(body, 2, STK_ADJUST, nullptr);
  stk_analysis_flag = 0;
  body = objAppend(body, inst(ikr_RETURN(0), 4));
  function(code, "f", body);
  coff_ptr o = write();
  ASSERT_TRUE(o);
  for (const coff_section_t &scn : o->sections)
    EXPECT_TRUE(scn.relocs.empty());
}

TEST_F(EmitCodeTest, ACallThroughAPointerIsNotRecorded) {
  stk_analysis_flag = 1;
  section_t *code = code_section(".code");
  ocode *body = inst(ikr_CALLW(), 3);
  body->data.inst.ins->stk_analysis = 1;
  insert_in_stk_analysis_lst(body, 0, STK_CALL, nullptr);
  body = objAppend(body, inst(ikr_RETURN(0), 4));
  function(code, "f", body);
  coff_ptr o = write();
  ASSERT_TRUE(o);
  EXPECT_EQ(get_warning_count(), 1u);
  EXPECT_EQ(get_error_count(), 0u);
  for (const coff_section_t &scn : o->sections)
    EXPECT_TRUE(scn.relocs.empty());
}

TEST_F(EmitCodeTest, AGotoForwardWaitsForItsLabel) {
  section_t *code = code_section(".code");
  symbol_t *far = sym_temp_label(3, "t.c");
  ocode *body = objBranchSymbol(far, 3, "t.c");
  // No path reaches the NOPs; a pinned one keeps the optimizer from
  // removing them with the jump over them.
  ocode *nops = inst(ikr_NOP(), 4);
  nops->pinned = 1;
  for (int i = 1; i < 1020; i++)
    nops = objAppend(nops, inst(ikr_NOP(), 4));
  body = objAppend(body, nops);
  body = objAppend(body, objLabel(far, 5, "t.c"));
  // Not a return at once: the optimizer would copy a return into the jump.
  body = objAppend(body, inst(ikr_ADDLW(1), 5));
  body = objAppend(body, inst(ikr_RETURN(0), 5));
  function(code, "f", body);
  coff_ptr o = write();
  ASSERT_TRUE(o);
  // The optimizer gives the branch a label of its own; the writer names it.
  int64_t li = -1;
  for (size_t i = 0; i < o->symbols.size(); i += 1 + o->symbols[i].n_numaux)
    if (o->symbols[i].n_sclass == C_LABEL) {
      EXPECT_EQ(li, -1);
      li = static_cast<int64_t>(i);
    }
  ASSERT_GE(li, 0);
  EXPECT_EQ(o->symbols[li].n_value, 2u * (2 + 1020));
  const coff_section_t &scn = o->sections[o->symbols[li].n_scnum - 1];
  ASSERT_EQ(scn.relocs.size(), 2u);
  EXPECT_EQ(scn.relocs[0].r_type, RELOCT_GOTO);
  EXPECT_EQ(scn.relocs[1].r_type, RELOCT_WORD2);
  for (const reloc &r : scn.relocs)
    EXPECT_EQ(r.r_symndx, static_cast<uint32_t>(li));
}

TEST_F(EmitCodeTest, AnAbsoluteSectionPlacesAddressesButNotRelocationPositions) {
  section_t *code = code_section("fixed", true, 0x200);
  symbol_t *x = make_variable("x", FAR_RANGE);
  sym_declare_symbol(x, 1, 1, "t.c");
  ocode *body = inst(ikr_MOVWF(x, 1), 3);
  body = objAppend(body, inst(ikr_NOP(), 0)); // line 0: no line entry
  body = objAppend(body, inst(ikr_RETURN(0), 4));
  function(code, "f", body);
  coff_ptr o = write();
  ASSERT_TRUE(o);
  int64_t fi = find(*o, "f");
  EXPECT_EQ(o->symbols[fi].n_value, 0x200u);
  const coff_section_t &scn = o->sections[o->symbols[fi].n_scnum - 1];
  EXPECT_EQ(scn.header.s_paddr, 0x200u);
  EXPECT_EQ(scn.header.s_size, 6u);
  EXPECT_TRUE(isScnAbs(&scn.header));
  ASSERT_EQ(scn.lines.size(), 2u);
  EXPECT_EQ(scn.lines[0].l_paddr, 0x200u);
  EXPECT_EQ(scn.lines[1].l_paddr, 0x204u);
  ASSERT_EQ(scn.relocs.size(), 1u);
  EXPECT_EQ(scn.relocs[0].r_vaddr, 0u);
  EXPECT_EQ(scn.relocs[0].r_offset, 1);
  EXPECT_EQ(scn.relocs[0].r_symndx, static_cast<uint32_t>(find(*o, "x")));
}

TEST_F(EmitCodeTest, AnInitialisedPointerToAnExternalIsRelocated) {
  struct Case {
    uint32_t sclass; // of the referred symbol
    uint32_t errors; // 1521 when it is static but not defined here
  } cases[] = {{EXTERN_SCLASS, 0}, {STATIC_SCLASS, 1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.sclass);
    reset_symbols();
    cerror_reset_for_tests();
    enter_source_file();
    sym_enter_section(SCN_IDATA, ".idata_t", 0, 0, 0, 0, 0);
    // An extern object, or a static function that is declared but never
    // defined (a static object would be defined by its declaration).
    symbol_t *e = c.sclass == EXTERN_SCLASS
                      ? sym_create_symbol("e", type_copy(int_type), EXTERNAL_LINKAGE, EXTERN_SCLASS)
                      : make_function("e", 0);
    if (c.sclass == STATIC_SCLASS) {
      e->linkage = INTERNAL_LINKAGE;
      e->data.var.sclass = STATIC_SCLASS;
    }
    sym_declare_symbol(e, 1, 1, "t.c");
    type_t *pointer = type_create();
    pointer->type = POINTER_TYPE;
    pointer->location = RAM_LOC;
    pointer->range = FAR_RANGE;
    pointer->next = type_copy(int_type);
    symbol_t *p = sym_create_symbol("p", pointer, EXTERNAL_LINKAGE, NO_SCLASS);
    p->decl_flags = DECL_DEFINED_INIT;
    auto *low = static_cast<initializer_t *>(std::calloc(1, sizeof(initializer_t)));
    auto *high = static_cast<initializer_t *>(std::calloc(1, sizeof(initializer_t)));
    low->type = high->type = ADDRESS_INITIALIZER;
    low->data.address = {e, 0, 0};
    high->data.address = {e, 0, 1};
    low->next = high;
    p->data.var.init = low;
    sym_declare_symbol(p, 1, 2, "t.c");
    optimize_assembly(cfg_current());
    std::string path = dir_.file("t.o");
    emit_write_object_file(path.c_str(), cfg_current(), tgt_current(), gen_current_output(), dependent_file_list);
    EXPECT_EQ(get_error_count(), c.errors);
    coff_ptr o(coff_read(path));
    ASSERT_TRUE(o);
    int64_t pi = find(*o, "p");
    int64_t ei = find(*o, "e");
    ASSERT_GE(pi, 0);
    EXPECT_EQ(ei, static_cast<int64_t>(o->symbols.size() - 1));
    EXPECT_EQ(o->symbols[ei].n_scnum, N_UNDEF);
    EXPECT_EQ(o->symbols[ei].n_sclass, c.sclass == EXTERN_SCLASS ? C_EXT : C_STAT);
    EXPECT_EQ(o->symbols[pi].n_type, T_INT | DT_PTR << 5);
    const coff_section_t &scn = o->sections[o->symbols[pi].n_scnum - 1];
    EXPECT_EQ(scn.data, (std::vector<uint8_t>{0, 0}));
    ASSERT_EQ(scn.relocs.size(), 2u);
    EXPECT_EQ(scn.relocs[0].r_vaddr, 0u);
    EXPECT_EQ(scn.relocs[0].r_type, RELOCT_LOW);
    EXPECT_EQ(scn.relocs[1].r_vaddr, 1u);
    EXPECT_EQ(scn.relocs[1].r_type, RELOCT_HIGH);
    for (const reloc &r : scn.relocs)
      EXPECT_EQ(r.r_symndx, static_cast<uint32_t>(ei));
  }
}

TEST_F(EmitCodeTest, TheSOptionPrintsTheCodeAsItIsWritten) {
  emit_assembly_flag = 1;
  section_t *code = code_section(".code");
  // ADDLW: a MOVLW before the RETURN would be joined into RETLW.
  function(code, "f", objAppend(inst(ikr_ADDLW(7), 3), inst(ikr_RETURN(0), 4)));
  optimize_assembly(cfg_current());
  std::string path = dir_.file("t.o");
  std::fflush(stdout);
  StdoutCapture capture;
  emit_write_object_file(path.c_str(), cfg_current(), tgt_current(), gen_current_output(), dependent_file_list);
  std::fflush(stdout);
  std::string out = capture.take();
  // Each element after the count of instructions printed before it.
  for (const char *line : {"   0(   2): OC_BFUNCT: f\n", "   0(   3): addlw 7 ", "   1(   4): return 0 ",
                           "   2(  12): OC_EFUNCT: f\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << " in\n" << out;
  EXPECT_TRUE(dir_.exists("t.o"));
}

TEST_F(EmitCodeTest, TooManyRelocationsAreAnErrorAndNoFileIsWritten) { expect_one_section_too_large(true); }

TEST_F(EmitCodeTest, TooManyLineNumbersAreAnErrorAndNoFileIsWritten) { expect_one_section_too_large(false); }

TEST_F(EmitCodeTest, ANullRelocationSymbolIsFatal) {
  section_t *code = code_section(".code");
  ::inst *bad = ikr_MOVWF(WREGsym, 0);
  bad->operand[0].data.symbol.sym = nullptr;
  function(code, "f", inst(bad, 3));
  optimize_assembly(cfg_current());
  std::string path = dir_.file("t.o");
  EXPECT_THROW(emit_write_object_file(path.c_str(), cfg_current(), tgt_current(), gen_current_output(),
                                      dependent_file_list),
               cerror_abort);
  EXPECT_FALSE(dir_.exists("t.o"));
}

} // namespace
