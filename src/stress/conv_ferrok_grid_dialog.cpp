/*
 * A dialog that lists the items of a result file and turns the selected one into a grid, either
 * saved to a .grd file or drawn in the drawing. ReadFile fills header_, path_ and the list
 * together, and selectedItem maps the selected list row back to a step and an item using
 * header_.items. Transfer and Preview both confirm first, then read the item through
 * grid::ReadResultItem. Preview also zooms to the grid's outline, plots it and zooms back.
 */
#include "stress/conv_ferrok_grid_dialog.h"

#include "base/format.h"
#include "host/display.h"
#include "host/feedback.h"
#include "host/files.h"
#include "plot/grid_plot.h"

namespace stress {

dlg_convferrokgrid::dlg_convferrokgrid() : Dialog("Grid Transfer from Ferrok Output", false) {
  fileLabel_ = &addStatic("Current Ferrok file: None");
  addButton("Select").onClick = [this] { OnSelect(); };
  list_ = &addListView("Items", {"Item#", "Item Name", "Unit", "Step", "Comments"});
  addButton("Preview...").onClick = [this] { OnPreview(); };
  addButton("Transfer...").onClick = [this] { OnTransfer(); };
  addFooterButton("&Exit").onClick = [this] { endDialog(host::kIdCancel); };
}

void dlg_convferrokgrid::OnSelect() {
  std::string name;
  if (!host::AskFileName(true, "f*;*.F*", name)) return;
  ReadFile(name);
}

bool dlg_convferrokgrid::ReadFile(const std::string& path) {
  grid::ResultHeader h;
  std::string error;
  // The header is read into a local first, so a failed read leaves header_, the list and path_ as
  // they were.
  if (!grid::ReadResultHeader(path, h, error)) {
    host::messageBox(error);
    return false;
  }
  header_ = std::move(h);
  list_->clearItems();
  for (const grid::ResultItem& r : grid::ResultItems(header_))
    list_->addRow({base::cformat("%d", r.row), r.name, r.unit, base::cformat("%d", r.step),
                   base::cformat("%d X %d", header_.countX, header_.countY)});
  path_ = path;
  fileLabel_->text = path;
  fileLabel_->label = path;
  return true;
}

bool dlg_convferrokgrid::selectedItem(int& step, int& item) {
  const int row = list_->curSel();
  // The items check also guards the division below against a zero count.
  if (row < 0 || path_.empty() || header_.items < 1) {
    host::messageBox("No items were selected!\n");
    return false;
  }
  // The list row counts from 0, while steps and items count from 1; with 5 items per step, row 7
  // gives step 7/5+1 = 2 and item 7+1−5·1 = 3.
  step = row / header_.items + 1;
  item = row + 1 - header_.items * (step - 1);
  return true;
}

void dlg_convferrokgrid::OnTransfer() {
  int step = 0, item = 0;
  if (!selectedItem(step, item)) return;
  const std::string title = "Convert the item: " + grid::ResultItemText(header_, step, item);
  if (host::messageBox(title, host::Buttons::OkCancel) != host::kIdOk) return;
  std::string out;
  if (!host::AskFileName(false, "grd", out)) return;
  grid::myGrid g;
  std::string error;
  if (!grid::ReadResultItem(path_, header_, step, item, title, g, error)) {
    host::messageBox(error);
    return;
  }
  // A save that fails returns without a message.
  if (!g.SaveGrd(out)) return;
  host::messageBox(base::cformat("File: %s is saved!", out.c_str()));
}

void dlg_convferrokgrid::OnPreview() {
  int step = 0, item = 0;
  if (!selectedItem(step, item)) return;
  const std::string title = "Preview the item: " + grid::ResultItemText(header_, step, item);
  if (host::messageBox(title, host::Buttons::OkCancel) != host::kIdOk) return;
  host::print("\nLoading ...");
  grid::myGrid g;
  std::string error;
  if (!grid::ReadResultItem(path_, header_, step, item, title, g, error)) {
    host::messageBox(error);
    return;
  }
  host::ShowDialogForPick(*this, true);
  const geom::PointList outline = g.GridOutline();
  // The bounding box of the outline starts at its first point and grows over the rest; the view
  // zooms to it and returns afterwards with ZoomPrevious.
  geom::Point2d lo = outline.front(), hi = lo;
  for (geom::Point2d p : outline) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  host::ZoomWindow(lo, hi);
  // Colour classes as one region and hatch each, on the current layer.
  g.BuildDefaultColourSchema();
  g.SetPlotSettings(7, 2, "", false, false);
  plot::PlotGrid(g);
  host::ZoomPrevious();
  host::ShowDialogForPick(*this, false);
}

void torv_convFerrokGrid() {
  dlg_convferrokgrid dlg;
  dlg.doModal();
}

}  // namespace stress
