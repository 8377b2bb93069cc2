# Symbol tables, sections, the master symbol list, semantic types and builtins.
list(APPEND KRCC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/builtin.cpp)
