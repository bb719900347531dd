/*
 * Opens the two line-gridding commands as modal two-page dialogs; each page object is a local that
 * lives until doModal returns.
 */
#include "gridding/line_feature_commands.h"

#include "gridding/geo_feature_tab.h"
#include "gridding/grid_tab.h"
#include "gridding/horizon_stress_tab.h"
#include "gridding/pro_main_tab.h"
#include "host/session.h"

namespace gridding {

void torv_geoFeatures() {
  // Held for the whole modal run, so the drawing stays locked while the pages build.
  host::DocumentLock lock;
  CProMainTab dlg("Create Grid from Linear Geological Features");
  CGridTab gridPage;
  CGeoFeatureTab featurePage;
  dlg.AddPage(CGridTab::IDD, "Grid Dimension", gridPage);
  dlg.AddPage(CGeoFeatureTab::IDD, "Build Grid", featurePage);
  dlg.doModal();
}

void torv_horizStress() {
  host::DocumentLock lock;
  CProMainTab dlg("Create Grid for Horizontal Stress Effect on Entries");
  CGridTab gridPage;
  CHorizonStressTab stressPage;
  dlg.AddPage(CGridTab::IDD, "Grid Dimension", gridPage);
  dlg.AddPage(CHorizonStressTab::IDD, "Build Grid", stressPage);
  dlg.doModal();
}

}  // namespace gridding
