// The traditional build's context saving of interrupt service routines:
// the body's code wrapped in pushes of every resource that the routine may
// change, the routine's own frame, the matching pops and RETFIE.
//
// The saved bytes go on the software stack through PREINC1, so the byte at
// FSR1 on entry is left alone. A high-priority routine leaves W, STATUS and
// BSR to the core's shadow registers (RETFIE 1); a low-priority one saves
// them first and restores them last (RETFIE 0).
#include "codegen/genkrfunc.h"

#include "codegen/genkr.h"
#include "codegen/genkr_interrupt.h"
#include "codegen/genkr_interrupt_internal.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "common/position.h"
#include "options/options.h"
#include "symbols/symtbl.h"
#include "translate/interrupt.h"

// A byte operation on a library register counts only with the destination
// F; every call, of the library's routines too, may change the registers.
const math_data_scan_rule genkr_math_data_scan = {false, true};

namespace {

// The registers that the context saving may push, in push order.
enum resource {
  RES_FSR2,
  RES_FSR0,
  RES_TBLPTR,
  RES_TBLPTRU,
  RES_TABLAT,
  RES_PROD,
  RES_PCLATH,
  RES_PCLATU,
  RES_COUNT
};

// What the routine saves besides the save list.
struct decisions {
  bool tmpdata;
  bool math_data;
  bool saved[RES_COUNT];
};

} // namespace

// FSR2's bytes depend on the stack kind and are pushed apart.
static const isr_resource_bytes s_resource_bytes[RES_COUNT] = {
    {&FSR2Lsym, 0, 1},  {&FSR0Lsym, 0, 2}, {&TBLPTRsym, 0, 2}, {&TBLPTRLsym, 2, 1},
    {&TABLATsym, 0, 1}, {&PRODLsym, 0, 2}, {&PCLATHsym, 0, 1}, {&PCLATUsym, 0, 1},
};

// Posts warning 2075 when the scan found a direct change of a location
// that the nosave list names.
static void s_warn_unsaved(int32_t scan, uint32_t nosave, const char *name) {
  if (scan == 1 && nosave)
    post_error(MSG_NOSAVE_LOCATION_CHANGED, name);
}

// Whether an upper byte is saved: in the small model only its own writes
// change it, in the large model whatever changes the bytes below may carry
// into it.
static bool s_upper_changes(int32_t lower, int32_t upper) {
  if (gen_options().memory_model == MEMORY_MODEL_SMALL)
    return upper == 1;
  return lower != 0 || upper != 0;
}

// Scans the body and decides what the routine saves.
static decisions s_decide(const interrupt_record_t *rec, const ocode *body, int32_t locals, int32_t *math_scan) {
  const uint32_t *ns = rec->nosave;
  const uint32_t *s = rec->save;
  decisions d{};
  bool calls = s_does_make_function_call(body) != 0;
  d.tmpdata = (calls && !ns[NOSAVE_TMPDATA]) || s[SAVE_TMPDATA];
  *math_scan = s_does_change_MATH_DATA(body);
  d.math_data = (*math_scan != 0 && !ns[NOSAVE_MATH_DATA]) || s[SAVE_MATH_DATA];
  int32_t fsr0 = s_does_change_FSR0(body);
  // The section copy loops walk FSR0, so a nosave= entry cannot leave it out.
  bool copies_sections = rec->section_save || d.tmpdata || d.math_data;
  if (!copies_sections)
    s_warn_unsaved(fsr0, ns[NOSAVE_FSR0], "FSR0");
  d.saved[RES_FSR0] = copies_sections || (fsr0 != 0 && !ns[NOSAVE_FSR0]) || s[SAVE_FSR0];
  d.saved[RES_FSR2] = s[SAVE_FSR2] && locals <= 0;
  int32_t tblptr = s_does_change_TBLPTR(body);
  s_warn_unsaved(tblptr, ns[NOSAVE_TBLPTR], "TBLPTR");
  d.saved[RES_TBLPTR] = ((calls || tblptr != 0) && !ns[NOSAVE_TBLPTR]) || s[SAVE_TBLPTR];
  int32_t tblptru = s_does_change_TBLPTRU(body);
  s_warn_unsaved(tblptru, ns[NOSAVE_TBLPTRU], "TBLPTRU");
  d.saved[RES_TBLPTRU] = (s_upper_changes(tblptr, tblptru) && !ns[NOSAVE_TBLPTRU]) || s[SAVE_TBLPTRU];
  int32_t tablat = s_does_change_TABLAT(body);
  s_warn_unsaved(tablat, ns[NOSAVE_TABLAT], "TABLAT");
  d.saved[RES_TABLAT] = ((calls || tablat != 0) && !ns[NOSAVE_TABLAT]) || s[SAVE_TABLAT];
  int32_t prod = s_does_change_PROD(body);
  s_warn_unsaved(prod, ns[NOSAVE_PROD], "PROD");
  d.saved[RES_PROD] = (prod != 0 && !ns[NOSAVE_PROD]) || s[SAVE_PROD];
  int32_t pclath = s_does_change_PCLAT(body);
  s_warn_unsaved(pclath, ns[NOSAVE_PCLATH], "PCLATH");
  d.saved[RES_PCLATH] = ((calls || pclath != 0) && !ns[NOSAVE_PCLATH]) || s[SAVE_PCLATH];
  int32_t pclatu = s_does_change_PCLATU(body);
  s_warn_unsaved(pclatu, ns[NOSAVE_PCLATU], "PCLATU");
  d.saved[RES_PCLATU] = (s_upper_changes(pclath, pclatu) && !ns[NOSAVE_PCLATU]) || s[SAVE_PCLATU];
  return d;
}

// Steps FSR0 one byte down.
static inst *s_fsr0_down() { return ikr_opWF(MOVF, POSTDEC0sym, 0, 1); }

// The pushes of the context: the minimal context of a low-priority routine,
// FSR2H of a single-bank stack, the registers, the save list, and the step
// onto the first free byte.
static ocode *s_prologue(interrupt_record_t *rec, const decisions &d, int32_t math_scan, int32_t multi_bank,
                         int32_t line, const char *file) {
  isr_code_builder b(line, file);
  if (!rec->high_priority) {
    if (rec->nosave[NOSAVE_STATUS])
      post_error(MSG_NOSAVE_MINIMAL_CONTEXT, "STATUS");
    else
      b.push(okr_sfr(STATUSsym));
    if (rec->nosave[NOSAVE_BSR])
      post_error(MSG_NOSAVE_MINIMAL_CONTEXT, "BSR");
    else
      b.push(okr_sfr(BSRsym));
    if (rec->nosave[NOSAVE_WREG])
      post_error(MSG_NOSAVE_MINIMAL_CONTEXT, "WREG");
    else
      b.inst(ikr_MOVWF(PREINC1sym, 0));
  }
  if (!multi_bank) {
    // The frame code then moves FSR2L only, within the stack's bank.
    b.push(okr_sfr(FSR2Lsym, 1));
    b.add(okrMovFFX(1, okr_sfr(FSR1Lsym, 1), okr_sfr(FSR2Lsym, 1), line, file));
  }
  if (d.saved[RES_FSR2]) {
    b.push(okr_sfr(FSR2Lsym), multi_bank ? 2 : 1);
  }
  for (int r = RES_FSR0; r < RES_COUNT; ++r)
    if (d.saved[r])
      b.push(s_resource_bytes[r].first(), s_resource_bytes[r].bytes);
  if (d.tmpdata)
    isr_add_section_item(rec, ".tmpdata");
  if (d.math_data)
    isr_add_section_item(rec, "MATH_DATA");
  else if (math_scan == 1 && rec->nosave[NOSAVE_MATH_DATA])
    post_error(MSG_NOSAVE_LOCATION_CHANGED, "MATH_DATA");
  isr_push_save_list(b, rec);
  b.inst(ikr_opWF(MOVF, POSTINC1sym, 0, 1));
  return b.list;
}

// The pops in the reverse order of the pushes, and RETFIE.
static ocode *s_epilogue(const interrupt_record_t *rec, const decisions &d, int32_t multi_bank, int32_t line,
                         const char *file) {
  isr_code_builder b(line, file);
  b.inst(ikr_opWF(MOVF, POSTDEC1sym, 0, 1));
  isr_pop_save_list(b, rec, s_fsr0_down);
  for (int r = RES_COUNT - 1; r >= RES_FSR0; --r)
    if (d.saved[r])
      b.pop(s_resource_bytes[r].first(), s_resource_bytes[r].bytes);
  if (d.saved[RES_FSR2]) {
    b.pop(okr_sfr(FSR2Lsym), multi_bank ? 2 : 1);
  }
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
  b.inst(ikr_RETFIE(rec->high_priority ? 1 : 0));
  return b.list;
}

ocode *s_process_interrupt(interrupt_record_t *rec, int32_t locals, int32_t params, int32_t return_size,
                           int32_t multi_bank, ocode *body, int32_t bline, const char *bfile, int32_t eline,
                           const char *efile) {
  KR_ASSERT(rec != nullptr && rec->function != nullptr);
  // The diagnostics name the routine's declaration.
  pos_scope position(rec->function->file, rec->function->line);
  int32_t math_scan = 0;
  decisions d = s_decide(rec, body, locals, &math_scan);
  ocode *code = s_prologue(rec, d, math_scan, multi_bank, bline, bfile);
  code = objAppend(code, s_allocate_frame(locals, params, return_size, multi_bank, bline, bfile));
  code = objAppend(code, body);
  code = objAppend(code, s_deallocate_frame(locals, params, return_size, multi_bank, eline, efile));
  return objAppend(code, s_epilogue(rec, d, multi_bank, eline, efile));
}
