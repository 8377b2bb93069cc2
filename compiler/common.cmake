# Diagnostics, message catalogue and containers, shared by the compilers and
# the preprocessor.
list(APPEND KRCOMMON_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/cerror.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/assert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/strutil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/float.cpp
  ${CMAKE_CURRENT_LIST_DIR}/escape.cpp)
