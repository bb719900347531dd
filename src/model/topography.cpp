// The overburden stress of the seams from a in_.topographic grid: the surface
// load above (or below) the datum_ spread through the laminated overburden.
#include <cmath>

#include "base/format.h"
#include "base/text_lines.h"
#include "model/format_scanner.h"
#include "model/influence.h"
#include "model/model_dat.h"
#include "model/topo_grid_file.h"

namespace model {

// Solves with CModelDat's own controls, modulus and lamination, and reduces the sweep count to 1
// for any negative count and 0 otherwise.
int CModelDat::SolveTopographicSOR(Matrix<double>& u, const Matrix<double>& load, int tnx, int tny, double w) {
  const SorControl ctl{in_.omega, in_.criterion, in_.maxIterations};
  const int sweeps = solveLoadSor(u, load, tnx, tny, w, ctl, Overburden{in_.hostModulus, lamination_}, &report_, false,
                                  LongWork{*fb_, cancel, "Successive Over Relaxation Iterating"});
  return sweeps < 0 ? 1 : 0;
}

int CModelDat::TopographicStress() {
  // The report must already be open, since the solve and the echo write into it.
  if (!report_.isOpen()) {
    fb_->message("Error in Opening Output File - TS1\n");
    return 1;
  }
  report("Entering Topographic SOR\n\n");
  // The grid is looked for in the working folder, then beside the input file.
  std::filesystem::path top = outputPath(".top");
  // The error_code keeps exists from throwing. If neither file exists, the first path is kept and
  // the reader reports the open failure.
  std::error_code ec;
  if (!std::filesystem::exists(top, ec)) {
    const std::filesystem::path beside = std::filesystem::path(inputPath_).parent_path() / (inputTitle_ + ".top");
    if (std::filesystem::exists(beside, ec)) top = beside;
  }
  ReadResult<TopoGrid> grid = readTopoGridFile(top.string(), *fb_);
  if (!grid) {
    // An empty message means the allocation failure was already reported on fb_.
    if (!grid.error().message.empty()) fb_->message(grid.error().message);
    return grid.error().number;
  }
  topoTotal_ = grid->total;
  topoWidth_ = grid->width;
  topoNx_ = grid->nx;
  topoNy_ = grid->ny;
  topoX_ = grid->x0;
  topoY_ = grid->y0;
  datum_ = grid->datum;
  Matrix<double>& load = grid->heights;
  echoTopography();
  for (int x = 1; x <= topoNx_; ++x)
    for (int y = 1; y <= topoNy_; ++y) load(x, y) = (load(x, y) - datum_) * in_.density;
  Matrix<double> u;
  if (!dmatrix(u, 0, topoNx_ + 1, 0, topoNy_ + 1, *fb_)) return 1;
  if (SolveTopographicSOR(u, load, topoNx_, topoNy_, topoWidth_) != 0) return 1;
  for (int s = 1; s <= in_.nSeams; ++s) {
    progressText("Propogating Topographic Stress to Seam %i", s);
    // The datum is measured above seam 1, so each seam's depth below the datum adds the seams'
    // level difference. For example, seam 1 at 0, seam 2 at −50 and a datum of 300 give 350.
    const double hs = static_cast<double>(in_.seamZ[1]) - in_.seamZ[s] + datum_;
    if (hs == 0) {
      fb_->message(base::cformat("The Topographic Datum Lies at the Level of Seam %i - RTI4\n", s));
      return 1;
    }
    overburden_[s].fill(in_.density * hs);
    progressText("Propogating the topographic disp. to seam %i stresses!", s);
    report("Propogating the topo. disp. to seam %i stresses\n\n", s);
    PropagateStress(u, topoNx_, topoNy_, topoWidth_, topoX_, topoY_, overburden_[s], in_.nx, in_.ny, in_.width,
                    in_.seamX[s], in_.seamY[s], hs, false);
    // A cancel stops the loop once the current seam has been spread, leaving the later seams
    // unspread.
    if (cancel) return 1;
  }
  return 0;
}

}  // namespace model
