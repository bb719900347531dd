// The overburden stress of the seams from a topographic grid: the surface
// load above (or below) the datum spread through the laminated overburden.
#include <cmath>

#include "base/format.h"
#include "base/text_lines.h"
#include "model/format_scanner.h"
#include "model/influence.h"
#include "model/model_dat.h"
#include "model/topo_grid_file.h"

namespace model {

int CModelDat::SolveTopographicSOR(Matrix<double>& u, const Matrix<double>& load, int tnx, int tny, double w) {
  const SorControl ctl{omega, criterion, maxIterations};
  const int sweeps = solveLoadSor(u, load, tnx, tny, w, ctl, Overburden{hostModulus, lamination}, report_, false,
                                  LongWork{*fb_, cancel, "Successive Over Relaxation Iterating"});
  return sweeps < 0 ? 1 : 0;
}

int CModelDat::TopographicStress() {
  if (!report_) {
    fb_->message("Error in Opening Output File - TS1\n");
    return 1;
  }
  report("Entering Topographic SOR\n\n");
  TopoGridHeader h;
  Matrix<double> load;
  // The grid is looked for in the working folder, then beside the input file.
  std::filesystem::path top = outputPath(".top");
  std::error_code ec;
  if (!std::filesystem::exists(top, ec)) {
    const std::filesystem::path beside = std::filesystem::path(inputPath_).parent_path() / (inputTitle_ + ".top");
    if (std::filesystem::exists(beside, ec)) top = beside;
  }
  if (const int rc = readTopoGridFile(top.string(), h, load, *fb_); rc != 0) return rc;
  topoTotal = h.total;
  topoWidth = h.width;
  topoNx = h.nx;
  topoNy = h.ny;
  topoX = h.x0;
  topoY = h.y0;
  datum = h.datum;
  echoTopography();
  for (int x = 1; x <= topoNx; ++x)
    for (int y = 1; y <= topoNy; ++y) load(x, y) = (load(x, y) - datum) * density;
  Matrix<double> u;
  if (!dmatrix(u, 0, topoNx + 1, 0, topoNy + 1, *fb_)) return 1;
  if (SolveTopographicSOR(u, load, topoNx, topoNy, topoWidth) != 0) return 1;
  for (int s = 1; s <= nSeams_; ++s) {
    progressText("Propogating Topographic Stress to Seam %i", s);
    const double hs = static_cast<double>(seamZ[1]) - seamZ[s] + datum;
    if (hs == 0) {
      fb_->message(base::cformat("The Topographic Datum Lies at the Level of Seam %i - RTI4\n", s));
      return 1;
    }
    overburden_[s].fill(density * hs);
    progressText("Propogating the topographic disp. to seam %i stresses!", s);
    report("Propogating the topo. disp. to seam %i stresses\n\n", s);
    PropagateStress(u, topoNx, topoNy, topoWidth, topoX, topoY, overburden_[s], nx, ny, width, seamX[s], seamY[s], hs,
                    false);
    if (cancel) return 1;
  }
  return 0;
}

}  // namespace model
