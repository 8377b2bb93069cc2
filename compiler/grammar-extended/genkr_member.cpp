// Structure members: the records of member addresses and values, and the
// pointer bumps and copies of the members reached through FSR0 or TBLPTR.
#include "grammar-extended/genkr_member.h"

#include "codegen/genkr.h"
#include "codegen/genkr16.h"
#include "codegen/genkr24.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"

ocode *gm_bump(const member_pointer &pointer, int32_t k, int32_t line, const char *file) {
  if (pointer.place == okr_place::fsr0)
    return okrBumpRamPointer(k, line, file);
  KR_ASSERT(pointer.place == okr_place::tblptr);
  return pointer.address == rom_address::far ? okrBumpFarRomPointer(k, line, file)
                                             : okrBumpNearRomPointer(k, line, file);
}

// The pointer bumped to the member `member` of the structure below it: FSR0
// never through the bytes of a volatile structure.
static ocode *s_bump_to(const member_pointer &pointer, const pcodell_t *member, int32_t line, const char *file) {
  int32_t k = member->data.expr.member.offset;
  const pcodell_t *object = LEFT_CHILD(member);
  if (pointer.place == okr_place::fsr0 && object != nullptr && (object->flags & LL_FLAG_IS_VOLATILE))
    return okrBumpVolatileRamPointer(k, line, file);
  return gm_bump(pointer, k, line, file);
}

// The register whose bytes hold the pointer, and how many bytes it has.
static symbol_t *s_pointer_register(const member_pointer &pointer, int32_t *bytes) {
  *bytes = pointer.place == okr_place::tblptr && pointer.address == rom_address::far ? 3 : 2;
  return pointer.place == okr_place::fsr0 ? FSR0Lsym : TBLPTRLsym;
}

int gm_member(pcodell_t *node, const member_row &row) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  switch (row.recipe) {
  case member_recipe::chain:
    own = kid;
    return 0;
  case member_recipe::offset:
  case member_recipe::value: {
    const pcodell_t *member = row.recipe == member_recipe::offset ? node : LEFT_CHILD(node);
    own = kid;
    own.loc.offset = kid.loc.offset + member->data.expr.member.offset;
    return 0;
  }
  case member_recipe::address: {
    // The target the parent wrote into the own location stays there.
    ocode *list = reduce_join(kid.ilist, s_bump_to(row.pointer, node, node->line, node->file));
    int32_t bytes = 0;
    symbol_t *reg = s_pointer_register(row.pointer, &bytes);
    if (own.loc.sym != reg)
      list = objAppend(list, okrMovFFX(bytes, okr_file(reg, 0, false), attrib_operand(own, false), node->line,
                                       node->file));
    own.ilist = list;
    return 0;
  }
  case member_recipe::bump:
    own.ilist = reduce_join(kid.ilist, s_bump_to(row.pointer, LEFT_CHILD(node), node->line, node->file));
    if (row.sized)
      own.size = node->size;
    return 0;
  }
  return 0;
}
