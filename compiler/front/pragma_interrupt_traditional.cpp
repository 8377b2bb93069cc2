// The locations that the traditional build's interrupt save= and nosave=
// lists know: the math library's working data is the section MATH_DATA,
// and STATUS can be named in both lists.
#include "front/pragma.h"
#include "front/pragma_internal.h"

#include <iterator>

const char *const compiler_managed_locations[] = {
    "PROD",   "PRODL",  "PRODH", "TABLAT", "TBLPTR", "TBLPTRL", "TBLPTRH", "TBLPTRU",
    "PCLATH", "PCLATU", "STATUS", "WREG",  "BSR",    "FSR0",    "FSR0L",   "FSR0H",
    "FSR1",   "FSR1L",  "FSR1H", "FSR2",   "FSR2L",  "FSR2H",   "PCL",     nullptr};

// ".tmpdata" and "MATH_DATA" are written in the section form,
// section("...").
static const pragma_location_row s_locations[] = {
    {"WREG", SAVE_WREG, NOSAVE_WREG},
    {"BSR", SAVE_BSR, NOSAVE_BSR},
    {"STATUS", SAVE_STATUS, NOSAVE_STATUS},
    {"FSR0", SAVE_FSR0, NOSAVE_FSR0},
    {"FSR0L", SAVE_FSR0, NOSAVE_FSR0},
    {"FSR0H", SAVE_FSR0, NOSAVE_FSR0},
    {"FSR2", SAVE_FSR2, -1},
    {"FSR2L", SAVE_FSR2, -1},
    {"FSR2H", SAVE_FSR2, -1},
    {"PROD", SAVE_PROD, NOSAVE_PROD},
    {"PRODL", SAVE_PROD, NOSAVE_PROD},
    {"PRODH", SAVE_PROD, NOSAVE_PROD},
    {"TBLPTR", SAVE_TBLPTR, NOSAVE_TBLPTR},
    {"TBLPTRL", SAVE_TBLPTR, NOSAVE_TBLPTR},
    {"TBLPTRH", SAVE_TBLPTR, NOSAVE_TBLPTR},
    {"TBLPTRU", SAVE_TBLPTRU, NOSAVE_TBLPTRU},
    {"TABLAT", SAVE_TABLAT, NOSAVE_TABLAT},
    {".tmpdata", SAVE_TMPDATA, NOSAVE_TMPDATA},
    {"MATH_DATA", SAVE_MATH_DATA, NOSAVE_MATH_DATA},
    {"PCLATH", SAVE_PCLATH, NOSAVE_PCLATH},
    {"PCLATU", SAVE_PCLATU, NOSAVE_PCLATU},
};

const pragma_location_table pragma_interrupt_locations = {
    s_locations, static_cast<int>(std::size(s_locations)), true};
