// libFuzzer target: see engine_fuzz_input.h.
#include "engine_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::readEngineInput(data, size);
  return 0;
}
