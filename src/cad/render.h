// Pictures of a drawing: model space drawn to PNG or SVG with cairo.
//
// Entities show in their palette colours (colour 7 in black, on a white
// ground); hatches and solids are filled, text is drawn with a sans-serif
// face at its height and rotation, block references show their block.
// Layers that are off or frozen are left out unless named in the layer list.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cad/drawing.h"

namespace cad {

// A colour with its opacity, each 0..1.
struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};

// An area painted over the plan, in plan coordinates: its rings (outlines
// and holes, filled even-odd) in one colour. Areas of one fill are painted
// together, so cells that share an edge show no seam between them.
struct PlanFill {
  std::vector<geom::PointList> rings;
  Rgba colour;
};

// A mark of the picture's own (a map's title, legend, scale bar, frame), in
// picture pixels: x to the right, y downwards. Drawn over everything.
struct PictureMark {
  enum class Kind { Fill, Line, Text };
  Kind kind = Kind::Line;
  // Fill: the polygon; Line: the polyline; Text: its anchor (the first point,
  // on the baseline).
  geom::PointList points;
  bool closed = false;  // Line
  Rgba colour;
  double width = 1.0;  // Line, pixels
  std::string text;
  double size = 12.0;  // Text: font size in pixels
  int align = 0;       // Text: 0 starts at the anchor, 1 is centred on it, 2 ends at it
  bool bold = false;
  // Text: a white outline this wide (pixels) under the letters, so the text
  // reads over the plan; 0 for none.
  double halo = 0.0;
};

struct RenderOptions {
  int width = 1600, height = 1200;  // pixels
  // The plan area shown; nothing: the extents of what is drawn (with a
  // small margin). The window keeps its centre and grows to the picture's
  // aspect ratio.
  std::optional<std::pair<Point2d, Point2d>> window;
  // Layers to draw (wild-card patterns, comma separated, ignoring case);
  // empty: every layer that is on and thawed.
  std::string layers;

  // Where the plan is drawn, in picture pixels (x, y, width, height); the
  // plan is clipped to it. Nothing: the whole picture.
  std::optional<std::array<double, 4>> frame;
  // Entities left out of the picture (their place taken by `fills`).
  std::set<Handle> leaveOut;
  // Painted over the plan, inside the frame.
  std::vector<PlanFill> fills;
  // Drawn last, over everything.
  std::vector<PictureMark> marks;
};

// The width in pixels of `text` set in the picture's face at `size` pixels.
double measureText(const std::string& text, double size, bool bold);

// Whether the layer list (as RenderOptions::layers) names at least one of
// the drawing's layers.
bool namesAnyLayer(const Drawing& drawing, const std::string& layers);

// How many entities a picture with these options draws (those on the layers
// shown that meet the window, or all shown without a window).
size_t shownEntityCount(const Drawing& drawing, const RenderOptions& options);

// The window of the drawing's current view (VIEWCTR, VIEWSIZE and the
// aspect ratio of SCREENSIZE).
std::pair<Point2d, Point2d> currentViewWindow(const Drawing& drawing);

// Draws the drawing into `path`: PNG, SVG or PDF by the file's extension
// (compared case-blind). The
// picture is written through a temporary file. On failure answers false
// and sets `error`. A block that inserts itself (directly or through
// others) is drawn once; `note`, when given, is set to a sentence naming
// such blocks (empty when there are none).
bool renderDrawing(const Drawing& drawing, const std::string& path, const RenderOptions& options,
                   std::string& error, std::string* note = nullptr);

}  // namespace cad
