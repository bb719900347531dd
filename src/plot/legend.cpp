/*
 * Draws colour legends as stacks of solid-hatch bands, with break labels to their right. Helpers
 * turn two corners into an ordered Box, reject a box too thin to split, and cut it into equal
 * horizontal bands, one per class counted from the bottom. DrawLegend draws a CColorRainbow's
 * schema. GridLegendInBox draws a grid's classes into a given box, with optional cell shares.
 * DrawGridLegend wraps GridLegendInBox with the corner and percentage prompts and a loop that can
 * move or erase the result. Text height and the label column's offset are both a third of a band
 * height.
 */
#include "plot/legend.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "host/display.h"
#include "host/entities.h"
#include "host/feedback.h"
#include "host/geometry.h"
#include "host/prompts.h"
#include "host/sysvars.h"
#include "plot/region_entities.h"
#include "ui/dialog.h"

namespace plot {

namespace {

constexpr double kTextShare = 0.33;

struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  geom::Point2d first;  // the corner picked first
};

// The corners ordered into lower-left and upper-right, in world coordinates
// (this host's user coordinates are the world's).
Box orderedBox(geom::Point2d a, geom::Point2d b) {
  // first keeps the first corner as picked, not ordered; DrawGridLegend moves the legend relative
  // to it.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), a};
}

// Asks for the two corners; nothing when either is not given.
std::optional<Box> askBox() {
  const host::Input first = host::GetPoint("\nPick a Position Point:");
  if (first.status != host::InputStatus::Ok) return std::nullopt;
  const host::Input second = host::GetCorner("\nPick Another Corner Point:", first.point);
  if (second.status != host::InputStatus::Ok) return std::nullopt;
  return orderedBox(first.point.xy(), second.point.xy());
}

// Width is checked directly but height per class: a box 5 high with 1000 classes passes (0.005 per
// band), while one 1e-11 wide fails. Callers pass at least one class.
bool flat(const Box& box, int classes) {
  const double h = (box.y1 - box.y0) / classes;
  return std::fabs(box.x1 - box.x0) < 1e-10 || std::fabs(h) < 1e-10;
}

geom::PointList band(const Box& box, double h, int k) {
  // Band k spans y0 + k*h to y0 + (k+1)*h; with y0 = 0, h = 2 and k = 3 that is 6 to 8.
  const double lo = box.y0 + k * h, hi = box.y0 + (k + 1) * h;
  return {{box.x0, lo}, {box.x1, lo}, {box.x1, hi}, {box.x0, hi}};
}

// Moves the legend's entities (hatches and texts) by `d`.
void moveEntities(const std::vector<host::ObjectId>& ids, geom::Point2d d) {
  for (host::ObjectId id : ids) host::MoveEntity(id, d);
  host::RefreshDisplay();
}

}  // namespace

std::string DistanceText(double value, int precision) {
  // A negative precision takes LUPREC, and the result is clamped to 0..8 places; 12 becomes 8, and
  // 3.14159 with 2 places gives 3.14.
  if (precision < 0) precision = host::GetSysVarInt("LUPREC");
  precision = std::clamp(precision, 0, 8);
  return base::cformat("%.*f", precision, value);
}

std::vector<host::ObjectId> DrawLegend(grid::CColorRainbow& rainbow, int precision) {
  const std::vector<grid::ColourBreak> schema = rainbow.Schema();
  // n classes need n+1 breaks. Each band is labelled at its lower edge with its lower break, and a
  // last label at the top carries the final break.
  const int n = static_cast<int>(schema.size()) - 1;
  if (n < 1) return {};
  const std::optional<Box> box = askBox();
  if (!box) return {};
  if (flat(*box, n)) {
    host::print("\nInvalid point pair!");
    return {};
  }
  const double h = (box->y1 - box->y0) / n;
  // Labels start a third of a band right of the box; with h = 3 they sit 1 unit to the right and
  // are 1 unit tall.
  const double textX = box->x1 + kTextShare * h;
  std::vector<host::ObjectId> ids;
  auto keep = [&](host::ObjectId id) {
    if (id != host::kNullId) ids.push_back(id);
  };
  for (int k = 0; k < n; ++k) {
    const grid::ColourBreak& pair = schema[static_cast<size_t>(k)];
    keep(host::CreateSolidHatch(band(*box, h, k), static_cast<int>(pair.colour)));
    keep(AddText({textX, box->y0 + k * h}, kTextShare * h, DistanceText(pair.breakValue, precision), {}));
  }
  keep(AddText({textX, box->y0 + n * h}, kTextShare * h, DistanceText(schema.back().breakValue, precision), {}));
  host::CreateGroup("TORV Lengend", ids);
  host::RefreshDisplay();
  return ids;
}

std::vector<host::ObjectId> GridLegendInBox(grid::myGrid& g, geom::Point2d a, geom::Point2d b, bool percentages,
                                            const std::string& layer, std::string* error) {
  auto fail = [&](const char* text) {
    if (error) *error = text;
    return std::vector<host::ObjectId>{};
  };
  if (!g.IsDefined()) return fail("Grid is not defined!");
  const int n = g.ColourClassCount();
  if (n < 1) return fail("Invalid grid color group definition!");
  const Box box = orderedBox(a, b);
  if (flat(box, n)) return fail("Invalid point pair!");
  const double h = (box.y1 - box.y0) / n;
  const double textX = box.x1 + kTextShare * h;

  // share stays all zero unless percentages are asked for.
  std::vector<double> share(static_cast<size_t>(n), 0.0);
  if (percentages) {
    std::vector<long long> count(static_cast<size_t>(n), 0);
    long long total = 0;
    std::string text;
    for (int i = 0; i < g.CountX(); ++i)
      for (int j = 0; j < g.CountY(); ++j) {
        g.ValueAsText(i, j, text);
        // Cells whose text is "N" are skipped as having no data. A value whose class lies outside
        // 0..n-1 still counts in total but in no class, so the shares can sum to less than 1.
        if (text == "N") continue;
        ++total;
        const int k = g.ClassOfValue(g.Value(i, j));
        if (k >= 0 && k < n) ++count[static_cast<size_t>(k)];
      }
    // The total > 0 test avoids dividing by zero when no cell holds data, which leaves every share
    // at 0.
    for (int k = 0; k < n && total > 0; ++k)
      share[static_cast<size_t>(k)] = static_cast<double>(count[static_cast<size_t>(k)]) / static_cast<double>(total);
  }

  std::vector<host::ObjectId> ids;
  auto keep = [&](host::ObjectId id) {
    if (id != host::kNullId) ids.push_back(id);
  };
  for (int k = 0; k < n; ++k) {
    keep(host::CreateSolidHatch(band(box, h, k), g.ColourOfClass(k), layer));
    keep(AddText({textX, box.y0 + k * h}, kTextShare * h, DistanceText(g.BreakValue(k), -1), layer));
    // The share is written halfway up its band with no decimals; a share of 0.256 shows as 26%.
    if (percentages)
      keep(AddText({textX, box.y0 + (k + 0.5) * h}, kTextShare * h,
                   base::cformat("%0.f%%", share[static_cast<size_t>(k)] * 100.0), layer));
  }
  keep(AddText({textX, box.y0 + n * h}, kTextShare * h, DistanceText(g.BreakValue(n), -1), layer));
  // Cells without data are in no class and no share: say how many, under
  // the legend.
  if (const int noData = g.NoDataCount(); noData > 0)
    keep(AddText({box.x0, box.y0 - 2.0 * kTextShare * h}, kTextShare * h,
                 base::cformat("No data: %d cell%s", noData, noData == 1 ? "" : "s"), layer));
  host::RefreshDisplay();
  return ids;
}

std::vector<host::ObjectId> DrawGridLegend(grid::myGrid& g, const GridLegendOptions& options) {
  // Messages are dropped when the caller gives no log.
  auto log = [&](const std::string& text) {
    if (options.log) options.log(text);
  };
  if (!g.IsDefined()) {
    log("Grid is not defined!");
    return {};
  }
  if (g.ColourClassCount() < 1) {
    log("Invalid grid color group definition!");
    return {};
  }
  // The dialog is hidden before the picks, and every path through the prompts below leads back to
  // showing it again.
  if (options.dialog) host::ShowDialogForPick(*options.dialog, true);
  std::vector<host::ObjectId> ids;
  bool kept = false;
  // The prompts run in a lambda called at once, so each early return still reaches the grouping
  // and the reshowing of the dialog.
  [&] {
    const std::optional<Box> box = askBox();
    if (!box) return;
    // The box is checked here because GridLegendInBox gets no error string, so a bad box is
    // reported before the percentage question.
    if (flat(*box, g.ColourClassCount())) {
      log("Invalid point pair!");
      return;
    }
    const host::Input answer = host::GetKword("\nCompute Group Percentage? [No/<Yes>]:", "Yes No");
    if (answer.status == host::InputStatus::Cancel) return;
    // Percentages are on unless the keyword No is given; Enter counts as Yes, and cancel draws
    // nothing.
    const bool percentages = !(answer.status == host::InputStatus::Keyword && answer.text == "No");
    ids = GridLegendInBox(g, {box->x0, box->y0}, {box->x1, box->y1}, percentages, options.layer);
    kept = true;
    // base tracks where the first picked corner now lies after any moves.
    geom::Point2d base = box->first;
    for (;;) {
      const host::Input option = host::GetKword("\nEnter an Option [Move/Delete/<Ok>]:", "Move Delete Ok");
      if (option.status == host::InputStatus::Keyword && option.text == "Move") {
        // The legend's box as it stands, relative to the base point.
        const geom::Point2d lo = geom::Point2d{box->x0, box->y0} + (base - box->first);
        const geom::Point2d hi = geom::Point2d{box->x1, box->y1} + (base - box->first);
        const geom::PointList outline = {lo - base, {hi.x - base.x, lo.y - base.y}, hi - base,
                                         {lo.x - base.x, hi.y - base.y}};
        const host::Input to = host::Drag("\nNew position:", {base.x, base.y, 0.0}, outline);
        // A cancelled drag leaves the legend in place and asks for an option again.
        if (to.status != host::InputStatus::Ok) continue;
        moveEntities(ids, to.point.xy() - base);
        base = to.point.xy();
        continue;
      }
      // Delete erases the legend and ends with no ids; Ok, Enter or any other input ends the loop
      // and keeps it.
      if (option.status == host::InputStatus::Keyword && option.text == "Delete") {
        host::EraseEntities(ids, true);
        ids.clear();
        kept = false;
      }
      return;
    }
  }();
  // Only a legend still kept and not empty is grouped, and the group's name is logged when
  // CreateGroup returns one.
  if (kept && options.makeGroup && !ids.empty()) {
    const std::string name = host::CreateGroup("TORV Grid Lengend", ids);
    if (!name.empty()) log(name + " is created!");
  }
  if (options.dialog) host::ShowDialogForPick(*options.dialog, false);
  return ids;
}

}  // namespace plot
