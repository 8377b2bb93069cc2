# The high-level tree: nodes and builders, declarator type lists, typedef
# scopes, declarations and in-line assembly records.
list(APPEND KRCC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/pcodehl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typehl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interhl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asm.cpp)
