/*
 * Serves the defect-grid page of one rating factor in two stages. Draw Defects places polylines
 * whose constant width is the width code of the chosen level. Make Grid selects those polylines
 * inside the grid outline, reads each width back through DefectWidth and the catalogue, and writes
 * the level values into the page's grid. The settings record travels between the page and the
 * frame's RFRI record: it is copied in on activation and copied out on deactivation or a level
 * change. The built_ and saved_ flags decide whether Save Grid and the frame's OK are enabled.
 * Each step that works in the drawing runs inside a FrameHidden scope.
 */
#include "rfri/factor_page.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/format.h"
#include "doc/doc_data.h"
#include "gridding/grid_tab.h"
#include "gridding/pro_main_tab.h"
#include "host/curves.h"
#include "host/display.h"
#include "host/entities.h"
#include "host/feedback.h"
#include "host/files.h"
#include "host/geometry.h"
#include "host/layers.h"
#include "host/prompts.h"
#include "host/selection.h"
#include "plot/grid_plot.h"
#include "rfri/defect_rules.h"
#include "rfri/quiet_grid_load.h"
#include "utility/cell_editor.h"

namespace rfri {

namespace {

// These are the only two entity types Make Grid selects, and they are the two cases DefectWidth
// can read a width from.
constexpr const char* kDefectTypes = "LWPOLYLINE,POLYLINE";

// Prints the id in upper-case hex, so id 255 prints as "FF".
std::string handleOf(host::ObjectId id) { return base::cformat("%llX", static_cast<unsigned long long>(id)); }

// The frame hidden while the person works in the drawing, and shown again
// however the work ends.
class FrameHidden {
 public:
  // Hiding happens in the constructor and restoring in the destructor, so an early return or an
  // exception inside the scope still shows the frame again. A null frame makes both steps do
  // nothing.
  explicit FrameHidden(gridding::CProMainTab* frame) : frame_(frame) {
    if (frame_) frame_->HideMainDialog();
  }
  ~FrameHidden() {
    if (frame_) frame_->RestoreMainDialog(true);
  }
  // Copying is deleted so that each hide is matched by exactly one restore.
  FrameHidden(const FrameHidden&) = delete;
  FrameHidden& operator=(const FrameHidden&) = delete;

 private:
  gridding::CProMainTab* frame_;
};

}  // namespace

// A lightweight polyline gives its constant width directly. An old-style polyline must have every
// vertex's start and end width equal to the first vertex's start width: widths 3,3,3 give 3, while
// one end width of 2 gives nothing. An empty vertex list also gives nothing.
std::optional<double> DefectWidth(host::ObjectId id) {
  const host::Entity* e = host::GetEntity(id);
  if (!e) return std::nullopt;
  if (const auto* lw = e->as<host::LwPolylineData>()) return lw->constantWidth();
  if (const auto* p = e->as<host::Polyline2dData>()) {
    if (p->vertices.empty()) return std::nullopt;
    const double w = p->vertices.front().startWidth;
    for (const host::PolylineVertex& v : p->vertices)
      if (v.startWidth != w || v.endWidth != w) return std::nullopt;
    return w;
  }
  return std::nullopt;
}

// Settings start at the catalogue defaults and are replaced by the frame's record only in
// copyFromFrame. Both flags start false, so updateButtons leaves Save disabled here.
CRfriFactorPage::CRfriFactorPage(int factor) : factor_(factor), settings_(DefaultSettings(factor)) {
  levelList_ = &addDropDown("Assessment Value", this->factor().items);
  levelList_->onSelChange = [this] { levelChosen(); };
  addButton("Draw Defects").onClick = [this] { DrawDefects(); };
  addButton("Make Grid").onClick = [this] { MakeGrid(); };
  addButton("View Grid").onClick = [this] { ViewGrid(); };
  addButton("Edit Grid").onClick = [this] { EditGrid(); };
  saveButton_ = &addButton("Save Grid");
  saveButton_->onClick = [this] { SaveGrid(); };
  addButton("Set Details...");  // the distances and the decay keep their defaults
  updateButtons();
}

// No separator is inserted, so the folder string is used exactly as GetDrawingFolder returns it.
std::string CRfriFactorPage::gridPath() const { return host::GetDrawingFolder() + settings_.gridFile; }

// ---- Settings between page and frame ----

void CRfriFactorPage::copyFromFrame() {
  if (gridding::CProMainTab* frame = mainTab()) {
    const doc::RfriFactorSettings& s = frame->Rfri().factors[static_cast<size_t>(factor_)];
    // A record never filled in (or damaged) keeps the catalogue's defaults.
    if (!s.layer.empty() && !s.gridFile.empty()) settings_ = s;
  }
  // The index is checked after the frame copy, so a stale record is corrected too. With 4 levels,
  // a stored index of 7 or -1 becomes defaultLevel.
  const int n = static_cast<int>(factor().levels.size());
  if (settings_.levelIndex < 0 || settings_.levelIndex >= n) settings_.levelIndex = factor().defaultLevel;
  levelList_->setCurSel(settings_.levelIndex);
}

void CRfriFactorPage::copyToFrame() {
  // A current selection of -1 (nothing selected) keeps the stored index.
  if (levelList_->curSel() >= 0) settings_.levelIndex = levelList_->curSel();
  if (gridding::CProMainTab* frame = mainTab()) frame->Rfri().factors[static_cast<size_t>(factor_)] = settings_;
}

// The level is written through to the frame at once. A keyword typed at the drawing prompt is
// therefore kept even if the tab is never left.
void CRfriFactorPage::setLevel(int index) {
  settings_.levelIndex = index;
  levelList_->setCurSel(index);
  copyToFrame();
}

void CRfriFactorPage::levelChosen() {
  if (levelList_->curSel() >= 0) setLevel(levelList_->curSel());
}

// A readable factor file starts the page as built and saved, so Save stays disabled until the grid
// is remade or edited. A file that cannot be read leaves both flags false.
void CRfriFactorPage::onInitPage() {
  copyFromFrame();
  const std::string path = gridPath();
  if (FileOpens(path) && LoadGridQuietly(grid_, path)) {
    built_ = saved_ = true;
    host::printf("\nFile %s was successfully read into the grid", path.c_str());
  }
  updateButtons();
}

// Each factor's record lives in the frame under its own index. The page reloads it when the tab
// comes forward and stores it when the tab goes back.
void CRfriFactorPage::onTabActivation(bool activated) {
  if (activated)
    copyFromFrame();
  else
    copyToFrame();
  updateButtons();
}

// The question is asked only for a built grid that has not been saved; answering No discards it.
void CRfriFactorPage::onMainDialogCancel() {
  if (built_ && !saved_ &&
      host::messageBox("The Grid is not saved! Save it?", host::Buttons::YesNo) ==
          host::kIdYes)
    SaveGrid();
}

void CRfriFactorPage::updateButtons() {
  saveButton_->enabled = built_ && !saved_;
  // The frame closes with OK only when no page holds a built grid unsaved.
  if (gridding::CProMainTab* frame = mainTab()) {
    // Every page of the frame is examined. The dynamic_cast skips pages that are not factor pages,
    // such as the grid-dimension page.
    bool unsaved = false;
    for (int k = 0; k < frame->pageCount(); ++k)
      if (const auto* page = dynamic_cast<const CRfriFactorPage*>(frame->PageAt(k)))
        unsaved = unsaved || (page->built_ && !page->saved_);
    frame->EnableOk(!unsaved);
  }
}

// The per-level distance comes from the settings when that vector is long enough, otherwise from
// the catalogue. A negative level casts to a huge size_t, so it falls to the catalogue vector, and
// at() throws std::out_of_range.
double CRfriFactorPage::influenceOf(int level) const {
  const std::vector<double>& d =
      static_cast<size_t>(level) < settings_.influence.size() ? settings_.influence : factor().influence;
  return d.at(static_cast<size_t>(level));
}

// ---- Draw Defects ----

void CRfriFactorPage::DrawDefects() {
  const RfriFactor& f = factor();
  // Drawing needs a selected level, because that level chooses the width code written into each
  // polyline.
  if (levelList_->curSel() < 0) {
    host::print("\nPlease enter a valid defect level before drawing");
    return;
  }
  setLevel(levelList_->curSel());
  // The layer is created if needed and made current, so the new polylines (coloured by layer) land
  // where Make Grid will select them.
  host::EnsureLayer(settings_.layer, settings_.colour);
  host::SetCurrentLayer(settings_.layer);
  {
    FrameHidden hidden(mainTab());
    // Each pass of this loop draws one polyline. A keyword at the first-point prompt switches the
    // level and asks again; any other non-Ok answer, such as Enter or a cancel, ends the drawing.
    for (;;) {
      host::printf(f.levelEcho, f.levels[static_cast<size_t>(settings_.levelIndex)]);
      const host::Input first = host::GetPoint(f.firstPrompt, {}, 0, f.keywords);
      if (first.status == host::InputStatus::Keyword) {
        const int level = f.levelOfKeyword(first.text);
        if (level >= 0) setLevel(level);
        continue;
      }
      if (first.status != host::InputStatus::Ok) break;
      // This width is the code that Make Grid reads back through levelOfDefectWidth. For example,
      // a level whose width code is 3 gives a constant width of 3.
      const double width = f.widthCodes[static_cast<size_t>(settings_.levelIndex)];
      geom::Point3d previous = first.point;
      host::ObjectId id = host::kNullId;
      int points = 1;
      // The polyline is created only when the second point arrives, so a single click leaves no
      // entity. Each later point is appended as a vertex.
      for (;;) {
        const host::Input next = host::GetPoint("\nSpecify next point:", previous);
        if (next.status != host::InputStatus::Ok) break;
        ++points;
        if (points == 2) {
          id = host::CreatePolyline({first.point.xy(), next.point.xy()}, false, first.point.z, host::kByLayer);
          if (host::Entity* e = host::EditEntity(id))
            if (auto* pl = e->as<host::LwPolylineData>()) pl->setConstantWidth(width);
        } else if (host::Entity* e = host::EditEntity(id)) {
          if (auto* pl = e->as<host::LwPolylineData>()) pl->addVertexAt(pl->vertices.size(), next.point.xy());
        }
        previous = next.point;
        host::RefreshDisplay();
      }
      // Area and adjustment polylines are closed here and line polylines stay open, matching the
      // open/closed rules in applyDefects. If only one point was given, id stays null and nothing
      // is done.
      if (id != host::kNullId && !f.isLine())
        if (host::Entity* e = host::EditEntity(id))
          if (auto* pl = e->as<host::LwPolylineData>()) pl->closed = true;
      host::RefreshDisplay();
    }
  }
  levelList_->setCurSel(settings_.levelIndex);
  updateButtons();
}

// ---- Make Grid ----

void CRfriFactorPage::MakeGrid() {
  const RfriFactor& f = factor();
  // Replacing a built grid that is not saved needs OK; Cancel keeps the old grid.
  if (built_ && !saved_ &&
      host::messageBox("Old grid is not saved yet! Please save the grid", host::Buttons::OkCancel) != host::kIdOk)
    return;
  gridding::CProMainTab* frame = mainTab();
  // The grid's geometry comes from the frame's grid-dimension page. A failure leaves the page not
  // built.
  if (!frame || !frame->BuildGridFromMainDialog(grid_)) {
    host::messageBox("Grid initialization error!");
    built_ = false;
    updateButtons();
    return;
  }
  bool done = false;
  {
    FrameHidden hidden(frame);
    const geom::PointList outline = grid_.GridOutline();
    // The view zooms to the window spanned by the outline's first and third points, and the
    // defects are then selected on the factor's layer inside that outline.
    host::ZoomWindow(outline[0], outline[2]);
    host::DrawTempPolyline(outline, 2, true);
    host::SelectionSet selection;
    host::SelectEntities(selection, settings_.layer, outline, kDefectTypes);
    host::HighlightSelection(selection, true);
    host::printf("\nTotal number of features found: %ld in Layers: %s", static_cast<long>(selection.size()),
                 settings_.layer.c_str());
    // With nothing selected, the grid is neither filled nor built; done stays false.
    if (selection.empty()) {
      host::GetString("\n <Enter> key to Quit ...");
    } else if (host::GetString("\n <Enter> key to continue ...").status != host::InputStatus::Cancel) {
      // The fill comes before the defects, so cells no defect touches keep 1.0, or 0.0 for
      // adjustments.
      grid_.Fill(f.initialValue());
      host::progressStart(f.progressLabel, 0, static_cast<int>(selection.size()));
      host::print("\n Building grid, please waiting...");
      done = applyDefects(selection);
      host::progressRestore();
    }
    host::HighlightSelection(selection, false);
    if (f.zoomBack) host::ZoomPrevious();
    host::RedrawAndRefresh();
  }
  // done is false when nothing was selected, Enter was cancelled, or a line page was interrupted.
  // saved_ becomes false in every case.
  built_ = done;
  saved_ = false;
  updateButtons();
}

// For each defect, the width gives a level; a width that is not an accepted code is skipped
// without a message (3.7 truncates to 3). A closed polyline on a line factor, or an open one on an
// area factor, is reported and skipped. Line defects spread over the influence distance with the
// settings' decay. Area defects pass isAdjustment, which chooses between overwriting and keeping
// the larger level.
bool CRfriFactorPage::applyDefects(const std::vector<host::ObjectId>& defects) {
  const RfriFactor& f = factor();
  for (size_t n = 0; n < defects.size(); ++n) {
    host::progressPosition(static_cast<int>(n));
    const host::ObjectId id = defects[n];
    if (!host::GetEntity(id)) {
      // fetchError's %ld receives the 1-based position, so the first defect prints as 1.
      host::printf(f.fetchError, static_cast<long>(n + 1));
      continue;
    }
    const std::optional<double> width = DefectWidth(id);
    const int level = width ? f.levelOfDefectWidth(*width) : -1;
    if (level >= 0) {
      const bool closed = host::IsClosedCurve(id);
      const geom::PointList vertices = host::CurveVertices(id);
      const double value = f.levels[static_cast<size_t>(level)];
      if (f.isLine() && closed) {
        host::printf("\nClosed polyline %s on the line layer %s is skipped", handleOf(id).c_str(),
                     settings_.layer.c_str());
      } else if (!f.isLine() && !closed) {
        host::printf("\nOpen polyline %s on the area layer %s is skipped", handleOf(id).c_str(),
                     settings_.layer.c_str());
      } else if (f.isLine()) {
        geom::Point2d lo, hi;
        if (host::BoundingBox(id, lo, hi)) host::DrawTempPolyline({lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}, 2, true);
        ApplyLineDefect(grid_, vertices, influenceOf(level), value, settings_.decay);
      } else {
        host::DrawTempPolyline(AreaDefectBox(grid_, vertices), 6, true);
        ApplyAreaDefect(grid_, vertices, value, f.isAdjustment());
      }
    }
    // The break is checked after each defect. A line page returns false and ends up not built,
    // while area and adjustment pages keep the grid as far as it got and return true.
    if (host::userBreak()) {
      if (f.isLine()) {
        host::print("\nCanceled by user!");
        return false;
      }
      host::print("\nUser interrupted!!");
      break;
    }
  }
  return true;
}

// ---- View, Edit, Save ----

void CRfriFactorPage::ViewGrid() {
  // An undefined grid shows nothing. Otherwise whatever grid_ holds is plotted, whether built or
  // not.
  if (!grid_.IsDefined()) return;
  FrameHidden hidden(mainTab());
  grid_.SetPlotSettings(0, 2, "", true, false);
  plot::PlotGrid(grid_);
}

void CRfriFactorPage::EditGrid() {
  // An undefined grid also clears both flags, so Save stays disabled.
  if (!grid_.IsDefined()) {
    host::messageBox("The Grid needs to be defined and built before editing!");
    built_ = saved_ = false;
  } else if (built_) {
    FrameHidden hidden(mainTab());
    // The editor changes the grid only when the person accepts the changes.
    if (utility::EditGrid(grid_)) saved_ = false;
  } else {
    host::messageBox("Grid needs to be built before editing!");
  }
  updateButtons();
}

void CRfriFactorPage::SaveGrid() {
  if (!built_) {
    host::messageBox("Grid has not been built yet!");
    return;
  }
  // The title is set before the question, so it is applied even when Cancel is chosen. A failed
  // SaveGrd leaves saved_ false.
  grid_.SetTitle(settings_.title);
  const std::string path = gridPath();
  if (host::messageBox(base::cformat(factor().saveQuestion, path.c_str()), host::Buttons::OkCancel) != host::kIdOk)
    return;
  if (grid_.SaveGrd(path)) saved_ = true;
  updateButtons();
}

// ---- The command ----

void torv_RFRI_Draw() {
  // The document stays locked for the whole modal frame. EnsureDefaults fills the settings only
  // the first time.
  host::DocumentLock lock;
  EnsureDefaults(doc::DocData().rfri);
  gridding::CProMainTab dlg("Draw the Defects for the RFRI");
  gridding::CGridTab gridPage;
  dlg.AddPage(gridding::CGridTab::IDD, "Grid Dimension", gridPage);
  // The pages are held through unique_ptr, so their addresses stay fixed while the frame keeps
  // references to them. Their template ids run from IDD to IDD + 11.
  std::vector<std::unique_ptr<CRfriFactorPage>> pages;
  for (int k = 0; k < kFactorCount; ++k) {
    pages.push_back(std::make_unique<CRfriFactorPage>(k));
    dlg.AddPage(CRfriFactorPage::IDD + static_cast<unsigned>(k), Factor(k).caption, *pages.back());
  }
  if (dlg.doModal() == host::kIdOk) host::print("\nLeaving the RFRI Drawing Menus!");
}

}  // namespace rfri
