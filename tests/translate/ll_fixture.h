// Types and nodes for the tests of the low-level tree and its builders.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "capture.h"
#include "common/cerror.h"
#include "keep.h"
#include "symbols/type.h"
#include "translate/llbuild.h"

// A basic type: base and flag bits, data memory.
inline type_t *basic(uint32_t bt, uint8_t flags = 0) {
  type_t *t = keep(type_create());
  t->type = BASIC_TYPE;
  t->data.bt = bt;
  t->data2 = flags;
  t->location = RAM_LOC;
  t->range = FAR_RANGE;
  return t;
}

inline type_t *t_schar() { return basic(BT_CHAR, TYPE_SIGNED); }
inline type_t *t_uchar() { return basic(BT_CHAR); }
inline type_t *t_sint() { return basic(BT_INT, TYPE_SHORT | TYPE_SIGNED); }
inline type_t *t_uint() { return basic(BT_INT, TYPE_SHORT); }
inline type_t *t_sshortlong() { return basic(BT_INT, TYPE_SHORT | TYPE_LONG | TYPE_SIGNED); }
inline type_t *t_slong() { return basic(BT_INT, TYPE_LONG | TYPE_SIGNED); }
inline type_t *t_ulong() { return basic(BT_INT, TYPE_LONG); }
inline type_t *t_flt() { return basic(BT_FLOAT); }
inline type_t *t_voidt() { return basic(BT_VOID); }

// A pointer to `to`, which is placed in the given memory and range.
inline type_t *pointer(type_t *to, uint32_t location, uint32_t range) {
  to->location = location;
  to->range = range;
  type_t *p = keep(type_create());
  p->type = POINTER_TYPE;
  p->location = RAM_LOC;
  p->range = FAR_RANGE;
  p->next = to;
  return p;
}

// A constant node of a code and value word, with a type.
inline pcodell_t *cnst(uint32_t code, uint32_t word, type_t *type) {
  pcodell_t *n = ll_constant(code, word, 1, "t.c");
  n->type = type;
  return n;
}

// A non-constant value of a type (the address of a data-memory object read
// through an indirection would do as well; an identifier is enough here).
inline pcodell_t *value(type_t *type) {
  pcodell_t *n = pcodell_create(I_IDRAM16, nullptr, nullptr, 1, "t.c");
  n->type = type;
  return n;
}

// Frees a tree; the types the builders made are kept for the leak check,
// as the translator's are.
inline void release(pcodell_t *n) {
  if (n == nullptr)
    return;
  if (n->type)
    keep(n->type);
  release(n->left);
  release(n->right);
  n->left = n->right = nullptr;
  pcodellFreeTree(n);
}

inline uint32_t word_of(const pcodell_t *n) { return n->data.expr.cnst.value.value.word; }
inline uint32_t code_of(const pcodell_t *n) { return n->data.expr.cnst.value.type; }

class LowLevelTest : public ::testing::Test {
protected:
  void SetUp() override {
    cerror_reset_for_tests();
    pos_set_file("t.c");
    pos_set_line(1);
  }
  void TearDown() override { cerror_reset_for_tests(); }
};
