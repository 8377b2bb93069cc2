// Disassembly of KRENH words: branch targets as byte addresses, two-word
// instructions joined with their second word, and the indexed form of file
// operands when the extended instruction set is in force.
#include "device/mginst_family.h"

#include <cstdio>

#include "device/mginst_desc.h"

// Appends one formatted value to buf through tmp. Only the formats below
// reach here, each with one value.
static void s_put(char *buf, size_t bufsize, char *tmp, size_t tmpsize, const char *format, uint32_t value) {
  std::snprintf(tmp, tmpsize, format, static_cast<unsigned long>(value));
  mgAppend(buf, bufsize, tmp);
}

// Value of the low `bits` bits of field read as a two's complement number.
static int32_t s_signed(uint16_t field, int bits) {
  int32_t v = field & ((1 << bits) - 1);
  return v >= (1 << (bits - 1)) ? v - (1 << bits) : v;
}

// Branch target: the word after the branch plus the offset in words, kept to
// 32 bits so that a target below 0 shows as its 32-bit two's complement.
static uint32_t s_target(uint32_t address, int32_t offset) {
  return address + 2u + 2u * static_cast<uint32_t>(offset);
}

// Text of the KRENH instruction in `word` at byte address `address`; `next`
// is the following word, which two-word instructions take as their second.
// Each operand prints by its role, comma-separated: relative targets as the
// byte address they reach, the operand that the second word completes
// joined with it (??? without a second word), and a file operand below 0x60
// with a clear access bit, when the extended set is in force, in its
// indexed form [f] without the access bit.
const char *disasm_KRENH(uint32_t address, uint16_t word, uint16_t next, uint8_t *count, int extended) {
  static char buf[80];
  static char tmp[80];
  const size_t bs = sizeof buf, ts = sizeof tmp;

  const InstType type = getInstType_KRENH(word);
  const MgInstDesc &desc = mgDescChecked(type, _KRENH);
  const bool second = isOpcodeValid_KRENH(next, extended) && getInstType_KRENH(next) == WORD2;
  const uint32_t w = second ? getOperandOne_KRENH(next) : 0;
  uint32_t op[3];
  for (int i = 0; i < 3; ++i)
    op[i] = mgGetOperand(mg_table_KRENH, word, i);
  const int file = mgDescOperandIndex(&desc, MG_ROLE_FILE);
  const int access = mgDescOperandIndex(&desc, MG_ROLE_ACCESS);
  const bool indexed = extended && file >= 0 && access >= 0 && op[file] < 0x60 && op[access] == 0;

  mgDisasmName(type, buf, bs);
  const char *sep = "";
  for (int i = 0; i < 3; ++i) {
    const MgDescOperand &o = desc.op[i];
    if (o.role == MG_ROLE_NONE || (indexed && i == access))
      continue;
    mgAppend(buf, bs, sep);
    sep = ",";
    if (o.word2 && !second) {
      mgAppend(buf, bs, "???");
      continue;
    }
    const int bits = o.hi - o.lo + 1;
    switch (o.role) {
    case MG_ROLE_RELATIVE:
      s_put(buf, bs, tmp, ts, "0x%lx", s_target(address, s_signed(static_cast<uint16_t>(op[i]), bits)));
      break;
    case MG_ROLE_ABSOLUTE: // a word address: its low bits here, the rest in the second word
      s_put(buf, bs, tmp, ts, "0x%lx", ((w << bits) | op[i]) * 2u);
      break;
    case MG_ROLE_LITERAL_HIGH: // the literal's high bits here, its low byte in the second word
      s_put(buf, bs, tmp, ts, "0x%lx", (op[i] << 8) | (w & 0xFFu));
      break;
    case MG_ROLE_FILE:
      s_put(buf, bs, tmp, ts, indexed ? "[0x%lx]" : "0x%lx", op[i]);
      break;
    case MG_ROLE_FRAME: // a frame offset has seven bits, in either word
      s_put(buf, bs, tmp, ts, "[0x%lx]", o.field ? op[i] : w & 0x7Fu);
      break;
    case MG_ROLE_DESTINATION:
      s_put(buf, bs, tmp, ts, "0x%lx", w);
      break;
    default:
      s_put(buf, bs, tmp, ts, "0x%lx", op[i]);
      break;
    }
  }
  *count = desc.words == 2 && second ? 2 : 1;
  return buf;
}
