/*
 * Runs the interactive grid cell editor on a working copy of a grid. CellEditor draws one marker
 * per cell plus a placeholder point, then loops on a drag prompt. Each pick or shape keyword
 * becomes a list of cells, which is merged into the selection or, in remove mode, taken out of it.
 * Enter assigns one value to the whole selection, recolours those markers and writes the value
 * into the copy; Enter with nothing selected leaves the loop. The selection is kept twice and in
 * step: the ordered list selection_ and the flags selected_, both indexed by key() in the same
 * order as markers_. EditGrid copies the working grid back only when run() reports acceptance, and
 * EditGridFile adds a load before and a save after.
 */
#include "utility/cell_editor.h"

#include <memory>
#include <vector>

#include "base/format.h"
#include "base/text.h"
#include "grid/cell_colour.h"
#include "host/cursor_drag.h"
#include "host/display.h"
#include "host/entities.h"
#include "host/feedback.h"
#include "host/prompts.h"
#include "host/selection.h"
#include "host/session.h"
#include "utility/cell_markers.h"
#include "utility/cell_picks.h"

namespace utility {

namespace {

// The colour the host draws rubber bands in to stand out on any background
// (its XOR colour).
constexpr int kComplementColour = -1;

// Keywords for the select prompt. The remove prompt's list below is the same without REMOVE, so
// Remove cannot be chosen again while cells are being removed.
constexpr const char* kSelectKeywords = "WINDOW,W CROSSING,C ALL,A FENCE,F WPOLYGON,WP CPOLYGON,CP REMOVE,R";
constexpr const char* kRemoveKeywords = "WINDOW,W CROSSING,C ALL,A FENCE,F WPOLYGON,WP CPOLYGON,CP";

// One run of the editor over a working copy of a grid.
class CellEditor {
 public:
  // All edits go to working_; the caller's grid is written only by EditGrid, and only after run()
  // answers true.
  explicit CellEditor(const grid::myGrid& source) { working_.CopyDefinition(source, true); }

  // Runs the editor; true when the person accepted changes.
  bool run();
  const grid::myGrid& working() const { return working_; }

 private:
  // Enter: the loop ended through Enter on an empty selection. Cancel: Esc at the selection
  // prompt.
  enum class Exit { Enter, Cancel };

  // Draws the markers; false when the break key stopped it.
  bool start();
  Exit selectLoop();
  void finish();

  // Points of a fence or polygon until Enter; empty when cancelled.
  geom::PointList collectPoints(const char* firstPrompt, const char* nextPrompt);
  CellList windowPicks(bool crossing);
  // Step 8: assign a value to the selection. False: leave the loop.
  bool enter();
  void merge(const CellList& picks);
  void highlightSelection(bool on);
  std::shared_ptr<const host::CursorGrid> cursorGrid();

  // Flat cell index i * nY + j, the order CreateCellMarkers returns its ids in, so
  // markers_[key(c)] is cell c's marker. For example, with nY = 5, cell (2, 3) gives 13. The
  // indices are cast to size_t before multiplying so the product is formed in size_t.
  size_t key(grid::CellIndex c) const {
    return static_cast<size_t>(c.i) * static_cast<size_t>(working_.CountY()) + static_cast<size_t>(c.j);
  }

  grid::myGrid working_;
  std::vector<host::ObjectId> markers_;  // cells at i * nY + j, then the placeholder point
  CellList selection_;
  std::vector<char> selected_;  // by key(): in selection_
  // Picks take cells out of the selection. Set only through Remove with a non-empty selection;
  // cleared on Enter and whenever the selection becomes empty.
  bool removeMode_ = false;
  // Set by the first assignment. It decides whether run() asks to accept, and whether enter()
  // still offers the mean as the default.
  bool modified_ = false;
  // Cached snapshot handed to the drag; enter() resets it after values change, and cursorGrid()
  // rebuilds it on the next prompt.
  std::shared_ptr<const host::CursorGrid> cursor_;
};

// Once start() has succeeded, finish() runs before the question, so the markers are erased on
// every path. At the acceptance prompt, plain Enter (None) counts as yes, matching the <YES>
// default. Esc, No or any other answer prints the no-changes message and answers false.
bool CellEditor::run() {
  // No markers were drawn (undefined grid or break key), so there is nothing for finish() to
  // erase.
  if (!start()) return false;
  const Exit exit = selectLoop();
  finish();
  // No question when nothing was assigned, or when the person pressed Esc at the selection prompt.
  if (!modified_ || exit == Exit::Cancel) return false;
  const host::Input in = host::GetKword("\nGrid values modified, accept the changes?<YES>:", "YES,Y NO,N");
  if (in.status == host::InputStatus::None ||
      (in.status == host::InputStatus::Keyword && base::iequals(in.text, "Yes")))
    return true;
  host::print("\nExit grid editor without changes.");
  return false;
}

bool CellEditor::start() {
  markers_ = CreateCellMarkers(working_);
  if (markers_.empty()) return false;
  // The host's drag needs a non-empty selection set; this point is it.
  markers_.push_back(host::CreatePoint({0.0, 0.0, 0.0}, 256));
  // One flag per cell, nX * nY in all, all cleared; index it only through key().
  selected_.assign(static_cast<size_t>(working_.CountX()) * static_cast<size_t>(working_.CountY()), 0);
  return true;
}

// Unhighlights the selection, then erases all of markers_, the placeholder point included.
void CellEditor::finish() {
  highlightSelection(false);
  host::EraseEntities(markers_, true);
  markers_.clear();
}

// Builds the snapshot lazily from working_, with values pushed i outer and j inner, the same order
// as key(). selected_.size() equals nX * nY, so the reserve is exact.
std::shared_ptr<const host::CursorGrid> CellEditor::cursorGrid() {
  if (cursor_) return cursor_;
  auto c = std::make_shared<host::CursorGrid>();
  c->origin = working_.Origin().xy();
  c->stepX = working_.StepX().xy();
  c->stepY = working_.StepY().xy();
  c->nX = working_.CountX();
  c->nY = working_.CountY();
  c->values.reserve(selected_.size());
  for (int i = 0; i < c->nX; ++i)
    for (int j = 0; j < c->nY; ++j) c->values.push_back(working_.Value(i, j));
  cursor_ = std::move(c);
  return cursor_;
}

CellEditor::Exit CellEditor::selectLoop() {
  for (;;) {
    // Once the selection has been emptied, remove mode ends and the prompt offers the select
    // keywords again.
    if (removeMode_ && selection_.empty()) removeMode_ = false;
    const host::Input in =
        removeMode_
            ? host::DragWithCursor("\nRemove Grid Cells[Window/Crossing/ALL/Fence/WPolygon/CPolygon]:", kRemoveKeywords,
                                   cursorGrid())
            : host::DragWithCursor("\nSelect Grid Cells[Window/Crossing/ALL/Fence/WPolygon/CPolygon/Remove]:",
                                   kSelectKeywords, cursorGrid());
    host::RedrawAndRefresh();

    CellList picks;
    switch (in.status) {
      // Esc ends the loop at once; the selection is not cleared here, and finish() removes the
      // highlight.
      case host::InputStatus::Cancel: return Exit::Cancel;
      case host::InputStatus::None:
        // enter() answers false only on Enter with an empty selection outside remove mode.
        if (!enter()) return Exit::Enter;
        continue;
      case host::InputStatus::Ok: {
        int i = 0, j = 0;
        // CellFromPoint reports a negative index for a point off the grid; that pass then prints
        // the message and merges nothing.
        working_.CellFromPoint(in.point.xy(), i, j);
        if (i < 0 || j < 0) {
          host::printf("\nThe point is outside of the Grid<%f,%f>!", in.point.x, in.point.y);
          continue;
        }
        picks.push_back({i, j});
        break;
      }
      case host::InputStatus::Keyword: {
        const std::string& k = in.text;
        if (base::iequals(k, "Window") || base::iequals(k, "Crossing")) {
          // Empty when either corner prompt is cancelled.
          picks = windowPicks(base::iequals(k, "Crossing"));
        } else if (base::iequals(k, "ALL")) {
          picks = pickAll(working_);
        } else if (base::iequals(k, "Fence")) {
          picks = pickFence(working_,
                            collectPoints("\nSpecify first fence point:", "\nPick next fence point or UNDO:"));
        } else if (base::iequals(k, "WPolygon") || base::iequals(k, "CPolygon")) {
          picks = pickPolygon(working_,
                              collectPoints("\nSpecify first polygon point:", "\nPick next polygon point or UNDO:"),
                              base::iequals(k, "CPolygon"));
        } else if (base::iequals(k, "Remove")) {
          // Remove only switches the mode; picks stays empty, so merge does nothing on this pass.
          if (!selection_.empty()) removeMode_ = true;
        }
        // Clears the temporary polylines that collectPoints drew while points were being picked.
        host::RedrawAndRefresh();
        break;
      }
    }
    // An empty picks list returns at once; the highlight call then shows the selection again
    // either way.
    merge(picks);
    highlightSelection(true);
  }
}

// Esc or a failed pick on either corner gives an empty list. pickWindow sorts the two corners
// itself.
CellList CellEditor::windowPicks(bool crossing) {
  const host::Input first = host::GetPoint("\nPick the first corner:");
  if (!first.ok()) return {};
  const host::Input second = host::GetCorner("Pick the oppsite corner:", first.point);
  if (!second.ok()) return {};
  return pickWindow(working_, first.point.xy(), second.point.xy(), crossing);
}

// Each point is appended and the list is redrawn as a temporary polyline. The keyword (only UNDO
// is offered) drops the last point. Enter returns the points gathered so far, and Esc returns an
// empty list, which the pick functions treat as picking nothing. From the second point on, the
// prompt rubber-bands from the last point at z 0. Any other status asks again.
geom::PointList CellEditor::collectPoints(const char* firstPrompt, const char* nextPrompt) {
  geom::PointList points;
  auto show = [&] {
    host::RedrawAndRefresh();
    host::DrawTempPolyline(points, kComplementColour, false);
  };
  for (;;) {
    const host::Input in = points.empty()
                               ? host::GetPoint(firstPrompt)
                               : host::GetPoint(nextPrompt, geom::Point3d{points.back().x, points.back().y, 0.0}, 0,
                                                "UNDO,U");
    if (in.status == host::InputStatus::Ok) {
      points.push_back(in.point.xy());
      show();
    } else if (in.status == host::InputStatus::Keyword) {
      if (!points.empty()) points.pop_back();
      show();
    } else if (in.status == host::InputStatus::None) {
      return points;
    } else if (in.status == host::InputStatus::Cancel) {
      return {};
    }
  }
}

// In remove mode, Enter only leaves remove mode and keeps the selection. Otherwise the mean is
// taken over the cells whose value can be read and holds data. For example, cells holding 2, 4 and
// no data give read = 2 and mean = 3.0. Ok takes the typed value and None takes the offered
// default; in both cases the value is assigned. Esc assigns nothing. In all three cases the
// selection is cleared afterwards.
bool CellEditor::enter() {
  if (removeMode_) {
    removeMode_ = false;
    return true;
  }
  if (selection_.empty()) return false;

  int read = 0;
  double sum = 0.0;
  for (const grid::CellIndex c : selection_) {
    double v = 0.0;
    if (working_.GetValue(c.i, c.j, v) && !grid::isNoData(v)) {
      sum += v;
      ++read;
    }
  }
  const double mean = read > 0 ? sum / read : 0.0;
  if (read > 0) host::printf("\nAverage value at the %d cells is: %f.", read, mean);
  double& value = EditorDefaultValue();
  // Only until the first assignment of this run does the mean replace the default; after that the
  // prompt offers the last value assigned, which EditorDefaultValue keeps for the session.
  if (!modified_) value = mean;
  const host::Input in = host::GetReal(
      base::cformat("\nChange %d selected cell values to <%f>:", static_cast<int>(selection_.size()), value));
  if (in.status == host::InputStatus::Ok) value = in.value;
  if (in.status == host::InputStatus::Ok || in.status == host::InputStatus::None) {
    modified_ = true;
    // The colour scale was set from the data range when the markers were drawn, so new values are
    // coloured on that same range.
    const int colour = MarkerColour(value);
    for (const grid::CellIndex c : selection_) {
      host::SetEntityColourAndLayer(markers_[key(c)], colour);
      working_.SetValue(c.i, c.j, value);
    }
    // Values changed, so the cached snapshot is out of date; the next cursorGrid() call rebuilds
    // it.
    cursor_.reset();
    host::printf("\n%d grid cells are assigned to %f.", static_cast<int>(selection_.size()), value);
  }
  highlightSelection(false);
  // Clears only the flags of the selected cells, which leaves selected_ all zero to match the now
  // empty selection_.
  for (const grid::CellIndex c : selection_) selected_[key(c)] = 0;
  selection_.clear();
  host::print("\nNew selection begins ...");
  return true;
}

// In add mode, cells not yet flagged are appended in pick order; a cell listed twice in picks is
// added once, because its flag is set the first time. In remove mode, the flags are cleared first
// and selection_ is then filtered by them, keeping its order. count holds only real changes. For
// example, picking (0,0) and (0,1) while (0,1) is already selected adds 1.
void CellEditor::merge(const CellList& picks) {
  if (picks.empty()) return;
  // Unhighlights before the change so that cells about to be removed do not stay highlighted; the
  // caller highlights the new selection afterwards.
  highlightSelection(false);
  int count = 0;
  if (removeMode_) {
    for (const grid::CellIndex c : picks)
      if (selected_[key(c)] == 1) {
        selected_[key(c)] = 0;
        ++count;
      }
    std::erase_if(selection_, [&](grid::CellIndex c) { return selected_[key(c)] == 0; });
  } else {
    for (const grid::CellIndex c : picks)
      if (selected_[key(c)] == 0) {
        selected_[key(c)] = 1;
        selection_.push_back(c);
        ++count;
      }
  }
  if (count == 0) return;
  host::printf(removeMode_ ? "\n%d cells removed from selection." : "\n%d cells added into selection.", count);
  // Emptying the selection ends remove mode.
  if (selection_.empty())
    removeMode_ = false;
  else
    host::printf("\n%d grid cells are in current selection.", static_cast<int>(selection_.size()));
}

void CellEditor::highlightSelection(bool on) {
  // With no cells selected, HighlightIds is not called at all.
  if (selection_.empty()) return;
  std::vector<host::ObjectId> ids;
  ids.reserve(selection_.size());
  for (const grid::CellIndex c : selection_) ids.push_back(markers_[key(c)]);
  host::HighlightIds(ids, on);
}

}  // namespace

namespace {

// The value the editor offers next, kept for the session.
struct EditorDefault {
  double value = 0.0;
};

}  // namespace

// Stored in the current session's data, so the default lasts across editor runs within a session
// and starts at 0.0.
double& EditorDefaultValue() { return host::currentSession().data<EditorDefault>().value; }

bool EditGrid(grid::myGrid& g) {
  if (!g.IsDefined()) return false;
  CellEditor editor(g);
  // Declined, cancelled or unassigned runs leave g exactly as it was.
  if (!editor.run()) return false;
  g.CopyDefinition(editor.working(), true);
  return true;
}

bool EditGridFile(const std::string& fileName) {
  if (fileName.empty()) return false;
  grid::myGrid g;
  if (!g.LoadGrd(fileName, true)) {
    host::printf("\nCan not load grid file: %s", fileName.c_str());
    return false;
  }
  if (!EditGrid(g)) return false;
  // A failed save answers false without printing a message, just as a declined edit does.
  if (!g.SaveGrd(fileName)) return false;
  host::printf("\nSaved grid to %s.", fileName.c_str());
  return true;
}

}  // namespace utility
