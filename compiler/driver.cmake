# The compiler driver: main, the command line, the work files, the start of
# the preprocessor, and the stand-ins of the stages not built yet.
list(APPEND KRCC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/driver_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/current_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/signon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cmdline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cmdline_extended.cpp
  ${CMAKE_CURRENT_LIST_DIR}/workfiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/krcpp_start.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stages_pending.cpp)
list(APPEND KRCC_MAIN_SOURCES ${CMAKE_CURRENT_LIST_DIR}/main.cpp)

# The configuration-bit stand-ins join only while no fragment lists the
# module itself; the test runs once every fragment has been read.
set(KR_DRIVER_DIR ${CMAKE_CURRENT_LIST_DIR})
function(kr_driver_add_pending_stages)
  if(TARGET krcc_extended_core AND NOT KRCC_SOURCES MATCHES "/pragma_config\\.cpp")
    target_sources(krcc_extended_core PRIVATE ${KR_DRIVER_DIR}/pragma_config_pending.cpp)
  endif()
endfunction()
cmake_language(DEFER CALL kr_driver_add_pending_stages)
