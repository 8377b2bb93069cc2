// The extended build's part of the code-generator fixture: the stack-usage
// events that its emitters report.
#include "fixture.h"

#include "codegen/stkusage.h"

std::vector<stack_event> stack_events() {
  std::vector<stack_event> events;
  for (const stk_adj_entry *e = StkAdjListStartPtr; e; e = e->next)
    events.push_back({e->ocode_id, e->value, e->kind, e->symbol});
  return events;
}

void clear_stack_events() { stk_free_list(); }

void fixture_mode_setup() { clear_stack_events(); }
