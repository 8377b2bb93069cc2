/* The C grammar of the compiler: reads the scanner's tokens, checks them
   against C with the target's extensions (memory qualifiers, the overlay
   storage class, in-line assembly, pragma lines, enumeration labels, base
   type lists of tags) and builds the high-level tree of the whole file. */

%code requires {
#include "front/semval.h"
/* A parser stack value: the first words of the semantic value, all that
   the grammar's values use. The pragma record, which needs all 35 words,
   travels boxed: word 0 of its token points to a heap copy. Keeping the
   stack values small spares a copy of the whole value on every shift and
   reduction. */
constexpr int PARSE_VALUE_WORDS = 3;
struct parse_value {
  semword_t w[PARSE_VALUE_WORDS];
};
/* The value is plain data: the parser may grow its stacks with memcpy. */
#define YYSTYPE_IS_TRIVIAL 1
struct kr_options;
struct list_t;
struct pcodehl;
struct tgt_part;
}

%code provides {
/* The scanner's value of the token just read (the parser keeps its own
   copies in parse_value). */
extern semval_t yylval;
int yylex();
/* Prepares the parse of the preprocessed text in `yyin` for the target with
   the settings given; line markers fill `dependent_files` (the driver's list
   of the files the source depends on). */
int yyinitparse(const kr_options &options, const tgt_part &target, list_t *dependent_files);
void yyuninitparse();
pcodehl *hl_get_ast();
/* Releases the tree once it is translated, with the records its type lists
   shared, except the in-line assembly records, which the code made of them
   points into: those go with hl_release_front_end. */
void hl_release_translated_tree();
/* Releases what the front end still holds of a compilation: the tree, when
   translation has not had it released yet, the records its type lists
   shared and the in-line assembly records kept. Called at the end of every
   compilation however it ended; a second call finds nothing. */
void hl_release_front_end();
}

%code {
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/cerror.h"
#include "front/pcodehl.h"
#include "front/pragma_record.h"
#include "symbols/symtbl.h"

/* The scanner's tables, made and released with the parser's. */
int yyinitlex(const kr_options &options, const tgt_part &target, list_t *dependent_files);
void yyuninitlex();

/* The stacks start with room for 200 entries and double up to 4096. */
#define YYINITDEPTH 200
#define YYMAXDEPTH 4096

/* The parser's own texts: a full stack is reported as a stack overflow. */
#define YY_(text) s_parser_text(text)

/* The parse loop reports through s_parse_error, which holds back a message
   that ends the compilation (see below). */
#define yyerror(text) s_parse_error(text)

/* The table-driven parse loop; yyparse wraps it (see the end of the file). */
#define yyparse s_table_parse

/* Tokens are read through s_next_token, which drops the texts that
   builtin words carry and nothing in the grammar reads. */
#define yylex s_next_token

static const char *s_parser_text(const char *text);
static int s_next_token(parse_value *value);
static void s_parse_error(const char *text);

/* A message that ends the compilation (a fatal one, or the error limit)
   while the parse runs is held back until the parse has released its
   stack: the scanner's is turned into the error token, the parse loop's own
   into an ordinary failed parse, and an action's discards the action's
   right-hand side and stops the parse. yyparse then raises it again. */
static bool s_abort_pending = false;

/* Frees the value of a grammar symbol that the parse drops unused. */
static void s_discard(int kind, parse_value &value);

/* Releases the right-hand side of the rule being reduced. */
#define DISCARD_RHS                                                             \
  for (int i_ = 0; i_ < yylen; ++i_)                                            \
  yydestruct("Discarding", YY_ACCESSING_SYMBOL(yyssp[-i_]), yyvsp - i_)

/* Runs the code of an action whose builders may post such a message; they
   leave the right-hand side to the stack when they do. */
#define GUARDED(...)                                                            \
  try {                                                                         \
    __VA_ARGS__;                                                                \
  } catch (const cerror_abort &) {                                              \
    DISCARD_RHS;                                                                \
    s_abort_pending = true;                                                     \
    YYABORT;                                                                    \
  }

/* The current position: the scanner's line and file at this reduction. */
#define HERE yylineno, yyfilename.c_str()
/* The line a mark rule stored in `v`, with the current file. */
#define MARKED(v) static_cast<int32_t>((v).w[0]), yyfilename.c_str()

/* Root of the tree built so far. */
static pcodehl *ast = nullptr;

/* Typedef scopes that were open before the parser opened the file scope. */
static int s_outer_scope_depth = 0;

/* Word i of a value read as a pointer of type T. */
template <typename T> static T *s_ptr(const parse_value &v, int i) {
  return reinterpret_cast<T *>(v.w[i]);
}

/* Word i of a value read as a tree node, a type list, a declarator word or a text. */
static pcodehl *s_node(const parse_value &v, int i = 0) { return s_ptr<pcodehl>(v, i); }
static typehl *s_list(const parse_value &v, int i = 0) { return s_ptr<typehl>(v, i); }
static typenodehl *s_word(const parse_value &v, int i = 0) { return s_ptr<typenodehl>(v, i); }
static char *s_text(const parse_value &v, int i = 0) { return s_ptr<char>(v, i); }

/* Stores a pointer in word i of a value. */
template <typename T> static void s_set(parse_value &v, int i, T *p) {
  v.w[i] = reinterpret_cast<semword_t>(p);
}
template <typename T> static void s_set(semval_t &v, int i, T *p) { semval_set_ptr(v, i, p); }

static void s_append_words(typehl *list, typehl *words);
static typehl *s_single(typenodehl *w);
static typehl *s_single_kind(int32_t kind);
static void s_pointer_to(parse_value &decl, typehl *qualifiers);
static void s_declarator(parse_value &v, pcodehl *name, typehl *type);
static void s_declarator_of_typedef_name(parse_value &v, parse_value &token, typehl *type);
static void s_withdraw_parameter_hidings(paramhl *first);
static void s_hold_body_parameters(const typehl *type);
static void s_hide_body_parameters();
static void s_open_parameter_list();
static void s_close_parameter_list(const typenodehl *function);
static void s_hide_enumeration_constant(const char *name, const void *by);
static pcodehl *s_function_definition(parse_value *specifiers_value, parse_value &decl,
                                      parse_value &body_value);
static void s_old_style_definition();
static typehl *s_copy_typedef_list(parse_value &token);
static paramhl *s_parameter(pcodehl *name, typehl *type, typehl *specifiers);
static paramhl *s_parameter_type_list(paramhl *first);
template <typename T> static void s_chain_add(parse_value &chain, T *record);
static typenodehl *s_enum_word(char *tag, enumeratorhl *members);
static char *s_enum_label_text(const parse_value &string, const parse_value &constant);
static void s_join_strings(parse_value &joined, const parse_value &next);
static pcodehl *s_asm_statement(ilist *first);
static pcodehl *s_append_external(pcodehl *node);
static void s_first_declarator(parse_value &list, const parse_value &specifiers, const parse_value &decl,
                               const parse_value &init);
static void s_next_declarator(parse_value &list, const parse_value &decl, const parse_value &init);
}

%define api.value.type {parse_value}
%define api.pure full
/* A pragma record left on the stack by a failed parse is released whole. */
%destructor {
  semval_t *record = s_ptr<semval_t>($$, 0);
  pragma_release_record(record);
  std::free(record);
} T_PRAGMA
/* Every other value that the parse drops (a syntax error, a stopped parse)
   is released by the shape its symbol's values have. */
%destructor { s_discard(yykind, $$); } <>
/* Reductions can be traced (yydebug) to check which rules a text uses. */
%define parse.trace
%expect 2

/* Token codes shared with the scanner. */
%token T_NEWLINE 10
%token T_CONSTANT 257
%token T_FLOAT_CONSTANT 258
%token T_IDENTIFIER 259
%token T_STRING 260
%token T_SIZEOF 261 "sizeof"
%token T_PTR_OP 262 "->"
%token T_INC_OP 263 "++"
%token T_DEC_OP 264 "--"
%token T_LEFT_OP 265 "<<"
%token T_RIGHT_OP 266 ">>"
%token T_LE_OP 267 "<="
%token T_GE_OP 268 ">="
%token T_EQ_OP 269 "=="
%token T_NE_OP 270 "!="
%token T_AND_OP 271 "&&"
%token T_OR_OP 272 "||"
%token T_MUL_ASSIGN 273 "*="
%token T_DIV_ASSIGN 274 "/="
%token T_MOD_ASSIGN 275 "%="
%token T_ADD_ASSIGN 276 "+="
%token T_SUB_ASSIGN 277 "-="
%token T_LEFT_ASSIGN 278 "<<="
%token T_RIGHT_ASSIGN 279 ">>="
%token T_AND_ASSIGN 280 "&="
%token T_XOR_ASSIGN 281 "^="
%token T_OR_ASSIGN 282 "|="
%token T_TYPEDEF 284 "typedef"
%token T_EXTERN 285 "extern"
%token T_STATIC 286 "static"
%token T_AUTO 287 "auto"
%token T_REGISTER 288 "register"
%token T_CHAR 289 "char"
%token T_SHORT 290 "short"
%token T_INT 291 "int"
%token T_LONG 292 "long"
%token T_SIGNED 293 "signed"
%token T_UNSIGNED 294 "unsigned"
%token T_FLOAT 295 "float"
%token T_DOUBLE 296 "double"
%token T_CONST 297 "const"
%token T_VOLATILE 298 "volatile"
%token T_VOID 299 "void"
%token T_STRUCT 300 "struct"
%token T_UNION 301 "union"
%token T_ENUM 302 "enum"
%token T_ELLIPSIS 303 "..."
%token T_CASE 304 "case"
%token T_DEFAULT 305 "default"
%token T_IF 306 "if"
%token T_SWITCH 307 "switch"
%token T_WHILE 308 "while"
%token T_DO 309 "do"
%token T_FOR 310 "for"
%token T_GOTO 311 "goto"
%token T_CONTINUE 312 "continue"
%token T_BREAK 313 "break"
%token T_RETURN 314 "return"
%token T_ELSE 315 "else"
%token T_OVERLAY 316 "overlay"
%token T_TYPEDEF_NAME 700
%token T_SCOPE 701 "::"
%token T_NEAR 806 "near"
%token T_FAR 807 "far"
%token T_RAM 808 "ram"
%token T_ROM 809 "rom"
%token T_ASM 900 "_asm"
%token T_ENDASM 901 "_endasm"
%token T_MNEMONIC 902
%token T_ASM_LABEL 903
%token T_PRAGMA 1000
%token T_BUILTIN_ENUM_LABEL 2001 "__builtin_enum_label"
%token T_BUILTIN_ITTYPE 2002 "__builtin_ittype"

%start translation_unit

%%

/* ------------------------------------------------ external declarations */

translation_unit:
    external_declaration_list
  ;

/* The kinds of external declaration are spelt out in the list rules: a
   symbol standing for any of them would cost a reduction each. */
external_declaration_list:
    function_definition
      { ast = s_node($1); }
  | declaration
      { ast = s_node($1); }
  | pragma_line
      { ast = s_node($1); }
  | external_declaration_list function_definition
      { s_set($$, 0, s_append_external(s_node($2))); }
  | external_declaration_list declaration
      { s_set($$, 0, s_append_external(s_node($2))); }
  | external_declaration_list pragma_line
      { s_set($$, 0, s_append_external(s_node($2))); }
  ;

function_definition:
    function_declarator compound_statement
      { GUARDED(s_set($$, 0, s_function_definition(nullptr, $1, $2))) }
  | declaration_specifier function_declarator compound_statement
      { GUARDED(s_set($$, 0, s_function_definition(&$1, $2, $3))) }
  | type_specifier function_declarator compound_statement
      { GUARDED(s_set($$, 0, s_function_definition(&$1, $2, $3))) }
  | declaration_qualifier_list function_declarator compound_statement
      { GUARDED(s_set($$, 0, s_function_definition(&$1, $2, $3))) }
  | type_qualifier_list function_declarator compound_statement
      { GUARDED(s_set($$, 0, s_function_definition(&$1, $2, $3))) }
  | old_style_function_declarator compound_statement
      { GUARDED(s_old_style_definition()) DISCARD_RHS; YYABORT; }
  | declaration_specifier old_style_function_declarator compound_statement
      { GUARDED(s_old_style_definition()) DISCARD_RHS; YYABORT; }
  | type_specifier old_style_function_declarator compound_statement
      { GUARDED(s_old_style_definition()) DISCARD_RHS; YYABORT; }
  | declaration_qualifier_list old_style_function_declarator compound_statement
      { GUARDED(s_old_style_definition()) DISCARD_RHS; YYABORT; }
  | type_qualifier_list old_style_function_declarator compound_statement
      { GUARDED(s_old_style_definition()) DISCARD_RHS; YYABORT; }
  | old_style_function_declarator declaration_list compound_statement
      { GUARDED(s_old_style_definition()) DISCARD_RHS; YYABORT; }
  | declaration_specifier old_style_function_declarator declaration_list compound_statement
      { GUARDED(s_old_style_definition()) DISCARD_RHS; YYABORT; }
  | type_specifier old_style_function_declarator declaration_list compound_statement
      { GUARDED(s_old_style_definition()) DISCARD_RHS; YYABORT; }
  | declaration_qualifier_list old_style_function_declarator declaration_list compound_statement
      { GUARDED(s_old_style_definition()) DISCARD_RHS; YYABORT; }
  | type_qualifier_list old_style_function_declarator declaration_list compound_statement
      { GUARDED(s_old_style_definition()) DISCARD_RHS; YYABORT; }
  ;

/* Identifier-list declarators exist only so that old-style definitions
   can be recognised and refused. */
/* The declarator of a definition: its parameters are declared in the body. */
function_declarator:
    identifier_declarator
      { $$ = $1; s_hold_body_parameters(s_list($1, 1)); }
  ;

old_style_function_declarator:
    old_style_function_declarator_postfix
  | '*' old_style_function_declarator
      { $$ = $2; }
  | '*' type_qualifier_list old_style_function_declarator
      { $$ = $3; typehl_free(s_list($2)); }
  ;

old_style_function_declarator_postfix:
    parenthesized_identifier '(' identifier_list ')'
      { std::free(s_text($3)); }
  | '(' old_style_function_declarator ')'
      { $$ = $2; }
  | '(' old_style_function_declarator ')' postfix_abstract_declarator
      { $$ = $2; typehl_free(s_list($4)); }
  ;

/* Word 0 keeps the first name; the others are not needed. */
identifier_list:
    T_IDENTIFIER
  | identifier_list ',' T_IDENTIFIER
      { std::free(s_text($3)); }
  ;

pragma_line:
    T_PRAGMA
      {
        semval_t *record = s_ptr<semval_t>($1, 0);
        pcodehl *node = new_pcodehl(H_PRAGMA, nullptr, nullptr,
                                    static_cast<int32_t>(record->w[PRAGMA_W_LINE]),
                                    semval_ptr<char>(*record, PRAGMA_W_FILE));
        node->value = *record;
        std::free(record);
        s_set($$, 0, node);
      }
  ;

/* ------------------------------------------------------- declarations */

declaration:
    tagged_declaration_specifier ';'
      { s_set($$, 0, sue_specifier(s_list($1), HERE)); }
  | tagged_type_specifier ';'
      { s_set($$, 0, sue_specifier(s_list($1), HERE)); }
  | declaring_list ';'
      { typehl_free(s_list($1, 1)); $$.w[1] = 0; }
  | qualified_declaring_list ';'
      { typehl_free(s_list($1, 1)); $$.w[1] = 0; }
  ;

/* Word 1 keeps the specifier list for the declarators that follow. */
qualified_declaring_list:
    declaration_qualifier_list identifier_declarator initializer_opt
      {
        GUARDED(s_set($$, 0, new_declaring_list(s_list($1), s_node($2), s_list($2, 1),
                                                s_node($3))))
        $$.w[1] = $1.w[0];
      }
  | type_qualifier_list identifier_declarator initializer_opt
      {
        GUARDED(s_set($$, 0, new_declaring_list(s_list($1), s_node($2), s_list($2, 1),
                                                s_node($3))))
        $$.w[1] = $1.w[0];
      }
  | qualified_declaring_list ',' identifier_declarator initializer_opt
      {
        GUARDED(s_set($$, 0, declaring_list(s_node($1), s_list($1, 1), s_node($3),
                                            s_list($3, 1), s_node($4))))
      }
  ;

/* The kinds of declarator are spelt out here, where nearly every
   declaration passes: a symbol standing for any of them would cost a
   reduction. */
declaring_list:
    declaration_specifier pointer_identifier_declarator initializer_opt
      { GUARDED(s_first_declarator($$, $1, $2, $3)) }
  | declaration_specifier parenthesized_identifier initializer_opt
      { GUARDED(s_first_declarator($$, $1, $2, $3)) }
  | declaration_specifier typedef_name_declarator initializer_opt
      { GUARDED(s_first_declarator($$, $1, $2, $3)) }
  | type_specifier pointer_identifier_declarator initializer_opt
      { GUARDED(s_first_declarator($$, $1, $2, $3)) }
  | type_specifier parenthesized_identifier initializer_opt
      { GUARDED(s_first_declarator($$, $1, $2, $3)) }
  | type_specifier typedef_name_declarator initializer_opt
      { GUARDED(s_first_declarator($$, $1, $2, $3)) }
  | declaring_list ',' pointer_identifier_declarator initializer_opt
      { GUARDED(s_next_declarator($$, $3, $4)) }
  | declaring_list ',' parenthesized_identifier initializer_opt
      { GUARDED(s_next_declarator($$, $3, $4)) }
  | declaring_list ',' typedef_name_declarator initializer_opt
      { GUARDED(s_next_declarator($$, $3, $4)) }
  ;

declaration_specifier:
    basic_declaration_specifier
  | tagged_declaration_specifier
  | typedef_declaration_specifier
  ;

type_specifier:
    basic_type_specifier
  | tagged_type_specifier
  | typedef_type_specifier
  ;

basic_declaration_specifier:
    declaration_qualifier_list basic_type_name
      { typehl_append(s_list($1), s_word($2)); }
  | basic_type_specifier storage_class_specifier
      { typehl_append(s_list($1), s_word($2)); }
  | basic_declaration_specifier declaration_qualifier
      { typehl_append(s_list($1), s_word($2)); }
  | basic_declaration_specifier basic_type_name
      { typehl_append(s_list($1), s_word($2)); }
  ;

basic_type_specifier:
    basic_type_name
      { s_set($$, 0, s_single(s_word($1))); }
  | type_qualifier_list basic_type_name
      { typehl_append(s_list($1), s_word($2)); }
  | basic_type_specifier type_qualifier
      { typehl_append(s_list($1), s_word($2)); }
  | basic_type_specifier basic_type_name
      { typehl_append(s_list($1), s_word($2)); }
  ;

tagged_declaration_specifier:
    declaration_qualifier_list tagged_type_name
      { s_append_words(s_list($1), s_list($2)); }
  | tagged_type_specifier storage_class_specifier
      { typehl_append(s_list($1), s_word($2)); }
  | tagged_declaration_specifier declaration_qualifier
      { typehl_append(s_list($1), s_word($2)); }
  ;

tagged_type_specifier:
    tagged_type_name
  | type_qualifier_list tagged_type_name
      { s_append_words(s_list($1), s_list($2)); }
  | tagged_type_specifier type_qualifier
      { typehl_append(s_list($1), s_word($2)); }
  ;

/* Qualifiers written after a typedef name go in front of its words. */
typedef_declaration_specifier:
    typedef_type_specifier storage_class_specifier
      { typehl_append(s_list($1), s_word($2)); }
  | declaration_qualifier_list T_TYPEDEF_NAME
      { s_append_words(s_list($1), s_copy_typedef_list($2)); }
  | typedef_declaration_specifier declaration_qualifier
      { typehl_insert(s_list($1), s_word($2)); }
  ;

typedef_type_specifier:
    T_TYPEDEF_NAME
      { s_set($$, 0, s_copy_typedef_list($1)); }
  | type_qualifier_list T_TYPEDEF_NAME
      { s_append_words(s_list($1), s_copy_typedef_list($2)); }
  | typedef_type_specifier type_qualifier
      { typehl_insert(s_list($1), s_word($2)); }
  ;

declaration_qualifier_list:
    storage_class_specifier
      { s_set($$, 0, s_single(s_word($1))); }
  | type_qualifier_list storage_class_specifier
      { typehl_append(s_list($1), s_word($2)); }
  | declaration_qualifier_list declaration_qualifier
      { typehl_append(s_list($1), s_word($2)); }
  ;

type_qualifier_list:
    type_qualifier
      { s_set($$, 0, s_single(s_word($1))); }
  | type_qualifier_list type_qualifier
      { typehl_append(s_list($1), s_word($2)); }
  ;

declaration_qualifier:
    storage_class_specifier
  | type_qualifier
  ;

storage_class_specifier:
    "typedef"  { s_set($$, 0, new_typenodehl(HT_TYPEDEF)); }
  | "extern"   { s_set($$, 0, new_typenodehl(HT_EXTERN)); }
  | "static"   { s_set($$, 0, new_typenodehl(HT_STATIC)); }
  | "overlay"  { s_set($$, 0, new_typenodehl(HT_OVERLAY)); }
  | "auto"     { s_set($$, 0, new_typenodehl(HT_AUTO)); }
  | "register" { s_set($$, 0, new_typenodehl(HT_REGISTER)); }
  ;

type_qualifier:
    "const"    { s_set($$, 0, new_typenodehl(HT_CONST)); }
  | "volatile" { s_set($$, 0, new_typenodehl(HT_VOLATILE)); }
  | "ram"      { s_set($$, 0, new_typenodehl(HT_RAM)); }
  | "rom"      { s_set($$, 0, new_typenodehl(HT_ROM)); }
  | "near"     { s_set($$, 0, new_typenodehl(HT_NEAR)); }
  | "far"      { s_set($$, 0, new_typenodehl(HT_FAR)); }
  ;

basic_type_name:
    "int"      { s_set($$, 0, new_typenodehl(HT_INT)); }
  | "char"     { s_set($$, 0, new_typenodehl(HT_CHAR)); }
  | "short"    { s_set($$, 0, new_typenodehl(HT_SHORT)); }
  | "long"     { s_set($$, 0, new_typenodehl(HT_LONG)); }
  | "float"    { s_set($$, 0, new_typenodehl(HT_FLOAT)); }
  | "double"   { s_set($$, 0, new_typenodehl(HT_DOUBLE)); }
  | "signed"   { s_set($$, 0, new_typenodehl(HT_SIGNED)); }
  | "unsigned" { s_set($$, 0, new_typenodehl(HT_UNSIGNED)); }
  | "void"     { s_set($$, 0, new_typenodehl(HT_VOID)); }
  ;

/* ----------------------------------------- structures, unions, enums */

tagged_type_name:
    struct_or_union_specifier
  | enum_specifier
      { s_set($$, 0, s_single(s_word($1))); }
  ;

/* The word's tag, base and members go to the owner of shared records. */
struct_or_union_specifier:
    struct_or_union '{' struct_declaration_list '}'
      {
        s_set($$, 0, aggregate_name(static_cast<int>($1.w[0]), nullptr, s_list($3), nullptr));
        hl_own(s_list($$)->head);
      }
  | struct_or_union identifier_or_typedef_name base_type_opt '{' struct_declaration_list '}'
      {
        s_set($$, 0, aggregate_name(static_cast<int>($1.w[0]), s_text($2), s_list($5),
                                    s_list($3)));
        hl_own(s_list($$)->head);
      }
  | struct_or_union identifier_or_typedef_name
      {
        s_set($$, 0, aggregate_name(static_cast<int>($1.w[0]), s_text($2), nullptr, nullptr));
        hl_own(s_list($$)->head);
      }

  ;

struct_or_union:
    "struct" { $$.w[0] = 0; }
  | "union"  { $$.w[0] = 1; }
  ;

base_type_opt:
    %empty
      { $$.w[0] = 0; }
  | ':' '(' type_name ')'
      { $$.w[0] = $3.w[0]; }
  | ':' T_TYPEDEF_NAME
      {
        /* A base named by a typedef name has no tree form: refused, and the
           structure goes on without a base. */
        GUARDED(post_error(MSG_SYNTAX_ERROR))
        std::free(s_text($2));
        $$.w[0] = 0;
      }
  ;

struct_declaration_list:
    struct_declaration
  | struct_declaration_list struct_declaration
      { s_append_words(s_list($1), s_list($2)); }
  ;

struct_declaration:
    tagged_type_specifier ';'
      {
        s_set($$, 0, s_single(member_declaring_list(s_list($1), nullptr, nullptr, nullptr)));
        typehl_free(s_list($1));
      }
  | typed_member_declaring_list ';'
      { typehl_free(s_list($1, 1)); $$.w[1] = 0; }
  | qualified_member_declaring_list ';'
      { typehl_free(s_list($1, 1)); $$.w[1] = 0; }
  ;

/* Word 1 keeps the specifier list for the member declarators that follow. */
typed_member_declaring_list:
    type_specifier member_declarator
      {
        s_set($$, 0, s_single(member_declaring_list(s_list($1), s_node($2), s_node($2, 2),
                                                    s_list($2, 1))));
        $$.w[1] = $1.w[0];
      }
  | typed_member_declaring_list ',' member_declarator
      {
        typehl_append(s_list($1), member_declaring_list(s_list($1, 1), s_node($3), s_node($3, 2),
                                                        s_list($3, 1)));
      }
  ;

qualified_member_declaring_list:
    type_qualifier_list member_identifier_declarator
      {
        s_set($$, 0, s_single(member_declaring_list(s_list($1), s_node($2), s_node($2, 2),
                                                    s_list($2, 1))));
        $$.w[1] = $1.w[0];
      }
  | qualified_member_declaring_list ',' member_identifier_declarator
      {
        typehl_append(s_list($1), member_declaring_list(s_list($1, 1), s_node($3), s_node($3, 2),
                                                        s_list($3, 1)));
      }
  ;

member_declarator:
    declarator bit_field_width
      { $$.w[2] = $2.w[0]; }
  | declarator
      { $$.w[2] = 0; }
  | bit_field_width
      { $$.w[2] = $1.w[0]; $$.w[0] = 0; $$.w[1] = 0; }
  ;

member_identifier_declarator:
    identifier_declarator bit_field_width
      { $$.w[2] = $2.w[0]; }
  | identifier_declarator
      { $$.w[2] = 0; }
  | bit_field_width
      { $$.w[2] = $1.w[0]; $$.w[0] = 0; $$.w[1] = 0; }
  ;

bit_field_width:
    ':' constant_expression
      { $$.w[0] = $2.w[0]; }
  ;

enum_specifier:
    "enum" '{' enumerator_list '}'
      { s_set($$, 0, s_enum_word(nullptr, s_ptr<enumeratorhl>($3, 0))); }
  | "enum" identifier_or_typedef_name '{' enumerator_list '}'
      { s_set($$, 0, s_enum_word(s_text($2), s_ptr<enumeratorhl>($4, 0))); }
  | "enum" identifier_or_typedef_name '{' enumerator_list ',' '}'
      { s_set($$, 0, s_enum_word(s_text($2), s_ptr<enumeratorhl>($4, 0))); }
  | "enum" identifier_or_typedef_name
      { s_set($$, 0, s_enum_word(s_text($2), nullptr)); }
  ;

/* Chains of records (enumerators, parameters, assembly lines and operands,
   arguments) keep their first record in word 0 and their last in word 1. */
enumerator_list:
    identifier_or_typedef_name enumerator_value_opt
      {
        s_set($$, 0, new_enumeratorhl(s_text($1), s_node($2)));
        s_hide_enumeration_constant(s_text($1), s_ptr<enumeratorhl>($$, 0));
        $$.w[1] = $$.w[0];
      }
  | enumerator_list ',' identifier_or_typedef_name enumerator_value_opt
      {
        s_chain_add($$, new_enumeratorhl(s_text($3), s_node($4)));
        s_hide_enumeration_constant(s_text($3), s_ptr<enumeratorhl>($$, 1));
      }
  ;

enumerator_value_opt:
    %empty
      { $$.w[0] = 0; }
  | '=' constant_expression
      { $$.w[0] = $2.w[0]; }
  ;

/* --------------------------------------------------------- declarators */

/* A declarator's value: word 0 the H_IDENT of the name, word 1 its type
   list (pointer, array and function words), word 2 null. */

declarator:
    identifier_declarator
  | typedef_name_declarator
  ;

identifier_declarator:
    pointer_identifier_declarator
  | parenthesized_identifier
  ;

pointer_identifier_declarator:
    postfix_identifier_declarator
  | '*' identifier_declarator
      { $$ = $2; s_pointer_to($$, nullptr); }
  | '*' type_qualifier_list identifier_declarator
      { $$ = $3; s_pointer_to($$, s_list($2)); }
  ;

postfix_identifier_declarator:
    parenthesized_identifier postfix_abstract_declarator
      {
        s_append_words(s_list($2), s_list($1, 1));
        s_set($$, 1, s_list($2));
      }
  | '(' pointer_identifier_declarator ')'
      { $$ = $2; }
  | '(' pointer_identifier_declarator ')' postfix_abstract_declarator
      { $$ = $2; s_append_words(s_list($$, 1), s_list($4)); }
  ;

parenthesized_identifier:
    T_IDENTIFIER
      { s_declarator($$, identifier(s_text($1), HERE), new_typehl()); }
  | '(' parenthesized_identifier ')'
      { $$ = $2; }
  ;

typedef_name_declarator:
    pointer_to_parenthesized_typedef_name
  | typedef_name_redeclarator
  ;

pointer_to_parenthesized_typedef_name:
    parenthesized_typedef_name_postfix
  | '*' '(' parenthesized_typedef_name ')'
      { $$ = $3; s_pointer_to($$, nullptr); }
  | '*' type_qualifier_list '(' parenthesized_typedef_name ')'
      { $$ = $4; s_pointer_to($$, s_list($2)); }
  | '*' pointer_to_parenthesized_typedef_name
      { $$ = $2; s_pointer_to($$, nullptr); }
  | '*' type_qualifier_list pointer_to_parenthesized_typedef_name
      { $$ = $3; s_pointer_to($$, s_list($2)); }
  ;

parenthesized_typedef_name_postfix:
    '(' pointer_to_parenthesized_typedef_name ')'
      { $$ = $2; }
  | '(' parenthesized_typedef_name postfix_abstract_declarator ')'
      {
        typehl_free(s_list($2, 1));
        s_declarator($$, s_node($2), s_list($3));
      }
  | '(' pointer_to_parenthesized_typedef_name ')' postfix_abstract_declarator
      { $$ = $2; s_append_words(s_list($$, 1), s_list($4)); }
  ;

/* A typedef name declared again as something else is hidden as a typedef
   in the innermost scope at once. */
parenthesized_typedef_name:
    T_TYPEDEF_NAME
      { s_declarator_of_typedef_name($$, $1, new_typehl()); }
  | '(' parenthesized_typedef_name ')'
      { $$ = $2; }
  ;

typedef_name_redeclarator:
    T_TYPEDEF_NAME
      { s_declarator_of_typedef_name($$, $1, new_typehl()); }
  | T_TYPEDEF_NAME postfix_abstract_declarator
      { s_declarator_of_typedef_name($$, $1, s_list($2)); }
  | pointer_typedef_name_redeclarator
  ;

pointer_typedef_name_redeclarator:
    parenthesized_pointer_typedef_name_redeclarator
  | '*' typedef_name_redeclarator
      { $$ = $2; s_pointer_to($$, nullptr); }
  | '*' type_qualifier_list typedef_name_redeclarator
      { $$ = $3; s_pointer_to($$, s_list($2)); }
  ;

parenthesized_pointer_typedef_name_redeclarator:
    '(' pointer_typedef_name_redeclarator ')'
      { $$ = $2; }
  | '(' pointer_typedef_name_redeclarator ')' postfix_abstract_declarator
      { $$ = $2; s_append_words(s_list($$, 1), s_list($4)); }
  ;

/* -------------------------------------------------------- initializers */

initializer_opt:
    %empty
      { s_set($$, 0, new_pcodehl(H_NOP, nullptr, nullptr, HERE)); }
  | '=' initializer
      { $$.w[0] = $2.w[0]; }
  ;

/* Bit 0 of word 0 of the outermost H_ILIST marks a braced list. */
initializer:
    '{' initializer_list '}'
      { $$ = $2; s_node($$)->value.w[0] |= 1; }
  | '{' initializer_list ',' '}'
      { $$ = $2; s_node($$)->value.w[0] |= 1; }
  | assignment_expression
  | '{' '}'
      { GUARDED(post_error(MSG_EMPTY_INITIALIZER_LIST)) s_set($$, 0, new_pcodehl(H_NOP, nullptr, nullptr, HERE)); }
  ;

initializer_list:
    initializer
      {
        s_set($$, 0, initializer_list(s_node($1), new_pcodehl(H_NOP, nullptr, nullptr, HERE),
                                      HERE));
      }
  | initializer_list ',' initializer
      { s_set($$, 0, initializer_list(s_node($1), s_node($3), HERE)); }
  ;

/* ---------------------------------------------------------- parameters */

parameter_type_list:
    parameter_list
      { s_set($$, 0, s_parameter_type_list(s_ptr<paramhl>($1, 0))); }
  | parameter_list ',' "..."
      { s_chain_add($$, new_paramhl(nullptr, nullptr, 1)); }
  ;

parameter_list:
    parameter_declaration
      { $$.w[1] = $$.w[0]; }
  | parameter_list ',' parameter_declaration
      { s_chain_add($$, s_ptr<paramhl>($3, 0)); }
  ;

parameter_declaration:
    declaration_specifier
      { s_set($$, 0, s_parameter(nullptr, nullptr, s_list($1))); }
  | declaration_specifier abstract_declarator
      { s_set($$, 0, s_parameter(nullptr, s_list($2), s_list($1))); }
  | declaration_specifier identifier_declarator
      { s_set($$, 0, s_parameter(s_node($2), s_list($2, 1), s_list($1))); }
  | declaration_specifier typedef_name_redeclarator
      { s_set($$, 0, s_parameter(s_node($2), s_list($2, 1), s_list($1))); }
  | declaration_qualifier_list
      { s_set($$, 0, s_parameter(nullptr, nullptr, s_list($1))); }
  | declaration_qualifier_list abstract_declarator
      { s_set($$, 0, s_parameter(nullptr, s_list($2), s_list($1))); }
  | declaration_qualifier_list identifier_declarator
      { s_set($$, 0, s_parameter(s_node($2), s_list($2, 1), s_list($1))); }
  | type_specifier
      { s_set($$, 0, s_parameter(nullptr, nullptr, s_list($1))); }
  | type_specifier abstract_declarator
      { s_set($$, 0, s_parameter(nullptr, s_list($2), s_list($1))); }
  | type_specifier identifier_declarator
      { s_set($$, 0, s_parameter(s_node($2), s_list($2, 1), s_list($1))); }
  | type_specifier typedef_name_redeclarator
      { s_set($$, 0, s_parameter(s_node($2), s_list($2, 1), s_list($1))); }
  | type_qualifier_list
      { s_set($$, 0, s_parameter(nullptr, nullptr, s_list($1))); }
  | type_qualifier_list abstract_declarator
      { s_set($$, 0, s_parameter(nullptr, s_list($2), s_list($1))); }
  | type_qualifier_list identifier_declarator
      { s_set($$, 0, s_parameter(s_node($2), s_list($2, 1), s_list($1))); }
  ;

/* ------------------------------------------ type names, abstract forms */

type_name:
    type_specifier
  | type_specifier abstract_declarator
      { s_append_words(s_list($2), s_list($1)); $$.w[0] = $2.w[0]; }
  | type_qualifier_list
  | type_qualifier_list abstract_declarator
      { s_append_words(s_list($2), s_list($1)); $$.w[0] = $2.w[0]; }
  ;

abstract_declarator:
    pointer_abstract_declarator
  | parenthesized_abstract_declarator
  | postfix_abstract_declarator
  ;

pointer_abstract_declarator:
    '*'
      { s_set($$, 0, s_single_kind(HT_POINTER)); }
  | '*' type_qualifier_list
      { $$ = $2; typehl_append(s_list($$), new_typenodehl(HT_POINTER)); }
  | '*' abstract_declarator
      { $$ = $2; typehl_append(s_list($$), new_typenodehl(HT_POINTER)); }
  | '*' type_qualifier_list abstract_declarator
      {
        $$ = $3;
        s_append_words(s_list($$), s_list($2));
        typehl_append(s_list($$), new_typenodehl(HT_POINTER));
      }
  ;

parenthesized_abstract_declarator:
    '(' pointer_abstract_declarator ')'
      { $$ = $2; }
  | '(' parenthesized_abstract_declarator ')'
      { $$ = $2; }
  | '(' postfix_abstract_declarator ')'
      { $$ = $2; }
  | '(' pointer_abstract_declarator ')' postfix_abstract_declarator
      { $$ = $2; s_append_words(s_list($$), s_list($4)); }
  ;

postfix_abstract_declarator:
    array_abstract_declarator
  | '(' ')'
      {
        typenodehl *w = new_typenodehl(HT_FUNCTION);
        typenodehl_set_prototype(w, false);
        s_set($$, 0, s_single(w));
      }
  | '(' parameter_list_open parameter_type_list ')'
      {
        s_withdraw_parameter_hidings(s_ptr<paramhl>($3, 0));
        typenodehl *w = new_typenodehl(HT_FUNCTION);
        w->ref = s_ptr<paramhl>($3, 0);
        typenodehl_set_prototype(w, true);
        hl_own(w);
        s_close_parameter_list(w);
        s_set($$, 0, s_single(w));
      }
  ;

/* Enumeration constants declared from here to the list's end belong to it. */
parameter_list_open:
    %empty
      { s_open_parameter_list(); }
  ;

array_abstract_declarator:
    '[' ']'
      { s_set($$, 0, s_single_kind(HT_ARRAY)); }
  | '[' constant_expression ']'
      {
        typenodehl *w = new_typenodehl(HT_ARRAY);
        w->ref = s_node($2);
        hl_own(w);
        s_set($$, 0, s_single(w));
      }
  | array_abstract_declarator '[' constant_expression ']'
      {
        typenodehl *w = new_typenodehl(HT_ARRAY);
        w->ref = s_node($3);
        hl_own(w);
        typehl_append(s_list($1), w);
      }
  ;

identifier_or_typedef_name:
    T_IDENTIFIER
  | T_TYPEDEF_NAME
  ;

/* ---------------------------------------------------------- statements */

statement:
    labeled_statement
  | compound_statement
  | expression_statement
  | selection_statement
  | iteration_statement
  | jump_statement
  | asm_statement
  | pragma_line
  | enum_label_statement
  ;

labeled_statement:
    identifier_or_typedef_name label_mark ':' statement
      { s_set($$, 0, label_statement(s_node($4), s_text($1), MARKED($2))); }
  | "case" case_mark constant_expression ':' statement
      { s_set($$, 0, case_label_statement(s_node($5), s_node($3), MARKED($2))); }
  | "default" default_mark ':' statement
      { s_set($$, 0, default_label_statement(s_node($4), MARKED($2))); }
  ;

/* Mark rules note the line where the parse stands, right after the symbol
   before them: the statement that holds them is placed on that line. */
label_mark:
    %empty { $$.w[0] = yylineno; }
  ;

case_mark:
    %empty { $$.w[0] = yylineno; }
  ;

default_mark:
    %empty { $$.w[0] = yylineno; }
  ;

enum_label_statement:
    "__builtin_enum_label" '(' T_STRING ',' T_CONSTANT ')' ';' enum_label_mark statement
      {
        char *text = s_enum_label_text($3, $5);
        s_set($$, 0, enumerated_label_statement(s_node($9), text, MARKED($8)));
      }
  ;

enum_label_mark:
    %empty { $$.w[0] = yylineno; }
  ;

/* A block opens a typedef scope at its brace and closes it once built. */
compound_statement:
    block_open '}'
      {
        s_set($$, 0, compound_statement(nullptr, nullptr, static_cast<int32_t>($1.w[0]),
                                        s_text($1, 1), HERE));
        std::free(s_text($1, 1));
        exit_typedef_scope();
      }
  | block_open declaration_list '}'
      {
        s_set($$, 0, compound_statement(s_node($2), nullptr, static_cast<int32_t>($1.w[0]),
                                        s_text($1, 1), HERE));
        std::free(s_text($1, 1));
        exit_typedef_scope();
      }
  | block_open statement_list '}'
      {
        s_set($$, 0, compound_statement(nullptr, s_node($2), static_cast<int32_t>($1.w[0]),
                                        s_text($1, 1), HERE));
        std::free(s_text($1, 1));
        exit_typedef_scope();
      }
  | block_open declaration_list statement_list '}'
      {
        s_set($$, 0, compound_statement(s_node($2), s_node($3), static_cast<int32_t>($1.w[0]),
                                        s_text($1, 1), HERE));
        std::free(s_text($1, 1));
        exit_typedef_scope();
      }
  ;

block_open:
    '{'
      {
        $$.w[0] = yylineno;
        s_set($$, 1, hl_strdup(yyfilename.c_str()));
        enter_typedef_scope();
        s_hide_body_parameters();
      }
  ;

declaration_list:
    declaration
  | declaration_list declaration
      { s_set($$, 0, declaration_list(s_node($1), s_node($2))); }
  ;

statement_list:
    statement
  | statement_list statement
      { s_set($$, 0, pcodehl_head_list(H_STMTLST, s_node($2), s_node($1), HERE)); }
  ;

expression_statement:
    expression_opt ';'
  ;

selection_statement:
    "if" '(' expression ')' statement
      {
        pcodehl *cond = s_node($3);
        s_set($$, 0, if_statement(cond, s_node($5), cond->line, cond->file));
      }
  | "if" '(' expression ')' statement "else" else_mark statement
      {
        pcodehl *cond = s_node($3);
        s_set($$, 0, if_else_statement(cond, s_node($5), s_node($8), cond->line, cond->file,
                                       MARKED($7)));
      }
  | "switch" switch_mark '(' expression ')' statement
      { s_set($$, 0, switch_statement(s_node($4), s_node($6), MARKED($2))); }
  ;

else_mark:
    %empty { $$.w[0] = yylineno; }
  ;

switch_mark:
    %empty { $$.w[0] = yylineno; }
  ;

iteration_statement:
    "while" while_mark '(' expression ')' statement
      { s_set($$, 0, while_statement(s_node($4), s_node($6), MARKED($2))); }
  | "do" do_mark statement "while" '(' expression ')' ';'
      { s_set($$, 0, do_statement(s_node($6), s_node($3), MARKED($2))); }
  | "for" for_mark '(' expression_opt ';' expression_opt ';' expression_opt ')' statement
      {
        s_set($$, 0, for_statement(s_node($4), s_node($6), s_node($8), s_node($10),
                                   MARKED($2)));
      }
  ;

while_mark:
    %empty { $$.w[0] = yylineno; }
  ;

do_mark:
    %empty { $$.w[0] = yylineno; }
  ;

for_mark:
    %empty { $$.w[0] = yylineno; }
  ;

jump_statement:
    "goto" identifier_or_typedef_name ';'
      { s_set($$, 0, goto_statement(s_text($2), HERE)); }
  | "continue" ';'
      { s_set($$, 0, continue_statement(HERE)); }
  | "break" ';'
      { s_set($$, 0, break_statement(HERE)); }
  | "return" expression_opt ';'
      { s_set($$, 0, return_statement(s_node($2), HERE)); }
  ;

/* ---------------------------------------------------- in-line assembly */

asm_statement:
    "_asm" asm_line_list_opt "_endasm"
      { s_set($$, 0, s_asm_statement(s_ptr<ilist>($2, 0))); }
  ;

asm_line_list_opt:
    asm_line_list
  | %empty
      { $$.w[0] = 0; }
  ;

asm_line_list:
    asm_line_list asm_line
      { s_chain_add($$, s_ptr<ilist>($2, 0)); }
  | asm_line
      { $$.w[1] = $$.w[0]; }
  ;

asm_line:
    T_MNEMONIC asm_operand_list_opt
      {
        s_set($$, 0, asmInstruction(s_text($1), s_ptr<operandhl>($2, 0),
                                    static_cast<int32_t>($1.w[1]), s_text($1, 2)));
        std::free(s_text($1, 2));
      }
  | T_ASM_LABEL
      { s_set($$, 0, asmLabel(s_text($1))); }
  ;

asm_operand_list_opt:
    asm_operand_list
  | %empty
      { $$.w[0] = 0; }
  ;

asm_operand_list:
    asm_operand_list ',' asm_operand
      { s_chain_add($$, s_ptr<operandhl>($3, 0)); }
  | asm_operand
      { $$.w[1] = $$.w[0]; }
  ;

asm_operand:
    constant_expression
      {
        /* Filled on the side, so that a message that ends the compilation
           leaves nothing half made; the expression is released once it is read. */
        operandhl filled{};
        GUARDED(resolve_asm_constant_expression(&filled, s_node($1)))
        operandhl *operand = new_operandhl();
        *operand = filled;
        s_set($$, 0, operand);
      }
  ;

/* --------------------------------------------------------- expressions */

constant:
    T_CONSTANT
  | T_FLOAT_CONSTANT
  ;

string_literal_list:
    T_STRING
  | string_literal_list T_STRING
      { s_join_strings($$, $2); }
  ;

primary_expression:
    T_IDENTIFIER
      { s_set($$, 0, identifier(s_text($1), HERE)); }
  | constant
      { s_set($$, 0, constant_primary_expression(static_cast<int32_t>($1.w[0]), $1.w[1], HERE)); }
  | string_literal_list
      {
        s_set($$, 0, string_literal_expression(s_text($1), static_cast<int32_t>($1.w[1]), HERE));
      }
  | '(' expression ')'
      { $$.w[0] = $2.w[0]; }
  ;

postfix_expression:
    primary_expression
  | postfix_expression '[' expression ']'
      { s_set($$, 0, index_expression(s_node($1), s_node($3), HERE)); }
  | postfix_expression '(' ')'
      {
        s_set($$, 0, call_expression(s_node($1), new_pcodehl(H_NOP, nullptr, nullptr, HERE),
                                     HERE));
      }
  | postfix_expression '(' argument_expression_list ')'
      { s_set($$, 0, call_expression(s_node($1), s_node($3), HERE)); }
  | postfix_expression '.' member_name
      { s_set($$, 0, member_access_expression(s_node($1), s_text($3), 1, HERE)); }
  | postfix_expression "->" member_name
      { s_set($$, 0, member_access_expression(s_node($1), s_text($3), 0, HERE)); }
  | postfix_expression "++"
      { s_set($$, 0, post_increment_expression(s_node($1), HERE)); }
  | postfix_expression "--"
      { s_set($$, 0, post_decrement_expression(s_node($1), HERE)); }
  ;

member_name:
    T_IDENTIFIER
  | T_TYPEDEF_NAME
  ;

argument_expression_list:
    assignment_expression
      { s_set($$, 0, argument_expression(nullptr, s_node($1), HERE)); $$.w[1] = $$.w[0]; }
  | argument_expression_list ',' assignment_expression
      {
        /* Given the last H_ARG, the builder finds the list's end at once. */
        pcodehl *last = s_node($1, 1);
        argument_expression(last, s_node($3), HERE);
        s_set($$, 1, last->right);
      }
  ;

unary_expression:
    postfix_expression
  | "++" unary_expression
      { s_set($$, 0, pre_increment_expression(s_node($2), HERE)); }
  | "--" unary_expression
      { s_set($$, 0, pre_decrement_expression(s_node($2), HERE)); }
  | unary_operator cast_expression
      { s_set($$, 0, unary_expression(s_node($2), static_cast<int>($1.w[0]), HERE)); }
  | "sizeof" unary_expression
      { s_set($$, 0, sizeof_expression_expression(s_node($2), HERE)); }
  | "__builtin_ittype" unary_expression
      { s_set($$, 0, builtin_ittype_expression(s_node($2), HERE)); }
  | "sizeof" '(' type_name ')'
      { s_set($$, 0, sizeof_type_expression(s_list($3), HERE)); }
  ;

unary_operator:
    '&' { $$.w[0] = '&'; }
  | '*' { $$.w[0] = '*'; }
  | '+' { $$.w[0] = '+'; }
  | '-' { $$.w[0] = '-'; }
  | '~' { $$.w[0] = '~'; }
  | '!' { $$.w[0] = '!'; }
  ;

cast_expression:
    unary_expression
  | '(' type_name ')' cast_expression
      { s_set($$, 0, explicit_cast_expression(s_node($4), s_list($2), HERE)); }
  ;

multiplicative_expression:
    cast_expression
  | multiplicative_expression '*' cast_expression
      { s_set($$, 0, multiplicative_expression(s_node($1), s_node($3), '*', HERE)); }
  | multiplicative_expression '/' cast_expression
      { s_set($$, 0, multiplicative_expression(s_node($1), s_node($3), '/', HERE)); }
  | multiplicative_expression '%' cast_expression
      { s_set($$, 0, multiplicative_expression(s_node($1), s_node($3), '%', HERE)); }
  ;

additive_expression:
    multiplicative_expression
  | additive_expression '+' multiplicative_expression
      { s_set($$, 0, additive_expression(s_node($1), s_node($3), '+', HERE)); }
  | additive_expression '-' multiplicative_expression
      { s_set($$, 0, additive_expression(s_node($1), s_node($3), '-', HERE)); }
  ;

shift_expression:
    additive_expression
  | shift_expression "<<" additive_expression
      { s_set($$, 0, shift_expression(s_node($1), s_node($3), T_LEFT_OP, HERE)); }
  | shift_expression ">>" additive_expression
      { s_set($$, 0, shift_expression(s_node($1), s_node($3), T_RIGHT_OP, HERE)); }
  ;

relational_expression:
    shift_expression
  | relational_expression '<' shift_expression
      { s_set($$, 0, comparison_expression(s_node($1), s_node($3), '<', HERE)); }
  | relational_expression '>' shift_expression
      { s_set($$, 0, comparison_expression(s_node($1), s_node($3), '>', HERE)); }
  | relational_expression "<=" shift_expression
      { s_set($$, 0, comparison_expression(s_node($1), s_node($3), T_LE_OP, HERE)); }
  | relational_expression ">=" shift_expression
      { s_set($$, 0, comparison_expression(s_node($1), s_node($3), T_GE_OP, HERE)); }
  ;

equality_expression:
    relational_expression
  | equality_expression "==" relational_expression
      { s_set($$, 0, comparison_expression(s_node($1), s_node($3), T_EQ_OP, HERE)); }
  | equality_expression "!=" relational_expression
      { s_set($$, 0, comparison_expression(s_node($1), s_node($3), T_NE_OP, HERE)); }
  ;

and_expression:
    equality_expression
  | and_expression '&' equality_expression
      { s_set($$, 0, binary_bitwise_expression(s_node($1), s_node($3), '&', HERE)); }
  ;

exclusive_or_expression:
    and_expression
  | exclusive_or_expression '^' and_expression
      { s_set($$, 0, binary_bitwise_expression(s_node($1), s_node($3), '^', HERE)); }
  ;

inclusive_or_expression:
    exclusive_or_expression
  | inclusive_or_expression '|' exclusive_or_expression
      { s_set($$, 0, binary_bitwise_expression(s_node($1), s_node($3), '|', HERE)); }
  ;

logical_and_expression:
    inclusive_or_expression
  | logical_and_expression "&&" inclusive_or_expression
      { s_set($$, 0, logical_expression(s_node($1), s_node($3), T_AND_OP, HERE)); }
  ;

logical_or_expression:
    logical_and_expression
  | logical_or_expression "||" logical_and_expression
      { s_set($$, 0, logical_expression(s_node($1), s_node($3), T_OR_OP, HERE)); }
  ;

conditional_expression:
    logical_or_expression
  | logical_or_expression '?' expression ':' conditional_expression
      { s_set($$, 0, conditional_expression(s_node($1), s_node($3), s_node($5), HERE)); }
  ;

assignment_expression:
    conditional_expression
  | unary_expression assignment_operator assignment_expression
      {
        s_set($$, 0, assignment_expression(s_node($1), s_node($3), static_cast<int>($2.w[0]),
                                           HERE));
      }
  ;

assignment_operator:
    '='   { $$.w[0] = '='; }
  | "*="  { $$.w[0] = T_MUL_ASSIGN; }
  | "/="  { $$.w[0] = T_DIV_ASSIGN; }
  | "%="  { $$.w[0] = T_MOD_ASSIGN; }
  | "+="  { $$.w[0] = T_ADD_ASSIGN; }
  | "-="  { $$.w[0] = T_SUB_ASSIGN; }
  | "<<=" { $$.w[0] = T_LEFT_ASSIGN; }
  | ">>=" { $$.w[0] = T_RIGHT_ASSIGN; }
  | "&="  { $$.w[0] = T_AND_ASSIGN; }
  | "^="  { $$.w[0] = T_XOR_ASSIGN; }
  | "|="  { $$.w[0] = T_OR_ASSIGN; }
  ;

expression:
    assignment_expression
  | expression ',' assignment_expression
      { s_set($$, 0, comma_expression(s_node($1), s_node($3), HERE)); }
  ;

constant_expression:
    conditional_expression
      { s_set($$, 0, constant_expression(s_node($1), HERE)); }
  ;

expression_opt:
    %empty
      { s_set($$, 0, new_pcodehl(H_NOP, nullptr, nullptr, HERE)); }
  | expression
  ;

%%

#undef yyparse
#undef yylex

semval_t yylval;

// Maps the parse loop's own texts to the ones the compiler reports.
static const char *s_parser_text(const char *text) {
  if (std::strcmp(text, "memory exhausted") == 0)
    return "yacc stack overflow";
  return text;
}

// True for the builtin words, whose value is only a copy of their text (a
// keyword carries no text).
static bool s_is_builtin_word_token(int token) {
  return token == T_BUILTIN_ENUM_LABEL || token == T_BUILTIN_ITTYPE;
}

// Reports a syntax error or a full stack; a message that ends the
// compilation is held back until the parse has released its stack.
static void s_parse_error(const char *text) {
  try {
    (yyerror)(text);
  } catch (const cerror_abort &) {
    s_abort_pending = true;
  }
}

// Reads the next token into the parser's value; a builtin word's copy of
// its text is dropped at once, since no rule reads it, and a pragma record is
// boxed whole. When the scanner posts a message that ends the compilation,
// the parse gets the error token, which makes it release its stack and stop
// without a message of its own.
static int s_next_token(parse_value *value) {
  int token;
  try {
    token = yylex();
  } catch (const cerror_abort &) {
    s_abort_pending = true;
    *value = parse_value{};
    return YYerror;
  }
  if (s_is_builtin_word_token(token)) {
    std::free(semval_ptr<char>(yylval, 0));
    yylval.w[0] = 0;
  }
  if (token == T_PRAGMA) {
    auto *record = static_cast<semval_t *>(hl_calloc(sizeof(semval_t)));
    *record = yylval;
    *value = parse_value{};
    s_set(*value, 0, record);
  } else {
    std::memcpy(value->w, yylval.w, sizeof value->w);
  }
  return token;
}

// Appends the words of `words` to `list`; the emptied list record is freed.
static void s_append_words(typehl *list, typehl *words) {
  if (words == nullptr)
    return;
  typehl_append(list, words->head);
  typehl_release(words);
}

// A new type list holding one word.
static typehl *s_single(typenodehl *w) {
  typehl *list = new_typehl();
  typehl_append(list, w);
  return list;
}

// A new type list holding one new word of a kind.
static typehl *s_single_kind(int32_t kind) { return s_single(new_typenodehl(kind)); }

// Makes a declarator a pointer: the qualifiers of the pointer, then the
// pointer word, go behind the words it has.
static void s_pointer_to(parse_value &decl, typehl *qualifiers) {
  typehl *type = s_list(decl, 1);
  s_append_words(type, qualifiers);
  typehl_append(type, new_typenodehl(HT_POINTER));
}

// Sets a declarator value: the name node, its type list, no width.
static void s_declarator(parse_value &v, pcodehl *name, typehl *type) {
  s_set(v, 0, name);
  s_set(v, 1, type);
  v.w[2] = 0;
}

// A declarator that declares a visible typedef name as something else: the
// name is hidden as a typedef in the innermost scope at once.
static void s_declarator_of_typedef_name(parse_value &v, parse_value &token, typehl *type) {
  char *name = s_text(token);
  pcodehl *node = identifier(name, HERE);
  s_declarator(v, node, type);
  override_typedef(name, node);
}

// The parameters of the definition whose body opens next, or null.
static paramhl *s_body_parameters = nullptr;

// A prototype's parameter names end with its list: each typedef name that a
// parameter hid is a typedef again.
static void s_withdraw_parameter_hidings(paramhl *first) {
  for (paramhl *p = first; p != nullptr; p = p->next)
    if (p->name != nullptr)
      withdraw_typedef_hiding(semval_ptr<char>(p->name->value, 0), p->name);
}

// An enumeration constant that hides a typedef name in a parameter list.
struct list_constant {
  std::string name;
  const void *by; // its enumerator record
};

// The constants of the open parameter lists in declaration order, and where
// each open list's own ones begin (innermost list last).
static std::vector<list_constant> s_list_constants;
static std::vector<size_t> s_open_lists;

// The constants of the closed lists that a definition's body may declare
// again, by the function word of each list.
struct closed_list {
  const typenodehl *function;
  std::vector<std::string> names;
};
static std::vector<closed_list> s_closed_lists;

// The enumeration constants of the definition whose body opens next.
static std::vector<std::string> s_body_constants;

static void s_open_parameter_list() { s_open_lists.push_back(s_list_constants.size()); }

// A parameter list's enumeration constants end with it, as its parameter
// names do: each typedef name that one hid is a typedef again.
static void s_close_parameter_list(const typenodehl *function) {
  if (s_open_lists.empty())
    return;
  const size_t first = s_open_lists.back();
  s_open_lists.pop_back();
  if (first >= s_list_constants.size())
    return;
  closed_list closed{function, {}};
  for (size_t i = s_list_constants.size(); i > first; --i) {
    list_constant &c = s_list_constants[i - 1];
    withdraw_typedef_hiding(c.name.c_str(), c.by);
    closed.names.push_back(std::move(c.name));
  }
  s_list_constants.resize(first);
  s_closed_lists.push_back(std::move(closed));
}

// An enumeration constant hides a typedef name of an enclosing scope; in a
// parameter list it hides any, until the list ends.
static void s_hide_enumeration_constant(const char *name, const void *by) {
  if (s_open_lists.empty()) {
    hide_outer_typedef(name);
    return;
  }
  if (lookup_typedef(name) == nullptr)
    return;
  override_typedef(name, by);
  s_list_constants.push_back({name, by});
}

// Keeps the parameters of a definition's declarator (its first word), and
// the enumeration constants of its list, for the body about to open.
static void s_hold_body_parameters(const typehl *type) {
  s_body_parameters = nullptr;
  s_body_constants.clear();
  if (type != nullptr && type->head != nullptr && type->head->kind == HT_FUNCTION) {
    s_body_parameters = static_cast<paramhl *>(type->head->ref);
    for (closed_list &closed : s_closed_lists)
      if (closed.function == type->head)
        s_body_constants = std::move(closed.names);
  }
  s_closed_lists.clear();
}

// In a definition's body its parameters and the enumeration constants of
// its list hide the typedef names they reuse.
static void s_hide_body_parameters() {
  paramhl *first = s_body_parameters;
  s_body_parameters = nullptr;
  for (paramhl *p = first; p != nullptr; p = p->next)
    if (p->name != nullptr) {
      const char *name = semval_ptr<char>(p->name->value, 0);
      if (lookup_typedef(name) != nullptr)
        override_typedef(name);
    }
  for (const std::string &name : s_body_constants)
    if (lookup_typedef(name.c_str()) != nullptr)
      override_typedef(name.c_str());
  s_body_constants.clear();
}

// A fresh copy of the type list that a typedef-name token carries; the
// token's copy of the name is dropped.
static typehl *s_copy_typedef_list(parse_value &token) {
  std::free(s_text(token));
  token.w[0] = 0;
  return typehl_copy(s_list(token, 1));
}

// A function definition: an H_DEFLST of the H_DECL that declares the
// function and the H_FUNCT with its parameters and body, both placed at the
// declared name. The values of the specifiers (when there are any), the
// declarator and the body are taken over from the parse stack, so that a
// message that ends the compilation half-way releases each part once, here.
// The specifier list is only copied, and freed here.
static pcodehl *s_function_definition(parse_value *specifiers_value, parse_value &decl,
                                      parse_value &body_value) {
  typehl *specifiers = specifiers_value != nullptr ? s_list(*specifiers_value) : nullptr;
  pcodehl *name = s_node(decl);
  typehl *type = s_list(decl, 1);
  pcodehl *body = s_node(body_value);
  if (specifiers_value != nullptr)
    specifiers_value->w[0] = 0;
  decl.w[0] = decl.w[1] = 0;
  body_value.w[0] = 0;
  // The name node may be released by the declaration builder (a typedef).
  const int32_t line = name->line;
  char *file = hl_strdup(name->file);
  pcodehl *function = nullptr;
  pcodehl *init = nullptr;
  try {
    function = function_definition(specifiers, type, semval_ptr<char>(name->value, 0), body, line,
                                   file);
    body = nullptr; // in the function now, or released with a refused one
    init = new_pcodehl(H_NOP, nullptr, nullptr, HERE);
    pcodehl *declaration = new_declaring_list(specifiers, name, type, init);
    pcodehl *result = new_pcodehl(H_DEFLST, declaration, function, line, file);
    std::free(file);
    typehl_free(specifiers);
    return result;
  } catch (...) {
    hl_free_ast(function);
    hl_free_ast(init);
    hl_free_ast(body);
    hl_free_ast(name);
    typehl_free(type);
    typehl_free(specifiers);
    std::free(file);
    throw;
  }
}

// Refuses an old-style definition; the caller stops the parse.
static void s_old_style_definition() { post_error(MSG_OLD_STYLE_DECLARATION); }

// A parameter record: the specifier words go behind the declarator's.
static paramhl *s_parameter(pcodehl *name, typehl *type, typehl *specifiers) {
  if (type == nullptr)
    return new_paramhl(name, specifiers, 0);
  s_append_words(type, specifiers);
  return new_paramhl(name, type, 0);
}

// A parameter list of one record typed by the single word void, named or
// not, is an empty prototype: null.
static paramhl *s_parameter_type_list(paramhl *first) {
  if (first == nullptr || first->next != nullptr)
    return first;
  const typehl *type = first->type;
  if (type == nullptr || type->head == nullptr || type->head != type->tail ||
      type->head->kind != HT_VOID)
    return first;
  hl_free_ast(first->name);
  typehl_free(first->type);
  std::free(first);
  return nullptr;
}

// Links `record` behind the last record of a chain value (word 1) and
// makes it the last.
template <typename T> static void s_chain_add(parse_value &chain, T *record) {
  s_ptr<T>(chain, 1)->next = record;
  s_set(chain, 1, record);
}

// An enum word; an enumeration without a tag gets a generated one. The tag
// and the enumerators go to the owner of shared records.
static typenodehl *s_enum_word(char *tag, enumeratorhl *members) {
  if (tag == nullptr) {
    char buffer[64];
    sym_get_fake_tag_name(buffer, sizeof buffer);
    tag = hl_strdup(buffer);
  }
  typenodehl *w = new_typenodehl(HT_ENUM);
  w->ref = tag;
  w->sub = members;
  hl_own(w);
  return w;
}

// The text of an enumeration label: the string's bytes, then the constant
// in decimal (8- and 16-bit codes read unsigned, wider ones read signed as
// 32 bits). The string's buffer is freed.
static char *s_enum_label_text(const parse_value &string, const parse_value &constant) {
  const uint32_t code = static_cast<uint32_t>(constant.w[0]);
  const uint32_t value = static_cast<uint32_t>(constant.w[1]);
  char number[16];
  if (code <= 1)
    std::snprintf(number, sizeof number, "%u", value & 0xFFu);
  else if (code <= 3)
    std::snprintf(number, sizeof number, "%u", value & 0xFFFFu);
  else if (code <= 7)
    std::snprintf(number, sizeof number, "%d", static_cast<int32_t>(value));
  else
    _assert("constant code of an enumeration label", __FILE__, __LINE__);

  char *bytes = s_text(string);
  const size_t length = static_cast<size_t>(string.w[1]);
  // The decimal form takes at most 11 characters ("-2147483648") and the NUL.
  auto *text = static_cast<char *>(hl_calloc(length + 12));
  std::memcpy(text, bytes, length);
  std::memcpy(text + length, number, std::strlen(number) + 1);
  std::free(bytes);
  return text;
}

// Joins the next string literal to the one in `joined`, byte by byte: zero
// bytes inside either survive because the length travels with the bytes.
static void s_join_strings(parse_value &joined, const parse_value &next) {
  const size_t length = static_cast<size_t>(joined.w[1]);
  const size_t more = static_cast<size_t>(next.w[1]);
  auto *bytes = static_cast<char *>(std::realloc(s_text(joined), length + more + 1));
  if (bytes == nullptr) {
    post_error(MSG_OUT_OF_MEMORY);
    _assert("out of memory", __FILE__, __LINE__);
  }
  std::memcpy(bytes + length, s_text(next), more);
  bytes[length + more] = '\0';
  std::free(s_text(next));
  s_set(joined, 0, bytes);
  joined.w[1] = static_cast<semword_t>(length + more);
}

// An in-line assembly statement: H_ASM holding its first line, or H_NOP
// when it has none.
static pcodehl *s_asm_statement(ilist *first) {
  if (first == nullptr)
    return new_pcodehl(H_NOP, nullptr, nullptr, HERE);
  pcodehl *node = new_pcodehl(H_ASM, nullptr, nullptr, HERE);
  s_set(node->value, 0, first);
  return node;
}

// Joins the next external declaration to the tree built so far.
static pcodehl *s_append_external(pcodehl *node) {
  ast = new_pcodehl(H_DEFLST, ast, node, ast->line, ast->file);
  return ast;
}

// Starts a declaring list with its first declarator: word 0 the
// declaration, word 1 the specifier list for the declarators that follow.
static void s_first_declarator(parse_value &list, const parse_value &specifiers, const parse_value &decl,
                               const parse_value &init) {
  s_set(list, 0, new_declaring_list(s_list(specifiers), s_node(decl), s_list(decl, 1), s_node(init)));
  list.w[1] = specifiers.w[0];
}

// Adds the next declarator to a declaring list.
static void s_next_declarator(parse_value &list, const parse_value &decl, const parse_value &init) {
  s_set(list, 0, declaring_list(s_node(list), s_list(list, 1), s_node(decl), s_list(decl, 1), s_node(init)));
}

// Prepares a parse: the scanner's tables, then the file-level typedef scope.
int yyinitparse(const kr_options &options, const tgt_part &target, list_t *dependent_files) {
  if (yyinitlex(options, target, dependent_files) != 0)
    return 1;
  s_outer_scope_depth = typedef_scope_depth();
  enter_typedef_scope();
  s_list_constants.clear();
  s_open_lists.clear();
  s_closed_lists.clear();
  s_body_constants.clear();
  return 0;
}

// Parses the whole input: 0 when it was accepted, 1 when it failed (a
// syntax error, an old-style definition or a full stack). A message that
// ends the compilation is raised again once the parse has released what it
// held; the tree built so far stays in `ast`.
int yyparse() {
  ast = nullptr;
  s_abort_pending = false;
  const int result = s_table_parse();
  if (s_abort_pending) {
    s_abort_pending = false;
    throw cerror_abort{};
  }
  return result == 0 ? 0 : 1;
}

// The root of the tree built by the parse.
pcodehl *hl_get_ast() { return ast; }

// The in-line assembly records of a translated tree, until the end.
static std::vector<ilist *> s_translated_assembly;

// A release that runs out of memory midway has freed part of the tree: the
// tree is forgotten first, so that the clean-up does not free it again.
void hl_release_translated_tree() {
  pcodehl *tree = ast;
  ast = nullptr;
  hl_free_ast_keeping_assembly(tree, s_translated_assembly);
  hl_release_owned();
}

// Frees the tree that is left, the records its type lists shared and the
// in-line assembly records kept.
void hl_release_front_end() {
  pcodehl *tree = ast;
  ast = nullptr;
  hl_free_ast(tree);
  hl_release_owned();
  for (ilist *record : s_translated_assembly)
    ilist_free(record);
  s_translated_assembly.clear();
  s_translated_assembly.shrink_to_fit();
}

// ------------------------------------------------ values the parse drops

// What a grammar symbol's value holds that is its own.
enum value_shape : uint8_t {
  V_NONE,       // nothing (numbers, marks, keywords, the tree in `ast`)
  V_TEXT,       // word 0 a text
  V_MNEMONIC,   // word 0 the mnemonic, word 2 its file name
  V_NODE,       // word 0 a tree
  V_WORD,       // word 0 a declarator word
  V_LIST,       // word 0 a type list
  V_MEMBERS,    // word 0 a list of member words
  V_DECLARATOR, // word 0 the name's tree, word 1 its type list, word 2 a width tree
  V_DECLARING,  // word 0 a declaration tree, word 1 the specifier list
  V_MEMBER_DECLARING, // word 0 a list of member words, word 1 the specifier list
  V_PARAMS,     // word 0 a chain of parameter records
  V_ENUMERATORS, // word 0 a chain of enumerator records
  V_ASM_LINES,  // word 0 a chain of in-line assembly lines
  V_OPERANDS,   // word 0 a chain of operand records
  V_BLOCK,      // word 1 the file name of an opening brace
};

struct symbol_shape {
  yysymbol_kind_t kind;
  value_shape shape;
};

// The symbols whose values own something; all others own nothing.
static const symbol_shape s_symbol_shapes[] = {
    {YYSYMBOL_T_IDENTIFIER, V_TEXT},
    {YYSYMBOL_T_STRING, V_TEXT},
    {YYSYMBOL_T_TYPEDEF_NAME, V_TEXT},
    {YYSYMBOL_T_ASM_LABEL, V_TEXT},
    {YYSYMBOL_T_MNEMONIC, V_MNEMONIC},
    {YYSYMBOL_function_definition, V_NODE},
    {YYSYMBOL_old_style_function_declarator, V_DECLARATOR},
    {YYSYMBOL_old_style_function_declarator_postfix, V_DECLARATOR},
    {YYSYMBOL_identifier_list, V_TEXT},
    {YYSYMBOL_pragma_line, V_NODE},
    {YYSYMBOL_declaration, V_NODE},
    {YYSYMBOL_qualified_declaring_list, V_DECLARING},
    {YYSYMBOL_declaring_list, V_DECLARING},
    {YYSYMBOL_declaration_specifier, V_LIST},
    {YYSYMBOL_type_specifier, V_LIST},
    {YYSYMBOL_basic_declaration_specifier, V_LIST},
    {YYSYMBOL_basic_type_specifier, V_LIST},
    {YYSYMBOL_tagged_declaration_specifier, V_LIST},
    {YYSYMBOL_tagged_type_specifier, V_LIST},
    {YYSYMBOL_typedef_declaration_specifier, V_LIST},
    {YYSYMBOL_typedef_type_specifier, V_LIST},
    {YYSYMBOL_declaration_qualifier_list, V_LIST},
    {YYSYMBOL_type_qualifier_list, V_LIST},
    {YYSYMBOL_declaration_qualifier, V_WORD},
    {YYSYMBOL_storage_class_specifier, V_WORD},
    {YYSYMBOL_type_qualifier, V_WORD},
    {YYSYMBOL_basic_type_name, V_WORD},
    {YYSYMBOL_tagged_type_name, V_LIST},
    {YYSYMBOL_struct_or_union_specifier, V_LIST},
    {YYSYMBOL_base_type_opt, V_LIST},
    {YYSYMBOL_struct_declaration_list, V_MEMBERS},
    {YYSYMBOL_struct_declaration, V_MEMBERS},
    {YYSYMBOL_typed_member_declaring_list, V_MEMBER_DECLARING},
    {YYSYMBOL_qualified_member_declaring_list, V_MEMBER_DECLARING},
    {YYSYMBOL_member_declarator, V_DECLARATOR},
    {YYSYMBOL_member_identifier_declarator, V_DECLARATOR},
    {YYSYMBOL_bit_field_width, V_NODE},
    {YYSYMBOL_enum_specifier, V_WORD},
    {YYSYMBOL_enumerator_list, V_ENUMERATORS},
    {YYSYMBOL_enumerator_value_opt, V_NODE},
    {YYSYMBOL_declarator, V_DECLARATOR},
    {YYSYMBOL_identifier_declarator, V_DECLARATOR},
    {YYSYMBOL_function_declarator, V_DECLARATOR},
    {YYSYMBOL_pointer_identifier_declarator, V_DECLARATOR},
    {YYSYMBOL_postfix_identifier_declarator, V_DECLARATOR},
    {YYSYMBOL_parenthesized_identifier, V_DECLARATOR},
    {YYSYMBOL_typedef_name_declarator, V_DECLARATOR},
    {YYSYMBOL_pointer_to_parenthesized_typedef_name, V_DECLARATOR},
    {YYSYMBOL_parenthesized_typedef_name_postfix, V_DECLARATOR},
    {YYSYMBOL_parenthesized_typedef_name, V_DECLARATOR},
    {YYSYMBOL_typedef_name_redeclarator, V_DECLARATOR},
    {YYSYMBOL_pointer_typedef_name_redeclarator, V_DECLARATOR},
    {YYSYMBOL_parenthesized_pointer_typedef_name_redeclarator, V_DECLARATOR},
    {YYSYMBOL_initializer_opt, V_NODE},
    {YYSYMBOL_initializer, V_NODE},
    {YYSYMBOL_initializer_list, V_NODE},
    {YYSYMBOL_parameter_type_list, V_PARAMS},
    {YYSYMBOL_parameter_list, V_PARAMS},
    {YYSYMBOL_parameter_declaration, V_PARAMS},
    {YYSYMBOL_type_name, V_LIST},
    {YYSYMBOL_abstract_declarator, V_LIST},
    {YYSYMBOL_pointer_abstract_declarator, V_LIST},
    {YYSYMBOL_parenthesized_abstract_declarator, V_LIST},
    {YYSYMBOL_postfix_abstract_declarator, V_LIST},
    {YYSYMBOL_array_abstract_declarator, V_LIST},
    {YYSYMBOL_identifier_or_typedef_name, V_TEXT},
    {YYSYMBOL_statement, V_NODE},
    {YYSYMBOL_labeled_statement, V_NODE},
    {YYSYMBOL_enum_label_statement, V_NODE},
    {YYSYMBOL_compound_statement, V_NODE},
    {YYSYMBOL_block_open, V_BLOCK},
    {YYSYMBOL_declaration_list, V_NODE},
    {YYSYMBOL_statement_list, V_NODE},
    {YYSYMBOL_expression_statement, V_NODE},
    {YYSYMBOL_selection_statement, V_NODE},
    {YYSYMBOL_iteration_statement, V_NODE},
    {YYSYMBOL_jump_statement, V_NODE},
    {YYSYMBOL_asm_statement, V_NODE},
    {YYSYMBOL_asm_line_list_opt, V_ASM_LINES},
    {YYSYMBOL_asm_line_list, V_ASM_LINES},
    {YYSYMBOL_asm_line, V_ASM_LINES},
    {YYSYMBOL_asm_operand_list_opt, V_OPERANDS},
    {YYSYMBOL_asm_operand_list, V_OPERANDS},
    {YYSYMBOL_asm_operand, V_OPERANDS},
    {YYSYMBOL_string_literal_list, V_TEXT},
    {YYSYMBOL_primary_expression, V_NODE},
    {YYSYMBOL_postfix_expression, V_NODE},
    {YYSYMBOL_member_name, V_TEXT},
    {YYSYMBOL_argument_expression_list, V_NODE},
    {YYSYMBOL_unary_expression, V_NODE},
    {YYSYMBOL_cast_expression, V_NODE},
    {YYSYMBOL_multiplicative_expression, V_NODE},
    {YYSYMBOL_additive_expression, V_NODE},
    {YYSYMBOL_shift_expression, V_NODE},
    {YYSYMBOL_relational_expression, V_NODE},
    {YYSYMBOL_equality_expression, V_NODE},
    {YYSYMBOL_and_expression, V_NODE},
    {YYSYMBOL_exclusive_or_expression, V_NODE},
    {YYSYMBOL_inclusive_or_expression, V_NODE},
    {YYSYMBOL_logical_and_expression, V_NODE},
    {YYSYMBOL_logical_or_expression, V_NODE},
    {YYSYMBOL_conditional_expression, V_NODE},
    {YYSYMBOL_assignment_expression, V_NODE},
    {YYSYMBOL_expression, V_NODE},
    {YYSYMBOL_constant_expression, V_NODE},
    {YYSYMBOL_expression_opt, V_NODE},
};

// The shape of a symbol's values.
static value_shape s_shape_of(int kind) {
  for (const symbol_shape &row : s_symbol_shapes)
    if (row.kind == kind)
      return row.shape;
  return V_NONE;
}

// Frees a chain of operand records with their names.
static void s_free_operands(operandhl *first) {
  while (first != nullptr) {
    operandhl *next = first->next;
    std::free(first->name);
    std::free(first);
    first = next;
  }
}

// Frees what a dropped value of the symbol `kind` owns, by its shape.
static void s_discard(int kind, parse_value &value) {
  switch (s_shape_of(kind)) {
  case V_NONE:
    break;
  case V_TEXT:
    std::free(s_text(value));
    break;
  case V_MNEMONIC:
    std::free(s_text(value));
    std::free(s_text(value, 2));
    break;
  case V_NODE:
    hl_free_ast(s_node(value));
    break;
  case V_WORD:
    typenodehl_free(s_word(value));
    break;
  case V_LIST:
    typehl_free(s_list(value));
    break;
  case V_MEMBERS:
    hl_free_members(s_list(value));
    break;
  case V_DECLARATOR:
    hl_free_ast(s_node(value));
    typehl_free(s_list(value, 1));
    hl_free_ast(s_node(value, 2));
    break;
  case V_DECLARING:
    hl_free_ast(s_node(value));
    typehl_free(s_list(value, 1));
    break;
  case V_MEMBER_DECLARING:
    hl_free_members(s_list(value));
    typehl_free(s_list(value, 1));
    break;
  case V_PARAMS:
    hl_free_params(s_ptr<paramhl>(value, 0));
    break;
  case V_ENUMERATORS:
    hl_free_enumerators(s_ptr<enumeratorhl>(value, 0));
    break;
  case V_ASM_LINES:
    ilist_free(s_ptr<ilist>(value, 0));
    break;
  case V_OPERANDS:
    s_free_operands(s_ptr<operandhl>(value, 0));
    break;
  case V_BLOCK:
    std::free(s_text(value, 1));
    break;
  }
  value = parse_value{};
}

// Releases what the parser holds: the typedef scopes it opened (after a
// failed parse, blocks left open too) and the scanner's tables.
void yyuninitparse() {
  while (typedef_scope_depth() > s_outer_scope_depth)
    exit_typedef_scope();
  yyuninitlex();
}
