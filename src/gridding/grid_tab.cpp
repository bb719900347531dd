/*
 * Keeps the grid definition as a set of texts: the origin in user and in world coordinates, the
 * rotation, the cell widths and the cell counts. When the page is shown, onTabActivation copies
 * the frame's shared definition in. Leaving the page runs Validate, then copies the texts back,
 * and OK also stores the base grid in the document. The buttons work in the drawing with the
 * dialog hidden, and each ends with refresh so that the controls and the total follow the texts.
 * They pick the origin, pick cell sizes, derive counts from a corner, preview the grid, save the
 * definition as a .grd, or import it from a .grd or .top file.
 */
#include "gridding/grid_tab.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/format.h"
#include "base/text.h"
#include "doc/doc_data.h"
#include "grid/my_grid.h"
#include "gridding/grid_build_page.h"
#include "gridding/pro_main_tab.h"
#include "host/feedback.h"
#include "host/files.h"
#include "host/geometry.h"
#include "host/prompts.h"
#include "host/sysvars.h"
#include "plot/grid_plot.h"

namespace gridding {

namespace {

// WcsToUcs works on a list, so the single point is wrapped and unwrapped.
geom::Point2d toUser(geom::Point2d world) {
  geom::PointList p{world};
  host::WcsToUcs(p);
  return p.front();
}

// This host's user coordinates are the world's (WcsToUcs leaves points as
// they are), so the way back changes nothing either.
geom::Point2d toWorld(geom::Point2d user) { return user; }

// Distance prompts refuse zero and negative values and measure in 2D.
const int kDistanceFlags = host::kNoZero | host::kNoNegative | host::k2d;

}  // namespace

CGridTab::CGridTab() {
  beginGroup("Grid Location");
  originX_ = &addNumberEdit("X Coordinate of Grid Origin:");
  originY_ = &addNumberEdit("Y Coordinate of Grid Origin:");
  rotation_ = &addAngleEdit("Rotation to X axis (degree)  :");
  addButton("Pick a Point").onClick = [this] { OnPickPoint(); };
  endGroup();
  beginGroup("Grid Geometry");
  widthX_ = &addNumberEdit("Cell Width in X Direction:");
  addButton("< Cell Size").onClick = [this] { OnCellSize(true); };
  widthY_ = &addNumberEdit("Cell Width in Y Direction:");
  addButton("< Cell Size").onClick = [this] { OnCellSize(false); };
  countX_ = &addIntegerEdit("Number of Cells in X Direction:", 0, 2000);
  countY_ = &addIntegerEdit("Number of Cells in Y Direction:", 0, 2000);
  total_ = &addNumberEdit("Total number of Cells:");
  total_->readOnly = true;
  addButton("< Geometry").onClick = [this] { OnGeometry(); };
  addButton("< Preview Grid").onClick = [this] { OnPreviewGrid(); };
  addButton("Save As ...").onClick = [this] { OnSaveAs(); };
  addButton("Import From ... ").onClick = [this] { OnImport(); };
  endGroup();

  // The result of Validate is not used here; a failure only shows its message and moves the focus.
  originX_->onFieldLeft = [this] { Validate(); };
  originY_->onFieldLeft = [this] { Validate(); };
  // Editing the X width sets the Y width too.
  widthX_->onFieldLeft = [this] {
    readTexts();
    // The X width is copied into Y, so entering "10" for X sets Y to "10".
    widthY = widthX;
    refresh();
  };
  // Both count fields share one handler, which updates the total.
  countX_->onFieldLeft = countY_->onFieldLeft = [this] {
    readTexts();
    refresh();
  };
}

void CGridTab::doDataExchange(ui::DataExchange& dx) {
  dx.text(*originX_, originUserX);
  dx.text(*originY_, originUserY);
  dx.text(*rotation_, rotation);
  dx.text(*widthX_, widthX);
  dx.text(*widthY_, widthY);
  dx.text(*countX_, countX);
  dx.text(*countY_, countY);
  // The counts are range-checked to 1..2000 only when reading the controls, so a count of 0 is
  // refused at that point.
  if (dx.saving()) {
    dx.integer(*countX_, countXValue);
    dx.rangeInt(*countX_, countXValue, 1, 2000);
    dx.integer(*countY_, countYValue);
    dx.rangeInt(*countY_, countYValue, 1, 2000);
  }
}

void CGridTab::refresh() {
  updateData(false);
  // The total is the product of the leading integers, e.g. "100" and "50" give "5000"; long long
  // keeps large products from overflowing int.
  total_->text = std::to_string(static_cast<long long>(base::leadingInt(countX)) * base::leadingInt(countY));
}

void CGridTab::readTexts() {
  originUserX = originX_->text;
  originUserY = originY_->text;
  rotation = rotation_->text;
  widthX = widthX_->text;
  widthY = widthY_->text;
  countX = countX_->text;
  countY = countY_->text;
}

// The same seven pairs drive both copy directions, so the page and the frame's definition always
// exchange the same fields; the origin is shared in world coordinates.
std::array<std::pair<std::string*, std::string*>, 7> CGridTab::sharedTexts(doc::BaseGrid& g) {
  return {{{&countX, &g.countX},
           {&countY, &g.countY},
           {&widthX, &g.widthX},
           {&widthY, &g.widthY},
           {&rotation, &g.rotation},
           {&originWorldX, &g.originX},
           {&originWorldY, &g.originY}}};
}

void CGridTab::onTabActivation(bool) {
  CProMainTab* frame = mainTab();
  if (!frame) return;
  for (auto [page, shared] : sharedTexts(frame->GridDefinition())) *page = *shared;
  // An origin never given stays empty (it reads as 0).
  if (originWorldX.empty() && originWorldY.empty()) {
    originUserX.clear();
    originUserY.clear();
  } else {
    // A given world origin is converted to user coordinates and shown with realToText's precision.
    geom::Point2d user = toUser({base::leadingReal(originWorldX), base::leadingReal(originWorldY)});
    originUserX = realToText(user.x);
    originUserY = realToText(user.y);
  }
  // The base grid's rotation is kept: a rotated grid stays rotated each time
  // the page is shown. A rotation never given shows as 0.
  if (base::trim(rotation).empty()) rotation = "0";
  refresh();
}

bool CGridTab::Validate() {
  countX = countX_->text;
  countY = countY_->text;
  widthX = widthX_->text;
  widthY = widthY_->text;
  for (ui::Control* field : {widthX_, widthY_}) {
    // Only the leading whole number counts, so "0.5" reads as 0 and is refused.
    if (base::leadingInt(field->text) < 1) {
      // The check reads the width as a whole number: say what it needs.
      host::messageBox("Error: Size of cells should lager than zero!\nA cell width must be at least 1 drawing unit (" +
                       (field->text.empty() ? std::string("nothing was given") : "\"" + field->text + "\" was given") +
                       ").");
      gotoControl(*field);
      return false;
    }
  }
  // "nan", "inf" or "1e309" would be stored as the base grid's definition.
  for (ui::Control* field : {originX_, originY_, rotation_, widthX_, widthY_}) {
    // Every numeric field is checked for finiteness before it reaches the definition.
    if (!std::isfinite(base::leadingReal(field->text))) {
      host::messageBox(field->label + " Please enter a finite number.");
      gotoControl(*field);
      return false;
    }
  }
  rotation = rotation_->text;
  originUserX = originX_->text;
  originUserY = originY_->text;
  // The world origin is written with %f, that is, six decimals.
  geom::Point2d world = toWorld({base::leadingReal(originUserX), base::leadingReal(originUserY)});
  originWorldX = base::cformat("%f", world.x);
  originWorldY = base::cformat("%f", world.y);
  // updateData(true) runs doDataExchange in saving mode, including the count range checks, and its
  // result is the answer.
  return updateData(true);
}

void CGridTab::copyToFrame() {
  CProMainTab* frame = mainTab();
  if (!frame) return;
  for (auto [page, shared] : sharedTexts(frame->GridDefinition())) *shared = *page;
}

bool CGridTab::onTabChanging() {
  // An invalid page keeps the dialog on this tab.
  if (!Validate()) return false;
  copyToFrame();
  return true;
}

void CGridTab::onMainDialogOK() {
  // OK copies without validating, then stores the frame's definition in the document.
  copyToFrame();
  if (CProMainTab* frame = mainTab()) doc::StoreBaseGrid(frame->GridDefinition(), frame->Rfri());
}

grid::myGrid CGridTab::gridAt(geom::Point2d world) const {
  grid::myGrid g;
  // The origin's z value and the fill value are both 0.
  g.SetOrigin(world.x, world.y, 0.0);
  g.SetFillValue(0.0);
  g.SetUp(base::leadingInt(countX), base::leadingInt(countY), base::leadingReal(widthX), base::leadingReal(widthY),
          base::leadingReal(rotation));
  return g;
}

grid::myGrid CGridTab::gridFromFields() {
  readTexts();
  // This is built from the controls' current texts, without validating them.
  return gridAt(toWorld({base::leadingReal(originUserX), base::leadingReal(originUserY)}));
}

void CGridTab::setOrigin(double userX, double userY) {
  // User texts use realToText's precision, while world texts use %f.
  originUserX = realToText(userX);
  originUserY = realToText(userY);
  geom::Point2d world = toWorld({userX, userY});
  originWorldX = base::cformat("%f", world.x);
  originWorldY = base::cformat("%f", world.y);
}

void CGridTab::OnCellSize(bool x) {
  readTexts();
  CProMainTab* frame = mainTab();
  frame->HideMainDialog();
  // The reference selects which width text the prompt updates.
  std::string& width = x ? widthX : widthY;
  const geom::Point3d origin{base::leadingReal(originUserX), base::leadingReal(originUserY), 0.0};
  const char* prompt =
      x ? "\nInput the size of a cell<%f> in X direction:" : "\nInput the size of a cell<%f> in Y direction:";
  // The prompt shows the current width as its default and uses the origin as the base point.
  host::Input in = host::GetDist(base::cformat(prompt, base::leadingReal(width)), origin, kDistanceFlags);
  // Only an accepted input changes the width; anything else leaves it as it was.
  if (in.ok()) {
    width = realToText(in.value);
    refresh();
  }
  frame->RestoreMainDialog(true);
}

void CGridTab::OnGeometry() {
  readTexts();
  CProMainTab* frame = mainTab();
  frame->HideMainDialog();
  const geom::Point3d origin{base::leadingReal(originUserX), base::leadingReal(originUserY), 0.0};
  host::Input corner = host::GetCorner("\nPick a opposite Point(up right corner): ", origin);
  // Without a corner, nothing is changed.
  if (!corner.ok()) {
    frame->RestoreMainDialog(true);
    return;
  }
  double wx = base::leadingReal(widthX);
  host::Input in = host::GetDist(base::cformat("\nWidth of Cells in X direction<%s>", widthX.c_str()), {},
                                 kDistanceFlags);
  if (in.status == host::InputStatus::Cancel) {
    frame->RestoreMainDialog(true);
    return;
  }
  // Enter without a value keeps the current X width.
  if (in.ok()) {
    wx = in.value;
    widthX = realToText(wx);
  }
  // The Y width defaults to the X width.
  double wy = wx;
  widthY = widthX;
  in = host::GetDist(base::cformat("\nWidth of Cells in Y direction<%s>", widthY.c_str()), {}, kDistanceFlags);
  if (in.status == host::InputStatus::Cancel) {
    // The texts may already have changed, so the controls are refreshed before returning.
    refresh();
    frame->RestoreMainDialog(true);
    return;
  }
  if (in.ok()) {
    wy = in.value;
    widthY = realToText(wy);
  }
  if (wx > 0 && wy > 0) {
    // With the origin at (0,0), the corner at (105,52) and widths of 10, nx is 10 and ny is 5; a
    // corner below or left of the origin leaves the counts unchanged.
    const double nx = std::trunc((corner.point.x - origin.x) / wx);
    const double ny = std::trunc((corner.point.y - origin.y) / wy);
    // The 1e9 limit keeps the int casts in range; the 1..2000 limit is checked later, by Validate.
    if (nx > 0 && ny > 0 && nx <= 1e9 && ny <= 1e9) {
      countX = base::cformat("%d", static_cast<int>(nx));
      countY = base::cformat("%d", static_cast<int>(ny));
    }
  }
  refresh();
  frame->RestoreMainDialog(true);
}

void CGridTab::OnPickPoint() {
  grid::myGrid g = gridFromFields();
  CProMainTab* frame = mainTab();
  frame->HideMainDialog();
  // An undefined grid gets a plain point pick; a defined one is dragged by its outline.
  if (!g.IsDefined()) {
    host::Input in = host::GetPoint("\nSpecify the orign point of grid (low-left corner): ");
    if (in.ok()) setOrigin(in.point.x, in.point.y);
  } else {
    // The outline moves with the cursor, held by the grid's origin.
    const geom::Point2d o{g.Origin().x, g.Origin().y};
    geom::PointList outline = g.GridOutline();
    host::WcsToUcs(outline);
    const geom::Point2d base = toUser(o);
    // The outline is made relative to the origin, so it is drawn around the cursor as it moves.
    for (geom::Point2d& p : outline) p = {p.x - base.x, p.y - base.y};
    host::Input in = host::Drag("\nNew position:", {base.x, base.y, 0.0}, outline);
    // The picked point becomes the origin in user coordinates.
    if (in.ok()) setOrigin(in.point.x, in.point.y);
  }
  refresh();
  frame->RestoreMainDialog(true);
}

void CGridTab::OnPreviewGrid() {
  if (!Validate()) return;
  grid::myGrid g = gridFromFields();
  CProMainTab* frame = mainTab();
  frame->HideMainDialog();
  // Mode 1 is the preview drawing.
  plot::DrawMineGrid(g, 1);
  frame->RestoreMainDialog(true);
}

void CGridTab::OnSaveAs() {
  if (!Validate()) return;
  std::string fileName = host::GetDrawingFolder() + "Untitled.grd";
  if (!host::AskFileName(false, "grd", fileName)) return;
  if (host::messageBox("Save Grid Definition to file: " + fileName, host::Buttons::OkCancel) != host::kIdOk) return;
  // The world origin texts are the ones that Validate has just written.
  grid::myGrid g = gridAt({base::leadingReal(originWorldX), base::leadingReal(originWorldY)});
  g.SetTitle("Grid Definition");
  g.SaveGrd(fileName);
}

void CGridTab::OnImport() {
  std::string fileName;
  if (!host::AskFileName(true, "grd", fileName)) return;
  // The kind of file is told by its lower-case name; the file itself is
  // opened by the name chosen, as file names differ by case here.
  const std::string lower = base::toLower(fileName);
  // The search starts at index 1, so a match at the first character does not count; ".f" matches
  // any later ".f", as in "a.fac".
  auto containsAfterFirst = [&](const char* what) { return lower.find(what, 1) != std::string::npos; };
  grid::myGrid g;
  bool loaded;
  // ".grd" is tested first, so a name containing both ".grd" and ".top" loads as .grd.
  if (containsAfterFirst(".grd"))
    loaded = g.LoadGrd(fileName, false);
  else if (containsAfterFirst(".top") || containsAfterFirst(".f"))
    loaded = g.ImportTop(fileName, false);
  else {
    host::messageBox("Unknown grid file !");
    return;
  }
  // A failed load returns with no message from this page.
  if (!loaded) return;
  if (!g.IsDefined()) {
    host::messageBox("Grid file definition is not correct!");
    return;
  }
  const geom::Point3d o = g.Origin();
  originWorldX = base::cformat("%f", o.x);
  originWorldY = base::cformat("%f", o.y);
  const geom::Point2d user = toUser({o.x, o.y});
  // Here the user origin is written with %f rather than with realToText.
  originUserX = base::cformat("%f", user.x);
  originUserY = base::cformat("%f", user.y);
  widthX = base::cformat("%f", g.CellWidthX());
  widthY = base::cformat("%f", g.CellWidthY());
  countX = base::cformat("%d", g.CountX());
  countY = base::cformat("%d", g.CountY());
  // The rotation is turned from radians into degrees, so π/2 gives "90.000000".
  rotation = base::cformat("%f", g.Rotation() * 180.0 / std::numbers::pi);
  refresh();
  host::messageBox("Grid file definition loaded!");
}

}  // namespace gridding
