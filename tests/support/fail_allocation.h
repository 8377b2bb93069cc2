// Runs of a built program in which one allocation of its own fails, through
// the preloaded library of fail_allocation.cpp.
#pragma once

#include <string>
#include <vector>

#include "run_program.h"

// The library's path; empty in a build without it (the sanitizers' own
// allocator cannot be preloaded over), where the tests skip.
std::string fail_allocation_library();

// The allocations that `program` (a path) makes with `args`: those of the
// process named `counted` (the program itself, or a child it starts; of
// several so named, the largest count). Run with `options`, which must
// hold the working directory; 0 when no count was printed.
unsigned long count_allocations(const std::string &program, const std::vector<std::string> &args,
                                const std::string &counted, RunOptions options);

// `options` with the allocation `at` of the process named `failing` made
// to fail; popt's own allocations are spared, since popt leaves some
// unchecked (a failed one drops a file name unseen).
RunOptions failing_allocation(RunOptions options, const std::string &failing, unsigned long at);

// The allocations to fail of a run that makes `total`: every one of the
// first `leading` (start-up, the command line, the first files), then
// `spread` more evenly over the rest.
std::vector<unsigned long> allocations_to_fail(unsigned long total, unsigned long leading, unsigned long spread);
