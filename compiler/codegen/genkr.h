// The code generator's register and support-library symbols, and the small
// emitters shared by the rule actions and the width-specific helpers: moves
// and loads of W, frame-byte access, pushes and pops, calls and argument
// frames, support-library calls, address loading, function frames and the
// initialisation of a stack-frame block.
//
// Every emitter returns the head of a fresh code list (null when it emits
// nothing) and stamps the line and file given as its last two arguments on
// every element. FSR1 is the software stack pointer (pointing at the first
// free byte, the stack growing upward) and FSR2 the frame pointer.
#pragma once

#include <cstdint>

#include "codegen/ocode.h"
#include "codegen/operand.h"

struct initializer_t;
struct kr_options;
struct symbol_t;
struct tgt_part;

// Special function registers, in access RAM (near range, unsigned).
extern symbol_t *BSRsym, *STATUSsym, *WREGsym;
extern symbol_t *FSR0sym, *FSR0Lsym, *FSR0Hsym, *INDF0sym, *PREINC0sym, *POSTINC0sym, *POSTDEC0sym;
extern symbol_t *FSR1sym, *FSR1Lsym, *FSR1Hsym, *INDF1sym, *POSTDEC1sym, *PREINC1sym, *POSTINC1sym;
extern symbol_t *FSR2sym, *FSR2Lsym, *FSR2Hsym, *INDF2sym, *PREINC2sym, *POSTINC2sym, *POSTDEC2sym;
extern symbol_t *PLUSW0sym, *PLUSW1sym, *PLUSW2sym;
extern symbol_t *PRODsym, *PRODLsym, *PRODHsym;
extern symbol_t *TBLPTRsym, *TBLPTRLsym, *TBLPTRHsym, *TBLPTRUsym, *TABLATsym;
extern symbol_t *PCLsym, *PCLATHsym, *PCLATUsym, *TOSsym, *STKPTRsym;
// Support-library data: `_stack` and `__RETVAL0` (the 4-byte result area of
// 24- and 32-bit functions), banked.
extern symbol_t *StackSym, *RETVALsym;
// Support-library routines, called by name.
extern symbol_t *__div08usym, *__div08ssym, *__mod08usym, *__mod08ssym;
extern symbol_t *__div16usym, *__div16ssym, *__mod16usym, *__mod16ssym;
extern symbol_t *__div24usym, *__div24ssym, *__mod24usym, *__mod24ssym;
extern symbol_t *__div32usym, *__div32ssym, *__mod32usym, *__mod32ssym;
extern symbol_t *__mul16sym, *__mul24sym, *__mul32sym;
extern symbol_t *__addFPsym, *__subFPsym, *__mulFPsym, *__divFPsym;
extern symbol_t *__castFP32sym, *__castFP24sym, *__castFP16sym, *__castFP08sym;
extern symbol_t *__cast32sFPsym, *__cast24sFPsym, *__cast16sFPsym, *__cast08sFPsym;
extern symbol_t *__cast32uFPsym, *__cast24uFPsym, *__cast16uFPsym, *__cast08uFPsym;
extern symbol_t *__ltFPsym, *__gtFPsym, *__eqFPsym, *pow2x16sym;
// 1 when `sym` is one of the build's support-routine symbols (the record
// itself, not merely a symbol of the same name), else 0. In the extended
// build `s_is_math_symbol` answers the same; in the traditional build it
// answers for the library's register symbols.
int32_t s_is_math_function(const symbol_t *sym);
int32_t s_is_math_symbol(const symbol_t *sym);
// Whether sym+offset is a byte of the support library's working data
// (`__RETVAL0`, or a register of the traditional build's MATH_DATA).
bool okr_is_math_data(const symbol_t *sym, int32_t offset);
// Location marker for the bytes that TBLPTR points to in program memory:
// recognised by identity, never declared and never emitted.
extern symbol_t *TBLPTRDEREFsym;

// Creates and declares the register, data and routine symbols, in their
// fixed order, and stores each in its global; keeps the unit's settings
// and target part for the code generator.
void genInitSymbols(const kr_options &options, const tgt_part &target);
// The settings of the unit being generated, as genInitSymbols was handed them.
const kr_options &gen_options();
// The part the unit is generated for, as genInitSymbols was handed it.
const tgt_part &gen_target();

// Records a change of the software stack pointer (kind 0, no callee) or a
// call (kind 1) at the last instruction of `list` when stack-usage analysis
// (-sa) is on. Kept in the stack-usage list (stkusage.h) that the object
// writer reads.
void insert_in_stk_analysis_lst(ocode *list, int32_t delta, int32_t kind, symbol_t *callee);

// ---- Moves and loads of W

// MOVWF of the file register dst (the caller selects its bank).
ocode *okrMovWF(const okr_operand &dst, int32_t line, const char *file);
// MOVSS [j], [k].
ocode *okrMovSS(int32_t j, int32_t k, int32_t line, const char *file);
// MOVSF [j], dst: frame byte j into the file register dst.
ocode *okrMovSF(int32_t j, const okr_operand &dst, int32_t line, const char *file);
// MOVLB with the bank of the file register x.
ocode *okrBanksel(const okr_operand &x, int32_t line, const char *file);
// n byte moves MOVFF from byte i of src to byte i of dst: file registers,
// or for one byte also the byte at FSR0 (as INDF0) or W (as WREG).
ocode *okrMovFFX(int32_t n, const okr_operand &src, const okr_operand &dst, int32_t line, const char *file);
// W := x: a file register (after its BANKSEL when banked), the byte FSR0
// points to now (the caller steps FSR0), the program-memory byte at TBLPTR
// (one TBLRD), a frame byte through the build's frame access, or a byte of
// a constant. W itself is read again (MOVF WREG,W) so that Z and N are set
// as by every other load. A file operand on INDF0 or TBLPTRL reads as the
// FSR0 or TBLPTR place.
ocode *okrLoadW(const okr_operand &x, int32_t line, const char *file);

// ---- Bit tests

// The bit test of bit `bit` of the byte x names (a file register, banked as
// its place says; W as WREG; the byte at FSR0 as INDF0; a frame byte in its
// frame form) that skips the next n elements when the bit is set (`set`)
// or clear, or that branches to `label`.
ocode *okrBitTestSkip(bool set, const okr_operand &x, int32_t bit, int32_t n, int32_t line, const char *file);
ocode *okrBitTestBranch(bool set, const okr_operand &x, int32_t bit, symbol_t *label, int32_t line,
                        const char *file);

// ---- Frame bytes through INDF2 and PLUSW2

// Frame byte k := W; frame byte k := the byte src; W := frame byte k; the n
// bytes of the file register dst := frame bytes k up.
ocode *okrMoveWToStack(int32_t k, int32_t line, const char *file);
ocode *okrMoveFToStack(const okr_operand &src, int32_t k, int32_t line, const char *file);
ocode *okrLoadStackW(int32_t k, int32_t line, const char *file);
ocode *okrLoadStack(int32_t k, const okr_operand &dst, int32_t n, int32_t line, const char *file);

// ---- Byte pushes and pops through POSTDEC1 and PREINC1

// n bytes of the file register x onto the stack (from byte 0 up, or from
// byte n-1 down for the Rev form), or off the stack into x (from byte n-1
// down, or from byte 0 up for the Rev form). MOVFF reaches every bank, so
// a banked x needs no BANKSEL.
ocode *okrPush(const okr_operand &x, int32_t n, int32_t line, const char *file);
ocode *okrPushRev(const okr_operand &x, int32_t n, int32_t line, const char *file);
ocode *okrPop(const okr_operand &x, int32_t n, int32_t line, const char *file);
ocode *okrPopRev(const okr_operand &x, int32_t n, int32_t line, const char *file);

// ---- Trailing pointer steps: drop the pointer steps at the end of a
// finished list; *count (when given) receives the number of elements left.

ocode *okrRemoveTrailingPOSTINCs(ocode *list, int32_t *count);
ocode *okrRemoveTrailingPOSTDECs(ocode *list, int32_t *count);
ocode *okrRemoveTrailingTBLRDPOSTINCs(ocode *list, int32_t *count);
ocode *okrRemoveTrailingTBLRDPOSTDECs(ocode *list, int32_t *count);

// ---- Pure functions

// n when x is 2 to the n, else -1 (also for 0).
int log2(uint32_t x);
// Number of 1 bits of x.
int count_set_bits(uint32_t x);

// ---- Calls and argument frames

// CALL r,0 of a support-library routine.
ocode *okrCallCMATHKR(symbol_t *r, int32_t line, const char *file);
// CALL of the address constant (a function's entry plus an offset), fast
// return flag 0.
ocode *okr_call_direct(const okr_operand &target, int32_t line, const char *file);
// Call through the function pointer stored in the file register `pointer`
// (3 bytes when far), banked or in the access bank.
ocode *okr_call_indirect(const okr_operand &pointer, int32_t far, int32_t line, const char *file);
// Reserves n bytes on the software stack (ADDFSR 1 in steps of at most 63).
ocode *okrStackAlloc(int32_t n, int32_t line, const char *file);
// Releases n bytes of the software stack (SUBFSR 1 in steps of at most 63).
ocode *call_pop_argframe(int32_t n, int32_t line, const char *file);

// ---- Address loading

// FSRf := the address constant.
ocode *okrLoadFSR(int32_t f, const okr_operand &address, int32_t line, const char *file);
// FSRf := the end address of the section that the symbol of the address
// constant names, plus the constant's offset.
ocode *okrLoadScnEndFSR(int32_t f, const okr_operand &section, int32_t line, const char *file);
// The n bytes of the file register d := the address constant (n is 2 or 3).
ocode *okrLoadAddressF(int32_t n, const okr_operand &d, const okr_operand &address, int32_t line,
                       const char *file);
// TBLPTRU := 0, after a 16-bit address went into TBLPTRL and TBLPTRH: a far
// access or a table pointer stepped past 0xFFFF may have left it set.
ocode *okrClearTblptrUpper(int32_t line, const char *file);
// The file register d and the one above it := FSR2 + k (the data address
// of frame byte k).
ocode *okrLoadStackSymAddress(int32_t k, const okr_operand &d, int32_t line, const char *file);

// ---- Function frames and stack blocks

// Prologue and epilogue of a function with `locals` bytes of locals and
// `params` bytes of arguments; `multi_bank` saves FSR2H too.
ocode *s_allocate_frame(int32_t locals, int32_t params, int32_t return_size, int32_t multi_bank, int32_t line,
                        const char *file);
ocode *s_deallocate_frame(int32_t locals, int32_t params, int32_t return_size, int32_t multi_bank, int32_t line,
                          const char *file);
// Stores the bytes of an initializer list into frame bytes index, index+1 ...
// with the stack-indexed forms.
ocode *okr_initialize_stack_block_idx(int32_t index, initializer_t *list, int32_t line, const char *file);
// The same through INDF2, PLUSW2 or FSR0.
ocode *okr_initialize_stack_block(int32_t index, initializer_t *list, int32_t line, const char *file);
// The traditional build's name of the same.
ocode *okrInitializeStackBlock(int32_t offset, initializer_t *items, int32_t line, const char *file);
// Action of the I_PRAGMA statement, which never reaches code generation.
int obj_pragma();
