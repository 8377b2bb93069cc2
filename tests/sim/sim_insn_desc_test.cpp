// The bench against the instruction descriptions: every described
// instruction runs alone on the bench with a sample of operands and of
// register values, and what it actually read, wrote and where it went must
// be what its description says. Checked: W, the file operand and the
// destination bit, each STATUS bit, BSR, FSR0-2 and the FSR operand, the
// moves' source and destination bytes, the byte at FSR2, TBLPTR, TABLAT,
// PROD, PCLATH, PCLATU, the return stack, the shadow registers (FAST, with s
// clear and set), and the flow. Further samples name an indirect register
// in the file operand or a move's source or destination; their expected
// effects follow from the description's rule that such an operand has the
// register's side effects. Not checked: TRET, which returns from a debugger
// that the bench has not; SLEEP, which nothing on the bench wakes; RESET,
// whose reset vector holds no code on the bench.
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
constexpr MgEffects kShadowed = MG_FX_W | MG_FX_STATUS | MG_FX_BSR; // what FAST moves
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

// An indirect register: an access through it reaches the byte at its
// pointer plus `pre` (PREINC steps first) plus, for PLUSW, W as a signed
// offset; the pointer changes by `step` with the access.
struct Indirect {
  const char *name;
  uint32_t address;
  int fsr;
  bool plus_w;
  int pre, step;
};
const Indirect kIndirects[] = {
    {"INDF0", kINDF0, 0, false, 0, 0},        {"POSTINC0", kPOSTINC0, 0, false, 0, 1},
    {"POSTDEC0", kPOSTDEC0, 0, false, 0, -1}, {"PREINC0", kPREINC0, 0, false, 1, 1},
    {"PLUSW0", kPLUSW0, 0, true, 0, 0},       {"INDF1", kINDF1, 1, false, 0, 0},
    {"POSTINC1", kPOSTINC1, 1, false, 0, 1},  {"POSTDEC1", kPOSTDEC1, 1, false, 0, -1},
    {"PREINC1", kPREINC1, 1, false, 1, 1},    {"PLUSW1", kPLUSW1, 1, true, 0, 0},
    {"INDF2", kINDF2, 2, false, 0, 0},        {"POSTINC2", kPOSTINC2, 2, false, 0, 1},
    {"POSTDEC2", kPOSTDEC2, 2, false, 0, -1}, {"PREINC2", kPREINC2, 2, false, 1, 1},
    {"PLUSW2", kPLUSW2, 2, true, 0, 0},
};

const Indirect *s_indirect(uint32_t address) {
  for (const Indirect &r : kIndirects)
    if (r.address == address)
      return &r;
  return nullptr;
}

// One sample: the register values and the instruction's words, with the
// data addresses its operands name.
struct Sample {
  uint8_t w = 0, status = 0, bsr = 0, tablat = 0, pclath = 0, pclatu = 0;
  uint16_t fsr[3] = {};
  uint16_t prod = 0;
  uint32_t tblptr = 0;
  Core::Shadows shadows;
  std::vector<uint32_t> stack;
  std::vector<uint8_t> ram; // 0x000..0xEFF
  std::vector<uint16_t> words;
  // What the operands name.
  uint32_t file = kNone; // f with a
  int access = -1;       // the a bit of the file operand
  int d = -1, fsr_operand = -1, fast = 0;
  uint32_t src = kNone, dst = kNone;
  std::string named; // the indirect registers that operands name, for messages
};

// Which operands of a sample name an indirect register: the file operand or
// a move's source, and a move's destination.
struct Naming {
  const Indirect *operand = nullptr;
  const Indirect *destination = nullptr;
};

// The state after one instruction, for comparisons.
struct Outcome {
  Stop stop = Stop::Running;
  uint32_t pc = 0;
  std::vector<uint8_t> data;
  std::vector<uint8_t> table;
  std::vector<uint32_t> stack;
  std::vector<uint32_t> reads, writes;
  Core::Shadows shadows;
};

uint32_t s_ram_address(std::mt19937 &rng) { return 0x100 + rng() % 0xD00; }

uint32_t s_field_bits(const MgDescOperand &o) { return ((1u << (o.hi - o.lo + 1)) - 1u) << o.lo; }

void s_set_field(uint16_t &word, const MgDescOperand &o, uint32_t v) {
  word = static_cast<uint16_t>((word & ~s_field_bits(o)) | ((v << o.lo) & s_field_bits(o)));
}

// Whether the first word's frame offset is the move's source (MOVSF, MOVSS).
bool s_frame_source(const MgInstDesc &d) { return d.op[0].role == MG_ROLE_FRAME && d.op[0].field; }

// Whether the second word's frame offset is the move's destination (MOVSS).
bool s_frame_destination(const MgInstDesc &d) {
  for (const MgDescOperand &o : d.op)
    if (o.role == MG_ROLE_FRAME && o.word2 && !o.field)
      return true;
  return false;
}

// The data addresses that the moves' operands name, where the description
// says: a data address, or a frame offset from FSR2.
void s_locate_moves(Sample &s, const MgInstDesc &d) {
  uint16_t word = s.words[0];
  uint16_t second = s.words.size() > 1 ? s.words[1] : 0;
  if (d.type == MOVFF)
    s.src = word & 0xFFFu;
  if (mgDescOperandIndex(&d, MG_ROLE_DESTINATION) >= 0)
    s.dst = second & 0xFFFu;
  if (s_frame_source(d))
    s.src = (s.fsr[2] + (word & 0x7F)) % Core::kDataSize;
  if (s_frame_destination(d))
    s.dst = (s.fsr[2] + (second & 0x7Fu)) % Core::kDataSize;
}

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
  // Shadows unlike the registers, so that a move between them shows.
  s.shadows.w = static_cast<uint8_t>(s.w ^ (1 + rng() % 255));
  s.shadows.status = static_cast<uint8_t>((s.status ^ (1 + rng() % 31)) & 0x1F);
  s.shadows.bsr = static_cast<uint8_t>((s.bsr ^ (1 + rng() % 15)) & 0x0F);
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
      s.access = static_cast<int>(v);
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
    case MG_ROLE_DESTINATION:
      second = static_cast<uint16_t>(0xF000 | s_ram_address(rng));
      break;
    case MG_ROLE_FRAME:
      v = rng();
      if (!o.field) // a destination's offset in the second word
        second = static_cast<uint16_t>(0xF000 | (v & 0x7F));
      break;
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
  s.words = {word};
  if (d.words == 2)
    s.words.push_back(second);
  s_locate_moves(s, d);
  return s;
}

// The namings of indirect registers that samples of an instruction make:
// each register in the file operand; for the moves each in the source and
// each in the destination, and pairs of two pointers in both. Where a move
// reaches its byte through FSR2 (MOVSF's source, MOVSS's both), FSR2 is put
// beside the register named, so FSR2's own registers are left out there.
std::vector<Naming> s_namings(const MgInstDesc &d) {
  std::vector<Naming> out;
  bool frame_source = s_frame_source(d);
  bool frame_destination = s_frame_destination(d);
  for (const Indirect &r : kIndirects) {
    if (d.op[0].role == MG_ROLE_FILE || d.type == MOVFF || (frame_source && r.fsr != 2))
      out.push_back({&r, nullptr});
    if (mgDescOperandIndex(&d, MG_ROLE_DESTINATION) >= 0 || (frame_destination && r.fsr != 2))
      out.push_back({nullptr, &r});
  }
  if (d.type == MOVFF) {
    const uint32_t pairs[][2] = {{kPOSTINC0, kPLUSW1}, {kPOSTDEC1, kPREINC2}, {kPLUSW2, kPOSTDEC0}};
    for (const auto &pair : pairs)
      out.push_back({s_indirect(pair[0]), s_indirect(pair[1])});
  }
  return out;
}

// A frame offset that puts FSR2 + offset on an indirect register: FSR2 goes
// just below it, into the plain bytes at the bottom of the register half.
uint8_t s_frame_offset_onto(Sample &s, const Indirect &r, std::mt19937 &rng) {
  uint8_t offset = static_cast<uint8_t>(0x70 + rng() % 0x10);
  s.fsr[2] = static_cast<uint16_t>(r.address - offset);
  return offset;
}

// The sample with its operands renamed to indirect registers. A file operand
// reaches one through the access bank or, every other sample, through BSR
// set to the register bank.
void s_name(Sample &s, const MgInstDesc &d, const Naming &n, std::mt19937 &rng, int index) {
  uint16_t &word = s.words[0];
  if (n.operand && d.op[0].role == MG_ROLE_FILE) {
    int a = mgDescOperandIndex(&d, MG_ROLE_ACCESS);
    s.access = index % 2;
    if (s.access)
      s.bsr = 0x0F;
    s_set_field(word, d.op[0], n.operand->address & 0xFF);
    s_set_field(word, d.op[a], static_cast<uint32_t>(s.access));
    s.file = n.operand->address;
  } else if (n.operand && d.type == MOVFF) {
    s_set_field(word, d.op[mgDescOperandIndex(&d, MG_ROLE_SOURCE)], n.operand->address);
  } else if (n.operand) { // MOVSF, MOVSS: FSR2 + z on the register
    s_set_field(word, d.op[0], s_frame_offset_onto(s, *n.operand, rng));
    if (s_frame_destination(d)) // a destination among the plain bytes above FSR2
      s.words[1] = static_cast<uint16_t>(0xF000 | rng() % 0x50);
  }
  if (n.destination && s_frame_destination(d)) {
    s.words[1] = static_cast<uint16_t>(0xF000 | s_frame_offset_onto(s, *n.destination, rng));
    s_set_field(word, d.op[0], rng() % 0x50);
  } else if (n.destination) {
    s.words[1] = static_cast<uint16_t>(0xF000 | n.destination->address);
  }
  s_locate_moves(s, d);
  s.named = n.operand ? n.operand->name : "";
  if (n.destination)
    s.named += std::string(n.operand ? " and " : "") + n.destination->name;
}

// The byte that an access of a data address reaches as the sample starts.
uint32_t s_reached(uint32_t address, const Sample &s) {
  const Indirect *r = s_indirect(address);
  if (!r)
    return address;
  int32_t offset = r->pre + (r->plus_w ? static_cast<int8_t>(s.w) : 0);
  return static_cast<uint32_t>(s.fsr[r->fsr] + offset) & 0xFFF;
}

// The effects of an accessed operand that names an indirect register: it
// reads the pointer (and W for PLUSW) and writes the pointer it steps, by
// `step` added to `steps`.
void s_indirect_effects(uint32_t address, MgEffects &reads, MgEffects &writes, int steps[3]) {
  const Indirect *r = s_indirect(address);
  if (!r)
    return;
  MgEffects pointer = MG_FX_FSR0 << r->fsr;
  reads |= pointer | (r->plus_w ? MgEffects{MG_FX_W} : 0);
  if (r->step)
    writes |= pointer;
  steps[r->fsr] += r->step;
}

// The sample's register values on a core.
void s_set_registers(Core &core, const Sample &s) {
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
}

Outcome s_run(const Sample &s, bool extended) {
  Core core(extended);
  for (uint32_t a = 0; a < s.ram.size(); ++a)
    core.poke(a, s.ram[a]);
  s_set_registers(core, s);
  core.set_shadows(s.shadows);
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
  out.shadows = core.shadows();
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

// Whether two outcomes differ outside the register (none: anywhere), the
// shadow registers counted where `shadows` says.
bool s_differ_elsewhere(const Outcome &a, const Outcome &b, const Reg *r, bool shadows = true) {
  if (a.stop != b.stop || a.pc != b.pc || a.stack != b.stack || a.table != b.table)
    return true;
  if (shadows && a.shadows != b.shadows)
    return true;
  for (uint32_t i = 0; i < Core::kDataSize; ++i) {
    uint8_t mask = 0xFF;
    if (r && i >= r->address && i < r->address + static_cast<uint32_t>(r->bytes))
      mask = static_cast<uint8_t>(i == r->address ? ~r->mask : 0);
    if ((a.data[i] ^ b.data[i]) & mask)
      return true;
  }
  return false;
}

// The effects of the description made concrete for a sample: D as W or F,
// FSRn as the FSR named, and FAST only with s set.
MgEffects s_concrete(MgEffects fx, const Sample &s) {
  if (fx & MG_FX_D)
    fx = (fx & ~MG_FX_D) | (s.d ? MG_FX_F : MG_FX_W);
  if (fx & MG_FX_FSRN)
    fx = (fx & ~MG_FX_FSRN) | (MG_FX_FSR0 << s.fsr_operand);
  if (!s.fast)
    fx &= ~MG_FX_FAST;
  return fx;
}

// The description's token under which a concrete effect of a sample is
// listed: itself, or D, FSRn or FAST (standing for `fast`) that stood for it.
MgEffects s_listed(MgEffects listed, MgEffects fx, MgEffects concrete, MgEffects fast) {
  if (listed & fx)
    return fx;
  if ((listed & MG_FX_D) && (fx & (MG_FX_W | MG_FX_F)) && (concrete & fx))
    return MG_FX_D;
  if ((listed & MG_FX_FSRN) && (fx & (MG_FX_FSR0 | MG_FX_FSR1 | MG_FX_FSR2)) && (concrete & fx))
    return MG_FX_FSRN;
  if ((concrete & MG_FX_FAST) && (fx & fast))
    return MG_FX_FAST;
  return 0;
}

// Data memory as a sample starts, the special function registers included.
std::vector<uint8_t> s_start_data(const Sample &s, bool extended) {
  Core probe(extended);
  s_set_registers(probe, s);
  std::vector<uint8_t> data(Core::kDataSize);
  for (uint32_t a = 0; a < Core::kDataSize; ++a)
    data[a] = a < s.ram.size() ? s.ram[a] : probe.peek(a);
  return data;
}

// A pointer's 12 bits in an outcome's data.
uint16_t s_fsr_value(const std::vector<uint8_t> &data, int n) {
  static const uint32_t low[3] = {kFSR0L, kFSR1L, kFSR2L};
  return static_cast<uint16_t>(data[low[n]] | (data[low[n] + 1] & 0x0F) << 8);
}

// The operand values that the plain samples of an instruction covered.
struct Coverage {
  std::set<int> access, d, fast;
  bool banked = false; // a file operand in a bank that BSR selects
};

void s_check_sample(const MgInstDesc &d, bool extended, const Sample &s, const std::string &at, std::mt19937 &rng,
                    MgEffects &seen_reads, MgEffects &seen_writes, std::set<MgFlow> &seen_flow) {
  Outcome out = s_run(s, extended);
  if (d.flow == MG_FLOW_HALT) {
    EXPECT_NE(out.stop, Stop::Running) << at;
    return;
  }
  // SLEEP falls through once the core wakes, which nothing on the bench
  // makes it do; RESET branches to the reset vector, where the bench has no
  // code: the run ends at both.
  if (d.type == SLEEP || d.type == RESET) {
    EXPECT_EQ(out.stop, d.type == SLEEP ? Stop::Sleep : Stop::Reset) << at;
    return;
  }
  if (d.type == TRET) { // a return from a debugger, which the bench has not
    EXPECT_EQ(out.stop, Stop::IllegalInstruction) << at;
    return;
  }
  ASSERT_EQ(out.stop, Stop::Running) << at;
  MgEffects reads = s_concrete(d.reads, s);
  MgEffects writes = s_concrete(d.writes, s);
  // FAST with s set: a call reads W, STATUS and BSR and writes the shadows;
  // a return reads the shadows and writes W, STATUS and BSR.
  bool save = d.flow == MG_FLOW_CALL, restore = d.flow == MG_FLOW_RETURN;
  MgEffects fast_reads = (reads & MG_FX_FAST) && save ? kShadowed : 0;
  MgEffects fast_writes = (writes & MG_FX_FAST) && restore ? kShadowed : 0;
  bool may_read_shadows = (reads & MG_FX_FAST) && restore;
  bool may_write_shadows = (writes & MG_FX_FAST) && save;
  MgEffects may_read = reads | fast_reads;
  MgEffects may_write = writes | fast_writes;
  // A banked file operand is reached through BSR.
  if (s.access == 1)
    may_read |= MG_FX_BSR;
  // An operand that names an indirect register reaches the byte its pointer
  // gives and has the register's side effects.
  int steps[3] = {};
  uint32_t file = kNone, src = kNone, dst = kNone;
  if (s.file != kNone) {
    file = s_reached(s.file, s);
    s_indirect_effects(s.file, may_read, may_write, steps);
  }
  if (s.src != kNone) {
    src = s_reached(s.src, s);
    s_indirect_effects(s.src, may_read, may_write, steps);
  }
  if (s.dst != kNone && (writes & MG_FX_DST)) {
    dst = s_reached(s.dst, s);
    s_indirect_effects(s.dst, may_read, may_write, steps);
  }

  std::vector<uint8_t> before = s_start_data(s, extended);

  // ---- data bytes: the file operand, the moves' bytes, the byte at FSR2 ----
  std::set<uint32_t> may_write_bytes, may_read_bytes;
  for (const Reg &r : kRegs)
    if (may_write & r.fx)
      for (int i = 0; i < r.bytes; ++i)
        may_write_bytes.insert(r.address + i);
  if (file != kNone) {
    if (writes & MG_FX_F)
      may_write_bytes.insert(file);
    if (reads & MG_FX_F)
      may_read_bytes.insert(file);
    EXPECT_EQ(out.reads[file] > 0, (reads & MG_FX_F) != 0) << at << ": reads the file operand";
    EXPECT_EQ(out.writes[file] > 0, (writes & MG_FX_F) != 0) << at << ": writes the file operand";
    if (out.reads[file] > 0)
      seen_reads |= s_listed(d.reads, MG_FX_F, reads, 0);
    if (out.writes[file] > 0)
      seen_writes |= s_listed(d.writes, MG_FX_F, writes, 0);
  }
  if (src != kNone) {
    may_read_bytes.insert(src);
    EXPECT_EQ(out.reads[src] > 0, (reads & MG_FX_SRC) != 0) << at << ": reads the source";
    if (out.reads[src] > 0)
      seen_reads |= MG_FX_SRC;
  }
  if (dst != kNone) {
    may_write_bytes.insert(dst);
    EXPECT_GT(out.writes[dst], 0u) << at << ": writes the destination";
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
  // Each pointer steps as the indirect registers named say, once per access.
  for (int n = 0; n < 3; ++n) {
    if (!(writes & (MG_FX_FSR0 << n))) {
      EXPECT_EQ(s_fsr_value(out.data, n), (s.fsr[n] + steps[n]) & 0xFFF) << at << ": FSR" << n;
    }
  }

  // ---- registers: writes by change of value, reads by perturbation ----
  for (const Reg &r : kRegs) {
    bool changed = s_reg_value(r, out.data) != s_reg_value(r, before);
    if (changed && !(may_write & r.fx))
      ADD_FAILURE() << at << ": writes " << r.name << ", which the description does not give";
    if (changed)
      seen_writes |= s_listed(d.writes, r.fx, writes, fast_writes);
    // Another value of the register changes what the instruction does: the
    // rest of the state, or the register's own result where it writes it.
    Outcome other = s_run(s_perturbed(s, r, rng), extended);
    bool depends = s_differ_elsewhere(out, other, &r) ||
                   ((may_write & r.fx) && s_reg_value(r, out.data) != s_reg_value(r, other.data));
    if (depends && !(may_read & r.fx))
      ADD_FAILURE() << at << ": depends on " << r.name << ", which the description does not give as read";
    if (depends)
      seen_reads |= s_listed(d.reads, r.fx, reads, fast_reads);
  }

  // ---- the shadow registers ----
  if (out.shadows != s.shadows) {
    EXPECT_TRUE(may_write_shadows) << at << ": writes the shadow registers";
    seen_writes |= MG_FX_FAST;
  }
  if (may_write_shadows) {
    Core::Shadows saved{s.w, s.status, s.bsr};
    EXPECT_EQ(out.shadows, saved) << at << ": saves W, STATUS and BSR";
  }
  if (fast_writes) {
    EXPECT_EQ(out.data[kWREG], s.shadows.w) << at << ": restores W";
    EXPECT_EQ(out.data[kSTATUS], s.shadows.status) << at << ": restores STATUS";
    EXPECT_EQ(out.data[kBSR], s.shadows.bsr) << at << ": restores BSR";
  }
  {
    Sample p = s;
    p.shadows = {static_cast<uint8_t>(s.shadows.w ^ 0x5A), static_cast<uint8_t>(s.shadows.status ^ 0x15),
                 static_cast<uint8_t>(s.shadows.bsr ^ 0x06)};
    Outcome other = s_run(p, extended);
    // Shadows the instruction leaves alone keep their own new values.
    if (s_differ_elsewhere(out, other, nullptr, may_write_shadows)) {
      EXPECT_TRUE(may_read_shadows) << at << ": depends on the shadow registers";
      seen_reads |= MG_FX_FAST;
    }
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

void s_check(const MgInstDesc &d, bool extended) {
  const char *name = getInstName(d.type);
  std::mt19937 rng(0x5EED + d.type);
  MgEffects seen_reads = 0, seen_writes = 0;
  std::set<MgFlow> seen_flow;
  Coverage covered;
  std::vector<Naming> namings = s_namings(d);
  int plain = 24;
  for (int sample = 0; sample < plain + static_cast<int>(namings.size()); ++sample) {
    Sample s = s_sample(d, rng, sample);
    std::string at = std::string(name) + " sample " + std::to_string(sample);
    if (sample >= plain) {
      s_name(s, d, namings[sample - plain], rng, sample);
      at += " naming " + s.named;
    } else {
      covered.access.insert(s.access);
      covered.banked |= s.access == 1 && s.file >= 0x100;
      covered.d.insert(s.d);
      covered.fast.insert(s.fast);
    }
    // What an indirect register adds (W for PLUSW, a pointer) must not count
    // as showing an effect that the description lists.
    MgEffects named_reads = 0, named_writes = 0;
    bool named = sample >= plain;
    s_check_sample(d, extended, s, at, rng, named ? named_reads : seen_reads, named ? named_writes : seen_writes,
                   seen_flow);
  }
  // The samples make each operand bit go both ways.
  if (mgDescOperandIndex(&d, MG_ROLE_ACCESS) >= 0) {
    EXPECT_EQ(covered.access, (std::set<int>{0, 1})) << name << ": access bits sampled";
    EXPECT_TRUE(covered.banked) << name << ": no banked file register sampled";
  }
  if (mgDescOperandIndex(&d, MG_ROLE_DEST) >= 0) {
    EXPECT_EQ(covered.d, (std::set<int>{0, 1})) << name << ": destination bits sampled";
  }
  if (mgDescOperandIndex(&d, MG_ROLE_FAST) >= 0) {
    EXPECT_EQ(covered.fast, (std::set<int>{0, 1})) << name << ": fast bits sampled";
  }
  if (d.flow == MG_FLOW_HALT || d.type == TRET || d.type == SLEEP || d.type == RESET)
    return;
  if (d.flow == MG_FLOW_SKIP || d.flow == MG_FLOW_CONDBRANCH) {
    MgFlow other = d.flow == MG_FLOW_SKIP ? MG_FLOW_SKIP : MG_FLOW_BRANCH;
    EXPECT_EQ(seen_flow, (std::set<MgFlow>{MG_FLOW_NONE, other})) << name << ": flow";
  }
  // Every effect the description gives shows in some sample.
  for (int bit = 0; bit < 32; ++bit) {
    MgEffects fx = 1u << bit;
    if ((d.reads & fx) && !(seen_reads & fx))
      ADD_FAILURE() << name << ": reads effect bit " << bit << " never shows";
    if ((d.writes & fx) && !(seen_writes & fx))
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
