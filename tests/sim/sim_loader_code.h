// Program words for the loader tests, made apart from the object format
// (the instruction-set library and the format both name relocation types).
#pragma once

#include <cstdint>
#include <vector>

namespace sim {

// The code section of the loader's test object; see sim_loader_test.cpp.
std::vector<uint16_t> loader_test_code();
// MOVLW 0; MOVWF 0,a=0; LFSR 1,0; CALL 0; RETURN: words whose
// operands the section relocations and externals fill in.
std::vector<uint16_t> loader_extern_code();

} // namespace sim
