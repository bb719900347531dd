// Writing the overburden model's files: the input file (.tmp) the
// overburden stress command hands the model, and the result grid (.grd) of
// the seam stress it gets back. ReadTopoInput (topo_model_dat.h) reads the
// input; both sides agree on the layout here.
#pragma once

#include <string>
#include <vector>

#include "model/topo_model_dat.h"

namespace model {

// What goes into an input file, in the model's units (lengths in inches for
// the inch and foot systems).
struct TopoInputValues {
  float poisson = 0, modulus = 0, laminationThickness = 0;
  int unitCode = 0;  // 0..3
  float width = 0;   // seam element width
  int nx = 0, ny = 0;
  float density = 0;  // vertical stress gradient
  float omega = 0, criterion = 0;
  int maxIterations = 0;
  float topoWidth = 0;
  int topoNx = 0, topoNy = 0;
  float topoX = 0, topoY = 0;  // relative to the seam grid's origin
  float datum = 0;             // mean height above the seam
  std::vector<double> heights; // topoNx x topoNy, x outer, y inner
};

// The text of the input file: title "Overburden stress input file", then
// one "\n"-led line each as the model reads them. Every value goes with
// "%f" except the convergence level, which gets the fewest significant
// digits that read back as the same value (so 0.0000001 does not become 0
// and the reader's 12-character field holds it).
std::string TopoInputText(const TopoInputValues& v);

// The shortest "%.<n>g" text of `v` that reads back as the same float.
std::string shortestFloatText(float v);

// The result grid: six header lines (origin Y, origin X, origin Y + Y count
// x width, origin X + X count x width, X count, Y count), the seam stress
// as node values (CTopoModelDat::WriteTopoStress), the title line
// "Overburden Stress Calculation" and the end marker. Origin and width are
// given in the seam grid's units.
std::string TopoResultGridText(const CTopoModelDat& m, double originX, double originY, double width);

}  // namespace model
