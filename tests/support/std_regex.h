// <regex> for the tests. GCC 12 with AddressSanitizer at -O2 takes the
// std::function members of the library's own regex automaton for possibly
// uninitialised; the warning is false and lies wholly in the library, so
// it is off for that header only.
#pragma once

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
