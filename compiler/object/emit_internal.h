// The object writer's state and the functions its modules share: the symbol
// entries, sections and relocations (emit_tables), the data sections
// (emit_symbols), the type words, tags and auxiliary entries (emit_types)
// and the code sections (emit_code), which the driver (emit_driver) runs.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "coff/coff_format.h"
#include "common/cerror.h"
#include "device/mginst.h"
#include "symbols/symtbl.h"

struct gen_output;
struct kr_options;
struct ocode;
struct stk_adj_entry;
struct tgt_part;

// One section of the object file while it is built.
struct emit_section_t {
  std::string name;
  int kind = 0;               // compiler section kind, 1 to 6
  bool has_address = false;   // absolute section
  uint32_t fixed_address = 0; // its address
  uint32_t address = 0;       // running address (starts at the fixed address)
  scnhdr header{};            // name and flags; sizes and counts come last
  std::vector<reloc> relocs;
  // Per relocation: its r_symndx holds, until the file is made, the slot of
  // a symbol that had no index yet (`emit_state_t::slot_index`).
  std::vector<bool> pending;
  std::vector<coff_lineno> lines; // cLineList
  std::vector<uint16_t> words;    // raw data of a code section
  std::vector<uint8_t> bytes;     // raw data of a data section
};

// A tag reference whose index is not known yet: the auxiliary entry at
// `entry` gets the tag's index when the tag's symbol is appended.
struct emit_forward_tag_t {
  const tag_t *tag;
  uint32_t entry;
};

// Everything the writer builds for one object file.
struct emit_state_t {
  // What the call was given: the settings, the target part, what goes with
  // the code and the files the source depends on (null: none).
  const kr_options *options = nullptr;
  const tgt_part *target = nullptr;
  const gen_output *code = nullptr;
  list_t *dependent_files = nullptr;
  coff_file_t *file = nullptr;
  int part = 0;                         // cProcType
  InstSet inst_set = 0;                 // cInstSet
  std::vector<syment> symbols;          // cCoffSymbolList: symbols and auxiliary entries in file order
  std::vector<emit_section_t> sections; // cSectionList; section number = position + 1
  std::unordered_map<std::string, size_t> section_at; // position of each section by name
  int current[7] = {-1, -1, -1, -1, -1, -1, -1};      // current section of each kind (1 to 6)
  // Symbol-table index of each symbol, function, label and master record written.
  std::unordered_map<const void *, uint32_t> index;
  // Index of each structure or union tag written; -1 while it is being written.
  std::unordered_map<const tag_t *, int64_t> tags;
  // cReferenceList, order of first reference; an entry stays once its
  // symbol has its index, and counts only while `reference_at` names it.
  std::vector<const symbol_t *> references;
  std::unordered_map<const symbol_t *, size_t> reference_at; // position of each waiting symbol's entry
  // cReferenceHash: the slot of each symbol that relocations wait for, and
  // the index given to the symbol of each slot (EMIT_NO_INDEX until then).
  // A relocation names its slot, so a wait costs a bit, not an entry.
  std::unordered_map<const symbol_t *, uint32_t> waiting;
  std::vector<uint32_t> slot_index;
  std::vector<emit_forward_tag_t> forward_tags;          // s_forward_tag_references, a stack
  std::map<std::string, uint32_t> entered_files;         // entered_file_hash: path -> first .file index
  std::unordered_map<const char *, uint32_t> file_index; // an element's file name -> .file index
  uint32_t source_file_index = 0;                        // cSourceFileIndex
  std::vector<uint32_t> open_blocks;                     // cAuxBobfList: auxiliary entries of open .bb
  int64_t last_file = -1;                                // entry of the last .file
  int64_t prev_bf_aux = -1;                              // prev_func_bf_aux
  int64_t prev_tag_aux = -1;                             // s_previous_tag_aux
  uint32_t member_counter = 0;                           // names of unnamed members
  uint32_t current_function = 0;                         // index of the function whose code is written
  std::vector<uint32_t> open_bb_symbols;                 // pass 2: .bb entries whose .eb is not yet met
  // Pass 2: the function whose blocks are valued (its index) and the
  // position of its code section (-1 when its code was not written).
  uint32_t block_function = 0;
  int64_t block_section = -1;
  // Pass 2: each code section's line-number entries by function (their
  // positions in order), indexed as far as `seen`.
  struct line_positions_t {
    size_t seen = 0;
    std::unordered_map<uint32_t, std::vector<uint32_t>> by_function;
  };
  std::vector<line_positions_t> line_positions;
  // Pass 2: the entries of the function whose blocks are valued, sorted by
  // source line, with the earliest position at or after each one and the
  // highest address up to each one; built for `count` entries of
  // `lines_function` in `lines_section`.
  int64_t lines_section = -1;
  uint32_t lines_function = 0;
  size_t lines_count = 0;
  std::vector<uint32_t> lines_sorted;      // positions, by line then position
  std::vector<uint32_t> lines_first_after; // smallest position from here on
  std::vector<uint32_t> lines_highest;     // highest l_paddr up to here
#if KR_EXTENDED_MODE
  // First stack-usage entry of each instruction element, by element id.
  std::unordered_map<uint32_t, const stk_adj_entry *> stack_entries;
#else
  // Call entries (their positions in `symbols`) waiting for the callee's
  // index, which s_patch_references gives them with the relocations.
  std::unordered_map<const symbol_t *, std::vector<uint32_t>> waiting_calls;
#endif
};

// The index of a slot whose symbol has none yet.
constexpr uint32_t EMIT_NO_INDEX = 0xFFFFFFFFu;

// The state of the call of emit_write_object_file that is running.
extern emit_state_t *g_emit;

// ---- emit_tables

// Appends a zeroed entry and returns its index.
uint32_t emit_append_entry();
// Appends a symbol named `name` and returns its index.
uint32_t emit_append_symbol(const std::string &name, uint32_t value, int16_t scnum, uint32_t type, uint8_t sclass,
                            uint8_t numaux);
// Finds or creates the section and makes it the current one of its kind;
// returns its position.
size_t s_section(const char *name, int kind, bool shared, bool overlay, bool access, bool address_given,
                 uint32_t address);
// Size in bytes of the data section named `name` as this object holds it,
// or -1 when the object holds no data section of that name.
int64_t emit_data_section_size(const char *name);
// 1-based number of the section of that name.
int16_t s_get_section_number(const char *name);
// Appends a relocation at the section's current position; with `pending`
// and a symbol without index it waits for that symbol's index.
void s_generate_relocation(size_t section, uint32_t symbol_index, int type, int32_t offset,
                           const symbol_t *symbol, bool pending);
// Enters the symbol in the list of references that wait for its index,
// unless something waits for it already.
void s_add_reference(const symbol_t *symbol);
// Appends a relocation against `symbol` (waiting when it has no index yet).
void emit_relocate_against(size_t section, const symbol_t *symbol, int type, int32_t offset);
// Gives every relocation (and in the traditional build every call entry)
// waiting for `symbol` the index and forgets it.
void s_patch_references(const symbol_t *symbol, uint32_t index);
// Records `index` as the symbol's index and patches what waits for it.
void emit_define_index(const symbol_t *symbol, uint32_t index);
// Symbol-table index recorded for a symbol or master record; internal error
// when there is none.
uint32_t emit_index_of(const void *record);

// ---- emit_symbols

void emit_source_file(const char *path, int flag);
void emit_check_variable(const symbol_t *sym);
void s_variable(const symbol_t *sym);
void s_function_begin(const symbol_t *record);
void s_function_end(const symbol_t *record);
void s_block_begin(const symbol_t *record);
void s_block_end(const symbol_t *record);
void s_populate_external_references();

// ---- emit_types

// Writes the structure and union tags met along a type chain.
void s_process_tag_type(const type_t *type);
uint8_t s_convert_storage_class(const symbol_t *sym);
uint32_t s_convert_type(const type_t *type);
// Appends the auxiliary entry of a variable or member whose symbol entry is
// `entry` (when its type needs one) and sets the entry's n_numaux.
void s_add_aux_arr_or_sue_var(const type_t *type, uint32_t entry);
// Index of the last structure or union tag of a type chain, 0 when none.
uint32_t emit_last_tag_index(const type_t *type);

// ---- emit_code

// Writes the output code of the current code section.
void emit_write_code_section(size_t section, ocode *list);
// Makes the function of a begin record the one whose blocks are valued.
void emit_block_function(const symbol_t *bf_record);
// Section numbers and values of .bb and .eb from the block's function and its
// line entries.
void emit_block_values(const symbol_t *record, bool begin);
// Builds the file's section array from the writer's sections.
void s_make_sections();

#if KR_EXTENDED_MODE
// ---- emit_stack_extended

// Finds the first stack-usage entry of each instruction element.
void emit_collect_stack_entries();
// Appends the stack-usage records of one instruction (only with "-sa").
void emit_stack_usage(size_t section, const ocode *oc);
#else
// ---- emit_calls_traditional

// Appends the function's call entries and, for an interrupt function, its
// interrupt entry after its aux_fcn entry (the function's symbol is at
// `entry`), counting them in its n_numaux.
void emit_add_call_entries(const symbol_t *function, uint32_t entry);
// Records a call entry waiting for the callee's index.
void s_add_reference_auxcall(const symbol_t *callee, uint32_t aux);
#endif
