# Translation: the low-level tree with its operator table (llops.def, also
# read by the instruction-selection generator), the builders and constant
# folding.
list(APPEND KRCC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/pcodell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pcodell_dump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ll_size.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ll_ops.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ll_cast.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ll_build.cpp)
