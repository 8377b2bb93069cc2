// Blocks that live until the process ends.
#pragma once

// Records a heap block (calloc/malloc/strdup) that the compiler never frees
// because records without an owner share it for the rest of the run (semantic
// types, symbol records and their names). Keeping them listed leaves them
// reachable, so a leak checker reports only real leaks. Freeing a recorded
// block stays allowed: the list is never read. Returns the block.
void *run_keep(void *block);
