// Runs the COD reader's fuzz target over the sample files and over damaged
// copies of them: each range and chain field of directory 0 set to extreme
// values, and cuts. The random mutations are the fuzzing harness's; these
// reach every table's failure path on purpose.
#include <gtest/gtest.h>

#include <cstdint>

#include "cod_samples.h"
#include "converter/error.h"
#include "cout_capture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

// Runs the target on one input with the reporter's output held back.
void s_run(const std::string &bytes) {
  CoutCapture quiet;
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
}

TEST(CodFuzzTest, SamplesAndDamagedCopiesRunClean) {
  Error::setExitHook(Error::throwOnTerminate);
  auto samples = cod_sample_images();
  ASSERT_EQ(samples.size(), 3u);
  static const uint16_t extremes[] = {0, 1, 2, 3, 5, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF};
  for (const auto &[name, bytes] : samples) {
    SCOPED_TRACE(name);
    ASSERT_GE(bytes.size(), 1024u);
    s_run(bytes);
    // Index entries and every 16-bit field of directory 0 past the index,
    // set to each extreme.
    for (std::size_t at :
         {0, 2, 254, 328, 426, 428, 430, 432, 434, 436, 439, 441, 443, 445, 447, 449, 451, 462, 464, 466, 468})
      for (uint16_t value : extremes) {
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(value);
        damaged[at + 1] = static_cast<char>(value >> 8);
        s_run(damaged);
      }
    // Cut inside each block and at its boundaries.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 256)
      s_run(bytes.substr(0, cut));
  }
  Error::setExitHook(nullptr);
  Error::reset();
}

} // namespace
