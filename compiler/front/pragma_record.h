// The pragma record: what a `#pragma` line leaves for the parser and the
// translator. It has the 35-word layout of the semantic value, so it travels
// whole from the scanner through the parser into the pragma node of the
// high-level tree. The words by kind:
//
//   word  section (0)         interrupt (1)            config (2)    tmpdata (3)
//   0     PRAGMA_SECTION      PRAGMA_INTERRUPT         PRAGMA_CONFIG PRAGMA_TMPDATA
//   1, 2  line, file (owned heap copy) of the pragma, for every kind
//   3     section kind 1..4   function name (owned)    first choice  -
//   4     name or null        temporaries section      -             name or null
//   5     overlay             1 high priority, 0 low   -             -
//   6     share (always 0)    1 when a save item used section("...")
//   7     access              first save item          -             -
//   8     1: address given    -                        -             -
//   9     the address         -                        -             -
//   10-21 -                   nosave flags             -             -
//   22-34 -                   save flags               -             -
//
// Names, save items and choices are malloc'd and owned by the record;
// pragma_release_record frees them.
#pragma once

#include <cstdint>

#include "front/semval.h"

// Kinds (word 0).
constexpr int PRAGMA_SECTION = 0;
constexpr int PRAGMA_INTERRUPT = 1;
constexpr int PRAGMA_CONFIG = 2;
constexpr int PRAGMA_TMPDATA = 3;

// Words of the record.
constexpr int PRAGMA_W_KIND = 0;
constexpr int PRAGMA_W_LINE = 1;
constexpr int PRAGMA_W_FILE = 2;
constexpr int PRAGMA_W_SECTION_KIND = 3;  // section: 1 code, 2 idata, 3 udata, 4 romdata
constexpr int PRAGMA_W_FUNCTION = 3;      // interrupt: the function's name
constexpr int PRAGMA_W_CHOICES = 3;       // config: the first config_choice (config_info.h)
constexpr int PRAGMA_W_NAME = 4;          // section, tmpdata: the section; interrupt: temporaries section
constexpr int PRAGMA_W_OVERLAY = 5;       // section
constexpr int PRAGMA_W_HIGH_PRIORITY = 5; // interrupt
constexpr int PRAGMA_W_SHARE = 6;         // section
constexpr int PRAGMA_W_SECTION_SAVE = 6;  // interrupt
constexpr int PRAGMA_W_ACCESS = 7;        // section
constexpr int PRAGMA_W_SAVE_LIST = 7;     // interrupt: the first pragma_save_item
constexpr int PRAGMA_W_HAS_ADDRESS = 8;   // section
constexpr int PRAGMA_W_ADDRESS = 9;       // section
constexpr int PRAGMA_W_NOSAVE = 10;       // interrupt: first of the nosave flags
constexpr int PRAGMA_W_SAVE = 22;         // interrupt: first of the save flags

// The nosave flags, each a word from PRAGMA_W_NOSAVE on (0 or 1).
enum {
  NOSAVE_WREG,
  NOSAVE_BSR,
  NOSAVE_STATUS,
  NOSAVE_FSR0,
  NOSAVE_PROD,
  NOSAVE_TBLPTR,
  NOSAVE_TBLPTRU,
  NOSAVE_TABLAT,
  NOSAVE_TMPDATA,
  NOSAVE_MATH_DATA,
  NOSAVE_PCLATH,
  NOSAVE_PCLATU,
  NOSAVE_FLAG_COUNT // 12
};

// The save flags, each a word from PRAGMA_W_SAVE on (0 or 1). STATUS is
// never set: saving it is always redundant.
enum {
  SAVE_WREG,
  SAVE_BSR,
  SAVE_STATUS,
  SAVE_FSR0,
  SAVE_FSR2,
  SAVE_PROD,
  SAVE_TBLPTR,
  SAVE_TBLPTRU,
  SAVE_TABLAT,
  SAVE_TMPDATA,
  SAVE_MATH_DATA,
  SAVE_PCLATH,
  SAVE_PCLATU,
  SAVE_FLAG_COUNT // 13
};

// Kinds of a save item.
constexpr uint32_t SAVE_ITEM_SYMBOL = 0;
constexpr uint32_t SAVE_ITEM_SECTION = 1;

// One item of an interrupt's save list that is not a compiler-managed
// location: a symbol or a section, newest first.
struct pragma_save_item {
  uint32_t kind; // SAVE_ITEM_SYMBOL or SAVE_ITEM_SECTION
  char *name;    // owned (malloc)
  pragma_save_item *next;
};

// The compiler-managed locations an interrupt's save list may name, ended
// by a null entry.
extern const char *const compiler_managed_locations[];

// Frees what a pragma record owns (file, names, save items, choices) and
// clears those words.
void pragma_release_record(semval_t *record);

// Frees a list of configuration choices (config_info.h).
struct config_choice;
void pragma_free_choices(config_choice *choice);
