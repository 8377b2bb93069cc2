# The code generator: instruction records, the output-code stream and the
# emit layer.
list(APPEND KRCC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/inst.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ocode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/olayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/olayer_asm.cpp)
