# The assembly optimizer: its driver (varlocate requests, register
# normalisation, the per-section steps around branch resolution), the
# per-function loop, basic blocks, the control-flow passes, bank selection
# and W tracking, copy propagation and redundant-store elimination, the
# data-flow sets and dead-code removal, and procedural abstraction.
list(APPEND KRCC_EXTENDED_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/optkr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_avail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_banking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_bitset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_blocks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_copy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_dead.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_dfa.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_flow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_jumps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_loop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_pa.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_peephole.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_reach.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_rstore.cpp)

# The traditional build optimizes with its own variants, not written yet:
# until then a stand-in stops its runs.
list(APPEND KRCC_TRADITIONAL_SOURCES ${CMAKE_CURRENT_LIST_DIR}/optkr_traditional.cpp)
