// What the traditional build's action tests share: kid records of its
// register classes for the action harness (a value in one of the math
// library's register groups, a compiler temporary), and the set-up and
// checks of the sweeps that run actions' code on the traditional core.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "codegen/reduce.h"
#include "grammar-traditional/genkr_frame.h"
#include "sim_ocode.h"

// The record of a value of class `cls` in the library's registers
// ("aarg8" to "aarg64", "barg8" to "barg32", "rem8" to "rem32", "aargF",
// "bargF"): its first register, offset 0.
attrib_record library_kid(const std::string &cls);
// The record of an n-byte compiler temporary (the classes "tmp8" to
// "tmp32"), freshly allocated in the current temporaries context.
attrib_record temporary_kid(int32_t n);
// Adds the code of a kid whose operand lies behind a pointer: FSR0 loaded
// with the data address `address`, or TBLPTR with the program address.
void add_fsr0_load(code_list &code, uint32_t address);
void add_tblptr_load(code_list &code, uint32_t address);

// The math library's registers among the bench's data symbols again, for a
// test that replaced them with its own variables.
void add_math_registers(sim::OcodeBench &bench);
// The core reset and data memory from 0 up to `end` filled with junk from
// `rng`, a byte each from address 0 up.
void reset_with_junk(sim::Core &core, std::mt19937 &rng, uint32_t end);
// The bytes of data memory from 0 up to `end`.
std::vector<uint8_t> data_bytes(sim::Core &core, uint32_t end);
// Whether the run returned (a test failure if not); when it did, FSR1 must
// be at `stack` and FSR2 at `frame`.
bool returned_in_frame(const sim::RunResult &r, sim::Core &core, uint32_t stack, uint32_t frame);
// Whether every byte of data memory below before.size() that `may_change`
// does not admit still holds its byte of `before`; the first that does not
// is a test failure.
bool kept_but(sim::Core &core, const std::vector<uint8_t> &before,
              const std::function<bool(uint32_t)> &may_change);
