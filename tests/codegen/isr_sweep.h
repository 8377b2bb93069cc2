// Interrupts taken between any two instructions of a function on the
// simulator: the routine must come back to where it was taken with the
// data memory as it was, and the function must end as it would have
// without the interrupt. Shared by the tests of both builds.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "sim_core.h"

// The data memory as a byte image.
using isr_image = std::vector<uint8_t>;

// Data addresses a comparison leaves out, given the address and FSR1 at
// the time (the free stack above FSR1, the routine's own variables).
using isr_ignored = std::function<bool(uint32_t address, uint32_t fsr1)>;

// The core's data memory.
isr_image isr_snapshot(const sim::Core &core);

// Resets the core and puts the image back into its data memory.
void isr_load_image(sim::Core &core, const isr_image &data);

// Runs the function at `function` from the image `start` until it returns,
// then again for each of its own instruction boundaries (not those inside
// a routine it calls) with an interrupt taken there (entering `vector`, with the shadow registers filled when `fast`).
// Fails the test at the first routine that does not come back with the
// data memory as it was, or function that then does not end as without the
// interrupt.
// `ignored_after` adds what the end of the function leaves undefined.
void isr_sweep(sim::Core &core, const isr_image &start, uint32_t function, uint32_t vector, bool fast,
               const isr_ignored &ignored, const isr_ignored &ignored_after = nullptr);
