/*
 * Runs two commands, each of which locks the document and shows a tabbed dialog. The area-factor
 * command first makes sure the working layer exists, then offers grid, boundary and build pages.
 * The seam command offers grid and seam pages. The lock and the page objects live until doModal
 * returns.
 */
#include "gridding/area_commands.h"

#include "gridding/area_fact_tab.h"
#include "gridding/bound_tab.h"
#include "gridding/grid_tab.h"
#include "gridding/pro_main_tab.h"
#include "gridding/seam_tab.h"
#include "host/layers.h"
#include "host/session.h"

namespace gridding {

void torv_sFactorInArea() {
  // The boundaries the grid is built from live on the working layer.
  host::EnsureWorkingLayer();
  host::DocumentLock lock;
  CProMainTab dlg("Create Grid for Area Based Factor");
  CGridTab gridPage;
  CBoundTab boundPage;
  CAreaFactTab buildPage;
  dlg.AddPage(CGridTab::IDD, "Grid Dimension", gridPage);
  dlg.AddPage(CBoundTab::IDD, "Create Boundary", boundPage);
  dlg.AddPage(CAreaFactTab::IDD, "Build Grid", buildPage);
  dlg.doModal();
}

void torv_seamGrid() {
  host::DocumentLock lock;
  CProMainTab dlg("Seam Grid Generator for Ferrok");
  CGridTab gridPage;
  CSeamTab seamPage;
  dlg.AddPage(CGridTab::IDD, "Grid Dimension", gridPage);
  dlg.AddPage(CSeamTab::IDD, "Build Grid", seamPage);
  dlg.doModal();
}

}  // namespace gridding
