// CColorRainbow: the colour schema of a grid, as value breaks and colours.
//
// Breaks b[0] < b[1] < ... < b[m-1] make m - 1 classes; class k covers b[k]
// to b[k+1] and is drawn in colours[k modulo the number of colours]. The
// schema handed to a grid is one (break, colour) pair per break:
// (b[k], colours[k modulo length]).
//
// The component is pure data; the "Color Schema Setting" dialog that edits it
// lives with the plotting code.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/my_grid.h"

namespace grid {

// The ten default colour indices, lowest class first.
inline constexpr int kDefaultPalette[10] = {174, 170, 190, 200, 210, 230, 10, 30, 40, 50};
// The greys of "B/W", repeated over the classes.
inline constexpr int kGreyPalette[5] = {250, 251, 252, 253, 254};
// The most classes a schema may be reset to: more could not be drawn or read.
inline constexpr int kMaxColourClasses = 1000;

// Default colours for `classes` classes: the palette in turn when there are
// ten or more, otherwise spread from its first colour to its last. One class
// takes the first colour.
std::vector<int> DefaultColours(int classes);

// The colour list as stored with the dialog's remembered data ("174,170,...").
std::string FormatColourList(const std::vector<int>& colours);
// Reads a stored colour list: comma-separated integers, at most the first 11
// kept. Entries that are not colour indices (1..255) are dropped.
std::vector<int> ParseColourList(std::string_view text);

// Lookups in a grid's schema (n pairs). The colour of v is the colour of the
// first pair k - 1 (k = 1 .. n-2) whose next break b[k] exceeds v, else of
// pair n - 2: the last break is not a bound. Schemas of fewer than two pairs
// answer the first pair's colour (7 when empty).
int SchemaColourOfValue(const std::vector<ColourBreak>& schema, double v);
// The class of v in the same way; -1 for a schema of fewer than two pairs.
int SchemaClassOfValue(const std::vector<ColourBreak>& schema, double v);

class CColorRainbow {
 public:
  // An empty schema with the dialog's defaults: minimum 0, maximum 100,
  // interval 10, value to add 0.
  CColorRainbow() = default;

  // Breaks for `classes` classes from min(a, b) to max(a, b) (0 to 10 when
  // the range is empty), with default colours. The interval is the range /
  // classes (2 when classes < 1), cut to a whole number when above 10.
  void SetRange(double a, double b, int classes);

  // "Reset >>": breaks minimum, minimum + interval, ... up to maximum, and one
  // more step when maximum lies beyond the last; default colours. Answers
  // false, changing nothing, when interval <= 0, maximum <= minimum, a value
  // is not finite or more than kMaxColourClasses classes would result.
  bool Reset(double minimum, double maximum, double interval);
  // "Add >>": inserts v in ascending order. False (ignored) when v lies
  // within 1e-10 of a break or is not finite.
  bool AddBreak(double v);
  // Removes break k. False when k is out of range.
  bool DeleteBreak(int k);

  // "Default": default colours for the current class count.
  void SetDefaultColours();
  // "B/W": the five greys.
  void SetGreyColours();
  void SetColours(std::vector<int> colours) { colours_ = std::move(colours); }
  // Replaces the colour entry used by class k.
  void SetClassColour(int k, int colour);

  // Takes a grid's schema: its breaks, the colours of its first m - 1 pairs,
  // and minimum, maximum and interval from the breaks. False for fewer than
  // two pairs (nothing taken).
  bool TakeSchema(const std::vector<ColourBreak>& schema);
  // The (break, colour) pairs; an empty component is first set to 0..100 in
  // ten classes.
  std::vector<ColourBreak> Schema();
  // The colour of v by the schema: the last pair's colour from the last break
  // up, otherwise as SchemaColourOfValue.
  int ColourOfValue(double v);

  int ClassCount() const { return breaks_.size() < 2 ? 0 : static_cast<int>(breaks_.size()) - 1; }
  // The colour of class k (colour list entry k modulo its length; 7 when
  // there are no colours).
  int ClassColour(int k) const;
  const std::vector<double>& Breaks() const { return breaks_; }
  const std::vector<int>& Colours() const { return colours_; }

  // The dialog's fields.
  double minimum = 0.0;
  double maximum = 100.0;
  double interval = 10.0;
  double valueToAdd = 0.0;

 private:
  std::vector<double> breaks_;
  std::vector<int> colours_;
};

}  // namespace grid
