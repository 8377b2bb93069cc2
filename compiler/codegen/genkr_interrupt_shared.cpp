// What the two builds' context saving of interrupt service routines
// shares: the prologue and epilogue builder, the diagnostic position, and
// the pushes and pops of the save list with its sections.
#include "codegen/genkr_interrupt_internal.h"

#include <cstdlib>
#include <vector>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "symbols/symtbl.h"
#include "symbols/type.h"
#include "translate/interrupt.h"

void isr_code_builder::add(ocode *code) { list = objAppendAt(list, &last, code); }

void isr_code_builder::inst(::inst *ins) { add(objInst(ins, line, file)); }

void isr_code_builder::push(const okr_operand &x, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    add(okrMovFFX(1, x.byte(i), okr_sfr(PREINC1sym), line, file));
  count += n;
}

void isr_code_builder::pop(const okr_operand &x, int32_t n) {
  for (int32_t i = n - 1; i >= 0; --i)
    add(okrMovFFX(1, okr_sfr(POSTDEC1sym), x.byte(i), line, file));
}

void isr_add_section_item(interrupt_record_t *rec, const char *name) {
  type_t *type = type_copy(void_type);
  type->location = RAM_LOC;
  type->range = FAR_RANGE;
  std::string sym_name = std::string(".") + name;
  symbol_t *sym = sym_create_symbol(sym_name.c_str(), type, EXTERNAL_LINKAGE, EXTERN_SCLASS);
  sym_declare_symbol(sym, 1, NO_LINENO);
  auto *item = static_cast<interrupt_save_entry *>(std::calloc(1, sizeof(interrupt_save_entry)));
  if (item == nullptr)
    post_error(MSG_OUT_OF_MEMORY);
  item->kind = SAVE_ENTRY_SECTION;
  item->sym = sym;
  item->next = rec->save_list;
  if (rec->save_list != nullptr)
    rec->save_list->prev = item;
  rec->save_list = item;
}

// Tests whether FSR0 holds the address whose low and high bytes `low` and
// `high` load into W, and leaves the loop when it does: the branch out goes
// `out` elements past its own place; otherwise the code goes on after the
// test (six elements).
static void s_leave_at_fsr0(isr_code_builder &b, inst *low, inst *high, int32_t out) {
  b.inst(low);
  b.inst(ikr_opWF(XORWF, FSR0Lsym, 0, 0));
  b.add(objBNZLiteral(4, b.line, b.file)); // past the test
  b.inst(high);
  b.inst(ikr_opWF(XORWF, FSR0Lsym, 1, 0));
  b.add(objBZLiteral(out, b.line, b.file));
}

// Pushes every byte of the section that `sec` names, from its start up.
// FSR0 walks the section until it reaches the address after its last byte,
// so a section of any size is copied whole.
static void s_push_section(isr_code_builder &b, symbol_t *sec) {
  b.add(okrLoadFSR(0, okr_address(sec), b.line, b.file));
  s_leave_at_fsr0(b, ikr_LSCNENDL(sec, 1), ikr_LSCNENDH(sec, 1), 4);
  b.add(okrMovFFX(1, okr_sfr(POSTINC0sym), okr_sfr(PREINC1sym), b.line, b.file));
  b.add(objBranchLiteral(-8, b.line, b.file)); // back to the test
  b.count++;
}

// Pops the bytes of the section that `sec` names, from its end down. FSR0
// starts after the last byte and is stepped down before each byte until it
// reaches the section's start, which also ends the loop for a section at
// address 0.
static void s_pop_section(isr_code_builder &b, symbol_t *sec, inst *(*step_down)()) {
  b.add(okrLoadScnEndFSR(0, okr_address(sec, 1), b.line, b.file));
  s_leave_at_fsr0(b, ikr_LADDRL(sec, 0), ikr_LADDRH(sec, 0), 5);
  b.inst(step_down());
  b.add(okrMovFFX(1, okr_sfr(POSTDEC1sym), okr_fsr0(), b.line, b.file));
  b.add(objBranchLiteral(-9, b.line, b.file)); // back to the test
}

// The items of a save list from the first to the last.
static std::vector<interrupt_save_entry *> s_save_items(const interrupt_record_t *rec) {
  std::vector<interrupt_save_entry *> items;
  for (interrupt_save_entry *item = rec->save_list; item != nullptr; item = item->next) {
    KR_ASSERT(item->kind == SAVE_ENTRY_SYMBOL || item->kind == SAVE_ENTRY_SECTION);
    items.push_back(item);
  }
  return items;
}

void isr_push_save_list(isr_code_builder &b, const interrupt_record_t *rec) {
  for (interrupt_save_entry *item : s_save_items(rec)) {
    if (item->kind == SAVE_ENTRY_SECTION) {
      s_push_section(b, item->sym);
      continue;
    }
    b.push(okr_file(item->sym, 0, false), static_cast<int32_t>(item->size));
  }
}

std::vector<symbol_t *> isr_saved_sections(const interrupt_record_t *rec) {
  std::vector<symbol_t *> sections;
  for (interrupt_save_entry *item : s_save_items(rec))
    if (item->kind == SAVE_ENTRY_SECTION)
      sections.push_back(item->sym);
  return sections;
}

void isr_pop_save_list(isr_code_builder &b, const interrupt_record_t *rec, inst *(*step_down)()) {
  std::vector<interrupt_save_entry *> items = s_save_items(rec);
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if ((*it)->kind == SAVE_ENTRY_SECTION) {
      s_pop_section(b, (*it)->sym, step_down);
      continue;
    }
    b.pop(okr_file((*it)->sym, 0, false), static_cast<int32_t>((*it)->size));
  }
}
