/*
 * Creates, checks and deletes the closed boundary polylines on the working layer that the
 * area-factor build reads. Each tool hides the main dialog, works in the drawing through picks and
 * prompts, then shows the dialog again. The tools that create collect the new ids and hand them to
 * confirmNew, which keeps or erases them all at once. The influence range is read from the range
 * text on each use; a range above kZero turns lines into bands through bandBoundary, or offsets
 * picked areas. The layer list's selection is mirrored into the comma-joined layers_ string that
 * serves as the selection filter.
 */
#include "gridding/bound_tab.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/text.h"
#include "doc/base_grid.h"
#include "geom/offset.h"
#include "gridding/grid_build_page.h"
#include "gridding/pro_main_tab.h"
#include "host/curves.h"
#include "host/display.h"
#include "host/entities.h"
#include "host/feedback.h"
#include "host/geometry.h"
#include "host/layers.h"
#include "host/prompts.h"
#include "host/selection.h"
#include "host/sysvars.h"

namespace gridding {

namespace {

// The selection filter takes both lightweight and old-style polylines.
constexpr const char* kPolylineTypes = "LWPOLYLINE,POLYLINE";

// A closed polyline through `points` on the working layer.
host::ObjectId addBoundary(const geom::PointList& points) {
  // Created closed with zero width. It is moved to the working layer only when creation succeeded;
  // kNullId is passed back so callers can drop it.
  const host::ObjectId id = host::CreatePolyline(points, true, 0.0, host::kByLayer);
  if (id != host::kNullId) host::SetEntityColourAndLayer(id, host::kByLayer, host::kWorkingLayer);
  return id;
}

bool isPolyline(host::ObjectId id) {
  const std::string type = host::EntityTypeName(id);
  return type == "LWPOLYLINE" || type == "POLYLINE";
}

// Picks entities at `prompt` until the person cancels or presses Enter on
// an empty pick; a pick that hits nothing asks again.
template <class OnPick>
void pickLoop(const char* prompt, OnPick onPick) {
  for (;;) {
    const host::EntityPick pick = host::EntSel(prompt);
    // Any status but Ok (cancel, or Enter on nothing) ends the loop; picking empty space asks
    // again.
    if (pick.status != host::InputStatus::Ok) break;
    if (pick.id == host::kNullId) continue;
    onPick(pick.id);
  }
}

}  // namespace

geom::PointList bandBoundary(const geom::PointList& vertices, bool closed, double range) {
  // Fewer than two vertices give no line to offset.
  if (vertices.size() < 2) return {};
  const std::vector<geom::OffsetCurve> plus = geom::getOffsetCurves(vertices, closed, range);
  const std::vector<geom::OffsetCurve> minus = geom::getOffsetCurves(vertices, closed, -range);
  geom::PointList out;
  // A side counts only when its offset gives exactly one curve. For example, a two-point open line
  // at range 5 gives two parallel segments, joined into four vertices: the + segment forward, then
  // the − segment backward, so the implied closing edge returns to the start without crossing.
  if (plus.size() == 1 && minus.size() == 1) {
    out = plus.front().points;
    // For a closed line the repeated first vertices link the two rings by the edge between their
    // first vertices, walked out here and back by the closing edge.
    if (plus.front().closed && !out.empty()) out.push_back(out.front());
    const geom::PointList& back = minus.front().points;
    if (minus.front().closed && !back.empty()) out.push_back(back.front());
    out.insert(out.end(), back.rbegin(), back.rend());
  } else if (plus.size() == 1) {
    out = plus.front().points;
  } else if (minus.size() == 1) {
    out = minus.front().points;
  }
  // Under three vertices nothing is enclosed, so the answer is empty.
  if (out.size() < 3) return {};
  return out;
}

CBoundTab::CBoundTab() {
  rangeEdit_ = &addEdit("Influence Range :");
  // Leaving the field stores the text at once, so range() sees the typed value.
  rangeEdit_->onFieldLeft = [this] { updateData(true); };
  addButton("< &Range").onClick = [this] { PickRange(); };

  beginGroup("Layers");
  layerList_ = &addListBox("", {.multiSelect = true, .sorted = true});
  layerList_->onSelChange = [this] { layerSelectionChanged(); };
  layerEdit_ = &addEdit("Selected layers:");
  layerEdit_->readOnly = true;
  addButton("Pick a layer").onClick = [this] { pickLayer(); };
  endGroup();

  addButton("< Create from Polylines in Layer ").onClick = [this] { CreateFromLayers(); };
  addButton("< Create from Center Lines").onClick = [this] { CreateFromCenterLines(); };
  addButton("< Create from Area Boundary").onClick = [this] { CreateFromAreaBoundary(); };
  addButton("< Check Boundaries").onClick = [this] { CheckBoundaries(); };
  addButton("< Delete Boundaries").onClick = [this] { DeleteBoundaries(); };
}

void CBoundTab::onInitPage() {
  // The influence range starts as the grid's cell width in X.
  if (CProMainTab* frame = mainTab()) rangeText_ = frame->GridDefinition().widthX;
  // The layer list is refilled each time the page opens.
  host::FillLayerList(*layerList_);
  updateData(false);
}

void CBoundTab::doDataExchange(ui::DataExchange& dx) {
  dx.text(*rangeEdit_, rangeText_);
  dx.text(*layerEdit_, layers_);
}

// The range is the leading number of the stored text, read afresh on every call.
double CBoundTab::range() const { return base::leadingReal(rangeText_); }

void CBoundTab::hide() {
  if (CProMainTab* frame = mainTab()) frame->HideMainDialog();
}

void CBoundTab::show() {
  if (CProMainTab* frame = mainTab()) frame->RestoreMainDialog(true);
}

// ---- Layers ----

void CBoundTab::layerSelectionChanged() {
  std::string joined;
  // The selected names are joined by commas with no spaces, for example A,B.
  for (const std::string& name : layerList_->selectedTexts()) joined += (joined.empty() ? "" : ",") + name;
  layers_ = joined;
  layerEdit_->text = layers_;
}

void CBoundTab::pickLayer() {
  // The dialog is hidden during the drawing pick; layers_ is then rebuilt from the list's
  // selection.
  hide();
  pickLayersInto(*layerList_);
  show();
  layerSelectionChanged();
}

// ---- Range ----

void CBoundTab::PickRange() {
  hide();
  const host::Input in = host::GetDist("\nOffset Distance:");
  if (in.status == host::InputStatus::Ok) {
    // As the host's decimal conversion shows it at the drawing's precision.
    rangeText_ = base::cformat("%.15g", base::leadingReal(realToText(in.value)));
    rangeEdit_->text = rangeText_;
  }
  show();
}

// ---- Creating boundaries ----

void CBoundTab::confirmNew(std::vector<host::ObjectId>& made, const std::string& lead) {
  // Yes keeps the boundaries and removes their highlight. Any other answer, Cancel included,
  // erases them and empties made.
  host::HighlightIds(made, true);
  const std::string question =
      lead + base::cformat("Total %ld new boundary polylines will be created in drawing!", static_cast<long>(made.size()));
  if (host::AskYesNo(question, true) == host::kIdYes) {
    host::HighlightIds(made, false);
  } else {
    host::EraseEntities(made, false);
    made.clear();
  }
  host::RedrawAndRefresh();
}

void CBoundTab::CreateFromLayers() {
  if (!updateData(true)) return;
  // An empty layers_ means nothing is selected, so focus goes to the list.
  if (layers_.empty()) {
    host::messageBox("No specified layer!");
    gotoControl(*layerList_);
    return;
  }
  hide();
  // The working layer must exist before boundaries are put on it.
  host::EnsureWorkingLayer();
  host::SelectionSet selection;
  const int count = host::SelectAllOnLayers(selection, layers_, kPolylineTypes);
  if (count == 0) {
    host::messageBox(base::cformat("No Polyline objects were in Layers < %s > !", layers_.c_str()));
    show();
    return;
  }
  const double r = range();
  std::vector<host::ObjectId> made;
  // With no range, the first open polyline met prompts once. Yes copies every later open one and
  // No skips them. Cancel stops the loop, and what was made so far still goes to confirmNew.
  enum { kAsk, kCopyOpen, kSkipOpen } openRule = kAsk;
  for (host::ObjectId id : selection) {
    const geom::PointList vertices = host::CurveVertices(id);
    // A range above kZero in size bands every polyline, open or closed, and never asks; a failed
    // band is just skipped.
    if (std::abs(r) > geom::kZero) {
      const geom::PointList band = bandBoundary(vertices, host::IsClosedCurve(id), r);
      if (!band.empty()) made.push_back(addBoundary(band));
      continue;
    }
    if (!host::IsClosedCurve(id)) {
      if (openRule == kAsk) {
        host::DrawTempPolyline(vertices, 6, false);
        const int answer = host::AskYesNo("Create boundaries from open polylines?", true);
        if (answer == host::kIdCancel) break;
        openRule = answer == host::kIdYes ? kCopyOpen : kSkipOpen;
      }
      if (openRule == kSkipOpen) continue;
    }
    // Polylines with fewer than two vertices are dropped.
    if (vertices.size() >= 2) made.push_back(addBoundary(vertices));
  }
  // Failed creations (kNullId) are removed before the count is shown.
  std::erase(made, host::kNullId);
  confirmNew(made, base::cformat("%ld polylines are in layers < %s >.\n", static_cast<long>(count), layers_.c_str()));
  show();
}

void CBoundTab::CreateFromCenterLines() {
  if (!updateData(true)) return;
  const double r = range();
  // A zero range would give a band of no width.
  if (std::abs(r) < geom::kZero) {
    host::messageBox("Range should not be zero!");
    gotoControl(*rangeEdit_);
    return;
  }
  hide();
  host::EnsureWorkingLayer();
  host::print("\nMake a closed area around a center polylines:");
  std::vector<host::ObjectId> made;
  pickLoop("\nSelect a center polyline:", [&](host::ObjectId id) {
    const geom::PointList band = bandBoundary(host::CurveVertices(id), host::IsClosedCurve(id), r);
    // An empty band is never created; the pick loop carries on with the next pick.
    const host::ObjectId made1 = band.empty() ? host::kNullId : addBoundary(band);
    if (made1 == host::kNullId) {
      host::print("\n No boundary is created for this center line!");
      return;
    }
    made.push_back(made1);
    // Each boundary is highlighted as soon as it is made, so earlier ones stay visible during
    // later picks.
    host::HighlightIds({made1}, true);
  });
  confirmNew(made, {});
  show();
}

void CBoundTab::CreateFromAreaBoundary() {
  if (!updateData(true)) return;
  // Here the range may be zero or negative; a negative value goes to OffsetPolygon as it is.
  const double r = range();
  hide();
  host::EnsureWorkingLayer();
  std::vector<host::ObjectId> made;
  pickLoop("\nSelect a Closed Polyline:", [&](host::ObjectId id) {
    if (!isPolyline(id)) {
      host::print("\nNot a polyline!");
      return;
    }
    if (!host::IsClosedCurve(id)) {
      host::print("\nNot a closed polyline!");
      return;
    }
    host::ObjectId copy = host::kNullId;
    // A range within kZero copies the area's vertices; otherwise the host offsets the polygon.
    if (std::abs(r) <= geom::kZero) {
      copy = addBoundary(host::CurveVertices(id));
    } else {
      host::Entity offset;
      // The offset entity joins model space and moves to the working layer only when it was
      // appended.
      if (host::OffsetPolygon(id, r, offset)) {
        copy = host::AppendToModelSpace(std::move(offset));
        if (copy != host::kNullId) host::SetEntityColourAndLayer(copy, host::kByLayer, host::kWorkingLayer);
      }
      if (copy == host::kNullId) {
        host::print("\n No boundary is created for this center line!");
        return;
      }
    }
    // Reached when a zero-range copy failed; there is nothing to keep.
    if (copy == host::kNullId) return;
    made.push_back(copy);
    host::HighlightIds({copy}, true);
  });
  confirmNew(made, {});
  show();
}

// ---- Checking and deleting ----

void CBoundTab::CheckBoundaries() {
  // The check only highlights. The GetString pause gives time to look before the highlight is
  // removed.
  hide();
  host::SelectionSet selection;
  const int count = host::SelectAllOnLayers(selection, host::kWorkingLayer, kPolylineTypes);
  if (count == 0) {
    host::messageBox(base::cformat("No Polyline objects were in Layers < %s > !", host::kWorkingLayer));
  } else {
    host::printf("\n%ld polylines are in layers < %s >.", static_cast<long>(count), host::kWorkingLayer);
    host::HighlightSelection(selection, true);
    host::GetString("\n <Enter> to continue ...");
    host::HighlightSelection(selection, false);
  }
  show();
  host::RedrawAndRefresh();
}

void CBoundTab::DeleteBoundaries() {
  host::SelectionSet members;
  // Counts entities of every type on the working layer, not just polylines.
  if (host::SelectAllOnLayers(members, host::kWorkingLayer) == 0) {
    host::messageBox("There are no objects in the working layers!");
    return;
  }
  hide();
  host::HighlightSelection(members, true);
  host::printf("\n%ld objects in the working layers < %s >", static_cast<long>(members.size()), host::kWorkingLayer);
  bool erasedAny = false;
  while (!members.empty()) {
    const host::EntityPick pick = host::EntSel(
        erasedAny ? "\n[<Select an object to delete>/All]:" : "\n[Select an object to delete:<All>]:", 0, "All");
    // Before any erase, Enter or the All keyword erases everything. After a single erase, Enter
    // ends the loop while All still erases the rest; cancel always ends it.
    const bool all = pick.status == host::InputStatus::Keyword ||
                     (pick.status == host::InputStatus::None && !erasedAny);
    if (all) {
      const long n = static_cast<long>(members.size());
      host::EraseEntities(members, false);
      members.clear();
      host::printf("\nAll %ld objects have been erased", n);
      break;
    }
    if (pick.status != host::InputStatus::Ok) break;
    const auto it = std::find(members.begin(), members.end(), pick.id);
    // Picks outside the working layer's set are ignored. The loop also ends once the set is empty.
    if (it == members.end()) continue;
    host::EraseEntity(pick.id);
    members.erase(it);
    erasedAny = true;
    host::print("\nSelected object has been erased!");
  }
  host::RefreshDisplay();
  // Whatever is left is unhighlighted before the dialog returns.
  host::HighlightSelection(members, false);
  show();
}

}  // namespace gridding
