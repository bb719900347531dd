// A file of the fuzz input's bytes, made once per process and rewritten for
// every input: the readers below read files by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

namespace fuzz {

// Writes `data` to a temporary file ending in `suffix`; answers its path, or
// "" when it could not be written.
inline std::string writeInputFile(const uint8_t* data, size_t size, const char* suffix, const std::string& folder) {
  const std::string file = folder + "/input" + suffix;
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return {};
  const bool written = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && written ? file : std::string();
}

// A folder of this process's own for its input files.
inline const std::string& inputFolder(const char* target) {
  static const std::string folder = [target] {
    std::string name = std::string("/tmp/vestrel_") + target + "_fuzz_XXXXXX";
    return ::mkdtemp(name.data()) ? name : std::string("/tmp");
  }();
  return folder;
}

}  // namespace fuzz
