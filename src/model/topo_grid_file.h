// Reading the topographic grid file that feeds the seam model's overburden
// stress: a header line, two lines of text, then one height per cell.
#pragma once

#include <string>

#include "model/engine_arrays.h"
#include "model/engine_feedback.h"
#include "model/input_reader.h"

namespace model {

struct TopoGrid {
  int total = 0;
  float width = 0;
  int nx = 0, ny = 0;
  float x0 = 0, y0 = 0;
  float datum = 0;         // distance of the datum above seam 1
  Matrix<double> heights;  // [1..nx][1..ny]
};

// Reads `path`: header "%i,%i, %f, %i, %i, %f, %f, %f" (ignored, total
// cells, cell width, cells along X and Y, origin X, Y, datum), two lines
// skipped, then X x Y values "%12lf", x outer, y inner. Errors: 1 (cannot
// open, RTI1a), 2 (header, RTI2a / RTI2b) or 3 (values, RTI3). A file too
// short for its counts is refused before anything is allocated; an
// allocation failure is reported on `fb` and comes back with no message.
ReadResult<TopoGrid> readTopoGridFile(const std::string& path, EngineFeedback& fb);

}  // namespace model
