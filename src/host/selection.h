// Selecting entities of the current drawing: by layers and types over the
// whole drawing or a crossing window or polygon, and the interactive
// "Select objects:" loop a person answers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cad/selection.h"
#include "geom/point.h"
#include "host/session.h"

namespace host {

// A selection set: the ids of the entities selected, in drawing order.
using SelectionSet = std::vector<ObjectId>;
using SelectionFilter = cad::SelectionFilter;

// Selects the entities on `layers` (comma-separated, the host's wild cards)
// and, when `types` is not empty, of those types ("LWPOLYLINE,POLYLINE").
// Polygon of 2 points: crossing window; more: crossing polygon; none: the
// whole drawing. Prints every polygon point first with
// "\nPoint No %i, X = %lf, Y = %lf" (and, for a polygon, points 1 .. n-1 a
// second time). Answers the count; 0 (nothing selected) when layers is empty.
int SelectEntities(SelectionSet& selection, std::string_view layers, const geom::PointList& polygon,
                   std::string_view types = {});
// SelectEntities over the whole drawing.
int SelectAllOnLayers(SelectionSet& selection, std::string_view layers, std::string_view types = {});
// Erases every entity on the layers (locked layers' entities stay).
void EraseAllOnLayers(std::string_view layers);

// Copies the set's ids; answers the count.
int SelectionToIds(const SelectionSet& selection, std::vector<ObjectId>& ids);
// Shows the entities highlighted (or not).
void HighlightSelection(const SelectionSet& selection, bool on);
void HighlightIds(const std::vector<ObjectId>& ids, bool on);

// Selection in one of the host's modes with a filter (acedSSGet with "X",
// "C", "CP", "W", "WP", "F"); visible layers only except for All.
SelectionSet SelectByMode(cad::SelectMode mode, const geom::PointList& points, const SelectionFilter& filter = {});

// The interactive selection: asks `selectPrompt` until an empty answer.
// Each answer is a point (the entity under it), a handle "#1F", or a
// keyword: ALL, Window and Crossing (two corners follow), WPolygon,
// CPolygon and Fence (points until Enter), Last (the newest entity),
// Previous (the set the last such selection answered), Remove (later picks leave the set, asked with
// `removePrompt`), Add. Prints how many each step found. Only entities the
// filter accepts are taken. Answers the set (maybe empty), or nothing when
// cancelled.
struct SelectOptions {
  std::string selectPrompt = "\nSelect objects: ";
  std::string removePrompt = "\nRemove objects: ";
  SelectionFilter filter;
  bool single = false;  // ends after the first step that found something
  // Keywords of the caller's own, offered beside the host's (the ":K" mode);
  // a person answering one of them gets `onKeyword(keyword)`, whose entities
  // join the set (nothing: the step found none).
  std::string keywords;
  std::function<std::optional<SelectionSet>(const std::string&)> onKeyword;
};
std::optional<SelectionSet> SelectObjects(const SelectOptions& options = {});

}  // namespace host
