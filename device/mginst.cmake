# Instruction-set library: pattern tables of the five families, decoding,
# encoding, operand and relocation queries, validity, disassembly, lookup.
list(APPEND KRDEVICE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/mginst_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mginst_pattern.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mginst_dispatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mginst_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mginst_krmid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mginst_krhig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mginst_krbas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mginst_krenh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mginst_krenh_disasm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mginst_krmex.cpp)
