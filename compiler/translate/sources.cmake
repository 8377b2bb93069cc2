# Translation: the low-level tree with its operator table (llops.def, also
# read by the instruction-selection generator), the builders and constant
# folding.
list(APPEND KRCC_EXTENDED_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/pcodell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pcodell_dump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ll_size.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ll_ops.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ll_cast.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ll_build.cpp)

# The tree grammar: bison writes the parser (prefix zz) and its header
# trngram.h into the build directory under translate/.
set(KR_TRANSLATE_GEN ${CMAKE_CURRENT_BINARY_DIR}/translate)
file(MAKE_DIRECTORY ${KR_TRANSLATE_GEN})
bison_target(trngram ${CMAKE_CURRENT_LIST_DIR}/trngram.y
  ${KR_TRANSLATE_GEN}/trngram.cpp
  DEFINES_FILE ${KR_TRANSLATE_GEN}/trngram.h
  COMPILE_FLAGS "-Wall")

list(APPEND KRCC_EXTENDED_SOURCES
  ${BISON_trngram_OUTPUTS}
  ${CMAKE_CURRENT_LIST_DIR}/trans_ast.cpp)

# The translator's operations: state, function definitions, declarations,
# initializer records, constant expressions, pragmas, expressions and
# statements.
list(APPEND KRCC_EXTENDED_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/trn_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trn_function.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trn_type.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trn_sue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trn_declare.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trn_init.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ll_init.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trn_const.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trn_pragma.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trn_post.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trn_convert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trn_arith.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trn_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trn_stmt.cpp)

# The traditional build translates with its own variants, not written yet:
# until then a stand-in stops its runs.
list(APPEND KRCC_TRADITIONAL_SOURCES ${CMAKE_CURRENT_LIST_DIR}/trans_ast_traditional.cpp)
