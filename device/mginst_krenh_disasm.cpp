// Disassembly of KRENH words: branch targets as byte addresses, two-word
// instructions joined with their second word, and the indexed form of file
// operands when the extended instruction set is in force.
#include "device/mginst_family.h"

#include <cstdio>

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
const char *disasm_KRENH(uint32_t address, uint16_t word, uint16_t next, uint8_t *count, int extended) {
  static char buf[80];
  static char tmp[80];
  const size_t bs = sizeof buf, ts = sizeof tmp;

  const InstType type = getInstType_KRENH(word);
  const uint32_t op1 = getOperandOne_KRENH(word);
  const uint32_t op2 = getOperandTwo_KRENH(word);
  const uint32_t op3 = getOperandThree_KRENH(word);
  const bool second = isOpcodeValid_KRENH(next, extended) && getInstType_KRENH(next) == WORD2;
  const uint32_t w = second ? getOperandOne_KRENH(next) : 0;
  uint8_t words = 1;

  mgDisasmName(type, buf, bs);
  switch (type) {
  case BC:
  case BN:
  case BNC:
  case BNN:
  case BNOV:
  case BNZ:
  case BOV:
  case BZ:
    s_put(buf, bs, tmp, ts, "0x%lx", s_target(address, s_signed(static_cast<uint16_t>(op1), 8)));
    break;
  case BRA:
  case RCALL:
    s_put(buf, bs, tmp, ts, "0x%lx", s_target(address, s_signed(static_cast<uint16_t>(op1), 11)));
    break;
  case CALL:
  case GOTO:
    if (second)
      s_put(buf, bs, tmp, ts, "0x%lx", ((w << 8) | op1) * 2u);
    else
      mgAppend(buf, bs, "???");
    if (type == CALL)
      s_put(buf, bs, tmp, ts, ",0x%lx", op2);
    words = second ? 2 : 1;
    break;
  case LFSR:
    s_put(buf, bs, tmp, ts, "0x%lx", op1);
    if (second)
      s_put(buf, bs, tmp, ts, ",0x%lx", (op2 << 8) | (w & 0xFFu));
    else
      mgAppend(buf, bs, ",???");
    words = second ? 2 : 1;
    break;
  case MOVFF:
  case MOVSF:
  case MOVSS:
    s_put(buf, bs, tmp, ts, type == MOVFF ? "0x%lx" : "[0x%lx]", op1);
    if (!second)
      mgAppend(buf, bs, ",???");
    else if (type == MOVSS)
      s_put(buf, bs, tmp, ts, ",[0x%lx]", w & 0x7Fu);
    else
      s_put(buf, bs, tmp, ts, ",0x%lx", w);
    words = second ? 2 : 1;
    break;
  // byte instructions with destination and bit instructions: f, d or b, a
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
  case BTFSC:
  case BTFSS:
  case BTG:
    if (extended && op1 < 0x60 && op3 == 0) {
      s_put(buf, bs, tmp, ts, "[0x%lx]", op1);
      s_put(buf, bs, tmp, ts, ",0x%lx", op2);
    } else {
      s_put(buf, bs, tmp, ts, "0x%lx", op1);
      s_put(buf, bs, tmp, ts, ",0x%lx", op2);
      s_put(buf, bs, tmp, ts, ",0x%lx", op3);
    }
    break;
  // file instructions without destination: f, a
  case CLRF:
  case CPFSEQ:
  case CPFSGT:
  case CPFSLT:
  case MOVWF:
  case MULWF:
  case NEGF:
  case SETF:
  case TSTFSZ:
    if (extended && op1 < 0x60 && op2 == 0) {
      s_put(buf, bs, tmp, ts, "[0x%lx]", op1);
    } else {
      s_put(buf, bs, tmp, ts, "0x%lx", op1);
      s_put(buf, bs, tmp, ts, ",0x%lx", op2);
    }
    break;
  case ADDFSR:
  case SUBFSR:
    s_put(buf, bs, tmp, ts, "0x%lx", op1);
    s_put(buf, bs, tmp, ts, ",0x%lx", op2);
    break;
  case ADDLW:
  case ADDULNK:
  case ANDLW:
  case IORLW:
  case MOVLB:
  case MOVLW:
  case MULLW:
  case PUSHL:
  case RETFIE:
  case RETLW:
  case RETURN:
  case SUBLW:
  case SUBULNK:
  case WORD2:
  case XORLW:
    s_put(buf, bs, tmp, ts, "0x%lx", op1);
    break;
  default: // the types without operands
    break;
  }
  *count = words;
  return buf;
}
