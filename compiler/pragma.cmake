# Pragmas and configuration bits: the interrupt pragma, the varlocate
# requests, the configuration tables with their listing and data sections.
# The tables are written at build time from the part data by the part-data
# generator (tools/gen_parts.py with its module gen_config_tables.py), which
# also writes the part table and the device database from the same file.
set(KR_CONFIG_MASTER ${CMAKE_SOURCE_DIR}/target/partdata.txt)
set(KR_CONFIG_TABLES ${CMAKE_CURRENT_BINARY_DIR}/config_tables.cpp)
add_custom_command(
  OUTPUT ${KR_CONFIG_TABLES}
  COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/gen_parts.py ${KR_CONFIG_MASTER}
          --config-tables ${KR_CONFIG_TABLES}
  DEPENDS ${KR_CONFIG_MASTER} ${CMAKE_SOURCE_DIR}/tools/gen_parts.py
          ${CMAKE_SOURCE_DIR}/tools/gen_config_tables.py
  COMMENT "Generating the configuration-bit tables"
  VERBATIM)
list(APPEND KRCC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/pragma_interrupt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/varlocate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/config_info.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pragma_config.cpp
  ${KR_CONFIG_TABLES})
