/* Basic types and bit helpers of the corpus, guarded against a second
   inclusion. */
#ifndef CORPUS_TYPES_H
#define CORPUS_TYPES_H

typedef unsigned char uint8;
typedef signed char int8;
typedef unsigned int uint16;
typedef unsigned long uint32;

#define TRUE 1
#define FALSE 0
#define NULL ((void *)0)

#define BIT(n) (1u << (n))
#define MASK(hi, lo) ((BIT((hi) - (lo) + 1) - 1) << (lo))
#define ARRAY_SIZE(a) (sizeof(a) / sizeof((a)[0]))

static int planted_var_types = planted_in_types_header;

#endif
