// libFuzzer target: see settings_fuzz_input.h.
#include "settings_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::readSettingsInput(data, size);
  return 0;
}
