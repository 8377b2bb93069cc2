// The lists of facts that copy propagation and redundant-store elimination
// keep while they walk one basic block: which byte holds a copy of which,
// a known constant or a known address byte. Both lists share one entry
// record and the same rules for adding, deriving and removing entries.
#pragma once

#include <cstdint>

struct symbol_t;
struct ocode;
struct inst;
struct inst_operand;
struct MgInstDesc;

// What an entry says its destination holds.
constexpr int32_t STORE_CONSTANT = 0; // the byte `value`
constexpr int32_t STORE_ADDRESS = 1;  // the address byte `sym` + `offset` of relocation `reloct`
constexpr int32_t STORE_COPY = 2;     // the value of the location `sym` + `offset`

// One fact: the location `dst` + `dst_offset` holds what `kind` says.
// `next` runs through the whole list, newest first; `next_about` through
// the entries about the same destination, in the same order.
struct avail_entry {
  symbol_t *dst;
  int32_t dst_offset;
  int32_t kind;
  symbol_t *sym;
  int32_t offset;
  int32_t value;
  int32_t reloct;
  avail_entry *next;
  avail_entry *prev;
  avail_entry *next_about;
  avail_entry *prev_about;
  avail_entry *next_copying;
  avail_entry *prev_copying;
};

// A list of facts with an index by location, so that a query or a removal
// touches only the entries about that location, however long the list.
struct avail_list;

avail_list *opt_avail_new();
// Frees the list and its entries.
void opt_avail_delete(avail_list *list);
// The newest entry, or null when the list is empty.
const avail_entry *opt_avail_first(const avail_list *list);
// The newest entry whose destination is the location (the next ones
// through `next_about`), or null.
const avail_entry *opt_avail_about(const avail_list *list, const symbol_t *sym, int32_t offset);

// Copy list: dst holds a copy of src. Entries of the list whose
// destination is src give derived entries in front (dst holds what they
// hold). Nothing is added for the same location, a volatile symbol or an
// indirect register.
void opt_add_to_acp(avail_list *list, symbol_t *dst, int32_t dst_offset, symbol_t *src, int32_t src_offset);
// Deletes the entries whose destination is the location or that copy it.
void opt_remove_from_acp(avail_list *list, symbol_t *sym, int32_t offset);
// A read through `sym`: reading through POSTINCn, POSTDECn or PREINCn
// moves FSRn.
void opt_handle_acp_read_indirection(avail_list *list, symbol_t *sym);
// A write through `sym`: through FSR0 it may reach any byte and empties
// the list; through POSTINCn, POSTDECn or PREINCn (n 1 or 2) it moves FSRn.
void opt_handle_acp_write_indirection(avail_list *list, symbol_t *sym);
// Store list: the same rules; a constant or an address byte also goes in
// unless a volatile symbol is involved.
void s_add_copy_to_asp(avail_list *list, symbol_t *dst, int32_t dst_offset, symbol_t *src, int32_t src_offset);
void opt_add_address_to_asp(avail_list *list, symbol_t *dst, int32_t dst_offset, symbol_t *sym, int32_t offset,
                            int32_t reloct);
void opt_add_constant_to_asp(avail_list *list, symbol_t *dst, int32_t dst_offset, int32_t value);
void s_remove_from_asp(avail_list *list, symbol_t *sym, int32_t offset);
void s_handle_asp_read_indirection(avail_list *list, symbol_t *sym);
void s_handle_asp_write_indirection(avail_list *list, symbol_t *sym);

// Reaching the file operand of `ins` (described by `desc`, null for a
// pseudo-instruction) through POSTINCn, POSTDECn or PREINCn moves FSRn,
// whatever the instruction does with the byte: forgets the pair's bytes.
void opt_avail_file_reach(avail_list *list, const inst *ins, const MgInstDesc *desc);
// A change of the FSR pair n (0 to 2): forgets its bytes and INDFn.
void opt_avail_fsr_change(avail_list *list, int32_t n);
// Forgets the table pointer's bytes (a table read or write that moves it).
void opt_avail_tblptr_change(avail_list *list);
// Frees every entry; the list stays, empty.
void opt_avail_clear(avail_list *list);

// The redundancy tests of the store list.
bool s_is_copy_store_redundant(const avail_list *list, const symbol_t *dst, int32_t dst_offset,
                               const symbol_t *src, int32_t src_offset);
bool s_is_address_store_redundant(const avail_list *list, const symbol_t *dst, int32_t dst_offset,
                                  const symbol_t *sym, int32_t offset, int32_t reloct);
bool s_is_constant_store_redundant(const avail_list *list, const symbol_t *dst, int32_t dst_offset,
                                   int32_t value);

// The FSR pair (0 to 2) that a literal operand names; other values are an
// internal error.
int32_t opt_fsr_number(const ocode *oc, int operand);

// True for the 20 byte instructions with a destination bit besides MOVF.
bool opt_is_file_arithmetic(int32_t opcode);
// True for the instructions that change no byte either list follows.
bool opt_is_without_effect(int32_t opcode);
// Applies an instruction whose effect on both lists is the same: a call,
// a two-word instruction, or one that writes an FSR, a move's destination
// or a register of opt_registers (MOVSF, GOTO, MOVSS, ADDFSR, SUBFSR, PUSHL,
// the multiplications, POP, PUSH, the table reads and writes that move
// TBLPTR, TBLRD), and sets `*next` past its second word; false for a return
// and any other instruction.
bool opt_avail_shared_step(ocode *oc, avail_list *list, ocode **next);

// The symbol of a symbol operand, else null.
symbol_t *opt_operand_symbol(const inst_operand &op);
// The destination bit of a byte instruction (0 W, 1 the file), which must
// be a literal.
int32_t opt_destination_bit(const inst *ins);
// The second word after a two-word instruction's first.
ocode *opt_second_word(const ocode *oc);
