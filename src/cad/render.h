// Pictures of a drawing: model space drawn to PNG or SVG with cairo.
//
// Entities show in their palette colours (colour 7 in black, on a white
// ground); hatches and solids are filled, text is drawn with a sans-serif
// face at its height and rotation, block references show their block.
// Layers that are off or frozen are left out unless named in the layer list.
#pragma once

#include <optional>
#include <string>

#include "cad/drawing.h"

namespace cad {

struct RenderOptions {
  int width = 1600, height = 1200;  // pixels
  // The plan area shown; nothing: the extents of what is drawn (with a
  // small margin). The window keeps its centre and grows to the picture's
  // aspect ratio.
  std::optional<std::pair<Point2d, Point2d>> window;
  // Layers to draw (wild-card patterns, comma separated, ignoring case);
  // empty: every layer that is on and thawed.
  std::string layers;
};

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
