// Words, punctuation, strings, in-line assembly and dropped characters.
#include <cstring>

#include "common/cerror.h"
#include "driver/cmdline.h"
#include "front/const.h"
#include "front/cparse.h"
#include "driver/driver.h"
#include "device/mgproc.h"
#include "front/pcodehl.h"
#include "device/reader.h"
#include "run_program.h"
#include "front/scan.h"
#include "scan_fixture.h"
#include "target/target.h"
#include "options/options.h"

namespace {

using TokenTest = ScanTest;

// The row of the keyword table that spells `text`, or null.
const keyword_t *s_keyword_row(const char *text) {
  for (const keyword_t *k = keywords; k->text != nullptr; ++k)
    if (std::strcmp(k->text, text) == 0)
      return k;
  return nullptr;
}

TEST_F(TokenTest, KeywordTableIsAlphabeticalAndComplete) {
  int rows = 0;
  for (const keyword_t *k = keywords; k->text != nullptr; ++k, ++rows)
    if (rows > 0) {
      EXPECT_LT(std::strcmp(k[-1].text, k->text), 0) << k->text;
    }
  EXPECT_EQ(rows, 37);
}

TEST_F(TokenTest, WordsAreKeywordsBuiltinsOrIdentifiers) {
  struct Case {
    const char *text;
    int code;
  } cases[] = {
      {"auto", T_AUTO},
      {"sizeof", T_SIZEOF},
      {"overlay", T_OVERLAY},
      {"near", T_NEAR},
      {"far", T_FAR},
      {"ram", T_RAM},
      {"rom", T_ROM},
      {"while", T_WHILE},
      {"typedef", T_TYPEDEF},
      {"Int", T_IDENTIFIER},
      {"int_", T_IDENTIFIER},
      {"_asmx", T_IDENTIFIER},
      {"movlw", T_IDENTIFIER},
      {"pragma", T_IDENTIFIER},
      {"L", T_IDENTIFIER},
      {"__builtin_enum_label", T_BUILTIN_ENUM_LABEL},
      {"__builtin_ittype", T_BUILTIN_ITTYPE},
      {"__builtin_ittypes", T_IDENTIFIER},
  };
  for (const Case &c : cases) {
    ScannedToken t = single(c.text);
    EXPECT_EQ(t.code, c.code) << c.text;
    if (s_keyword_row(c.text) != nullptr) {
      // A keyword carries no text: nothing reads it and nothing is to free.
      EXPECT_EQ(semval_ptr<char>(t.value, 0), nullptr) << c.text;
    } else {
      EXPECT_EQ(word_text(t), c.text) << c.text; // a copy of the text
      EXPECT_NE(semval_ptr<char>(t.value, 0), yytext);
    }
  }
}

TEST_F(TokenTest, OperatorsAndPunctuation) {
  EXPECT_EQ(codes(">>= <<= += -= *= /= %= &= ^= |= >> << ++ -- -> && || <= >= == != ..."),
            (std::vector<int>{T_RIGHT_ASSIGN, T_LEFT_ASSIGN, T_ADD_ASSIGN, T_SUB_ASSIGN, T_MUL_ASSIGN,
                              T_DIV_ASSIGN,   T_MOD_ASSIGN,  T_AND_ASSIGN, T_XOR_ASSIGN, T_OR_ASSIGN,
                              T_RIGHT_OP,     T_LEFT_OP,     T_INC_OP,     T_DEC_OP,     T_PTR_OP,
                              T_AND_OP,       T_OR_OP,       T_LE_OP,      T_GE_OP,      T_EQ_OP,
                              T_NE_OP,        T_ELLIPSIS}));
  std::string singles = ";{},:=()[].&!~-+*/%<>^|?$";
  std::vector<int> expected(singles.begin(), singles.end());
  EXPECT_EQ(codes(singles), expected);
  EXPECT_EQ(codes("a::b"), (std::vector<int>{T_IDENTIFIER, T_SCOPE, T_IDENTIFIER}));
  // Longest match: ">>=" before ">>" before ">".
  EXPECT_EQ(codes(">>>="), (std::vector<int>{T_RIGHT_OP, T_GE_OP}));
  EXPECT_EQ(codes("x.5"), (std::vector<int>{T_IDENTIFIER, T_FLOAT_CONSTANT}));
}

TEST_F(TokenTest, UnusedCharactersAreDroppedSilently) {
  // A carriage return, a backslash, '#' outside a directive, '@', '`' and
  // bytes above 127 vanish; so does an apostrophe that opens no constant.
  EXPECT_EQ(codes("a\r\n\\b # @ ` \x80\xff c ' d"),
            (std::vector<int>{T_IDENTIFIER, T_IDENTIFIER, T_IDENTIFIER, T_IDENTIFIER}));
  EXPECT_EQ(codes("x #pragma y"), (std::vector<int>{T_IDENTIFIER, T_IDENTIFIER, T_IDENTIFIER}));
  EXPECT_EQ(get_error_count(), 0u);
}

TEST_F(TokenTest, LinesAreCountedInsideTokensAndBlanks) {
  std::vector<ScannedToken> tokens = scan("a\n\n\"x\ny\"\f\v\tb\n'\n'c", 1);
  ASSERT_EQ(tokens.size(), 5u);
  EXPECT_EQ(tokens[0].line, 1);
  EXPECT_EQ(tokens[1].line, 4); // the string holds a newline
  EXPECT_EQ(tokens[2].line, 4);
  EXPECT_EQ(tokens[3].line, 6); // so does the character constant
  EXPECT_EQ(tokens[4].line, 6);
}

struct StringCase {
  const char *literal;
  std::string bytes;
};

TEST_F(TokenTest, StringLiteralsAreDecodedWithTheirLength) {
  const StringCase cases[] = {
      {"\"\"", std::string()},
      {"\"abc\"", "abc"},
      {"\"a\\x414b\"", std::string("a\x14"
                                   "b")}, // three hex digits, low 8 bits
      {"\"\\x\"", std::string(1, '\0')},  // no digit: 0
      {"\"\\x4g\"", std::string("\x04g")},
      {"\"a\\0b\"", std::string("a\0b", 3)}, // an embedded zero counts
      {"\"\\1234\"", std::string("S4")},     // three octal digits, then a digit
      {"\"\\777\"", std::string("\xFF")},    // 511: low 8 bits
      {"\"\\n\\N\\t\\T\\a\\b\\e\\E\\f\\r\\v\"", "\n\n\t\t\a\b\x1b\x1b\f\r\v"},
      {"\"\\^A\\^a\\^@\\^[\"", std::string("\x01\x01\0\x1b", 4)},
      {"\"\\\"\\'\\?\\\\\\q\"", "\"'?\\q"}, // any other character stands for itself
      {"\"\\^\"", "^"},                     // a circumflex with nothing after it
      {"\"x\ny\"", "x\ny"},
  };
  for (const StringCase &c : cases) {
    ScannedToken t = single(c.literal);
    ASSERT_EQ(t.code, T_STRING) << c.literal;
    const char *bytes = semval_ptr<char>(t.value, 0);
    size_t length = static_cast<size_t>(t.value.w[1]);
    EXPECT_EQ(std::string(bytes, length), c.bytes) << c.literal;
    EXPECT_EQ(bytes[length], '\0') << c.literal;
  }
}

TEST_F(TokenTest, AWideStringIsAnIdentifierAndAString) {
  EXPECT_EQ(codes("L\"ab\""), (std::vector<int>{T_IDENTIFIER, T_STRING}));
}

TEST_F(TokenTest, FileMacroIsTheCurrentFileName) {
  pos_set_file("dir\\src.c");
  ScannedToken t = single("__FILE__");
  ASSERT_EQ(t.code, T_STRING);
  EXPECT_EQ(word_text(t), "dir\\src.c");
  EXPECT_EQ(t.value.w[1], 9);
}

TEST_F(TokenTest, TypedefNamesFollowTheVisibleScopes) {
  typehl *specifiers = new_typehl();
  typehl_append(specifiers, new_typenodehl(HT_TYPEDEF));
  typehl_append(specifiers, new_typenodehl(HT_INT));
  char *name = static_cast<char *>(std::malloc(2));
  std::strcpy(name, "T");
  pcodehl *decl = new_declaring_list(specifiers, identifier(name, 1, "t.c"), nullptr, nullptr);
  hl_free_ast(decl);
  typehl_free(specifiers);

  ScannedToken t = single("T");
  EXPECT_EQ(t.code, T_TYPEDEF_NAME);
  EXPECT_EQ(word_text(t), "T");
  EXPECT_EQ(semval_ptr<typehl>(t.value, 1), lookup_typedef("T")->type);

  enter_typedef_scope();
  override_typedef("T"); // a variable T hides the typedef in the block
  EXPECT_EQ(single("T").code, T_IDENTIFIER);
  exit_typedef_scope();
  EXPECT_EQ(single("T").code, T_TYPEDEF_NAME);
}

// Selects a part of the built-in table by name.
void s_select_part(const char *name) {
  int id = 0;
  ASSERT_TRUE(convertDvsProcName(name, &id)) << name;
  SetProcessor(id);
}

TEST_F(TokenTest, MnemonicsAndLabelsOnlyInsideInlineAssembly) {
  s_select_part("QX5170");
  pos_set_file("asm.c");
  std::vector<ScannedToken> t = scan("movlw goto x: _asm movlw MOVLW goto pushl x: y : _endasm movlw x:", 10);
  std::vector<int> got;
  for (const ScannedToken &k : t)
    got.push_back(k.code);
  EXPECT_EQ(got, (std::vector<int>{T_IDENTIFIER, T_GOTO, T_IDENTIFIER, ':', T_ASM, T_MNEMONIC, T_MNEMONIC,
                                   T_MNEMONIC, T_MNEMONIC, T_ASM_LABEL, T_IDENTIFIER, ':', T_ENDASM, T_IDENTIFIER,
                                   T_IDENTIFIER, ':'}));
  // The mnemonic as written, with the position where it stands.
  EXPECT_EQ(word_text(t[6]), "MOVLW");
  EXPECT_EQ(t[6].value.w[1], 10);
  EXPECT_EQ(word_text(t[6], 2), "asm.c");
  EXPECT_EQ(word_text(t[8]), "pushl"); // an extended-set mnemonic in this build
  EXPECT_EQ(word_text(t[9]), "x");     // the label without its colon
  EXPECT_EQ(word_text(t[2]), "x");     // outside: the identifier, then ':'
}

TEST_F(TokenTest, MnemonicsFollowTheSelectedFamily) {
  s_select_part("QX5170"); // enhanced family: movff is an instruction
  EXPECT_EQ(codes("_asm movff _endasm"), (std::vector<int>{T_ASM, T_MNEMONIC, T_ENDASM}));
  s_select_part("VQ1006"); // mid-range family: it is not
  EXPECT_EQ(codes("_asm movff movlw _endasm"), (std::vector<int>{T_ASM, T_IDENTIFIER, T_MNEMONIC, T_ENDASM}));
}

TEST_F(TokenTest, UnderDeviceDatabaseTheRecordsFamilyDecides) {
  s_select_part("VQ1006"); // the built-in selection says mid-range ...
  ASSERT_EQ(ReadResourceFile("QX5170", bin_path("8bit_device.info")), 0);
  Part_Name = "QX5170";
  tgt_select(GetProcessor(), true); // ... but -r takes the family from the enhanced record
  std::vector<int> got = codes("_asm movff pushl _endasm");
  SetProcessor(GetProcessor());
  Part_Name.clear();
  EXPECT_EQ(got, (std::vector<int>{T_ASM, T_MNEMONIC, T_MNEMONIC, T_ENDASM}));
}

TEST_F(TokenTest, AsmBracketsAreTokensAnywhere) {
  s_select_part("QX5170");
  EXPECT_EQ(codes("_asm _asm _endasm _endasm _asmx _endasm1"),
            (std::vector<int>{T_ASM, T_ASM, T_ENDASM, T_ENDASM, T_IDENTIFIER, T_IDENTIFIER}));
  // A label form of a bracket word: inside in-line assembly it is a label.
  EXPECT_EQ(codes("_asm: _asm _endasm: x"), (std::vector<int>{T_ASM, ':', T_ASM, T_ASM_LABEL, T_IDENTIFIER}));
}

TEST_F(TokenTest, AWordBeforeAColonOutsideAssemblyIsTheWordsOwnToken) {
  // Outside in-line assembly the label form gives way: the word is the token
  // its own rule gives, and the colon is scanned again (here as part of "::").
  struct Case {
    const char *word;
    int code;
  } cases[] = {
      {"x", T_IDENTIFIER},
      {"default", T_DEFAULT},
      {"int", T_INT},
      {"__LINE__", T_CONSTANT},
      {"__FILE__", T_STRING},
      {"_endasm", T_ENDASM},
      {"__builtin_ittype", T_BUILTIN_ITTYPE},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(codes(std::string(c.word) + ": y"), (std::vector<int>{c.code, ':', T_IDENTIFIER})) << c.word;
    EXPECT_EQ(codes(std::string(c.word) + "::y"), (std::vector<int>{c.code, T_SCOPE, T_IDENTIFIER})) << c.word;
  }
  // The bracket word before a colon still opens the assembly block.
  EXPECT_EQ(codes("_asm: x: _endasm x:"),
            (std::vector<int>{T_ASM, ':', T_ASM_LABEL, T_ENDASM, T_IDENTIFIER, ':'}));
}

} // namespace

namespace {

TEST_F(TokenTest, ReleaseKeepsTheInputStreamForTheDriver) {
  EXPECT_EQ(codes("a b"), (std::vector<int>{T_IDENTIFIER, T_IDENTIFIER}));
  FILE *input = yyin;
  yyuninitlex();
  EXPECT_EQ(dependent_file_hash, nullptr);
  EXPECT_EQ(yyin, input); // the driver still closes it
  yyinitlex(cfg_current(), tgt_current(), nullptr);
  EXPECT_EQ(yylineno, 0); // no line until the first marker
  EXPECT_EQ(codes("c"), std::vector<int>{T_IDENTIFIER});
}

} // namespace
