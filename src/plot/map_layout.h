// The layout of a map picture, as data: where the plan's frame, the title,
// the legend rows, the scale bar, the north arrow and the coordinate ticks
// go on a canvas of pixels (x to the right, y downwards). Nothing is drawn
// here; map_picture.h draws a layout.
//
// The canvas keeps the size asked for unless the legend needs more height:
// then it grows, so no row is ever cut off. The plan area asked for keeps its
// centre and grows to the frame's aspect ratio, so both axes share one scale.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "geom/point.h"

namespace plot {

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  double right() const { return x + w; }
  double bottom() const { return y + h; }
};

// The width in pixels of a text set at `size` pixels.
using TextWidth = std::function<double(const std::string& text, double size, bool bold)>;
// A width that errs on the wide side for a sans-serif face: for layouts
// computed without a font (tests) and as a fallback.
double EstimateTextWidth(const std::string& text, double size, bool bold);

// A colour 0..1 with its opacity.
struct MapColour {
  double r = 0, g = 0, b = 0, a = 1;
};

// One class of values as the legend shows it: from `from` up to `to`, its
// colour, and its share of the cells that hold data (0..1). `openBelow` and
// `openAbove` mark classes that also take the values beyond their bound.
struct LegendClass {
  double from = 0, to = 0;
  MapColour colour;
  double share = 0;
  bool openBelow = false, openAbove = false;
};

struct MapRequest {
  int width = 1600, height = 1200;  // pixels
  geom::Point2d lo, hi;             // the plan area to show
  std::string title;
  std::string valueUnit;   // of the classes ("m", "MPa"); may be empty
  std::string lengthUnit;  // of the plan ("m", "ft"); empty: drawing units
  std::vector<LegendClass> classes;  // lowest first; none: no legend
  int decimals = -1;                 // of the class bounds; -1: from the breaks
  int noDataCells = 0;               // cells without data (said under the legend)
  TextWidth measure;                 // EstimateTextWidth when empty
};

struct TextItem {
  std::string text;
  double x = 0, y = 0;  // the anchor, on the baseline
  double size = 12;
  int align = 0;  // 0 starts at the anchor, 1 centred on it, 2 ends at it
  bool bold = false;
  // The box the text covers (from the measure used for the layout).
  Box bounds;
};

struct LegendRow {
  int classIndex = 0;
  Box swatch;
  TextItem range;  // "from – to unit"
  TextItem share;  // "12.5 %"
};

struct ScaleBar {
  Box bar;               // the bar itself
  double length = 0;     // in plan units (a round number)
  int segments = 0;      // alternately dark and light
  std::vector<TextItem> labels;
};

struct NorthArrow {
  geom::Point2d tip;  // the arrow points up: plan Y is grid north
  double height = 0;
  TextItem label;     // "N"
};

struct Tick {
  int side = 0;  // 0 below the frame, 1 left, 2 above, 3 right
  double at = 0;     // pixel position along the side
  double value = 0;  // the plan coordinate it marks
  geom::Point2d from, to;  // the tick mark
  TextItem label;          // empty on the sides without labels
};

struct MapLayout {
  int width = 0, height = 0;
  Box frame;               // where the plan is drawn
  geom::Point2d lo, hi;    // the plan window the frame shows
  double scale = 1;        // pixels per plan unit
  TextItem title;
  Box legend;              // the panel holding heading and rows
  TextItem legendHeading;
  std::vector<LegendRow> rows;  // highest class at the top
  TextItem noData;              // empty when every cell holds data
  ScaleBar scaleBar;
  NorthArrow north;
  std::vector<Tick> ticks;
  double tickStep = 0;  // plan units between ticks

  geom::Point2d toPixel(geom::Point2d p) const;
  // Every text of the layout, for checks and drawing.
  std::vector<const TextItem*> texts() const;
};

MapLayout LayoutMap(const MapRequest& request);

// The largest 1, 2 or 5 times a power of ten not above `most` (> 0).
double RoundLength(double most);
// A tick spacing of 1, 2, 2.5 or 5 times a power of ten giving about
// `count` ticks over `span`.
double TickStep(double span, int count);
// Decimals that tell the breaks apart: enough for their smallest step,
// at most 4.
int BreakDecimals(const std::vector<double>& breaks);
// "%.*f" without a negative zero.
std::string FormatNumber(double v, int decimals);
// The row's text: "2.5 – 5.0 m", "< 5.0 m", "≥ 20.0 m".
std::string ClassLabel(const LegendClass& c, int decimals, const std::string& unit);

}  // namespace plot
