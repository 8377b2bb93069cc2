# The code generator: instruction records, the output-code stream and the
# emit layer; the register and routine symbols and the small emitters
# (moves, calls, address loading, frames); the 8-, 16-, 24- and 32-bit emit
# helpers with switch dispatch and the wide shifts;
# temporaries, the reduction driver, function wrapping, the context
# saving of interrupt service routines and the stack-usage list that the
# object writer reads.
#
# The framework, the emit helpers and the reduction driver are compiled for
# both builds (their records hold symbols, whose record depends on the
# mode); what differs by mode has its variant files: MOVLW, the library
# symbols, frames, the stack around calls, the interrupt context saving and
# the 24/32-bit compare and equality of two locations, and the access
# to frame-slot bytes. Only the extended
# build keeps the stack-usage list; the traditional build adds its
# arithmetic through the math library.
list(APPEND KRCC_MODE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/inst.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ocode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/olayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/olayer_asm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recipe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr_symbols.cpp
  ${CMAKE_CURRENT_LIST_DIR}/operand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr_moves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr_bittest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr_call.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkrptr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkrtmp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr_function.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr_interrupt_scan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr_interrupt_shared.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr8.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr16.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr24.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr24_shift.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr_switch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr_reduce.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genlayer.cpp)

list(APPEND KRCC_EXTENDED_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/inst_movlw_extended.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr_symbols_extended.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr_call_extended.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr_frame_extended.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_access_extended.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr_interrupt_extended.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr24_compare_extended.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stkusage.cpp)

list(APPEND KRCC_TRADITIONAL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/inst_movlw_traditional.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr_symbols_traditional.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr_call_traditional.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr_frame_traditional.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_access_traditional.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr_interrupt_traditional.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr24_compare_traditional.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genkr_mathlib_traditional.cpp)
