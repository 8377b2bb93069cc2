// Emit layer: element makers and list operations.
#include "codegen/olayer.h"

#include "common/cerror.h"

// Forwards each element maker to the matching ocode constructor with its arguments unchanged, and
// links the resulting elements into doubly linked lists. A list is known by its head, and null is
// the empty list. The append functions return the head, which the caller must store, because
// appending to an empty list makes the new element the head. Appending leaves the edit count
// alone, while inserting a label or freeing a list raises it, so recorded runs of elements can be
// checked for being whole.
ocode *objInst(inst *ins, int32_t line, const char *file) { return ocodeInst(ins, line, file); }
ocode *objLabel(symbol_t *sym, int32_t line, const char *file) { return ocodeLabel(sym, line, file); }
ocode *objNop(int32_t line, const char *file) { return ocodeNop(line, file); }
ocode *objBeginFunct(symbol_t *fsym, int32_t line, const char *file) { return ocodeBFunct(fsym, line, file); }
ocode *objEndFunct(symbol_t *fsym, int32_t line, const char *file) { return ocodeEFunct(fsym, line, file); }
ocode *objPushTemps(int32_t line, const char *file) { return ocodePushTemps(line, file); }
ocode *objPopTemps(int32_t line, const char *file) { return ocodePopTemps(line, file); }

ocode *objBranchLiteral(int32_t n, int32_t line, const char *file) { return ocodeBranchLiteral(n, line, file); }
ocode *objBranchSymbol(symbol_t *lab, int32_t line, const char *file) {
  return ocodeBranchSymbol(lab, line, file);
}
ocode *objBZLiteral(int32_t n, int32_t line, const char *file) { return ocodeBZLiteral(n, line, file); }
ocode *objBNZLiteral(int32_t n, int32_t line, const char *file) { return ocodeBNZLiteral(n, line, file); }
ocode *objBCLiteral(int32_t n, int32_t line, const char *file) { return ocodeBCLiteral(n, line, file); }
ocode *objBNCLiteral(int32_t n, int32_t line, const char *file) { return ocodeBNCLiteral(n, line, file); }
ocode *objBVLiteral(int32_t n, int32_t line, const char *file) { return ocodeBVLiteral(n, line, file); }
ocode *objBNVLiteral(int32_t n, int32_t line, const char *file) { return ocodeBNVLiteral(n, line, file); }
ocode *objBNLiteral(int32_t n, int32_t line, const char *file) { return ocodeBNLiteral(n, line, file); }
ocode *objBNNLiteral(int32_t n, int32_t line, const char *file) { return ocodeBNNLiteral(n, line, file); }
ocode *objBZSymbol(symbol_t *lab, int32_t line, const char *file) { return ocodeBZSymbol(lab, line, file); }
ocode *objBNZSymbol(symbol_t *lab, int32_t line, const char *file) { return ocodeBNZSymbol(lab, line, file); }
ocode *objBCSymbol(symbol_t *lab, int32_t line, const char *file) { return ocodeBCSymbol(lab, line, file); }
ocode *objBNCSymbol(symbol_t *lab, int32_t line, const char *file) { return ocodeBNCSymbol(lab, line, file); }
ocode *objBNSymbol(symbol_t *lab, int32_t line, const char *file) { return ocodeBNSymbol(lab, line, file); }

ocode *objBTFBSLiteral(symbol_t *sym, int32_t off, int32_t banked, int32_t bit, int32_t n, int32_t line,
                       const char *file) {
  return ocodeBTFBSLiteral(sym, off, banked, bit, n, line, file);
}
ocode *objBTFBCLiteral(symbol_t *sym, int32_t off, int32_t banked, int32_t bit, int32_t n, int32_t line,
                       const char *file) {
  return ocodeBTFBCLiteral(sym, off, banked, bit, n, line, file);
}
ocode *objBTFBSLiteral_idx(int32_t idx, int32_t bit, int32_t n, int32_t line, const char *file) {
  return ocodeBTFBSLiteral_idx(idx, bit, n, line, file);
}
ocode *objBTFBCLiteral_idx(int32_t idx, int32_t bit, int32_t n, int32_t line, const char *file) {
  return ocodeBTFBCLiteral_idx(idx, bit, n, line, file);
}
ocode *objBTFBSSymbol(symbol_t *sym, int32_t off, int32_t banked, int32_t bit, symbol_t *lab, int32_t line,
                      const char *file) {
  return ocodeBTFBSSymbol(sym, off, banked, bit, lab, line, file);
}
ocode *objBTFBCSymbol(symbol_t *sym, int32_t off, int32_t banked, int32_t bit, symbol_t *lab, int32_t line,
                      const char *file) {
  return ocodeBTFBCSymbol(sym, off, banked, bit, lab, line, file);
}
ocode *objBTFBSSymbol_idx(int32_t idx, int32_t bit, symbol_t *lab, int32_t line, const char *file) {
  return ocodeBTFBSSymbol_idx(idx, bit, lab, line, file);
}
ocode *objBTFBCSymbol_idx(int32_t idx, int32_t bit, symbol_t *lab, int32_t line, const char *file) {
  return ocodeBTFBCSymbol_idx(idx, bit, lab, line, file);
}

// Walks from the head to the end on every call, so building a long list this way takes quadratic
// time. The links after `oc` are kept, so a whole run can be appended by its first element.
ocode *objAppend(ocode *olist, ocode *oc) {
  if (!oc)
    return olist;
  if (!olist)
    return oc;
  // Linking an element already in the list would close a cycle, and later walks would never end.
  KR_ASSERT(olist != oc);
  ocode *last = olist;
  while (last->next) {
    KR_ASSERT(last->next != oc);
    last = last->next;
  }
  last->next = oc;
  oc->prev = last;
  return olist;
}

// With no run end given, the new tail is found by walking from `oc`.
ocode *objAppendAt(ocode *olist, ocode **last, ocode *oc) { return objAppendRunAt(olist, last, oc, nullptr); }

// `*last` is where the search for the end starts, which spares the walk from the head. It must be
// null or an element of `olist`; it is not read when the list is empty, and stays unchanged when
// `oc` is null.
ocode *objAppendRunAt(ocode *olist, ocode **last, ocode *oc, ocode *oc_last) {
  if (!oc)
    return olist;
  KR_ASSERT(olist != oc);
  if (olist) {
    // The remembered element may lie short of the end: for A-B-C with `*last` at B, the loop steps
    // once to C before linking.
    ocode *end = *last ? *last : olist;
    KR_ASSERT(end != oc);
    while (end->next) {
      KR_ASSERT(end->next != oc);
      end = end->next;
    }
    end->next = oc;
    oc->prev = end;
  }
  // `oc_last` is likewise only a starting point: for a run D-E given with D, `*last` still becomes
  // E.
  ocode *tail = oc_last ? oc_last : oc;
  while (tail->next)
    tail = tail->next;
  *last = tail;
  return olist ? olist : oc;
}

// `next` must not be null. When it is the list's head, the returned label is the new head and the
// caller must store it.
ocode *objInsertLabel(ocode *next) {
  ocode *label = ocodeLabel(nullptr, next->line, next->file);
  if (next->prev)
    KR_ASSERT(next->prev->next == next);
  if (next->next)
    KR_ASSERT(next->next->prev == next);
  // A run recorded across this point is about to be split.
  ocode_note_edit();
  label->prev = next->prev;
  label->next = next;
  if (next->prev)
    next->prev->next = label;
  // Overwritten last, because the lines above still read the old predecessor from it.
  next->prev = label;
  return label;
}

// Returns null so that the caller can clear its head in the same statement.
ocode *objFree(ocode *list) {
  while (list) {
    // Read before the element is freed, since its links are gone afterwards.
    ocode *next = list->next;
    ocodeFree(list);
    list = next;
  }
  return nullptr;
}
