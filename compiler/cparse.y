/* The C grammar of the compiler: reads the scanner's tokens and builds the
   high-level tree of the whole source file. */

%code requires {
#include "semval.h"
/* The value is plain data: bison may grow its stacks with memcpy. */
#define YYSTYPE_IS_TRIVIAL 1
struct pcodehl;
}

%code provides {
int yylex();
int yyinitparse();
void yyuninitparse();
pcodehl *hl_get_ast();
}

%code {
#include "cerror.h"

static pcodehl *ast = nullptr;
}

%define api.value.type {semval_t}

/* Token codes shared with the scanner. */
%token T_NEWLINE 10
%token T_CONSTANT 257
%token T_FLOAT_CONSTANT 258
%token T_IDENTIFIER 259
%token T_STRING 260
%token T_SIZEOF 261
%token T_PTR_OP 262
%token T_INC_OP 263
%token T_DEC_OP 264
%token T_LEFT_OP 265
%token T_RIGHT_OP 266
%token T_LE_OP 267
%token T_GE_OP 268
%token T_EQ_OP 269
%token T_NE_OP 270
%token T_AND_OP 271
%token T_OR_OP 272
%token T_MUL_ASSIGN 273
%token T_DIV_ASSIGN 274
%token T_MOD_ASSIGN 275
%token T_ADD_ASSIGN 276
%token T_SUB_ASSIGN 277
%token T_LEFT_ASSIGN 278
%token T_RIGHT_ASSIGN 279
%token T_AND_ASSIGN 280
%token T_XOR_ASSIGN 281
%token T_OR_ASSIGN 282
%token T_TYPEDEF 284
%token T_EXTERN 285
%token T_STATIC 286
%token T_AUTO 287
%token T_REGISTER 288
%token T_CHAR 289
%token T_SHORT 290
%token T_INT 291
%token T_LONG 292
%token T_SIGNED 293
%token T_UNSIGNED 294
%token T_FLOAT 295
%token T_DOUBLE 296
%token T_CONST 297
%token T_VOLATILE 298
%token T_VOID 299
%token T_STRUCT 300
%token T_UNION 301
%token T_ENUM 302
%token T_ELLIPSIS 303
%token T_CASE 304
%token T_DEFAULT 305
%token T_IF 306
%token T_SWITCH 307
%token T_WHILE 308
%token T_DO 309
%token T_FOR 310
%token T_GOTO 311
%token T_CONTINUE 312
%token T_BREAK 313
%token T_RETURN 314
%token T_ELSE 315
%token T_OVERLAY 316
%token T_TYPEDEF_NAME 700
%token T_SCOPE 701
%token T_NEAR 806
%token T_FAR 807
%token T_RAM 808
%token T_ROM 809
%token T_ASM 900
%token T_ENDASM 901
%token T_MNEMONIC 902
%token T_ASM_LABEL 903
%token T_PRAGMA 1000
%token T_BUILTIN_ENUM_LABEL 2001
%token T_BUILTIN_ITTYPE 2002

%start translation_unit

%%

/* Provisional: accepts any sequence of tokens until the grammar is in. */
translation_unit:
    %empty
  | translation_unit any_token
  ;

any_token:
    T_NEWLINE | T_CONSTANT | T_FLOAT_CONSTANT | T_IDENTIFIER | T_STRING | T_SIZEOF
  | T_PTR_OP | T_INC_OP | T_DEC_OP | T_LEFT_OP | T_RIGHT_OP | T_LE_OP | T_GE_OP
  | T_EQ_OP | T_NE_OP | T_AND_OP | T_OR_OP | T_MUL_ASSIGN | T_DIV_ASSIGN
  | T_MOD_ASSIGN | T_ADD_ASSIGN | T_SUB_ASSIGN | T_LEFT_ASSIGN | T_RIGHT_ASSIGN
  | T_AND_ASSIGN | T_XOR_ASSIGN | T_OR_ASSIGN | T_TYPEDEF | T_EXTERN | T_STATIC
  | T_AUTO | T_REGISTER | T_CHAR | T_SHORT | T_INT | T_LONG | T_SIGNED
  | T_UNSIGNED | T_FLOAT | T_DOUBLE | T_CONST | T_VOLATILE | T_VOID | T_STRUCT
  | T_UNION | T_ENUM | T_ELLIPSIS | T_CASE | T_DEFAULT | T_IF | T_SWITCH
  | T_WHILE | T_DO | T_FOR | T_GOTO | T_CONTINUE | T_BREAK | T_RETURN | T_ELSE
  | T_OVERLAY | T_TYPEDEF_NAME | T_SCOPE | T_NEAR | T_FAR | T_RAM | T_ROM
  | T_ASM | T_ENDASM | T_MNEMONIC | T_ASM_LABEL | T_PRAGMA
  | T_BUILTIN_ENUM_LABEL | T_BUILTIN_ITTYPE
  | '!' | '%' | '&' | '(' | ')' | '*' | '+' | ',' | '-' | '.' | '/' | ':'
  | ';' | '<' | '=' | '>' | '?' | '[' | ']' | '^' | '{' | '|' | '}' | '~'
  | '$'
  ;

%%

// Prepares the parser; the tree stays empty until the grammar is complete.
int yyinitparse() { return 0; }

// Releases what the parser holds.
void yyuninitparse() {}

// The root of the tree built by the last parse.
pcodehl *hl_get_ast() { return ast; }
