/*
 * Implements the index mapping dialog. OnPickFile loads an index grid into grid_. OnAnalyze checks
 * the pillar and mapping layers, then analyze builds one region per remaining grid cell on the
 * mapping layer, coloured by the cell's value, with pillar outlines cut out and regions of one
 * colour optionally united. These regions collect in newRegions_, while OnPickRegion adds existing
 * regions or closed curves to picked_. OnHatch lays a solid hatch over both lists and clears them
 * once the hatches are kept. Each step that works in the drawing hides the dialog through Hidden,
 * which shows it again when it leaves scope.
 */
#include "index/index_mapping_dialog.h"

#include "index/index_commands.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "geom/box.h"
#include "grid/cell_colour.h"
#include "host/curves.h"
#include "host/display.h"
#include "host/entities.h"
#include "host/feedback.h"
#include "host/files.h"
#include "host/geometry.h"
#include "host/layers.h"
#include "host/prompts.h"
#include "host/regions.h"
#include "host/selection.h"
#include "host/sysvars.h"
#include "index/mapping_legend.h"
#include "plot/grid_plot.h"

namespace stability {

namespace {

// "\n <Enter> key to continue ...": true for Enter, false for anything else.
bool enterToContinue() {
  const host::Input in = host::GetString("\n <Enter> key to continue ...");
  // Status None counts as Enter, as does Ok with no text. Any typed text, or any other status,
  // gives false.
  return in.status == host::InputStatus::None || (in.status == host::InputStatus::Ok && in.text.empty());
}

// Hides the dialog while the person works in the drawing.
class Hidden {
 public:
  explicit Hidden(ui::Dialog& d) : d_(d) { host::ShowDialogForPick(d_, true); }
  ~Hidden() {
    // The drawing is redrawn before the dialog reappears, on every way out of the scope, including
    // early returns.
    host::RedrawAndRefresh();
    host::ShowDialogForPick(d_, false);
  }
  Hidden(const Hidden&) = delete;
  Hidden& operator=(const Hidden&) = delete;

 private:
  ui::Dialog& d_;
};

// A solid hatch over a region's rings or a closed curve's outline, with the
// colour and layer given.
host::ObjectId hatchOver(host::ObjectId id, int colour, const std::string& layer) {
  // A region gives its own rings, possibly several. Anything else is taken as a closed curve, and
  // its vertices form one solid boundary.
  if (std::optional<std::vector<geom::PointList>> rings = host::RegionRings(id))
    return host::CreateHatch(*rings, colour, layer);
  return host::CreateSolidHatch(host::CurveVertices(id), colour, layer);
}

}  // namespace

dlg_indexmapping::dlg_indexmapping() : ui::Dialog("Mapping Stability Index on Entries", false) {
  fileEdit_ = &addEdit("Index Grid File:");
  fileEdit_->readOnly = true;
  addButton("Pick the file").onClick = [this] { OnPickFile(); };
  info_ = &addMultiLineText("Grid Information:");
  beginGroup("Pillar Layers");
  pillarText_ = &addEdit("Pillar Layer Names:");
  addButton("Pick a layer").onClick = [this] { OnPickLayer(); };
  pillarList_ = &addListBox("Layers", {.multiSelect = true});
  // Every selection change rewrites the layer text as a comma list of the selected names,
  // replacing names typed by hand.
  pillarList_->onSelChange = [this] {
    std::string joined;
    for (const std::string& name : pillarList_->selectedTexts()) joined += (joined.empty() ? "" : ",") + name;
    pillarText_->text = joined;
  };
  endGroup();
  beginGroup("Options");
  filter_ = &addRadioGroup("Value Filter", {"All Values", "Larger than", "Small than"}, 0);
  // Index 0, "All Values", needs no threshold.
  filter_->onClick = [this] { threshold_->enabled = filter_->curSel() != 0; };
  threshold_ = &addNumberEdit("Threshold:");
  threshold_->enabled = false;
  blackWhite_ = &addCheckBox("Black/White");
  endGroup();
  mappingList_ = &addDropDown("Mapping Layer:", {}, true);
  addButton("New").onClick = [this] { OnNewLayer(); };
  preview_ = &addButton("Pre&view Grid");
  preview_->onClick = [this] { OnPreview(); };
  addButton("< &Analyze ...").onClick = [this] { OnAnalyze(); };
  addButton("< Pick Region").onClick = [this] { OnPickRegion(); };
  hatch_ = &addButton("&Hatch");
  hatch_->onClick = [this] { OnHatch(); };
  addButton("< &Legend").onClick = [this] { OnLegend(); };
  addButton("E&xit").onClick = [this] { OnExit(); };
  status_ = &addStatic("<Analyze> to create new region with grid file;  <Pick Region> to get existing regions.");
}

void dlg_indexmapping::fillLayers() {
  const std::vector<std::string> chosen = pillarList_->selectedTexts();
  host::FillLayerList(*pillarList_);
  // Refilling the list loses its selection, so the chosen names are found again by text. Names no
  // longer present drop out, and the indices are kept sorted.
  pillarList_->selected.clear();
  for (const std::string& name : chosen)
    if (const int k = pillarList_->findItem(name); k >= 0) pillarList_->selected.push_back(k);
  std::sort(pillarList_->selected.begin(), pillarList_->selected.end());
  const std::string mapping = mappingList_->text;
  host::FillLayerList(*mappingList_);
  mappingList_->text = mapping;
  // The text is restored before the selection, so a name the list lacks still stands as typed.
  mappingList_->setCurSel(mappingList_->findItem(mapping));
}

void dlg_indexmapping::onInitDialog() {
  std::string current = host::CurrentLayer();
  // The working layer is not offered as the mapping layer; the current layer itself is switched to
  // "0" as well.
  if (current == host::kWorkingLayer) {
    host::SetCurrentLayer("0");
    current = "0";
  }
  mappingList_->text = current;
  fillLayers();
  filter_->setCurSel(0);
  threshold_->enabled = false;
  blackWhite_->checked = false;
  // Hatch and preview stay off until there are regions or a loaded grid.
  hatch_->enabled = false;
  preview_->enabled = false;
}

void dlg_indexmapping::updateStatus() {
  const size_t ready = newRegions_.size() + picked_.size();
  status_->text = base::cformat("Total %d hatch regions are ready!", static_cast<int>(ready));
  // Both lists count, so regions from an analysis and picked ones together enable Hatch.
  hatch_->enabled = ready > 0;
}

std::vector<std::string> dlg_indexmapping::pillarLayers() const {
  std::vector<std::string> names;
  // Example: " A, ,B" gives {"A", "B"}.
  for (const std::string& s : base::split(pillarText_->text, ','))
    if (const std::string_view t = base::trim(s); !t.empty()) names.emplace_back(t);
  return names;
}

void dlg_indexmapping::OnPickFile() {
  std::string name = file_;
  if (!host::AskFileName(true, "grd", name)) return;
  grid::myGrid g;
  if (!g.LoadGrd(name, true)) {
    host::messageBox("Read grid file error!");
    return;
  }
  // grid_ and file_ change only after a successful load, so a bad file leaves the previous grid in
  // use.
  grid_ = std::move(g);
  file_ = name;
  fileEdit_->text = name;
  // The mean as the host's text form of a real (decimal, LUPREC places).
  const int places = std::clamp(host::GetSysVarInt("LUPREC"), 0, 8);
  // Example: LUPREC 4 and a mean of 37.25 give "37.2500". Values of LUPREC outside 0 to 8 are
  // clamped.
  threshold_->text = base::cformat("%.*f", places, grid_.Mean());
  info_->text = grid_.InfoText(false);
  preview_->enabled = true;
}

void dlg_indexmapping::OnPreview() {
  if (!grid_.IsDefined()) return;
  grid_.SetPlotSettings(0, blackWhite_->checked ? 1 : 2, "", true, false);
  Hidden hidden(*this);
  plot::PlotGrid(grid_);
}

void dlg_indexmapping::OnPickLayer() {
  {
    Hidden hidden(*this);
    for (;;) {
      const host::EntityPick pick = host::EntSel("\nSelect any object in the layer");
      if (!pick.picked()) break;
      const std::string layer = host::EntityLayer(pick.id);
      // A layer already chosen, or missing from the list, is still reported but not added again.
      if (const int k = pillarList_->findItem(layer); k >= 0 && !pillarList_->isSelected(k)) {
        pillarList_->selected.push_back(k);
        std::sort(pillarList_->selected.begin(), pillarList_->selected.end());
      }
      host::printf("\nselected layer: %s", layer.c_str());
    }
  }
  pillarList_->onSelChange();
}

void dlg_indexmapping::OnNewLayer() {
  Hidden hidden(*this);
  std::string name;
  for (;;) {
    const host::Input in = host::GetString("\nInput new layer name:", true);
    // An empty answer or any status other than Ok ends without a layer; an existing name asks
    // again.
    if (in.status != host::InputStatus::Ok || in.text.empty()) return;
    name = in.text;
    if (!host::LayerExists(name)) break;
    host::printf("\nLayer < %s > has existed!", name.c_str());
  }
  if (!host::EnsureLayer(name, 7)) {
    host::printf("\nLayer < %s > can not been created!", name.c_str());
    return;
  }
  mappingList_->text = name;
  fillLayers();
}

void dlg_indexmapping::OnAnalyze() {
  if (!grid_.IsDefined()) {
    host::messageBox("Grid is not ready yet!");
    return;
  }
  const std::vector<std::string> layers = pillarLayers();
  if (layers.empty()) {
    host::messageBox("No Pillar layer selected!");
    return;
  }
  const std::string mapping = std::string(base::trim(mappingList_->text));
  // The checks run in this order: grid, pillar layers, a pillar layer equal to the mapping layer
  // ignoring case, an empty mapping name, then creation of a missing mapping layer.
  for (const std::string& l : layers)
    if (base::iequals(l, mapping)) {
      host::messageBox("Error: pillar layer and drawing layer identical!");
      return;
    }
  if (mapping.empty()) {
    host::messageBox("No mapping layer given!");
    return;
  }
  if (!host::LayerExists(mapping)) {
    if (!host::EnsureLayer(mapping, 210)) {
      host::messageBox(base::cformat("Layer: <%s> creation failed!", mapping.c_str()));
      return;
    }
    fillLayers();
  }
  mappingList_->text = mapping;
  if (!newRegions_.empty()) {
    // Yes erases the earlier regions first. No keeps them, and the new ones are appended after
    // them. Cancel stops before anything is drawn.
    const int answer = host::messageBox(
        base::cformat("There have been %d regions in new region collection!\n\rDo you want to erase them before "
                      "rebulding it?",
                      static_cast<int>(newRegions_.size())),
        host::Buttons::YesNoCancel, host::Icon::Question);
    if (answer == host::kIdCancel) return;
    if (answer == host::kIdYes) {
      host::EraseEntities(newRegions_, true);
      newRegions_.clear();
      updateStatus();
    }
  }
  std::string joined;
  for (const std::string& l : layers) joined += (joined.empty() ? "" : ",") + l;
  // The dialog stays hidden for the whole analysis, including all of its prompts.
  Hidden hidden(*this);
  analyze(joined);
}

void dlg_indexmapping::analyze(const std::string& layers) {
  // 4. The pillar outlines that cross the grid.
  const geom::PointList outline = grid_.GridOutline();
  host::DrawTempPolyline(outline, 2, true);
  host::SelectionSet selection;
  host::SelectEntities(selection, layers, outline, "LWPOLYLINE,POLYLINE");
  if (selection.empty()) {
    host::messageBox(base::cformat("No related pillar lines in given layers:%s!", layers.c_str()));
    return;
  }
  host::printf("\n%ld Pillar objects from: %s", static_cast<long>(selection.size()), layers.c_str());
  host::HighlightSelection(selection, true);
  // The highlight is removed whatever the answer. Anything but Enter ends the analysis before
  // colours or regions are touched.
  const bool go = enterToContinue();
  host::HighlightSelection(selection, false);
  if (!go) return;

  // 5. The colour scale over the grid's range.
  double min = 0.0, max = 0.0;
  grid_.MinMax(min, max);
  // The scale spans the whole grid's range and is set before any CellColour call below, so the
  // colours do not depend on the value filter.
  grid::SetCellColourRange(min, max, blackWhite_->checked);

  // 6. Marks from the value filter.
  const ValueFilter f = filter();
  const double threshold = base::leadingReal(threshold_->text);
  if (f == ValueFilter::LargerThan)
    host::printf("\nFiltering out grid cells with value not larger than %f", threshold);
  else if (f == ValueFilter::SmallerThan)
    host::printf("\nFiltering out grid cells with vlaue not smaller than %f", threshold);
  CellMarks marks(grid_, f, threshold);
  if (marks.noDataCount() > 0)
    host::printf("\n%d grid cells hold no data and are left out.", marks.noDataCount());

  // 7. The pillars taken (open ones asked about once) and the cells they cover.
  host::print("\nChecking grid cells around the pillars...");
  std::vector<geom::PointList> pillars;
  // The first open pillar decides for all of them: Yes takes every open pillar as closed, No skips
  // them all, and Cancel ends the analysis with nothing built.
  bool askedOpen = false, takeOpen = true;
  for (host::ObjectId id : selection) {
    geom::PointList pts = host::CurveVertices(id);
    if (!host::IsClosedCurve(id)) {
      if (!askedOpen) {
        askedOpen = true;
        host::DrawTempPolyline(pts, 2, false);
        const int answer = host::AskYesNo("\nThere are open pillar lines, treat as closed pillar?", true);
        if (answer == host::kIdCancel) return;
        takeOpen = answer == host::kIdYes;
      }
      if (!takeOpen) continue;
    }
    // Fewer than three vertices enclose no area, so such pillars are dropped whatever was
    // answered.
    if (pts.size() < 3) continue;
    if (std::optional<geom::Box2d> box = geom::boundingBox(pts)) host::drawTempVectors(box->corners(), 6, true);
    pillars.push_back(std::move(pts));
  }
  host::progressStart("Filter grid cells...", 0, grid_.CountX());
  // The callback advances the progress bar and returns false on a user break. A false result ends
  // the analysis before any region exists.
  const bool marked = marks.AddPillars(pillars, [](int done, int) {
    host::progressPosition(done);
    return !host::userBreak();
  });
  host::progressRestore();
  if (!marked) return;

  // 8. One region per cell left, pillars cut out.
  host::print("\n Processing individual grid cell, please wait ....");
  const std::string mapping = mappingList_->text;
  std::vector<host::ObjectId> built;
  std::vector<std::pair<int, int>> builtCells;  // the cell of each region
  const int nX = grid_.CountX(), nY = grid_.CountY();
  // Progress counts cells as i * nY + j; with nY 4, cell (2, 1) is step 9.
  host::progressStart("Processing individual grid cell :", 0, nX * nY);
  for (int i = 0; i < nX; ++i)
    for (int j = 0; j < nY; ++j) {
      if (host::userBreak()) {
        host::progressRestore();
        // A break erases every region of this run, so an interrupted analysis leaves none behind.
        // Regions already in newRegions_ stay.
        host::EraseEntities(built, true);
        return;
      }
      host::progressPosition(i * nY + j);
      RingSet rings = CellRegion(grid_, marks, pillars, i, j);
      if (rings.empty()) continue;
      const host::ObjectId id = host::CreateRegion(rings, grid::CellColour(grid_.Value(i, j)), mapping);
      if (id == host::kNullId) continue;
      built.push_back(id);
      // builtCells stays index-aligned with built, so a colour group's indices also find their
      // cells for UniteCells.
      builtCells.emplace_back(i, j);
    }
  host::progressRestore();

  // 9. Regions of one colour united when asked.
  host::printf("\n%d regions are constructed!", static_cast<int>(built.size()));
  combined_ = host::AskYesNo("\nCombine regions with same color?", true) == host::kIdYes;
  if (combined_) {
    host::print("\n  Combining regions ...");
    std::vector<int> colours;
    // colours is index-aligned with built, and the groups hold indices into both lists.
    for (host::ObjectId id : built) colours.push_back(host::EntityColour(id));
    std::vector<host::ObjectId> kept;
    // A colour's regions united at once: its cells united, less the pillars.
    const PillarCut cut(pillars);
    for (const ColourGroup& g : GroupByColour(colours)) {
      // The group's first region is kept and takes the united rings. The others are erased only
      // once that succeeds.
      const host::ObjectId first = built[g.members.front()];
      if (g.members.size() > 1) {
        std::vector<std::pair<int, int>> cells;
        for (size_t k : g.members) cells.push_back(builtCells[k]);
        RingSet united = cut.UniteCells(grid_, std::move(cells));
        if (!united.empty() && host::SetRegionRings(first, std::move(united))) {
          std::vector<host::ObjectId> gone;
          for (size_t k = 1; k < g.members.size(); ++k) gone.push_back(built[g.members[k]]);
          host::EraseEntities(gone, false);
        } else {
          // The union failed: the regions of this colour stay as they were.
          for (size_t k = 1; k < g.members.size(); ++k) kept.push_back(built[g.members[k]]);
        }
      }
      kept.push_back(first);
    }
    // Kept regions return to creation order by their positions in built. For example, built A, B,
    // C, with C uniting into A, ends as A, B.
    std::sort(kept.begin(), kept.end(), [&](host::ObjectId a, host::ObjectId b) {
      return std::find(built.begin(), built.end(), a) < std::find(built.begin(), built.end(), b);
    });
    built = std::move(kept);
    host::RefreshDisplay();
    host::printf("\nThe number of regions reduced to %d", static_cast<int>(built.size()));
    enterToContinue();
  }

  // 10. Ready for hatching.
  newRegions_.insert(newRegions_.end(), built.begin(), built.end());
  updateStatus();
}

void dlg_indexmapping::OnPickRegion() {
  Hidden hidden(*this);
  host::print("\nSelect hatch regions to add:");
  std::optional<host::SelectionSet> chosen = host::SelectObjects();
  if (!chosen) return;
  int added = 0;
  for (host::ObjectId id : *chosen) {
    // Only regions and closed curves count, and an id already picked is skipped, so added counts
    // new entries only.
    if (!host::IsRegion(id) && !host::IsClosedCurve(id)) continue;
    if (std::find(picked_.begin(), picked_.end(), id) != picked_.end()) continue;
    picked_.push_back(id);
    ++added;
  }
  // With nothing new, the highlight, the prompt and the status update are all skipped.
  if (added == 0) return;
  host::HighlightIds(picked_, true);
  host::printf("\nTotal %d hatch regions are appended from %ld selected objects.", added,
               static_cast<long>(chosen->size()));
  enterToContinue();
  host::HighlightIds(picked_, false);
  updateStatus();
}

void dlg_indexmapping::OnHatch() {
  const int total = static_cast<int>(newRegions_.size() + picked_.size());
  if (total == 0) {
    host::messageBox("No hatch region defined!");
    return;
  }
  Hidden hidden(*this);
  host::HighlightIds(newRegions_, true);
  host::HighlightIds(picked_, true);
  host::printf("\nSolid Pattern will be used in mapping total %d hatch regions!", total);
  const auto unhighlight = [this] {
    host::HighlightIds(newRegions_, false);
    host::HighlightIds(picked_, false);
  };
  if (!enterToContinue()) {
    unhighlight();
    return;
  }
  const std::string mapping = mappingList_->text;
  std::vector<host::ObjectId> hatches;
  bool stopped = false;
  host::progressStart("Hatching is progressing : ", 0, total);
  int done = 0;
  for (host::ObjectId id : newRegions_) {
    if ((stopped = host::userBreak())) break;
    const int colour = host::EntityColour(id);
    // New regions move onto the mapping layer with their colour unchanged. Picked ones keep their
    // own layer; only their hatch goes onto the mapping layer.
    host::SetEntityColourAndLayer(id, colour, mapping);
    // A hatch that comes back as the null id is left out, so the count asked about can be lower
    // than total.
    if (const host::ObjectId h = hatchOver(id, colour, mapping); h != host::kNullId) hatches.push_back(h);
    host::progressPosition(++done);
  }
  // !stopped in the condition skips the picked regions after a break in the first loop.
  for (size_t k = 0; !stopped && k < picked_.size(); ++k) {
    if ((stopped = host::userBreak())) break;
    if (const host::ObjectId h = hatchOver(picked_[k], host::EntityColour(picked_[k]), mapping); h != host::kNullId)
      hatches.push_back(h);
    host::progressPosition(++done);
  }
  host::progressRestore();
  unhighlight();
  // After a break, no question is asked and every hatch of this run is erased; both lists stay for
  // another try.
  const bool keep =
      !stopped &&
      host::AskYesNo(base::cformat("\n%d hatchs are created, save it?", static_cast<int>(hatches.size())), true) ==
          host::kIdYes;
  if (keep) {
    // Keeping clears both lists, so the same regions are not hatched twice, and updateStatus turns
    // Hatch off.
    newRegions_.clear();
    picked_.clear();
  } else {
    host::EraseEntities(hatches, true);
  }
  updateStatus();
}

void dlg_indexmapping::OnExit() {
  // Only unhatched new regions are asked about; picked ones already belonged to the drawing and
  // stay.
  if (!newRegions_.empty()) {
    const int answer = host::messageBox("Some new regions do not hatched! Do you want to erase these regions?",
                                        host::Buttons::YesNoCancel, host::Icon::Question);
    // Cancel keeps the dialog open; No leaves the regions in the drawing.
    if (answer == host::kIdCancel) return;
    if (answer == host::kIdYes) {
      host::EraseEntities(newRegions_, true);
      newRegions_.clear();
    }
  }
  endDialog(host::kIdOk);
}

void dlg_indexmapping::OnLegend() {
  if (!grid_.IsDefined()) {
    host::messageBox("Grid is not ready yet!");
    return;
  }
  Hidden hidden(*this);
  const host::Input a = host::GetPoint("\nPick a Position Point:");
  if (a.status != host::InputStatus::Ok) return;
  const host::Input b = host::GetCorner("\nPick Another Corner Point:", a.point);
  if (b.status != host::InputStatus::Ok) return;
  const std::string layer = std::string(base::trim(mappingList_->text));
  // A named layer that is missing is created first; an empty name is passed to the legend as it
  // is.
  if (!layer.empty() && !host::LayerExists(layer)) host::EnsureLayer(layer, 210);
  const std::vector<host::ObjectId> ids =
      DrawMappingLegend(grid_, blackWhite_->checked, a.point.xy(), b.point.xy(), layer);
  if (ids.empty()) {
    host::print("\nInvalid point pair!");
    return;
  }
  // The legend's entities are grouped together, and the name CreateGroup returns is printed.
  host::printf("\n%s is created!", host::CreateGroup("TORV Index Legend", ids).c_str());
}

void torv_indexMapping() {
  // The lock spans the whole dialog session.
  host::DocumentLock lock;
  dlg_indexmapping dlg;
  dlg.doModal();
}

}  // namespace stability
