# The object writer: the stack-usage list, branch resolution, and the writer
# of the COFF object file (driver and symbols, types and tags, code sections).
list(APPEND KRCC_EXTENDED_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/stkusage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/branch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/emit_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/emit_symbols.cpp
  ${CMAKE_CURRENT_LIST_DIR}/emit_types.cpp
  ${CMAKE_CURRENT_LIST_DIR}/emit_code.cpp)
list(APPEND KRCC_LIBS krcoff)

# The traditional build writes its object file with its own variants, not
# written yet: until then a stand-in stops its runs.
list(APPEND KRCC_TRADITIONAL_SOURCES ${CMAKE_CURRENT_LIST_DIR}/emit_driver_traditional.cpp)
