#include "model/topo_grid_file.h"

#include <cmath>
#include <utility>

#include "base/format.h"
#include "model/report_text.h"

namespace model {

ReadResult<TopoGrid> readTopoGridFile(const std::string& path, EngineFeedback& fb) {
  InputReader r(path);
  if (!r.load()) return r.openError(1, "Error in Opening Topographic Input File - RTI1a\n");
  TopoGrid g;
  int ignored = 0;
  if (r.scan("%i,%i, %f, %i, %i, %f, %f, %f\n", &ignored, &g.total, &g.width, &g.nx, &g.ny, &g.x0, &g.y0, &g.datum) < 8)
    return r.error(2, "Error Reading the Topographic Header Line - RTI2a\n");
  if (!finite({g.width, g.x0, g.y0, g.datum}))
    return r.error(2, "The Topographic Grid Details must be Finite Numbers - RTI2d\n");
  if (g.nx <= 0 || g.ny <= 0 || static_cast<long long>(g.nx) * g.ny != g.total)
    return r.error(2, "Inconsistent Data in the Topographic Header Line - RTI2b\n");
  std::string_view skipped;
  r.scanner().line(skipped);
  r.scanner().line(skipped);
  // Each value needs a line of its own: a header that promises more cells
  // than the file has lines is refused before the grid is allocated.
  r.mark();
  if (static_cast<std::size_t>(g.total) > r.scanner().linesLeft())
    return r.error(3, "Error reading the Topographic Grid Stress - RTI3\n");
  if (!dmatrix(g.heights, 1, g.nx, 1, g.ny, fb)) {
    InputError e = r.error(3, "");
    return e;
  }
  for (int x = 1; x <= g.nx; ++x)
    for (int y = 1; y <= g.ny; ++y) {
      // One height a line, read whole: the system writes them with "%f",
      // which can take more than twelve characters.
      if (r.scan("%lf\n", &g.heights(x, y)) < 1)
        return r.error(3, "Error reading the Topographic Grid Stress - RTI3\n");
      if (!std::isfinite(g.heights(x, y)))
        return r.error(3, base::cformat("The Topographic Height of Cell %i,%i is not a Finite Number - RTI3b\n", x, y));
    }
  return g;
}

}  // namespace model
