// The fixture of converter tests that call its classes in the test process:
// the error reporter starts fresh and ends a run by throwing instead of
// ending the process; debug switches are cleared afterwards.
#pragma once

#include <gtest/gtest.h>

#include "converter/debug.h"
#include "converter/error.h"

class ErrorHookTest : public ::testing::Test {
protected:
  // Fresh counters and modes; terminate throws Error::Terminated.
  void SetUp() override {
    Error::reset();
    Error::setExitHook(Error::throwOnTerminate);
  }
  // Clears what a test left in the reporter and the debug switches.
  void TearDown() override {
    Error::reset();
    Error::setExitHook(nullptr);
    Debug::cleanup();
  }
};
