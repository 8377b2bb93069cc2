// Branch forms and branch resolution of a code section's output code: the
// conversion of compiler-made branches into pseudo-branches with label
// targets (before the optimizer sees the code), and the choice of the
// shortest machine form of every pseudo-branch (after it), with CALL turned
// into RCALL within a section and the labels that no relocation needs removed.
#pragma once

#include <cstdint>

#include "codegen/ocode.h"

// Resolution states of a pseudo-branch (`data.branch.resolved`).
constexpr int32_t RESOLVED_BRA = 1;      // BRA n
constexpr int32_t RESOLVED_BCOND = 2;    // Bcc n, or a skip for the bit tests
constexpr int32_t RESOLVED_BRACOND = 3;  // inverted Bcc 1 (or skip), BRA m
constexpr int32_t RESOLVED_GOTO = 4;     // GOTO label
constexpr int32_t RESOLVED_GOTOCOND = 5; // inverted Bcc 2 (or skip), GOTO label

// Longest distances of the short forms, in program words.
constexpr uint32_t BRA_REACH = 1019;
constexpr uint32_t BCOND_REACH = 119;
// Distance given to a branch whose target is no label: no short form takes it.
constexpr uint32_t FAR_DISTANCE = 65535;

// Converts every literal-distance pseudo-branch and every real BRA, GOTO and
// Bcc outside in-line assembly of the list into a label or symbol
// pseudo-branch; returns the list's head (a label may come before the first).
ocode *s_convert_literal_branches(ocode *first);
// The element that a LITERAL_BRANCH's distance designates.
ocode *s_find_literal_branch_target(ocode *branch);
// Inserts an anonymous label before the literal branch's target and makes the
// branch a LABEL_BRANCH to it; returns the label.
ocode *opt_do_convert_literal_branch(ocode *branch);
// Target element of a symbol, label or block pseudo-branch (a block
// branch targets its block's first element).
ocode *opt_branch_target_of(const ocode *branch);
// The same, in line for a label branch: the passes over a function's
// branches ask it of every branch, several times over.
inline ocode *opt_get_branch_target(const ocode *branch) {
  if (ocode_is_pseudo_branch(branch) && branch->data.branch.type == LABEL_BRANCH && branch->data.branch.label_oc)
    return branch->data.branch.label_oc;
  return opt_branch_target_of(branch);
}
// `oc` or the first element after it that is an instruction, a
// pseudo-branch or a function end.
ocode *s_get_real_instruction(ocode *oc);
// Words an element takes at most: 1 for an instruction word, the size of
// its state for a pseudo-branch, 0 for anything else.
int32_t s_max_instruction_size(const ocode *oc);
// Upper bound of the distance in words from a pseudo-branch or CALL to its
// target (the list must be numbered); a target beyond BRA_REACH gives some
// distance above BRA_REACH, not always the whole one.
uint32_t s_max_distance_to_branch_target(const ocode *oc);
// The same bound for a question about a shorter distance: the walk stops
// once the distance passes `limit` (some distance above `limit` then).
uint32_t opt_distance_within(const ocode *oc, uint32_t limit);
// Chooses and writes the final form of every pseudo-branch of the list,
// turns CALLs within reach in the same named section into RCALL and removes
// the labels no relocation needs; returns the list's new head.
ocode *s_resolve_branches(ocode *first);

// Rewrites one pseudo-branch into its final form.
void s_resolve_to_BRA(ocode *branch);
void s_resolve_to_BCOND(ocode *branch);
void s_resolve_to_BRACOND(ocode *branch);
void s_resolve_to_GOTO(ocode *branch);
void s_resolve_to_GOTOCOND(ocode *branch);

// Unlinks and frees an element unless it is pinned; returns the pinned flag
// (0 when it was removed). A label's symbol forgets the freed element.
int remove_instruction(ocode *oc);
