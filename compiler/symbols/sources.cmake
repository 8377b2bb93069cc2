# Symbol tables, sections, the master symbol list, semantic types, sizes and
# builtins.
list(APPEND KRCC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/builtin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/initializer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/type.cpp
  ${CMAKE_CURRENT_LIST_DIR}/size.cpp)
# The symbol record has words of the traditional build: the tables are
# compiled once per mode.
list(APPEND KRCC_MODE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/symtbl_scope.cpp
  ${CMAKE_CURRENT_LIST_DIR}/symtbl_section.cpp
  ${CMAKE_CURRENT_LIST_DIR}/symtbl_master.cpp
  ${CMAKE_CURRENT_LIST_DIR}/symtbl_generated.cpp
  ${CMAKE_CURRENT_LIST_DIR}/symtbl_reset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/symtbl_dump.cpp)
# Sections, tmpdata attributes and temporaries of each build; the
# traditional build's call lists.
list(APPEND KRCC_EXTENDED_SOURCES ${CMAKE_CURRENT_LIST_DIR}/symtbl_module_extended.cpp)
list(APPEND KRCC_TRADITIONAL_SOURCES ${CMAKE_CURRENT_LIST_DIR}/symtbl_module_traditional.cpp)
