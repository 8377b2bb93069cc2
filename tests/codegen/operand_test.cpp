// The operand model: byte access over every place, the constant bytes, the
// bank facts and the decoding of (symbol, offset, banked) locations; the
// pushed bytes, which have no register of their own.
#include <vector>

#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/operand.h"
#include "options/options.h"
#include "target/target.h"

namespace {

class OperandTest : public CodegenTest {
protected:
  void SetUp() override {
    CodegenTest::SetUp();
    genInitSymbols(cfg_current(), tgt_current());
    far_var = make_variable("far_var", FAR_RANGE);
    near_var = make_variable("near_var", NEAR_RANGE);
  }
  symbol_t *far_var = nullptr, *near_var = nullptr;
};

TEST_F(OperandTest, ByteKeepsThePlaceAndStepsTheByte) {
  struct row {
    okr_operand base;
    okr_place place;
  };
  const std::vector<row> rows = {
      {okr_file(near_var, 2, false), okr_place::access},
      {okr_file(far_var, 5, true), okr_place::banked},
      {okr_frame(7), okr_place::frame},
      {okr_fsr0(), okr_place::fsr0},
      {okr_tblptr(), okr_place::tblptr},
      {okr_constant(RELOC_CONST, gcnst_symbol(nullptr), 9), okr_place::constant},
      {okr_pushed(1), okr_place::pushed},
  };
  for (const row &r : rows) {
    for (int32_t k = 0; k < 4; k++) {
      okr_operand b = r.base.byte(k);
      EXPECT_EQ(b.place, r.place) << static_cast<int>(r.place) << " byte " << k;
      EXPECT_EQ(b.off, r.base.off + k) << static_cast<int>(r.place) << " byte " << k;
      EXPECT_EQ(b.sym, r.base.sym);
      EXPECT_EQ(b.kind, r.base.kind);
      EXPECT_EQ(b.reloc_offset, r.base.reloc_offset);
    }
  }
  // Byte access composes: byte 1 of byte 2 is byte 3.
  EXPECT_EQ(okr_frame(4).byte(2).byte(1).off, 7);
}

TEST_F(OperandTest, BytesAboveWAreZero) {
  EXPECT_EQ(okr_w().byte(0).place, okr_place::w);
  for (int32_t k = 1; k < 4; k++) {
    okr_operand b = okr_w().byte(k);
    ASSERT_EQ(b.place, okr_place::constant);
    EXPECT_EQ(okr_constant_byte(b), 0);
  }
}

TEST_F(OperandTest, ConstantBytes) {
  struct row {
    okr_operand c;
    std::vector<int32_t> bytes; // bytes 0 up
  };
  const std::vector<row> rows = {
      {okr_literal(0x0012FF80), {0x80, 0xFF, 0x12, 0x00, 0x00, 0x00}},
      // A negative value has 0xFF above its top byte, also past byte 3.
      {okr_literal(-2), {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {okr_literal(0x7F000001), {0x01, 0x00, 0x00, 0x7F, 0x00, 0x00}},
  };
  for (const row &r : rows)
    for (size_t k = 0; k < r.bytes.size(); k++)
      EXPECT_EQ(okr_constant_byte(r.c.byte(static_cast<int32_t>(k))), r.bytes[k]) << "byte " << k;
  // A float constant's bytes are those of its target pattern.
  EXPECT_EQ(okr_constant_byte(okr_constant(FLOAT_CONST, gcnst_float(0x3F800000)).byte(2)), 0x80);
}

TEST_F(OperandTest, RelocatableConstantHasNoIntegerByte) {
  EXPECT_DEATH(okr_constant_byte(okr_constant(RELOC_CONST, gcnst_symbol(near_var))), "Internal compiler error");
  EXPECT_DEATH(okr_constant_byte(okr_file(near_var, 0, false)), "Internal compiler error");
}

TEST_F(OperandTest, BankFacts) {
  struct row {
    okr_operand o;
    bool file, banksel;
  };
  const std::vector<row> rows = {
      {okr_file(far_var, 0, true), true, true},
      {okr_file(far_var, 0, false), true, false},
      {okr_file(near_var, 1, false), true, false},
      {okr_frame(0), false, false},
      {okr_fsr0(), false, false},
      {okr_tblptr(), false, false},
      {okr_w(), false, false},
      {okr_literal(3), false, false},
      {okr_pushed(), false, false},
  };
  for (const row &r : rows) {
    EXPECT_EQ(r.o.is_file(), r.file) << static_cast<int>(r.o.place);
    EXPECT_EQ(r.o.needs_banksel(), r.banksel) << static_cast<int>(r.o.place);
    EXPECT_EQ(r.o.banked_flag(), r.banksel ? 1 : 0) << static_cast<int>(r.o.place);
    // Every byte of a value lies in the same kind of place.
    EXPECT_EQ(r.o.byte(1).needs_banksel(), r.banksel) << static_cast<int>(r.o.place);
  }
}

TEST_F(OperandTest, LocationsDecodeAndEncodeBack) {
  struct row {
    symbol_t *sym;
    int32_t off, banked;
    okr_place place;
  };
  const std::vector<row> rows = {
      {nullptr, 6, 0, okr_place::frame},         {INDF0sym, 0, 0, okr_place::fsr0},
      {TBLPTRDEREFsym, 0, 0, okr_place::tblptr}, {WREGsym, 0, 0, okr_place::w},
      {far_var, 3, 1, okr_place::banked},        {far_var, 3, 0, okr_place::access},
      {PRODLsym, 1, 0, okr_place::access},
  };
  for (const row &r : rows) {
    okr_operand o = okr_location(r.sym, r.off, r.banked);
    EXPECT_EQ(o.place, r.place) << static_cast<int>(r.place);
    EXPECT_EQ(o.location_symbol(), r.sym) << static_cast<int>(r.place);
    EXPECT_EQ(o.off, r.off) << static_cast<int>(r.place);
    EXPECT_EQ(o.banked_flag(), r.banked) << static_cast<int>(r.place);
  }
  EXPECT_DEATH(okr_literal(1).location_symbol(), "Internal compiler error");
  // The pushed bytes are reached by their family through FSR1, never as
  // the frame slot that a null symbol would name, nor loaded as a byte.
  EXPECT_DEATH(okr_pushed().location_symbol(), "Internal compiler error");
  EXPECT_DEATH(okrLoadW(okr_pushed(), 1, "t.c"), "Internal compiler error");
}

TEST_F(OperandTest, SameByte) {
  EXPECT_TRUE(okr_same_byte(okr_frame(3), okr_frame(2).byte(1)));
  EXPECT_FALSE(okr_same_byte(okr_frame(3), okr_frame(4)));
  EXPECT_TRUE(okr_same_byte(okr_file(far_var, 1, true), okr_file(far_var, 0, true).byte(1)));
  EXPECT_FALSE(okr_same_byte(okr_file(far_var, 1, true), okr_file(near_var, 1, true)));
  // The same offset in another kind of place is another byte.
  EXPECT_FALSE(okr_same_byte(okr_frame(0), okr_fsr0()));
  EXPECT_FALSE(okr_same_byte(okr_literal(5), okr_literal(5)));
}

TEST_F(OperandTest, RegisterOfNamesTheByteAsOneInstructionDoes) {
  struct row {
    okr_operand x;
    symbol_t *sym;
    int32_t off;
  };
  const std::vector<row> rows = {
      {okr_file(far_var, 3, true), far_var, 3},
      {okr_file(near_var, 1, false), near_var, 1},
      {okr_sfr(FSR2Lsym, 1), FSR2Lsym, 1},
      {okr_fsr0(), INDF0sym, 0},
      {okr_w(), WREGsym, 0},
  };
  for (const row &r : rows) {
    okr_operand reg = okr_register_of(r.x);
    EXPECT_TRUE(reg.is_file()) << static_cast<int>(r.x.place);
    EXPECT_EQ(reg.sym, r.sym) << static_cast<int>(r.x.place);
    EXPECT_EQ(reg.off, r.off) << static_cast<int>(r.x.place);
  }
  // A banked register keeps its bank; the bytes past the first at FSR0
  // and the places without a register have none.
  EXPECT_TRUE(okr_register_of(okr_file(far_var, 0, true)).needs_banksel());
  EXPECT_DEATH(okr_register_of(okr_fsr0().byte(1)), "Internal compiler error");
  EXPECT_DEATH(okr_register_of(okr_frame(2)), "Internal compiler error");
  EXPECT_DEATH(okr_register_of(okr_tblptr()), "Internal compiler error");
  EXPECT_DEATH(okr_register_of(okr_literal(0)), "Internal compiler error");
  EXPECT_DEATH(okr_register_of(okr_pushed()), "Internal compiler error");
}

} // namespace
