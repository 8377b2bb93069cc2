// Instruction execution of the simulated core: one case per instruction
// type. Where the instruction set's description leaves a detail of an
// effect open, the plain meaning of the mnemonic is followed and said here.
#include "sim_core.h"

#include <cstdio>
#include <string>

#include "device/mginst.h"

namespace sim {

namespace {

// Sign-extends the low `bits` bits of a field.
int32_t s_signed(uint32_t value, int bits) {
  uint32_t sign = 1u << (bits - 1);
  value &= (1u << bits) - 1;
  return static_cast<int32_t>(value ^ sign) - static_cast<int32_t>(sign);
}

// a + b + carry with the flags C, DC, Z, OV and N it gives. Subtractions go
// through it as a + ~b + carry, so their C and DC mean "no borrow".
uint8_t s_add(uint8_t a, uint8_t b, unsigned carry, uint8_t &flags) {
  unsigned sum = a + b + carry;
  uint8_t result = sum & 0xFF;
  flags = 0;
  if (sum > 0xFF)
    flags |= kC;
  if ((a & 0x0F) + (b & 0x0F) + carry > 0x0F)
    flags |= kDC;
  if (result == 0)
    flags |= kZ;
  if (~(a ^ b) & (a ^ result) & 0x80)
    flags |= kOV;
  if (result & 0x80)
    flags |= kN;
  return result;
}

// The Z and N flags of a result.
uint8_t s_zn(uint8_t result) { return static_cast<uint8_t>((result == 0 ? kZ : 0) | (result & 0x80 ? kN : 0)); }

} // namespace

// Carries out instructions with access to the core's internals.
struct Exec {
  Core &c;
  uint16_t word;
  InstType type;

  uint8_t op1() const { return static_cast<uint8_t>(getOperandOne(word, _KRENH)); }
  uint16_t op1_wide() const { return getOperandOne(word, _KRENH); }
  uint8_t op2() const { return static_cast<uint8_t>(getOperandTwo(word, _KRENH)); }
  uint8_t op3() const { return static_cast<uint8_t>(getOperandThree(word, _KRENH)); }

  // Replaces the flags in `mask` by those of `flags`. The flags are set after
  // the result is written, so an operation whose destination is STATUS ends
  // with the flags it produced in the bits it affects.
  void set_flags(uint8_t mask, uint8_t flags) {
    c.data_[kSTATUS] = static_cast<uint8_t>(((c.data_[kSTATUS] & ~mask) | (flags & mask)) & 0x1F);
  }

  // Skips the next instruction: both words of a two-word instruction.
  void skip() {
    uint16_t next = c.program_word(c.pc_);
    bool two = c.programmed(c.pc_) && isOpcodeValid(next, _KRENH, c.extended_) &&
               hasWord2(getInstType(next, _KRENH), _KRENH);
    c.pc_ = (c.pc_ + (two ? 4 : 2)) % Core::kProgramSize;
    c.cycles_ += two ? 2 : 1;
  }

  void jump(uint32_t address) {
    c.set_pc(address);
    c.cycles_ += 1;
  }

  // Relative branch: n words from the word after the branch.
  void branch(int32_t n) { jump(c.insn_pc_ + 2 + 2 * n); }

  RunResult call_to(uint32_t target, uint32_t return_address, bool fast) {
    if (!c.push_return(return_address))
      return c.stop_at(Stop::ReturnStackOverflow);
    if (fast) {
      c.shadow_w_ = c.w();
      c.shadow_status_ = c.status();
      c.shadow_bsr_ = c.bsr();
    }
    jump(target);
    return {};
  }

  RunResult do_return(bool fast) {
    uint32_t address = 0;
    if (!c.pop_return(address))
      return c.stop_at(Stop::ReturnStackUnderflow);
    if (fast) {
      c.set_w(c.shadow_w_);
      c.set_status(c.shadow_status_);
      c.set_bsr(c.shadow_bsr_);
    }
    jump(address);
    return {};
  }

  // The second word of a two-word instruction, or nothing when the word
  // after the first is not one (the run then stops).
  bool second(uint16_t &w2) {
    uint32_t at = (c.insn_pc_ + 2) % Core::kProgramSize;
    w2 = c.program_word(at);
    if (!c.programmed(at) || (w2 & 0xF000) != 0xF000)
      return false;
    c.pc_ = (c.insn_pc_ + 4) % Core::kProgramSize;
    c.cycles_ += 1;
    return true;
  }

  // Byte-oriented file operation: f, destination d (0: W), access bit a.
  // `op` maps the file value to the result; `mask` says which flags the
  // result's flags replace.
  template <typename Op> void file_op(Op op, uint8_t mask, bool writes = true) {
    Core::Ref ref = c.resolve(c.file_address(op1(), op3() != 0));
    uint8_t value = c.read_ref(ref);
    uint8_t flags = 0;
    uint8_t result = op(value, flags);
    if (writes) {
      if (op2())
        c.write_ref(ref, result);
      else
        c.set_w(result);
    }
    c.finish(ref);
    set_flags(mask, flags);
  }

  // File operation without destination (f, a): reads the byte, gives a value
  // to store back or not.
  Core::Ref file_ref() { return c.resolve(c.file_address(op1(), op2() != 0)); }

  // Bit operation: f, b, a.
  Core::Ref bit_ref() { return c.resolve(c.file_address(op1(), op3() != 0)); }

  RunResult run();
};

RunResult Exec::run() {
  const uint8_t all = kC | kDC | kZ | kOV | kN;
  const uint8_t w = c.w();
  switch (type) {
  // ---- byte operations with destination ----
  case ADDWF:
    file_op([&](uint8_t f, uint8_t &fl) { return s_add(f, w, 0, fl); }, all);
    break;
  case ADDWFC:
    file_op([&](uint8_t f, uint8_t &fl) { return s_add(f, w, c.flag(kC), fl); }, all);
    break;
  case SUBWF: // f - W
    file_op([&](uint8_t f, uint8_t &fl) { return s_add(f, static_cast<uint8_t>(~w), 1, fl); }, all);
    break;
  case SUBWFB: // f - W - borrow, the borrow being the clear carry
    file_op([&](uint8_t f, uint8_t &fl) { return s_add(f, static_cast<uint8_t>(~w), c.flag(kC), fl); }, all);
    break;
  case SUBFWB: // W - f - borrow
    file_op([&](uint8_t f, uint8_t &fl) { return s_add(w, static_cast<uint8_t>(~f), c.flag(kC), fl); }, all);
    break;
  case INCF:
    file_op([&](uint8_t f, uint8_t &fl) { return s_add(f, 1, 0, fl); }, all);
    break;
  case DECF: // f - 1: the carry is clear only when f was 0
    file_op([&](uint8_t f, uint8_t &fl) { return s_add(f, 0xFE, 1, fl); }, all);
    break;
  case ANDWF:
    file_op(
        [&](uint8_t f, uint8_t &fl) {
          uint8_t r = f & w;
          fl = s_zn(r);
          return r;
        },
        kZ | kN);
    break;
  case IORWF:
    file_op(
        [&](uint8_t f, uint8_t &fl) {
          uint8_t r = f | w;
          fl = s_zn(r);
          return r;
        },
        kZ | kN);
    break;
  case XORWF:
    file_op(
        [&](uint8_t f, uint8_t &fl) {
          uint8_t r = f ^ w;
          fl = s_zn(r);
          return r;
        },
        kZ | kN);
    break;
  case COMF:
    file_op(
        [&](uint8_t f, uint8_t &fl) {
          uint8_t r = static_cast<uint8_t>(~f);
          fl = s_zn(r);
          return r;
        },
        kZ | kN);
    break;
  case MOVF:
    file_op(
        [&](uint8_t f, uint8_t &fl) {
          fl = s_zn(f);
          return f;
        },
        kZ | kN);
    break;
  case RLCF: // rotate left through the carry
    file_op(
        [&](uint8_t f, uint8_t &fl) {
          uint8_t r = static_cast<uint8_t>(f << 1 | (c.flag(kC) ? 1 : 0));
          fl = static_cast<uint8_t>(s_zn(r) | (f & 0x80 ? kC : 0));
          return r;
        },
        kC | kZ | kN);
    break;
  case RRCF: // rotate right through the carry
    file_op(
        [&](uint8_t f, uint8_t &fl) {
          uint8_t r = static_cast<uint8_t>(f >> 1 | (c.flag(kC) ? 0x80 : 0));
          fl = static_cast<uint8_t>(s_zn(r) | (f & 1 ? kC : 0));
          return r;
        },
        kC | kZ | kN);
    break;
  case RLNCF:
    file_op(
        [&](uint8_t f, uint8_t &fl) {
          uint8_t r = static_cast<uint8_t>(f << 1 | f >> 7);
          fl = s_zn(r);
          return r;
        },
        kZ | kN);
    break;
  case RRNCF:
    file_op(
        [&](uint8_t f, uint8_t &fl) {
          uint8_t r = static_cast<uint8_t>(f >> 1 | f << 7);
          fl = s_zn(r);
          return r;
        },
        kZ | kN);
    break;
  case SWAPF:
    file_op([&](uint8_t f, uint8_t &) { return static_cast<uint8_t>(f << 4 | f >> 4); }, 0);
    break;
  // Increment or decrement, then skip on a zero (…SZ) or non-zero (…SNZ)
  // result; no flags change.
  case INCFSZ:
  case DECFSZ:
  case INFSNZ:
  case DCFSNZ: {
    bool up = type == INCFSZ || type == INFSNZ;
    bool skip_zero = type == INCFSZ || type == DECFSZ;
    uint8_t result = 0;
    file_op([&](uint8_t f, uint8_t &) { return result = static_cast<uint8_t>(up ? f + 1 : f - 1); }, 0);
    if ((result == 0) == skip_zero)
      skip();
    break;
  }

  // ---- byte operations without destination ----
  case MOVWF: {
    Core::Ref r = file_ref();
    c.write_ref(r, w);
    c.finish(r);
    break;
  }
  case CLRF: {
    Core::Ref r = file_ref();
    c.write_ref(r, 0);
    c.finish(r);
    set_flags(kZ, kZ);
    break;
  }
  case SETF: {
    Core::Ref r = file_ref();
    c.write_ref(r, 0xFF);
    c.finish(r);
    break;
  }
  case NEGF: { // 0 - f
    Core::Ref r = file_ref();
    uint8_t flags = 0;
    uint8_t result = s_add(0, static_cast<uint8_t>(~c.read_ref(r)), 1, flags);
    c.write_ref(r, result);
    c.finish(r);
    set_flags(all, flags);
    break;
  }
  case MULWF: { // unsigned W times f into PRODH:PRODL; no flags
    Core::Ref r = file_ref();
    c.set_prod(static_cast<uint16_t>(w * c.read_ref(r)));
    c.finish(r);
    break;
  }
  case TSTFSZ:
  case CPFSEQ:
  case CPFSGT:
  case CPFSLT: { // compares are unsigned
    Core::Ref r = file_ref();
    uint8_t f = c.read_ref(r);
    c.finish(r);
    bool taken = type == TSTFSZ ? f == 0 : type == CPFSEQ ? f == w : type == CPFSGT ? f > w : f < w;
    if (taken)
      skip();
    break;
  }

  // ---- bit operations ----
  case BCF:
  case BSF:
  case BTG: {
    Core::Ref r = bit_ref();
    uint8_t bit = static_cast<uint8_t>(1u << op2());
    uint8_t f = c.read_ref(r);
    f = type == BCF ? f & ~bit : type == BSF ? f | bit : f ^ bit;
    c.write_ref(r, f);
    c.finish(r);
    break;
  }
  case BTFSC:
  case BTFSS: {
    Core::Ref r = bit_ref();
    bool set = (c.read_ref(r) >> op2()) & 1;
    c.finish(r);
    if (set == (type == BTFSS))
      skip();
    break;
  }

  // ---- literal operations ----
  case MOVLW:
    c.set_w(op1());
    break;
  case ADDLW: {
    uint8_t fl;
    c.set_w(s_add(w, op1(), 0, fl));
    set_flags(all, fl);
    break;
  }
  case SUBLW: { // k - W
    uint8_t fl;
    c.set_w(s_add(op1(), static_cast<uint8_t>(~w), 1, fl));
    set_flags(all, fl);
    break;
  }
  case ANDLW:
    c.set_w(w & op1());
    set_flags(kZ | kN, s_zn(c.w()));
    break;
  case IORLW:
    c.set_w(w | op1());
    set_flags(kZ | kN, s_zn(c.w()));
    break;
  case XORLW:
    c.set_w(w ^ op1());
    set_flags(kZ | kN, s_zn(c.w()));
    break;
  case MULLW:
    c.set_prod(static_cast<uint16_t>(w * op1()));
    break;
  case MOVLB:
    c.set_bsr(op1());
    break; // 16 banks: the low four bits count
  case RETLW:
    c.set_w(op1());
    return do_return(false);

  // ---- moves between data addresses ----
  case MOVFF: {
    uint16_t w2;
    if (!second(w2))
      return c.stop_at(Stop::IllegalInstruction, "MOVFF without its second word");
    Core::Ref from = c.resolve(op1_wide() & 0xFFF);
    uint8_t value = c.read_ref(from);
    c.finish(from);
    Core::Ref to = c.resolve(w2 & 0xFFF);
    c.write_ref(to, value);
    c.finish(to);
    break;
  }
  case MOVSF:
  case MOVSS: { // source: the frame byte FSR2 + z
    uint16_t w2;
    if (!second(w2))
      return c.stop_at(Stop::IllegalInstruction, "MOVSF/MOVSS without its second word");
    Core::Ref from = c.resolve((c.fsr(2) + op1()) % Core::kDataSize);
    uint8_t value = c.read_ref(from);
    c.finish(from);
    uint32_t dest = type == MOVSF ? (w2 & 0xFFFu) : (c.fsr(2) + (w2 & 0x7Fu)) % Core::kDataSize;
    Core::Ref to = c.resolve(dest);
    c.write_ref(to, value);
    c.finish(to);
    break;
  }

  // ---- pointer registers ----
  case LFSR: {
    uint16_t w2;
    if (!second(w2))
      return c.stop_at(Stop::IllegalInstruction, "LFSR without its second word");
    if (op1() > 2)
      return c.stop_at(Stop::IllegalInstruction, "LFSR of pointer 3");
    c.set_fsr(op1(), static_cast<uint16_t>(op2() << 8 | (w2 & 0xFF)));
    break;
  }
  case ADDFSR:
    c.set_fsr(op1(), static_cast<uint16_t>(c.fsr(op1()) + op2()));
    break;
  case SUBFSR:
    c.set_fsr(op1(), static_cast<uint16_t>(c.fsr(op1()) - op2()));
    break;
  // ADDULNK and SUBULNK move the frame pointer FSR2 and return.
  case ADDULNK:
    c.set_fsr(2, static_cast<uint16_t>(c.fsr(2) + op1()));
    return do_return(false);
  case SUBULNK:
    c.set_fsr(2, static_cast<uint16_t>(c.fsr(2) - op1()));
    return do_return(false);
  // PUSHL stores its literal where FSR2 points and steps FSR2 down: the
  // extended set's own push, whose stack grows downward through FSR2.
  case PUSHL: {
    Core::Ref r = c.resolve(c.fsr(2));
    c.write_ref(r, op1());
    c.set_fsr(2, static_cast<uint16_t>(c.fsr(2) - 1));
    break;
  }

  // ---- branches ----
  case BRA:
    branch(s_signed(op1_wide(), 11));
    break;
  case BZ:
  case BNZ:
  case BC:
  case BNC:
  case BOV:
  case BNOV:
  case BN:
  case BNN: {
    uint8_t bit = (type == BZ || type == BNZ)     ? kZ
                  : (type == BC || type == BNC)   ? kC
                  : (type == BOV || type == BNOV) ? kOV
                                                  : kN;
    bool want = type == BZ || type == BC || type == BOV || type == BN;
    if (c.flag(bit) == want)
      branch(s_signed(op1(), 8));
    break;
  }
  case GOTO: {
    uint16_t w2;
    if (!second(w2))
      return c.stop_at(Stop::IllegalInstruction, "GOTO without its second word");
    jump((static_cast<uint32_t>(w2 & 0xFFF) << 8 | op1()) * 2);
    break;
  }

  // ---- calls and returns ----
  case CALL: {
    uint16_t w2;
    if (!second(w2))
      return c.stop_at(Stop::IllegalInstruction, "CALL without its second word");
    return call_to((static_cast<uint32_t>(w2 & 0xFFF) << 8 | op1()) * 2, c.insn_pc_ + 4, op2() != 0);
  }
  case RCALL:
    return call_to(c.insn_pc_ + 2 + 2 * s_signed(op1_wide(), 11), c.insn_pc_ + 2, false);
  // CALLW calls PCLATU:PCLATH:W; bit 0 is dropped so the target is a word.
  case CALLW:
    return call_to(static_cast<uint32_t>(c.data_[kPCLATU] & 0x1F) << 16 | c.data_[kPCLATH] << 8 | w,
                   c.insn_pc_ + 2, false);
  case RETURN:
    return do_return(op1() != 0);
  // RETFIE returns like RETURN; from the routine of an interrupt that the
  // controller raised it also enables interrupts again.
  case RETFIE:
    if (c.in_controller_interrupt_) {
      c.in_controller_interrupt_ = false;
      c.data_[kINTCON] |= kGIE;
    }
    return do_return(op1() != 0);
  case PUSH: // pushes the address of the next instruction
    if (!c.push_return(c.insn_pc_ + 2))
      return c.stop_at(Stop::ReturnStackOverflow);
    break;
  case POP: { // drops the top return address
    if (c.return_stack_.empty())
      return c.stop_at(Stop::ReturnStackUnderflow);
    c.return_stack_.pop_back();
    break;
  }

  // ---- table reads and writes ----
  // Program memory is 2 MB; TBLPTR's bit 21 (configuration space) is not
  // modelled and addresses the same memory. Table writes go straight through
  // to program memory, without the erase and block-write sequence of a real
  // part: an idealisation for tests.
  case TBLRD:
  case TBLRDPOSTINC:
  case TBLRDPOSTDEC:
  case TBLRDPREINC:
  case TBLWT:
  case TBLWTPOSTINC:
  case TBLWTPOSTDEC:
  case TBLWTPREINC: {
    bool write = type >= TBLWT;
    InstType form = write ? type - (TBLWT - TBLRD) : type;
    uint32_t pointer = c.tblptr();
    if (form == TBLRDPREINC)
      pointer = (pointer + 1) & 0x3FFFFF;
    if (write)
      c.write_program_byte(pointer, c.tablat());
    else {
      c.set_tablat(c.program_byte(pointer));
      ++c.table_reads_[pointer % Core::kProgramSize];
    }
    if (form == TBLRDPOSTINC)
      pointer = (pointer + 1) & 0x3FFFFF;
    if (form == TBLRDPOSTDEC)
      pointer = (pointer - 1) & 0x3FFFFF;
    c.set_tblptr(pointer);
    c.cycles_ += 1;
    break;
  }

  // ---- control ----
  case NOP:
  case WORD2:
  case CLRWDT:
    break;    // a lone second word executes as NOP
  case DAW: { // decimal adjust of W after adding two BCD bytes
    unsigned value = w;
    bool carry = c.flag(kC);
    if ((value & 0x0F) > 9 || c.flag(kDC))
      value += 0x06;
    if (value > 0x9F || carry)
      value += 0x60;
    c.set_w(value & 0xFF);
    set_flags(kC, carry || value > 0xFF ? kC : 0);
    break;
  }
  case HALT:
  case STOP:
    return c.stop_at(Stop::Halt, getInstName(type));
  case SLEEP:
    return c.stop_at(Stop::Sleep); // no interrupt or watchdog wakes it
  // RESET restarts the part; no reset code is part of a test, so the run ends.
  case RESET:
    return c.stop_at(Stop::Reset);
  // TRAP and PAUSE hand over to a debugger, which the bench has not: the run
  // ends. TRET returns from a debugger and LOG writes to it; neither has a
  // debugger to talk to: TRET is refused and LOG does nothing.
  case TRAP:
  case PAUSE:
    return c.stop_at(Stop::DebugTrap, getInstName(type));
  case LOG:
    break;
  case TRET:
    return c.stop_at(Stop::IllegalInstruction, "TRET outside a debugger");
  default:
    return c.stop_at(Stop::IllegalInstruction, std::string("no semantics for ") + getInstName(type));
  }
  return {};
}

// One instruction, or the host trap registered at pc.
RunResult Core::step() {
  insn_pc_ = pc_;
  auto refused = refused_.find(pc_);
  if (refused != refused_.end())
    return stop_at(Stop::IllegalInstruction, refused->second);
  if (!executed_.empty())
    executed_[pc_ / 2] = true;
  auto trap = traps_.find(pc_);
  if (trap != traps_.end()) {
    std::string failure;
    trap->second.second(*this, failure);
    if (!failure.empty())
      return stop_at(Stop::TrapFailed, trap->second.first + ": " + failure);
    // The trap returns as RETURN 0 would.
    uint32_t address = 0;
    if (!pop_return(address))
      return stop_at(Stop::ReturnStackUnderflow, trap->second.first);
    set_pc(address);
    cycles_ += 2;
  } else {
    if (!programmed(pc_))
      return stop_at(Stop::UnprogrammedFetch);
    uint16_t word = program_word(pc_);
    if (!isOpcodeValid(word, _KRENH, extended_)) {
      // The part runs an extended instruction only with XINST = ON.
      char text[96];
      if (isOpcodeValid(word, _KRENH, true))
        snprintf(text, sizeof text, "word 0x%04X: an extended instruction with XINST = OFF", word);
      else
        snprintf(text, sizeof text, "word 0x%04X", word);
      return stop_at(Stop::IllegalInstruction, text);
    }
    pc_ = (pc_ + 2) % kProgramSize;
    cycles_ += 1;
    Exec exec{*this, word, getInstType(word, _KRENH)};
    RunResult result = exec.run();
    if (result.stop != Stop::Running)
      return result;
  }
  if (returned_) {
    returned_ = false;
    return RunResult{Stop::Returned, pc_, {}};
  }
  return {};
}

} // namespace sim
