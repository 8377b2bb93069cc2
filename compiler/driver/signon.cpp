// The sign-on banner and the counts that --verbose prints.
#include <cstdio>

#include "common/cerror.h"
#include "driver/cmdline.h"
#include "driver/driver.h"

// Writes the sign-on banner.
void signon() {
  std::printf("KR C Compiler for KRENH cores, %s, %s\n", KRCC_MODE_NAME, KRCC_VERSION);
  std::fflush(stdout);
}

// Writes the counts of the levels that the diagnostic level shows.
void signoff() {
  if (error_level > 0)
    std::printf("Errors:    %d\n", static_cast<int>(get_error_count()));
  if (error_level > 1)
    std::printf("Warnings:  %d\n", static_cast<int>(get_warning_count()));
  if (error_level > 2)
    std::printf("Messages:  %d\n", static_cast<int>(get_message_count()));
  std::fflush(stdout);
}
