/*
 * Turns one run's allocation count into a set of runs that each fail at a chosen point. The caller
 * counts first, has the total turned into allocation numbers, then builds the options for each
 * number. Settings reach the program only through environment variables put into a copy of the
 * caller's options.
 */
#include "fail_allocation.h"

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>

std::string fail_allocation_library() {
#ifdef KR_FAIL_ALLOCATION_LIBRARY
  struct stat st;
  if (stat(KR_FAIL_ALLOCATION_LIBRARY, &st) == 0)
    return KR_FAIL_ALLOCATION_LIBRARY;
#endif
  return "";
}

unsigned long count_allocations(const std::string &program, const std::vector<std::string> &args,
                                const std::string &counted, RunOptions options) {
  options.env["LD_PRELOAD"] = fail_allocation_library();
  options.env["KR_FAIL_PROGRAM"] = counted;
  options.env["KR_COUNT_ALLOCATIONS"].assign(1, '1'); // not = "1": GCC 12 warns falsely of an overlapping copy
  RunResult r = run_program(program, args, options);
  const std::string mark = "allocations ";
  unsigned long most = 0;
  // Several processes of that name may each leave a line in the captured standard error, so all
  // are read; strtoul stops at the end of the digits.
  for (size_t at = r.err.find(mark); at != std::string::npos; at = r.err.find(mark, at + 1))
    most = std::max(most, std::strtoul(r.err.c_str() + at + mark.size(), nullptr, 10));
  return most;
}

RunOptions failing_allocation(RunOptions options, const std::string &failing, unsigned long at) {
  options.env["LD_PRELOAD"] = fail_allocation_library();
  options.env["KR_FAIL_PROGRAM"] = failing;
  options.env["KR_FAIL_ALLOCATION"] = std::to_string(at);
  // popt leaves some of its allocations unchecked: a failed one drops a
  // file name unseen.
  options.env["KR_SPARE_LIBRARY"] = "libpopt";
  return options;
}

std::vector<unsigned long> allocations_to_fail(unsigned long total, unsigned long leading, unsigned long spread) {
  std::vector<unsigned long> points;
  for (unsigned long at = 1; at <= total && at <= leading; ++at)
    points.push_back(at);
  // Multiplying before dividing spreads the rounding and makes the last point the total: 100, 10
  // and 3 give 1 to 10, then 40, 70 and 100. A spread wider than the rest repeats numbers.
  if (total > leading && spread > 0)
    for (unsigned long k = 1; k <= spread; ++k)
      points.push_back(leading + (total - leading) * k / spread);
  return points;
}
