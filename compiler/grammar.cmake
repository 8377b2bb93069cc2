# The C grammar: bison writes the parser and its header cparse.h (the token
# codes the scanner returns) into the build directory at build time.
bison_target(cparse ${CMAKE_CURRENT_LIST_DIR}/cparse.y
  ${CMAKE_CURRENT_BINARY_DIR}/cparse.cpp
  DEFINES_FILE ${CMAKE_CURRENT_BINARY_DIR}/cparse.h
  COMPILE_FLAGS "-Wall -Werror")
list(APPEND KRCC_SOURCES ${BISON_cparse_OUTPUTS})
