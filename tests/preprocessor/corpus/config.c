// Feature configuration: conditionals, redefinitions and spliced lines.
#include <config.h>
#include <types.h>

// Turns the settings of config.h into constants, buffers and two functions, so the result depends
// on which groups are kept and on what a macro holds where it is used.
#define LONG_DEFINITION(a, b) \
  ((a) * 100 +                 \
   (b))

#if CHARSET_OK && defined(UART_BAUD)
static const int baud = UART_BAUD;
static const int divisor = UART_DIVISOR;
#else
static const int baud = 0;
#endif

#if 0
// The nested conditional is only counted here, so its #endif does not close the outer group.
this group is dropped
#if 1
and a nested group
#endif
#elif 1
static const int elif_taken = 1;
#else
static const int else_taken = 1;
#endif

#if BUFFER_SIZE >= 64
static char buffer[BUFFER_SIZE * 2];
#elif BUFFER_SIZE >= 16
static char buffer[BUFFER_SIZE];
#else
static char buffer[16];
#endif

int spi_mode(void) {
  // SPI_MODE ends up as 2 in config.h, giving 2 * 100 + 7 = 207.
  int long_value = LONG_DEFINITION(SPI_MODE, 7);
  int x = planted_after_splice_define;
  int joined = 1 + \
               2;
  return long_value + joined + planted_after_spliced_code + (int)sizeof(buffer) + baud;
}

#undef BUFFER_SIZE
#define BUFFER_SIZE 8
// This array has 8 bytes; buffer keeps the size it was given before the redefinition.
static char small[BUFFER_SIZE];

#ifndef FEATURE_SPI
#error not configured
#endif

int config_total(void) { return (int)sizeof(small) + planted_after_conditionals + elif_taken; }
