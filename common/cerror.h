// Numbered diagnostics, the message catalogue and the internal-error stop,
// shared by the compilers and the preprocessor.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/position.h"

// Thrown at the abort point: a fatal diagnostic, or the error count reaching
// the limit. `main` catches it and does the end-of-run clean-up.
struct cerror_abort {};

struct message_row {
  int32_t number;
  const char *text; // printf format filled by the posting component
  const char *help; // null when the row has no help
};

// Numbers of the messages posted by the programs, named after their texts
// (the catalogue keeps the texts under the plain numbers).
enum message_number : int {
  MSG_INTERNAL = 100,
  MSG_OUT_OF_MEMORY = 101,
  MSG_FUNCTION_MULTIPLY_DEFINED = 153,
  MSG_SUETAG_NOT_IN_COFF_SYMBOLS = 154,
  MSG_ERROR_TEXT = 1000,
  MSG_SYNTAX_TOKEN_EXPECTED = 1002,
  MSG_PRAGMA_ERROR = 1013,
  MSG_REDUNDANT_SECTION_ATTRIBUTE = 1014,
  MSG_LINE_NUMBER_EXPECTED = 1016,
  MSG_INTERRUPT_SYMBOL_EXPECTED = 1017,
  MSG_INTERRUPT_FUNCTION_EXPECTED = 1018,
  MSG_UNEXPECTED_INPUT = 1020,
  MSG_UNTERMINATED_COMMENT = 1021,
  MSG_EOF_IN_MACRO_ARGUMENT = 1022,
  MSG_EOF_IN_MACRO_VALIST = 1023,
  MSG_TOO_FEW_MACRO_ARGUMENTS = 1024,
  MSG_HEADER_NAME_UNCLOSED = 1025,
  MSG_MALFORMED_INCLUDE = 1026,
  MSG_INCLUDE_NOT_FOUND = 1027,
  MSG_UNMATCHED_CONDITIONAL = 1028,
  MSG_MALFORMED_EXPRESSION = 1029,
  MSG_IDENTIFIER_EXPECTED = 1030,
  MSG_DEFINED_PAREN_EXPECTED = 1031,
  MSG_MACRO_PAREN_EXPECTED = 1032,
  MSG_ONE_INPUT_FILE = 1033,
  MSG_MACRO_REDEFINED_DIFFERENTLY = 1034,
  MSG_MACRO_NAME_EXPECTED = 1035,
  MSG_MACRO_PARAMS_PAREN_EXPECTED = 1036,
  MSG_DUPLICATE_MACRO_PARAM = 1037,
  MSG_MACRO_PARAMS_SYNTAX = 1038,
  MSG_MACRO_NAME_CHARACTER = 1039,
  MSG_STRINGIZE_IN_SIMPLE_MACRO = 1040,
  MSG_STRINGIZE_NEEDS_PARAM = 1041,
  MSG_SECTION_ADDRESS_NOT_AT_DEFINITION = 1050,
  MSG_SECTION_OVERLAY_MISMATCH = 1052,
  MSG_SECTION_SHARE_MISMATCH = 1053,
  MSG_SECTION_TYPE_MISMATCH = 1054,
  MSG_SECTION_ACCESS_MISMATCH = 1055,
  MSG_TOO_MANY_LINE_NUMBERS = 1070,
  MSG_TOO_MANY_RELOCATIONS = 1071,
  MSG_TOO_MANY_ISR_CALLS = 1072,
  MSG_TOO_MANY_CALLS = 1073,
  MSG_ERROR_DIRECTIVE = 1099,
  MSG_SYNTAX_ERROR = 1100,
  MSG_LVALUE_REQUIRED = 1101,
  MSG_ASSIGN_TO_CONST = 1102,
  MSG_UNKNOWN_ESCAPE = 1103,
  MSG_CONSTANT_DIVISION_BY_ZERO = 1104,
  MSG_SYMBOL_NOT_DEFINED = 1105,
  MSG_NOT_A_FUNCTION = 1106,
  MSG_INTERRUPT_WITH_PARAMETERS = 1107,
  MSG_INTERRUPT_RETURNS_VALUE = 1108,
  MSG_REDECLARATION_TYPE_MISMATCH = 1109,
  MSG_UNDEFINED_LABEL = 1111,
  MSG_SWITCH_NOT_INTEGER = 1112,
  MSG_CASE_NOT_CONSTANT = 1113,
  MSG_CASE_OUTSIDE_SWITCH = 1114,
  MSG_MULTIPLE_DEFAULT_LABELS = 1115,
  MSG_RETURN_TYPE_MISMATCH = 1116,
  MSG_IF_NOT_SCALAR = 1117,
  MSG_WHILE_NOT_SCALAR = 1118,
  MSG_DO_WHILE_NOT_SCALAR = 1119,
  MSG_FOR_NOT_SCALAR = 1120,
  MSG_CONDITIONAL_NOT_SCALAR = 1121,
  MSG_NOT_OPERAND_NOT_SCALAR = 1122,
  MSG_OR_OPERANDS_NOT_SCALAR = 1123,
  MSG_AND_OPERANDS_NOT_SCALAR = 1124,
  MSG_BREAK_OUTSIDE_LOOP = 1125,
  MSG_CONTINUE_OUTSIDE_LOOP = 1126,
  MSG_CONDITIONAL_TYPE_MISMATCH = 1127,
  MSG_COMPARISON_OPERANDS = 1128,
  MSG_INDEX_OPERANDS = 1129,
  MSG_INDIRECTION_NOT_POINTER = 1130,
  MSG_ASSIGNMENT_TYPE_MISMATCH = 1131,
  MSG_SUB_ASSIGN_NOT_INTEGER = 1132,
  MSG_SUB_ASSIGN_TYPE_MISMATCH = 1133,
  MSG_MULTIPLY_OPERANDS = 1134,
  MSG_MODULUS_OPERANDS = 1135,
  MSG_SHIFT_OPERANDS = 1136,
  MSG_BITWISE_AND_OPERANDS = 1137,
  MSG_BITWISE_OR_OPERANDS = 1138,
  MSG_BITWISE_XOR_OPERANDS = 1139,
  MSG_BITWISE_NOT_OPERAND = 1140,
  MSG_POINTER_ADDITION_NOT_INTEGER = 1141,
  MSG_ADD_TYPE_MISMATCH = 1142,
  MSG_POINTER_DIFFERENCE_TYPES = 1143,
  MSG_POINTER_SUBTRACTION_NOT_INTEGER = 1144,
  MSG_SUBTRACT_OPERANDS = 1145,
  MSG_ARGUMENT_TYPE_MISMATCH = 1146,
  MSG_INCREMENT_NOT_SCALAR = 1147,
  MSG_DECREMENT_NOT_SCALAR = 1148,
  MSG_UNARY_PLUS_OPERAND = 1149,
  MSG_UNARY_MINUS_OPERAND = 1150,
  MSG_NOT_STRUCT_OR_UNION = 1151,
  MSG_CAST_TYPE = 1152,
  MSG_ASSIGN_ARRAY = 1153,
  MSG_PARAMETER_NAME_MISSING = 1154,
  MSG_OVERLAY_OUTSIDE_FUNCTION = 1155,
  MSG_FUNCTION_MEMBER = 1156,
  MSG_DIVIDE_OPERANDS = 1158,
  MSG_DEFAULT_OUTSIDE_SWITCH = 1159,
  MSG_CONFLICTING_STORAGE_CLASSES = 1160,
  MSG_CONFLICTING_BASE_TYPES = 1161,
  MSG_SIGNED_AND_UNSIGNED = 1162,
  MSG_FUNCTION_NOT_IN_ROM = 1163,
  MSG_INCOMPLETE_TAG_REFERENCE = 1165,
  MSG_INVALID_TYPE = 1166,
  MSG_UNDEFINED_ENUM_TAG = 1168,
  MSG_ANONYMOUS_MEMBER_OUTSIDE_UNION = 1169,
  MSG_BITFIELD_NOT_INTEGRAL = 1170,
  MSG_BITFIELD_TOO_WIDE = 1171,
  MSG_ENUM_VALUE_MISMATCH = 1172,
  MSG_PARAMETER_IN_ROM = 1173,
  MSG_AUTO_LOCAL_IN_ROM = 1174,
  MSG_STATIC_PARAMETER_IN_FUNCTION_POINTER = 1175,
  MSG_TAG_REDECLARATION_MISMATCH = 1176,
  MSG_ARRAY_OF_VOID = 1177,
  MSG_VOID_OBJECT = 1178,
  MSG_BITFIELD_ADDRESS = 1200,
  MSG_VOID_DEREFERENCE = 1201,
  MSG_CALL_OF_NON_FUNCTION = 1202,
  MSG_TOO_FEW_ARGUMENTS = 1203,
  MSG_TOO_MANY_ARGUMENTS = 1204,
  MSG_UNKNOWN_MEMBER = 1205,
  MSG_INCOMPLETE_TAG = 1207,
  MSG_PRAGMA_INTERRUPT_IN_FUNCTION = 1208,
  MSG_UNKNOWN_SAVE_SYMBOL = 1210,
  MSG_INTERRUPT_NOT_DEFINED = 1211,
  MSG_STATIC_FUNCTION_UNDEFINED = 1212,
  MSG_INITIALIZER_LIST_EXPECTED = 1213,
  MSG_INITIALIZER_NOT_CONSTANT = 1214,
  MSG_EXTRANEOUS_INITIALIZERS = 1218,
  MSG_INTEGER_CONSTANT_EXPECTED = 1219,
  MSG_TYPEDEF_INITIALIZER = 1220,
  MSG_EMPTY_INITIALIZER_LIST = 1221,
  MSG_PRAGMA_CONFIG_IN_FUNCTION = 1222,
  MSG_CONFIG_SETTING_REPEATED = 1223,
  MSG_CONFIG_SETTING_UNKNOWN = 1224,
  MSG_CONFIG_VALUE_UNKNOWN = 1225,
  MSG_CONFIG_PRAGMA_AND_MACRO = 1226,
  MSG_CONFIG_FOR_GENERIC_DEVICE = 1227,
  MSG_SAVE_AND_NOSAVE = 1228,
  MSG_OPERAND_NOT_LITERAL = 1250,
  MSG_OPERAND_COUNT_MISMATCH = 1251,
  MSG_INVALID_OPCODE = 1252,
  MSG_CONSTANT_OPERAND_EXPECTED = 1253,
  MSG_STACK_FRAME_TOO_LARGE = 1300,
  MSG_PARAMETER_FRAME_TOO_LARGE = 1301,
  MSG_OLD_STYLE_DECLARATION = 1302,
  MSG_NEAR_SYMBOL_OUTSIDE_ACCESS_SECTION = 1303,
  MSG_OBSOLETE_OVERLAY = 1304,
  MSG_CANNOT_OPEN_FILE = 1500,
  MSG_REDEFINITION = 1504,
  MSG_REDECLARATION = 1505,
  MSG_OVERLAY_FUNCTION = 1506,
  MSG_NEAR_OVERLAY_VARIABLE = 1507,
  MSG_INCONSISTENT_LINKAGE = 1508,
  MSG_EXTERN_NOT_ALLOWED = 1509,
  MSG_EXTERN_BLOCK_INITIALIZER = 1510,
  MSG_OUT_OF_TEMPS = 1511,
  MSG_LABEL_REDEFINITION = 1512,
  MSG_MEMBER_REDEFINITION = 1513,
  MSG_POINTER_TO_FLOAT_CAST = 1514,
  MSG_CASE_VALUE_REDEFINITION = 1515,
  MSG_ARRAY_SIZE_NOT_POSITIVE = 1516,
  MSG_CONFLICTING_ROM_RAM = 1517,
  MSG_CONFLICTING_NEAR_FAR = 1518,
  MSG_ITTYPE_OF_AGGREGATE = 1519,
  MSG_CONFLICTING_SECTIONS = 1520,
  MSG_EXTERN_DEFINITION_UNSUPPORTED = 1521,
  MSG_NON_NEAR_IN_ACCESS_SECTION = 2001,
  MSG_UNKNOWN_PRAGMA = 2002,
  MSG_CONFIG_DECL_DEPRECATED = 2003,
  MSG_UNEXPECTED_RETURN_VALUE = 2052,
  MSG_RETURN_VALUE_EXPECTED = 2053,
  MSG_SUSPICIOUS_POINTER_CONVERSION = 2054,
  MSG_ALWAYS_FALSE = 2055,
  MSG_ALWAYS_TRUE = 2056,
  MSG_CALL_WITHOUT_PROTOTYPE = 2058,
  MSG_UNSIGNED_UNARY_MINUS = 2059,
  MSG_SHIFT_WITHOUT_EFFECT = 2060,
  MSG_ARROW_EXPECTED = 2062,
  MSG_DOT_EXPECTED = 2063,
  MSG_STATIC_FUNCTION_NOT_DEFINED = 2064,
  MSG_STATIC_FUNCTION_NOT_REFERENCED = 2065,
  MSG_QUALIFIER_MISMATCH = 2066,
  MSG_IMPLICIT_INT = 2068,
  MSG_ENUM_VALUE_OUT_OF_RANGE = 2069,
  MSG_OVERLAY_MADE_STATIC = 2071,
  MSG_STORAGE_CLASS_IGNORED = 2072,
  MSG_INITIALIZER_STRING_TOO_LONG = 2073,
  MSG_REDUNDANT_SAVE = 2074,
  MSG_NOSAVE_LOCATION_CHANGED = 2075,
  MSG_NOSAVE_SHADOWED = 2076,
  MSG_NOSAVE_NOT_MANAGED = 2077,
  MSG_INTEGER_CONSTANT_TOO_LARGE = 2078,
  MSG_OVERLAY_MADE_AUTO = 2100,
  MSG_STATIC_PARAMETER_MADE_AUTO = 2101,
  MSG_NEAR_AUTO_IGNORED = 2102,
  MSG_MAIN_SIGNATURE = 2103,
  MSG_ENUM_TOO_WIDE = 2104,
  MSG_WARNING_DIRECTIVE = 2105,
  MSG_STACK_ANALYSIS_FUNCTION_POINTER = 2107,
  MSG_FLOAT_EQUALITY = 3000,
  MSG_NOSAVE_MINIMAL_CONTEXT = 3002,
  MSG_MESSAGE_DIRECTIVE = 3003,
  MSG_SIGNED_UNSIGNED_COMPARISON = 3004,
};

constexpr int MESSAGE_TABLE_SZ = 221;
extern const message_row message_table[MESSAGE_TABLE_SZ];

extern int error_level;         // diagnostic level 1..3, default 2
extern const uint32_t maxerror; // error limit, 25
extern int show_assert_lineno;  // internal-error report names file and line while set
extern FILE *ferrptr;           // error file, null while none is open

void post_error(int number, ...);
// Posts the message as post_error does, with the reason of a failed file
// operation (an errno value) appended to its text as ": <reason>".
void post_error_reason(int number, int reason, ...);
// Memory that ran out (std::bad_alloc) is fatal message 101. The room the
// message needs is set aside at the start of a run and given back just
// before it is posted; like every fatal message, the post throws
// cerror_abort.
void cerror_set_aside_memory();
// Gives the room set aside back at once, to a clean-up that may need some.
void cerror_give_back_memory();
// The file (the source being compiled) that message 101 names while no
// source position has been read; without one it names no position at all.
void cerror_set_unplaced_file(const char *name);
[[noreturn]] void post_out_of_memory();
// Whether message 101 was posted in this run.
bool cerror_out_of_memory_posted();
void vpost_error(int number, va_list args);

// Opens `path` to be appended to as the error file; 1 when it cannot be.
int error_init(const std::string &path);
// Takes `file`, open for writing, as the error file that `path` names (the
// deletion rule of error_uninit removes `path`); 1 when `file` is null.
int error_init_file(FILE *file, const std::string &path);
// Closes the error file and applies the deletion rule; 1 when a write to
// the error file failed, else 0.
int error_uninit();
// Why a write to the error file failed (an errno value), once error_uninit
// or a write has failed.
int error_file_write_reason();

uint32_t get_error_count();
uint32_t get_warning_count();
uint32_t get_message_count();

void suppress_message(int number);
int is_message_suppressed(int number);
void retrieve_message(int number, char *dest, size_t length);

void yyerror(const char *text, ...);
void yywarning(const char *text, ...);

void show_message_list();
// Prints the help of one message (0: of all of them). `own_help`, when given,
// names a help text the program gives its own way for a number (null: the
// catalogue's), where the catalogue's text holds for another program only.
void show_message_help(int number, const char *(*own_help)(int number) = nullptr);

// Internal-error stop: writes the internal-error line and aborts at once.
[[noreturn]] void _assert(const char *expr, const char *file, unsigned line);

// The stops that end the process at once, without the clean-up of the
// abort point, call cerror_abrupt_end just before: it runs the hook set
// here (none by default), through which a compiler puts the error file it
// writes privately in place with what was written.
void cerror_set_abrupt_end_hook(void (*hook)());
void cerror_abrupt_end();

// Internal consistency check of the compilers: a failure ends in `_assert`.
#define KR_ASSERT(cond) ((cond) ? (void)0 : _assert(#cond, __FILE__, __LINE__))

void _err_output(FILE *stream, const char *format, ...);
void vprint_error(FILE *stream, const char *format, va_list args);
void print_error(FILE *stream, const char *text);

// Resets counters, level and suppression set (for unit tests only).
void cerror_reset_for_tests();
