/*
 * Answers facts about the current drawing for the picture code: palette colours, text widths,
 * extents and the length unit, and passes rendering to cad::renderDrawing.
 */
#include "host/picture.h"

#include "host/session.h"

namespace host {

PaletteColour PaletteRgb(int index) {
  // Index 7 and any index outside 1..255 answer black.
  if (index == 7 || index < 1 || index > 255) return {0, 0, 0};
  const cad::Rgb c = cad::paletteRgb(index);
  return {c.r, c.g, c.b};
}

double MeasureText(const std::string& text, double size, bool bold) { return cad::measureText(text, size, bold); }

std::optional<std::pair<geom::Point2d, geom::Point2d>> DrawingExtents() {
  const auto ext = currentDrawing().extents();
  if (!ext) return std::nullopt;
  return std::make_pair(ext->min.xy(), ext->max.xy());
}

std::string DrawingLengthUnit() {
  const cad::Drawing& d = currentDrawing();
  const int units = d.vars().getInt("INSUNITS");
  // A nonzero INSUNITS variable wins; otherwise the header's value is used. For example, a
  // variable of 0 and a header of 6 give "m", while codes not listed here give "".
  switch (units != 0 ? units : d.header().insUnits) {
    case 1: return "in";
    case 2: return "ft";
    case 3: return "mi";
    case 4: return "mm";
    case 5: return "cm";
    case 6: return "m";
    case 7: return "km";
    case 10: return "yd";
    default: return "";
  }
}

bool RenderCurrentDrawing(const std::string& path, const PictureOptions& options, std::string& error) {
  return cad::renderDrawing(currentDrawing(), path, options, error);
}

}  // namespace host
