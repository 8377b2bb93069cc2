# The extended grammar's instruction selector: the rule files (genkr-main and
# its include files) become the matcher's tables, labellers and closures
# through tools/gen_matcher.py at build time, and the actions written on the
# rule lines the functions of genkr_matcher_rules_*.cpp, which call the action
# families or hooks; the cost tests, the families and the hooks are the C++
# sources of this folder, and the matcher's engine lies in
# codegen/.
set(KR_GRAMMAR_EXTENDED_GEN ${CMAKE_CURRENT_BINARY_DIR}/grammar-extended)
file(MAKE_DIRECTORY ${KR_GRAMMAR_EXTENDED_GEN})

# "strict" fails the build on any shortfall (a rule number left out); "warn"
# only reports it, for a grammar still being written.
set(KR_GRAMMAR_EXTENDED_CENSUS strict)
# Every rule has its pass-2 action: a rule without one (listed in the build
# tree's genkr_matcher_unwritten.txt) fails the build.
set(KR_GRAMMAR_EXTENDED_UNWRITTEN strict)

file(GLOB KR_GRAMMAR_EXTENDED_RULES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/genkr-*)
file(GLOB KR_GRAMMAR_EXTENDED_CODE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
set(KR_GRAMMAR_EXTENDED_OUT ${KR_GRAMMAR_EXTENDED_GEN}/genkr_matcher)
# The actions of the rule lines fill several sources, which compile in parallel.
set(KR_GRAMMAR_EXTENDED_RULES_PARTS 4)
set(KR_GRAMMAR_EXTENDED_RULES_SOURCES)
foreach(part RANGE 1 ${KR_GRAMMAR_EXTENDED_RULES_PARTS})
  list(APPEND KR_GRAMMAR_EXTENDED_RULES_SOURCES ${KR_GRAMMAR_EXTENDED_OUT}_rules_${part}.cpp)
endforeach()
add_custom_command(
  OUTPUT ${KR_GRAMMAR_EXTENDED_OUT}.h ${KR_GRAMMAR_EXTENDED_OUT}.cpp ${KR_GRAMMAR_EXTENDED_OUT}_actions.cpp
         ${KR_GRAMMAR_EXTENDED_RULES_SOURCES}
         ${KR_GRAMMAR_EXTENDED_OUT}_unwritten.txt ${KR_GRAMMAR_EXTENDED_OUT}_census.txt ${KR_GRAMMAR_EXTENDED_OUT}_rows.txt
  COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/gen_matcher.py
          ${CMAKE_CURRENT_LIST_DIR}/genkr-main
          --operators ${CMAKE_CURRENT_LIST_DIR}/../translate/llops.def --mode extended
          --out ${KR_GRAMMAR_EXTENDED_OUT} --include grammar-extended/genkr_matcher.h
          --census ${KR_GRAMMAR_EXTENDED_CENSUS} --unwritten ${KR_GRAMMAR_EXTENDED_UNWRITTEN}
          --rules-parts ${KR_GRAMMAR_EXTENDED_RULES_PARTS}
  DEPENDS ${KR_GRAMMAR_EXTENDED_RULES}
          ${CMAKE_CURRENT_LIST_DIR}/../translate/llops.def
          ${CMAKE_SOURCE_DIR}/tools/gen_matcher.py ${CMAKE_SOURCE_DIR}/tools/gen_matcher_grammar.py ${CMAKE_SOURCE_DIR}/tools/gen_output.py
          ${CMAKE_SOURCE_DIR}/tools/gen_matcher_actions.py
  COMMENT "Generating the extended grammar's matcher"
  VERBATIM)

list(APPEND KRCC_EXTENDED_SOURCES
  ${KR_GRAMMAR_EXTENDED_OUT}.cpp
  ${KR_GRAMMAR_EXTENDED_OUT}_actions.cpp
  ${KR_GRAMMAR_EXTENDED_RULES_SOURCES}
  ${KR_GRAMMAR_EXTENDED_CODE}
  # the matcher's engine, shared with the traditional grammar
  ${CMAKE_CURRENT_LIST_DIR}/../codegen/match_runtime.cpp)

# The recipe files (code sequences written as text) compiled into tables at
# build time; the traditional build compiles the extended emitters again and
# needs the tables too.
include(${CMAKE_SOURCE_DIR}/tools/gen_recipes.cmake)
file(GLOB kr_extended_recipes CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.recipes)
set(KR_GRAMMAR_EXTENDED_RECIPES)
kr_compile_recipes(KR_GRAMMAR_EXTENDED_RECIPES grammar-extended ${KR_GRAMMAR_EXTENDED_GEN} ${kr_extended_recipes})
list(APPEND KRCC_MODE_SOURCES ${KR_GRAMMAR_EXTENDED_RECIPES})
