/* Feature switches with nested conditionals and redefinitions. */
#ifndef CORPUS_CONFIG_H
#define CORPUS_CONFIG_H

/* Fixes the settings that config.c is built from; the switches come first because the conditionals
   below read them. */
#define FEATURE_UART 1
#define FEATURE_SPI 0
#define CLOCK_HZ 8000000

#if FEATURE_UART
#  define UART_BAUD 9600
/* Integer division gives 8000000 / 153600 = 52, less 1 is 51, which passes the limit of 255. */
#  define UART_DIVISOR (CLOCK_HZ / (16 * UART_BAUD) - 1)
#  if UART_DIVISOR > 255
#    error divisor too large
#  endif
#else
#  define UART_DIVISOR 0
#endif

#if FEATURE_SPI
   this text is never seen
#elif (CLOCK_HZ / 1000000) >= 8 && !defined(SLOW_CLOCK)
#  define SPI_MODE 3
#else
#  define SPI_MODE 1
#endif

#ifdef SPI_MODE
#undef SPI_MODE
#define SPI_MODE 2
#endif

#ifndef BUFFER_SIZE
#define BUFFER_SIZE 32
#endif

#if 'A' == 65 && '\n' == 10 && (0x10 | 010) == 24 && -1 < 0
#define CHARSET_OK 1
#else
#define CHARSET_OK 0
#endif

#endif
