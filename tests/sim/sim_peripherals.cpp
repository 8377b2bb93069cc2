// The peripherals the bench models beside the core: timer 0 and the
// interrupt controller's part that serves it. TMR0H is the counter's high
// byte itself: the part's buffering of the high byte is left out.
#include "sim_core.h"

namespace sim {

void Core::advance_timer0(uint64_t cycles) {
  uint8_t control = data_[kT0CON];
  if (!(control & kTMR0ON) || (control & kT0CS))
    return;
  uint32_t prescale = (control & kPSA) ? 1 : 2u << (control & kT0PS);
  uint64_t total = timer0_prescaled_ + cycles;
  uint64_t steps = total / prescale;
  timer0_prescaled_ = static_cast<uint32_t>(total % prescale);
  bool eight = (control & kT08BIT) != 0;
  uint32_t modulus = eight ? 0x100 : 0x10000;
  uint32_t count = data_[kTMR0L] | (eight ? 0 : data_[kTMR0H] << 8);
  uint64_t next = count + steps;
  if (next >= modulus) {
    timer0_overflows_ += next / modulus;
    data_[kINTCON] |= kTMR0IF;
  }
  next %= modulus;
  data_[kTMR0L] = next & 0xFF;
  if (!eight)
    data_[kTMR0H] = (next >> 8) & 0xFF;
}

bool Core::take_controller_interrupt() {
  uint8_t wanted = kGIE | kTMR0IE | kTMR0IF;
  if ((data_[kINTCON] & wanted) != wanted)
    return true;
  if (!enter_interrupt(kHighVector, true))
    return false;
  data_[kINTCON] &= static_cast<uint8_t>(~kGIE);
  in_controller_interrupt_ = true;
  return true;
}

} // namespace sim
