/* The operators on unsigned locals and parameters of 8 to 32 bits, each
   run on operands drawn once and checked against the values C gives. */
#define CHECK(n, c) if (!(c)) return n

/* Runs sixteen operators at four unsigned widths, one function per width, with the same selector
   numbers in each. The operands arrive as parameters, and the return type cuts the result to the
   width under test. main feeds each function two operand pairs and returns the number of the first
   check that fails, or 0 when they all hold. The functions share no state, so the order of the
   checks decides only which failure is reported. */
static unsigned char op8(unsigned char a, unsigned char b, unsigned char which)
{
    switch (which) {
    case 0: return a + b;
    case 1: return a - b;
    /* Cases 3 and 4 need a nonzero b, since C leaves division by zero undefined. */
    case 2: return a * b;
    case 3: return a / b;
    case 4: return a % b;
    case 5: return a & b;
    case 6: return a | b;
    /* The count must stay below the width of the promoted left operand, or C leaves the shift
       undefined. */
    case 7: return a ^ b;
    case 8: return a << (unsigned char)b;
    case 9: return a >> (unsigned char)b;
    case 10: return a < b;
    case 11: return a >= b;
    case 12: return a == b;
    case 13: return a != b;
    case 14: return ~a;
    case 15: return -a;
    }
    /* Reached only for a selector above 15. */
    return 0;
}

/* Selector numbers must stay in step with op8, because main uses one numbering for all widths. */
static unsigned int op16(unsigned int a, unsigned int b, unsigned char which)
{
    switch (which) {
    case 0: return a + b;
    case 1: return a - b;
    case 2: return a * b;
    case 3: return a / b;
    case 4: return a % b;
    case 5: return a & b;
    case 6: return a | b;
    case 7: return a ^ b;
    /* The cast keeps only the low byte of b as the count, so 0x0103 would shift by 3. */
    case 8: return a << (unsigned char)b;
    case 9: return a >> (unsigned char)b;
    case 10: return a < b;
    case 11: return a >= b;
    case 12: return a == b;
    case 13: return a != b;
    case 14: return ~a;
    case 15: return -a;
    }
    return 0;
}

/* Works on the compiler's 24-bit type, so carries out of the third byte have to be dropped from
   the result. */
static unsigned short long op24(unsigned short long a, unsigned short long b, unsigned char which)
{
    switch (which) {
    case 0: return a + b;
    case 1: return a - b;
    case 2: return a * b;
    case 3: return a / b;
    case 4: return a % b;
    case 5: return a & b;
    case 6: return a | b;
    case 7: return a ^ b;
    case 8: return a << (unsigned char)b;
    case 9: return a >> (unsigned char)b;
    case 10: return a < b;
    case 11: return a >= b;
    case 12: return a == b;
    case 13: return a != b;
    case 14: return ~a;
    case 15: return -a;
    }
    return 0;
}

/* The cast in cases 8 and 9 matters most here: a b of 0x3CC1 would give a count of 0xC1, far
   beyond 32 bits. */
static unsigned long op32(unsigned long a, unsigned long b, unsigned char which)
{
    switch (which) {
    case 0: return a + b;
    case 1: return a - b;
    case 2: return a * b;
    case 3: return a / b;
    case 4: return a % b;
    case 5: return a & b;
    case 6: return a | b;
    case 7: return a ^ b;
    case 8: return a << (unsigned char)b;
    case 9: return a >> (unsigned char)b;
    case 10: return a < b;
    case 11: return a >= b;
    case 12: return a == b;
    case 13: return a != b;
    case 14: return ~a;
    case 15: return -a;
    }
    return 0;
}

int main(void)
{
    CHECK(1, op8(0xDEu, 0x7u, 0) == 0xE5u);
    CHECK(2, op8(0xDEu, 0x7u, 1) == 0xD7u);
    /* 222 * 7 is 1554, or 0x612, and the low byte 0x12 remains. */
    CHECK(3, op8(0xDEu, 0x7u, 2) == 0x12u);
    /* 222 / 7 is 31 remainder 5. Read as signed, 0xDE would be -34 and give another quotient. */
    CHECK(4, op8(0xDEu, 0x7u, 3) == 0x1Fu);
    CHECK(5, op8(0xDEu, 0x7u, 4) == 0x5u);
    CHECK(6, op8(0xDEu, 0x7u, 5) == 0x6u);
    CHECK(7, op8(0xDEu, 0x7u, 6) == 0xDFu);
    CHECK(8, op8(0xDEu, 0x7u, 7) == 0xD9u);
    /* 0xDE << 7 is 0x6F00, whose low byte is zero. */
    CHECK(9, op8(0xDEu, 0x7u, 8) == 0x0u);
    CHECK(10, op8(0xDEu, 0x7u, 9) == 0x1u);
    CHECK(11, op8(0xDEu, 0x7u, 10) == 0x0u);
    CHECK(12, op8(0xDEu, 0x7u, 11) == 0x1u);
    CHECK(13, op8(0xDEu, 0x7u, 12) == 0x0u);
    CHECK(14, op8(0xDEu, 0x7u, 13) == 0x1u);
    CHECK(15, op8(0xDEu, 0x7u, 14) == 0x21u);
    /* Unsigned negation is 256 - 222 = 34, which is one more than the complement checked just
       before. */
    CHECK(16, op8(0xDEu, 0x7u, 15) == 0x22u);
    CHECK(17, op8(0xF3u, 0x3u, 0) == 0xF6u);
    CHECK(18, op8(0xF3u, 0x3u, 1) == 0xF0u);
    CHECK(19, op8(0xF3u, 0x3u, 2) == 0xD9u);
    CHECK(20, op8(0xF3u, 0x3u, 3) == 0x51u);
    CHECK(21, op8(0xF3u, 0x3u, 4) == 0x0u);
    CHECK(22, op8(0xF3u, 0x3u, 5) == 0x3u);
    CHECK(23, op8(0xF3u, 0x3u, 6) == 0xF3u);
    CHECK(24, op8(0xF3u, 0x3u, 7) == 0xF0u);
    CHECK(25, op8(0xF3u, 0x3u, 8) == 0x98u);
    /* Zeros must come in from the left: a sign-filling shift of 0xF3 would give 0xFE. */
    CHECK(26, op8(0xF3u, 0x3u, 9) == 0x1Eu);
    CHECK(27, op8(0xF3u, 0x3u, 10) == 0x0u);
    CHECK(28, op8(0xF3u, 0x3u, 11) == 0x1u);
    CHECK(29, op8(0xF3u, 0x3u, 12) == 0x0u);
    CHECK(30, op8(0xF3u, 0x3u, 13) == 0x1u);
    CHECK(31, op8(0xF3u, 0x3u, 14) == 0xCu);
    CHECK(32, op8(0xF3u, 0x3u, 15) == 0xDu);
    CHECK(33, op16(0xE3BFu, 0x33u, 0) == 0xE3F2u);
    CHECK(34, op16(0xE3BFu, 0x33u, 1) == 0xE38Cu);
    /* 58303 * 51 is 0x2D5F0D, cut to its low 16 bits. */
    CHECK(35, op16(0xE3BFu, 0x33u, 2) == 0x5F0Du);
    CHECK(36, op16(0xE3BFu, 0x33u, 3) == 0x477u);
    CHECK(37, op16(0xE3BFu, 0x33u, 4) == 0xAu);
    CHECK(38, op16(0xE3BFu, 0x33u, 5) == 0x33u);
    CHECK(39, op16(0xE3BFu, 0x33u, 6) == 0xE3BFu);
    CHECK(40, op16(0xE3BFu, 0x33u, 7) == 0xE38Cu);
    /* Selectors 8 and 9 are left out for this pair, because a count of 0x33 exceeds the 16-bit
       width. The next pair, with b = 3, covers them. */
    CHECK(41, op16(0xE3BFu, 0x33u, 10) == 0x0u);
    CHECK(42, op16(0xE3BFu, 0x33u, 11) == 0x1u);
    CHECK(43, op16(0xE3BFu, 0x33u, 12) == 0x0u);
    CHECK(44, op16(0xE3BFu, 0x33u, 13) == 0x1u);
    CHECK(45, op16(0xE3BFu, 0x33u, 14) == 0x1C40u);
    CHECK(46, op16(0xE3BFu, 0x33u, 15) == 0x1C41u);
    CHECK(47, op16(0xE89Bu, 0x3u, 0) == 0xE89Eu);
    CHECK(48, op16(0xE89Bu, 0x3u, 1) == 0xE898u);
    CHECK(49, op16(0xE89Bu, 0x3u, 2) == 0xB9D1u);
    CHECK(50, op16(0xE89Bu, 0x3u, 3) == 0x4D89u);
    CHECK(51, op16(0xE89Bu, 0x3u, 4) == 0x0u);
    CHECK(52, op16(0xE89Bu, 0x3u, 5) == 0x3u);
    CHECK(53, op16(0xE89Bu, 0x3u, 6) == 0xE89Bu);
    CHECK(54, op16(0xE89Bu, 0x3u, 7) == 0xE898u);
    /* The full shift gives 0x744D8, and the bits above the sixteenth are lost. */
    CHECK(55, op16(0xE89Bu, 0x3u, 8) == 0x44D8u);
    CHECK(56, op16(0xE89Bu, 0x3u, 9) == 0x1D13u);
    CHECK(57, op16(0xE89Bu, 0x3u, 10) == 0x0u);
    CHECK(58, op16(0xE89Bu, 0x3u, 11) == 0x1u);
    CHECK(59, op16(0xE89Bu, 0x3u, 12) == 0x0u);
    CHECK(60, op16(0xE89Bu, 0x3u, 13) == 0x1u);
    CHECK(61, op16(0xE89Bu, 0x3u, 14) == 0x1764u);
    CHECK(62, op16(0xE89Bu, 0x3u, 15) == 0x1765u);
    /* 0x7F + 0xD9 is 0x158, so a carry must reach the second byte; the subtraction that follows
       needs a borrow from it. */
    CHECK(63, op24(0xCC067Ful, 0xD9ul, 0) == 0xCC0758ul);
    CHECK(64, op24(0xCC067Ful, 0xD9ul, 1) == 0xCC05A6ul);
    /* The full product is 0xACF181A7, and its top byte falls outside 24 bits. */
    CHECK(65, op24(0xCC067Ful, 0xD9ul, 2) == 0xF181A7ul);
    CHECK(66, op24(0xCC067Ful, 0xD9ul, 3) == 0xF0B1ul);
    CHECK(67, op24(0xCC067Ful, 0xD9ul, 4) == 0x76ul);
    CHECK(68, op24(0xCC067Ful, 0xD9ul, 5) == 0x59ul);
    CHECK(69, op24(0xCC067Ful, 0xD9ul, 6) == 0xCC06FFul);
    CHECK(70, op24(0xCC067Ful, 0xD9ul, 7) == 0xCC06A6ul);
    /* The top bit of 0xCC067F is set, so a signed compare would call it negative and return 1.
       Shifts are skipped again, as 0xD9 is too large a count. */
    CHECK(71, op24(0xCC067Ful, 0xD9ul, 10) == 0x0ul);
    CHECK(72, op24(0xCC067Ful, 0xD9ul, 11) == 0x1ul);
    CHECK(73, op24(0xCC067Ful, 0xD9ul, 12) == 0x0ul);
    CHECK(74, op24(0xCC067Ful, 0xD9ul, 13) == 0x1ul);
    CHECK(75, op24(0xCC067Ful, 0xD9ul, 14) == 0x33F980ul);
    CHECK(76, op24(0xCC067Ful, 0xD9ul, 15) == 0x33F981ul);
    CHECK(77, op24(0x6B09FFul, 0x3ul, 0) == 0x6B0A02ul);
    CHECK(78, op24(0x6B09FFul, 0x3ul, 1) == 0x6B09FCul);
    /* Three times 0x6B09FF is 0x1411DFD, one bit too long for the type. */
    CHECK(79, op24(0x6B09FFul, 0x3ul, 2) == 0x411DFDul);
    CHECK(80, op24(0x6B09FFul, 0x3ul, 3) == 0x23ADFFul);
    CHECK(81, op24(0x6B09FFul, 0x3ul, 4) == 0x2ul);
    CHECK(82, op24(0x6B09FFul, 0x3ul, 5) == 0x3ul);
    CHECK(83, op24(0x6B09FFul, 0x3ul, 6) == 0x6B09FFul);
    CHECK(84, op24(0x6B09FFul, 0x3ul, 7) == 0x6B09FCul);
    CHECK(85, op24(0x6B09FFul, 0x3ul, 8) == 0x584FF8ul);
    CHECK(86, op24(0x6B09FFul, 0x3ul, 9) == 0xD613Ful);
    CHECK(87, op24(0x6B09FFul, 0x3ul, 10) == 0x0ul);
    CHECK(88, op24(0x6B09FFul, 0x3ul, 11) == 0x1ul);
    CHECK(89, op24(0x6B09FFul, 0x3ul, 12) == 0x0ul);
    CHECK(90, op24(0x6B09FFul, 0x3ul, 13) == 0x1ul);
    CHECK(91, op24(0x6B09FFul, 0x3ul, 14) == 0x94F600ul);
    CHECK(92, op24(0x6B09FFul, 0x3ul, 15) == 0x94F601ul);
    CHECK(93, op32(0xD792C305ul, 0x3CC1ul, 0) == 0xD792FFC6ul);
    CHECK(94, op32(0xD792C305ul, 0x3CC1ul, 1) == 0xD7928644ul);
    CHECK(95, op32(0xD792C305ul, 0x3CC1ul, 2) == 0xEB5A32C5ul);
    CHECK(96, op32(0xD792C305ul, 0x3CC1ul, 3) == 0x38C5Dul);
    /* The remainder 0x24E8 has to be below the divisor 0x3CC1. */
    CHECK(97, op32(0xD792C305ul, 0x3CC1ul, 4) == 0x24E8ul);
    CHECK(98, op32(0xD792C305ul, 0x3CC1ul, 5) == 0x1ul);
    CHECK(99, op32(0xD792C305ul, 0x3CC1ul, 6) == 0xD792FFC5ul);
    CHECK(100, op32(0xD792C305ul, 0x3CC1ul, 7) == 0xD792FFC4ul);
    /* No shift checks for this pair either, since its count would be 0xC1. */
    CHECK(101, op32(0xD792C305ul, 0x3CC1ul, 10) == 0x0ul);
    CHECK(102, op32(0xD792C305ul, 0x3CC1ul, 11) == 0x1ul);
    CHECK(103, op32(0xD792C305ul, 0x3CC1ul, 12) == 0x0ul);
    CHECK(104, op32(0xD792C305ul, 0x3CC1ul, 13) == 0x1ul);
    CHECK(105, op32(0xD792C305ul, 0x3CC1ul, 14) == 0x286D3CFAul);
    CHECK(106, op32(0xD792C305ul, 0x3CC1ul, 15) == 0x286D3CFBul);
    CHECK(107, op32(0x4818FCCAul, 0x3ul, 0) == 0x4818FCCDul);
    CHECK(108, op32(0x4818FCCAul, 0x3ul, 1) == 0x4818FCC7ul);
    /* This product fits in 32 bits, unlike the one for the previous pair, so nothing is cut. */
    CHECK(109, op32(0x4818FCCAul, 0x3ul, 2) == 0xD84AF65Eul);
    CHECK(110, op32(0x4818FCCAul, 0x3ul, 3) == 0x18085443ul);
    CHECK(111, op32(0x4818FCCAul, 0x3ul, 4) == 0x1ul);
    CHECK(112, op32(0x4818FCCAul, 0x3ul, 5) == 0x2ul);
    CHECK(113, op32(0x4818FCCAul, 0x3ul, 6) == 0x4818FCCBul);
    CHECK(114, op32(0x4818FCCAul, 0x3ul, 7) == 0x4818FCC9ul);
    /* 0x4818FCCA << 3 is 0x240C7E650, and the leading 2 is dropped. */
    CHECK(115, op32(0x4818FCCAul, 0x3ul, 8) == 0x40C7E650ul);
    CHECK(116, op32(0x4818FCCAul, 0x3ul, 9) == 0x9031F99ul);
    CHECK(117, op32(0x4818FCCAul, 0x3ul, 10) == 0x0ul);
    CHECK(118, op32(0x4818FCCAul, 0x3ul, 11) == 0x1ul);
    CHECK(119, op32(0x4818FCCAul, 0x3ul, 12) == 0x0ul);
    CHECK(120, op32(0x4818FCCAul, 0x3ul, 13) == 0x1ul);
    CHECK(121, op32(0x4818FCCAul, 0x3ul, 14) == 0xB7E70335ul);
    /* Adding one to the complement 0xB7E70335 gives the negation. */
    CHECK(122, op32(0x4818FCCAul, 0x3ul, 15) == 0xB7E70336ul);
    return 0;
}
