# The assembly optimizer: its driver (varlocate requests, register
# normalisation, the per-section steps around branch resolution), branch
# conversion and resolution, the per-function loop, basic blocks, the
# control-flow passes, bank selection and W tracking, copy propagation and
# redundant-store elimination, the data-flow sets and dead-code removal, and
# procedural abstraction. Both builds
# run the same passes over records that differ by mode (what differs is a few
# table rows), so each is compiled once per mode.
list(APPEND KRCC_MODE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/optkr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_avail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_banking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_bitset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_blocks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_branch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_copy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_dead.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_dfa.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_effects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_flow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_jumps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_loop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_needed.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_pa.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_pa_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_pa_dictionary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_pa_quiet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_pa_search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_pa_overlaps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_pa_starts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_pa_twins.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_peephole.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_reach.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_real.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optkr_rstore.cpp)

