/*
 * Turns a seam grid into its text form and writes that text through a temporary file, reporting
 * any failure reason to the caller.
 */
#include "gridding/seam_grid_file.h"

#include "base/atomic_file.h"
#include "base/format.h"

namespace gridding {

std::string seamGridText(const grid::myGrid& g, const SeamCodes& codes) {
  const int nX = g.CountX(), nY = g.CountY();
  const geom::Point3d o = g.Origin();
  std::string text = base::cformat("%d,%d,%f,%f\n", nX, nY, o.x, o.y);
  // Reserves about one character per cell plus a line feed per row: 3 x 2 cells reserve (3 + 1) *
  // 2 = 8 more.
  text.reserve(text.size() + static_cast<size_t>(nX + 1) * nY);
  for (int j = nY - 1; j >= 0; --j) {
    for (int i = 0; i < nX; ++i) {
      const double v = g.Value(i, j);
      text += v > 1e-10 ? codes.pillar : v < -1e-10 ? codes.gob : codes.entry;
    }
    text += '\n';
  }
  return text;
}

bool writeSeamGridFile(const grid::myGrid& g, const SeamCodes& codes, const std::string& path, std::string& why) {
  base::AtomicFile file(path);
  if (file.ok()) file.write(seamGridText(g, codes));
  // The commit is tried only when every earlier step succeeded; on success `why` is cleared.
  const bool ok = file.ok() && file.commit();
  why = ok ? std::string() : file.whyFailed();
  return ok;
}

}  // namespace gridding
