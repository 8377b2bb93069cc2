// The traditional build's math library as the generated code sees it: the
// registers of its working-data section MATH_DATA and its routines.
//
// A multi-byte operand or result is addressed from the register named for
// its least significant byte upwards: 16 bits at __AARGB1 and +1, 24 bits
// at __AARGB2 .. +2, 32 bits at __AARGB3 .. +3 (the same for the B and
// remainder groups); the low half of a product at __AARGB3, __AARGB5 or
// __AARGB7.
#pragma once

struct symbol_t;
struct type_t;

extern symbol_t *AEXPsym, *BEXPsym;
extern symbol_t *AARGB0sym, *AARGB1sym, *AARGB2sym, *AARGB3sym, *AARGB4sym, *AARGB5sym,
    *AARGB6sym, *AARGB7sym;
extern symbol_t *BARGB0sym, *BARGB1sym, *BARGB2sym, *BARGB3sym;
extern symbol_t *REMB0sym, *REMB1sym, *REMB2sym, *REMB3sym;
extern symbol_t *TEMPsym, *TEMPB0sym, *TEMPB1sym, *TEMPB2sym, *TEMPB3sym;
extern symbol_t *FPFLAGSsym, *FPFLAGSbitssym;

extern symbol_t *FXD0808Usym, *FXD0808Ssym, *FXD1616Usym, *FXD1616Ssym, *FXD2424Usym,
    *FXD2424Ssym, *FXD3232Usym, *FXD3232Ssym;
extern symbol_t *FXM0808Usym, *FXM0808Ssym, *FXM1616Usym, *FXM1616Ssym, *FXM2424Usym,
    *FXM2424Ssym, *FXM3232Usym, *FXM3232Ssym, *FXM3232sym;
extern symbol_t *FPA32sym, *FPS32sym, *FPM32sym, *FPD32sym;
extern symbol_t *INT3232sym, *INT3224sym, *INT3216sym, *INT3208sym;
extern symbol_t *FLO3232Ssym, *FLO2432Ssym, *FLO1632Ssym, *FLO0832Ssym;
extern symbol_t *FLO3232Usym, *FLO2432Usym, *FLO1632Usym, *FLO0832Usym;
extern symbol_t *TALTB32sym, *TALEB32sym, *TAGTB32sym, *TAGEB32sym, *TAEQB32sym, *pow2x16sym;

// The volatile struct type of `__FPFLAGSbits`: a fresh tag with the eight
// one-bit flags IOV, FOV, FUN, FDZ, NAN, DOM, RND, SAT at bits 0 to 7.
type_t *s_define_fpflagsbits_type();
