# Part data: the master file device/partdata.txt is checked by
# tools/gen_parts.py, which writes the built-in part table's rows and the
# sample device database beside the programs. A broken master file fails the
# build with the generator's messages.
set(KR_PART_DATA ${CMAKE_CURRENT_LIST_DIR}/partdata.txt)
set(KR_PART_GENERATOR ${CMAKE_SOURCE_DIR}/tools/gen_parts.py)
set(KR_DEVICE_DATABASE ${KR_BIN_DIR}/8bit_device.info)

add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/mgproc_rows.cpp
  COMMAND ${Python3_EXECUTABLE} ${KR_PART_GENERATOR} ${KR_PART_DATA}
          --part-table ${CMAKE_CURRENT_BINARY_DIR}/mgproc_rows.cpp
  DEPENDS ${KR_PART_DATA} ${KR_PART_GENERATOR}
  COMMENT "Generating the part table rows"
  VERBATIM)

add_custom_command(
  OUTPUT ${KR_DEVICE_DATABASE}
  COMMAND ${Python3_EXECUTABLE} ${KR_PART_GENERATOR} ${KR_PART_DATA}
          --database ${KR_DEVICE_DATABASE}
  DEPENDS ${KR_PART_DATA} ${KR_PART_GENERATOR}
  COMMENT "Generating the device database 8bit_device.info"
  VERBATIM)
# Built with everything, so the database always lies beside the programs.
add_custom_target(kr_device_database ALL DEPENDS ${KR_DEVICE_DATABASE})

list(APPEND KRDEVICE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/mgproc.cpp
  ${CMAKE_CURRENT_BINARY_DIR}/mgproc_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reader_query.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mgproc_res.cpp)
