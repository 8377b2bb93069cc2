// Initializer value records: the static image of an initialized object, one
// record per byte (a string's bytes in one record of their own), or the
// statements that initialize an object in the stack frame. The list is kept
// as `data.var.init` of the object's symbol.
#pragma once

#include <cstdint>

struct symbol_t;
struct pcodell_t;

// Kinds of an initializer value record.
constexpr uint32_t VALUE_INITIALIZER = 0;      // one data byte
constexpr uint32_t ADDRESS_INITIALIZER = 1;    // one byte of a symbol's address plus an offset
constexpr uint32_t EXPRESSION_INITIALIZER = 2; // an assignment or I_INITX tree
// A run of data bytes, each standing where a value record would: the bytes
// of a string in a static image, which a record per byte would make 32
// times as large. Only static images hold them, never an I_INITX list.
constexpr uint32_t BYTES_INITIALIZER = 3;

struct initializer_t {
  uint32_t type; // VALUE_INITIALIZER .. EXPRESSION_INITIALIZER
  union {
    uint8_t value; // VALUE_INITIALIZER
    struct {
      symbol_t *sym;
      int32_t offset; // signed byte offset from the symbol
      uint32_t byte;  // 0 low, 1 high, 2 upper byte of the address
    } address;        // ADDRESS_INITIALIZER
    pcodell_t *expr;  // EXPRESSION_INITIALIZER
    struct {
      uint8_t *text;  // owned
      uint32_t count; // at least 1
    } bytes;          // BYTES_INITIALIZER
  } data;
  initializer_t *next;
};

// A zeroed record of a kind; an exhausted allocation is message 101.
initializer_t *sym_initializer_create(uint32_t kind);

// A list of `count` value records: byte i of `bytes` for i below `length`,
// zero for the rest (`bytes` may be null when `length` is 0); null when
// `count` is 0. An exhausted allocation is message 101.
initializer_t *sym_initializer_bytes(const char *bytes, uint32_t length, uint32_t count);

// One record of `count` bytes (at least 1): byte i of `bytes` for i below
// `length`, zero for the rest. An exhausted allocation is message 101.
initializer_t *sym_initializer_run(const char *bytes, uint32_t length, uint32_t count);

// Gives one record back (only that record, not those after it), with the
// bytes of a run.
void sym_initializer_free(initializer_t *record);
