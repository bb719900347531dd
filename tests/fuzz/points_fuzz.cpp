// libFuzzer target: see points_fuzz_input.h.
#include "points_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::readPointsInput(data, size);
  return 0;
}
