// Memory kept back for the way out of an exhaustion, so that memory running
// out anywhere, start-up included, ends the run with the program's own
// message and never in the C++ run time's abort.
#pragma once

// Keeps a block of memory back and makes every failed `new` give it back
// and throw std::bad_alloc, whose exception object and the message then
// find room although the run time's emergency pool could not be made.
// Called from a constructor that runs before the program's static objects
// are made (`__attribute__((constructor(101)))`); until
// plat_memory_main_started, a failed `new` gives the block to the static
// objects, and one that fails again ends the process with status 1 after
// writing `name` (when not null) with ": ", then `text`, to the descriptor
// `fd`, without allocating.
void plat_memory_keep_back(int fd, const char *name, const char *text);

// Called first in `main`: takes the block back if the static objects used
// it, or ends the process as above when that is not possible either.
void plat_memory_main_started();

// Gives the block back to the allocator, for the steps after an exhaustion
// that was caught (a bad_alloc thrown by code that found a null from malloc).
void plat_memory_give_back();
