// Compiler temporaries: bytes of a generated temporaries symbol, allocated
// per statement by bumping an offset and released when the statement's
// reduction ends. Three contexts: the main one (ordinary functions share the
// overlaid section ".tmpdata"), that of an interrupt function and that of a
// function compiled under a #pragma tmpdata name. Because ".tmpdata" is
// shared, the temporaries live across a call are saved on the software stack
// before it and restored after it.
#pragma once

#include <cstdint>

#include "codegen/ocode.h"

struct symbol_t;

// Byte offsets of a temporaries symbol that the live sets can hold.
constexpr uint32_t TMP_LIVE_WORDS = 129;
constexpr uint32_t TMP_LIVE_LIMIT = TMP_LIVE_WORDS * 32; // 4128

// Bytes that the temporaries sections may fill where they lie in the access
// bank: its 96 data bytes less the math library's 20-byte register block.
constexpr uint32_t TMP_ACCESS_ROOM = 96 - 20;
// Bytes that one banked temporaries section may fill: a bank.
constexpr uint32_t TMP_BANK_ROOM = 256;

void tmp_enter_main();
void tmp_exit_main();
void tmp_enter_int();
void tmp_exit_int(const char *sname);
void tmp_enter_pragmatmp();
void tmp_exit_pragmatmp(const char *sname);

// True while the interrupt or the pragma context is current.
bool tmp_non_default();
// The current context's temporaries symbol.
symbol_t *tmp_get_sym();
// True when the instruction loads an address within the current context's
// temporaries (a literal operand or LFSR's address) rather than a byte of
// them: what the address reaches is read through an FSR, beyond the byte it
// names.
bool tmp_loads_address(const inst *ins);
// Returns the current context's next offset and advances it by n.
uint32_t tmp_alloc(uint32_t n);
// Ends a statement's temporaries: the section size keeps the largest next
// offset, which goes back to 0; returns the section size.
uint32_t tmp_clear();
// Refuses (1000), at `line` of `file` and naming `function`, a unit whose
// temporaries so far (".tmpdata" and the sections of the interrupt and
// #pragma tmpdata functions) do not fit where they lie: all together in
// TMP_ACCESS_ROOM when the sections are in the access bank, else each
// section in one bank. Called after each function; quiet once an error has
// been counted, so an earlier refusal of a single use stays the only
// message.
void tmp_check_room(const symbol_t *function, int32_t line, const char *file);
// Replaces the call markers of one statement's code by the saving and
// restoring of the temporaries live across each call, whose elements take
// `rule`; returns the head of the resulting list.
ocode *tmp_save_and_restore(ocode *list, int32_t rule = 0);
