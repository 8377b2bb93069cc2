// The locations that the traditional build's interrupt save= and nosave=
// lists know: the math library's working data is the section MATH_DATA,
// and STATUS can be named in both lists.
#include "front/pragma_record.h"
#include "front/pragma_internal.h"

const char *const compiler_managed_locations[] = {"PROD",    "PRODL",   "PRODH",  "TABLAT", "TBLPTR", "TBLPTRL",
                                                  "TBLPTRH", "TBLPTRU", "PCLATH", "PCLATU", "STATUS", "WREG",
                                                  "BSR",     "FSR0",    "FSR0L",  "FSR0H",  "FSR1",   "FSR1L",
                                                  "FSR1H",   "FSR2",    "FSR2L",  "FSR2H",  "PCL",    nullptr};

const pragma_location_rules pragma_interrupt_rules = {SAVE_STATUS, nullptr, true};
