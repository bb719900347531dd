/*
 * Keeps a grid's colour schema as ascending value breaks plus a colour list that classes index
 * modulo its length, and converts it to and from (break, colour) pairs. SetRange, Reset and
 * TakeSchema replace the colours along with the breaks; AddBreak and DeleteBreak change only the
 * breaks, so lookups may wrap over a list of another length.
 */
#include "grid/colour_rainbow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/text.h"

namespace grid {

namespace {

constexpr double kZero = 1e-10;
// Whole-step counts are taken after adding this share of a step, so that a
// range of exactly k steps is not cut to k - 1 by rounding (0.7 / 0.1).
constexpr double kStepSlack = 1e-9;
constexpr size_t kMaxStoredColours = 11;
constexpr int kWhite = 7;

// Schema colours are stored as doubles; the cast truncates them.
int colourAt(const std::vector<ColourBreak>& schema, size_t k) { return static_cast<int>(schema[k].colour); }

}  // namespace

std::vector<int> DefaultColours(int classes) {
  std::vector<int> colours;
  if (classes < 1) return colours;
  colours.reserve(static_cast<size_t>(classes));
  for (int k = 0; k < classes; ++k) {
    // Fewer than ten classes take palette indices k * 9 / (classes - 1) in integer arithmetic.
    // Example: four classes take indices 0, 3, 6 and 9, which are 174, 200, 10 and 50.
    if (classes >= 10)
      colours.push_back(kDefaultPalette[k % 10]);
    else if (classes == 1)
      colours.push_back(kDefaultPalette[0]);
    else
      colours.push_back(kDefaultPalette[k * 9 / (classes - 1)]);
  }
  return colours;
}

std::string FormatColourList(const std::vector<int>& colours) {
  std::string text;
  for (size_t k = 0; k < colours.size(); ++k) {
    if (k > 0) text += ',';
    text += std::to_string(colours[k]);
  }
  return text;
}

std::vector<int> ParseColourList(std::string_view text) {
  std::vector<int> colours;
  for (const std::string& field : base::split(text, ',')) {
    // The cap counts only kept colours, so blank or dropped fields do not use it up.
    if (colours.size() == kMaxStoredColours) break;
    const std::string_view f = base::trim(field);
    if (f.empty()) continue;
    const int c = base::leadingInt(f);
    if (c >= 1 && c <= 255) colours.push_back(c);
  }
  return colours;
}

int SchemaClassOfValue(const std::vector<ColourBreak>& schema, double v) {
  const size_t n = schema.size();
  if (n == 0) return -1;
  // One pair answers -1, and two pairs answer class 0.
  if (n < 3) return static_cast<int>(n) - 2;
  // b[0] is never tested, so values below it fall in class 0. Example: with breaks 0, 10, 20 and
  // 30, the value 15 is in class 1 and 35 is in class 2.
  for (size_t k = 1; k + 1 < n; ++k)
    if (schema[k].breakValue > v) return static_cast<int>(k) - 1;
  return static_cast<int>(n) - 2;
}

int SchemaColourOfValue(const std::vector<ColourBreak>& schema, double v) {
  if (schema.empty()) return kWhite;
  if (schema.size() == 1) return colourAt(schema, 0);
  return colourAt(schema, static_cast<size_t>(SchemaClassOfValue(schema, v)));
}

void CColorRainbow::SetRange(double a, double b, int classes) {
  double lo = std::min(a, b), hi = std::max(a, b);
  if (!std::isfinite(lo) || !std::isfinite(hi) || hi - lo <= kZero) {
    lo = 0.0;
    hi = 10.0;
  }
  double step = classes < 1 ? 2.0 : std::fabs(hi - lo) / classes;
  // Example: a = 0, b = 95 in four classes gives a step of 23.75, cut to 23. The breaks are then
  // 0, 23, 46, 69 and 92, so the last break stops short of the maximum.
  if (step > 10.0) step = std::floor(step);
  minimum = lo;
  maximum = hi;
  interval = step;
  const double steps = std::floor((hi - lo) / step + kStepSlack);
  const size_t m = static_cast<size_t>(std::min(steps, static_cast<double>(kMaxColourClasses))) + 1;
  breaks_.clear();
  for (size_t k = 0; k < m; ++k) breaks_.push_back(lo + static_cast<double>(k) * step);
  colours_ = DefaultColours(static_cast<int>(m) - 1);
}

bool CColorRainbow::Reset(double lo, double hi, double step) {
  if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(step)) return false;
  // Every check comes before any member changes, so a refused call leaves the component as it was.
  if (!(step > 0.0) || !(hi > lo)) return false;
  const double steps = std::floor((hi - lo) / step + kStepSlack);
  if (steps + 1 > kMaxColourClasses) return false;
  std::vector<double> breaks;
  for (size_t k = 0; k <= static_cast<size_t>(steps); ++k) breaks.push_back(lo + static_cast<double>(k) * step);
  // Example: 0 to 25 by 10 gives breaks 0, 10 and 20, then adds 30 so that the last class covers
  // 25.
  if (hi > breaks.back() + kZero) breaks.push_back(lo + static_cast<double>(breaks.size()) * step);
  breaks_ = std::move(breaks);
  minimum = lo;
  maximum = hi;
  interval = step;
  // This must follow the new breaks, because the colour count comes from ClassCount().
  SetDefaultColours();
  return true;
}

bool CColorRainbow::AddBreak(double v) {
  if (!std::isfinite(v)) return false;
  for (double b : breaks_)
    if (std::fabs(b - v) <= kZero) return false;
  // Colours and the dialog fields are left unchanged.
  breaks_.insert(std::upper_bound(breaks_.begin(), breaks_.end(), v), v);
  return true;
}

bool CColorRainbow::DeleteBreak(int k) {
  if (k < 0 || static_cast<size_t>(k) >= breaks_.size()) return false;
  breaks_.erase(breaks_.begin() + k);
  return true;
}

void CColorRainbow::SetDefaultColours() { colours_ = DefaultColours(ClassCount()); }

void CColorRainbow::SetGreyColours() { colours_.assign(std::begin(kGreyPalette), std::end(kGreyPalette)); }

void CColorRainbow::SetClassColour(int k, int colour) {
  if (colours_.empty() || k < 0) return;
  // Any non-negative k hits an entry: with five colours, class 7 changes entry 2.
  colours_[static_cast<size_t>(k) % colours_.size()] = colour;
}

int CColorRainbow::ClassColour(int k) const {
  if (colours_.empty()) return kWhite;
  return colours_[static_cast<size_t>(std::abs(k)) % colours_.size()];
}

bool CColorRainbow::TakeSchema(const std::vector<ColourBreak>& schema) {
  const size_t m = schema.size();
  if (m < 2) return false;
  breaks_.clear();
  colours_.clear();
  for (size_t k = 0; k < m; ++k) {
    breaks_.push_back(schema[k].breakValue);
    // m breaks make m - 1 classes, so the last pair's colour is dropped.
    if (k + 1 < m) colours_.push_back(colourAt(schema, k));
  }
  minimum = breaks_.front();
  maximum = breaks_.back();
  // This is the mean spacing: breaks 0, 10 and 30 give an interval of 15.
  interval = (maximum - minimum) / static_cast<double>(m - 1);
  return true;
}

std::vector<ColourBreak> CColorRainbow::Schema() {
  if (breaks_.empty()) SetRange(0.0, 100.0, 10);
  std::vector<ColourBreak> schema;
  schema.reserve(breaks_.size());
  for (size_t k = 0; k < breaks_.size(); ++k)
    schema.push_back({breaks_[k], static_cast<double>(ClassColour(static_cast<int>(k)))});
  return schema;
}

int CColorRainbow::ColourOfValue(double v) {
  const std::vector<ColourBreak> schema = Schema();
  // Values at or above the last break take the last pair's colour, which SchemaColourOfValue never
  // reaches.
  if (v >= schema.back().breakValue) return colourAt(schema, schema.size() - 1);
  return SchemaColourOfValue(schema, v);
}

}  // namespace grid
