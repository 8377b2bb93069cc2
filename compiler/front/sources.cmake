# The front end: the C scanner and grammar, typed constants, line markers,
# the high-level tree, in-line assembly records, pragmas and configuration
# bits. Generated files are written to the build directory under front/, so
# that they are included as "front/cparse.h" like the rest of the folder.
set(KR_FRONT_GEN ${CMAKE_CURRENT_BINARY_DIR}/front)
file(MAKE_DIRECTORY ${KR_FRONT_GEN})

# The C grammar: bison writes the parser and its header cparse.h (the token
# codes the scanner returns).
bison_target(cparse ${CMAKE_CURRENT_LIST_DIR}/cparse.y
  ${KR_FRONT_GEN}/cparse.cpp
  DEFINES_FILE ${KR_FRONT_GEN}/cparse.h
  COMPILE_FLAGS "-Wall -Wno-other -Werror")
# The programs' parser is built without reduction traces: a trace check at
# every step of the parse loop is work that no run reads. The grammar test
# builds its own traced copy of the same parser.
set_source_files_properties(${KR_FRONT_GEN}/cparse.cpp PROPERTIES COMPILE_DEFINITIONS YYDEBUG=0)

# The C scanner.
flex_target(scan ${CMAKE_CURRENT_LIST_DIR}/scan.l ${KR_FRONT_GEN}/scan.cpp)
add_flex_bison_dependency(scan cparse)
# The generated tables and skeleton are not ours to tidy.
set_source_files_properties(${FLEX_scan_OUTPUTS} PROPERTIES
  COMPILE_OPTIONS "-Wno-sign-compare;-Wno-unused-function;-Wno-unused-parameter")

# The configuration-bit tables are written from the part data by the
# part-data generator (tools/gen_parts.py with its module
# gen_config_tables.py), which also writes the part table and the device
# database from the same file.
set(KR_CONFIG_MASTER ${CMAKE_SOURCE_DIR}/device/partdata.txt)
set(KR_CONFIG_TABLES ${KR_FRONT_GEN}/config_tables.cpp)
add_custom_command(
  OUTPUT ${KR_CONFIG_TABLES}
  COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/gen_parts.py ${KR_CONFIG_MASTER}
          --config-tables ${KR_CONFIG_TABLES}
  DEPENDS ${KR_CONFIG_MASTER} ${CMAKE_SOURCE_DIR}/tools/gen_parts.py
          ${CMAKE_SOURCE_DIR}/tools/gen_config_tables.py
  COMMENT "Generating the configuration-bit tables"
  VERBATIM)

list(APPEND KRCC_SOURCES
  ${FLEX_scan_OUTPUTS}
  # scanner, constants and line markers
  ${CMAKE_CURRENT_LIST_DIR}/scan_tokens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scan_lineno.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scan_asm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/line_directive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/const.cpp
  # high-level tree, declarations, in-line assembly records
  ${CMAKE_CURRENT_LIST_DIR}/pcodehl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pcodehl_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typehl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hlowner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asm.cpp
  # pragmas and configuration bits
  ${CMAKE_CURRENT_LIST_DIR}/pragma.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pragma_interrupt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pragma_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pragma_words.cpp
  ${CMAKE_CURRENT_LIST_DIR}/varlocate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/config_info.cpp
  ${KR_CONFIG_TABLES})
# The modules that include the symbol tables' header, whose record depends
# on the mode: the grammar, the declarations of the high-level tree and the
# configuration pragma.
list(APPEND KRCC_MODE_SOURCES
  ${BISON_cparse_OUTPUTS}
  ${CMAKE_CURRENT_LIST_DIR}/interhl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pragma_config.cpp)
# The locations that each build's interrupt save= and nosave= lists know.
list(APPEND KRCC_EXTENDED_SOURCES ${CMAKE_CURRENT_LIST_DIR}/pragma_interrupt_extended.cpp)
list(APPEND KRCC_TRADITIONAL_SOURCES ${CMAKE_CURRENT_LIST_DIR}/pragma_interrupt_traditional.cpp)
