# The assembly optimizer: its driver (varlocate requests, register
# normalisation, the per-section steps around branch resolution).
list(APPEND KRCC_EXTENDED_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/optkr.cpp)

# The traditional build optimizes with its own variants, not written yet:
# until then a stand-in stops its runs.
list(APPEND KRCC_TRADITIONAL_SOURCES ${CMAKE_CURRENT_LIST_DIR}/optkr_traditional.cpp)
