// Pictures of the current drawing with marks of their own: the plan drawn
// into a frame, areas laid over it, and a map's title, legend, scale bar and
// frame drawn in picture pixels.
#pragma once

#include <optional>
#include <string>

#include "cad/colour.h"
#include "cad/render.h"
#include "geom/point.h"

namespace host {

using cad::PictureMark;
using cad::PlanFill;
using cad::Rgba;
// Size, plan window, layers, frame, areas and marks of a picture.
using PictureOptions = cad::RenderOptions;

// The red, green and blue (0..255) of a host colour index; 7 answers black
// (as drawn on a white ground).
struct PaletteColour {
  int r = 0, g = 0, b = 0;
};
PaletteColour PaletteRgb(int index);

// The width in pixels of `text` set at `size` pixels in the pictures' face.
double MeasureText(const std::string& text, double size, bool bold);

// The lower-left and upper-right corners of what the current drawing holds;
// nothing when it is empty.
std::optional<std::pair<geom::Point2d, geom::Point2d>> DrawingExtents();

// The length unit the current drawing states (INSUNITS) as a short name:
// "m", "ft", "in", "mm", "cm", "km", "mi", "yd"; empty when it states none.
std::string DrawingLengthUnit();

// Writes the current drawing as a picture (PNG, SVG or PDF by the name's
// extension). False, with `error` set, when it cannot be written.
bool RenderCurrentDrawing(const std::string& path, const PictureOptions& options, std::string& error);

}  // namespace host
