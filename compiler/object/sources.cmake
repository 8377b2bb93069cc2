# The object writer of the COFF object file (driver and symbols, types and
# tags, code sections). Both builds write their objects with it; their
# records differ by mode, so it is compiled once per mode. Only the extended
# build writes the records of the stack-usage list; only the traditional
# build writes call entries.
list(APPEND KRCC_MODE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/emit_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/emit_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/emit_symbols.cpp
  ${CMAKE_CURRENT_LIST_DIR}/emit_types.cpp
  ${CMAKE_CURRENT_LIST_DIR}/emit_code.cpp)
list(APPEND KRCC_EXTENDED_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/emit_stack_extended.cpp)
list(APPEND KRCC_TRADITIONAL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/emit_calls_traditional.cpp)
list(APPEND KRCC_LIBS krcoff)
