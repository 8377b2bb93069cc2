// Context saving of interrupt service routines: the body's code wrapped in
// pushes of every resource that the interrupted code may be using and the
// routine changes, the routine's own frame, the matching pops and RETFIE.
//
// The saved bytes go on the software stack through PREINC1, so the byte at
// FSR1 on entry (the interrupted code's one-byte scratch at the stack top)
// is left alone. A high-priority routine leaves W, STATUS and BSR to the
// core's shadow registers (RETFIE 1); a low-priority one saves them first
// and restores them last (RETFIE 0).
#include "codegen/genkrfunc.h"

#include "codegen/genkr.h"
#include "codegen/genkr_interrupt.h"
#include "codegen/genkr_interrupt_internal.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "common/position.h"
#include "options/options.h"
#include "codegen/stkusage.h"
#include "symbols/symtbl.h"
#include "translate/interrupt.h"

namespace {

// The resources that the context saving may push, in push order.
enum resource {
  RES_FSR0,
  RES_FSR2,
  RES_MATH_DATA,
  RES_TBLPTR,
  RES_TBLPTRU,
  RES_TABLAT,
  RES_PROD,
  RES_PCLATH,
  RES_PCLATU,
  RES_COUNT
};

// A scan of the body: its scanner, the resource's nosave word (-1: none)
// and the name that warning 2075 gives.
struct resource_scan {
  resource res;
  int32_t (*scan)(const ocode *);
  int32_t nosave;
  const char *warning_name;
};

// A register of a low-priority routine's minimal context, in save order.
struct minimal_register {
  int32_t nosave;
  const char *name;
};

} // namespace

// `__RETVAL0` is taken as written by any byte operation on it; only calls
// of code other than the support routines may change it.
const math_data_scan_rule genkr_math_data_scan = {true, false};

static const isr_resource_bytes s_resource_bytes[RES_COUNT] = {
    {&FSR0Lsym, 0, 2},  {&FSR2Lsym, 0, 2}, {&RETVALsym, 0, 4}, {&TBLPTRsym, 0, 2}, {&TBLPTRLsym, 2, 1},
    {&TABLATsym, 0, 1}, {&PRODLsym, 0, 2}, {&PCLATHsym, 0, 1}, {&PCLATUsym, 0, 1},
};

static const resource_scan s_scans[] = {
    {RES_FSR0, s_does_change_FSR0, NOSAVE_FSR0, "FSR0"},
    {RES_FSR2, s_does_change_FSR2, -1, nullptr},
    {RES_MATH_DATA, s_does_change_MATH_DATA, NOSAVE_MATH_DATA, "__RETVAL0 (MATH_DATA)"},
    {RES_TBLPTR, s_does_change_TBLPTR, NOSAVE_TBLPTR, "TBLPTR"},
    {RES_TBLPTRU, s_does_change_TBLPTRU, NOSAVE_TBLPTRU, "TBLPTRU"},
    {RES_TABLAT, s_does_change_TABLAT, NOSAVE_TABLAT, "TABLAT"},
    {RES_PROD, s_does_change_PROD, NOSAVE_PROD, "PROD"},
    {RES_PCLATH, s_does_change_PCLAT, NOSAVE_PCLATH, "PCLATH"},
    {RES_PCLATU, s_does_change_PCLATU, NOSAVE_PCLATU, "PCLATU"},
};

static const minimal_register s_minimal_context[] = {{NOSAVE_STATUS, "STATUS"},
                                                     {NOSAVE_BSR, "BSR"},
                                                     {NOSAVE_WREG, "WREG"}};

// Whether the save list holds a section, which the copy loops walk with FSR0.
static bool s_copies_sections(const interrupt_record_t *rec, bool tmpdata) {
  return rec->section_save || tmpdata;
}

// Which resources the routine saves, from the scan results, whether it calls
// code other than the support routines, and the pragma's flags.
static void s_decide(const interrupt_record_t *rec, const int32_t scan[RES_COUNT], int32_t calls, int32_t locals,
                     bool tmpdata, bool saved[RES_COUNT]) {
  const uint32_t *nosave = rec->nosave;
  const uint32_t *save = rec->save;
  // The section copy loops walk FSR0, so a nosave= entry cannot leave it out.
  saved[RES_FSR0] = s_copies_sections(rec, tmpdata) || (scan[RES_FSR0] && !nosave[NOSAVE_FSR0]) ||
                    save[SAVE_FSR0];
  // With locals the frame code keeps the frame pointer.
  saved[RES_FSR2] = locals <= 0 ? scan[RES_FSR2] || save[SAVE_FSR2] : save[SAVE_FSR2] != 0;
  // Resources that every call of other code may change.
  static const struct {
    resource res;
    int32_t nosave, save;
  } by_call[] = {{RES_MATH_DATA, NOSAVE_MATH_DATA, SAVE_MATH_DATA},
                 {RES_TBLPTR, NOSAVE_TBLPTR, SAVE_TBLPTR},
                 {RES_TABLAT, NOSAVE_TABLAT, SAVE_TABLAT},
                 {RES_PCLATH, NOSAVE_PCLATH, SAVE_PCLATH}};
  for (const auto &row : by_call)
    saved[row.res] = ((calls == 1 || scan[row.res]) && !nosave[row.nosave]) || save[row.save];
  saved[RES_PROD] = (scan[RES_PROD] && !nosave[NOSAVE_PROD]) || save[SAVE_PROD];
  // The upper bytes change only through their own writes in the small model;
  // in the large model whatever changes the lower bytes may carry into them.
  bool large = gen_options().memory_model == MEMORY_MODEL_LARGE;
  bool tblptru = large ? scan[RES_TBLPTR] || scan[RES_TBLPTRU] : scan[RES_TBLPTRU] == 1;
  bool pclatu = large ? scan[RES_PCLATH] || scan[RES_PCLATU] : scan[RES_PCLATU] == 1;
  saved[RES_TBLPTRU] = (tblptru && !nosave[NOSAVE_TBLPTRU]) || save[SAVE_TBLPTRU];
  saved[RES_PCLATU] = (pclatu && !nosave[NOSAVE_PCLATU]) || save[SAVE_PCLATU];
}

// Steps FSR0 one byte down.
static inst *s_fsr0_down() { return ikr_SUBFSR(0, 1); }

// The context-saving prologue: the minimal context, FSR2H of a single-bank
// stack, the resources, the save list, the step onto the first free byte,
// its stack event and the routine's frame. *count receives the stack event's
// size: the bytes pushed (a section counting one, the object writer adding
// the rest of its size) and the step.
static ocode *s_prologue(const interrupt_record_t *rec, const bool saved[RES_COUNT], int32_t locals,
                         int32_t multi_bank, int32_t line, const char *file, int32_t *count) {
  isr_code_builder b(line, file);
  if (!rec->high_priority) {
    if (!rec->nosave[NOSAVE_STATUS])
      b.push(okr_sfr(STATUSsym));
    if (!rec->nosave[NOSAVE_BSR])
      b.push(okr_sfr(BSRsym));
    if (!rec->nosave[NOSAVE_WREG]) {
      b.inst(ikr_MOVWF(PREINC1sym, 0));
      b.count++;
    }
  }
  if (!multi_bank) {
    // The frame code then handles FSR2L only, in the stack's bank.
    b.push(okr_sfr(FSR2Lsym, 1));
    b.add(okrMovFFX(1, okr_sfr(FSR1Lsym, 1), okr_sfr(FSR2Lsym, 1), line, file));
  }
  for (int r = 0; r < RES_COUNT; ++r)
    if (saved[r])
      b.push(s_resource_bytes[r].first(), s_resource_bytes[r].bytes);
  isr_push_save_list(b, rec);
  b.inst(ikr_opWF(MOVF, POSTINC1sym, 0, 1));
  b.count++;
  std::vector<symbol_t *> sections = isr_saved_sections(rec);
  stk_insert_adjustment_with_sections(b.list, b.count, sections.data(), sections.size());
  *count = b.count;
  return objAppend(b.list, s_allocate_frame(locals, 0, 0, multi_bank, line, file));
}

// The epilogue: the frame's release, the pops in the reverse order of the
// pushes, the stack event and RETFIE.
static ocode *s_epilogue(const interrupt_record_t *rec, const bool saved[RES_COUNT], int32_t locals,
                         int32_t multi_bank, int32_t count, int32_t line, const char *file) {
  isr_code_builder b(line, file);
  b.add(s_deallocate_frame(locals, 0, 0, multi_bank, line, file));
  b.inst(ikr_opWF(MOVF, POSTDEC1sym, 0, 1));
  isr_pop_save_list(b, rec, s_fsr0_down);
  for (int r = RES_COUNT - 1; r >= 0; --r)
    if (saved[r])
      b.pop(s_resource_bytes[r].first(), s_resource_bytes[r].bytes);
  if (!multi_bank)
    b.pop(okr_sfr(FSR2Lsym, 1));
  if (!rec->high_priority) {
    if (!rec->nosave[NOSAVE_WREG])
      b.inst(ikr_opWF(MOVF, POSTDEC1sym, 0, 0));
    if (!rec->nosave[NOSAVE_BSR])
      b.pop(okr_sfr(BSRsym));
    if (!rec->nosave[NOSAVE_STATUS])
      b.pop(okr_sfr(STATUSsym));
  }
  std::vector<symbol_t *> sections = isr_saved_sections(rec);
  stk_insert_adjustment_with_sections(b.list, -count, sections.data(), sections.size());
  b.inst(ikr_RETFIE(rec->high_priority ? 1 : 0));
  return b.list;
}

ocode *s_process_interrupt(interrupt_record_t *rec, int32_t locals, int32_t, int32_t, int32_t multi_bank,
                           ocode *body, int32_t bline, const char *bfile, int32_t eline, const char *efile) {
  KR_ASSERT(rec != nullptr && rec->function != nullptr);
  // The diagnostics name the routine's declaration.
  pos_scope position(rec->function->file, rec->function->line);

  int32_t calls = s_does_make_function_call(body);
  bool tmpdata = (calls == 1 && !rec->nosave[NOSAVE_TMPDATA]) || rec->save[SAVE_TMPDATA];
  int32_t scan[RES_COUNT] = {};
  for (const resource_scan &row : s_scans) {
    if (row.res == RES_FSR2 && locals > 0)
      continue; // the frame code keeps FSR2
    scan[row.res] = row.scan(body);
    // FSR0 is saved for the copy loops all the same.
    bool kept = row.res == RES_FSR0 && s_copies_sections(rec, tmpdata);
    if (scan[row.res] == 1 && row.nosave >= 0 && rec->nosave[row.nosave] && !kept)
      post_error(MSG_NOSAVE_LOCATION_CHANGED, row.warning_name);
  }
  if (!rec->high_priority)
    for (const minimal_register &reg : s_minimal_context)
      if (rec->nosave[reg.nosave])
        post_error(MSG_NOSAVE_MINIMAL_CONTEXT, reg.name);

  bool saved[RES_COUNT];
  s_decide(rec, scan, calls, locals, tmpdata, saved);
  if (tmpdata)
    isr_add_section_item(rec, ".tmpdata");

  int32_t count = 0;
  ocode *prologue = s_prologue(rec, saved, locals, multi_bank, bline, bfile, &count);
  ocode *code = objAppend(prologue, body);
  return objAppend(code, s_epilogue(rec, saved, locals, multi_bank, count, eline, efile));
}
