// Instruction-set library: the description of each instruction of the five
// families, generated at build time from the description file
// (device/mginst.insn) together with the pattern tables: encoding, operand
// roles, what it reads and writes, how it changes the flow and which
// relocation types its operands take.
#pragma once

#include <cstddef>
#include <cstdint>

#include "device/mginst.h"

// What an operand of an instruction means.
enum MgRole : uint8_t {
  MG_ROLE_NONE = 0,
  MG_ROLE_FILE,         // f: file register
  MG_ROLE_DEST,         // d: destination bit, 0 for W, 1 for the file register
  MG_ROLE_ACCESS,       // a: access bit, 1 for the bank that BSR selects
  MG_ROLE_BIT,          // b: bit number
  MG_ROLE_LITERAL,      // k: literal
  MG_ROLE_LITERAL_HIGH, // kh: a literal's high bits (LFSR)
  MG_ROLE_RELATIVE,     // n: relative branch target
  MG_ROLE_ABSOLUTE,     // t: absolute target
  MG_ROLE_FSR,          // fsr: FSR number
  MG_ROLE_FAST,         // s: fast (shadow registers) bit
  MG_ROLE_FRAME,        // z: offset in the frame that FSR2 points at
  MG_ROLE_SOURCE,       // src: source data address of a move
  MG_ROLE_DESTINATION,  // dst: destination data address of a move
  MG_ROLE_PAYLOAD,      // w: payload of a second word
  MG_ROLE_PERIPHERAL,   // p: KRHIG peripheral file address
  MG_ROLE_FLAG,         // bit, bits: a flag named only by its position
};

// An operand: its role, the bits hi..lo of the first word that hold it (when
// `field`), and whether the second word carries it or its other bits.
struct MgDescOperand {
  MgRole role;
  bool field;
  bool word2;
  uint8_t hi, lo;
};

// Effects, a bit each, in the sets an instruction reads and writes.
using MgEffects = uint32_t;
enum : MgEffects {
  MG_FX_W = 1u << 0,
  MG_FX_F = 1u << 1, // the file operand
  MG_FX_D = 1u << 2, // the destination: W when d is 0, the file operand when 1
  MG_FX_C = 1u << 3, // STATUS bits
  MG_FX_DC = 1u << 4,
  MG_FX_Z = 1u << 5,
  MG_FX_OV = 1u << 6,
  MG_FX_N = 1u << 7,
  MG_FX_BSR = 1u << 8,
  MG_FX_FSR0 = 1u << 9,
  MG_FX_FSR1 = 1u << 10,
  MG_FX_FSR2 = 1u << 11,
  MG_FX_FSRN = 1u << 12, // the FSR that the fsr operand names
  MG_FX_SRC = 1u << 13,  // the source byte of a move
  MG_FX_DST = 1u << 14,  // the destination byte of a move
  MG_FX_IND2 = 1u << 15, // the byte that FSR2 points at
  MG_FX_TBLPTR = 1u << 16,
  MG_FX_TABLAT = 1u << 17,
  MG_FX_PROD = 1u << 18,
  MG_FX_PCLATH = 1u << 19,
  MG_FX_PCLATU = 1u << 20,
  MG_FX_STK = 1u << 21,    // the return stack
  MG_FX_FAST = 1u << 22,   // W, STATUS and BSR to or from the shadow registers when s is 1
  MG_FX_OPTION = 1u << 23, // the register that OPTION loads from W
  MG_FX_TRIS = 1u << 24,   // the port direction register that TRIS loads from W
  MG_FX_PA = 1u << 25,     // the page bits of STATUS (KRBAS)
  MG_FX_P = 1u << 26,      // the file that KRHIG's p operand names
  MG_FX_IND = 1u << 27,    // the byte at the FSR that KRMEX MOVI_OP or MOVI_OFF chooses
};
constexpr MgEffects MG_FX_STATUS = MG_FX_C | MG_FX_DC | MG_FX_Z | MG_FX_OV | MG_FX_N;

// How an instruction changes the flow.
enum MgFlow : uint8_t {
  MG_FLOW_NONE = 0,   // falls through
  MG_FLOW_SKIP,       // may skip the next instruction
  MG_FLOW_BRANCH,     // always branches
  MG_FLOW_CONDBRANCH, // branches on a STATUS bit
  MG_FLOW_CALL,
  MG_FLOW_RETURN,
  MG_FLOW_HALT, // ends execution
};

struct MgInstDesc {
  InstType type;
  uint16_t value; // opcode bits of the first word
  uint16_t mask;  // bits that the opcode fixes
  uint8_t words;
  uint8_t extended; // extended-set instruction
  MgDescOperand op[3];
  MgEffects reads;
  MgEffects writes;
  MgFlow flow;
  int8_t reloct[3];    // relocation type of operands 1 to 3 in the first word, or -1
  int8_t word2_reloct; // relocation type of the second word, or -1
  int8_t dest;         // index 0 to 2 of the destination-bit operand, or -1
};

// The generated descriptions of each family, in the order of its section of
// the description file, which is its pattern table's order of testing.
extern const MgInstDesc mg_desc_KRMID[];
extern const MgInstDesc mg_desc_KRHIG[];
extern const MgInstDesc mg_desc_KRBAS[];
extern const MgInstDesc mg_desc_KRENH[];
extern const MgInstDesc mg_desc_KRMEX[];
extern const size_t mg_desc_KRMID_count;
extern const size_t mg_desc_KRHIG_count;
extern const size_t mg_desc_KRBAS_count;
extern const size_t mg_desc_KRENH_count;
extern const size_t mg_desc_KRMEX_count;
// Position in mg_desc_<family> of each type 0 to MG_LAST_INST_TYPE, or -1.
extern const int16_t mg_desc_KRMID_index[MG_LAST_INST_TYPE + 1];
extern const int16_t mg_desc_KRHIG_index[MG_LAST_INST_TYPE + 1];
extern const int16_t mg_desc_KRBAS_index[MG_LAST_INST_TYPE + 1];
extern const int16_t mg_desc_KRENH_index[MG_LAST_INST_TYPE + 1];
extern const int16_t mg_desc_KRMEX_index[MG_LAST_INST_TYPE + 1];

// The descriptions and index of each family 1 to 5 (null at 0).
extern const MgInstDesc *const mg_desc_families[_KRMEX + 1];
extern const int16_t *const mg_desc_indexes[_KRMEX + 1];

// Description of a type of a family, or null when the family is not one of
// the five or the type is not one of its instructions. In line: the passes
// ask it for every instruction they look at.
inline const MgInstDesc *mgDescOf(InstType type, InstSet family) {
  if (family < _KRMID || family > _KRMEX || type > MG_LAST_INST_TYPE)
    return nullptr;
  int16_t index = mg_desc_indexes[family][type];
  return index < 0 ? nullptr : &mg_desc_families[family][index];
}

// Index 0 to 2 of the description's operand with `role`, or -1.
int mgDescOperandIndex(const MgInstDesc *desc, MgRole role);

// The effects with the destination (MG_FX_D) resolved by the destination
// bit: W when `d` is 0, the file operand when it is 1.
MgEffects mgDescResolveDest(MgEffects effects, int d);
