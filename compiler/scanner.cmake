# The C scanner (flex writes scan.cpp into the build directory at build time),
# the line markers and the directive look-ahead, typed constants.
flex_target(scan ${CMAKE_CURRENT_LIST_DIR}/scan.l ${CMAKE_CURRENT_BINARY_DIR}/scan.cpp)
add_flex_bison_dependency(scan cparse)
# The generated tables and skeleton are not ours to tidy.
set_source_files_properties(${FLEX_scan_OUTPUTS} PROPERTIES
  COMPILE_OPTIONS "-Wno-sign-compare;-Wno-unused-function;-Wno-unused-parameter")
list(APPEND KRCC_SOURCES
  ${FLEX_scan_OUTPUTS}
  ${CMAKE_CURRENT_LIST_DIR}/scan_tokens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scan_lineno.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scan_asm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/line_directive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pragma.cpp
  ${CMAKE_CURRENT_LIST_DIR}/const.cpp
  ${CMAKE_CURRENT_LIST_DIR}/size.cpp)
