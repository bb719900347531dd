// libFuzzer target: the DXF reader (and writer) on arbitrary bytes.
#include <cstdlib>

#include "dxf_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz::readDxfInput(data, size)) std::abort();
  return 0;
}
