// The sweep harness for rule actions on the simulator.
#include "sweep_harness.h"

#include <array>
#include <map>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "symbols/symtbl.h"

using oc = operand_class;

void SweepTest::SetUp() {
  ActionSimTest::SetUp();
  address_symbol = make_variable("adr", FAR_RANGE);
  bench->symbols().data["adr"] = kSweepAddress;
}

uint32_t SweepTest::home(size_t k) const {
  switch (kids_.at(k).where) {
  case oc::ram8:
    return kNearSrc + static_cast<uint32_t>(k);
  case oc::ram16:
    return kFarSrc + static_cast<uint32_t>(k);
  case oc::stk:
    return kFrame + 4 + static_cast<uint32_t>(k);
  case oc::fsr0:
    return kFsr0Data;
  case oc::marg:
    return kSweepPushed;
  case oc::wreg:
    return kSweepW;
  default:
    return 0;
  }
}

// The code of a kid that loads the register pair or triple at `low` with
// `address`, byte by byte through W.
static ocode *s_load_pointer(symbol_t *low, int bytes, uint32_t address) {
  code_list code{1, "sweep.c"};
  for (int i = 0; i < bytes; i++) {
    code.add(ikr_MOVLW(static_cast<int32_t>((address >> (8 * i)) & 0xFF)));
    code.add(ikr_MOVWF(low, i));
  }
  return code.list;
}

bool SweepTest::prepare(int rule, pcodell_t *node, const std::vector<sweep_kid> &kids) {
  kids_ = kids;
  action_records in;
  int k = 0;
  for (size_t i = 0; i < kids.size(); i++) {
    const sweep_kid &kid = kids[i];
    if (kid.where == oc::zero)
      continue;
    attrib_record &r = in.kid[k++];
    switch (kid.where) {
    case oc::ram8:
      r.loc = {near_src, static_cast<int32_t>(i)};
      break;
    case oc::ram16:
      r.loc = {far_src, static_cast<int32_t>(i)};
      break;
    case oc::stk:
      r.loc = {nullptr, 4 + static_cast<int32_t>(i)};
      break;
    case oc::fsr0:
      r.loc = {INDF0sym, 0};
      r.ilist = s_load_pointer(FSR0Lsym, 2, kFsr0Data);
      break;
    case oc::tblptr:
      r.ilist = s_load_pointer(TBLPTRLsym, 3, kRom);
      break;
    case oc::marg:
      r.ilist = okrMovFFX(1, near_src, 8, POSTINC1sym, 0, 1, "sweep.c");
      break;
    case oc::wreg:
      r.ilist = objInst(ikr_opWF(MOVF, near_src, 10, 0), 1, "sweep.c");
      break;
    case oc::gcnst:
      r.gcnst.type = kid.kind;
      r.gcnst.offset = 0;
      if (kid.kind == RELOC_CONST) {
        r.gcnst.value = gcnst_symbol(address_symbol);
        bench->symbols().data["adr"] = kSweepAddress + (static_cast<uint32_t>(kid.constant) & 0xFF);
      } else {
        r.gcnst.value = gcnst_int(kid.constant);
      }
      break;
    default:
      break;
    }
  }
  clear_stack_events();
  stk_analysis_flag = 1;
  ocode *code = run_action(2, rule, node, in).own.ilist;
  stk_analysis_flag = 0;
  events = stack_events();
  clear_stack_events();
  start();
  return run(code);
}

sweep_outcome SweepTest::sweep(const std::vector<uint8_t> &values, bool carry, bool watch) {
  sim::Core &core = bench->core();
  for (size_t k = 0; k < kids_.size() && k < values.size(); k++) {
    if (kids_[k].where == oc::tblptr)
      core.write_program_byte(kRom, values[k]);
    else if (uint32_t at = home(k))
      core.poke(at, values[k]);
  }
  // The byte a pushed argument goes to already holds it, so that only the
  // compare's own writes show.
  core.poke(kScratch, core.peek(kSweepPushed));
  core.set_fsr(0, static_cast<uint16_t>(kFsr0Data + 8));
  core.set_fsr(1, kScratch);
  core.set_fsr(2, kFrame);
  core.set_tblptr(kRom + 8);
  core.set_bsr(static_cast<uint8_t>(rng() % 16));
  core.set_w(static_cast<uint8_t>(rng()));
  core.set_status(static_cast<uint8_t>((rng() & 0x1E) | (carry ? 1 : 0)));
  constexpr uint32_t kSpecial = 0xF80;
  static std::array<uint8_t, kSpecial> before;
  if (watch)
    for (uint32_t a = 0; a < kSpecial; a++)
      before[a] = core.peek(a);
  sim::RunResult r = core.call(sim::OcodeBench::kOrigin);
  sweep_outcome out;
  out.returned = r.stop == sim::Stop::Returned;
  EXPECT_TRUE(out.returned) << sim::stop_name(r.stop) << " " << r.detail;
  out.status = core.status();
  out.w = core.w();
  out.fsr0 = core.fsr(0);
  out.fsr1 = core.fsr(1);
  out.tblptr = core.tblptr();
  if (watch)
    for (uint32_t a = 0; a < kSpecial; a++)
      if (core.peek(a) != before[a])
        out.changed.push_back({a, before[a], core.peek(a)});
  return out;
}

std::vector<sweep_kid> pattern_kids(int rule) {
  static const std::map<std::string, operand_class> classes = {
      {"v8ram8", oc::ram8}, {"s8ram8", oc::ram8}, {"v8ram16", oc::ram16}, {"v8stk_i", oc::stk},
      {"rv8fsr0", oc::fsr0}, {"rv8tblptr", oc::tblptr}, {"marg8", oc::marg}, {"wreg", oc::wreg},
      {"gcnst", oc::gcnst}, {"I_CNST8", oc::zero}};
  std::string text = _string[rule];
  std::string operands = text.substr(text.find('(') + 1);
  operands.pop_back();
  size_t comma = operands.find(',');
  if (comma == std::string::npos)
    return {{classes.at(operands)}};
  return {{classes.at(operands.substr(0, comma))}, {classes.at(operands.substr(comma + 1))}};
}

const char *class_name(operand_class where) {
  static const char *const names[] = {"ram8", "ram16", "stk", "fsr0", "tblptr",
                                      "marg", "wreg",  "gcnst", "zero"};
  return names[static_cast<int>(where)];
}
