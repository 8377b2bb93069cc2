// The selected part's front ends over the target record.
#include "driver/driver.h"
#include "target/target.h"

// Selects a part of the built-in table as the target.
void SetProcessor(int part_id) { tgt_select(part_id, false); }

// Returns the target's part id.
int GetProcessor() { return tgt_current().id; }
