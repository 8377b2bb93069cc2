// Declarations translated in-process: the layouts of structures and unions,
// enumeration representations and the types the type builder makes.
#include <string>
#include <vector>

#include "driver/cmdline.h"
#include "translate/llbuild.h"
#include "translate_fixture.h"

namespace {

// Parses and translates a text; the symbol tables stay for inspection.
class DeclTest : public TranslateTest {
protected:
  // The definition behind a tag.
  static const sue_def_t *definition(const char *tag) {
    // EXPECT is used because gtest's ASSERT macros can only stand in functions returning void. A
    // missing tag is reported here and gives null, which the tests then check before reading the
    // definition.
    const tag_t *t = sym_lookup_tag(tag, 0);
    EXPECT_NE(t, nullptr) << tag;
    return t != nullptr ? t->type : nullptr;
  }

  // The member of a definition by position.
  static const su_member_t *member(const sue_def_t *d, int n) {
    // Positions count from 0, and one past the end gives null. They follow the stored list, which
    // for a union is sorted and not in the written order.
    const su_member_t *m = d->data.su.members;
    while (m != nullptr && n-- > 0)
      m = m->next;
    return m;
  }
};

TEST_F(DeclTest, StructuresPackMembersAndBitFieldsWithoutAlignment) {
  // In s, a fills byte 0 and b takes bits 0 to 2 of byte 1. The 6 bits of c do not fit in the 5
  // left there, so c starts byte 2. d with 8 bits fills a whole byte and becomes a plain member at
  // byte 3, for a size of 4.
  translate("struct s { char a; int b:3; int c:6; char d:8; };\n"
            "struct t { int a:3; int :0; int b:2; };\n");
  EXPECT_TRUE(numbers().empty()) << out;
  const sue_def_t *s = definition("s");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->size, 4u);
  struct Expect {
    const char *name;
    uint32_t offset, is_bitfield, bit_offset, bit_width;
  } expect[] = {{"a", 0, 0, 0, 0}, {"b", 1, 1, 0, 3}, {"c", 2, 1, 0, 6}, {"d", 3, 0, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    const su_member_t *m = member(s, i);
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(m->name, expect[i].name);
    EXPECT_EQ(m->offset, expect[i].offset) << m->name;
    EXPECT_EQ(m->is_bitfield, expect[i].is_bitfield) << m->name;
    EXPECT_EQ(m->bit_offset, expect[i].bit_offset) << m->name;
    EXPECT_EQ(m->bit_width, expect[i].bit_width) << m->name;
    // Also holds for b and c, which are written as int but stored with a char type.
    EXPECT_EQ(m->type->data.bt, i == 0 || i == 3 ? BT_CHAR : BT_CHAR) << m->name;
  }
  const sue_def_t *t = definition("t");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->size, 2u);
  // The zero-width field closes byte 0 after the 3 bits of a, so b starts at bit 0 of byte 1
  // although it would have fitted. The field itself is not in the list: b is at position 1.
  const su_member_t *b = member(t, 1);
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(b->name, "b");
  EXPECT_EQ(b->offset, 1u);
  EXPECT_EQ(b->bit_offset, 0u);
}

TEST_F(DeclTest, UnionsTakeTheLargestSizeAndSortTheirMembers) {
  translate("union u { long z; char c; long a; };\n");
  const sue_def_t *u = definition("u");
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->size, 4u);
  // Sorting the members by name loses which was written first, so the type of that one is kept
  // separately.
  ASSERT_NE(u->data.su.first_member_type, nullptr);
  EXPECT_EQ(ll_sizeof_type(u->data.su.first_member_type), 4u); // z, the first written
  std::string order;
  for (const su_member_t *m = u->data.su.members; m != nullptr; m = m->next) {
    order += m->name;
    EXPECT_EQ(m->offset, 0u);
  }
  EXPECT_EQ(order, "acz");
}

TEST_F(DeclTest, EnumerationsAreRepresentedByTheirRange) {
  // The smallest size that holds all values is taken, signed where possible. 0 and 1 fit in one
  // byte; 200 is above 127 and -1 needs a sign, so b takes two; 0x10000 is above 32767, so c takes
  // three.
  translate("enum a { A0, A1 };\n"
            "enum b { B0 = -1, B1 = 200 };\n"
            "enum c { C0 = 0x10000 };\n");
  EXPECT_TRUE(numbers().empty()) << out;
  struct Expect {
    const char *tag;
    uint32_t size;
    bool is_signed;
  } expect[] = {{"a", 1, true}, {"b", 2, true}, {"c", 3, true}};
  for (const Expect &e : expect) {
    const sue_def_t *d = definition(e.tag);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->size, e.size) << e.tag;
    EXPECT_EQ(ll_is_signed_type(d->data.en.rep_type) != 0, e.is_signed) << e.tag;
  }
  symbol_t *b1 = sym_lookup_sym("B1", 0);
  ASSERT_NE(b1, nullptr);
  EXPECT_EQ(b1->enum_const.ctype, CONST_INT);
  EXPECT_EQ(b1->enum_const.value, 200);
}

TEST_F(DeclTest, AnEnumerationBeyondTheSignedRangeWarnsAndStaysUnsigned) {
  // 0x80000000 is one more than the largest signed 4-byte value, while -1 needs a sign, so no
  // 4-byte type holds both. The result is message 2069 and an unsigned type.
  translate("enum w { Z = 0x80000000, W = -1 };\n");
  EXPECT_EQ(numbers(), std::vector<int>{2069}) << out;
  const sue_def_t *d = definition("w");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->size, 4u);
  EXPECT_FALSE(ll_is_signed_type(d->data.en.rep_type));
}

TEST_F(DeclTest, TypesOfBaseWordsAndArraySizes) {
  translate("short long sl; long long ll; unsigned u; char big[2.0]; int n[3 * sizeof(int)];\n");
  EXPECT_EQ(numbers(), std::vector<int>{1219}) << out;
  symbol_t *sl = sym_lookup_sym("sl", 0);
  ASSERT_NE(sl, nullptr);
  // short long is a type of its own with 3 bytes, between the 2 of int and the 4 of long long.
  EXPECT_EQ(ll_sizeof_type(sl->data.var.type), 3u);
  EXPECT_TRUE(ll_is_signed_type(sl->data.var.type));
  symbol_t *ll = sym_lookup_sym("ll", 0);
  ASSERT_NE(ll, nullptr);
  EXPECT_EQ(ll_sizeof_type(ll->data.var.type), 4u);
  symbol_t *u = sym_lookup_sym("u", 0);
  ASSERT_NE(u, nullptr);
  EXPECT_FALSE(ll_is_signed_type(u->data.var.type));
  EXPECT_EQ(ll_sizeof_type(u->data.var.type), 2u);
  symbol_t *big = sym_lookup_sym("big", 0);
  ASSERT_NE(big, nullptr);
  // The size 2.0 is not converted to 2; the array ends up with a count of 1.
  EXPECT_EQ(big->data.var.type->data.count, 1u);
  symbol_t *n = sym_lookup_sym("n", 0);
  ASSERT_NE(n, nullptr);
  // An int has 2 bytes, so 3 * sizeof(int) is 6.
  EXPECT_EQ(n->data.var.type->data.count, 6u);
}

TEST_F(DeclTest, ParametersGetFrameOffsetsFromTheLastOne) {
  translate("void f(int a, char b) { int local; }\n");
  EXPECT_TRUE(numbers().empty()) << out;
  // The parameters and locals are in scopes closed by now; their frame
  // offsets show in the statements' function bracket sizes.
  ASSERT_NE(statements_, nullptr);
  const pcodell_t *begin = nullptr;
  const pcodell_t *end = nullptr;
  for (stmt *s = statements_; s != nullptr; s = s->next) {
    if (s->tree->opcode == I_BFUNCT)
      begin = s->tree;
    if (s->tree->opcode == I_EFUNCT)
      end = s->tree;
  }
  ASSERT_NE(begin, nullptr);
  ASSERT_NE(end, nullptr);
  // 2 bytes for the int a and 1 for the char b, without padding. The 2 bytes of stack below are
  // the int local, and void leaves a return size of 0.
  EXPECT_EQ(begin->data.func.param_size, 3);
  EXPECT_EQ(end->data.func.stack_size, 2);
  EXPECT_EQ(begin->data.func.ret_size, 0);
}

TEST_F(DeclTest, PointersAndFunctionsTakeTheirMemory) {
  translate("rom char *far p; char *q; int (*fp)(void);\n");
  EXPECT_TRUE(numbers().empty()) << out;
  symbol_t *p = sym_lookup_sym("p", 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->data.var.type->type, POINTER_TYPE);
  // The rom written before char belongs to the pointed-to type, so it shows on next and not on the
  // pointer node.
  EXPECT_EQ(p->data.var.type->next->location, ROM_LOC);
  EXPECT_EQ(ll_sizeof_type(p->data.var.type), 2u); // near by default: the far qualifies p
  symbol_t *q = sym_lookup_sym("q", 0);
  ASSERT_NE(q, nullptr);
  // Without any qualifier the pointed-to char is taken to be in RAM with far range.
  EXPECT_EQ(q->data.var.type->next->location, RAM_LOC);
  EXPECT_EQ(q->data.var.type->next->range, FAR_RANGE);
  symbol_t *fp = sym_lookup_sym("fp", 0);
  ASSERT_NE(fp, nullptr);
  ASSERT_EQ(fp->data.var.type->type, POINTER_TYPE);
  EXPECT_EQ(fp->data.var.type->next->type, FUNCTION_TYPE);
  EXPECT_EQ(ll_sizeof_type(fp->data.var.type), 2u);
}

} // namespace
