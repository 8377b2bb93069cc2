# The object writer: the stack-usage list, branch resolution, and the writer
# of the COFF object file (driver and symbols, types and tags, code sections).
list(APPEND KRCC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/stkusage.cpp)
list(APPEND KRCC_LIBS krcoff)
