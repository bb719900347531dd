// Map pictures: the current drawing (the mine plan) drawn in a frame with a
// title, a legend, a scale bar, a north arrow and coordinate ticks, and a
// grid's classes painted over the plan, semi-transparent.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "grid/my_grid.h"
#include "host/picture.h"
#include "plot/map_classes.h"
#include "plot/map_layout.h"

namespace plot {

// The grid's cells in their classes, one fill per class (cells without data
// are left out). Cells along a column that share a class are one piece.
std::vector<host::PlanFill> GridFills(const grid::myGrid& g, const GridClasses& classes);

// The marks that draw a layout (frame, ticks, title, legend, scale bar,
// north arrow), in picture pixels.
std::vector<host::PictureMark> LayoutMarks(const MapLayout& layout, const std::vector<LegendClass>& classes);

// Writes the current drawing as a map: `layout` sets the canvas, frame and
// window; `picture` brings the layers, fills and entities left out.
bool WriteMap(const MapLayout& layout, const std::vector<LegendClass>& classes, host::PictureOptions picture,
              const std::string& path, std::string& error);

struct GridMapOptions {
  int width = 1600, height = 1200;
  std::string title;  // empty: the grid's title
  std::string unit;   // empty: from the title's "(m)"; "Pa" is shown in MPa
  ClassOptions classes;
  // The plan area shown; nothing: the grid with a margin around it.
  std::optional<std::pair<geom::Point2d, geom::Point2d>> window;
};

// Paints the grid over the current drawing as a map and writes it to `path`
// (PNG, SVG or PDF). `used`, when given, receives the classes drawn.
bool WriteGridMap(grid::myGrid& g, const GridMapOptions& options, const std::string& path, std::string& error,
                  GridClasses* used = nullptr, MapLayout* layoutOut = nullptr);

}  // namespace plot
