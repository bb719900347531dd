// Writing a drawing as DXF R2000 (AC1015).
//
// The file holds every table (viewports, linetypes, layers, text styles,
// views, UCSs, applications, dimension styles, block records), the blocks
// of model and paper space and the drawing's own blocks, the model-space
// entities, and the objects: the root dictionary, groups, layouts,
// multiline styles and the drawing's dictionaries with their xrecords.
// Handles are kept where they are unique; owners point to their records.
// Regions are written as one closed polyline per ring, marked with xdata
// of kRegionApp (cad/dxf_reader.h) so that reading restores the region.
// What the reader kept as read (Drawing::foreign(), block attributes) is
// written back as it was, with handles that do not collide with the rest.
#pragma once

#include <cstdio>
#include <string>

#include "cad/drawing.h"

namespace cad {

// Writes the drawing to `out`. Answers false when writing failed, with the
// system's error number in `error` when given (0 when none is known).
bool writeDxf(const Drawing& drawing, std::FILE* out, int* error = nullptr);

// The DXF text of the drawing.
std::string dxfText(const Drawing& drawing);

}  // namespace cad
