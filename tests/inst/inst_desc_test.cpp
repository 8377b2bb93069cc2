// The generated instruction descriptions against the library: each family's
// descriptions match its pattern rows one for one; each KRENH description
// encodes and decodes as the library does, names the operands that the
// pattern rows have in the same fields, and covers every word the family
// decodes.
#include <gtest/gtest.h>

#include <set>

#include "device/mginst_desc.h"
#include "device/mginst_family.h"

namespace {

uint16_t s_bits(int hi, int lo) { return static_cast<uint16_t>(((1u << (hi - lo + 1)) - 1u) << lo); }

struct FamilyDescs {
  InstSet family;
  const MgInstDesc *descs;
  size_t count;
};

const FamilyDescs kFamilies[] = {
    {_KRMID, mg_desc_KRMID, mg_desc_KRMID_count}, {_KRHIG, mg_desc_KRHIG, mg_desc_KRHIG_count},
    {_KRBAS, mg_desc_KRBAS, mg_desc_KRBAS_count}, {_KRENH, mg_desc_KRENH, mg_desc_KRENH_count},
    {_KRMEX, mg_desc_KRMEX, mg_desc_KRMEX_count},
};

// Each family's descriptions and pattern rows come from the same lines: one
// description per row, in the row's place, with the row's bits and fields.
TEST(InstDesc, OneDescriptionPerPatternRow) {
  for (const FamilyDescs &fd : kFamilies) {
    const MgTable &t = mgTable(fd.family);
    ASSERT_EQ(fd.count, t.count) << fd.family;
    for (size_t i = 0; i < t.count; ++i) {
      const MgPattern &p = t.patterns[i];
      const MgInstDesc &d = fd.descs[i];
      const char *name = getInstName(p.type);
      EXPECT_EQ(d.type, p.type) << fd.family << " row " << i;
      EXPECT_EQ(mgDescOf(p.type, fd.family), &d) << fd.family << " " << name;
      EXPECT_EQ(d.value, p.value) << fd.family << " " << name;
      EXPECT_EQ(d.mask, p.mask) << fd.family << " " << name;
      EXPECT_EQ(d.extended, p.extended) << fd.family << " " << name;
      EXPECT_EQ(d.dest, mgDescOperandIndex(&d, MG_ROLE_DEST)) << fd.family << " " << name;
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(d.op[k].role != MG_ROLE_NONE, p.op[k].kind != MG_NONE) << fd.family << " " << name << " " << k;
        EXPECT_EQ(d.op[k].field, p.op[k].kind == MG_FIELD) << fd.family << " " << name << " " << k;
      }
      // Second words and relocation types, which the library answers from
      // the descriptions, stay within what the family's words can carry.
      EXPECT_EQ(hasWord2(p.type, fd.family), d.words == 2 ? 1 : 0) << fd.family << " " << name;
      if (fd.family != _KRENH) {
        EXPECT_EQ(d.words, 1) << fd.family << " " << name;
        EXPECT_EQ(d.word2_reloct, -1) << fd.family << " " << name;
      }
    }
  }
  EXPECT_EQ(mgDescOf(BC, _KRMID), nullptr);
  EXPECT_EQ(mgDescOf(MOVF, _KRMID)->type, MOVF);
  EXPECT_EQ(mgDescOf(BANKSEL, _KRENH), nullptr);
  EXPECT_EQ(mgDescOf(MOVF, _KRENH)->type, MOVF);
  EXPECT_EQ(mgDescOf(MOVF, 0), nullptr);
  EXPECT_EQ(mgDescOf(MOVF, 6), nullptr);
}

// KRENH's descriptions are checked on the bench. An instruction that an
// older family shares with it changes the flow in the same way and reads W
// exactly when the KRENH one does; their other effects differ by core (the
// STATUS bits each has, KRHIG's d bit that writes W as well as the file).
TEST(InstDesc, SharedInstructionsAgreeWithKrenh) {
  size_t shared = 0;
  for (const FamilyDescs &fd : kFamilies) {
    if (fd.family == _KRENH)
      continue;
    for (size_t i = 0; i < fd.count; ++i) {
      const MgInstDesc &d = fd.descs[i];
      const MgInstDesc *enh = mgDescOf(d.type, _KRENH);
      if (enh == nullptr)
        continue;
      ++shared;
      EXPECT_EQ(d.flow, enh->flow) << fd.family << " " << getInstName(d.type);
      EXPECT_EQ((d.reads & MG_FX_W) != 0, (enh->reads & MG_FX_W) != 0) << fd.family << " " << getInstName(d.type);
    }
  }
  EXPECT_GT(shared, 100u);
}

TEST(InstDesc, EncodingAgreesWithTheLibrary) {
  for (size_t i = 0; i < mg_desc_KRENH_count; ++i) {
    const MgInstDesc &d = mg_desc_KRENH[i];
    const char *name = getInstName(d.type);
    EXPECT_EQ(getInstType(d.value, _KRENH), d.type) << name;
    uint16_t word = 0;
    setInstType(&word, d.type, _KRENH);
    EXPECT_EQ(word, d.value) << name;
    // Every bit outside the mask is free: the type stays whatever they hold.
    uint16_t filled = static_cast<uint16_t>(d.value | ~d.mask);
    EXPECT_EQ(getInstType(filled, _KRENH), d.type == ADDFSR   ? ADDULNK
                                           : d.type == SUBFSR ? SUBULNK
                                                              : d.type)
        << name;
    EXPECT_EQ(isOpcodeValid(d.value, _KRENH, 0), d.extended ? 0 : 1) << name;
    EXPECT_EQ(isOpcodeValid(d.value, _KRENH, 1), 1) << name;
    EXPECT_EQ(hasWord2(d.type, _KRENH), d.words == 2 ? 1 : 0) << name;
    int carried = -1;
    for (int k = 0; k < 3; ++k)
      if (d.op[k].word2)
        carried = k + 1;
    EXPECT_EQ(getWord2Arg(d.type, _KRENH), carried) << name;
    InstType looked = 0;
    EXPECT_EQ(mnemonic2type(name, &looked, _KRENH, 1), 1) << name;
    EXPECT_EQ(looked, d.type) << name;
  }
}

TEST(InstDesc, OperandsAgreeWithThePatternRows) {
  const MgTable &t = mgTable(_KRENH);
  for (size_t i = 0; i < mg_desc_KRENH_count; ++i) {
    const MgInstDesc &d = mg_desc_KRENH[i];
    const MgPattern &p = mgPatternOf(t, d.type);
    const char *name = getInstName(d.type);
    EXPECT_EQ(p.value, d.value) << name;
    EXPECT_EQ(p.mask, d.mask) << name;
    EXPECT_EQ(p.extended, d.extended) << name;
    for (int k = 0; k < 3; ++k) {
      const MgDescOperand &o = d.op[k];
      const MgField &f = p.op[k];
      EXPECT_EQ(hasOperand(d.type, _KRENH, k), o.role != MG_ROLE_NONE ? 1 : 0) << name << " operand " << k;
      EXPECT_EQ(f.kind == MG_FIELD, o.field) << name << " operand " << k;
      EXPECT_EQ(f.kind == MG_WORD2, o.word2 && !o.field) << name << " operand " << k;
      if (!o.field)
        continue;
      EXPECT_EQ(f.hi, o.hi) << name << " operand " << k;
      EXPECT_EQ(f.lo, o.lo) << name << " operand " << k;
      // Writing all ones into the operand sets exactly the described bits.
      uint16_t word = d.value;
      if (k == 0)
        setOperandOne(&word, 0xFFFF, _KRENH);
      else if (k == 1)
        setOperandTwo(&word, 0xFFFF, _KRENH);
      else
        setOperandThree(&word, 0xFFFF, _KRENH);
      uint16_t expect = static_cast<uint16_t>(d.value | s_bits(o.hi, o.lo));
      if (d.type == ADDFSR || d.type == SUBFSR) {
        // FSR field 3 makes the word ADDULNK or SUBULNK, whose operand 1 is k.
        if (k == 0)
          continue;
      }
      EXPECT_EQ(word, expect) << name << " operand " << k;
      EXPECT_EQ(getOperand(word, _KRENH, k), s_bits(o.hi - o.lo, 0)) << name << " operand " << k;
    }
    // Roles that the library's operand queries imply.
    if (d.op[0].role == MG_ROLE_FILE) {
      EXPECT_EQ(getOperandOneReloct(d.type, _KRENH), RELOCT_FILE) << name;
    }
    if (d.op[0].role == MG_ROLE_RELATIVE) {
      EXPECT_TRUE(getOperandOneReloct(d.type, _KRENH) == RELOCT_CONDBRA ||
                  getOperandOneReloct(d.type, _KRENH) == RELOCT_RCALL)
          << name;
    }
    EXPECT_EQ(d.flow == MG_FLOW_CONDBRANCH, getOperandOneReloct(d.type, _KRENH) == RELOCT_CONDBRA) << name;
  }
}

// Every word of the family decodes to a type whose description's opcode
// bits it carries; no description claims a word that decodes otherwise
// except through the documented ADDULNK/SUBULNK overlap.
TEST(InstDesc, EveryWordDecodesToItsDescription) {
  for (unsigned word = 0; word <= 0xFFFF; ++word) {
    if (!isOpcodeValid(word, _KRENH, 1))
      continue;
    InstType type = getInstType(word, _KRENH);
    const MgInstDesc *d = mgDescOf(type, _KRENH);
    ASSERT_NE(d, nullptr) << getInstName(type);
    EXPECT_EQ(word & d->mask, d->value) << getInstName(type) << " " << word;
    for (size_t i = 0; i < mg_desc_KRENH_count; ++i) {
      const MgInstDesc &o = mg_desc_KRENH[i];
      if (o.type == type || (word & o.mask) != o.value)
        continue;
      EXPECT_TRUE((o.type == ADDFSR && type == ADDULNK) || (o.type == SUBFSR && type == SUBULNK))
          << getInstName(o.type) << " claims " << word << " of " << getInstName(type);
    }
  }
}

} // namespace
