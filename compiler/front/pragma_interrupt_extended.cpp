// The locations that the extended build's interrupt save= and nosave= lists
// know: the support library's result area `__RETVAL0` stands for its data.
#include "front/pragma_record.h"
#include "front/pragma_internal.h"

const char *const compiler_managed_locations[] = {"PROD",    "PRODL",   "PRODH",   "TABLAT",    "TBLPTR",
                                                  "TBLPTRL", "TBLPTRH", "TBLPTRU", "PCLATH",    "PCLATU",
                                                  "STATUS",  "WREG",    "BSR",     "__RETVAL0", "FSR0",
                                                  "FSR0L",   "FSR0H",   "FSR1",    "FSR1L",     "FSR1H",
                                                  "FSR2",    "FSR2L",   "FSR2H",   "PCL",       nullptr};

// The support library's result area stands for its data. STATUS is
// always saved: naming it sets nothing.
static const pragma_location_row s_result_area = {"__RETVAL0", SAVE_MATH_DATA, NOSAVE_MATH_DATA};

const pragma_location_rules pragma_interrupt_rules = {-1, &s_result_area, false};
