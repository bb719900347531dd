/*
 * Runs the grid-building dialog for survey points, with a grid-dimension page and a points page,
 * while the drawing stays locked.
 */
#include "gridding/grid_from_point_command.h"

#include "gridding/grid_tab.h"
#include "gridding/points_tab.h"
#include "gridding/pro_main_tab.h"
#include "host/session.h"

namespace gridding {

void torv_gridFromPoint() {
  host::DocumentLock lock;
  CProMainTab dlg("Create Grid from Survey Points");
  CGridTab gridPage;
  CPointsTab pointsPage;
  dlg.AddPage(CGridTab::IDD, "Grid Dimension", gridPage);
  dlg.AddPage(CPointsTab::IDD, "Build Grid", pointsPage);
  dlg.doModal();
}

}  // namespace gridding
