// The bench against the instruction descriptions: every described
// instruction runs alone on the bench with a sample of operands and of
// register values, and what it actually read, wrote and where it went must
// be what its description says. Checked: W, the file operand and the
// destination bit, each STATUS bit, BSR, FSR0-2 and the FSR operand, the
// moves' source and destination bytes, the byte at FSR2, TBLPTR, TABLAT,
// PROD, PCLATH, PCLATU, the return stack, and the flow. Not checked: the
// shadow registers (FAST), which the bench keeps private, and the side
// effects of indirect registers (no sample names one).
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "device/mginst_desc.h"
#include "sim_core.h"

namespace {

using namespace sim;

constexpr uint32_t kCode = 0x200;
constexpr uint32_t kTable = 0x4000; // program bytes that table reads and writes reach
constexpr uint32_t kTableSize = 0x100;
constexpr uint32_t kNone = 0xFFFFFFFF;

// A register the test sets, perturbs and watches: bytes from `address`,
// `mask` the bits of the first byte that belong to it (a STATUS bit).
struct Reg {
  MgEffects fx;
  const char *name;
  uint32_t address;
  int bytes;
  uint8_t mask;
};
const Reg kRegs[] = {
    {MG_FX_W, "W", kWREG, 1, 0xFF},
    {MG_FX_C, "C", kSTATUS, 1, kC},
    {MG_FX_DC, "DC", kSTATUS, 1, kDC},
    {MG_FX_Z, "Z", kSTATUS, 1, kZ},
    {MG_FX_OV, "OV", kSTATUS, 1, kOV},
    {MG_FX_N, "N", kSTATUS, 1, kN},
    {MG_FX_BSR, "BSR", kBSR, 1, 0x0F},
    {MG_FX_FSR0, "FSR0", kFSR0L, 2, 0xFF},
    {MG_FX_FSR1, "FSR1", kFSR1L, 2, 0xFF},
    {MG_FX_FSR2, "FSR2", kFSR2L, 2, 0xFF},
    {MG_FX_TBLPTR, "TBLPTR", kTBLPTRL, 3, 0xFF},
    {MG_FX_TABLAT, "TABLAT", kTABLAT, 1, 0xFF},
    {MG_FX_PROD, "PROD", kPRODL, 2, 0xFF},
    {MG_FX_PCLATH, "PCLATH", kPCLATH, 1, 0xFF},
    {MG_FX_PCLATU, "PCLATU", kPCLATU, 1, 0x1F},
};

// One sample: the register values and the instruction's words, with the
// data addresses its operands name.
struct Sample {
  uint8_t w = 0, status = 0, bsr = 0, tablat = 0, pclath = 0, pclatu = 0;
  uint16_t fsr[3] = {};
  uint16_t prod = 0;
  uint32_t tblptr = 0;
  std::vector<uint32_t> stack;
  std::vector<uint8_t> ram; // 0x000..0xEFF
  std::vector<uint16_t> words;
  // What the operands name.
  uint32_t file = kNone; // f with a
  int d = -1, fsr_operand = -1, fast = 0;
  uint32_t src = kNone, dst = kNone;
};

// The state after one instruction, for comparisons.
struct Outcome {
  Stop stop = Stop::Running;
  uint32_t pc = 0;
  std::vector<uint8_t> data;
  std::vector<uint8_t> table;
  std::vector<uint32_t> stack;
  std::vector<uint32_t> reads, writes;
};

uint32_t s_ram_address(std::mt19937 &rng) { return 0x100 + rng() % 0xD00; }

uint32_t s_field_bits(const MgDescOperand &o) { return ((1u << (o.hi - o.lo + 1)) - 1u) << o.lo; }

Sample s_sample(const MgInstDesc &d, std::mt19937 &rng, int index) {
  Sample s;
  s.ram.resize(0xF00);
  for (uint8_t &b : s.ram)
    b = static_cast<uint8_t>(rng());
  s.w = static_cast<uint8_t>(rng());
  s.status = static_cast<uint8_t>(rng() & 0x1F);
  s.bsr = static_cast<uint8_t>(1 + rng() % 14);
  for (uint16_t &f : s.fsr)
    f = static_cast<uint16_t>(s_ram_address(rng));
  s.prod = static_cast<uint16_t>(rng());
  s.tblptr = kTable + 0x10 + rng() % (kTableSize - 0x20);
  s.tablat = static_cast<uint8_t>(rng());
  s.pclath = static_cast<uint8_t>(rng());
  s.pclatu = static_cast<uint8_t>(rng() & 0x1F);
  s.stack = {0x1000, static_cast<uint32_t>(0x2000 + 2 * (rng() % 0x400))};
  uint16_t word = d.value;
  uint16_t second = 0xF000;
  bool access_bank = false;
  uint8_t f = 0;
  for (const MgDescOperand &o : d.op) {
    uint32_t v = 0;
    uint32_t width_mask = o.field ? s_field_bits(o) >> o.lo : 0;
    switch (o.role) {
    case MG_ROLE_NONE:
      continue;
    case MG_ROLE_FILE:
      access_bank = rng() & 1;
      f = static_cast<uint8_t>(access_bank ? rng() % kAccessSplit : rng());
      v = f;
      break;
    case MG_ROLE_ACCESS:
      v = access_bank ? 0 : 1;
      break;
    case MG_ROLE_DEST:
    case MG_ROLE_FAST:
      v = rng() & 1;
      if (o.role == MG_ROLE_DEST)
        s.d = static_cast<int>(v);
      else
        s.fast = static_cast<int>(v);
      break;
    case MG_ROLE_FSR:
      v = rng() % 3;
      s.fsr_operand = static_cast<int>(v);
      break;
    case MG_ROLE_RELATIVE: {
      // Nonzero and not -1, so that a taken branch leaves the fall-through.
      static const int kOffsets[] = {2, 3, 5, -3, -6};
      v = static_cast<uint32_t>(kOffsets[rng() % 5]);
      break;
    }
    case MG_ROLE_ABSOLUTE: { // a word address: low byte here, the rest in the second word
      uint32_t target = 0x800 + rng() % 0x8000;
      v = target & 0xFF;
      second = static_cast<uint16_t>(0xF000 | ((target >> 8) & 0xFFF));
      break;
    }
    case MG_ROLE_LITERAL_HIGH: // LFSR: high bits here, low byte in the second word
      v = rng();
      second = static_cast<uint16_t>(0xF000 | (rng() & 0xFF));
      break;
    case MG_ROLE_SOURCE:
      v = s_ram_address(rng);
      s.src = v;
      break;
    case MG_ROLE_DESTINATION: {
      uint32_t to = d.type == MOVSS ? rng() % 0x80 : s_ram_address(rng);
      second = static_cast<uint16_t>(0xF000 | to);
      break;
    }
    default: // literals, bit numbers, frame offsets, payloads
      v = rng();
      break;
    }
    if (o.field)
      word = static_cast<uint16_t>((word & ~s_field_bits(o)) | ((v & width_mask) << o.lo));
    else if (o.role == MG_ROLE_PAYLOAD)
      second = static_cast<uint16_t>(0xF000 | (v & 0xFFF));
  }
  if (d.op[0].role == MG_ROLE_FILE) {
    // Below the split with a clear access bit: plain access RAM, as the
    // instructions with a file operand run without the extended set.
    s.file = access_bank ? f : static_cast<uint32_t>(s.bsr << 8 | f);
    // Edge values that make the skips and the flags go both ways.
    const uint8_t edges[] = {0x00, 0x01, 0xFF, s.w, 0x80};
    if (index % 2 == 0)
      s.ram[s.file] = edges[(index / 2) % 5];
  }
  if (d.type == MOVSF || d.type == MOVSS) {
    s.src = (s.fsr[2] + (word & 0x7F)) % Core::kDataSize;
    s.dst = d.type == MOVSF ? (second & 0xFFFu) : (s.fsr[2] + (second & 0x7Fu)) % Core::kDataSize;
  }
  if (d.type == MOVFF)
    s.dst = second & 0xFFFu;
  s.words = {word};
  if (d.words == 2)
    s.words.push_back(second);
  return s;
}

Outcome s_run(const Sample &s, bool extended) {
  Core core(extended);
  for (uint32_t a = 0; a < s.ram.size(); ++a)
    core.poke(a, s.ram[a]);
  core.set_w(s.w);
  core.set_status(s.status);
  core.set_bsr(s.bsr);
  for (int n = 0; n < 3; ++n)
    core.set_fsr(n, s.fsr[n]);
  core.set_prod(s.prod);
  core.set_tblptr(s.tblptr);
  core.set_tablat(s.tablat);
  core.poke(kPCLATH, s.pclath);
  core.poke(kPCLATU, s.pclatu);
  for (uint32_t a = 0; a < kTableSize; ++a)
    core.write_program_byte(kTable + a, static_cast<uint8_t>(a * 37 + 11));
  for (uint32_t address : s.stack)
    core.push_return(address);
  std::vector<uint16_t> code = s.words;
  code.resize(8, 0x0000); // NOPs after it: a skip lands on one
  core.load_words(kCode, code);
  core.set_pc(kCode);
  core.clear_reads();
  Outcome out;
  out.stop = core.step().stop;
  out.pc = core.pc();
  for (uint32_t a = 0; a < Core::kDataSize; ++a) {
    out.data.push_back(core.peek(a));
    out.reads.push_back(core.data_reads(a));
    out.writes.push_back(core.data_writes(a));
  }
  for (uint32_t a = 0; a < kTableSize; ++a)
    out.table.push_back(core.program_byte(kTable + a));
  out.stack = core.return_stack();
  return out;
}

// The sample with one register changed to another value (the new value of a
// pointer still names RAM).
Sample s_perturbed(const Sample &s, const Reg &r, std::mt19937 &rng) {
  Sample p = s;
  uint8_t flip = static_cast<uint8_t>(1 + rng() % 255);
  switch (r.fx) {
  case MG_FX_W:
    p.w ^= flip;
    break;
  case MG_FX_BSR:
    p.bsr = static_cast<uint8_t>(1 + (s.bsr + rng() % 13) % 14);
    break;
  case MG_FX_FSR0:
    p.fsr[0] = static_cast<uint16_t>(s_ram_address(rng));
    break;
  case MG_FX_FSR1:
    p.fsr[1] = static_cast<uint16_t>(s_ram_address(rng));
    break;
  case MG_FX_FSR2:
    p.fsr[2] = static_cast<uint16_t>(s_ram_address(rng));
    break;
  case MG_FX_TBLPTR:
    p.tblptr = kTable + 0x10 + (s.tblptr - kTable - 0x10 + 1 + rng() % 0xD0) % 0xE0;
    break;
  case MG_FX_TABLAT:
    p.tablat ^= flip;
    break;
  case MG_FX_PROD:
    p.prod ^= flip;
    break;
  case MG_FX_PCLATH:
    p.pclath ^= flip;
    break;
  case MG_FX_PCLATU:
    p.pclatu = static_cast<uint8_t>((s.pclatu ^ flip) & 0x1F);
    break;
  default:
    p.status ^= r.mask;
    break; // a STATUS bit
  }
  return p;
}

// Bits of a register in an outcome's data.
uint32_t s_reg_value(const Reg &r, const std::vector<uint8_t> &data) {
  uint32_t v = data[r.address] & r.mask;
  for (int i = 1; i < r.bytes; ++i)
    v |= static_cast<uint32_t>(data[r.address + i]) << (8 * i);
  return v;
}

// Whether two outcomes differ outside the register.
bool s_differ_elsewhere(const Outcome &a, const Outcome &b, const Reg &r) {
  if (a.stop != b.stop || a.pc != b.pc || a.stack != b.stack || a.table != b.table)
    return true;
  for (uint32_t i = 0; i < Core::kDataSize; ++i) {
    uint8_t mask = 0xFF;
    if (i >= r.address && i < r.address + static_cast<uint32_t>(r.bytes))
      mask = static_cast<uint8_t>(i == r.address ? ~r.mask : 0);
    if ((a.data[i] ^ b.data[i]) & mask)
      return true;
  }
  return false;
}

// The effects of the description made concrete for a sample: D as W or F,
// FSRn as the FSR named, and FAST as what it may touch.
MgEffects s_concrete(MgEffects fx, const Sample &s) {
  if (fx & MG_FX_D)
    fx = (fx & ~MG_FX_D) | (s.d ? MG_FX_F : MG_FX_W);
  if (fx & MG_FX_FSRN)
    fx = (fx & ~MG_FX_FSRN) | (MG_FX_FSR0 << s.fsr_operand);
  return fx;
}

// The description's token under which a concrete effect of a sample is
// listed: itself, or D or FSRn that stood for it.
MgEffects s_listed(MgEffects listed, MgEffects fx, MgEffects concrete) {
  if (listed & fx)
    return fx;
  if ((listed & MG_FX_D) && (fx & (MG_FX_W | MG_FX_F)) && (concrete & fx))
    return MG_FX_D;
  if ((listed & MG_FX_FSRN) && (fx & (MG_FX_FSR0 | MG_FX_FSR1 | MG_FX_FSR2)) && (concrete & fx))
    return MG_FX_FSRN;
  return 0;
}

// Data memory as a sample starts, the special function registers included.
std::vector<uint8_t> s_start_data(const Sample &s, bool extended) {
  Core probe(extended);
  probe.set_w(s.w);
  probe.set_status(s.status);
  probe.set_bsr(s.bsr);
  for (int n = 0; n < 3; ++n)
    probe.set_fsr(n, s.fsr[n]);
  probe.set_prod(s.prod);
  probe.set_tblptr(s.tblptr);
  probe.set_tablat(s.tablat);
  probe.poke(kPCLATH, s.pclath);
  probe.poke(kPCLATU, s.pclatu);
  std::vector<uint8_t> data(Core::kDataSize);
  for (uint32_t a = 0; a < Core::kDataSize; ++a)
    data[a] = a < s.ram.size() ? s.ram[a] : probe.peek(a);
  return data;
}

void s_check(const MgInstDesc &d, bool extended) {
  const char *name = getInstName(d.type);
  std::mt19937 rng(0x5EED + d.type);
  MgEffects seen_reads = 0, seen_writes = 0;
  std::set<MgFlow> seen_flow;
  for (int sample = 0; sample < 24; ++sample) {
    Sample s = s_sample(d, rng, sample);
    Outcome out = s_run(s, extended);
    std::string at = std::string(name) + " sample " + std::to_string(sample);
    if (d.flow == MG_FLOW_HALT) {
      EXPECT_NE(out.stop, Stop::Running) << at;
      continue;
    }
    if (d.type == TRET) { // a return from a debugger, which the bench has not
      EXPECT_EQ(out.stop, Stop::IllegalInstruction) << at;
      continue;
    }
    ASSERT_EQ(out.stop, Stop::Running) << at;
    MgEffects reads = s_concrete(d.reads, s);
    MgEffects writes = s_concrete(d.writes, s);
    // FAST: a return with s set restores W, STATUS and BSR from the shadows.
    MgEffects may_write = writes;
    if ((d.writes & MG_FX_FAST) && s.fast && d.flow == MG_FLOW_RETURN)
      may_write |= MG_FX_W | MG_FX_STATUS | MG_FX_BSR;
    // A banked file operand is reached through BSR.
    MgEffects may_read = reads;
    if (s.file != kNone && s.file >= 0x100)
      may_read |= MG_FX_BSR;

    std::vector<uint8_t> before = s_start_data(s, extended);

    // ---- data bytes: the file operand, the moves' bytes, the byte at FSR2 ----
    std::set<uint32_t> may_write_bytes, may_read_bytes;
    for (const Reg &r : kRegs)
      if (may_write & r.fx)
        for (int i = 0; i < r.bytes; ++i)
          may_write_bytes.insert(r.address + i);
    if (s.file != kNone) {
      if (writes & MG_FX_F)
        may_write_bytes.insert(s.file);
      if (reads & MG_FX_F)
        may_read_bytes.insert(s.file);
      EXPECT_EQ(out.reads[s.file] > 0, (reads & MG_FX_F) != 0) << at << ": reads the file operand";
      EXPECT_EQ(out.writes[s.file] > 0, (writes & MG_FX_F) != 0) << at << ": writes the file operand";
      if (out.reads[s.file] > 0)
        seen_reads |= s_listed(d.reads, MG_FX_F, reads);
      if (out.writes[s.file] > 0)
        seen_writes |= s_listed(d.writes, MG_FX_F, writes);
    }
    if (s.src != kNone) {
      may_read_bytes.insert(s.src);
      EXPECT_EQ(out.reads[s.src] > 0, (reads & MG_FX_SRC) != 0) << at << ": reads the source";
      if (out.reads[s.src] > 0)
        seen_reads |= MG_FX_SRC;
    }
    if (s.dst != kNone && (writes & MG_FX_DST)) {
      may_write_bytes.insert(s.dst);
      EXPECT_GT(out.writes[s.dst], 0u) << at << ": writes the destination";
      seen_writes |= MG_FX_DST;
    }
    if (writes & MG_FX_IND2) {
      may_write_bytes.insert(s.fsr[2]);
      EXPECT_GT(out.writes[s.fsr[2]], 0u) << at << ": writes the byte at FSR2";
      seen_writes |= MG_FX_IND2;
    }
    for (uint32_t a = 0; a < Core::kDataSize; ++a) {
      bool register_byte = false;
      for (const Reg &r : kRegs)
        register_byte |= a >= r.address && a < r.address + static_cast<uint32_t>(r.bytes);
      bool changed = !register_byte && out.data[a] != before[a];
      if ((changed || out.writes[a] > 0) && !may_write_bytes.count(a))
        ADD_FAILURE() << at << ": writes data address " << a << " that the description does not give";
      if (out.reads[a] > 0 && !may_read_bytes.count(a))
        ADD_FAILURE() << at << ": reads data address " << a << " that the description does not give";
    }

    // ---- registers: writes by change of value, reads by perturbation ----
    for (const Reg &r : kRegs) {
      bool changed = s_reg_value(r, out.data) != s_reg_value(r, before);
      if (changed && !(may_write & r.fx))
        ADD_FAILURE() << at << ": writes " << r.name << ", which the description does not give";
      if (changed)
        seen_writes |= s_listed(d.writes, r.fx, writes);
      // Another value of the register changes what the instruction does: the
      // rest of the state, or the register's own result where it writes it.
      Outcome other = s_run(s_perturbed(s, r, rng), extended);
      bool depends = s_differ_elsewhere(out, other, r) ||
                     ((may_write & r.fx) && s_reg_value(r, out.data) != s_reg_value(r, other.data));
      if (depends && !(may_read & r.fx))
        ADD_FAILURE() << at << ": depends on " << r.name << ", which the description does not give as read";
      if (depends)
        seen_reads |= s_listed(d.reads, r.fx, reads);
    }

    // ---- the return stack ----
    if (out.stack != s.stack) {
      EXPECT_TRUE(writes & MG_FX_STK) << at << ": changes the return stack";
      seen_writes |= MG_FX_STK;
    }
    if (reads & MG_FX_STK) {
      Sample p = s;
      p.stack.back() += 0x100;
      Outcome other = s_run(p, extended);
      if (other.pc != out.pc || other.stack != out.stack)
        seen_reads |= MG_FX_STK;
    }

    // ---- the flow ----
    uint32_t next = kCode + 2 * d.words;
    MgFlow flow = MG_FLOW_NONE;
    if (out.pc == next)
      flow = MG_FLOW_NONE;
    else if (out.pc == next + 2)
      flow = MG_FLOW_SKIP;
    else if (out.stack.size() > s.stack.size())
      flow = MG_FLOW_CALL;
    else if (out.stack.size() < s.stack.size() && out.pc == s.stack.back())
      flow = MG_FLOW_RETURN;
    else
      flow = MG_FLOW_BRANCH;
    if (d.type == PUSH || d.type == POP) // the stack changes, the flow does not
      EXPECT_EQ(out.pc, next) << at;
    else
      seen_flow.insert(flow);
    bool fixed_flow = d.flow == MG_FLOW_NONE || d.flow == MG_FLOW_BRANCH || d.flow == MG_FLOW_CALL ||
                      d.flow == MG_FLOW_RETURN;
    if (d.type != PUSH && d.type != POP && fixed_flow) {
      EXPECT_EQ(flow, d.flow) << at << ": flow";
    }
  }
  if (d.flow == MG_FLOW_HALT || d.type == TRET)
    return;
  if (d.flow == MG_FLOW_SKIP || d.flow == MG_FLOW_CONDBRANCH) {
    MgFlow other = d.flow == MG_FLOW_SKIP ? MG_FLOW_SKIP : MG_FLOW_BRANCH;
    EXPECT_EQ(seen_flow, (std::set<MgFlow>{MG_FLOW_NONE, other})) << name << ": flow";
  }
  // Every effect the description gives shows in some sample (FAST apart).
  MgEffects observable = ~static_cast<MgEffects>(MG_FX_FAST);
  for (int bit = 0; bit < 32; ++bit) {
    MgEffects fx = 1u << bit;
    if ((d.reads & fx & observable) && !(seen_reads & fx))
      ADD_FAILURE() << name << ": reads effect bit " << bit << " never shows";
    if ((d.writes & fx & observable) && !(seen_writes & fx))
      ADD_FAILURE() << name << ": writes effect bit " << bit << " never shows";
  }
}

TEST(SimInsnDesc, EveryInstructionDoesWhatItsDescriptionSays) {
  for (size_t i = 0; i < mg_desc_KRENH_count; ++i) {
    const MgInstDesc &d = mg_desc_KRENH[i];
    SCOPED_TRACE(getInstName(d.type));
    // The extended set's instructions run with it; the others without, where
    // a file operand with a clear access bit is plain access RAM.
    s_check(d, d.extended != 0);
  }
}

} // namespace
