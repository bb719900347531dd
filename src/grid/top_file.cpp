/*
 * Writes a grid as a topography file through base::AtomicFile, whose commit decides success: three
 * header lines, then one fixed value per cell, with every length and value times 12 for feet.
 */
#include "grid/top_file.h"

#include "base/atomic_file.h"
#include "base/format.h"
#include "base/text_lines.h"

namespace grid {

using base::appendFixed;

bool SaveTop(const myGrid& grid, const std::string& fileName, TopUnits units, std::string* why) {
  if (!grid.IsDefined()) {
    if (why) *why = "the grid is not defined";
    return false;
  }
  base::AtomicFile file(fileName);
  auto failed = [&] {
    if (why) *why = file.whyFailed();
    return false;
  };
  if (!file.ok()) return failed();
  const double f = units == TopUnits::Feet ? 12.0 : 1.0;
  const int nX = grid.CountX(), nY = grid.CountY();
  const geom::Point3d origin = grid.Origin();
  std::string text = base::cformat("1,%d,%f,%d,%d,%f,%f,%f\n", nX * nY, grid.CellWidthX() * f, nX, nY, origin.x * f,
                                   origin.y * f, grid.Mean() * f);
  text += "1,Overburden Depth\n";
  text += units == TopUnits::Feet ? "1,Inch\n" : "1,Meter\n";
  for (int i = 0; i < nX; ++i) {
    for (int j = 0; j < nY; ++j) {
      appendFixed(text, grid.Value(i, j) * f);
      text += '\n';
    }
    // Text is flushed once it reaches 1 MiB (1 << 20 bytes), so a large grid is never held whole;
    // the rest goes out after the loop.
    if (text.size() >= (1u << 20)) {
      file.write(text);
      text.clear();
    }
  }
  file.write(text);
  // Success rests on commit(); on its failure, failed() fills why.
  return file.commit() || failed();
}

}  // namespace grid
