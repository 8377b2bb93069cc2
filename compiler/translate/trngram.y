/* The tree grammar of translation: its input is the high-level tree linked
   in prefix order, one token per node (the node's operator code), and its
   actions call the translator's operations, which check the constructs and
   build the low-level trees of the statement list. Every production begins
   with the node that owns its construct, so each state either shifts or
   reduces and every action runs as soon as its last node has been read. */

%code requires {
#include "front/semval.h"
/* A value is five pointer-sized words; the stacks may grow with memcpy. */
struct tree_value {
  semword_t w[5];
};
#define ZZSTYPE_IS_TRIVIAL 1
}

%code provides {
int zzlex();
int zzparse();
/* Frees the stacks a parse that was stopped by an exception grew into. */
void zz_release_stacks();
}

%code top {
#include "common/cerror.h"

/* Reports a parser error through the diagnostics (before the parser's
   names are given the zz prefix). */
static void s_report(const char *text) { yyerror("%s", text); }
}

%code {
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "front/pcodehl.h"
#include "front/pragma_record.h"
#include "symbols/symtbl.h"
#include "symbols/type.h"
#include "translate/ptrans.h"
#include "translate/trnlayer.h"

/* The stacks start with room for 200 entries and double up to 131072. */
#define YYINITDEPTH 200
#define YYMAXDEPTH 131072

/* The blocks the stacks grew into. A message that ends the compilation in
   an action leaves the parse without its clean-up; zz_release_stacks then
   frees them. */
static std::vector<void *> s_grown_stacks;
static void *s_stack_alloc(size_t size) {
  void *block = std::malloc(size);
  if (block != nullptr)
    s_grown_stacks.push_back(block);
  return block;
}
static void s_stack_free(void *block) {
  auto at = std::find(s_grown_stacks.begin(), s_grown_stacks.end(), block);
  if (at != s_grown_stacks.end())
    s_grown_stacks.erase(at);
  std::free(block);
}
#define YYMALLOC s_stack_alloc
#define YYFREE s_stack_free

/* The parser's own texts: a full stack is reported as a stack overflow. */
#define YY_(text) s_parser_text(text)
static const char *s_parser_text(const char *text) {
  if (std::strcmp(text, "memory exhausted") == 0)
    return "yacc stack overflow";
  return text;
}

/* Errors of the parser go to the diagnostics. */
static void zzerror(const char *text) { s_report(text); }

/* Word i of a value as a pointer of type T; stores a pointer in word i. */
template <typename T> static T *W(const tree_value &v, int i = 0) {
  return reinterpret_cast<T *>(v.w[i]);
}
template <typename T> static void SET(tree_value &v, int i, T *p) {
  v.w[i] = reinterpret_cast<semword_t>(p);
}
static void CLEAR(tree_value &v) { std::memset(&v, 0, sizeof v); }

/* The high-level node of a terminal's value. */
static pcodehl *NODE(const tree_value &v) { return W<pcodehl>(v); }
/* The position of a terminal's node. */
#define AT(v) NODE(v)->line, NODE(v)->file
/* Value word i of a terminal's node. */
#define HWORD(v, i) (NODE(v)->value.w[i])

static pcodell_t *TREE(const tree_value &v) { return W<pcodell_t>(v); }
static stmt *LIST(const tree_value &v) { return W<stmt>(v); }

/* A one-value result. */
static tree_value s_one(void *p) {
  tree_value v;
  CLEAR(v);
  v.w[0] = reinterpret_cast<semword_t>(p);
  return v;
}

/* A list rule's value keeps the list's last cell in word 4 (other values
   have it null), so that a list built one external declaration or
   statement at a time is not walked again at every step. */
static stmt *s_last_cell(const tree_value &v) {
  stmt *known = W<stmt>(v, 4);
  return stmtLast(known != nullptr ? known : LIST(v));
}

/* The list of `list` followed by the list of `more`; either may be empty
   (a declaration outside every function leaves no statement). */
static tree_value s_joined(const tree_value &list, const tree_value &more) {
  if (LIST(list) == nullptr)
    return more;
  stmt *last = s_last_cell(list);
  stmtAppend(last, LIST(more));
  tree_value v = s_one(LIST(list));
  SET(v, 4, LIST(more) != nullptr ? s_last_cell(more) : last);
  return v;
}

/* The symbol of the latest declaration, from its {C} to its reduction. */
static symbol_t *decl_sym = nullptr;

/* Context of an argument: the callee's prototype (bit 0) and ellipsis
   (bit 1) marks in word 0, the argument node in word 1, the parameter still
   to be matched in word 2, the argument's number in word 3, the callee in
   word 4. */
static tree_value s_argument_context(const tree_value &previous, pcodell_t *value, int32_t line,
                                     const char *file);
}

%define api.prefix {zz}
%define api.value.type {tree_value}
%define api.token.prefix {TK_}

%token H_NOP 1000 H_ADD 1001 H_SUB 1002 H_MUL 1003 H_DIV 1004 H_MOD 1005
%token H_PREINC 1006 H_PSTINC 1007 H_MINUS 1008 H_PLUS 1009 H_PREDEC 1010
%token H_PSTDEC 1011 H_INDIR 1012 H_REF 1013 H_INDEX 1014 H_EQ 1015 H_NE 1016
%token H_LT 1017 H_GT 1018 H_LTE 1019 H_GTE 1020 H_LNOT 1021 H_LAND 1022
%token H_LOR 1023 H_BNOT 1024 H_BAND 1025 H_BOR 1026 H_BXOR 1027 H_SHR 1028
%token H_SHL 1029 H_IF 1030 H_IFE 1031 H_JMP 1032 H_CALL 1033 H_SWITCH 1034
%token H_CASE 1035 H_WHILE 1036 H_DO 1037 H_FORPRE 1038 H_FORCOND 1039
%token H_FORPOST 1040 H_BREAK 1041 H_CONTINUE 1042 H_ELSE 1043 H_RETURN 1044
%token H_DEFAULT 1045 H_ASSIGN 1046 H_MULA 1047 H_DIVA 1048 H_MODA 1049
%token H_ADDA 1050 H_SUBA 1051 H_SHLA 1052 H_SHRA 1053 H_ANDA 1054 H_ORA 1055
%token H_XORA 1056 H_COMMA 1057 H_MEMBER 1058 H_COND 1059 H_CONDSEP 1060
%token H_IDENT 1061 H_CNST 1062 H_STRING 1063 H_ASM 1064 H_SIZEOFEXPR 1065
%token H_SIZEOFTYPE 1066 H_CAST 1067 H_STMTLST 1068 H_LABEL 1069 H_CSTMT 1070
%token H_DECL 1071 H_DECLLST 1072 H_FUNCT 1073 H_DEF 1074 H_DEFLST 1075
%token H_ARG 1076 H_ILIST 1077 H_PRAGMA 1078 H_ENUM_LABEL 1079 H_ITTYPE 1080

/* What a syntax error discards is released; the unit's list is the result
   and stays. */
%destructor { pcodellFreeTree(TREE($$)); } tree_expr tree_lvalue tree_opt_expr
%destructor { stmtFreeList(LIST($$)); } tree_externals tree_external tree_other_external tree_external_list tree_function
    tree_params tree_decl_list tree_decl tree_block tree_stmt_list tree_stmt
%destructor { trnFreeInitializerItems(W<trn_init_item>($$)); } tree_init

%start tree_unit

%%

tree_unit
    : tree_externals
        { sPcodeLL = trnPostProcess(LIST($1)); $$ = s_one(sPcodeLL); }
    ;

/* The unit's declarations and definitions in order: the reader leaves out
   the H_DEFLST nodes that join them at the root, so that the stacks do not
   grow with their number. A declaration of one declarator, the most common
   external, joins the list at once, without the reductions to the symbols
   that stand for any list of declarations and any external. */
tree_externals
    : tree_decl
    | tree_other_external
    | tree_externals tree_decl
        { $$ = s_joined($1, $2); }
    | tree_externals tree_other_external
        { $$ = s_joined($1, $2); }
    ;

tree_external
    : tree_decl
    | tree_other_external
    ;

/* An external other than a declaration of one declarator. */
tree_other_external
    : tree_external_list
    | H_DECLLST tree_decl_list tree_decl_list
        { $$ = s_joined($2, $3); }
    | tree_function
    | H_PRAGMA
        {
          // The node's file is the run's shared copy of the record's own,
          // which goes with the tree once the unit is translated; the
          // statement's position is still read when its code is made.
          semval_t record = NODE($1)->value;
          pcodell_t *node = trnPragma(record, static_cast<int32_t>(record.w[PRAGMA_W_LINE]), NODE($1)->file);
          $$ = s_one(stmtCreate(node));
        }
    ;

tree_external_list
    : H_DEFLST tree_external tree_external
        { $$ = s_joined($2, $3); }
    ;

tree_function
    : H_FUNCT
        {
          symbol_t *function = trn_begin_function(semval_ptr<const char>(NODE($1)->value, 0), AT($1));
          sym_begin_function(function, AT($1));
          $$ = s_one(function);
        }
      tree_params
        { trn_begin_function_body(); }
      tree_block
        {
          symbol_t *function = W<symbol_t>($2);
          int32_t end_line = static_cast<int32_t>($5.w[1]);
          const char *end_file = W<const char>($5, 2);
          trn_hold_register_results(LIST($5));
          sym_end_function(function, end_line, end_file);
          $$ = s_one(trnFunction(function, LIST($3), LIST($5), AT($1), end_line, end_file));
        }
    ;

tree_params
    : H_NOP
        { $$ = s_one(stmtCreate(trnNop(AT($1)))); }
    | tree_decl_list
    ;

tree_decl_list
    : H_DECLLST tree_decl_list tree_decl_list
        { $$ = s_joined($2, $3); }
    | tree_decl
    ;

tree_decl
    : H_DECL H_IDENT
        {
          decl_sym = nullptr;
          typehl *list = semval_ptr<typehl>(NODE($1)->value, 0);
          type_t *type = trnResolveType(list, AT($1));
          if (!trn_check_illegal_tag_reference(type)) {
            int parameter = trnInFunction() && !trnInFunctionBody();
            decl_sym = trn_declare_sym(semval_ptr<const char>(NODE($2)->value, 0), type,
                                       trnResolveSclass(list), 0, parameter, AT($1));
          }
          $$ = s_one(type);
        }
      tree_init
        {
          (void)$3; // the declared type
          if (decl_sym != nullptr)
            $$ = s_one(trnProcessInitializers(decl_sym, W<trn_init_item>($4)));
          else {
            trnFreeInitializerItems(W<trn_init_item>($4));
            $$ = s_one(stmtCreate(trnNop(AT($1))));
          }
          decl_sym = nullptr;
        }
    | H_DECL H_NOP
        {
          typehl *list = semval_ptr<typehl>(NODE($1)->value, 0);
          if (list != nullptr && list->head != nullptr) {
            trn_declare_tag_only(list);
            trnDeclareType(trnResolveType(list, AT($1)));
          }
          $$ = s_one(stmtCreate(trnNop(AT($1))));
        }
    ;

tree_init
    : H_NOP
        { $$ = s_one(nullptr); }
    | tree_expr
        { $$ = s_one(trnInitializerValue(TREE($1))); }
    | H_ILIST tree_init tree_init
        {
          int braced = static_cast<int>(HWORD($1, 0) & 1);
          $$ = s_one(trnInitializerList(W<trn_init_item>($2), W<trn_init_item>($3), braced));
        }
    ;

tree_expr
    : H_ADD tree_expr tree_expr { $$ = s_one(trnAdd(TREE($2), TREE($3), 1, AT($1))); }
    | H_SUB tree_expr tree_expr { $$ = s_one(trnSub(TREE($2), TREE($3), AT($1))); }
    | H_MUL tree_expr tree_expr { $$ = s_one(trnMul(TREE($2), TREE($3), AT($1))); }
    | H_DIV tree_expr tree_expr { $$ = s_one(trnDiv(TREE($2), TREE($3), AT($1))); }
    | H_MOD tree_expr tree_expr { $$ = s_one(trnMod(TREE($2), TREE($3), AT($1))); }
    | H_BAND tree_expr tree_expr { $$ = s_one(trnBitwiseAnd(TREE($2), TREE($3), AT($1))); }
    | H_BOR tree_expr tree_expr { $$ = s_one(trnBitwiseOr(TREE($2), TREE($3), AT($1))); }
    | H_BXOR tree_expr tree_expr { $$ = s_one(trnBitwiseXor(TREE($2), TREE($3), AT($1))); }
    | H_SHL tree_expr tree_expr { $$ = s_one(trnShiftLeft(TREE($2), TREE($3), AT($1))); }
    | H_SHR tree_expr tree_expr { $$ = s_one(trnShiftRight(TREE($2), TREE($3), AT($1))); }
    | H_BNOT tree_expr { $$ = s_one(trnBitwiseNot(TREE($2), AT($1))); }
    | H_ASSIGN tree_lvalue tree_expr
        {
          if (trnConfirmLval(TREE($2)))
            $$ = s_one(trnAssign(TREE($2), TREE($3), 1, AT($1)));
          else {
            pcodellFreeTree(TREE($2));
            $$ = $3;
          }
        }
    | H_ADDA tree_lvalue tree_expr { $$ = s_one(TREE($3)); if (trnConfirmLval(TREE($2))) $$ = s_one(trnAddAssign(TREE($2), TREE($3), AT($1))); else pcodellFreeTree(TREE($2)); }
    | H_SUBA tree_lvalue tree_expr { $$ = s_one(TREE($3)); if (trnConfirmLval(TREE($2))) $$ = s_one(trnSubAssign(TREE($2), TREE($3), AT($1))); else pcodellFreeTree(TREE($2)); }
    | H_MULA tree_lvalue tree_expr { $$ = s_one(TREE($3)); if (trnConfirmLval(TREE($2))) $$ = s_one(trnMulAssign(TREE($2), TREE($3), AT($1))); else pcodellFreeTree(TREE($2)); }
    | H_DIVA tree_lvalue tree_expr { $$ = s_one(TREE($3)); if (trnConfirmLval(TREE($2))) $$ = s_one(trnDivAssign(TREE($2), TREE($3), AT($1))); else pcodellFreeTree(TREE($2)); }
    | H_MODA tree_lvalue tree_expr { $$ = s_one(TREE($3)); if (trnConfirmLval(TREE($2))) $$ = s_one(trnModAssign(TREE($2), TREE($3), AT($1))); else pcodellFreeTree(TREE($2)); }
    | H_SHLA tree_lvalue tree_expr { $$ = s_one(TREE($3)); if (trnConfirmLval(TREE($2))) $$ = s_one(trnShiftLeft_assign(TREE($2), TREE($3), AT($1))); else pcodellFreeTree(TREE($2)); }
    | H_SHRA tree_lvalue tree_expr { $$ = s_one(TREE($3)); if (trnConfirmLval(TREE($2))) $$ = s_one(trnShiftRight_assign(TREE($2), TREE($3), AT($1))); else pcodellFreeTree(TREE($2)); }
    | H_ANDA tree_lvalue tree_expr { $$ = s_one(TREE($3)); if (trnConfirmLval(TREE($2))) $$ = s_one(trnAndAssign(TREE($2), TREE($3), AT($1))); else pcodellFreeTree(TREE($2)); }
    | H_ORA tree_lvalue tree_expr { $$ = s_one(TREE($3)); if (trnConfirmLval(TREE($2))) $$ = s_one(trnOrAssign(TREE($2), TREE($3), AT($1))); else pcodellFreeTree(TREE($2)); }
    | H_XORA tree_lvalue tree_expr { $$ = s_one(TREE($3)); if (trnConfirmLval(TREE($2))) $$ = s_one(trnXorAssign(TREE($2), TREE($3), AT($1))); else pcodellFreeTree(TREE($2)); }
    | H_EQ tree_expr tree_expr { $$ = s_one(trnEqual(TREE($2), TREE($3), AT($1))); }
    | H_NE tree_expr tree_expr { $$ = s_one(trnNotEqual(TREE($2), TREE($3), AT($1))); }
    | H_LT tree_expr tree_expr { $$ = s_one(trnLessThan(TREE($2), TREE($3), AT($1))); }
    | H_LTE tree_expr tree_expr { $$ = s_one(trnLessThanEqual(TREE($2), TREE($3), AT($1))); }
    | H_GT tree_expr tree_expr { $$ = s_one(trnGreaterThan(TREE($2), TREE($3), AT($1))); }
    | H_GTE tree_expr tree_expr { $$ = s_one(trnGreaterThanEqual(TREE($2), TREE($3), AT($1))); }
    | H_LOR tree_expr tree_expr { $$ = s_one(trn_logical_or(TREE($2), TREE($3), AT($1))); }
    | H_LAND tree_expr tree_expr { $$ = s_one(trnLogicalAnd(TREE($2), TREE($3), AT($1))); }
    | H_COND tree_expr H_CONDSEP tree_expr tree_expr
        { $$ = s_one(trnConditional(TREE($2), TREE($4), TREE($5), AT($1))); }
    | H_COMMA tree_expr tree_expr { $$ = s_one(trnCommaExpression(TREE($2), TREE($3), AT($1))); }
    | tree_lvalue
        {
          pcodell_t *tree = TREE($1);
          $$ = s_one(trnLvalueToRvalue(tree, tree ? tree->line : 0, tree ? tree->file : ""));
        }
    ;

tree_lvalue
    : H_IDENT
        {
          $$ = s_one(trnIdent(semval_ptr<const char>(NODE($1)->value, 0), 1,
                              static_cast<int>(HWORD($1, 1)), AT($1)));
        }
    | H_INDIR tree_expr { $$ = s_one(trnIndir(TREE($2), AT($1))); }
    ;

tree_expr
    : H_REF tree_lvalue
        {
          if (trnConfirmLval(TREE($2)))
            $$ = s_one(trnReference(TREE($2), AT($1)));
          else
            $$ = $2;
        }
    ;

tree_lvalue
    : H_INDEX tree_expr tree_expr { $$ = s_one(trnIndex(TREE($2), TREE($3), AT($1))); }
    ;

tree_expr
    : H_LNOT tree_expr { $$ = s_one(trnLogicalNot(TREE($2), AT($1))); }
    | H_PLUS tree_expr { $$ = s_one(trnUnaryPlus(TREE($2), AT($1))); }
    | H_MINUS tree_expr { $$ = s_one(trnUnaryMinus(TREE($2), AT($1))); }
    | H_PREINC tree_lvalue { $$ = $2; if (trnConfirmLval(TREE($2))) $$ = s_one(trnPreIncrement(TREE($2), AT($1))); }
    | H_PSTINC tree_lvalue { $$ = $2; if (trnConfirmLval(TREE($2))) $$ = s_one(trnPostIncrement(TREE($2), AT($1))); }
    | H_PREDEC tree_lvalue { $$ = $2; if (trnConfirmLval(TREE($2))) $$ = s_one(trnPreDecrement(TREE($2), AT($1))); }
    | H_PSTDEC tree_lvalue { $$ = $2; if (trnConfirmLval(TREE($2))) $$ = s_one(trnPostDecrement(TREE($2), AT($1))); }
    ;

tree_lvalue
    : H_MEMBER tree_expr
        {
          $$ = s_one(trnMemberAccess(TREE($2), semval_ptr<const char>(NODE($1)->value, 0),
                                     static_cast<int>(HWORD($1, 1)), AT($1)));
        }
    ;

tree_expr
    : H_CAST tree_expr
        {
          type_t *type = trnResolveType(semval_ptr<typehl>(NODE($1)->value, 0), AT($1));
          $$ = s_one(trnCast(TREE($2), type, AT($1)));
        }
    ;

tree_lvalue
    : H_STRING
        {
          $$ = s_one(trnStringLiteral(semval_ptr<const char>(NODE($1)->value, 0),
                                      static_cast<uint32_t>(HWORD($1, 1)), AT($1)));
        }
    ;

tree_expr
    : H_CNST
        {
          $$ = s_one(trnConstant(static_cast<uint32_t>(HWORD($1, 0)),
                                 static_cast<uint32_t>(HWORD($1, 1)), AT($1)));
        }
    | H_SIZEOFEXPR tree_expr { $$ = s_one(trnSizeofExpression(TREE($2), AT($1))); }
    | H_ITTYPE tree_expr { $$ = s_one(trnITTYPEExpression(TREE($2), AT($1))); }
    | H_SIZEOFTYPE
        { $$ = s_one(trn_sizeof_type(semval_ptr<typehl>(NODE($1)->value, 0), AT($1))); }
    ;

tree_block
    : tree_block_begin tree_decl_list tree_stmt_list
        {
          pcodehl *open = NODE($1);
          int32_t end_line = static_cast<int32_t>(open->value.w[0]);
          const char *end_file = semval_ptr<const char>(open->value, 1);
          sym_end_block(end_line, end_file);
          CLEAR($$);
          SET($$, 0, trnCompoundStatement(LIST($3), LIST($2)));
          $$.w[1] = end_line;
          SET($$, 2, end_file);
        }
    | tree_block_begin H_NOP tree_stmt_list
        {
          pcodehl *open = NODE($1);
          int32_t end_line = static_cast<int32_t>(open->value.w[0]);
          const char *end_file = semval_ptr<const char>(open->value, 1);
          sym_end_block(end_line, end_file);
          CLEAR($$);
          SET($$, 0, trnCompoundStatement(LIST($3), nullptr));
          $$.w[1] = end_line;
          SET($$, 2, end_file);
        }
    ;

tree_block_begin
    : H_CSTMT
        { sym_begin_block(AT($1)); }
    ;

tree_stmt_list
    : H_STMTLST tree_stmt_list tree_stmt
        { $$ = s_joined($2, $3); }
    | tree_stmt
    ;

tree_stmt
    : tree_block
        { $$ = s_one(LIST($1)); }
    | H_ASM
        { $$ = s_one(trnAssembly(semval_ptr<ilist>(NODE($1)->value, 0), AT($1))); }
    | tree_expr
        { $$ = s_one(stmtCreate(trn_discard_value(TREE($1)))); }
    | H_NOP
        { $$ = s_one(stmtCreate(trnNop(AT($1)))); }
    | H_PRAGMA
        { $$ = s_one(stmtCreate(trnPragma(NODE($1)->value, AT($1)))); }
    | H_IF tree_expr tree_stmt
        { $$ = s_one(trnIfStatement(TREE($2), LIST($3), AT($1))); }
    | H_IFE tree_expr H_ELSE tree_stmt tree_stmt
        { $$ = s_one(trnIfElseStatement(TREE($2), LIST($4), LIST($5), AT($1), AT($3))); }
    | H_JMP H_IDENT
        { $$ = s_one(trnJumpStatement(semval_ptr<const char>(NODE($2)->value, 0), AT($1))); }
    ;

tree_expr
    : H_CALL tree_expr
        {
          CLEAR($$);
          const type_t *type = TREE($2) ? TREE($2)->type : nullptr;
          if (type != nullptr && type->type == POINTER_TYPE && type->next != nullptr &&
              type->next->type == FUNCTION_TYPE) {
            $$.w[0] = (type->next->data2 & TYPE_PROTOTYPED ? 1 : 0) |
                      (type->next->data2 & TYPE_ELLIPSIS ? 2 : 0);
            SET($$, 2, type->next->data.params);
            SET($$, 4, TREE($2));
          }
        }
      tree_args
        {
          (void)$3; // the callee's context, read by the arguments below it
          $$ = s_one(trn_call(TREE($2), W<pcodell_t>($4, 1), AT($1)));
        }
    ;

tree_args
    : H_ARG tree_expr
        { $$ = s_argument_context($0, TREE($2), AT($1)); }
      tree_args
        {
          $$ = $3;
          pcodell_t *argument = W<pcodell_t>($3, 1);
          if (argument != nullptr)
            argument->left = W<pcodell_t>($4, 1);
          else
            pcodellFreeTree(W<pcodell_t>($4, 1));
        }
    | H_NOP
        {
          if (W<param_t>($0, 2) != nullptr)
            post_error(MSG_TOO_FEW_ARGUMENTS);
          CLEAR($$);
          SET($$, 1, trnNop(AT($1)));
        }
    ;

tree_stmt
    : H_SWITCH tree_expr
        { SET($2, 0, trnSwitchStatementBegin(TREE($2), AT($1))); }
      tree_stmt
        { $$ = s_one(trnSwitchStatementEnd(TREE($2), LIST($4), AT($1))); }
    | H_WHILE
        {
          CLEAR($$);
          trnEnterLoopStatement("while", reinterpret_cast<symbol_t **>(&$$.w[1]),
                                reinterpret_cast<symbol_t **>(&$$.w[0]));
        }
      tree_expr tree_stmt
        {
          $$ = s_one(trnWhileStatement(TREE($3), LIST($4), W<symbol_t>($2, 1),
                                       W<symbol_t>($2, 0), AT($1)));
        }
    | H_DO
        {
          CLEAR($$);
          trnEnterLoopStatement("do", reinterpret_cast<symbol_t **>(&$$.w[1]),
                                reinterpret_cast<symbol_t **>(&$$.w[0]));
        }
      tree_stmt tree_expr
        {
          pcodell_t *cond = TREE($4);
          $$ = s_one(trnDoWhileStatement(cond, LIST($3), W<symbol_t>($2, 1), W<symbol_t>($2, 0),
                                         cond ? cond->line : NODE($1)->line,
                                         cond ? cond->file : NODE($1)->file));
        }
    | H_FORPRE tree_opt_expr
        {
          CLEAR($$);
          trnEnterLoopStatement("for", reinterpret_cast<symbol_t **>(&$$.w[1]),
                                reinterpret_cast<symbol_t **>(&$$.w[0]));
        }
      H_FORCOND tree_opt_expr H_FORPOST tree_opt_expr tree_stmt
        {
          $$ = s_one(trnForStatement(TREE($2), TREE($5), TREE($7), LIST($8), W<symbol_t>($3, 1),
                                     W<symbol_t>($3, 0), AT($1)));
        }
    | H_RETURN H_NOP
        { $$ = s_one(trnReturnStatement(nullptr, AT($1))); }
    | H_RETURN tree_expr
        { $$ = s_one(trnReturnStatement(TREE($2), AT($1))); }
    | H_BREAK
        { $$ = s_one(trnBreakStatement(AT($1))); }
    | H_CONTINUE
        { $$ = s_one(trnContinueStatement(AT($1))); }
    ;

tree_opt_expr
    : tree_expr
    | H_NOP
        { $$ = s_one(nullptr); }
    ;

tree_stmt
    : H_LABEL tree_stmt
        { $$ = s_one(trnLabel(semval_ptr<const char>(NODE($1)->value, 0), LIST($2), AT($1))); }
    | H_ENUM_LABEL tree_stmt
        { $$ = s_one(trnEnumLabel(semval_ptr<const char>(NODE($1)->value, 0), LIST($2), AT($1))); }
    | H_CASE tree_expr tree_stmt
        { $$ = s_one(trnCaseStatement(TREE($2), LIST($3), AT($1))); }
    | H_DEFAULT tree_stmt
        { $$ = s_one(trnDefaultStatement(LIST($2), AT($1))); }
    ;

%%

// The context of the next argument: the argument node made by trnArg, with
// extra arguments allowed unless the callee is prototyped without an
// ellipsis, and the parameter after the one this argument matched.
static tree_value s_argument_context(const tree_value &previous, pcodell_t *value, int32_t line,
                                     const char *file) {
  tree_value next = previous;
  param_t *param = W<param_t>(previous, 2);
  next.w[3] = previous.w[3] + 1;
  int extra_allowed = (previous.w[0] & 3) == 1 ? 0 : 1;
  SET(next, 1, trnArg(value, param, W<pcodell_t>(previous, 4), static_cast<int>(next.w[3]),
                      extra_allowed, line, file));
  SET(next, 2, param != nullptr ? param->next : nullptr);
  return next;
}

void zz_release_stacks() {
  for (void *block : s_grown_stacks)
    std::free(block);
  s_grown_stacks.clear();
}
