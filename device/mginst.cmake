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

# The description of every instruction of the five families: tools/gen_insn.py
# checks device/mginst.insn and writes from it the families' pattern tables
# and descriptions. A broken line fails the build.
set(KR_INSN_DESCRIPTION ${CMAKE_CURRENT_LIST_DIR}/mginst.insn)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/mginst_tables.cpp
  COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/gen_insn.py ${KR_INSN_DESCRIPTION}
          --types ${CMAKE_CURRENT_LIST_DIR}/mginst.h --relocations ${CMAKE_CURRENT_LIST_DIR}/reloct.h
          --out ${CMAKE_CURRENT_BINARY_DIR}/mginst_tables.cpp --source-name device/mginst.insn
  DEPENDS ${KR_INSN_DESCRIPTION} ${CMAKE_CURRENT_LIST_DIR}/mginst.h ${CMAKE_CURRENT_LIST_DIR}/reloct.h
          ${CMAKE_SOURCE_DIR}/tools/gen_insn.py ${CMAKE_SOURCE_DIR}/tools/gen_output.py
  COMMENT "Generating the instruction tables and descriptions"
  VERBATIM)
list(APPEND KRDEVICE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/mginst_desc.cpp
  ${CMAKE_CURRENT_BINARY_DIR}/mginst_tables.cpp)
