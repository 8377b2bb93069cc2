// The traditional build's call entries: after a function's aux_fcn entry,
// one aux_fcn_calls entry per callee of its call list (newest first) and,
// for an interrupt function, the interrupt entry; the linker reads the call
// graph from them.
#include "common/cerror.h"
#include "common/position.h"
#include "object/emit_internal.h"
#include "translate/interrupt.h"

// A function symbol carries at most this many auxiliary entries.
constexpr uint8_t MAX_NUMAUX = 255;

// x_is_interrupt of the interrupt entry.
constexpr uint32_t HIGH_PRIORITY_ENTRY = 2;
constexpr uint32_t LOW_PRIORITY_ENTRY = 1;

void s_add_reference_auxcall(const symbol_t *callee, uint32_t aux) {
  s_add_reference(callee);
  g_emit->waiting_calls[callee].push_back(aux);
}

// Appends an aux_fcn_calls entry to the function's symbol at `entry`;
// returns its position.
static uint32_t s_append_call_entry(uint32_t entry, uint32_t callee, uint32_t is_interrupt) {
  uint32_t aux = emit_append_entry();
  aux_fcn_calls record{};
  record.x_calleendx = callee;
  record.x_is_interrupt = is_interrupt;
  coff_aux_put(g_emit->symbols[aux], record);
  g_emit->symbols[entry].n_numaux++;
  return aux;
}

void emit_add_call_entries(const symbol_t *function, uint32_t entry) {
  for (const call_list_t *call = function->calls; call; call = call->next) {
    if (g_emit->symbols[entry].n_numaux == MAX_NUMAUX) {
      if (!function->interrupt) { // an interrupt function's report comes below
        pos_scope at(function->file, function->line);
        post_error(MSG_TOO_MANY_CALLS, function->name);
      }
      break;
    }
    if (call->type == CALL_INDIRECT) {
      s_append_call_entry(entry, COFF_CALLEE_POINTER, 0);
      continue;
    }
    KR_ASSERT(call->type == CALL_DIRECT && call->callee != nullptr);
    auto known = g_emit->index.find(call->callee);
    if (known != g_emit->index.end()) {
      s_append_call_entry(entry, known->second, 0);
    } else { // patched when the callee's symbol is written
      uint32_t aux = s_append_call_entry(entry, 0, 0);
      s_add_reference_auxcall(call->callee, aux);
    }
  }
  if (!function->interrupt)
    return;
  if (g_emit->symbols[entry].n_numaux == MAX_NUMAUX) {
    pos_scope at(function->file, function->line);
    post_error(MSG_TOO_MANY_ISR_CALLS, function->name);
    return;
  }
  s_append_call_entry(entry, 0, function->interrupt->high_priority ? HIGH_PRIORITY_ENTRY : LOW_PRIORITY_ENTRY);
}
