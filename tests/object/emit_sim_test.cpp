// Code written by the object writer, loaded by the simulator's loader and
// run: the encoded words, the relocations of data, labels and calls, and
// every branch form must take the program where it was meant to go.
#include <gtest/gtest.h>

#include <string>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "object/emitter.h"
#include "optimize/optkr.h"
#include "object_fixture.h"
#include "run_program.h"
#include "sim_loader.h"
#include "symbols/initializer.h"
#include "driver/driver.h"
#include "options/options.h"
#include "target/target.h"
#include "codegen/genlayer.h"

namespace {

class EmitSimTest : public ObjectTest {
protected:
  void SetUp() override {
    ObjectTest::SetUp();
    enter_source_file();
  }
  // A defined global of `bytes` bytes in banked data memory, with an
  // initial value when `init` is not negative.
  symbol_t *global(const char *name, uint32_t bytes, int init = -1) {
    type_t *type = type_copy(bytes == 1 ? unsigned_char_type : int_type);
    symbol_t *v = sym_create_symbol(name, type, EXTERNAL_LINKAGE, NO_SCLASS);
    if (init >= 0) {
      sym_enter_section(SCN_IDATA, ".idata_t", 0, 0, 0, 0, 0);
      v->decl_flags = DECL_DEFINED_INIT;
      initializer_t **tail = &v->data.var.init;
      for (uint32_t i = 0; i < bytes; i++) {
        auto *item = static_cast<initializer_t *>(std::calloc(1, sizeof(initializer_t)));
        item->type = VALUE_INITIALIZER;
        item->data.value = static_cast<uint8_t>(init >> (8 * i));
        *tail = item;
        tail = &item->next;
      }
    } else {
      sym_enter_section(SCN_UDATA, ".udata_t", 0, 0, 0, 0, 0);
      v->decl_flags = DECL_DEFINED_NO_INIT;
    }
    sym_declare_symbol(v, 1, 1, "t.c");
    return v;
  }
  // A function of the code section `.code_t` made of `body`.
  symbol_t *function(const char *name, ocode *body) {
    section_t *scn = sym_enter_section(SCN_CODE, ".code_t", 0, 0, 0, 0, 0)->section;
    symbol_t *f = make_function(name, DECL_FUNCTION_DEFINED);
    f->locate_flags |= LOCATE_SECTION;
    f->section_name = strdup(scn->name);
    sym_declare_symbol(f, 1, 2, "t.c");
    sym_begin_function(f, 2, "t.c");
    sym_end_function(f, 9, "t.c");
    ocode *code = objBeginFunct(f, 2, "t.c");
    code = objAppend(code, body);
    code = objAppend(code, objEndFunct(f, 9, "t.c"));
    scn->code = objAppend(scn->code, code);
    return f;
  }
  static ocode *op(inst *ins) { return objInst(ins, 3, "t.c"); }
  static ocode *nops(int n) {
    ocode *list = nullptr;
    for (int i = 0; i < n; i++)
      list = objAppend(list, op(ikr_NOP()));
    return list;
  }
  // Writes the module and loads it into the bench.
  void load(sim::ObjectBench &bench) {
    optimize_assembly(cfg_current());
    std::string path = dir_.file("t.o");
    emit_write_object_file(path.c_str(), cfg_current(), tgt_current(), gen_current_output(), dependent_file_list);
    bench.load(path);
  }

  TempDir dir_;
};

// sum = a + b on 16 bits, with the carry taken by a flag branch over
// `padding` words (a short, a long and a GOTO form), and twice() calling it.
TEST_F(EmitSimTest, WrittenCodeComputesWhatItSays) {
  for (int padding : {0, 150, 1100}) {
    SCOPED_TRACE(padding);
    reset_symbols();
    enter_source_file();
    symbol_t *a = global("a", 1);
    symbol_t *b = global("b", 1, 0xC8);
    symbol_t *sum = global("sum", 2);
    symbol_t *done = sym_temp_label(3, "t.c");
    ocode *body = op(ikr_BANKSEL(a, 0));
    body = objAppend(body, op(ikr_opWF(MOVF, a, 0, 0)));
    body = objAppend(body, op(ikr_opWF(ADDWF, b, 0, 0)));
    body = objAppend(body, op(ikr_MOVWF(sum, 0)));
    body = objAppend(body, op(ikr_CLRF(sum, 1)));
    body = objAppend(body, objBNCSymbol(done, 3, "t.c"));
    body = objAppend(body, nops(padding));
    body = objAppend(body, op(ikr_opWF(INCF, sum, 1, 1)));
    body = objAppend(body, objLabel(done, 3, "t.c"));
    body = objAppend(body, op(ikr_RETURN(0)));
    symbol_t *add = function("add", body);
    ocode *twice = op(ikr_CALL(add, 0, 0));
    twice = objAppend(twice, op(ikr_CALL2(add, 0)));
    twice = objAppend(twice, op(ikr_BANKSEL(sum, 0)));
    twice = objAppend(twice, op(ikr_BCF(STATUSsym, 0, 0)));
    twice = objAppend(twice, op(ikr_opWF(RLCF, sum, 0, 1)));
    twice = objAppend(twice, op(ikr_opWF(RLCF, sum, 1, 1)));
    twice = objAppend(twice, op(ikr_RETURN(0)));
    function("twice", twice);

    sim::ObjectBench bench;
    load(bench);
    for (uint32_t x : {0u, 0x37u, 0xFFu}) {
      bench.set_global("a", 1, x);
      sim::CallResult r = bench.call("add");
      ASSERT_TRUE(r.ok()) << sim::stop_name(r.run.stop) << " " << r.run.detail << " " << r.problem;
      EXPECT_EQ(bench.global("sum", 2), x + 0xC8);
      r = bench.call("twice");
      ASSERT_TRUE(r.ok()) << sim::stop_name(r.run.stop) << " " << r.run.detail << " " << r.problem;
      EXPECT_EQ(bench.global("sum", 2), 2 * (x + 0xC8));
    }
  }
}

// A counting loop closed by a backward literal branch and a bit test that
// skips one instruction.
TEST_F(EmitSimTest, LoopsAndSkipsRunAsWritten) {
  symbol_t *n = global("n", 1, 5);
  symbol_t *count = global("count", 1);
  symbol_t *flag = global("flag", 1);
  symbol_t *odd = sym_temp_label(3, "t.c");
  ocode *body = op(ikr_BANKSEL(n, 0));
  body = objAppend(body, op(ikr_CLRF(count, 0)));
  body = objAppend(body, op(ikr_CLRF(flag, 0)));
  body = objAppend(body, op(ikr_opWF(INCF, count, 0, 1))); // loop:
  body = objAppend(body, op(ikr_opWF(DECF, n, 0, 1)));
  body = objAppend(body, objBNZLiteral(-2, 3, "t.c")); // back to loop
  body = objAppend(body, objBTFBCSymbol(count, 0, 1, 0, odd, 3, "t.c"));
  body = objAppend(body, op(ikr_opWF(INCF, flag, 0, 1)));
  body = objAppend(body, objLabel(odd, 3, "t.c"));
  body = objAppend(body, op(ikr_RETURN(0)));
  function("run", body);
  sim::ObjectBench bench;
  load(bench);
  sim::CallResult r = bench.call("run");
  ASSERT_TRUE(r.ok()) << sim::stop_name(r.run.stop) << " " << r.run.detail << " " << r.problem;
  EXPECT_EQ(bench.global("count", 1), 5u);
  EXPECT_EQ(bench.global("n", 1), 0u);
  EXPECT_EQ(bench.global("flag", 1), 1u); // count is odd: the increment ran
}

} // namespace
