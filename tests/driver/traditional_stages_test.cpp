// The traditional build's stages that are not written yet: each entry point
// stops the compilation with fatal 100 naming what is missing, so that the
// driver's road can never end with status 0 without an object file.
#include <functional>
#include <gtest/gtest.h>

#include "capture.h"
#include "common/cerror.h"
#include "driver/emitter.h"
#include "driver/optkr.h"

TEST(TraditionalStages, EachStandInIsFatal100) {
  struct Case {
    const char *stage;
    std::function<void()> call;
    const char *missing;
  } cases[] = {
      {"optimizer", [] { optimize_assembly(); }, "the traditional build's optimizer variants are missing"},
      {"object writer", [] { emit_write_object_file("t.o"); },
       "the traditional build's object-writer variants are missing"},
  };
  for (const Case &c : cases) {
    uint32_t before = get_error_count();
    StdoutCapture capture;
    EXPECT_THROW(c.call(), cerror_abort) << c.stage;
    std::string out = capture.take();
    EXPECT_NE(out.find(std::string("Fatal [100] -internal- ") + c.missing + "\n"), std::string::npos)
        << c.stage << ": " << out;
    EXPECT_EQ(get_error_count(), before + 1) << c.stage;
  }
}
