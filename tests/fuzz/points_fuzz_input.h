// One fuzz input for the survey point text reader: the bytes are read as a
// points file. Every sample read must be finite. Shared by the libFuzzer
// target and the regression test over the corpus.
#pragma once

#include <cmath>

#include "fuzz/temp_input_file.h"
#include "gridding/points_text_file.h"

namespace fuzz {

// Answers false when a sample that is not finite got through.
inline bool readPointsInput(const uint8_t* data, size_t size) {
  const std::string file = writeInputFile(data, size, ".txt", inputFolder("points"));
  if (file.empty()) return false;
  gridding::SampleList samples;
  unsigned error = 0;
  gridding::SampleFileReport report;
  gridding::readSampleFile(file, samples, error, &report);
  for (const auto& p : samples)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  return true;
}

}  // namespace fuzz
