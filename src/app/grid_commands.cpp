#include "app/grid_commands.h"

#include "doc/base_grid_record.h"
#include "gridding/grid_tab.h"
#include "gridding/pro_main_tab.h"
#include "host/feedback.h"
#include "host/session.h"

namespace app {

namespace {

// Runs "Define a Grid"; answers whether it closed with OK (the frame has
// then stored the base grid).
bool defineGrid() {
  gridding::CProMainTab dlg("Define a Grid");
  gridding::CGridTab page;
  dlg.AddPage(gridding::CGridTab::IDD, "Grid Dimension", page);
  return dlg.doModal() == host::kIdOk;
}

}  // namespace

void torv_setGrid() {
  host::DocumentLock lock;
  if (!defineGrid()) return;
  host::print("\nDocument Base Grid for this session is defined!");
  doc::WriteBaseGridCopies();
}

void tabTest() {
  host::DocumentLock lock;
  defineGrid();
}

}  // namespace app
