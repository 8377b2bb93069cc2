# Symbol tables, sections, the master symbol list, semantic types, sizes and
# builtins; the default ROM range they read.
list(APPEND KRCC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/builtin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/type.cpp
  ${CMAKE_CURRENT_LIST_DIR}/size.cpp
  ${CMAKE_CURRENT_LIST_DIR}/symtbl_scope.cpp
  ${CMAKE_CURRENT_LIST_DIR}/symtbl_section.cpp
  ${CMAKE_CURRENT_LIST_DIR}/symtbl_master.cpp
  ${CMAKE_CURRENT_LIST_DIR}/symtbl_dump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rom_range.cpp)
