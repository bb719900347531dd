/*
 * Builds the text of the overburden model's two files: the input file that ReadTopoInput parses
 * line by line, and the result grid that wraps CTopoModelDat::WriteTopoStress in a six-line header
 * and two trailing lines.
 */
#include "model/topo_input_file.h"

#include <cstdio>
#include <cstdlib>

#include "base/format.h"

namespace model {

std::string shortestFloatText(float v) {
  // Tries one to nine significant digits and keeps the first text that strtof reads back as
  // exactly `v`. For example, 0.0000001f already matches at one digit as "1e-07". A NaN never
  // compares equal, so it falls through to the "%.9g" form.
  for (int digits = 1; digits <= 9; ++digits) {
    const std::string t = base::cformat("%.*g", digits, static_cast<double>(v));
    if (std::strtof(t.c_str(), nullptr) == v) return t;
  }
  return base::cformat("%.9g", static_cast<double>(v));
}

std::string TopoInputText(const TopoInputValues& v) {
  std::string out = "Overburden stress input file";
  out += base::cformat("\n%f,%f,%f,%d", v.poisson, v.modulus, v.laminationThickness, v.unitCode);
  out += base::cformat("\n%f,%d,%d,%f", v.width, v.nx, v.ny, v.density);
  // The seam origin line, which ReadTopoInput reads into seamX and seamY; the topographic origin
  // on the next line is relative to it.
  out += "\n0.0,0.0";
  out += base::cformat("\n%f,%s,%d", v.omega, shortestFloatText(v.criterion).c_str(), v.maxIterations);
  out += base::cformat("\n%f,%d,%d,%f,%f,%f", v.topoWidth, v.topoNx, v.topoNy, v.topoX, v.topoY, v.datum);
  for (double h : v.heights) out += base::cformat("\n%f", h);
  return out;
}

std::string TopoResultGridText(const CTopoModelDat& m, double originX, double originY, double width) {
  const TopoInput& in = m.input();
  std::string out = base::cformat("%f", originY);
  out += base::cformat("\n%f", originX);
  out += base::cformat("\n%f", originY + in.ny * width);
  out += base::cformat("\n%f", originX + in.nx * width);
  out += base::cformat("\n%d", in.nx);
  out += base::cformat("\n%d", in.ny);
  m.WriteTopoStress(out);
  out += "\nOverburden Stress Calculation";
  out += "\nTORV Stability Application";
  return out;
}

}  // namespace model
