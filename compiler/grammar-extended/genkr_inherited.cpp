// The pass-0 and pass-1 actions: what a node hands down to its kids before
// they are reduced (the target a kid computes into, a temporary, the pointer
// register of an indirection, the labels and sense of a condition) and, for
// calls, `&&` and `||`, the first part of the node's own code. Each rule's
// line names one of these shapes; no shape emits an instruction.
//
// Own record: attrib_own(); kid k: attrib_kid(k) (see codegen/reduce.h).
#include "grammar-extended/genkr_inherited.h"

#include "codegen/genkr.h"
#include "codegen/genkr_internal.h"
#include "codegen/genkrtmp.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "symbols/symtbl.h"
#include "translate/pcodell.h"

// Sets the sense (bit 0 of the flags) of a condition's record and keeps the
// other bits.
static void s_set_sense(attrib_record &r, int32_t sense) { r.LOGIC.flags = (r.LOGIC.flags & ~1) | (sense & 1); }

// n bytes of temporaries as the record's location, and n as its size.
static void s_sized_temporary(attrib_record &r, int32_t n) {
  sAllocTempStorage(&r, n);
  r.size = n;
}

// ------------------------------------------------------------ pass-0 shapes

// Kid 0 computes into the node's own target.
int gi_own_target(pcodell_t *) {
  attrib_kid(0).loc = attrib_own().loc;
  return 0;
}

int gi_own_target_and_size(pcodell_t *) {
  attrib_kid(0).loc = attrib_own().loc;
  attrib_kid(0).size = attrib_own().size;
  return 0;
}

int gi_own_frame_index(pcodell_t *) {
  attrib_kid(0).loc.offset = attrib_own().loc.offset;
  return 0;
}

// Kid 0 computes into n fresh bytes of temporaries.
int gi_temporary(int32_t n) {
  sAllocTempStorage(&attrib_kid(0), n);
  return 0;
}

// A returned struct goes through a temporary of the return's size.
int gi_struct_return_temporary(pcodell_t *node) {
  s_sized_temporary(attrib_kid(0), node->data.jmp.size);
  return 0;
}

// Whether a pointer expression takes, on its way to the address, a value
// whose top bits decide the result. FSR0H keeps only four bits, so such a
// value cannot be computed in FSR0 itself. The traditional grammar reduces a
// right shift, a division or a remainder of 16 bits in its target; the
// extended grammar only a right shift, as it leaves quotients and remainders
// in the library's registers and moves them into the target afterwards. A
// nested indirection computes its own pointer.
static bool s_needs_full_word(const pcodell_t *node) {
  if (node == nullptr || isPcodellIndirection(node))
    return false;
  switch (node->opcode) {
  case I_SHR16:
    return true;
  case I_DIV16S:
  case I_DIV16U:
  case I_MOD16S:
  case I_MOD16U:
    if (genkr_tmpdata_access)
      return true;
    break;
  default:
    break;
  }
  return s_needs_full_word(LEFT_CHILD(node)) || s_needs_full_word(RIGHT_CHILD(node));
}

static bool s_is_data_indirection(const pcodell_t *node) {
  return node->opcode >= I_IND8RAM8 && node->opcode <= I_INDXRAM16;
}

bool gi_pointer_moved_into_fsr0(const pcodell_t *indirection) {
  return s_is_data_indirection(indirection) && s_needs_full_word(LEFT_CHILD(indirection));
}

// Kid 0 computes the pointer straight into FSR0, or where
// gi_pointer_moved_into_fsr0 holds into two bytes that keep all 16 bits:
// temporaries where they lie in the access bank (the pointer's rules
// address their target there), else TBLPTRL and TBLPTRH. The grammar reads
// what the pointer takes from program memory, as from data memory, before
// it begins the pointer's own value, and an interrupt routine that writes
// TBLPTR saves it.
int gi_fsr0_pointer(pcodell_t *node) {
  attrib_record &kid = attrib_kid(0);
  if (!gi_pointer_moved_into_fsr0(node)) {
    kid.loc.sym = FSR0Lsym;
  } else if (genkr_tmpdata_access) {
    return gi_temporary(2);
  } else {
    kid.loc.sym = TBLPTRLsym;
  }
  kid.loc.offset = 0;
  return 0;
}

int gi_tblptr_pointer(pcodell_t *) {
  attrib_kid(0).loc.sym = TBLPTRLsym;
  attrib_kid(0).loc.offset = 0;
  return 0;
}

// A condition turned into a value: two fresh labels, the true one first.
int gi_fresh_labels(pcodell_t *node) {
  attrib_record &kid = attrib_kid(0);
  kid.LOGIC.true_lbl = sym_temp_label(node->line, node->file);
  kid.LOGIC.false_lbl = sym_temp_label(node->line, node->file);
  s_set_sense(kid, 0);
  return 0;
}

// I_IF: branch to the jump's target when the condition holds.
int gi_jump_labels(pcodell_t *node) {
  attrib_record &kid = attrib_kid(0);
  kid.LOGIC.true_lbl = node->data.jmp.label;
  kid.LOGIC.false_lbl = sym_temp_label(node->line, node->file);
  s_set_sense(kid, 0);
  return 0;
}

// A test of a condition passes the parent's labels and sense through.
int gi_same_labels(pcodell_t *) {
  attrib_kid(0).LOGIC = attrib_own().LOGIC;
  return 0;
}

// I_LNOT: the labels swapped and the opposite sense.
int gi_negated_labels(pcodell_t *) {
  attrib_record &own = attrib_own();
  attrib_record &kid = attrib_kid(0);
  if (!own.LOGIC.true_lbl)
    _assert("LOGIC.true_lbl", __FILE__, __LINE__);
  if (!own.LOGIC.false_lbl)
    _assert("LOGIC.false_lbl", __FILE__, __LINE__);
  symbol_t *true_lbl = own.LOGIC.true_lbl;
  kid.LOGIC.true_lbl = own.LOGIC.false_lbl;
  kid.LOGIC.false_lbl = true_lbl;
  s_set_sense(kid, (own.LOGIC.flags & 1) == 0 ? 1 : 0);
  return 0;
}

// The left operand of `&&` fails to the parent's false label and falls
// through to a fresh true label.
int gi_and_labels(pcodell_t *node) {
  attrib_record &kid = attrib_kid(0);
  kid.LOGIC.false_lbl = attrib_own().LOGIC.false_lbl;
  kid.LOGIC.true_lbl = sym_temp_label(node->line, node->file);
  s_set_sense(kid, 1);
  return 0;
}

// The left operand of `||` succeeds to the parent's true label and falls
// through to a fresh false label.
int gi_or_labels(pcodell_t *node) {
  attrib_record &kid = attrib_kid(0);
  kid.LOGIC.true_lbl = attrib_own().LOGIC.true_lbl;
  kid.LOGIC.false_lbl = sym_temp_label(node->line, node->file);
  s_set_sense(kid, 0);
  return 0;
}

// A call's code begins with the marker where live temporaries are saved;
// the contexts whose temporaries are not shared need none.
int gi_call_marker(pcodell_t *node) {
  attrib_own().ilist = tmp_non_default() ? nullptr : objPushTemps(node->line, node->file);
  return 0;
}

// ------------------------------------------------------------ pass-1 shapes

// Kid 1 computes into the location that kid 0 names.
int gi_pointer_target(pcodell_t *) {
  attrib_kid(1).loc = attrib_kid(0).loc;
  return 0;
}

int gi_pointer_target_and_size(pcodell_t *node) {
  attrib_kid(1).loc = attrib_kid(0).loc;
  attrib_kid(1).size = node->left->size;
  return 0;
}

int gi_pointer_frame_index(pcodell_t *) {
  attrib_kid(1).loc.offset = attrib_kid(0).loc.offset;
  return 0;
}

// Kid 1 computes into a temporary of the struct indirection's size (the
// root's left kid), of the destination's size, or of the argument's size.
int gi_temporary_of_indirection(pcodell_t *node) {
  s_sized_temporary(attrib_kid(1), node->left->size);
  return 0;
}

int gi_temporary_of_destination(pcodell_t *) {
  s_sized_temporary(attrib_kid(1), attrib_kid(0).size);
  return 0;
}

int gi_temporary_of_argument(pcodell_t *node) {
  s_sized_temporary(attrib_kid(1), node->size);
  return 0;
}

// A later kid computes into the node's own target.
int gi_own_target_to_kid1(pcodell_t *) {
  attrib_kid(1).loc = attrib_own().loc;
  return 0;
}

int gi_own_target_and_size_to_kid1(pcodell_t *) {
  attrib_kid(1).loc = attrib_own().loc;
  attrib_kid(1).size = attrib_own().size;
  return 0;
}

int gi_own_frame_index_to_kid1(pcodell_t *) {
  attrib_kid(1).loc.offset = attrib_own().loc.offset;
  return 0;
}

int gi_own_target_to_kid2(pcodell_t *) {
  attrib_kid(2).loc = attrib_own().loc;
  return 0;
}

int gi_own_target_and_size_to_kid2(pcodell_t *) {
  attrib_kid(2).loc = attrib_own().loc;
  attrib_kid(2).size = attrib_own().size;
  return 0;
}

// `&&` and `||`: the left operand's code and its fall-through label start the
// node's code; the right operand decides the whole condition.
static int s_join(pcodell_t *node, symbol_t *label) {
  attrib_record &own = attrib_own();
  ocode *last = reduce_stamped_last(attrib_kid(0).ilist);
  own.ilist = objAppendAt(attrib_kid(0).ilist, &last, objLabel(label, node->line, node->file));
  attrib_kid(1).LOGIC = own.LOGIC;
  return 0;
}

int gi_and_join(pcodell_t *node) { return s_join(node, attrib_kid(0).LOGIC.true_lbl); }

int gi_or_join(pcodell_t *node) { return s_join(node, attrib_kid(0).LOGIC.false_lbl); }
