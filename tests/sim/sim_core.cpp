// Memories, registers, data accesses with their side effects, and the run
// loop of the simulated core.
#include "sim_core.h"

#include "device/mginst.h"

namespace sim {

namespace {

// Indirect-access registers: five per pointer, from PLUSWn up to INDFn.
enum IndirectMode { kPlusW = 0, kPreInc, kPostDec, kPostInc, kIndf };

// Base address of the block of indirect registers of each pointer.
constexpr uint32_t s_indirect_base[3] = {kPLUSW0, kPLUSW1, kPLUSW2};
constexpr uint32_t s_fsr_low[3] = {kFSR0L, kFSR1L, kFSR2L};

// Pointer number of an indirect register and its mode, or -1.
int s_indirect(uint32_t address, int &mode) {
  for (int n = 0; n < 3; ++n) {
    if (address >= s_indirect_base[n] && address < s_indirect_base[n] + 5) {
      mode = static_cast<int>(address - s_indirect_base[n]);
      return n;
    }
  }
  return -1;
}

} // namespace

const char *stop_name(Stop stop) {
  switch (stop) {
  case Stop::Running:
    return "running";
  case Stop::Returned:
    return "returned";
  case Stop::CycleLimit:
    return "cycle limit";
  case Stop::Halt:
    return "halt";
  case Stop::Sleep:
    return "sleep";
  case Stop::Reset:
    return "reset";
  case Stop::DebugTrap:
    return "debug trap";
  case Stop::IllegalInstruction:
    return "illegal instruction";
  case Stop::UnprogrammedFetch:
    return "unprogrammed fetch";
  case Stop::ReturnStackOverflow:
    return "return stack overflow";
  case Stop::ReturnStackUnderflow:
    return "return stack underflow";
  case Stop::TrapFailed:
    return "trap failed";
  }
  return "?";
}

Core::Core(bool extended)
    : extended_(extended), program_(kProgramSize, 0xFF), programmed_(kProgramSize / 2, false) {
  reset();
}

// Clears everything but program memory and traps.
void Core::reset() {
  std::fill(std::begin(data_), std::end(data_), 0);
  pc_ = insn_pc_ = 0;
  cycles_ = 0;
  return_stack_.clear();
  shadow_w_ = shadow_status_ = shadow_bsr_ = 0;
  call_depth_ = SIZE_MAX;
  returned_ = false;
  data_[kTRISB] = 0xFF;
  timer0_prescaled_ = 0;
  timer0_overflows_ = 0;
  in_controller_interrupt_ = false;
  clear_reads();
}

uint32_t Core::table_reads(uint32_t address) const {
  auto at = table_reads_.find(address % kProgramSize);
  return at == table_reads_.end() ? 0 : at->second;
}

void Core::clear_reads() {
  std::fill(std::begin(data_reads_), std::end(data_reads_), 0);
  std::fill(std::begin(data_writes_), std::end(data_writes_), 0);
  table_reads_.clear();
}

// Stores words from a byte address on, marking them as code.
void Core::load_words(uint32_t address, const std::vector<uint16_t> &words) {
  for (size_t i = 0; i < words.size(); ++i) {
    uint32_t at = (address + 2 * static_cast<uint32_t>(i)) % kProgramSize;
    write_program_byte(at, words[i] & 0xFF);
    write_program_byte(at + 1, words[i] >> 8);
  }
}

// Writes one program byte; its word counts as programmed from then on.
void Core::write_program_byte(uint32_t address, uint8_t value) {
  address %= kProgramSize;
  program_[address] = value;
  programmed_[address / 2] = true;
}

uint8_t Core::program_byte(uint32_t address) const { return program_[address % kProgramSize]; }

uint16_t Core::program_word(uint32_t address) const {
  address &= kProgramSize - 2;
  return static_cast<uint16_t>(program_[address] | program_[address + 1] << 8);
}

bool Core::programmed(uint32_t address) const { return programmed_[(address % kProgramSize) / 2]; }

// Little-endian value of 1 to 4 data bytes.
uint32_t Core::peek_value(uint32_t address, int bytes) const {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i)
    value = value << 8 | peek(address + i);
  return value;
}

void Core::poke_value(uint32_t address, int bytes, uint32_t value) {
  for (int i = 0; i < bytes; ++i)
    poke(address + i, static_cast<uint8_t>(value >> (8 * i)));
}

// A pointer register is 12 bits: FSRnH keeps its low four bits only.
uint16_t Core::fsr(int n) const {
  return static_cast<uint16_t>(data_[s_fsr_low[n]] | (data_[s_fsr_low[n] + 1] & 0x0F) << 8);
}

void Core::set_fsr(int n, uint16_t value) {
  data_[s_fsr_low[n]] = value & 0xFF;
  data_[s_fsr_low[n] + 1] = (value >> 8) & 0x0F;
}

// TBLPTR is 22 bits: TBLPTRU keeps its low six bits.
void Core::set_tblptr(uint32_t value) {
  data_[kTBLPTRL] = value & 0xFF;
  data_[kTBLPTRH] = (value >> 8) & 0xFF;
  data_[kTBLPTRU] = (value >> 16) & 0x3F;
}

// The shadows hold what their registers can: five STATUS bits, four of BSR.
void Core::set_shadows(const Shadows &value) {
  shadow_w_ = value.w;
  shadow_status_ = value.status & 0x1F;
  shadow_bsr_ = value.bsr & 0x0F;
}

bool Core::push_return(uint32_t address) {
  if (return_stack_.size() >= kReturnStackDepth)
    return false;
  return_stack_.push_back(address & (kProgramSize - 2));
  return true;
}

bool Core::pop_return(uint32_t &address) {
  if (return_stack_.empty())
    return false;
  address = return_stack_.back();
  return_stack_.pop_back();
  if (return_stack_.size() == call_depth_)
    returned_ = true;
  return true;
}

void Core::set_trap(uint32_t address, std::string name, TrapFn fn) {
  traps_[address & (kProgramSize - 2)] = {std::move(name), std::move(fn)};
}

void Core::refuse(uint32_t address, std::string reason) {
  refused_[address & (kProgramSize - 2)] = std::move(reason);
}

std::string Core::trap_name(uint32_t address) const {
  auto it = traps_.find(address);
  return it == traps_.end() ? std::string() : it->second.first;
}

// With the access bit clear, addresses below 0x60 are the low half of the
// access bank, or in extended mode the frame byte FSR2 + f (indexed
// literal-offset addressing); the rest are the register half at 0xF60. With
// the access bit set the bank comes from BSR.
uint32_t Core::file_address(uint8_t f, bool a) const {
  if (a)
    return static_cast<uint32_t>((bsr() & 0x0F) << 8 | f);
  if (f >= kAccessSplit)
    return kAccessHighBase | f;
  if (extended_)
    return (fsr(2) + f) % kDataSize;
  return f;
}

// An access through an indirect register reaches the byte its pointer names
// (PLUSWn adds W as a signed offset); the pre-increment happens at once and
// the post-change after the instruction's access (finish), so that a
// read-modify-write instruction reads and writes one byte and moves the
// pointer once. An indirect register reached through a pointer reads as 0
// and ignores writes.
Core::Ref Core::resolve(uint32_t address) {
  Ref ref;
  ref.target = address % kDataSize;
  int mode = 0;
  int n = s_indirect(ref.target, mode);
  if (n < 0)
    return ref;
  uint16_t pointer = fsr(n);
  switch (mode) {
  case kPlusW:
    pointer = static_cast<uint16_t>(pointer + static_cast<int8_t>(w()));
    break;
  case kPreInc:
    set_fsr(n, static_cast<uint16_t>(pointer + 1));
    pointer = fsr(n);
    break;
  case kPostDec:
    ref.fsr = n;
    ref.delta = -1;
    break;
  case kPostInc:
    ref.fsr = n;
    ref.delta = 1;
    break;
  default:
    break;
  }
  ref.target = pointer % kDataSize;
  int inner_mode = 0;
  if (s_indirect(ref.target, inner_mode) >= 0)
    ref.none = true;
  return ref;
}

void Core::finish(const Ref &ref) {
  if (ref.fsr >= 0)
    set_fsr(ref.fsr, static_cast<uint16_t>(fsr(ref.fsr) + ref.delta));
}

uint8_t Core::read_ref(const Ref &ref) { return ref.none ? 0 : read_data(ref.target); }

void Core::write_ref(const Ref &ref, uint8_t value) {
  if (!ref.none)
    write_data(ref.target, value);
}

// Registers whose reads are not plain memory: the program counter's low byte
// (reading it latches the high bytes into PCLATH and PCLATU) and the return
// stack's top and depth.
uint8_t Core::read_sfr_special(uint32_t address, bool &handled) {
  handled = true;
  uint32_t top = return_stack_.empty() ? 0 : return_stack_.back();
  switch (address) {
  case kPCL: {
    uint32_t next = insn_pc_ + 2;
    data_[kPCLATH] = (next >> 8) & 0xFF;
    data_[kPCLATU] = (next >> 16) & 0x1F;
    return next & 0xFF;
  }
  case kTOSL:
    return top & 0xFF;
  case kTOSH:
    return (top >> 8) & 0xFF;
  case kTOSU:
    return (top >> 16) & 0x1F;
  case kSTKPTR:
    return static_cast<uint8_t>(return_stack_.size());
  default:
    handled = false;
    return 0;
  }
}

// Registers whose writes are not plain memory. Writing PCL jumps to
// PCLATU:PCLATH:value (a computed jump; bit 0 is dropped so the target is a
// word). TOSL/H/U change the top return address. STKPTR is read-only here:
// the return stack is changed only by calls, returns, PUSH and POP.
bool Core::write_sfr_special(uint32_t address, uint8_t value) {
  switch (address) {
  case kPCL:
    set_pc(static_cast<uint32_t>(data_[kPCLATU] & 0x1F) << 16 | data_[kPCLATH] << 8 | value);
    ++cycles_;
    return true;
  case kTOSL:
  case kTOSH:
  case kTOSU: {
    if (return_stack_.empty())
      return true;
    int shift = 8 * static_cast<int>(address - kTOSL);
    uint32_t top = return_stack_.back() & ~(0xFFu << shift);
    return_stack_.back() = (top | static_cast<uint32_t>(value) << shift) & (kProgramSize - 2);
    return true;
  }
  case kSTKPTR:
    return true;
  // A write of the timer starts its prescaler anew.
  case kTMR0L:
    data_[address] = value;
    timer0_prescaled_ = 0;
    return true;
  case kSTATUS:
    data_[address] = value & 0x1F;
    return true;
  case kBSR:
    data_[address] = value & 0x0F;
    return true;
  case kFSR0H:
  case kFSR1H:
  case kFSR2H:
    data_[address] = value & 0x0F;
    return true;
  case kTBLPTRU:
    data_[address] = value & 0x3F;
    return true;
  case kPCLATU:
    data_[address] = value & 0x1F;
    return true;
  default:
    return false;
  }
}

uint8_t Core::read_data(uint32_t address) {
  address %= kDataSize;
  ++data_reads_[address];
  bool handled = false;
  uint8_t value = read_sfr_special(address, handled);
  return handled ? value : data_[address];
}

void Core::write_data(uint32_t address, uint8_t value) {
  address %= kDataSize;
  ++data_writes_[address];
  if (!write_sfr_special(address, value))
    data_[address] = value;
}

RunResult Core::stop_at(Stop stop, std::string detail) { return RunResult{stop, insn_pc_, std::move(detail)}; }

RunResult Core::run(uint64_t limit) {
  uint64_t end = cycles_ + limit;
  for (;;) {
    if (cycles_ >= end)
      return RunResult{Stop::CycleLimit, pc_, {}};
    if (interrupt_pending_ && cycles_ >= interrupt_cycle_) {
      interrupt_pending_ = false;
      if (!enter_interrupt(interrupt_vector_, interrupt_fast_))
        return RunResult{Stop::ReturnStackOverflow, pc_, "the scheduled interrupt"};
    }
    if (!take_controller_interrupt())
      return RunResult{Stop::ReturnStackOverflow, pc_, "the interrupt of timer 0"};
    uint64_t before = cycles_;
    RunResult result = step();
    advance_timer0(cycles_ - before);
    if (result.stop != Stop::Running)
      return result;
  }
}

// Enters the routine with a return address that ends the run when it is
// popped; the address itself is never executed.
RunResult Core::call(uint32_t address, uint64_t limit) {
  returned_ = false;
  call_depth_ = return_stack_.size();
  if (!push_return(0))
    return RunResult{Stop::ReturnStackOverflow, pc_, "call of the entry"};
  set_pc(address);
  RunResult result = run(limit);
  call_depth_ = SIZE_MAX;
  returned_ = false;
  return result;
}

void Core::schedule_interrupt(uint64_t cycle, uint32_t vector, bool fast) {
  interrupt_pending_ = true;
  interrupt_cycle_ = cycle;
  interrupt_vector_ = vector;
  interrupt_fast_ = fast;
}

bool Core::enter_interrupt(uint32_t vector, bool fast, uint8_t junk) {
  if (!push_return(pc_))
    return false;
  shadow_w_ = fast ? w() : junk;
  shadow_status_ = fast ? status() : junk & 0x1F;
  shadow_bsr_ = fast ? bsr() : junk & 0x0F;
  set_pc(vector);
  return true;
}

} // namespace sim
