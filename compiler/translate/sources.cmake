# Translation, in both builds: the low-level tree with its operator table
# (llops.def, also read by the instruction-selection generator), the
# builders and constant folding.
list(APPEND KRCC_MODE_SOURCES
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

list(APPEND KRCC_MODE_SOURCES
  ${BISON_trngram_OUTPUTS}
  ${CMAKE_CURRENT_LIST_DIR}/trans_ast.cpp)

# The translator's operations: state, function definitions, declarations,
# initializer records, constant expressions, pragmas, expressions and
# statements.
list(APPEND KRCC_MODE_SOURCES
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
  ${CMAKE_CURRENT_LIST_DIR}/trn_held_results.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trn_placed_results.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trn_convert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trn_discard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trn_arith.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trn_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trn_stmt.cpp)

# What each build translates its own way: storage classes, parameters and
# their aliases, frames, calls, default ranges and return nodes.
list(APPEND KRCC_EXTENDED_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/trn_declare_extended.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trn_frame_extended.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ll_return_extended.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trn_call_extended.cpp)
list(APPEND KRCC_TRADITIONAL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/trn_declare_traditional.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trn_frame_traditional.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ll_return_traditional.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trn_call_traditional.cpp)
