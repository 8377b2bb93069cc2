// Lays output-code lists out as program words and runs them on the
// simulator.
#include "sim_ocode.h"

#include <stdexcept>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "device/mginst.h"
#include "sim_asm.h"
#include "sim_mathlib.h"
#include "sim_sfr.h"
#include "symbols/symtbl.h"

namespace sim {

namespace {

// One element that takes program words.
struct Item {
  const ocode *oc = nullptr;
  int target = -1; // branches: index of the target item (the count for the end)
  int size = 1;    // words
  uint32_t address = 0;
};

bool s_counted(const ocode *oc) { return oc->type >= OC_INST && oc->type <= OC_BTFBC; }

bool s_pseudo(const ocode *oc) { return oc->type >= OC_BRANCH && oc->type <= OC_BTFBC; }

const char *s_name(const symbol_t *sym) { return sym && sym->name ? sym->name : "(anonymous)"; }

// An instruction that branches by a literal word offset; the code generator
// treats it as a pseudo-branch of distance offset + 1.
bool s_literal_branch_inst(const ocode *oc) {
  if (oc->type != OC_INST)
    return false;
  const inst *ins = oc->data.inst.ins;
  switch (ins->opcode) {
  case BRA:
  case RCALL:
  case BZ:
  case BNZ:
  case BC:
  case BNC:
  case BOV:
  case BNOV:
  case BN:
  case BNN:
    return ins->operand[0].type == LITERAL_OP;
  default:
    return false;
  }
}

// Whether an instruction names its file register by a literal index into
// the stack frame: the literal lies below the access bank's register half
// and the access operand (operand `access`) is 0.
bool s_indexed_operand(const inst *ins) {
  int access = -1;
  switch (ins->opcode) {
  case ADDWF:
  case ADDWFC:
  case ANDWF:
  case COMF:
  case DCFSNZ:
  case DECF:
  case DECFSZ:
  case INCF:
  case INCFSZ:
  case INFSNZ:
  case IORWF:
  case MOVF:
  case RLCF:
  case RLNCF:
  case RRCF:
  case RRNCF:
  case SUBFWB:
  case SUBWF:
  case SUBWFB:
  case SWAPF:
  case XORWF:
  case BCF:
  case BSF:
  case BTG:
  case BTFSC:
  case BTFSS:
    access = 2;
    break;
  case CLRF:
  case SETF:
  case NEGF:
  case MOVWF:
  case MULWF:
  case TSTFSZ:
  case CPFSEQ:
  case CPFSGT:
  case CPFSLT:
    access = 1;
    break;
  default:
    return false;
  }
  const inst_operand &file = ins->operand[0];
  const inst_operand &a = ins->operand[access];
  return file.type == LITERAL_OP && file.data.literal >= 0 && file.data.literal < kAccessSplit &&
         (a.type == NO_OP || (a.type == LITERAL_OP && a.data.literal == 0));
}

// Why the traditional set refuses an element, or null.
const char *s_traditional_refusal(const ocode *oc) {
  if (oc->type == OC_INST && s_indexed_operand(oc->data.inst.ins))
    return "stack-indexed operand in the traditional instruction set";
  if ((oc->type == OC_BTFBS || oc->type == OC_BTFBC) && !ocode_bit_test_on_symbol(oc))
    return "bit test of a frame index in the traditional instruction set";
  return nullptr;
}

bool s_skip_inst(const ocode *oc) {
  if (oc->type != OC_INST)
    return false;
  switch (oc->data.inst.ins->opcode) {
  case BTFSC:
  case BTFSS:
  case CPFSEQ:
  case CPFSGT:
  case CPFSLT:
  case DCFSNZ:
  case DECFSZ:
  case INCFSZ:
  case INFSNZ:
  case TSTFSZ:
    return true;
  default:
    return false;
  }
}

// Machine branch of a conditional pseudo-branch kind and its opposite.
InstType s_condition(int32_t kind, bool opposite) {
  static const InstType plain[] = {BZ, BNZ, BC, BNC, BOV, BNOV, BN, BNN};
  static const InstType reverse[] = {BNZ, BZ, BNC, BC, BNOV, BOV, BNN, BN};
  return (opposite ? reverse : plain)[kind - OC_BZ];
}

// Word offset of a relative branch at `at` to `target`.
int32_t s_offset(uint32_t at, uint32_t target) {
  return (static_cast<int32_t>(target) - static_cast<int32_t>(at + 2)) / 2;
}

bool s_fits(int32_t n, int bits) { return n >= -(1 << (bits - 1)) && n < (1 << (bits - 1)); }

class Assembler {
public:
  Assembler(const ocode *list, uint32_t origin, const SymbolAddresses &symbols,
            const std::map<std::string, uint32_t> &routines, bool extended)
      : list_(list), origin_(origin), symbols_(symbols), routines_(routines), extended_(extended) {}

  OcodeImage run();

private:
  void collect();
  int label_target(const symbol_t *sym, const ocode *label_oc) const;
  void resolve_targets();
  void lay_out();
  void emit(OcodeImage &image);
  void emit_inst(const Item &item, std::vector<uint16_t> &out) const;
  void emit_pseudo(const Item &item, std::vector<uint16_t> &out) const;
  uint32_t symbol_address(const symbol_t *sym) const;
  const SectionPlace &named_section(const symbol_t *sym) const;
  unsigned operand_value(const inst_operand &op, uint32_t at) const;
  uint32_t target_address(int target) const {
    return target < static_cast<int>(items_.size()) ? items_[target].address : end_;
  }

  const ocode *list_;
  uint32_t origin_;
  const SymbolAddresses &symbols_;
  const std::map<std::string, uint32_t> &routines_;
  bool extended_;
  std::vector<Item> items_;
  std::map<const ocode *, int> label_elements_;   // label element -> next item
  std::map<const symbol_t *, int> label_symbols_; // label or function symbol -> next item
  std::map<std::string, int> label_names_;
  uint32_t end_ = 0;
};

// Gathers the counted elements and where each label points.
void Assembler::collect() {
  std::vector<const ocode *> pending;
  auto settle = [&](int index) {
    for (const ocode *oc : pending) {
      label_elements_[oc] = index;
      const symbol_t *sym = oc->type == OC_LABEL ? oc->data.label.sym : oc->data.funct.sym;
      if (sym) {
        label_symbols_[sym] = index;
        if (sym->name)
          label_names_[sym->name] = index;
      }
    }
    pending.clear();
  };
  for (const ocode *oc = list_; oc; oc = oc->next) {
    if (oc->type == OC_LABEL || oc->type == OC_BFUNCT) {
      pending.push_back(oc);
    } else if (s_counted(oc)) {
      settle(static_cast<int>(items_.size()));
      items_.push_back(Item{oc});
    } else if (oc->type > OC_POP_TEMPS || oc->type < 0) {
      throw std::runtime_error("element of unknown kind " + std::to_string(oc->type));
    }
  }
  settle(static_cast<int>(items_.size()));
}

int Assembler::label_target(const symbol_t *sym, const ocode *label_oc) const {
  if (label_oc) {
    auto it = label_elements_.find(label_oc);
    if (it != label_elements_.end())
      return it->second;
    throw std::runtime_error("branch to a label element outside the list");
  }
  auto it = label_symbols_.find(sym);
  if (it != label_symbols_.end())
    return it->second;
  if (sym && sym->name) {
    auto named = label_names_.find(sym->name);
    if (named != label_names_.end())
      return named->second;
  }
  throw std::runtime_error(std::string("branch to label ") + s_name(sym) + " outside the list");
}

// Targets of the pseudo-branches and of branch instructions with literal
// word offsets, as item indexes.
void Assembler::resolve_targets() {
  const int count = static_cast<int>(items_.size());
  for (int i = 0; i < count; ++i) {
    Item &item = items_[i];
    const ocode *oc = item.oc;
    int64_t target = -1;
    if (s_literal_branch_inst(oc)) {
      target = int64_t{i} + oc->data.inst.ins->operand[0].data.literal + 1;
    } else if (s_pseudo(oc)) {
      switch (oc->data.branch.type) {
      case LITERAL_BRANCH:
        target = int64_t{i} + oc->data.branch.literal;
        break;
      case SYMBOL_BRANCH:
        target = label_target(oc->data.branch.label, nullptr);
        break;
      case LABEL_BRANCH:
        target = label_target(nullptr, oc->data.branch.label_oc);
        break;
      default:
        throw std::runtime_error("block branches of the optimizer cannot be run");
      }
    } else {
      continue;
    }
    if (target < 0 || target > count)
      throw std::runtime_error("branch of element " + std::to_string(i) + " leaves the list");
    item.target = static_cast<int>(target);
  }
}

// Sizes of the pseudo-branches by the distance they must reach; sizes only
// grow, so the loop ends.
void Assembler::lay_out() {
  for (bool changed = true; changed;) {
    changed = false;
    uint32_t address = origin_;
    for (Item &item : items_) {
      item.address = address;
      address += 2 * item.size;
    }
    end_ = address;
    for (Item &item : items_) {
      if (!s_pseudo(item.oc))
        continue;
      uint32_t target = target_address(item.target);
      int size = 1;
      switch (item.oc->type) {
      case OC_BRANCH:
        size = s_fits(s_offset(item.address, target), 11) ? 1 : 2;
        break;
      case OC_BTFBS:
      case OC_BTFBC:
        size = s_fits(s_offset(item.address + 2, target), 11) ? 2 : 3;
        break;
      default:
        size = s_fits(s_offset(item.address, target), 8)        ? 1
               : s_fits(s_offset(item.address + 2, target), 11) ? 2
                                                                : 3;
        break;
      }
      if (size > item.size) {
        item.size = size;
        changed = true;
      }
    }
  }
  for (size_t i = 1; i < items_.size(); ++i) {
    if (items_[i].size > 1 && s_pseudo(items_[i].oc) && s_skip_inst(items_[i - 1].oc))
      throw std::runtime_error("a skip stands before a pseudo-branch of " + std::to_string(items_[i].size) +
                               " words");
  }
}

uint32_t Assembler::symbol_address(const symbol_t *sym) const {
  if (!sym)
    throw std::runtime_error("symbol operand without a symbol");
  auto label = label_symbols_.find(sym);
  if (label != label_symbols_.end())
    return target_address(label->second);
  std::string name = s_name(sym);
  if (auto reg = register_address(name))
    return *reg;
  for (const auto *table : {&symbols_.data, &symbols_.program, &routines_}) {
    auto it = table->find(name);
    if (it != table->end())
      return it->second;
  }
  auto named = label_names_.find(name);
  if (named != label_names_.end())
    return target_address(named->second);
  if (!name.empty() && name[0] == '.' && symbols_.sections.count(name.substr(1)))
    return symbols_.sections.at(name.substr(1)).address;
  throw std::runtime_error("no address for symbol " + name);
}

// The section that a section-size or section-end operand names.
const SectionPlace &Assembler::named_section(const symbol_t *sym) const {
  std::string name = s_name(sym);
  auto it = name.size() > 1 && name[0] == '.' ? symbols_.sections.find(name.substr(1)) : symbols_.sections.end();
  if (it == symbols_.sections.end())
    throw std::runtime_error("no section named by " + name);
  return it->second;
}

// The field value of an operand: a literal as it stands, a symbol by its
// relocation type (the part of the address the field takes).
unsigned Assembler::operand_value(const inst_operand &op, uint32_t at) const {
  if (op.type == LITERAL_OP)
    return static_cast<unsigned>(op.data.literal);
  switch (op.reloct) {
  case RELOCT_SCNSIZE_LOW:
  case RELOCT_SCNSIZE_HIGH:
  case RELOCT_SCNSIZE_UPPER: {
    uint32_t size = named_section(op.data.symbol.sym).size + static_cast<uint32_t>(op.offset);
    return (size >> (8 * (op.reloct - RELOCT_SCNSIZE_LOW))) & 0xFF;
  }
  case RELOCT_SCNEND_LOW:
  case RELOCT_SCNEND_HIGH:
  case RELOCT_SCNEND_UPPER:
  case RELOCT_SCNEND_LFSR_1:
  case RELOCT_SCNEND_LFSR_2: {
    const SectionPlace &section = named_section(op.data.symbol.sym);
    uint32_t end = section.address + section.size - 1 + static_cast<uint32_t>(op.offset);
    if (op.reloct == RELOCT_SCNEND_LFSR_1)
      return (end >> 8) & 0x0F;
    if (op.reloct == RELOCT_SCNEND_LFSR_2)
      return end & 0xFF;
    return (end >> (8 * (op.reloct - RELOCT_SCNEND_LOW))) & 0xFF;
  }
  default:
    break;
  }
  uint32_t value = symbol_address(op.data.symbol.sym) + static_cast<uint32_t>(op.offset);
  switch (op.reloct) {
  case RELOCT_FILE:
  case RELOCT_LOW:
    return value & 0xFF;
  case RELOCT_HIGH:
  case RELOCT_MOVLB:
    return (value >> 8) & 0xFF;
  case RELOCT_UPPER:
    return (value >> 16) & 0xFF;
  case RELOCT_CALL:
  case RELOCT_GOTO:
    return (value >> 1) & 0xFF;
  case RELOCT_WORD2:
    return (value >> 9) & 0xFFF;
  case RELOCT_MOVFF_SRC:
  case RELOCT_MOVFF_DST:
    return value & 0xFFF;
  case RELOCT_LFSR_1:
    return (value >> 8) & 0x0F;
  case RELOCT_LFSR_2:
    return value & 0xFF;
  case RELOCT_RCALL:
  case RELOCT_CONDBRA:
    return static_cast<unsigned>(s_offset(at, value));
  default:
    throw std::runtime_error("relocation type " + std::to_string(op.reloct) + " of " +
                             s_name(op.data.symbol.sym) + " is not supported");
  }
}

void Assembler::emit_inst(const Item &item, std::vector<uint16_t> &out) const {
  const inst *ins = item.oc->data.inst.ins;
  uint16_t word = 0;
  setInstType(&word, static_cast<InstType>(ins->opcode), _KRENH);
  if (s_literal_branch_inst(item.oc)) {
    int32_t n = s_offset(item.address, target_address(item.target));
    int bits = ins->opcode == BRA || ins->opcode == RCALL ? 11 : 8;
    if (!s_fits(n, bits))
      throw std::runtime_error("literal branch out of reach after layout");
    setOperandOne(&word, static_cast<unsigned>(n), _KRENH);
  } else {
    for (int i = 0; i < 3; ++i) {
      const inst_operand &op = ins->operand[i];
      if (op.type == 0 || (op.type == SYMBOL_OP && op.reloct == -1))
        continue;
      unsigned value = operand_value(op, item.address);
      if (i == 0)
        setOperandOne(&word, value, _KRENH);
      else if (i == 1)
        setOperandTwo(&word, value, _KRENH);
      else
        setOperandThree(&word, value, _KRENH);
    }
  }
  out.push_back(word);
}

// The machine form of a pseudo-branch: one branch when it reaches, else a
// branch on the opposite condition over BRA or GOTO; a bit test is the
// opposite skip before BRA or GOTO.
void Assembler::emit_pseudo(const Item &item, std::vector<uint16_t> &out) const {
  const ocode *oc = item.oc;
  uint32_t target = target_address(item.target);
  auto jump_at = [&](uint32_t at, int size) {
    if (size == 1) {
      out.push_back(encode(BRA, static_cast<unsigned>(s_offset(at, target))));
    } else {
      out.push_back(encode(GOTO, (target >> 1) & 0xFF));
      out.push_back(encode(WORD2, (target >> 9) & 0xFFF));
    }
  };
  switch (oc->type) {
  case OC_BRANCH:
    jump_at(item.address, item.size);
    break;
  case OC_BTFBS:
  case OC_BTFBC: {
    const auto &test = oc->data.branch.data;
    InstType skip = oc->type == OC_BTFBS ? BTFSC : BTFSS;
    if (!ocode_bit_test_on_symbol(oc)) {
#if KR_EXTENDED_MODE
      out.push_back(encode(skip, test.idx & 0xFF, test.bit & 7, 0));
#endif
    } else {
      uint32_t address = symbol_address(test.sym) + static_cast<uint32_t>(test.offset);
      out.push_back(encode(skip, address & 0xFF, test.bit & 7, test.banked ? 1 : 0));
    }
    jump_at(item.address + 2, item.size - 1);
    break;
  }
  default:
    if (item.size == 1) {
      out.push_back(encode(s_condition(oc->type, false), static_cast<unsigned>(s_offset(item.address, target))));
    } else {
      out.push_back(encode(s_condition(oc->type, true), static_cast<unsigned>(item.size - 1)));
      jump_at(item.address + 2, item.size - 1);
    }
    break;
  }
}

void Assembler::emit(OcodeImage &image) {
  image.origin = origin_;
  for (const Item &item : items_) {
    if (s_pseudo(item.oc))
      emit_pseudo(item, image.words);
    else
      emit_inst(item, image.words);
    image.element_address[item.oc] = item.address;
    if (!extended_) {
      if (const char *reason = s_traditional_refusal(item.oc))
        image.refused[item.address] = reason;
    }
  }
  image.words.push_back(encode(RETURN, 0));
  for (const auto &[name, index] : label_names_)
    image.labels[name] = target_address(index);
}

OcodeImage Assembler::run() {
  collect();
  resolve_targets();
  lay_out();
  OcodeImage image;
  emit(image);
  return image;
}

} // namespace

const ocode *OcodeImage::element_at(uint32_t address) const {
  const ocode *found = nullptr;
  uint32_t best = 0;
  for (const auto &[oc, at] : element_address) {
    if (at <= address && at >= best) {
      best = at;
      found = oc;
    }
  }
  return found;
}

OcodeImage assemble_ocode(const ocode *list, uint32_t origin, const SymbolAddresses &symbols,
                          const std::map<std::string, uint32_t> &routines, bool extended) {
  return Assembler(list, origin, symbols, routines, extended).run();
}

OcodeBench::OcodeBench(bool extended, uint32_t junk_seed) : core_(extended) {
  routines_ = install_math_traps(core_, kRoutines, junk_seed);
  symbols_.data["__RETVAL0"] = CallSetup{}.retval;
  // The traditional build's math library works in its register block.
  if (!extended) {
    for (const auto &[name, address] : math_register_addresses())
      symbols_.data[name] = address;
    symbols_.sections["MATH_DATA"] = {kMathData, kMathDataSize};
  }
}

// Lays the list out at kOrigin and loads it with the refusals of the mode.
void OcodeBench::load(const ocode *list) {
  image_ = assemble_ocode(list, kOrigin, symbols_, routines_, core_.extended());
  core_.load_words(kOrigin, image_.words);
  core_.clear_refusals();
  for (const auto &[address, reason] : image_.refused)
    core_.refuse(address, reason);
}

RunResult OcodeBench::run(const ocode *list, uint64_t limit) {
  load(list);
  return core_.call(kOrigin, limit);
}

CallResult OcodeBench::call(const ocode *list, const std::string &function,
                            const std::vector<Argument> &arguments, int result_bytes, uint64_t limit) {
  load(list);
  auto entry = image_.labels.find(function);
  if (entry == image_.labels.end())
    throw std::runtime_error("no function " + function + " in the list");
  CallSetup setup;
  setup.retval = symbols_.data.at("__RETVAL0");
  setup.limit = limit;
  setup.mode = core_.extended() ? Mode::extended : Mode::traditional;
  return call_function(core_, entry->second, arguments, result_bytes, setup);
}

} // namespace sim
