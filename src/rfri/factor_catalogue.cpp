/*
 * Holds the fixed catalogue of the twelve RFRI factors and the lookups over it. Each entry bundles
 * the texts, levels, width table and default settings that a factor page uses. Factor indexes the
 * table with bounds checking. The two level lookups map a typed keyword, or a defect width code,
 * to an index into the entry's levels. DefaultSettings and EnsureDefaults copy an entry's layer,
 * colour, grid file, title and influence into the document's per-factor settings.
 */
#include "rfri/factor_catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rfri {

namespace {

// The echo formats take the level as an int (%i); the shear rupture and joint separation entries
// use the assessment wording, all others the defect wording.
constexpr const char* kDefectEcho = "\nThe current defect level = %i";
constexpr const char* kAssessmentEcho = "\nThe current assessment level = %i";
// The fetch formats take a long (%ld) and differ only by a space before "th"; only the shear
// rupture and joint separation entries use the spaced one.
constexpr const char* kFetch = "\nCan not get %ldth object";
constexpr const char* kFetchSpaced = "\nCan not get %ld th object";

// Group box titles shared by the entries; the two adjustments fall under the measurement heading,
// the ground water entry under the moisture one.
constexpr const char* kGeologic = "Geologic Factors";
constexpr const char* kMining = "Mining Induced Failures";
constexpr const char* kProfile = "Roof Profile";
constexpr const char* kMoisture = "Moisture Factor";
constexpr const char* kMeasured = "Measurement-Based Adjustments";

// One value per level, in level order: the five-level area factors pair these with levels 1..5,
// and the three-level ones with 1, 3 and 5.
const std::vector<double> kFiveAreaDistances = {0, 20, 30, 40, 50};
const std::vector<double> kThreeAreaDistances = {0, 20, 50};
const std::vector<int> kOneToFive = {1, 2, 3, 4, 5};
const std::vector<int> kOneThreeFive = {1, 3, 5};
// Indexed by defect width code 0..5; each entry is the level index that width selects, or -1 for
// none. Five levels: width 3 gives index 2, level 3. Three levels ({1, 3, 5}): width 2 gives index
// 0, level 1; width 3 gives index 1, level 3; width 5 gives index 2, level 5.
constexpr std::array<int, 6> kFiveLevelWidths = {-1, 0, 1, 2, 3, 4};   // w - 1
constexpr std::array<int, 6> kThreeLevelWidths = {-1, 0, 0, 1, 1, 2};  // (w - 1) / 2

// Entry order is the catalogue order that CombineFactor's indices rely on. Entries 0..9 are Line
// or Area rating factors, and 10 and 11 are the only Adjustment entries. In the adjustments the
// levels are the adjustment values themselves (e.g. -5, 0, 25). Their width tables still point
// into those levels by index, so a code choosing index 0 gives -5. The two level lists that hold a
// count must match their item texts one for one.
const std::array<RfriFactor, kFactorCount> kCatalogue = {{
    {"dlg_RFRI_AngDisc", "Angular Discontinuities", "RFRI_AngDisc", 1, "RFRI_AngDisc.grd",
     "Angular Discontinuities", FactorKind::Line, {2, 3, 4, 5}, 1,
     {"(2) One Strong Contact", "(3) One Weak Contact", "(4) Multiple Strong Contacts",
      "(5) Multiple Weak Contacts"},
     {20, 30, 40, 50}, "2 3 4 5",
     "\nChange defect level [2/3/4/5] or\nSelect first point of the Angular Discontinuity:", kDefectEcho,
     {2, 3, 4, 5}, {-1, -1, 0, 1, 2, 3}, "Angular Discontinuity Griding...",
     "Angular Discontinuitues values will be saved to < %s >", kFetch, true, 1, 3.0, kGeologic,
     "Angular Discontinuities", "\nA default file was created for the Angular Discontinuity"},
    {"dlg_RFRI_JointFreq", "Joint Frequency", "RFRI_JointFreq", 2, "RFRI_JointFreq.grd", "Joint Frequencies",
     FactorKind::Area, kOneToFive, 2,
     {"(1) None", "(2) Widely Spaced (>3 ft)", "(3) Unknown", "(4) Moderately Spaced (1-3 ft)",
      "(5) Closely Spaced (<1ft)"},
     kFiveAreaDistances, "1 2 3 4 5",
     "\nChange defect level [1/2/3/4/5] or\nSelect first point of the Joint Frequency Area:", kDefectEcho,
     kOneToFive, kFiveLevelWidths, "Joint Frequency Griding...", "Joint Frequency values will be saved to < %s >",
     kFetch, true, 1, 3.0, kGeologic, "Joint Frequency", "\nA default file was created for the Joint Frequency"},
    {"dlg_RFRI_StrataStrength", "Strata Strength", "RFRI_StrataStrength", 3, "RFRI_StrataStrength.grd",
     "Strata Strength", FactorKind::Area, kOneToFive, 2,
     {"(1) Massive (>3 ft layers)", "(2) Med. Layers (1-3 ft), Strong Bedding Contacts",
      "(3) Med. Layers (1-3 ft), Weak Bedding Contacts, or Unknown",
      "(4) Thin Layers (<1 ft), Strong Bedding Contacts", "(5) Thin Layers (<1 ft), Weak Bedding Contacts"},
     kFiveAreaDistances, "1 2 3 4 5",
     "\nChange defect level [1/2/3/4/5] or\nSelect first point of the Strata Strength Area:", kDefectEcho,
     kOneToFive, kFiveLevelWidths, "Strata Strength Griding...", "Strata Strength values will be saved to < %s >",
     kFetch, true, 1, 3.0, kGeologic, "Strata Strength", "\nA default file was created for the Strata Strength"},
    {"dlg_RFRI_ShearRupt", "Shear Rupture Surfaces", "RFRI_ShearRupt", 4, "RFRI_ShearRupt.grd",
     "Shear Rupture Surfaces", FactorKind::Line, {3, 5}, 1,
     {"(3) Small Shear (cutter < 3 ft)", "(5) Large Shear (cutter > 3ft)"}, {30, 50}, "3 5",
     "\nChange defect level [3/5] or\nSelect first point of the Shear Rupture Surface:", kAssessmentEcho, {3, 5},
     {-1, -1, -1, 0, 0, 1}, "Shear Rupture Surface Griding...",
     "Shear Rupture Surface values will be saved to < %s >", kFetchSpaced, false, 2, 3.0, kMining,
     "Shear Rupture Surfaces", "\nA default file was created for the Shear Rupture Surface"},
    {"dlg_RFRI_JointSep", "Joint Separations", "RFRI_JointSep", 5, "RFRI_JointSep.grd", "Joint Separations",
     FactorKind::Line, {5}, 0, {"(5) Noticeable or Measureable"}, {50}, "5",
     "\nChange defect level [5] or\nSelect first point of the Joint Separation:", kAssessmentEcho, {5},
     {-1, -1, -1, -1, -1, 0}, "Joint Separation Griding...", "Joint Separation values will be saved to < %s >",
     kFetchSpaced, false, 2, 3.0, kMining, "Joint Separation",
     "\nA default file was created for the Joint Separation"},
    {"dlg_RFRI_StrataShift", "Strata Shift", "RFRI_StrataShift", 6, "RFRI_StrataShift.grd", "Strata Shift",
     FactorKind::Area, kOneThreeFive, 1,
     {"(1) None", "(3) < 1 in of Offset, Partial Drillhole Offset, or Unknown",
      "(5) > 1 in of Offset, Complete Drillhole Offset"},
     kThreeAreaDistances, "1 3 5", "\nChange defect level [1/3/5] or\nSelect first point of the Strata Shift Area:",
     kDefectEcho, kOneThreeFive, kThreeLevelWidths, "Strata Shift Griding...",
     "Strata Shift values will be saved to < %s >", kFetch, true, 2, 3.0, kMining, "Lateral Strata Shifting",
     "\nA default file was created for the Strata Shifting"},
    {"dlg_RFRI_StrataSep", "Strata Separation", "RFRI_StrataSep", 30, "RFRI_StrataSep.grd", "Strata Separation",
     FactorKind::Area, kOneThreeFive, 1,
     {"(1) None", "(3) Slight (Barely Detectable), or Unknown", "(5) Significant (> 0.2 in)"},
     kThreeAreaDistances, "1 3 5",
     "\nChange defect level [1/3/5] or\nSelect first point of the Strata Separation Area:", kDefectEcho,
     kOneThreeFive, kThreeLevelWidths, "Strata Separation Griding...",
     "Strata Separation values will be saved to < %s >", kFetch, true, 2, 3.0, kMining,
     "Vertical Strata Separation", "\nA default file was created for the Strata Separation"},
    {"dlg_RFRI_RockDebris", "Rock Debris", "RFRI_RockDebris", 60, "RFRI_RockDebris.grd", "Rock Debris",
     FactorKind::Area, kOneToFive, 2,
     {"(1) None", "(2) Slight (Widely Spaced)", "(3) Unknown", "(4) Moderate", "(5) Significant (Continuous)"},
     kFiveAreaDistances, "1 2 3 4 5",
     "\nChange defect level [1/2/3/4/5] or\nSelect first point of the Rock Debris Area:", kDefectEcho, kOneToFive,
     kFiveLevelWidths, "Rock Debris Griding...", "Rock Debris values will be saved to < %s >", kFetch, true, 2,
     3.0, kProfile, "Roof Rock Debris", "\nA default file was created for the Rock Debris"},
    {"dlg_RFRI_RoofShape", "Roof Shape", "RFRI_RoofShape", 94, "RFRI_RoofShape.grd", "Roof Shape",
     FactorKind::Area, kOneThreeFive, 1, {"(1) Smooth", "(3) Intermediate, or Unknown", "(5) Rough"},
     kThreeAreaDistances, "1 3 5", "\nChange defect level [1/3/5] or\nSelect first point of the Roof Shape Area:",
     kDefectEcho, kOneThreeFive, kThreeLevelWidths, "Roof Shape Griding...",
     "Roof Shape values will be saved to < %s >", kFetch, true, 1, 3.0, kProfile, "Roof Shape",
     "\nA default file was created for the Roof Shape"},
    {"dlg_RFRI_Water", "Ground Water", "RFRI_Water", 140, "RFRI_Water.grd", "Ground Water", FactorKind::Area,
     kOneToFive, 2, {"(1) None", "(2) Damp Roof", "(3) Unknown", "(4) Drippers", "(5) Steady Flow"},
     kFiveAreaDistances, "1 2 3 4 5",
     "\nChange defect level [1/2/3/4/5] or\nSelect first point of the Ground Water Area:", kDefectEcho, kOneToFive,
     kFiveLevelWidths, "Ground Water Griding...", "Ground Water values will be saved to < %s >", kFetch, true, 1,
     3.0, kMoisture, "Ground Water Inflow", "\nA default file was created for the Ground Water"},
    {"dlg_RFRI_Seismic", "Seismic Activity", "RFRI_Seismic", 192, "RFRI_Seismic.grd", "Seismic Activity",
     FactorKind::Adjustment, {-5, 0, 25}, 1,
     {"(-5) No Microseismic Clustering", "(0) Unknown", "(25) MicroSeismic Clustering"}, kThreeAreaDistances,
     "-5 0 25", "\nChange defect level [-5/0/25] or\nSelect first point of the Seismic Activity Area:",
     kDefectEcho, {1, 3, 5}, kThreeLevelWidths, "Seismic Activity Griding...",
     "Seismic Activity values will be saved to < %s >", kFetch, true, 0, 0.0, kMeasured,
     "MicroSeismic Activity Adjustment", "\nA default file was created for the Seismic"},
    {"dlg_RFRI_RoofDefRate", "Roof Def. Rate", "RFRI_RoofDefRate", 200, "RFRI_RoofDefRate.grd", "Roof Def. Rate",
     FactorKind::Adjustment, {-5, 0, 15, 30}, 1,
     {"(-5) No Roof Deflection Movement", "(0) Unknown", "(15) Constant Deflection",
      "(30) Accelerating Deflection"},
     {0, 20, 30, 50}, "-5 0 15 30",
     "\nChange defect level [-5/0/15/30] or\nSelect first point of the Roof Deformation Rate Area:", kDefectEcho,
     {1, 2, 3, 5}, {-1, 0, 1, 2, -1, 3}, "Roof Deformation Rate Griding...",
     "Roof Deformation Rate values will be saved to < %s >", kFetch, true, 0, 0.0, kMeasured,
     "Roof Deformation Rate Adjustment", "\nA default file was created for the Roof Deformation Rate"},
}};

}  // namespace

// A fixed-extent view over the static table; it stays valid for the whole run.
std::span<const RfriFactor, kFactorCount> Catalogue() { return kCatalogue; }

// at() throws std::out_of_range for any index outside 0..11; a negative index is converted to a
// huge size_t and fails the same way.
const RfriFactor& Factor(int index) { return kCatalogue.at(static_cast<size_t>(index)); }

int RfriFactor::levelOfKeyword(const std::string& keyword) const {
  char* end = nullptr;
  // strtol in base 10 skips leading whitespace and accepts a sign, so "-5" and "+25" both parse.
  const long k = std::strtol(keyword.c_str(), &end, 10);
  // Rejects a keyword with no digits consumed (an empty string included) and one with trailing
  // text such as "3x".
  if (end == keyword.c_str() || *end != '\0') return -1;
  // The long is narrowed to int and searched for among the levels. On Shear Rupture ({3, 5}) "5"
  // gives index 1, while "4" is not a level and gives -1.
  const auto it = std::find(levels.begin(), levels.end(), static_cast<int>(k));
  return it == levels.end() ? -1 : static_cast<int>(it - levels.begin());
}

int RfriFactor::levelOfDefectWidth(double width) const {
  // NaN and infinities give -1 before they can reach the truncation and the cast.
  if (!std::isfinite(width)) return -1;
  // Fractions are dropped, so 2.7 counts as code 2; values between -1 and 0 truncate to zero and
  // read entry 0.
  const double w = std::trunc(width);
  if (w < 0 || w > kMaxWidthCode) return -1;
  // levelOfWidth is indexed by the code, so it needs kMaxWidthCode + 1 entries. On Roof Def. Rate
  // ({-1, 0, 1, 2, -1, 3} over levels {-5, 0, 15, 30}), code 5 gives index 3 (level 30), and code
  // 4 gives -1.
  return levelOfWidth[static_cast<size_t>(w)];
}

// Settings start at the entry's default level index with decay off; an index outside 0..11 throws
// from Factor.
doc::RfriFactorSettings DefaultSettings(int index) {
  const RfriFactor& f = Factor(index);
  doc::RfriFactorSettings s;
  s.levelIndex = f.defaultLevel;
  s.layer = f.layer;
  s.colour = f.colour;
  s.gridFile = f.gridFile;
  s.title = f.title;
  s.influence = f.influence;
  s.decay = false;
  return s;
}

// The initialised flag makes this a one-time fill: once it is set, later calls leave any changed
// settings alone. Before that, all twelve slots are overwritten together.
void EnsureDefaults(doc::RfriSettings& settings) {
  if (settings.initialised) return;
  for (int k = 0; k < kFactorCount; ++k) settings.factors[static_cast<size_t>(k)] = DefaultSettings(k);
  settings.initialised = 1;
}

}  // namespace rfri
