/*
 * Sorts a grid's cell values into classes and gives each class a colour for a map legend.
 * ClassifyGrid gathers the cells that hold data and takes its breaks from the options (given
 * values, equal classes or quantile classes) or else from the grid's colour schema. It counts the
 * values per class with ClassOf and colours each class either from a ramp interpolated between
 * fixed stops or from the host palette. GridClasses receives the breaks, the per-class counts, one
 * LegendClass per class and the no-data count. UnitFromTitle separately pulls a unit out of a
 * title.
 */
#include "plot/map_classes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

#include "grid/colour_rainbow.h"
#include "host/picture.h"

namespace plot {

namespace {

struct Stop {
  double r, g, b;
};

// ColorBrewer's YlOrRd and RdBu (reversed: blue low, red high).
constexpr Stop kSequential[] = {{255, 255, 204}, {255, 237, 160}, {254, 217, 118}, {254, 178, 76}, {253, 141, 60},
                                {252, 78, 42},   {227, 26, 28},   {189, 0, 38},    {128, 0, 38}};
constexpr Stop kDiverging[] = {{33, 102, 172},  {67, 147, 195}, {146, 197, 222}, {209, 229, 240}, {247, 247, 247},
                               {253, 219, 199}, {244, 165, 130}, {214, 96, 77},  {178, 24, 43}};
constexpr Stop kGrey[] = {{230, 230, 230}, {60, 60, 60}};

template <size_t N>
MapColour interpolate(const Stop (&stops)[N], double t) {
  // t is clamped to 0..1 and scaled to the stop span. With 9 stops, t = 0.5 gives exactly stop 4,
  // and t = 1 gives k = 7 with f = 1, the last stop. Channels end up in 0..1 and alpha is 1.
  t = std::clamp(t, 0.0, 1.0) * static_cast<double>(N - 1);
  const size_t k = std::min(static_cast<size_t>(t), N - 2);
  const double f = t - static_cast<double>(k);
  const Stop a = stops[k], b = stops[k + 1];
  return {(a.r + (b.r - a.r) * f) / 255.0, (a.g + (b.g - a.g) * f) / 255.0, (a.b + (b.b - a.b) * f) / 255.0, 1.0};
}

}  // namespace

int ClassOf(const std::vector<double>& breaks, double v) {
  const int n = static_cast<int>(breaks.size()) - 1;
  if (n < 1) return -1;
  // Only the inner breaks are searched, so values below the first break fall in class 0 and values
  // above the last fall in class n-1, and a value on an inner break goes to the class above. With
  // breaks 0, 10, 20: 5 gives 0, 10 gives 1, -5 gives 0 and 25 gives 1.
  const auto it = std::upper_bound(breaks.begin() + 1, breaks.end() - 1, v);
  return static_cast<int>(std::distance(breaks.begin() + 1, it));
}

std::vector<double> EqualBreaks(double min, double max, int n) {
  if (n < 1) n = 1;
  // A range of 1e-10 or less widens to one unit so the breaks still rise, and the last break is
  // set to max exactly. For 0 to 10 with n = 4 the breaks are 0, 2.5, 5, 7.5, 10.
  if (max - min <= 1e-10) max = min + 1;
  std::vector<double> b;
  for (int k = 0; k <= n; ++k) b.push_back(k == n ? max : min + (max - min) * k / n);
  return b;
}

std::vector<double> QuantileBreaks(std::vector<double>& values, int n) {
  std::vector<double> b;
  if (values.empty() || n < 1) return b;
  // values is sorted in place, so callers that need the order pass a copy.
  std::sort(values.begin(), values.end());
  const size_t last = values.size() - 1;
  for (int k = 0; k <= n; ++k) {
    // Break k sits at position last*k/n with linear interpolation; 5 values and n = 2 give
    // positions 0, 2 and 4. A break not more than 1e-10 above the previous one is dropped, so
    // heavy ties give fewer classes, and fewer than two breaks fall back to one equal class.
    const double q = static_cast<double>(last) * k / n;
    const size_t i = static_cast<size_t>(q);
    const double v = i >= last ? values[last] : values[i] + (values[i + 1] - values[i]) * (q - static_cast<double>(i));
    if (b.empty() || v - b.back() > 1e-10) b.push_back(v);
  }
  if (b.size() < 2) b = EqualBreaks(values.front(), values.back(), 1);
  return b;
}

MapColour RampColour(Ramp ramp, double t) {
  switch (ramp) {
    case Ramp::Diverging: return interpolate(kDiverging, t);
    case Ramp::Grey: return interpolate(kGrey, t);
    default: return interpolate(kSequential, 0.12 + 0.88 * t);  // the palest yellow would not show
  }
}

std::string UnitFromTitle(const std::string& title) {
  // Only a bracketed part at the very end counts, holding 1 to 15 characters. "Depth (m)" gives
  // "m", "Grade (%)" gives "%", and "Score (0-100)" gives "".
  const size_t close = title.find_last_not_of(" \t\r\n");
  if (close == std::string::npos || title[close] != ')') return "";
  const size_t open = title.rfind('(', close);
  if (open == std::string::npos || close - open < 2 || close - open > 16) return "";
  const std::string unit = title.substr(open + 1, close - open - 1);
  // A unit names something ("m", "MPa", "%"); a range such as "0-100" is not one.
  const bool named = unit == "%" || std::any_of(unit.begin(), unit.end(), [](char c) {
                       return std::isalpha(static_cast<unsigned char>(c)) != 0;
                     });
  return named ? unit : "";
}

bool ClassifyGrid(grid::myGrid& g, const ClassOptions& options, GridClasses& out, std::string& error) {
  // out is reset first; a failure after the scan still leaves noData and cells filled in.
  out = GridClasses{};
  std::vector<double> values;
  for (int i = 0; i < g.CountX(); ++i)
    for (int j = 0; j < g.CountY(); ++j) {
      const double v = g.Value(i, j);
      // Non-finite values count as no data along with the grid's own no-data marker.
      if (grid::isNoData(v) || !std::isfinite(v))
        ++out.noData;
      else
        values.push_back(v);
    }
  out.cells = static_cast<int>(values.size());
  if (values.empty()) {
    error = "no cell of the grid holds data; there is nothing to map";
    return false;
  }
  const auto [minIt, maxIt] = std::minmax_element(values.begin(), values.end());
  const double min = *minIt, max = *maxIt;
  std::vector<int> schemaColours;
  // Given breaks come first, then a class count with the equal or quantile scheme, then the grid's
  // schema, which is built with defaults when it has fewer than two breaks.
  if (!options.breaks.empty()) {
    out.breaks = options.breaks;
    if (out.breaks.size() < 2) {
      error = "--breaks needs at least two values";
      return false;
    }
    for (size_t k = 1; k < out.breaks.size(); ++k)
      if (!(out.breaks[k] > out.breaks[k - 1])) {
        error = "--breaks must rise from each value to the next";
        return false;
      }
  } else if (options.classes > 0) {
    if (options.scheme == Scheme::Quantile) {
      std::vector<double> copy = values;
      out.breaks = QuantileBreaks(copy, options.classes);
    } else {
      out.breaks = EqualBreaks(min, max, options.classes);
    }
  } else {
    if (g.ColourSchema().size() < 2) g.BuildDefaultColourSchema();
    for (const grid::ColourBreak& b : g.ColourSchema()) {
      out.breaks.push_back(b.breakValue);
      schemaColours.push_back(static_cast<int>(b.colour));
    }
  }
  const int n = static_cast<int>(out.breaks.size()) - 1;
  out.counts.assign(static_cast<size_t>(n), 0);
  // Values outside the breaks fold into the end classes through ClassOf.
  for (double v : values) ++out.counts[static_cast<size_t>(ClassOf(out.breaks, v))];

  Ramp ramp = options.ramp;
  const double b0 = out.breaks.front(), bn = out.breaks.back();
  // Auto picks the diverging ramp when the breaks straddle zero.
  if (ramp == Ramp::Auto) ramp = b0 < 0 && bn > 0 ? Ramp::Diverging : Ramp::Sequential;
  const double mid = options.midpoint.value_or(b0 < 0 && bn > 0 ? 0.0 : (b0 + bn) / 2);
  // reach is the larger distance from mid to either end, at least 1e-12. For breaks -10..30 with
  // mid 0, reach is 30, and the class 20..30 (centre 25) gets t = 0.5 + 0.5*25/30, about 0.92.
  const double reach = std::max({mid - b0, bn - mid, 1e-12});
  for (int k = 0; k < n; ++k) {
    LegendClass c;
    c.from = out.breaks[static_cast<size_t>(k)];
    c.to = out.breaks[static_cast<size_t>(k) + 1];
    c.share = static_cast<double>(out.counts[static_cast<size_t>(k)]) / static_cast<double>(out.cells);
    // The open flags mark end classes that hold data beyond the breaks, which given breaks
    // narrower than the data produce.
    c.openBelow = k == 0 && min < c.from - 1e-10;
    c.openAbove = k == n - 1 && max > c.to + 1e-10;
    if (ramp == Ramp::Schema) {
      // Given breaks take the schema's default rainbow.
      const int index = schemaColours.empty() ? grid::DefaultColours(n)[static_cast<size_t>(k)]
                                              : schemaColours[static_cast<size_t>(k)];
      const host::PaletteColour p = host::PaletteRgb(index);
      c.colour = {p.r / 255.0, p.g / 255.0, p.b / 255.0, 1.0};
    } else if (ramp == Ramp::Diverging) {
      c.colour = RampColour(ramp, 0.5 + 0.5 * ((c.from + c.to) / 2 - mid) / reach);
    } else {
      // Sequential and grey ramps spread the classes evenly, and a single class takes the middle.
      c.colour = RampColour(ramp, n == 1 ? 0.5 : static_cast<double>(k) / (n - 1));
    }
    // The options' opacity replaces the alpha of every colour.
    c.colour.a = options.opacity;
    out.classes.push_back(c);
  }
  return true;
}

}  // namespace plot
