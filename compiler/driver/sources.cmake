# The compiler driver: main, the command line, the work files, the start of
# the preprocessor. The option table has rows of each mode; each build's
# default part, mode options and mode macro lie in its cmdline_<mode>.cpp.
list(APPEND KRCC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/driver_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/part_select.cpp
  ${CMAKE_CURRENT_LIST_DIR}/signon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cmdline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/workfiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/private_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/krcpp_start.cpp)
list(APPEND KRCC_MODE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/options_table.cpp)
list(APPEND KRCC_EXTENDED_SOURCES ${CMAKE_CURRENT_LIST_DIR}/cmdline_extended.cpp)
list(APPEND KRCC_TRADITIONAL_SOURCES ${CMAKE_CURRENT_LIST_DIR}/cmdline_traditional.cpp)
list(APPEND KRCC_MAIN_SOURCES ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
