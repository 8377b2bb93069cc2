// Runs the COD reader's fuzz target over the sample files and over a fixed
// series of damaged copies of them (fields set to extreme values, cuts),
// so that the sanitizer build checks every path the damage reaches.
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
  uint64_t state = 1;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (const auto &[name, bytes] : samples) {
    SCOPED_TRACE(name);
    ASSERT_GE(bytes.size(), 1024u);
    s_run(bytes);
    // Every 16-bit field of directory 0 past the index, set to each extreme.
    for (std::size_t at : {328, 426, 428, 430, 432, 434, 436, 439, 441, 443, 445, 447, 449, 451, 462, 464, 466, 468})
      for (uint16_t value : extremes) {
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(value);
        damaged[at + 1] = static_cast<char>(value >> 8);
        s_run(damaged);
      }
    // Random bytes anywhere, and cuts.
    for (int n = 0; n < 500; ++n) {
      std::string damaged = bytes;
      for (int edits = 1 + next() % 4; edits > 0; --edits)
        damaged[next() % damaged.size()] = static_cast<char>(next());
      s_run(damaged);
      s_run(bytes.substr(0, next() % bytes.size()));
    }
  }
  Error::setExitHook(nullptr);
  Error::reset();
}

} // namespace
