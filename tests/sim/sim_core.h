// Instruction-level simulator of the enhanced core (KRENH, 16-bit words):
// a byte-addressed program memory of 2 MB, a banked data memory of 4 KB with
// the special function registers at its top, a return stack, and host traps
// that stand in for routines at chosen program addresses.
//
// Words are decoded with the instruction-set library. Where the effect of an
// instruction is not fixed by the instruction set's description, the core
// follows the plain meaning of the mnemonic; each such choice is noted where
// the instruction is carried out (sim_exec.cpp).
//
// Cycles: one per program word fetched (a skipped word included), one more
// for each change of flow (a taken branch, a call, a return, a write of PCL)
// and for each table read or write. A host trap counts as the return it
// makes; the work of the routine it stands for is not counted.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sim_sfr.h"

namespace sim {

// Which compiler the code under test comes from: krcc-extended (the
// extended instruction set, frames in the access bank's indexed window) or
// krcc-traditional (the core without it, the math library's register block).
enum class Mode { extended, traditional };


// Why a run ended.
enum class Stop {
  Running,              // step(): the instruction was carried out
  Returned,             // the routine entered by call() returned
  CycleLimit,           // the cycle limit was reached
  Halt,                 // HALT or STOP
  Sleep,                // SLEEP: nothing can wake the core
  Reset,                // RESET
  DebugTrap,            // TRAP or PAUSE: a request for a debugger
  IllegalInstruction,   // a word that is no instruction (in this mode)
  UnprogrammedFetch,    // execution reached program memory that holds no code
  ReturnStackOverflow,  // a 32nd return address was pushed
  ReturnStackUnderflow, // a return with an empty return stack
  TrapFailed,           // a host trap refused its operands
};

// Text of a stop reason, for test messages.
const char *stop_name(Stop stop);

struct RunResult {
  Stop stop = Stop::Running;
  uint32_t pc = 0;    // address of the instruction where the run stopped
  std::string detail; // what went wrong, for the failing stops
};

class Core {
public:
  static constexpr uint32_t kProgramSize = 0x200000;
  static constexpr uint32_t kDataSize = 0x1000;
  static constexpr size_t kReturnStackDepth = 31;
  static constexpr uint64_t kDefaultCycleLimit = 1000000;

  // A stand-in for a routine: called instead of executing the code at its
  // address, then the core returns as RETURN 0 would. A trap that cannot do
  // its work sets `failure` and the run stops with TrapFailed.
  using TrapFn = std::function<void(Core &core, std::string &failure)>;

  // `extended`: the extended instruction set and the indexed literal-offset
  // addressing are in force.
  explicit Core(bool extended = true);

  bool extended() const { return extended_; }
  // Switches the instruction set, as the part's XINST configuration bit
  // does: the loader sets it from an object's configuration bytes.
  void set_extended(bool extended) { extended_ = extended; }

  // Clears data memory, registers, the return stack, the cycle count and the
  // stop state; program memory and traps stay.
  void reset();

  // ---- program memory (byte addresses; words are little-endian) ----
  void load_words(uint32_t address, const std::vector<uint16_t> &words);
  void write_program_byte(uint32_t address, uint8_t value);
  uint8_t program_byte(uint32_t address) const;
  uint16_t program_word(uint32_t address) const;
  // True when the word at the even address was loaded or written.
  bool programmed(uint32_t address) const;

  // ---- data memory without side effects ----
  uint8_t peek(uint32_t address) const { return data_[address % kDataSize]; }
  void poke(uint32_t address, uint8_t value) { data_[address % kDataSize] = value; }
  uint32_t peek_value(uint32_t address, int bytes) const; // little-endian
  void poke_value(uint32_t address, int bytes, uint32_t value);

  // ---- registers ----
  uint8_t w() const { return data_[kWREG]; }
  void set_w(uint8_t value) { data_[kWREG] = value; }
  uint8_t status() const { return data_[kSTATUS]; }
  void set_status(uint8_t value) { data_[kSTATUS] = value & 0x1F; }
  bool flag(uint8_t bit) const { return (data_[kSTATUS] & bit) != 0; }
  uint8_t bsr() const { return data_[kBSR]; }
  void set_bsr(uint8_t value) { data_[kBSR] = value & 0x0F; }
  uint16_t fsr(int n) const;
  void set_fsr(int n, uint16_t value);
  uint16_t prod() const { return peek_value(kPRODL, 2); }
  void set_prod(uint16_t value) { poke_value(kPRODL, 2, value); }
  uint32_t tblptr() const { return peek_value(kTBLPTRL, 3); }
  void set_tblptr(uint32_t value);
  uint8_t tablat() const { return data_[kTABLAT]; }
  void set_tablat(uint8_t value) { data_[kTABLAT] = value; }
  uint32_t pc() const { return pc_; }
  void set_pc(uint32_t address) { pc_ = address & (kProgramSize - 2); }

  // ---- shadow registers ----
  // W, STATUS and BSR as a call with s set or a fast interrupt saved them,
  // for a return with s set; a test sets and inspects them.
  struct Shadows {
    uint8_t w = 0, status = 0, bsr = 0;
    bool operator==(const Shadows &) const = default;
  };
  Shadows shadows() const { return {shadow_w_, shadow_status_, shadow_bsr_}; }
  void set_shadows(const Shadows &value);

  // ---- return stack ----
  const std::vector<uint32_t> &return_stack() const { return return_stack_; }
  bool push_return(uint32_t address); // false on overflow
  bool pop_return(uint32_t &address); // false when empty

  // ---- traps ----
  void set_trap(uint32_t address, std::string name, TrapFn fn);
  bool has_trap(uint32_t address) const { return traps_.count(address) != 0; }
  // Name of the trap at an address, or "".
  std::string trap_name(uint32_t address) const;

  // ---- refused instructions ----
  // Marks the instruction at `address` as one the mode does not have
  // although its word decodes (a stack-indexed operand in the traditional
  // set, where the same word addresses the access bank): reaching it stops
  // the run with IllegalInstruction and `reason`. Kept over reset().
  void refuse(uint32_t address, std::string reason);
  void clear_refusals() { refused_.clear(); }

  // ---- execution record ----
  // From record_execution() on, marks the program word of each instruction
  // carried out (a trap's address included), for coverage reports.
  void record_execution() { executed_.assign(kProgramSize / 2, false); }
  bool executed(uint32_t address) const { return !executed_.empty() && executed_[(address % kProgramSize) / 2]; }

  // ---- read counts ----
  // How often instructions (and traps) read each data address, and table
  // reads each program byte, since the last reset() or clear_reads(): a
  // test sees that code reads a volatile object exactly once.
  uint32_t data_reads(uint32_t address) const { return data_reads_[address % kDataSize]; }
  uint32_t table_reads(uint32_t address) const;
  // How often instructions wrote each data address (a write that an SFR
  // ignores included), so that a test sees which bytes an instruction wrote;
  // cleared with the read counts.
  uint32_t data_writes(uint32_t address) const { return data_writes_[address % kDataSize]; }
  void clear_reads();

  // ---- running ----
  uint64_t cycles() const { return cycles_; }
  // Carries out one instruction (or one trap) at pc.
  RunResult step();
  // Steps until a stop or until the cycle count reaches `limit` more cycles.
  RunResult run(uint64_t limit = kDefaultCycleLimit);
  // Calls the routine at `address` as CALL would from outside any code and
  // runs until it returns (Returned) or another stop.
  RunResult call(uint32_t address, uint64_t limit = kDefaultCycleLimit);
  // Takes an interrupt between two instructions: pushes pc as the return
  // address and continues at `vector`; with `fast` W, STATUS and BSR are
  // copied into the shadow registers (as a high-priority interrupt does),
  // otherwise the shadow registers are filled with `junk` so that a
  // routine that wrongly returns with RETFIE 1 is caught. False when the
  // return stack is full.
  bool enter_interrupt(uint32_t vector, bool fast, uint8_t junk = 0xA5);
  // Raises one interrupt during a later run(): between the two instructions
  // where the cycle count first reaches `cycle`, as enter_interrupt would.
  void schedule_interrupt(uint64_t cycle, uint32_t vector, bool fast);
  // Whether a scheduled interrupt is still to be raised; dropping it.
  bool interrupt_pending() const { return interrupt_pending_; }
  void cancel_interrupt() { interrupt_pending_ = false; }

  // ---- peripherals ----
  // Timer 0 (T0CON, TMR0L, TMR0H) counts in run() with the instruction
  // cycles; each overflow sets TMR0IF in INTCON. While GIE, TMR0IE and
  // TMR0IF are all set, run() takes the interrupt between two instructions
  // as a high-priority one at kHighVector, clearing GIE, which the RETFIE
  // of that routine sets again. (The interrupts a test raises itself,
  // through enter_interrupt and schedule_interrupt, leave INTCON alone.)
  // Priorities are not modelled: every interrupt of the controller is
  // served at the high-priority vector. Overflows of timer 0 since reset.
  uint64_t timer0_overflows() const { return timer0_overflows_; }
  // The pins of port B: the latch where TRISB makes a pin an output, 0 on
  // the inputs (which nothing drives). PORTB itself is plain memory.
  uint8_t port_b() const { return data_[kLATB] & static_cast<uint8_t>(~data_[kTRISB]); }

  // ---- data accesses as instructions make them (used by the executors and
  // the traps) ----
  // Data address named by a file operand f with access bit a, after the
  // access bank, BSR and the indexed literal-offset mode.
  uint32_t file_address(uint8_t f, bool a) const;

private:
  friend struct Exec;

  // A data access through an address that may name an indirect register:
  // the byte actually reached, and the pointer change to make afterwards.
  struct Ref {
    uint32_t target = 0;
    int fsr = -1; // pointer to step after the access, or -1
    int delta = 0;
    bool none = false; // an indirect register reached indirectly: reads 0
  };
  Ref resolve(uint32_t address);
  void finish(const Ref &ref);
  uint8_t read_ref(const Ref &ref);
  void write_ref(const Ref &ref, uint8_t value);
  // One read or write of a data address with its side effects.
  uint8_t read_data(uint32_t address);
  void write_data(uint32_t address, uint8_t value);
  uint8_t read_sfr_special(uint32_t address, bool &handled);
  bool write_sfr_special(uint32_t address, uint8_t value);

  RunResult stop_at(Stop stop, std::string detail = {});

  // The peripherals (sim_peripherals.cpp): timer 0 counts `cycles` more,
  // and the interrupt controller enters a pending, enabled interrupt
  // (false when the return stack is full).
  void advance_timer0(uint64_t cycles);
  bool take_controller_interrupt();

  bool extended_;
  std::vector<uint8_t> program_;
  std::vector<bool> programmed_; // one flag per program word
  std::vector<bool> executed_;   // one flag per program word; empty when not recording
  uint8_t data_[kDataSize] = {};
  uint32_t data_reads_[kDataSize] = {};
  uint32_t data_writes_[kDataSize] = {};
  std::map<uint32_t, uint32_t> table_reads_; // program byte address -> reads
  uint32_t pc_ = 0;
  uint32_t insn_pc_ = 0; // address of the instruction being carried out
  uint64_t cycles_ = 0;
  std::vector<uint32_t> return_stack_;
  uint8_t shadow_w_ = 0, shadow_status_ = 0, shadow_bsr_ = 0;
  size_t call_depth_ = SIZE_MAX; // return-stack depth at which call() ends
  bool returned_ = false;
  bool interrupt_pending_ = false; // schedule_interrupt(): one still to raise
  uint64_t interrupt_cycle_ = 0;
  uint32_t interrupt_vector_ = 0;
  bool interrupt_fast_ = false;
  uint32_t timer0_prescaled_ = 0; // cycles counted toward the next step of timer 0
  uint64_t timer0_overflows_ = 0;
  bool in_controller_interrupt_ = false; // the controller's routine runs: its RETFIE sets GIE
  std::map<uint32_t, std::pair<std::string, TrapFn>> traps_;
  std::map<uint32_t, std::string> refused_;
};

} // namespace sim
