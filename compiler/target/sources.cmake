# The target record: the selected part and its properties, which every stage
# may read.
list(APPEND KRCC_SOURCES ${CMAKE_CURRENT_LIST_DIR}/target.cpp)
