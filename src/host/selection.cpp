/*
 * Builds selection sets of the current drawing in two ways. SelectEntities turns layer and type
 * names into a filter, with a mode chosen by the polygon's size. SelectObjects runs the
 * interactive loop: each answer becomes entities through pick, the window and polygon helpers or
 * SelectByMode, and those are added or removed. Highlighting goes through the channel by handle
 * text, and the set SelectObjects answers is stored per drawing as Previous.
 */
#include "host/selection.h"

#include <algorithm>

#include "base/format.h"
#include "cad/handle.h"
#include "host/display.h"
#include "host/entities.h"
#include "host/feedback.h"
#include "host/prompts.h"
#include "io/channel.h"
#include "io/keywords.h"

namespace host {

namespace {

void printPoint(int index, geom::Point2d p) { host::printf("\nPoint No %i, X = %lf, Y = %lf", index, p.x, p.y); }

bool contains(const SelectionSet& s, ObjectId id) { return std::find(s.begin(), s.end(), id) != s.end(); }

}  // namespace

SelectionSet SelectByMode(cad::SelectMode mode, const geom::PointList& points, const SelectionFilter& filter) {
  return cad::select(currentDrawing(), mode, points, filter);
}

int SelectEntities(SelectionSet& selection, std::string_view layers, const geom::PointList& polygon,
                   std::string_view types) {
  // Cleared first, so every early return leaves an empty set.
  selection.clear();
  for (size_t i = 0; i < polygon.size(); ++i) printPoint(static_cast<int>(i), polygon[i]);
  if (layers.empty()) return 0;
  SelectionFilter filter;
  filter.layers = std::string(layers);
  filter.types = std::string(types);
  // A polygon of one point matches no branch and selects nothing; a three-point polygon prints
  // points 0, 1, 2 and then 1, 2.
  if (polygon.empty()) {
    selection = SelectByMode(cad::SelectMode::All, {}, filter);
  } else if (polygon.size() == 2) {
    selection = SelectByMode(cad::SelectMode::Crossing, polygon, filter);
  } else if (polygon.size() > 2) {
    // The point list for the host is built after the first point; each
    // further point is reported as it is added.
    for (size_t i = 1; i < polygon.size(); ++i) printPoint(static_cast<int>(i), polygon[i]);
    selection = SelectByMode(cad::SelectMode::CrossingPolygon, polygon, filter);
  }
  return static_cast<int>(selection.size());
}

int SelectAllOnLayers(SelectionSet& selection, std::string_view layers, std::string_view types) {
  return SelectEntities(selection, layers, {}, types);
}

void EraseAllOnLayers(std::string_view layers) {
  SelectionSet s;
  if (SelectAllOnLayers(s, layers) == 0) return;
  for (ObjectId id : s) EraseEntity(id);
}

int SelectionToIds(const SelectionSet& selection, std::vector<ObjectId>& ids) {
  // Replaces the contents of ids rather than appending to them.
  ids = selection;
  return static_cast<int>(ids.size());
}

void HighlightIds(const std::vector<ObjectId>& ids, bool on) {
  std::vector<std::string> handles;
  handles.reserve(ids.size());
  for (ObjectId id : ids) handles.push_back(cad::handleText(id));
  io::current().highlight(handles, on);
}

void HighlightSelection(const SelectionSet& selection, bool on) { HighlightIds(selection, on); }

namespace {

// The set the last interactive selection answered in each drawing (the
// host's "Previous").
struct PreviousSelection {
  SelectionSet set;
};
// Kept as document data, which session.h journals for undo because a SelectionSet can be copied.
SelectionSet& previousSelection() { return currentSession().documentData<PreviousSelection>(currentDocument()).set; }

// Points of a polygon or fence until Enter; nothing when cancelled.
std::optional<geom::PointList> askPolygon(const char* firstPrompt) {
  geom::PointList points;
  Input first = GetPoint(firstPrompt);
  if (!first.ok()) return std::nullopt;
  // Only x and y are kept; each later point is asked with the one before as its base.
  points.push_back(first.point.xy());
  geom::Point3d last = first.point;
  // The edges so far stay on screen until the polygon is done.
  struct Erase {
    ~Erase() { io::current().redraw(); }
  } erase;
  for (;;) {
    Input next = GetPoint("\nSpecify endpoint of line: ", last);
    // Enter ends the list, even after a single point; a cancel or a keyword drops the whole
    // polygon.
    if (next.status == InputStatus::None) return points;
    if (!next.ok()) return std::nullopt;
    points.push_back(next.point.xy());
    io::TempVectors edge;
    edge.points = {last.xy(), next.point.xy()};
    edge.highlighted = true;
    io::current().drawVectors(edge);
    last = next.point;
  }
}

// Whether `keyword` (a full name as matched) is one of the caller's own.
bool isCallerKeyword(const std::string& list, const std::string& keyword) {
  for (const io::Keyword& k : io::parseKeywords(list))
    if (k.name == keyword) return true;
  return false;
}

// Two corners of a window; nothing when cancelled.
std::optional<geom::PointList> askWindow() {
  // Any answer but a point, to either corner, gives nothing.
  Input a = GetPoint("\nSpecify first corner: ");
  if (!a.ok()) return std::nullopt;
  Input b = GetCorner("\nSpecify opposite corner: ", a.point);
  if (!b.ok()) return std::nullopt;
  return geom::PointList{a.point.xy(), b.point.xy()};
}

}  // namespace

std::optional<SelectionSet> SelectObjects(const SelectOptions& options) {
  SelectionSet set;
  bool removing = false;
  const cad::Drawing& d = currentDrawing();
  for (;;) {
    io::PromptRequest r;
    r.kind = io::PromptKind::Selection;
    r.text = removing ? options.removePrompt : options.selectPrompt;
    r.keywords = "ALL Window Crossing WPolygon CPolygon Fence Last Previous Remove Add";
    // The caller's keywords come first in the list sent to the channel.
    if (!options.keywords.empty()) r.keywords = options.keywords + " " + r.keywords;
    Input in = io::current().prompt(r);
    // Enter ends the loop and keeps what was gathered; Cancel unhighlights it and answers nothing.
    if (in.status == InputStatus::None) break;
    if (in.status == InputStatus::Cancel) {
      HighlightIds(set, false);
      return std::nullopt;
    }
    SelectionSet found;
    if (in.status == InputStatus::Keyword) {
      const std::string& k = in.text;
      // When onKeyword is set, a caller's keyword takes those of onKeyword's entities that still
      // exist and pass the filter, and skips the mode selection below.
      if (options.onKeyword && isCallerKeyword(options.keywords, k)) {
        if (std::optional<SelectionSet> extra = options.onKeyword(k))
          for (ObjectId id : *extra)
            if (const cad::Entity* e = d.find(id); e && cad::matchesFilter(*e, options.filter)) found.push_back(id);
      } else if (k == "Remove" || k == "Add") {
        // Remove and Add only switch the mode and the prompt; nothing is found or printed.
        removing = k == "Remove";
        continue;
      }
      std::optional<geom::PointList> area;
      cad::SelectMode mode = cad::SelectMode::All;
      if (k == "Last" || k == "Previous") {
        SelectionSet from = k == "Previous" ? previousSelection() : SelectionSet{LastEntity()};
        for (ObjectId id : from)
          if (const cad::Entity* e = d.find(id); e && cad::matchesFilter(*e, options.filter)) found.push_back(id);
      } else if (k == "Window" || k == "Crossing") {
        area = askWindow();
        mode = k == "Window" ? cad::SelectMode::Window : cad::SelectMode::Crossing;
      } else if (k == "WPolygon" || k == "CPolygon" || k == "Fence") {
        area = askPolygon(k == "Fence" ? "\nFirst fence point: " : "\nFirst polygon point: ");
        mode = k == "WPolygon" ? cad::SelectMode::WindowPolygon
               : k == "Fence"  ? cad::SelectMode::Fence
                               : cad::SelectMode::CrossingPolygon;
      } else if (k == "ALL") {
        area = geom::PointList{};
      }
      // A keyword that no branch handled, or a window or polygon that was not completed, leaves
      // area empty and ends the whole selection as a cancel does.
      if (k != "Last" && k != "Previous" && !(options.onKeyword && isCallerKeyword(options.keywords, k))) {
        if (!area) {
          HighlightIds(set, false);
          return std::nullopt;
        }
        found = SelectByMode(mode, *area, options.filter);
      }
    } else if (!in.handle.empty()) {
      const ObjectId h = cad::parseHandle(in.handle);
      // A handle answer is taken only when the entity exists and passes the filter.
      if (const cad::Entity* e = d.find(h); e && cad::matchesFilter(*e, options.filter)) found.push_back(h);
    } else if (auto h = cad::pick(d, in.point.xy(), pickAperture(d), options.filter)) {
      found.push_back(*h);
    }
    // changed counts only ids actually added or removed, so ids already in the set, or absent from
    // it when removing, are skipped.
    int changed = 0;
    for (ObjectId id : found) {
      if (removing) {
        if (contains(set, id)) {
          std::erase(set, id);
          ++changed;
        }
      } else if (!contains(set, id)) {
        set.push_back(id);
        ++changed;
      }
    }
    std::string report = base::cformat("%d found", static_cast<int>(found.size()));
    if (removing) report += base::cformat(", %d removed", changed);
    else if (changed < static_cast<int>(found.size()))
      report += base::cformat(", %d duplicate", static_cast<int>(found.size()) - changed);
    // Example: with 3 in the set, finding 2 new ones prints "2 found, 5 total"; a first step
    // finding 2 prints just "2 found", since the total equals changed.
    if (static_cast<int>(set.size()) != changed || removing) report += base::cformat(", %d total", static_cast<int>(set.size()));
    print("\n" + report);
    // Found entities are highlighted while adding and unhighlighted while removing.
    HighlightIds(found, !removing);
    // In single mode the loop ends after the first step that leaves the set non-empty.
    if (options.single && !set.empty()) break;
  }
  HighlightIds(set, false);
  // Only a selection that ends without a cancel becomes Previous.
  previousSelection() = set;
  return set;
}

}  // namespace host
