// The classes a map shows a grid in: breaks (the grid's colour schema, or
// given, or equal or quantile classes of the data), colours from a ramp that
// reads as order, and each class's share of the cells that hold data.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "grid/my_grid.h"
#include "plot/map_layout.h"

namespace plot {

// Sequential: light to dark, for magnitudes. Diverging: two hues meeting in
// a light midpoint, for values either side of one. Grey: light to dark grey.
// Schema: the colour schema's own colour indices (the rainbow). Auto:
// diverging when the classes run from below zero to above it, else
// sequential.
enum class Ramp { Auto, Sequential, Diverging, Grey, Schema };
enum class Scheme { Equal, Quantile };

struct ClassOptions {
  std::vector<double> breaks;  // given breaks (ascending); empty: see below
  int classes = 0;             // > 0: this many classes of `scheme`; 0: the grid's schema
  Scheme scheme = Scheme::Equal;
  Ramp ramp = Ramp::Auto;
  std::optional<double> midpoint;  // of a diverging ramp; default 0 or the middle
  double opacity = 0.6;            // of the painted classes
};

struct GridClasses {
  std::vector<double> breaks;        // class k: breaks[k] up to breaks[k + 1]
  std::vector<LegendClass> classes;  // lowest first
  std::vector<int> counts;           // cells per class
  int noData = 0;                    // cells without data
  int cells = 0;                     // cells with data
};

// The class of v: k where breaks[k] <= v < breaks[k + 1]; values below the
// first break take class 0, from the last break up the last class. -1 for
// fewer than two breaks.
int ClassOf(const std::vector<double>& breaks, double v);

// Breaks of `n` equal classes over [min, max].
std::vector<double> EqualBreaks(double min, double max, int n);
// Breaks at the 0, 1/n, ..., n/n quantiles of `values` (sorted in place);
// equal quantiles are merged, so there may be fewer classes.
std::vector<double> QuantileBreaks(std::vector<double>& values, int n);

// The ramp's colour at t in 0..1 (Auto and Schema answer the sequential one).
MapColour RampColour(Ramp ramp, double t);

// The unit a title names in a closing bracket: "Roof thickness (m)" -> "m";
// empty when it names none (a bracket without letters, as "(0-100)", holds
// a range, not a unit).
std::string UnitFromTitle(const std::string& title);

// Classes for the grid's cells. False, with `error` set, when the options
// cannot make classes (breaks not ascending, fewer than two) or no cell
// holds data.
bool ClassifyGrid(grid::myGrid& g, const ClassOptions& options, GridClasses& out, std::string& error);

}  // namespace plot
