#include "model/topo_grid_file.h"

#include <algorithm>

#include "base/text_lines.h"
#include "model/format_scanner.h"

namespace model {

int readTopoGridFile(const std::string& path, TopoGridHeader& h, Matrix<double>& heights, EngineFeedback& fb) {
  std::string text;
  if (!base::readTextFile(path, text)) {
    fb.message("Error in Opening Topographic Input File - RTI1a\n");
    return 1;
  }
  FormatScanner in(text);
  int ignored = 0;
  if (in.scan("%i,%i, %f, %i, %i, %f, %f, %f\n", &ignored, &h.total, &h.width, &h.nx, &h.ny, &h.x0, &h.y0, &h.datum) <
      8) {
    fb.message("Error Reading the Topographic Header Line - RTI2a\n");
    return 2;
  }
  if (h.nx <= 0 || h.ny <= 0 || static_cast<long long>(h.nx) * h.ny != h.total) {
    fb.message("Inconsistent Data in the Topographic Header Line - RTI2b\n");
    return 2;
  }
  std::string_view skipped;
  in.line(skipped);
  in.line(skipped);
  // Each value needs a line of its own: a header that promises more cells
  // than the file has lines is refused before the grid is allocated.
  if (static_cast<std::size_t>(h.total) > in.linesLeft()) {
    fb.message("Error reading the Topographic Grid Stress - RTI3\n");
    return 3;
  }
  if (!dmatrix(heights, 1, h.nx, 1, h.ny, fb)) return 3;
  for (int x = 1; x <= h.nx; ++x)
    for (int y = 1; y <= h.ny; ++y)
      if (in.scan("%12lf\n", &heights(x, y)) < 1) {
        heights.release();
        fb.message("Error reading the Topographic Grid Stress - RTI3\n");
        return 3;
      }
  return 0;
}

}  // namespace model
