# The compiler driver: main, the command line, the work files, the start of
# the preprocessor.
list(APPEND KRCC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/driver_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/current_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/signon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cmdline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cmdline_extended.cpp
  ${CMAKE_CURRENT_LIST_DIR}/workfiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/krcpp_start.cpp)
list(APPEND KRCC_MAIN_SOURCES ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
