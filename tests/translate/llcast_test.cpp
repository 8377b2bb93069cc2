// Conversions of the low-level builders: constants converted in place and
// the conversion operators between integers, pointers and floats.
#include "ll_fixture.h"

TEST_F(LowLevelTest, ConstantCastsConvertInPlace) {
  // The table holds bit patterns at the source's width. 300 is 0x12C, whose low byte 0x2C is 44.
  // 0x4039999A is 2.9f and loses its fraction. 0xFE as a signed char is -2 and fills the upper
  // bits when widened to long, and 0xFFFD as an int is -3, which becomes the float pattern
  // 0xC0400000.
  struct Case {
    const char *what;
    uint32_t code;
    uint32_t word;
    type_t *(*from)();
    type_t *(*to)();
    int32_t opcode;
    uint32_t new_code;
    uint32_t new_word;
  } cases[] = {
      {"(char)300", CONST_INT, 300, t_sint, t_schar, I_CNST8, CONST_SCHAR, 44},
      {"(unsigned char)-1", CONST_INT, 0xFFFF, t_sint, t_uchar, I_CNST8, CONST_UCHAR, 255},
      {"(signed char)-1.0f", CONST_FLOAT, 0xBF800000u, t_flt, t_schar, I_CNST8, CONST_SCHAR, 255},
      {"(int)2.9f truncates", CONST_FLOAT, 0x4039999Au, t_flt, t_sint, I_CNST16, CONST_INT, 2},
      {"(unsigned int)2.9f", CONST_FLOAT, 0x4039999Au, t_flt, t_uint, I_CNST16, CONST_UINT, 2},
      {"(long)-2 widens signed", CONST_SCHAR, 0xFE, t_schar, t_slong, I_CNST32, CONST_LONG, 0xFFFFFFFEu},
      {"(float)-3", CONST_INT, 0xFFFD, t_sint, t_flt, I_CNSTF, CONST_FLOAT, 0xC0400000u},
  };
  for (const Case &c : cases) {
    pcodell_t *n = cnst(c.code, c.word, c.from());
    pcodell_t *r = ll_cast(n, c.to(), 1, "t.c");
    // The same node comes back with its opcode, code, word and type replaced, so it is released
    // only once and the old constant is gone.
    EXPECT_EQ(r, n) << c.what;
    EXPECT_EQ(r->opcode, c.opcode) << c.what;
    EXPECT_EQ(code_of(r), c.new_code) << c.what;
    EXPECT_EQ(word_of(r), c.new_word) << c.what;
    ASSERT_NE(r->type, nullptr);
    EXPECT_EQ(ll_is_signed_type(r->type), ll_is_signed_type(c.to())) << c.what;
    release(r);
  }
}

TEST_F(LowLevelTest, PointerConstantsTakeTheTargetWidth) {
  type_t *far_rom = pointer(t_uchar(), ROM_LOC, FAR_RANGE);
  type_t *near_rom = pointer(t_uchar(), ROM_LOC, NEAR_RANGE);
  // Going from far to near keeps the low 16 bits of the address, 0x2345, and the code becomes the
  // unsigned 16-bit one.
  pcodell_t *n = ll_cast(cnst(CONST_USHORTLONG, 0x12345, far_rom), near_rom, 1, "t.c");
  EXPECT_EQ(n->opcode, I_CNST16);
  EXPECT_EQ(code_of(n), CONST_UINT);
  EXPECT_EQ(word_of(n), 0x2345u);
  release(n);
  // From an integer the target pointer sets the width: a far program pointer takes 24 bits, and
  // 0x12345 fits unchanged.
  pcodell_t *l = ll_cast(cnst(CONST_LONG, 0x12345, t_slong()), far_rom, 1, "t.c");
  EXPECT_EQ(l->opcode, I_CNST24);
  EXPECT_EQ(code_of(l), CONST_USHORTLONG);
  EXPECT_EQ(word_of(l), 0x12345u);
  release(l);
  pcodell_t *p = ll_cast(cnst(CONST_USHORTLONG, 0x12345, far_rom), t_ulong(), 1, "t.c");
  EXPECT_EQ(p->opcode, I_CNST32);
  EXPECT_EQ(code_of(p), CONST_ULONG);
  release(p);
}

TEST_F(LowLevelTest, ValueCastsChooseTheConversionOperator) {
  struct Case {
    // The source's signedness picks the widening form, so unsigned int to signed long is
    // I_C16TO32U. Narrowing opcodes name no signedness, and neither do conversions from float.
    type_t *(*from)();
    type_t *(*to)();
    int32_t opcode; // 0: the node itself
  } cases[] = {
      {t_schar, t_sint, I_C8TO16S},        {t_uchar, t_sint, I_C8TO16U},       {t_schar, t_sshortlong, I_C8TO24S},
      {t_uchar, t_ulong, I_C8TO32U},       {t_sint, t_sshortlong, I_C16TO24S}, {t_uint, t_slong, I_C16TO32U},
      {t_sshortlong, t_slong, I_C24TO32S}, {t_slong, t_schar, I_C32TO8},       {t_sshortlong, t_uchar, I_C24TO8},
      {t_slong, t_sint, I_C32TO16},        {t_ulong, t_sshortlong, I_C32TO24}, {t_sint, t_uint, 0},
      {t_schar, t_flt, I_C8STOF},          {t_uint, t_flt, I_C16UTOF},         {t_sshortlong, t_flt, I_C24STOF},
      {t_ulong, t_flt, I_C32UTOF},         {t_flt, t_uchar, I_CFTO8},          {t_flt, t_slong, I_CFTO32},
  };
  for (const Case &c : cases) {
    pcodell_t *n = value(c.from());
    pcodell_t *r = ll_cast(n, c.to(), 1, "t.c");
    if (c.opcode == 0) {
      // Between int and unsigned int no bits change, so no operator is added.
      EXPECT_EQ(r, n);
    } else {
      EXPECT_STREQ(pcodell_get_opcode_name(r->opcode), pcodell_get_opcode_name(c.opcode));
      EXPECT_EQ(r->left, n);
    }
    EXPECT_EQ(ll_sizeof_type(r->type), ll_sizeof_type(c.to()));
    release(r);
  }

  type_t *ram = pointer(t_uchar(), RAM_LOC, FAR_RANGE);
  type_t *far_rom = pointer(t_uchar(), ROM_LOC, FAR_RANGE);
  // A data pointer converts as an unsigned 16-bit value and a far program pointer as a 24-bit one.
  // Widening to a pointer is unsigned even from a signed int, as the last row shows.
  struct PointerCase {
    type_t *from;
    type_t *to;
    int32_t opcode;
  } pointer_cases[] = {
      {ram, far_rom, I_C16TO24U},      {far_rom, ram, I_C24TO16},       {far_rom, t_uchar(), I_C24TO8},
      {ram, t_slong(), I_C16TO32U},    {t_uchar(), far_rom, I_C8TO24U}, {t_slong(), ram, I_C32TO16},
      {t_sint(), far_rom, I_C16TO24U},
  };
  for (const PointerCase &c : pointer_cases) {
    pcodell_t *r = ll_cast(value(c.from), c.to, 1, "t.c");
    EXPECT_STREQ(pcodell_get_opcode_name(r->opcode), pcodell_get_opcode_name(c.opcode));
    release(r);
  }
}

TEST_F(LowLevelTest, PointerToFloatIsRefusedWithItsMessage) {
  // The capture must be in place before the cast, because the message is written to standard
  // output during the call.
  StdoutCapture capture;
  pcodell_t *n = value(pointer(t_uchar(), RAM_LOC, FAR_RANGE));
  type_t *before = n->type;
  // A refused cast hands back the node with its type untouched, so the caller still owns a usable
  // tree and releases it as usual.
  EXPECT_EQ(ll_cast(n, t_flt(), 1, "t.c"), n);
  EXPECT_EQ(n->type, before);
  std::string out = capture.take();
  EXPECT_NE(out.find("[1514] cast of a pointer to floating point is undefined"), std::string::npos) << out;
  EXPECT_EQ(get_error_count(), 1u);
  release(n);
}

TEST_F(LowLevelTest, CanCastWarnsOnPointerMixes) {
  type_t *to_char = pointer(t_uchar(), RAM_LOC, FAR_RANGE);
  type_t *to_char2 = pointer(t_schar(), ROM_LOC, FAR_RANGE);
  type_t *to_int = pointer(t_sint(), RAM_LOC, FAR_RANGE);
  StdoutCapture capture;
  // The result tells whether the cast is allowed; the last argument only asks for warnings. Mixed
  // pointers are therefore allowed but noted.
  EXPECT_EQ(ll_can_cast(to_char, to_char2, 1), 1); // both point to char: quiet
  EXPECT_EQ(ll_can_cast(to_char, to_int, 1), 1);   // 2054
  EXPECT_EQ(ll_can_cast(to_int, t_sint(), 1), 1);  // 2054
  EXPECT_EQ(ll_can_cast(t_sint(), to_int, 0), 1);  // no warning asked
  EXPECT_EQ(ll_can_cast(t_flt(), t_schar(), 1), 1);
  EXPECT_EQ(ll_can_cast(to_int, t_flt(), 1), 0);
  EXPECT_EQ(ll_can_cast(t_voidt(), t_sint(), 1), 0);
  std::string out = capture.take();
  // Only the two casts marked 2054 count. The refused casts return 0 without adding a warning, and
  // float to char is silent.
  EXPECT_EQ(get_warning_count(), 2u) << out;
}
