// libFuzzer target: the grid file readers on arbitrary bytes.
#include "grid_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::readGridInput(data, size);
  return 0;
}
