#include "model/topo_model_dat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/atomic_file.h"
#include "base/format.h"
#include "base/text.h"
#include "base/text_lines.h"
#include "model/format_scanner.h"
#include "model/influence.h"
#include "model/report_text.h"

namespace model {

void CTopoModelDat::SetInputPath(const std::string& path) {
  inputPath_ = path;
  reportPath_ = base::endsWith(base::toLower(path), ".tmp") ? path.substr(0, path.size() - 4) + ".out" : path + ".out";
}

void CTopoModelDat::releaseMatrices() {
  seamStress.release();
  topoDisp.release();
  topoLoad.release();
}

int CTopoModelDat::ReadTopoInput() {
  releaseMatrices();
  std::string text;
  if (!base::readTextFile(inputPath_, text)) {
    fb_->message("Error in Opening Input File - RI1a\n");
    return 1;
  }
  FormatScanner in(text);
  auto fail = [&](const std::string& msg, int code) {
    fb_->message(msg);
    releaseMatrices();
    return code;
  };
  std::string_view titleLine;
  if (!in.line(titleLine)) return fail("Error in Reading Title - RI1a\n", 1);
  std::memset(title, 0, sizeof title);
  titleLine.copy(title, std::min<std::size_t>(titleLine.size(), sizeof title - 1));

  if (in.scan("%f, %f, %f, %i\n", &poisson, &modulus, &laminationThickness, &unitCode) < 4)
    return fail("Error reading the host properties - RI2a\n", 2);
  if (unitCode >= 4) return fail("Can Only Specify a Unit Number up to 4 - RI2c\n", 2);
  if (unitCode < 0) return fail("Unit Code Out of Range in Input File - PU1\n", 2);
  if (const std::string e = rockError(poisson, modulus, laminationThickness); !e.empty()) return fail(e, 2);

  if (in.scan("%12f, %3i, %3i,%12f\n", &width, &nx, &ny, &density) < 4)
    return fail("Error reading the general grid information - RI5a\n", 5);
  if (const std::string e = meshError(nx, ny, width); !e.empty()) return fail(e, 5);

  if (in.scan("%f, %f\n", &seamX, &seamY) < 2) return fail("Error reading the seam coordinate information - RI6\n", 6);
  if (in.scan("%12f, %12f, %7i\n", &omega, &criterion, &maxIterations) < 3)
    return fail("Error reading the program control parameters - RI7a\n", 7);
  if (in.scan("%f, %i, %i, %f, %f, %f\n", &topoWidth, &topoNx, &topoNy, &topoX, &topoY, &datum) < 6)
    return fail("Error Reading the Topographic Header Line - RTI2a\n", 2);
  if (topoNx <= 0 || topoNy <= 0) return fail("Inconsistent Data in the Topographic Header Line - RTI2b\n", 2);
  // The stress is taken at the datum depth and spread over that distance.
  if (!(datum > 0)) return fail("The Topographic Datum Must Lie Above the Seam - RTI2c\n", 2);

  // Every height needs a line of its own: a grid larger than the file can
  // hold is refused before anything is allocated.
  if (static_cast<unsigned long long>(topoNx) * static_cast<unsigned long long>(topoNy) > in.linesLeft())
    return fail("Error reading the Topographic Grid Stress - RTI3\n", 3);
  if (!dmatrix(seamStress, 1, nx, 1, ny, *fb_) || !dmatrix(topoDisp, 0, topoNx + 1, 0, topoNy + 1, *fb_) ||
      !dmatrix(topoLoad, 1, topoNx, 1, topoNy, *fb_)) {
    releaseMatrices();
    return 3;
  }
  const float t2 = laminationThickness * laminationThickness;
  const float span = 1.0f - poisson * poisson;
  lamination = static_cast<float>(std::sqrt(static_cast<double>(t2) / (12.0 * static_cast<double>(span))));
  for (int x = 1; x <= topoNx; ++x)
    for (int y = 1; y <= topoNy; ++y)
      if (in.scan("%12lf\n", &topoLoad(x, y)) < 1) return fail("Error reading the Topographic Grid Stress - RTI3\n", 3);
  return 0;
}

int CTopoModelDat::PrintTopoEcho() {
  std::string out = echoHead(title, poisson, modulus, laminationThickness);
  out += base::cformat("  SYSTEM OF UNITS       - %i\n", unitCode);
  out += "\n";
  out += unitEnteredLine(unitCode);
  out += unitConsistentLine(unitCode);
  out += "  GENERAL MODEL DATA\n\n";
  out += base::cformat("  WIDTH OF ELEMENTS               -- %f\n", width);
  out += base::cformat("  NO. OF ELEMENTS ALONG X AXIS    -- %i\n", nx);
  out += base::cformat("  NO. OF ELEMENTS ALONG Y AXIS    -- %i\n", ny);
  out += base::cformat("  DENSITY OF OVERBURDEN           -- %f\n", density);
  out += "\n";
  out += "  GLOBAL COORDINATES OF LOCAL ORIGINS AND SEAM THICKNESSES\n";
  out += "  SEAM NO.         X           Y           Z     THICKNESS\n";
  out += base::cformat("%12.2f%12.2f\n", seamX, seamY);
  out += "\n";
  out += "  PROGRAM FLOW CONTROL PARAMETERS\n\n";
  out += base::cformat("  OVER RELAXATION FACTOR          -- %f\n", omega);
  out += base::cformat("  MAXIMUM NO. OF ITERATIONS       -- %i\n", maxIterations);
  out += base::cformat("  STRESS CONVERGENCE CRITERION    -- %f\n", criterion);
  out += "\n";
  out += topographyDetails(topoX, topoY, datum, topoWidth, topoNx, topoNy);
  return writeEcho(reportPath_, out, *fb_);
}

int CTopoModelDat::RunTopoModel() {
  fb_->create("Overburden Stress in Progress ...");
  fb_->setText("Topographic Stress Calculation");
  cancel = 0;
  std::FILE* report = std::fopen(reportPath_.c_str(), "a");
  if (!report) {
    fb_->message("Error in Opening Output File - TS1\n");
    fb_->destroy();
    return 1;
  }
  auto finish = [&](int rc) {
    const bool closed = std::fclose(report) == 0;
    fb_->destroy();
    if (rc == 0 && !closed) {
      fb_->message("Error in Opening Output File - TS1\n");
      return 1;
    }
    return rc;
  };
  for (int x = 1; x <= topoNx; ++x)
    for (int y = 1; y <= topoNy; ++y) topoLoad(x, y) = (topoLoad(x, y) - datum) * density;
  topoDisp.fill(0.0);
  const Overburden ob{modulus, lamination};
  const int sweeps = solveLoadSor(topoDisp, topoLoad, topoNx, topoNy, topoWidth, SorControl{omega, criterion, maxIterations},
                                  ob, report, true, LongWork{*fb_, cancel, "Successive Over Relaxation Iterating"});
  if (sweeps == -2) return finish(1);
  if (sweeps >= 0) {
    fb_->console(base::cformat("\nTopographic SOR took %i iterations to converge", sweeps));
    fb_->setText("Propogating Topographic Stress to Seam");
    seamStress.fill(static_cast<double>(density) * datum);
    std::fputs("Propogating the topo. disp. to seam stresses\n\n", report);
    const CellGrid src{topoNx, topoNy, topoWidth, topoX, topoY}, tgt{nx, ny, width, 0.0, 0.0};
    const LongWork work{*fb_, cancel, "Stress Propogating to Seam"};
    if (method_ == InfluenceMethod::Reference)
      propagateStressReference(topoDisp, src, seamStress, tgt, datum, false, ob, work);
    else
      propagateStressFast(topoDisp, src, seamStress, tgt, datum, false, ob, work);
  }
  if (cancel) {
    std::fputs("Operations are canceled by user\n\n", report);
    return finish(1);
  }
  return finish(0);
}

void CTopoModelDat::WriteTopoStress(std::string& out) const {
  for (int y = 1; y <= ny; ++y) {
    for (int x = 1; x <= nx; ++x) out += base::cformat("\n%f", seamStress(x, y));
    out += base::cformat("\n%f", seamStress(nx, y));
  }
  for (int x = 1; x <= nx; ++x) out += base::cformat("\n%f", seamStress(x, ny));
  out += base::cformat("\n%f", seamStress(nx, ny));
}

}  // namespace model
