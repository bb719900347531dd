// torv_indexMapping: the dialog "Mapping Stability Index on Entries". An
// index grid is shown over the mine entries as coloured regions, one per
// grid cell with the pillar outlines cut out and cells inside pillars left
// out (index_regions.h), optionally united per colour, then filled with
// solid hatches on the mapping layer.
#pragma once

#include <string>
#include <vector>

#include "grid/my_grid.h"
#include "host/session.h"
#include "index/index_regions.h"
#include "ui/dialog.h"

namespace stability {

class dlg_indexmapping : public ui::Dialog {
 public:
  dlg_indexmapping();

  const grid::myGrid& grid() const { return grid_; }
  const std::vector<host::ObjectId>& newRegions() const { return newRegions_; }
  const std::vector<host::ObjectId>& pickedRegions() const { return picked_; }
  const std::string& mappingLayer() const { return mappingList_->text; }
  bool combined() const { return combined_; }
  const std::string& status() const { return status_->text; }

  void OnPickFile();
  void OnPreview();
  void OnPickLayer();
  void OnNewLayer();
  void OnAnalyze();
  void OnPickRegion();
  void OnHatch();
  void OnExit();
  // Draws the legend of the map's colours in a box the person picks.
  void OnLegend();

 protected:
  void onInitDialog() override;
  void onCancel() override { OnExit(); }

 private:
  void fillLayers();
  void updateStatus();
  // The pillar layer names typed (comma-separated, blanks trimmed).
  std::vector<std::string> pillarLayers() const;
  ValueFilter filter() const { return static_cast<ValueFilter>(std::max(0, filter_->curSel())); }
  // Steps 4 to 10 of an analysis once the checks have passed.
  void analyze(const std::string& layers);

  grid::myGrid grid_;
  std::string file_;
  bool combined_ = false;
  std::vector<host::ObjectId> newRegions_;
  std::vector<host::ObjectId> picked_;

  ui::Control* fileEdit_;
  ui::Control* info_;
  ui::Control* pillarText_;
  ui::Control* pillarList_;
  ui::Control* filter_;
  ui::Control* threshold_;
  ui::Control* blackWhite_;
  ui::Control* mappingList_;
  ui::Control* preview_;
  ui::Control* hatch_;
  ui::Control* status_;
};

}  // namespace stability
