# The assembly optimizer: its driver (varlocate requests, register
# normalisation, the per-section steps around branch resolution).
list(APPEND KRCC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/optkr.cpp)
