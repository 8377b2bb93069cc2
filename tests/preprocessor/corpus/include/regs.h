// Registers of an imaginary part, addressed through casts.
#ifndef CORPUS_REGS_H
#define CORPUS_REGS_H

#include <types.h>

// Gives ports fixed addresses; the volatile access keeps reads and writes from being optimized
// away, and the dereference lets a port name be assigned to.
#define REG8(addr) (*(volatile uint8 *)(addr))
#define PORTA REG8(0x0F80)
#define PORTB REG8(0x0F81)
#define TRISA REG8(0x0F92)
#define TRISB REG8(0x0F93)

#if defined(LARGE_MODEL) && LARGE_MODEL > 1
#define PTR_SIZE 3
#elif defined LARGE_MODEL
#define PTR_SIZE 2
#else
#define PTR_SIZE 2
#endif

#define STATUS_C 0
#define STATUS_Z 2
// Bits 0 and 2, so 1 | 4 = 5.
#define STATUS_MASK (BIT(STATUS_C) | BIT(STATUS_Z))

#endif /* CORPUS_REGS_H */
