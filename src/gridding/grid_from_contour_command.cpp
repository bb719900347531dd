/*
 * Runs the grid-building dialog for contour lines, either as a factor grid or as a topography
 * grid, with a grid-dimension page and a contour page.
 */
#include "gridding/grid_from_contour_command.h"

#include "gridding/grid_tab.h"
#include "gridding/pro_main_tab.h"
#include "gridding/topo_tab.h"
#include "host/session.h"

namespace gridding {

namespace {

void runContourDialog(const char* title, bool topography) {
  // The lock and both pages are locals, so they outlive the modal dialog that uses them.
  host::DocumentLock lock;
  CProMainTab dlg(title);
  CGridTab gridPage;
  CTopoTab contourPage;
  // The mode is set before the page is added to the dialog.
  contourPage.SetMode(topography);
  dlg.AddPage(CGridTab::IDD, "Grid Dimension", gridPage);
  dlg.AddPage(CTopoTab::IDD, "Build Grid", contourPage);
  dlg.doModal();
}

}  // namespace

void torv_gridFromContour() { runContourDialog("Create Grid from Contours", false); }

void torv_topoGrid() { runContourDialog("Topography Grid Generator for Ferrok", true); }

}  // namespace gridding
