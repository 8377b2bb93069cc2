# The options record: the command-line settings that the stages read, with
# each build's defaults; compiled once per mode.
list(APPEND KRCC_MODE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/options.cpp)
