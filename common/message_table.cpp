// The catalogue of numbered diagnostics: number, text (a printf format filled
// by the posting component) and help paragraph, in the fixed order in which
// the message list and the message help print them.
#include "common/cerror.h"

// Constant rows pair each diagnostic number with a printf format and help text. Numbers are not
// strictly ascending: 1159 follows 1114, and 3004 precedes 3002, so a binary search by number
// would miss rows. Arguments must match the format in order and type: 1024 takes a string and two
// ints, while 1515 takes a long. Rows such as 1099 and 2105 are a bare "%s", so the poster
// supplies the whole text. Help may be nullptr, as in 101 and 1521, and is not a format: 1135's
// help holds a literal percent sign. More rows than MESSAGE_TABLE_SZ fail to compile; fewer leave
// zeroed rows at the end.
const message_row message_table[MESSAGE_TABLE_SZ] = {
    {100, "-internal- %s",
     "The compiler detected an inconsistency in its own processing. This is not caused by an "
     "error in the source file; please report it together with the source file and the "
     "command line that produced it."},
    {101, "-internal- Out of memory", nullptr},
    {102, "--no-extended cannot be specified to the extended mode compiler",
     "The --no-extended command-line option cannot be directly specified to the extended mode "
     "compiler. Please utilize the compiler shell (krcc) if you wish to specify the "
     "--no-extended command-line option."},
    {103, "--extended cannot be specified to the non-extended mode compiler",
     "The --extended command-line option cannot be directly specified to the non-extended "
     "mode compiler. Please utilize the compiler shell (krcc) if you wish to specify the "
     "--extended command-line option."},
    {104, "a non-extended mode device cannot be specified to the extended mode compiler",
     "A non-extended mode device cannot be directly specified to the extended mode compiler. "
     "Please utilize the compiler shell (krcc)."},
    {151, "-internal- populateExternalReferences() - symbol '%s' is not an external reference.", nullptr},
    {153, "-internal- objFunctionBegin() - function '%s' is multiply defined.", nullptr},
    {154, "-internal- addAuxArrOrVar() - symbol '%s' has an suetag which is not in the Coff symbol table.",
     nullptr},
    {1000, "%s", ""},
    {1002, "syntax error, '%s' expected",
     "The parser expected the indicated token at this point. Check the statement for a "
     "missing delimiter, such as a semicolon or a closing parenthesis or brace."},
    {1013, "error in pragma directive",
     "The #pragma directive is malformed. Check the spelling of the pragma and the syntax of "
     "its arguments."},
    {1014, "redundant attribute specifier declaring section '%s'",
     "The section attribute has already been given for the named section. Specify each "
     "attribute only once in a section declaration."},
    {1016, "integer constant expected for #line directive",
     "A #line directive must give the line number as an integer constant, optionally followed "
     "by a file name in double quotes."},
    {1017, "symbol name expected in 'interrupt' pragma",
     "An 'interrupt' or 'interruptlow' pragma must name the interrupt service routine it "
     "declares."},
    {1018, "function name expected in 'interrupt' pragma",
     "The 'interrupt' or 'interruptlow' pragma must be followed by the name of the function "
     "that serves the interrupt."},
    {1019, "'%s' is a compiler managed resource - it should not appear in a save= list",
     "Resources managed by the compiler, such as its temporary data and working registers, "
     "are saved automatically and must not be listed in the save= clause of an interrupt "
     "pragma."},
    {1020, "unexpected input following '%s'",
     "Unexpected text follows a complete directive or pragma. Remove the extra text or turn "
     "it into a comment."},
    {1021, "unterminated comment",
     "A comment that starts with /* was not closed with */ before the end of the file."},
    {1022, "end of file in argument '%s' for macro '%s'",
     "The end of the file was reached while the argument of a macro call was being collected. "
     "Check the call for a missing closing parenthesis."},
    {1023, "end of file in valist argument for macro '%s'",
     "The end of the file was reached while the variable arguments of a macro call were being "
     "collected. Check the call for a missing closing parenthesis."},
    {1024, "macro '%s' expects %d arguments, but only %d found",
     "A function-like macro was called with fewer arguments than its definition declares. "
     "Supply one argument for each parameter."},
    {1025, "missing '%c' in header name",
     "A header name in an #include directive must be closed by the same kind of delimiter "
     "that opened it: '\"' for '\"' and '>' for '<'."},
    {1026, "malformed #include directive",
     "An #include directive must name a file as \"file\" or <file>, or as a macro that "
     "expands to one of these forms."},
    {1027, "unable to locate '%s'",
     "The named file was not found in the directory of the including file or in any of the "
     "include directories. Check the file name and the include directories given with -I or "
     "the KRC_INCLUDE environment variable."},
    {1028, "%s without matching #if",
     "An #else, #elif or #endif directive was found without an open #if, #ifdef or #ifndef "
     "before it."},
    {1029, "malformed expression in '%s'",
     "The expression of an #if or #elif directive could not be evaluated. It must be an "
     "integer constant expression made of constants, macros and the 'defined' operator."},
    {1030, "identifier expected in %s",
     "The directive requires an identifier, such as the macro name of #define, #undef, #ifdef "
     "or #ifndef."},
    {1031, "'%c' expected in 'defined'",
     "The 'defined' operator takes a macro name, optionally enclosed in parentheses; the "
     "indicated parenthesis is missing."},
    {1032, "')' expected in expansion of macro '%s'",
     "The argument list of a call of a function-like macro was not closed with a ')'."},
    {1033, "preprocessor can only input one file at a time",
     "Only one input file may be given to the preprocessor. Preprocess each file with a "
     "separate run."},
    {1034, "previous definition of macro '%s' does not agree",
     "A macro was redefined with a body or parameter list that differs from its earlier "
     "definition. Remove one of the definitions, or use #undef before the new one."},
    {1035, "expecting macro name, received '%s' instead",
     "The directive requires a macro name, but the indicated token is not an identifier."},
    {1036, "syntax error in macro argument list, expecting ')'",
     "The parameter list of a function-like macro definition must be closed with ')'."},
    {1037, "duplicate parameter name '%s' in macro '%s'",
     "Each parameter of a function-like macro must have a distinct name."},
    {1038, "syntax error in macro argument list",
     "The parameter list of a function-like macro definition must be a comma-separated list "
     "of identifiers, optionally ending with '...'."},
    {1039, "illegal character in macro name '%c'",
     "A macro name may contain only letters, digits and underscores, and must not begin with "
     "a digit."},
    {1040, "# or ## operator found in simple macro %s",
     "The # and ## operators may be used only in the body of a function-like macro."},
    {1041, "# operator requires a parameter name as operand",
     "The # operator of a function-like macro body must be followed by the name of one of the "
     "macro's parameters."},
    {1042, "filename for %s directive exceeds maximum filename length",
     "The name of the file specified in the specified preprocessor directive exceeds the "
     "maximum filename length of MAX_FILENAME_PATH_LEN."},
    {1050, "section address permitted only at definition",
     "The absolute address of a section may be given only in the declaration that first "
     "defines the section; later declarations of the same section must omit it."},
    {1052, "section overlay attribute does not match definition",
     "Every declaration of a section must agree with its definition on the overlay attribute."},
    {1053, "section share attribute does not match definition",
     "Every declaration of a section must agree with its definition on the share attribute."},
    {1054, "section type does not match definition",
     "Every declaration of a section must agree with its definition on the section type "
     "(code, romdata, udata or idata)."},
    {1055, "section access attribute does not match definition",
     "Every declaration of a section must agree with its definition on the access attribute."},
    {1070, "too many line numbers in section '%s'",
     "The COFF file format only allows 0xffff lines in a single section.  Reduce the number "
     "of lines in your source file."},
    {1071, "too many relocations in section '%s'",
     "The COFF file format only allows 0xffff relocations in a single section.  Reduce the "
     "number of variable references in your source file."},
    {1072, "too many function calls for ISR '%s'",
     "An ISR may only call 253 distinct functions.  The output object file format (COFF) "
     "limits the number of auxiliary entries to 255.  An ISR requires two auxiliary entries "
     "and a distinct auxiliary entry is required for each call to a distinct function."},
    {1073, "too many function calls for '%s'",
     "A non-interrupt function may only call 254 distinct functions.  The output object file "
     "format (COFF) limits the number of auxiliary entries to 255. A non-interrupt function "
     "requires one auxiliary entry and a distinct auxiliary entry is required for each call "
     "to a distinct function."},
    {1099, "%s", "source code '#error' directive message"},
    {1100, "syntax error", "Invalid function type definition."},
    {1101, "lvalue required",
     "The left operand of an assignment, and the operand of increment, decrement and the "
     "address-of operator, must designate an object that can be modified."},
    {1102, "cannot assign to 'const' modified object",
     "An object declared with the 'const' qualifier cannot be the target of an assignment or "
     "of increment and decrement."},
    {1103, "unknown escape sequence '%s'",
     "The escape sequence in the character constant or string literal is not one of the "
     "escape sequences of C. Use a doubled backslash to write a backslash character."},
    {1104, "division by zero in constant expression",
     "A constant expression divides by zero or takes a remainder by zero. Check the divisor."},
    {1105, "symbol '%s' has not been defined",
     "The identifier is used but has not been declared. Check its spelling, or declare it "
     "before its first use."},
    {1106, "'%s' is not a function",
     "The identifier is called as a function, but it is not declared as a function or a "
     "pointer to a function."},
    {1107, "interrupt functions must not take parameters",
     "An interrupt service routine is entered by the hardware, which passes no arguments. "
     "Declare it as taking 'void'."},
    {1108, "interrupt functions must not return a value",
     "An interrupt service routine returns to the interrupted code, which receives no value. "
     "Declare it as returning 'void'."},
    {1109, "type mismatch in redeclaration of '%s'",
     "The symbol was declared earlier with a different type. All declarations of a symbol "
     "must have compatible types."},
    {1111, "undefined label '%s' in '%s'",
     "A goto statement names a label that is not defined in the function. Define the label in "
     "the same function."},
    {1112, "integer type expected in switch control expression",
     "The controlling expression of a switch statement must have an integer type."},
    {1113, "integer constant expected for case label value",
     "The value of a case label must be an integer constant expression."},
    {1114, "case label outside switch statement detected",
     "A case label may appear only inside the body of a switch statement."},
    {1159, "default label outside switch statement detected",
     "A default label may appear only inside the body of a switch statement."},
    {1115, "multiple default labels in switch statement",
     "A switch statement may contain at most one default label."},
    {1116, "type mismatch in return statement",
     "The value of a return statement cannot be converted to the return type of the function."},
    {1117, "scalar type expected in 'if' statement",
     "The condition of an 'if' statement must have a scalar type (an arithmetic or pointer "
     "type)."},
    {1118, "scalar type expected in 'while' statement",
     "The condition of a 'while' statement must have a scalar type (an arithmetic or pointer "
     "type)."},
    {1119, "scalar type expected in 'do..while' statement",
     "The condition of a 'do..while' statement must have a scalar type (an arithmetic or "
     "pointer type)."},
    {1120, "scalar type expected in 'for' statement",
     "The condition of a 'for' statement must have a scalar type (an arithmetic or pointer "
     "type)."},
    {1121, "scalar type expected in '?:' expression",
     "The first operand of the '?:' operator must have a scalar type (an arithmetic or "
     "pointer type)."},
    {1122, "scalar operand expected for '!' operator",
     "The operand of the '!' operator must have a scalar type (an arithmetic or pointer type)."},
    {1123, "scalar operands expected for '||' operator",
     "Both operands of the '||' operator must have scalar types (arithmetic or pointer types)."},
    {1124, "scalar operands expected for '&&' operator",
     "Both operands of the '&&' operator must have scalar types (arithmetic or pointer types)."},
    {1125, "'break' must appear in a loop or switch statement",
     "A 'break' statement may appear only inside a loop body or a switch statement."},
    {1126, "'continue' must appear in a loop statement",
     "A 'continue' statement may appear only inside a loop body."},
    {1127, "operand type mismatch in '?:' operator",
     "The second and third operands of the '?:' operator must have compatible types: both "
     "arithmetic, compatible structures or unions, both void, or compatible pointers."},
    {1128, "compatible scalar operands required for comparison",
     "The operands of a comparison must both be arithmetic, or be pointers to compatible "
     "types, or be a pointer and a null pointer constant."},
    {1129, "[] operator requires a pointer and an integer as operands",
     "The subscript operator requires one operand of pointer or array type and one of integer "
     "type."},
    {1130, "pointer operand required for '*' operator",
     "The operand of the unary '*' operator must have a pointer type."},
    {1131, "type mismatch in assignment",
     "The value assigned cannot be converted to the type of the object assigned to. An "
     "explicit cast may be needed."},
    {1132, "integer type expected for right hand operand of '-=' operator",
     "When the left operand of '-=' is a pointer, the right operand must have an integer type."},
    {1133, "type mismatch in '-=' operator",
     "The operands of the '-=' operator have types that cannot be combined."},
    {1134, "arithmetic operands required for multiplication operator",
     "Both operands of the '*' operator must have arithmetic types."},
    {1135, "integer operands required for modulus operator",
     "Both operands of the '%' operator must have integer types."},
    {1136, "integer operands required for shift operator",
     "Both operands of the '<<' and '>>' operators must have integer types."},
    {1137, "integer types required for bitwise AND operator",
     "Both operands of the '&' operator must have integer types."},
    {1138, "integer types required for bitwise OR operator",
     "Both operands of the '|' operator must have integer types."},
    {1139, "integer types required for bitwise XOR operator",
     "Both operands of the '^' operator must have integer types."},
    {1140, "integer type required for bitwise NOT operator",
     "The operand of the '~' operator must have an integer type."},
    {1141, "integer type expected for pointer addition",
     "When one operand of '+' is a pointer, the other must have an integer type."},
    {1142, "type mismatch in '+' operator",
     "The operands of the '+' operator must both be arithmetic, or be a pointer and an "
     "integer."},
    {1143, "pointer difference requires pointers to compatible types",
     "Two pointers may be subtracted only when they point to compatible types."},
    {1144, "integer type required for pointer subtraction",
     "When a pointer is the left operand of '-', the right operand must be an integer or a "
     "pointer to a compatible type."},
    {1145, "arithmetic type expected for subtraction operator",
     "The operands of the '-' operator must both be arithmetic unless the left one is a "
     "pointer."},
    {1146, "type mismatch in argument %d",
     "The indicated argument of a function call cannot be converted to the type of the "
     "corresponding parameter of the function's prototype."},
    {1147, "scalar type expected for increment operator",
     "The operand of '++' must have an arithmetic or pointer type."},
    {1148, "scalar type expected for decrement operator",
     "The operand of '--' must have an arithmetic or pointer type."},
    {1149, "arithmetic type expected for unary plus", "The operand of unary '+' must have an arithmetic type."},
    {1150, "arithmetic type expected for unary minus", "The operand of unary '-' must have an arithmetic type."},
    {1151, "struct or union object designator expected",
     "The left operand of the '.' operator must be a structure or union, and that of the '->' "
     "operator a pointer to one."},
    {1152, "scalar or void type expected for cast",
     "A cast may convert only to a scalar type (an arithmetic or pointer type) or to void."},
    {1153, "cannot assign array type objects",
     "Arrays cannot be assigned as a whole. Copy the elements one by one, or put the array in "
     "a structure."},
    {1154, "parameter %d in '%s' must have a name",
     "In a function definition with a prototype, every parameter except a lone 'void' must "
     "have a name."},
    {1155, "'overlay' symbol '%s' not in function scope",
     "The 'overlay' storage class may be used only for variables declared inside a function."},
    {1156, "member '%s' declared as having function type",
     "A structure or union member cannot have a function type; use a pointer to a function "
     "instead."},
    {1157, "function 'main' should be declared as 'void main (void)'",
     "The start-up code calls main without arguments and does not use a return value, so main "
     "should be declared as 'void main (void)'."},
    {1158, "arithmetic operands required for division operator",
     "Both operands of the '/' operator must have arithmetic types."},
    {1160, "conflicting storage classes specified",
     "A declaration may contain at most one storage class specifier (auto, register, static, "
     "extern, typedef or overlay)."},
    {1161, "conflicting base types specified",
     "A declaration combines type specifiers that cannot be used together, such as 'char' and "
     "'int', or a type name and a basic type."},
    {1162, "both 'signed' and 'unsigned' specified",
     "A type may be declared 'signed' or 'unsigned', but not both."},
    {1163, "function must be located in program memory",
     "Functions always reside in program memory; a function cannot be declared with a "
     "data-memory qualifier such as 'ram'."},
    {1165, "reference to incomplete tag '%s'",
     "The structure, union or enumeration tag is used where its complete definition is "
     "needed, but has only been declared. Define the tag before this use."},
    {1166, "invalid type specification", "The type specifiers of the declaration do not form a valid type."},
    {1168, "reference to undefined enumeration tag '%s'",
     "An enumeration type is referred to by a tag that has not been defined. Define the "
     "enumeration before using its tag."},
    {1169, "anonymous members allowed in unions only", "Members without a name are allowed only inside unions."},
    {1170, "non-integral type bitfield detected",
     "A bitfield must be declared with an integer type such as 'int', 'unsigned int' or "
     "'char'."},
    {1171, "bitfield width greater than 8 detected",
     "A bitfield must fit within a single storage unit, which for Tessaly Korc is a byte. "
     "Thus, a bitfield must contain 8 or fewer bits."},
    {1172, "enumeration value of '%s' does not match previous",
     "The enumeration constant was declared earlier with a different value."},
    {1173, "cannot locate a parameter in program memory, '%s'",
     "Parameters are passed in data memory and cannot be declared with the 'rom' qualifier."},
    {1174, "local '%s' in program memory can not be 'auto'",
     "An object placed in program memory cannot be changed at run time and therefore cannot "
     "be an automatic variable. Declare it 'static'."},
    {1175, "static parameter detected in function pointer '%s'",
     "A function pointer's parameters cannot have the 'static' storage class."},
    {1176, "tag type mismatch in redeclaration of '%s'",
     "A tag was declared earlier as a different kind of type: a structure tag, a union tag "
     "and an enumeration tag cannot share a name."},
    {1177, "illegal reference to array of void", "An array cannot have elements of type void."},
    {1178, "illegal declaration of object of type void",
     "An object cannot be declared with type void; only a pointer to void or a function "
     "returning void can use it."},
    {1200, "cannot reference the address of a bitfield",
     "A bitfield does not occupy an addressable storage unit of its own, so its address "
     "cannot be taken."},
    {1201, "cannot dereference a pointer to 'void' type",
     "A pointer to void does not say what type of object it points to. Cast it to a pointer "
     "to a complete type before dereferencing it."},
    {1202, "call of non-function",
     "The expression that is called does not have a function or function pointer type."},
    {1203, "too few arguments in function call",
     "The call passes fewer arguments than the function's prototype declares parameters."},
    {1204, "too many arguments in function call",
     "The call passes more arguments than the function's prototype declares parameters, and "
     "the prototype has no '...'."},
    {1205, "unknown member '%s' in '%s'",
     "The structure or union type has no member of the given name. Check the spelling of the "
     "member name."},
    {1206, "unknown member '%s'",
     "The structure or union has no member of the given name. Check the spelling of the "
     "member name."},
    {1207, "tag '%s' is incomplete",
     "The structure or union type has been declared but not defined at this point, so its "
     "members and size are unknown."},
    {1208, "\"#pragma interrupt\" detected inside function body",
     "A #pragma interrupt directive may appear only at file scope, outside any function body."},
    {1210, "unknown symbol '%s' in interrupt save list",
     "Every location named in the save= clause of an interrupt pragma must be a declared "
     "variable or a known special function register."},
    {1211, "missing definition for interrupt function '%s'",
     "An interrupt pragma declared the function as an interrupt service routine, but the file "
     "does not define the function."},
    {1212, "static function '%s' referenced but not defined",
     "A function declared 'static' is called or has its address taken, but the file does not "
     "define it. A static function must be defined in the same file."},
    {1213, "initializer list expected",
     "An array, structure or union initialized from anything other than a string literal or "
     "an object of the same type needs an initializer list in braces."},
    {1214, "constant expression expected in initializer",
     "Initializers of objects with static storage duration must be constant expressions: "
     "literal constants or addresses of static objects, optionally plus or minus a constant."},
    {1216, "string initializer used for non-character array object",
     "A string literal may initialize only an array of character type."},
    {1218, "extraneous initializer values",
     "The initializer list has more values than the object has elements or members."},
    {1219, "integer constant expected",
     "An integer constant expression is required at this point, such as for an array size or "
     "a bitfield width."},
    {1220, "initializer detected in typedef declaration of '%s'",
     "A typedef declares a type name, not an object, and therefore cannot have an initializer."},
    {1221, "empty initializer list detected", "An initializer list in braces must contain at least one value."},
    {1222, "\"#pragma config\" detected inside function body",
     "A #pragma config directive may appear only at file scope, outside any function body."},
    {1223, "configuration setting '%s' has already been specified",
     "Each configuration setting may be specified only once in a compilation."},
    {1224, "configuration setting '%s' not recognized",
     "The specified configuration setting is not recognized for the selected device.  Make "
     "sure that the setting specified is all uppercase and spelled correctly.  Use "
     "--help-config for information on the configuration settings available for the selected "
     "device."},
    {1225, "configuration value '%s' not recognized for configuration setting '%s'",
     "The value is not one of the values of the configuration setting for the selected "
     "device. Use --help-config for the settings and values available."},
    {1226, "cannot specify both #pragma config and _CONFIG_DECL macro",
     "The configuration bits may be set either with #pragma config or with the _CONFIG_DECL "
     "macro, not both in one compilation."},
    {1227, "cannot specify #pragma config directive when compiling for generic device",
     "The #pragma config directive is a processor-specific directive and requires that a "
     "specific processor be specified on the command line using the -p option."},
    {1228, "%s cannot be specified in both interrupt save= and nosave= clauses",
     "A location cannot be both saved and left unsaved. Remove it from one of the two clauses "
     "of the interrupt pragma."},
    {1250, "'%s' operand %s must be a literal",
     "The indicated operand of the in-line assembly instruction must be a literal constant."},
    {1251, "'%s' operand count mismatch",
     "The number of operands found for the specified opcode does not match the number of "
     "operands expected. Unlike the Tessasm assembler, the Tessaly Korx in-line assembler "
     "expects all operands to be explicitly specified. There are no default values for "
     "operands such as the access bit or destination bit."},
    {1252, "invalid opcode '%s' detected for processor '%s'",
     "The opcode of the in-line assembly instruction does not exist in the instruction set of "
     "the selected processor."},
    {1253, "constant operand expected",
     "Operands to in-line assembly opcodes must resolve to a constant expression, where a "
     "constant expression is defined as a literal constant or a statically allocated symbol "
     "reference optionally plus or minus an integer constant. Common causes include the use "
     "of a dynamically allocated symbol ('auto' local variables and parameters) as the "
     "operand to an in-line assembly opcode."},
    {1300, "stack frame too large",
     "The parameters, the frame pointer and the automatic variables of a function share one "
     "stack frame, which may not exceed 96 bytes. Make large local objects 'static' or move "
     "them to file scope."},
    {1301, "parameter frame too large",
     "The parameters of the function need more stack space than a frame allows. Pass large "
     "objects through pointers instead."},
    {1302, "old style function declarations not supported",
     "Tessaly Korc does not currently support the old Ostrel style function definitions. The "
     "in-line parameter type declarations recommended by the ANSI standard should be used "
     "instead."},
    {1303, "'near' symbol defined in non-access qualified section",
     "An object with the 'near' qualifier must be placed in the access bank; the section in "
     "which it is defined is not declared with the access attribute."},
    {1304, "illegal use of obsolete 'overlay' storage class for symbol '%s'",
     "The 'overlay' storage class cannot be used for this symbol. Declare it 'static' or "
     "'auto' instead."},
    {1500, "unable to open file '%s'",
     "The file could not be opened. Check that it exists, that its name is spelled correctly "
     "and that its directory is accessible."},
    {1504, "redefinition of '%s'",
     "The symbol is defined more than once in the same scope. Remove one of the definitions."},
    {1505, "redeclaration of '%s'",
     "The symbol is declared more than once in the same scope in a way that is not allowed, "
     "for example as both an object and a function, or twice without external linkage."},
    {1506, "function '%s' cannot have 'overlay' storage class specifier",
     "Functions cannot be declared with the 'overlay' storage class."},
    {1507, "variable '%s' of 'overlay' storage class cannot have 'near' qualifier",
     "Variables of the 'overlay' storage class are placed by the linker and cannot be given "
     "the 'near' qualifier."},
    {1508, "inconsistent linkage for %s",
     "The symbol is declared both with and without internal linkage ('static'). All "
     "declarations of a symbol must agree on its linkage."},
    {1509, "%s cannot have 'extern' storage class",
     "The 'extern' storage class is not allowed for this kind of declaration."},
    {1510, "%s cannot have 'extern' storage class, block scope, and an initializer",
     "A declaration with the 'extern' storage class at block scope refers to an object "
     "defined elsewhere and cannot have an initializer."},
    {1511, "ran out of internal memory for temps",
     "The expression is too complex for the temporary storage of the compiler. Split it into "
     "several simpler statements."},
    {1512, "redefinition of label '%s'", "A label may be defined only once in a function."},
    {1513, "redefinition of member '%s'", "Each member of a structure or union must have a distinct name."},
    {1514, "cast of a pointer to floating point is undefined",
     "A pointer cannot be converted to a floating-point type."},
    {1515, "redefinition of case value %ld", "Each case label of a switch statement must have a distinct value."},
    {1516, "array size must be greater than zero", "The size of an array must be a positive integer constant."},
    {1517, "conflicting rom/ram qualifiers",
     "A declaration may give either the 'rom' or the 'ram' qualifier, not both."},
    {1518, "conflicting near/far qualifiers",
     "A declaration may give either the 'near' or the 'far' qualifier, not both."},
    {1519, "aggregate types not allowed in __builtin_ittype()",
     "__builtin_ittype() accepts only scalar types; structures, unions and arrays are not "
     "allowed."},
    {1520, "Conflicting declarations of symbol '%s' in sections '%s' and '%s'",
     "The symbol is declared in one section and defined in another. Place all declarations "
     "and the definition of a symbol in the same section."},
    {1521,
     "This feature is not implemented in compiler. There may be a definition of external symbol '%s' found instead of its declaration",
     nullptr},
    {2001, "non-near symbol '%s' declared in access section '%s'",
     "The symbol is placed in a section with the access attribute but is not declared 'near', "
     "so accesses to it do not use the access bank."},
    {2002, "unknown pragma '%s'", "The pragma is not known to the compiler and is ignored. Check its spelling."},
    {2003, "_CONFIG_DECL macro has been deprecated; please utilize #pragma config",
     "The _CONFIG_DECL macro is deprecated. Use the #pragma config directive to set the "
     "configuration bits."},
    {2025, "default overlay locals is unsupported in Extended mode, -sco ignored",
     "The extended mode compiler keeps local variables on the software stack; the -sco option "
     "(overlay locals by default) has no effect and is ignored."},
    {2026, "default static locals is unsupported in Extended mode, -scs ignored",
     "The extended mode compiler keeps local variables on the software stack; the -scs option "
     "(static locals by default) has no effect and is ignored."},
    {2027, "default auto locals is redundant in Extended mode, -sca ignored",
     "In extended mode local variables are automatic by default, so the -sca option has no "
     "effect."},
    {2028, "default static locals is unsupported in Extended mode, -Ol ignored",
     "The extended mode compiler keeps local variables on the software stack; the -Ol option "
     "(static locals) has no effect and is ignored."},
    {2029, "default access RAM is unsupported in Extended mode, -Oa ignored",
     "Placing variables in access RAM by default is not supported in extended mode; the -Oa "
     "option is ignored."},
    {2052, "unexpected return value",
     "A return statement gives a value in a function declared to return 'void'. The value is "
     "ignored."},
    {2053, "return value expected",
     "A return statement without a value appears in a function that returns a value, or the "
     "function may end without returning one."},
    {2054, "suspicious pointer conversion",
     "A pointer is converted to a pointer of an incompatible type or to or from an integer "
     "without an explicit cast. Check that the conversion is intended, and add a cast if it "
     "is."},
    {2055, "expression is always false",
     "The condition always evaluates to false, for example because a constant is compared "
     "with an operand whose type cannot hold it. Check the operands and their types."},
    {2056, "expression is always true",
     "The condition always evaluates to true, for example because a constant is compared with "
     "an operand whose type cannot hold it. Check the operands and their types."},
    {2058, "call of function without prototype",
     "The function is called without a prototype in scope, so its arguments are not checked "
     "or converted. Declare a prototype before the call."},
    {2059, "unary minus of unsigned value",
     "Negating an unsigned value gives an unsigned result, not a negative one. Check that "
     "this is intended."},
    {2060, "shift expression has no effect",
     "The shift does not change its operand as written, for example because the shift count "
     "is zero."},
    {2062, "'->' operator expected, not '.'",
     "The left operand is a pointer to a structure or union; use '->' to select its member."},
    {2063, "'.' operator expected, not '->'",
     "The left operand is a structure or union, not a pointer; use '.' to select its member."},
    {2064, "static function '%s' not defined", "A function declared 'static' is not defined in this file."},
    {2065, "static function '%s' never referenced",
     "A function declared 'static' is defined but never called and its address is never "
     "taken, so it can be removed."},
    {2066, "type qualifier mismatch in assignment",
     "The assignment drops a 'const' or 'volatile' qualifier of the type pointed to. Check "
     "that this is intended, or add the qualifier to the target type."},
    {2068, "obsolete use of implicit 'int' detected",
     "The declaration omits its type, which then defaults to 'int'. This form is obsolete; "
     "give the type explicitly."},
    {2069, "enumeration value exceeds maximum range",
     "The value of an enumeration constant does not fit in the range of the enumeration's "
     "type."},
    {2071, "%s cannot have 'overlay' storage class; replacing with 'static'",
     "The 'overlay' storage class is not allowed here; the symbol is given the 'static' "
     "storage class instead."},
    {2072, "invalid storage class specifier for %s; ignoring",
     "The storage class specifier is not allowed for this declaration and is ignored."},
    {2073, "null-terminated initializer string too long",
     "The string literal, including its terminating null character, is longer than the array "
     "it initializes, so the array will not hold a null-terminated string."},
    {2074, "location %s specified in the interrupt save list is redundant",
     "The location is already saved by the compiler for this interrupt, so naming it in the "
     "save= clause changes nothing."},
    {2075,
     "location %s specified in the interrupt nosave list is changed by the interrupt, but will not be saved",
     "The interrupt service routine changes the location, but the nosave= clause prevents it "
     "from being saved. Make sure the interrupted code does not depend on its value."},
    {2076, "%s ignored in the interrupt nosave list, as it is preserved via shadow register",
     "The location is preserved by the shadow registers of a high-priority interrupt and is "
     "not saved by software anyway, so the nosave= clause has no effect on it."},
    {2077, "%s is not a valid compiler managed resource for use in the interrupt nosave list",
     "The compiler managed resources which may be specified in a nosave= clause are WREG, "
     "BSR, STATUS, PROD, FSR0, TBLPTR, TABLAT, section(\".tmpdata\"), section(\"MATH_DATA\"), "
     "and when operating in extended mode, __RETVAL0."},
    {2078, "integer constant too large for 'unsigned long'",
     "The value of the integer constant does not fit in 32 bits. The constant is taken as "
     "4294967295, the largest value of 'unsigned long', with that type."},
    {2100, "obsolete use of 'overlay' for symbol '%s', processing as 'auto'",
     "The 'overlay' storage class is obsolete in this mode; the symbol is treated as 'auto'."},
    {2101, "obsolete use of 'static' storage for parameter '%s', treating as 'auto'",
     "Parameters with 'static' storage are obsolete in this mode; the parameter is treated as "
     "'auto'."},
    {2102, "near range specifier ignored for 'auto' variable '%s'",
     "Automatic variables live on the stack, which is not in the access bank; the 'near' "
     "qualifier is ignored."},
    {2103, "default startup code expects main function declared as 'void main (void)'",
     "The default start-up code calls main without arguments and ignores any return value. "
     "Declare main as 'void main (void)'."},
    {2104, "Maximum value of enum '%s' can not fit in %d bits",
     "The largest value of the enumeration does not fit in the indicated number of bits, so "
     "it is truncated where it is stored."},
    {2105, "%s", "source code '#warning' directive message"},
    {2107, "Function pointer not supported for stack analysis",
     "A call through a function pointer cannot be followed when the stack usage of a program "
     "is analysed; the stack analysis ignores such calls."},
    {3000, "test of floating point for equality detected",
     "Floating-point values are rounded, so two values that are mathematically equal may "
     "compare unequal. Compare the difference against a small tolerance instead."},
    {3004, "comparison of a signed integer to an unsigned integer detected",
     "In the comparison the signed operand is converted to unsigned, so a negative value "
     "compares as a large positive one. Cast one of the operands to make the intended "
     "comparison explicit."},
    {3002, "nosave= location '%s' is part of the minimal automatic, but will not be saved",
     "The compiler saves, as a minimal context, locations BSR, STATUS, and WREG. When "
     "specified in the nosave= clause for a low priority interrupt, these locations will not "
     "be saved.  Ensure that they are not required by either the low-priority interrupt or "
     "the mainline code."},
    {3003, "%s", "source code '#message' directive message"},
};
