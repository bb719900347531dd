// One fuzz input for the grid file readers: the bytes are written to a file
// and read as a grid file and as a topography file, with and without values.
// Shared by the libFuzzer target and the regression test over the corpus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "grid/my_grid.h"
#include "support/recording_feedback.h"

namespace fuzz {

// Touches what a caller would use of a grid that was read.
inline void exercise(const grid::myGrid& g) {
  double lo = 0, hi = 0;
  g.MinMax(lo, hi);
  (void)g.Mean();
  (void)g.InfoText(false);
  (void)g.Value(g.CountX(), g.CountY());
  int i = 0, j = 0;
  g.CellFromPoint({g.Origin().x + 1.5, g.Origin().y + 2.5}, i, j);
}

// Answers false when the input could not even be written to a file.
inline bool readGridInput(const uint8_t* data, size_t size) {
  static const std::string file = [] {
    char name[] = "/tmp/vestrel_grid_fuzz_XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd >= 0) ::close(fd);
    return std::string(name);
  }();
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(data, 1, size, f) == size;
  std::fclose(f);
  if (!written) return false;

  test::RecordingFeedback quiet;  // installed while it lives
  for (bool values : {true, false}) {
    grid::myGrid g;
    if (g.LoadGrd(file, values)) exercise(g);
    grid::myGrid t;
    if (t.ImportTop(file, values)) exercise(t);
  }
  return true;
}

}  // namespace fuzz
