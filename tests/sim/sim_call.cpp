// The calling convention of generated code, from the caller's side.
#include "sim_call.h"

#include <algorithm>

#include "sim_mathlib.h"

namespace sim {

CallResult call_function(Core &core, uint32_t entry, const std::vector<Argument> &arguments, int result_bytes,
                         const CallSetup &setup) {
  CallResult result;
  int frame_bytes = 0;
  for (const Argument &a : arguments)
    frame_bytes += a.bytes;
  // A structure result of 5 bytes or more needs room of its own below the
  // arguments when it is larger than they are.
  int reserve = result_bytes > 4 ? std::max(frame_bytes, result_bytes) - frame_bytes : 0;
  core.set_fsr(2, setup.frame);
  uint16_t sp = static_cast<uint16_t>(setup.stack + reserve);
  const uint16_t area = setup.stack;
  for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) {
    core.poke_value(sp, it->bytes, it->value);
    sp = static_cast<uint16_t>(sp + it->bytes);
  }
  core.set_fsr(1, sp);
  uint64_t start = core.cycles();
  result.run = core.call(entry, setup.limit);
  result.cycles = core.cycles() - start;
  if (result.run.stop != Stop::Returned)
    return result;

  if (core.fsr(1) != sp)
    result.problem = "FSR1 ends at " + std::to_string(core.fsr(1)) + ", not after the arguments at " +
                     std::to_string(sp);
  else if (core.fsr(2) != setup.frame)
    result.problem = "FSR2 is not restored";
  uint32_t from = 0;
  switch (result_bytes) {
  case 0:
    return result;
  case 1:
    result.bytes = {core.w()};
    break;
  case 2:
    result.bytes = {core.peek(kPRODL), core.peek(kPRODH)};
    break;
  case 3:
  case 4:
    // The traditional compiler leaves 24- and 32-bit results in the A
    // registers, low byte at __AARGB(n-1) and the others above it.
    if (setup.mode == Mode::traditional)
      from = math_register_addresses().at(result_bytes == 3 ? "__AARGB2" : "__AARGB3");
    else
      from = setup.retval;
    break;
  default:
    from = core.fsr(0);
    if (from != area && result.problem.empty())
      result.problem = "FSR0 does not point at the structure result";
    break;
  }
  if (result.bytes.empty())
    for (int i = 0; i < result_bytes; ++i)
      result.bytes.push_back(core.peek(from + i));
  for (int i = 0; i < std::min(result_bytes, 4); ++i)
    result.value |= uint32_t{result.bytes[i]} << (8 * i);
  return result;
}

} // namespace sim
