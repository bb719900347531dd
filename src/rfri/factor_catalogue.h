// The roof fall risk factor catalogue: everything in which the twelve rating
// factors differ, as one table. The defect-grid page, the drawing of
// defects, the grid building and the final calculation all read it; no
// factor has code of its own.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "doc/rfri_settings.h"

namespace rfri {

// How a factor's defects make its grid.
enum class FactorKind {
  Line,        // open polylines; cells within the influence distance
  Area,        // closed polylines; cells covered, keep the larger level
  Adjustment,  // closed polylines; cells covered, a later defect overwrites
};

// Width codes run from 0 to 5; a code outside them is never accepted.
inline constexpr int kMaxWidthCode = 5;

struct RfriFactor {
  const char* className;   // the page's class name (dlg_RFRI_...)
  const char* caption;     // tab caption
  const char* layer;       // default layer
  int colour;              // colour of that layer when created
  const char* gridFile;    // file name of the factor grid
  const char* title;       // title written into the factor grid
  FactorKind kind;
  std::vector<int> levels;             // level values in list order
  int defaultLevel;                    // index into levels
  std::vector<std::string> items;      // "Assessment Value" list items
  std::vector<double> influence;       // default influence distance per level
  const char* keywords;                // keyword list of the drawing prompt
  const char* firstPrompt;             // first-point prompt
  const char* levelEcho;               // printed with the level value
  std::vector<int> widthCodes;         // width code written, per level
  // Level index per width code 0..kMaxWidthCode; -1: the code is skipped.
  std::array<int, kMaxWidthCode + 1> levelOfWidth;
  const char* progressLabel;
  const char* saveQuestion;            // one %s: the file's path
  const char* fetchError;              // one %ld: the 1-based entity number
  bool zoomBack;                       // restore the view after Make Grid
  // Final calculation.
  double weight;                       // 1 or 2; adjustments: 0 (added after scaling)
  double defaultValue;                 // cell value of the factor's default grid
  const char* calcGroup;               // the dialog's group box
  const char* calcCaption;             // the dialog's row caption
  const char* defaultFileMessage;      // printed when a default file is made

  bool isLine() const { return kind == FactorKind::Line; }
  bool isAdjustment() const { return kind == FactorKind::Adjustment; }
  // The cell value a factor grid starts from: 1.0, or 0.0 for adjustments.
  double initialValue() const { return isAdjustment() ? 0.0 : 1.0; }
  // The level index a keyword typed at the drawing prompt selects; -1 when
  // it names no level.
  int levelOfKeyword(const std::string& keyword) const;
  // The level index of a defect's width (truncated toward zero); -1 when the
  // width is not an accepted code.
  int levelOfDefectWidth(double width) const;
};

inline constexpr int kFactorCount = doc::kRfriFactorCount;

// The twelve factors in tab order (also the order of the final calculation).
std::span<const RfriFactor, kFactorCount> Catalogue();
const RfriFactor& Factor(int index);

// The settings record of factor `index` as the catalogue gives it.
doc::RfriFactorSettings DefaultSettings(int index);
// Fills all twelve records with their defaults and sets the flag when it is
// not set yet.
void EnsureDefaults(doc::RfriSettings& settings);

}  // namespace rfri
