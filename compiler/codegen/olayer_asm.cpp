// Emit layer: the conversion of an in-line assembly block into code.
#include "codegen/olayer.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "common/cerror.h"
#include "device/mginst.h"
#include "front/pcodehl.h"
#include "target/target.h"

// Whether the instruction has an operand at library index 0, 1 or 2.
static int s_has_operand(InstType type, InstSet set, int index) {
  switch (index) {
  case 0:
    return hasOperandOne(type, set);
  case 1:
    return hasOperandTwo(type, set);
  default:
    return hasOperandThree(type, set);
  }
}

// Converts the operands of one instruction item into `ins`; returns false
// when their count does not fit the instruction (error 1251 posted).
static bool s_convert_operands(const ilist *item, inst *ins, InstType type, InstSet set) {
  static const char *const position_names[] = {"one", "two", "three"};
  const operandhl *op = item->operands;
  int index = 0;
  for (; index < 3 && op && s_has_operand(type, set, index); index++, op = op->next) {
    inst_operand &dst = ins->operand[index];
    if (!op->symbol) {
      dst.type = LITERAL_OP;
      dst.data.literal = op->value;
      continue;
    }
    int reloct = getOperandReloct(type, set, index);
    if (reloct == -1) {
      // The second word may carry this operand's relocation instead.
      bool carried_by_word2 = index == 1 && hasWord2(type, set) && getWord2Arg(type, set) == 2 &&
                              getWord2Reloct(type, set) != -1;
      if (!carried_by_word2) {
        post_error(MSG_OPERAND_NOT_LITERAL, item->text, position_names[index]);
        dst.type = LITERAL_OP;
        dst.data.literal = 0;
        continue;
      }
    }
    dst.type = SYMBOL_OP;
    dst.data.symbol.sym = op->symbol;
    dst.offset = op->value;
    dst.reloct = static_cast<int16_t>(reloct);
  }
  bool missing = index < 3 && !op && s_has_operand(type, set, index);
  bool extra = op != nullptr; // an operand where the instruction has none, or a fourth
  if (missing || extra) {
    post_error(MSG_OPERAND_COUNT_MISMATCH, item->text);
    return false;
  }
  return true;
}

// The second word of a two-word instruction; splits a literal operand
// between the two words as the encodings hold it.
static inst *s_second_word(inst *first, InstType type, InstSet set) {
  int arg = getWord2Arg(type, set);
  if (arg < 1 || arg > 3)
    KR_ASSERT(0);
  inst *second = inst_create();
  second->opcode = WORD2;
  second->is_inline = 1;
  inst_operand &source = first->operand[arg - 1];
  second->operand[0] = source;
  if (source.type == SYMBOL_OP) {
    second->operand[0].reloct = static_cast<int16_t>(getWord2Reloct(type, set));
  } else if (source.type == LITERAL_OP) {
    int32_t value = source.data.literal;
    const MgInstDesc *desc = ikr_desc(type);
    const MgDescOperand &split = desc->op[arg - 1];
    int first_bits = split.hi - split.lo + 1;
    if (split.field && split.word2 && split.role == MG_ROLE_LITERAL_HIGH) {
      // The second word holds the low byte, the first the bits above it.
      second->operand[0].data.literal = value & 0xFF;
      source.data.literal = (value >> 8) & ((1 << first_bits) - 1);
    } else if (split.field && split.word2 && split.role == MG_ROLE_ABSOLUTE) {
      // A literal program address is written as a byte address: the first
      // word holds the low bits of the word address, the second the rest.
      source.data.literal = value >> 1;
      second->operand[0].data.literal = (value >> 1) >> first_bits;
    }
  }
  return second;
}

// Whether in-line assembly may use the extended instructions: only the
// extended build knows them (the traditional build reports them as invalid
// for the part and has no ADDULNK or SUBULNK to fold into).
#if KR_EXTENDED_MODE
constexpr int s_extended_instructions = 1;
#else
constexpr int s_extended_instructions = 0;
#endif

// An instruction on an FSR number whose first word decodes as another
// instruction, which fixes the number in its opcode bits, becomes that one,
// the number dropped: ADDFSR and SUBFSR on FSR 3 are the return forms
// ADDULNK and SUBULNK.
static void s_fold_ulnk(inst *ins) {
  const MgInstDesc *desc = ikr_desc(ins->opcode);
  if (desc == nullptr || desc->op[0].role != MG_ROLE_FSR || !desc->op[0].field)
    return;
  KR_ASSERT(ins->operand[0].type == LITERAL_OP);
  const MgDescOperand &fsr = desc->op[0];
  uint32_t width = static_cast<uint32_t>(fsr.hi - fsr.lo + 1);
  uint32_t number = static_cast<uint32_t>(ins->operand[0].data.literal) & ((1u << width) - 1);
  uint16_t word = static_cast<uint16_t>(desc->value | (number << fsr.lo));
  const MgInstDesc *other = ikr_desc(getInstType(word, _KRENH));
  if (other == nullptr || other == desc || other->op[0].role == MG_ROLE_FSR)
    return;
  ins->opcode = static_cast<int32_t>(other->type);
  ins->operand[0] = ins->operand[1];
  ins->operand[1] = inst_operand{};
}

ocode *objInlineAssembly(ilist *items) {
  ocode *result = nullptr;
  // The block's end, so that each line is added without a walk of the lines before it.
  ocode *last = nullptr;
  for (ilist *item = items; item; item = item->next) {
    pos_set_line(item->line);
    if (item->file != nullptr)
      pos_set_file(item->file);
    if (item->type != INST_HINST) {
      KR_ASSERT(item->type == LABEL_HINST);
      result = objAppendAt(result, &last, objLabel(item->label, item->line, item->file));
      continue;
    }
    const tgt_part &target = gen_target();
    InstSet set = target.inst_set;
    InstType type = 0;
    if (!mnemonic2type(item->text, &type, set, s_extended_instructions)) {
      post_error(MSG_INVALID_OPCODE, item->text, target.name.c_str());
      continue;
    }
    inst *ins = inst_create();
    ins->is_inline = 1;
    ins->opcode = static_cast<int32_t>(type);
    if (!s_convert_operands(item, ins, type, set)) {
      inst_free(ins);
      continue;
    }
    result = objAppendAt(result, &last, objInst(ins, item->line, item->file));
    if (hasWord2(type, set))
      result = objAppendAt(result, &last, objInst(s_second_word(ins, type, set), item->line, item->file));
    if (s_extended_instructions)
      s_fold_ulnk(ins);
  }
  return result;
}
