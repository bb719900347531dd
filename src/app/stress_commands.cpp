#include "app/stress_commands.h"

#include "gridding/grid_tab.h"
#include "gridding/pro_main_tab.h"
#include "host/feedback.h"
#include "stress/topo_stress_dialog.h"

namespace app {

namespace {

// "New ..." of the seam page: the grid definition page on its own.
std::optional<grid::myGrid> defineSeamGrid() {
  gridding::CProMainTab frame("Grid Definition of Vestrel Modules");
  gridding::CGridTab page;
  frame.AddPage(gridding::CGridTab::IDD, "Grid Parameters", page);
  if (frame.doModal() != host::kIdOk) return std::nullopt;
  grid::myGrid g;
  if (!frame.BuildGridFromMainDialog(g)) return std::nullopt;
  return g;
}

}  // namespace

void torv_topoStressModel() { stress::torv_topoStressModel(defineSeamGrid); }

}  // namespace app
