// CLineGridPage: what the two pages that grid line-like entities share (the
// linear geological features page and the horizontal stress page), on top
// of every building page's output name, layer list, flags and questions
// (grid_build_page.h):
//
//  - a distance field (the influence distance, the entry width) that takes a
//    default from the grid definition page's cell width whenever the buttons
//    are refreshed while it is zero, and "Pick a distance", which measures
//    it in the drawing from the grid origin;
//  - the grid title and Save;
//  - the start of a build: the grid outline shown, the entities of the
//    page's types on the chosen layers that cross it selected, counted,
//    highlighted, and the person asked to go on;
//  - each line's plan vertices: arcs followed closely, a closed line's first
//    vertex again at its end, repeated vertices dropped.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "geom/point.h"
#include "gridding/grid_build_page.h"
#include "host/selection.h"

namespace gridding {

class CLineGridPage : public CGridBuildPage {
 public:
  void onInitPage() override;
  void SaveGrid() override;

 protected:
  CLineGridPage();

  // The distance field (labelled `label`) and its "Pick a distance" button,
  // which asks "\nInput <pickWhat> <%f>: " (the current distance).
  void addDistance(std::string label, std::string pickWhat);
  // The distance as the field holds it (the page's own value).
  double& distance() { return distance_; }
  // The distance a zero one becomes when the buttons are refreshed.
  virtual double defaultDistance() const = 0;
  // updateButtons, after giving a zero distance its default.
  void refreshButtons();
  // The grid definition page's cell width in X direction (0 when there is none).
  double definitionCellWidth() const;

  // The start of a build: the page's fields read, a layer chosen ("Select
  // layer name first!!"), a positive distance (else `distanceMessage`), the
  // rebuild question, and the grid made from the definition page ("Grid
  // initialization error!"). False when the build does not go on.
  bool startBuild(const char* distanceMessage);
  // Build, step by step. Hides the dialog, shows the grid outline in colour
  // 2, selects the entities of `types` on the layers crossing it, highlights
  // them and prints "\nTotal number of <what> found: %ld in Layers: %s". When there are
  // none, or the person cancels at the Enter prompt, ends the run (built
  // and saved cleared, selection unhighlighted, dialog shown, buttons
  // refreshed) and answers nothing.
  std::optional<host::SelectionSet> selectLines(const char* types, const char* what);
  // The end of a build: the dialog shown again; built as `done`, saved
  // cleared, buttons refreshed.
  void finishBuild(bool done);

  // A line's plan vertices as its cells are found from them; fewer than two
  // when it has no length (or is no curve).
  geom::PointList lineVertices(host::ObjectId id) const;
  // A temporary box in colour 2 around the points.
  static void showBox(geom::Point2d lo, geom::Point2d hi);

  std::string title_;
  ui::Control* distanceEdit_ = nullptr;
  ui::Control* titleEdit_ = nullptr;

 private:
  void pickDistance();

  double distance_ = 0.0;
  std::string pickWhat_;
};

}  // namespace gridding
