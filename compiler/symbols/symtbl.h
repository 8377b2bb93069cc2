// Symbol tables of one compilation: symbols, the scopes of ordinary
// identifiers, tags and labels, the sections with their current and default
// members, and the master symbol list that the optimizer and the object
// writer walk to build the object file's symbol table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/list.h"
#include "symbols/type.h"

struct initializer_t;
struct interrupt_record_t;
struct ocode;
struct section_t;
struct call_list_t;

// The symbol record has words of the traditional build only: a module that
// includes this header is compiled once per mode.
#if KR_EXTENDED_MODE == KR_TRADITIONAL_MODE
#error "compile with exactly one of KR_EXTENDED_MODE and KR_TRADITIONAL_MODE"
#endif

// The empty source location of records made by the compiler itself, given
// where a function takes a line and a file: sym_declare_symbol(s, 1, NO_LINENO).
#define NO_LINENO 0, ""

// Record kinds (`symbol_t::type`); the master list uses all of them.
constexpr uint32_t SYM_LABEL = 0;
constexpr uint32_t VARIABLE = 1; // objects, functions, enumeration constants
constexpr uint32_t SYM_BF = 2;   // function begin
constexpr uint32_t SYM_EF = 3;   // function end
constexpr uint32_t SYM_FILE = 4; // change of source file
constexpr uint32_t SYM_BB = 5;   // block begin
constexpr uint32_t SYM_EB = 6;   // block end
constexpr uint32_t SYM_SECTION = 7;

// Linkage.
constexpr uint32_t NO_LINKAGE = 0;
constexpr uint32_t EXTERNAL_LINKAGE = 100;
constexpr uint32_t INTERNAL_LINKAGE = 101;

// Storage classes.
constexpr uint32_t NO_SCLASS = 0;
constexpr uint32_t EXTERN_SCLASS = 100;
constexpr uint32_t STATIC_SCLASS = 101;
constexpr uint32_t OVERLAY_SCLASS = 102;
constexpr uint32_t AUTO = 103;

// Bits of `decl_flags`.
constexpr uint8_t DECL_PROTOTYPE_PARAM = 0x01; // declared as a parameter of a prototype
constexpr uint8_t DECL_DEFINED_NO_INIT = 0x02; // object defined here without initializer
constexpr uint8_t DECL_DEFINED_INIT = 0x04;    // object defined here with an initializer
constexpr uint8_t DECL_FUNCTION_DEFINED = 0x08;
constexpr uint8_t DECL_HAS_ASM = 0x10; // the function contains in-line assembly

// Bits of `enum_flags`.
constexpr uint8_t ENUM_CONSTANT = 0x01;

#if KR_TRADITIONAL_MODE
// Bits of `alias_flags`.
constexpr uint32_t SYM_IS_ALIAS = 0x01; // a parameter alias "__<function>:<number>"

// Kinds of a call-list entry.
constexpr uint32_t CALL_DIRECT = 0;   // a call of a named function
constexpr uint32_t CALL_INDIRECT = 1; // a call through a pointer

// One callee of a function's call list, allocated zeroed; the list runs
// from the newest entry through `next`.
struct call_list_t {
  uint32_t type;     // CALL_DIRECT or CALL_INDIRECT
  symbol_t *callee;  // the called function; null for CALL_INDIRECT
  uint32_t count;    // call sites in the caller, at least 1
  call_list_t *next; // the next older entry
  call_list_t *prev; // the next newer entry
};
#endif

// Bits of `locate_flags`.
constexpr uint32_t LOCATE_SECTION = 0x01; // lives in the section named by `section_name`
constexpr uint32_t LOCATE_BANK = 0x02;    // placed in the bank `bank`

// Symbol record: one shape for symbols, labels and the other master-list
// records; allocated zeroed.
struct symbol_t {
  uint32_t type;    // record kind, SYM_LABEL .. SYM_SECTION
  char *name;       // owned copy
  int32_t line;     // line of the (latest) declaration
  const char *file; // file of the (latest) declaration; kept for the whole run
  union {
    struct {
      type_t *type;
      uint32_t sclass;
      int32_t offset; // frame offset of an object in the stack frame
      initializer_t *init;
    } var;
    struct {
      ocode *def; // the element that defines a label, set by the code generator
    } label;
  } data;
  uint32_t linkage;
  uint8_t is_temp;    // 1 on the temporaries of sym_temp_symbol
  uint8_t decl_flags; // DECL_*
  uint8_t indirect;   // 1 on the core's registers that reach data through an FSR pair
  interrupt_record_t *interrupt;
  ocode *bfunct; // the function's begin element, set by the code generator
  uint8_t has_overlay_locals;
  symbol_t *bf; // function-begin master record of a function
  symbol_t *ef; // function-end master record of a function
  uint8_t enum_flags;
  struct {
    int32_t ctype; // constant type code 0..7
    int32_t value;
  } enum_const;
  uint32_t use_count;
  char *literal; // bytes of a string-literal symbol
  uint32_t literal_length;
  uint32_t locate_flags; // LOCATE_*
  char *section_name;
  uint32_t bank;
  uint32_t nesting_level; // scope nesting level at declaration; 0 at file scope
  // Words of the other master-list records.
  symbol_t *function;  // bf and ef: the function's symbol
  uint8_t file_change; // .file: 1 when inserted because the file changed
  section_t *section;  // .section: the section switched to
  uint32_t serial;     // order of creation from 1 (0 on records made elsewhere):
                       // orders symbols the same way in every run
#if KR_TRADITIONAL_MODE
  call_list_t *calls;   // a function's callees, newest first
  uint32_t alias_flags; // SYM_IS_ALIAS
  symbol_t *alias;      // a static or overlay parameter of a definition: its alias
#endif
};

// Section kinds.
constexpr uint32_t SCN_CODE = 1;
constexpr uint32_t SCN_IDATA = 2;
constexpr uint32_t SCN_UDATA = 3;
constexpr uint32_t SCN_ROMDATA = 4;
constexpr uint32_t SCN_TMPDATA = 6;

// Bits of `section_t::attributes`.
constexpr uint8_t SCN_SHARE = 0x01;
constexpr uint8_t SCN_OVERLAY = 0x02;
constexpr uint8_t SCN_ACCESS = 0x04;
constexpr uint8_t SCN_ABSOLUTE = 0x08; // an absolute address was given

// Section record, held by value in `section_set`.
struct section_t {
  uint32_t kind;
  char *name; // owned copy; the key of the set
  uint8_t attributes;
  uint32_t address;       // meaningful when SCN_ABSOLUTE is set
  symbol_t *first_record; // the first .section master record made for it
  ocode *code;            // output code, filled by the code generator
};

// Pointers to symbol_t records in source order.
extern list_t *master_symbol_list;
// section_t records in order of creation.
extern list_t *section_set;

// Module, functions and blocks. The module is opened with the object file's
// name, after which the default sections and activation-record sections are
// named, with the default range of data memory (NEAR_RANGE puts the default
// data sections in the access bank), and with the list of the files the source depends on (one-pointer
// records, each an owned copy of a full path; may be null), from which every
// file that gets a record in the master list is removed.
void sym_begin_module(const std::string &object_file, uint32_t data_range, list_t *dependent_files);
void sym_begin_function(symbol_t *function, int32_t line, const char *file);
void sym_end_function(symbol_t *function, int32_t line, const char *file);
void sym_begin_block(int32_t line, const char *file);
void sym_end_block(int32_t line, const char *file);
void sym_begin_prototype();
void sym_end_prototype();
uint32_t sym_get_nesting_level();

// Symbols, tags and labels.
symbol_t *sym_create_symbol(const char *name, type_t *type, uint32_t linkage, uint32_t sclass);
void sym_declare_symbol(symbol_t *symbol, int file_scope, int32_t line, const char *file);
symbol_t *sym_lookup_sym(const char *name, int mode);
symbol_t *sym_lookup_linked_sym(const char *name);
void sym_bind_in_current_scope(symbol_t *symbol);
tag_t *sym_declare_tag(const char *name, uint32_t kind);
tag_t *sym_lookup_tag(const char *name, int current_only);
symbol_t *sym_create_label(const char *name);
symbol_t *sym_lookup_label(const char *name);

// Sections.
symbol_t *sym_enter_section(uint32_t kind, const char *name, int share, int overlay, int access,
                            int address_given, uint32_t address);
section_t *sym_get_default_code_section();
section_t *sym_get_current_romdata_scn();
char *sym_get_current_udata_scn_name();
char *sym_get_current_idata_scn_name();
const char *sym_get_default_udata_scn_name();
const char *sym_get_default_idata_scn_name();
char *sym_make_act_rec_scn_name(const char *name);

// Master list and generated records.
void sym_enter_file(const char *full_path, int32_t line, const char *file, int flag);
int sym_get_fake_tag_name(char *buffer, size_t size);
symbol_t *sym_temp_symbol(uint32_t size);
symbol_t *sym_temp_label(int32_t line, const char *file);
// A string literal's and a configuration byte's symbol, in program memory of
// `range`, the default range of program memory.
symbol_t *sym_string_symbol(uint32_t length, uint32_t range);
symbol_t *sym_config_symbol(uint32_t range);
void sym_dump_symtbl();

// Whether tmpdata sections, the default one and those of the tmpdata
// pragma, take the access attribute (1 in the traditional build).
int sym_tmpdata_access();

// Call lists of the traditional build: records one call site of `caller`
// (nothing when null); `callee` null is a call through a pointer.
void sym_add_call(symbol_t *caller, symbol_t *callee);
// Not supported: ends the run with an internal error (traditional build).
void sym_remove_call();

// Forgets every symbol, scope and section so that sym_begin_module may run
// again (for unit tests only; the records themselves are not freed).
void sym_reset_for_tests();
