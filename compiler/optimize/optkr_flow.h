// Helpers of the control-flow passes that other passes share: comparing two
// instructions, whether the zero and negative flags are dead after an
// element, and whether an operand's access is an effect of its own.
#pragma once

#include <cstdint>

struct basic_block;
struct ocode;
struct symbol_t;

// 0 when `a` and `b` are the same instruction or branch to the same
// element; both must be instructions or pseudo-branches, and two bit-test
// branches are never compared.
int opt_compare_instructions(const ocode *a, const ocode *b);
// The operands of KRENH instructions of the opcode: bit i for operand i
// (0 to 2).
unsigned opt_operand_mask(int32_t opcode);

// True when nothing after `oc` in its block chain reads the zero or the
// negative flag before an instruction sets both without reading them, or
// before a call or a return; reaching the chain's end counts as a read.
bool opt_zn_dead_after(const ocode *oc);

// True when reading or writing `sym` is an effect in itself: an indirect
// register (INDFn, POSTINCn, POSTDECn, PREINCn, PLUSWn) or a variable of
// volatile type.
bool opt_is_volatile_operand(const symbol_t *sym);

// Makes the element `oc` an unconditional block branch to `target`,
// freeing an instruction record it had.
void opt_make_block_jump(ocode *oc, basic_block *target);
