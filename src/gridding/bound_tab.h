// CBoundTab: the "Create Boundary" page of the area-factor dialog. Its tools
// put closed boundary polylines on the working layer (TORV_Working_Layer),
// where the "Build Grid" page finds them:
//
//  - copies of the polylines on chosen layers (closed as they are, open ones
//    closed on request), or bands of the influence range around them;
//  - bands of half-width "influence range" around picked centre lines (the
//    curve offset by +range, then the -range offset walked back);
//  - picked closed areas, copied or offset by the range (to the same side
//    whatever their drawing direction);
//  - checking (highlighting) and deleting what the working layer holds.
//
// Every tool highlights what it made and asks whether to keep it.
#pragma once

#include <string>
#include <vector>

#include "geom/point.h"
#include "gridding/tab_child_dialog.h"
#include "host/session.h"

namespace gridding {

// The band boundary around a centre line through `vertices` (closed when
// `closed`) at half-width `range`, from the two offsets of the line: the
// +range offset in order (its first vertex repeated when closed), then (the
// first vertex of the -range offset when closed and) the -range offset
// reversed; only one side when only one offset gives a single curve. Empty
// when that fails or gives fewer than three vertices.
geom::PointList bandBoundary(const geom::PointList& vertices, bool closed, double range);

class CBoundTab : public CAcUiTabChildDialogExt {
 public:
  static constexpr unsigned IDD = 110;

  CBoundTab();
  void onInitPage() override;

  double range() const;
  const std::string& layers() const { return layers_; }

  // The page's tools.
  void PickRange();
  void CreateFromLayers();
  void CreateFromCenterLines();
  void CreateFromAreaBoundary();
  void CheckBoundaries();
  void DeleteBoundaries();

 protected:
  void doDataExchange(ui::DataExchange& dx) override;

 private:
  void hide();
  void show();
  // Highlights the new boundaries, asks "Total %ld new boundary polylines
  // will be created in drawing!" (after `lead`), keeps or erases them.
  void confirmNew(std::vector<host::ObjectId>& made, const std::string& lead);
  void layerSelectionChanged();
  void pickLayer();

  std::string rangeText_;
  std::string layers_;
  ui::Control* rangeEdit_ = nullptr;
  ui::Control* layerList_ = nullptr;
  ui::Control* layerEdit_ = nullptr;
};

}  // namespace gridding
