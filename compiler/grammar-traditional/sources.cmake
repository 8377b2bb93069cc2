# The traditional grammar's instruction selector: its rule files (genkr-main
# and its include files) become the matcher's tables, labellers, closures and
# action tables through tools/gen_matcher.py, beside the extended grammar,
# whose families and hooks its rule lines may name. The extended grammar's
# sources (its families and their helpers) are compiled for this build too,
# with this build's mode; their names and this folder's must not clash. The
# extended cost tests, which read no grammar's numbers, serve both grammars.
# The actions on the rule lines are generated into
# genkr_matcher_rules_*.cpp; the traditional grammar's families and hooks are
# the C++ sources of this folder.
set(KR_GRAMMAR_TRADITIONAL_GEN ${CMAKE_CURRENT_BINARY_DIR}/grammar-traditional)
file(MAKE_DIRECTORY ${KR_GRAMMAR_TRADITIONAL_GEN})

# "strict": a shortfall (a rule number left out; reported in
# genkr_matcher_census.txt) fails the build; "warn" only reports it, for a
# grammar that is being changed.
set(KR_GRAMMAR_TRADITIONAL_CENSUS strict)
# Every rule has its actions: an action not written (listed in the build
# tree's genkr_matcher_unwritten.txt with its pass) fails the build.
set(KR_GRAMMAR_TRADITIONAL_UNWRITTEN strict)

file(GLOB KR_GRAMMAR_TRADITIONAL_RULES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/genkr-*)
file(GLOB KR_GRAMMAR_TRADITIONAL_CODE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)

set(KR_GRAMMAR_TRADITIONAL_OUT ${KR_GRAMMAR_TRADITIONAL_GEN}/genkr_matcher)
# The actions of the rule lines fill several sources, which compile in parallel.
set(KR_GRAMMAR_TRADITIONAL_RULES_PARTS 4)
set(KR_GRAMMAR_TRADITIONAL_RULES_SOURCES)
foreach(part RANGE 1 ${KR_GRAMMAR_TRADITIONAL_RULES_PARTS})
  list(APPEND KR_GRAMMAR_TRADITIONAL_RULES_SOURCES ${KR_GRAMMAR_TRADITIONAL_OUT}_rules_${part}.cpp)
endforeach()
add_custom_command(
  OUTPUT ${KR_GRAMMAR_TRADITIONAL_OUT}.h ${KR_GRAMMAR_TRADITIONAL_OUT}.cpp ${KR_GRAMMAR_TRADITIONAL_OUT}_actions.cpp
         ${KR_GRAMMAR_TRADITIONAL_RULES_SOURCES}
  BYPRODUCTS ${KR_GRAMMAR_TRADITIONAL_OUT}_map.txt ${KR_GRAMMAR_TRADITIONAL_OUT}_census.txt
             ${KR_GRAMMAR_TRADITIONAL_OUT}_unwritten.txt ${KR_GRAMMAR_TRADITIONAL_OUT}_rows.txt
  COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/gen_matcher.py
          ${CMAKE_CURRENT_LIST_DIR}/genkr-main
          --operators ${CMAKE_CURRENT_LIST_DIR}/../translate/llops.def --mode traditional
          --out ${KR_GRAMMAR_TRADITIONAL_OUT} --include grammar-traditional/genkr_matcher.h
          --census ${KR_GRAMMAR_TRADITIONAL_CENSUS} --unwritten ${KR_GRAMMAR_TRADITIONAL_UNWRITTEN}
          --rules-parts ${KR_GRAMMAR_TRADITIONAL_RULES_PARTS}
          --partner ${CMAKE_CURRENT_LIST_DIR}/../grammar-extended/genkr-main
  DEPENDS ${KR_GRAMMAR_TRADITIONAL_RULES} ${KR_GRAMMAR_EXTENDED_RULES}
          ${CMAKE_CURRENT_LIST_DIR}/../translate/llops.def
          ${CMAKE_SOURCE_DIR}/tools/gen_matcher.py ${CMAKE_SOURCE_DIR}/tools/gen_matcher_grammar.py ${CMAKE_SOURCE_DIR}/tools/gen_output.py
          ${CMAKE_SOURCE_DIR}/tools/gen_matcher_actions.py
  COMMENT "Generating the traditional grammar's matcher"
  VERBATIM)

list(APPEND KRCC_TRADITIONAL_SOURCES
  ${KR_GRAMMAR_TRADITIONAL_OUT}.cpp
  ${KR_GRAMMAR_TRADITIONAL_OUT}_actions.cpp
  ${KR_GRAMMAR_TRADITIONAL_RULES_SOURCES}
  ${KR_GRAMMAR_TRADITIONAL_CODE}
  ${KR_GRAMMAR_EXTENDED_CODE}
  ${CMAKE_CURRENT_LIST_DIR}/../codegen/match_runtime.cpp)

# This grammar's recipe files, compiled into tables at build time.
include(${CMAKE_SOURCE_DIR}/tools/gen_recipes.cmake)
file(GLOB kr_traditional_recipes CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.recipes)
set(KR_GRAMMAR_TRADITIONAL_RECIPES)
kr_compile_recipes(KR_GRAMMAR_TRADITIONAL_RECIPES grammar-traditional ${KR_GRAMMAR_TRADITIONAL_GEN}
                   ${kr_traditional_recipes})
list(APPEND KRCC_TRADITIONAL_SOURCES ${KR_GRAMMAR_TRADITIONAL_RECIPES})
