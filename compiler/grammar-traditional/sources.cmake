# The traditional grammar's instruction selector: its rule files (genkr-main
# and its include files) become the matcher's tables, labellers, closures and
# action tables through tools/gen_matcher.py, beside the extended grammar,
# whose families and hooks its rule lines may name. The extended
# grammar's sources (its actions and their helpers) are compiled a second
# time into the namespace grammar_extended of the traditional build
# (tools/gen_namespaced.py); its cost tests, which read no grammar's
# numbers, serve both grammars as they are. The actions on the rule lines
# are generated into genkr_matcher_rules_*.cpp (those naming the extended
# families in their namespace); the
# traditional grammar's families and hooks are the C++ sources of this
# folder.
set(KR_GRAMMAR_TRADITIONAL_GEN ${CMAKE_CURRENT_BINARY_DIR}/grammar-traditional)
file(MAKE_DIRECTORY ${KR_GRAMMAR_TRADITIONAL_GEN})

# "strict": a shortfall against the declared totals (reported in
# genkr_matcher_census.txt) fails the build; "warn" only reports it, for a
# grammar that is being changed.
set(KR_GRAMMAR_TRADITIONAL_CENSUS strict)
# Every rule has its actions: an action not written (listed in the build
# tree's genkr_matcher_unwritten.txt with its pass) fails the build.
set(KR_GRAMMAR_TRADITIONAL_UNWRITTEN strict)

file(GLOB KR_GRAMMAR_TRADITIONAL_RULES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/genkr-*)
file(GLOB KR_GRAMMAR_TRADITIONAL_CODE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)

# The extended grammar's sources in the namespace, one wrapper each.
set(kr_extended_actions ${KR_GRAMMAR_EXTENDED_CODE})
list(FILTER kr_extended_actions EXCLUDE REGEX "/cost_tests\\.cpp$")
set(kr_extended_cost_tests ${KR_GRAMMAR_EXTENDED_CODE})
list(FILTER kr_extended_cost_tests INCLUDE REGEX "/cost_tests\\.cpp$")
file(GLOB kr_extended_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../grammar-extended/*.h)
set(kr_namespaced_dir ${KR_GRAMMAR_TRADITIONAL_GEN}/extended)
set(kr_namespaced)
foreach(source ${kr_extended_actions})
  get_filename_component(name ${source} NAME)
  list(APPEND kr_namespaced ${kr_namespaced_dir}/${name})
endforeach()
add_custom_command(
  OUTPUT ${kr_namespaced}
  COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/gen_namespaced.py
          --root ${CMAKE_CURRENT_LIST_DIR}/.. --generated ${CMAKE_CURRENT_BINARY_DIR}
          --folder grammar-extended --namespace grammar_extended
          --out ${kr_namespaced_dir} ${kr_extended_actions}
  DEPENDS ${kr_extended_actions} ${kr_extended_headers} ${KR_GRAMMAR_EXTENDED_RECIPES}
          ${CMAKE_SOURCE_DIR}/tools/gen_namespaced.py ${CMAKE_SOURCE_DIR}/tools/gen_output.py
          ${CMAKE_SOURCE_DIR}/tools/gen_matcher.py
  COMMENT "Placing the extended grammar's actions in their namespace"
  VERBATIM)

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
             ${KR_GRAMMAR_TRADITIONAL_OUT}_unwritten.txt
  COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/gen_matcher.py
          ${CMAKE_CURRENT_LIST_DIR}/genkr-main
          --operators ${CMAKE_CURRENT_LIST_DIR}/../translate/llops.def --mode traditional
          --out ${KR_GRAMMAR_TRADITIONAL_OUT} --include grammar-traditional/genkr_matcher.h
          --census ${KR_GRAMMAR_TRADITIONAL_CENSUS} --unwritten ${KR_GRAMMAR_TRADITIONAL_UNWRITTEN}
          --actions ${KR_GRAMMAR_TRADITIONAL_CODE} --include-root ${CMAKE_CURRENT_LIST_DIR}/..
          --rules-parts ${KR_GRAMMAR_TRADITIONAL_RULES_PARTS}
          --partner ${CMAKE_CURRENT_LIST_DIR}/../grammar-extended/genkr-main
          --partner-namespace grammar_extended
  DEPENDS ${KR_GRAMMAR_TRADITIONAL_RULES} ${KR_GRAMMAR_TRADITIONAL_CODE}
          ${KR_GRAMMAR_EXTENDED_RULES} ${kr_extended_actions} ${kr_extended_headers}
          ${CMAKE_CURRENT_LIST_DIR}/../translate/llops.def
          ${CMAKE_SOURCE_DIR}/tools/gen_matcher.py ${CMAKE_SOURCE_DIR}/tools/gen_matcher_grammar.py ${CMAKE_SOURCE_DIR}/tools/gen_output.py
          ${CMAKE_SOURCE_DIR}/tools/gen_matcher_actions.py ${CMAKE_SOURCE_DIR}/tools/gen_namespaced.py
  COMMENT "Generating the traditional grammar's matcher"
  VERBATIM)

list(APPEND KRCC_TRADITIONAL_SOURCES
  ${KR_GRAMMAR_TRADITIONAL_OUT}.cpp
  ${KR_GRAMMAR_TRADITIONAL_OUT}_actions.cpp
  ${KR_GRAMMAR_TRADITIONAL_RULES_SOURCES}
  ${KR_GRAMMAR_TRADITIONAL_CODE}
  ${kr_namespaced}
  ${kr_extended_cost_tests}
  ${CMAKE_CURRENT_LIST_DIR}/../codegen/match_runtime.cpp)

# This grammar's recipe files, compiled into tables at build time.
include(${CMAKE_SOURCE_DIR}/tools/gen_recipes.cmake)
file(GLOB kr_traditional_recipes CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.recipes)
set(KR_GRAMMAR_TRADITIONAL_RECIPES)
kr_compile_recipes(KR_GRAMMAR_TRADITIONAL_RECIPES grammar-traditional ${KR_GRAMMAR_TRADITIONAL_GEN}
                   ${kr_traditional_recipes})
list(APPEND KRCC_TRADITIONAL_SOURCES ${KR_GRAMMAR_TRADITIONAL_RECIPES})
