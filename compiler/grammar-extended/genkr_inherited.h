// What a node hands down to its kids before they are reduced, by shape: the
// pass-0 and pass-1 action families that the rule lines name.
#pragma once

#include <cstdint>

#include "translate/pcodell.h"

// Kid 0 computes into the node's own target.
int gi_own_target(pcodell_t *node);
int gi_own_target_and_size(pcodell_t *node);
int gi_own_frame_index(pcodell_t *node);
// Kid 0 computes into n fresh bytes of temporaries.
int gi_temporary(int32_t n);
// A returned struct goes through a temporary of the return's size.
int gi_struct_return_temporary(pcodell_t *node);
// Kid 0 computes the pointer straight into FSR0, or into two bytes that
// hold all its bits where gi_pointer_moved_into_fsr0 holds.
int gi_fsr0_pointer(pcodell_t *node);
// Whether the pointer of a data-memory indirection needs all 16 bits on its
// way to the address (FSR0H holds four): it is then computed elsewhere and
// moved into FSR0.
bool gi_pointer_moved_into_fsr0(const pcodell_t *indirection);
// Kid 0 computes the pointer into TBLPTR.
int gi_tblptr_pointer(pcodell_t *node);
// A condition turned into a value: two fresh labels, the true one first.
int gi_fresh_labels(pcodell_t *node);
// I_IF: branch to the jump's target when the condition holds.
int gi_jump_labels(pcodell_t *node);
// A test of a condition passes the parent's labels and sense through.
int gi_same_labels(pcodell_t *node);
// I_LNOT: the labels swapped and the opposite sense.
int gi_negated_labels(pcodell_t *node);
// The left operand of `&&` fails to the parent's false label and falls
// through to a fresh true label.
int gi_and_labels(pcodell_t *node);
// The left operand of `||` succeeds to the parent's true label and falls
// through to a fresh false label.
int gi_or_labels(pcodell_t *node);
// A call's code begins with the marker where live temporaries are saved;
// the contexts whose temporaries are not shared need none.
int gi_call_marker(pcodell_t *node);
// Kid 1 computes into the location that kid 0 names.
int gi_pointer_target(pcodell_t *node);
int gi_pointer_target_and_size(pcodell_t *node);
int gi_pointer_frame_index(pcodell_t *node);
// Kid 1 computes into a temporary of the struct indirection's size (the
// root's left kid), of the destination's size, or of the argument's size.
int gi_temporary_of_indirection(pcodell_t *node);
int gi_temporary_of_destination(pcodell_t *node);
int gi_temporary_of_argument(pcodell_t *node);
// A later kid computes into the node's own target.
int gi_own_target_to_kid1(pcodell_t *node);
int gi_own_target_and_size_to_kid1(pcodell_t *node);
int gi_own_frame_index_to_kid1(pcodell_t *node);
int gi_own_target_to_kid2(pcodell_t *node);
int gi_own_target_and_size_to_kid2(pcodell_t *node);
int gi_and_join(pcodell_t *node);
int gi_or_join(pcodell_t *node);
