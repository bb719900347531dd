/*
 * Implements the grid utility dialog around one current grid. The grid is loaded, defined or saved
 * through the file buttons; changed by value operations, moving, the cell editor or reading from
 * another grid; and then plotted. Two flags track its state: the changing actions set modified_
 * and clear saved_, loading clears both, and Save As sets saved_. mayDiscard asks before the grid
 * is replaced or the dialog left only when the grid is modified and not saved. readControls copies
 * the control values into the layer_, operation_, type_, value_, colour_ and group_ fields before
 * they are used; onInitDialog fills them from remembered settings, and onOK stores them back.
 * Actions that need the drawing hide the dialog and show it again afterwards.
 */
#include "utility/grid_utility_dialog.h"

#include <cmath>
#include <vector>

#include "base/format.h"
#include "base/text.h"
#include "gridding/grid_tab.h"
#include "gridding/pro_main_tab.h"
#include "host/display.h"
#include "host/entities.h"
#include "host/feedback.h"
#include "host/files.h"
#include "host/geometry.h"
#include "host/layers.h"
#include "host/prompts.h"
#include "host/selection.h"
#include "host/session.h"
#include "host/sysvars.h"
#include "plot/colour_schema_dialog.h"
#include "plot/grid_plot.h"
#include "plot/legend.h"
#include "ui/settings.h"
#include "utility/cell_editor.h"
#include "utility/cell_markers.h"
#include "utility/grid_operations.h"

namespace utility {

namespace {

// Values closer to zero than this count as zero.
constexpr double kZero = 1e-10;

// The same spellings ParseOperation accepts.
const std::vector<std::string> kOperations = {"Add", "Subtract", "Multiply", "Divide", "Square", "Square Root"};
// A plot type's position in this list is the type index OnPlot passes to SetPlotSettings.
const std::vector<std::string> kPlotTypes = {"Polygons", "Points", "Faces", "Solids",
                                             "Splines", "3d Lines", "Hatchs", "Hatched Regions"};

// The stored dialog setting for key, or the fallback when none is stored.
std::string remembered(const char* key, std::string fallback) {
  return ui::settings().dialogData(kGridUtilityDialogName, key).value_or(std::move(fallback));
}

// The chosen item of a drop-down (its typed text when it has none chosen).
std::string chosen(const ui::Control& c) {
  const int k = c.curSel();
  // An index outside the items, such as -1 when nothing is chosen, gives the typed text.
  return k >= 0 && k < static_cast<int>(c.items.size()) ? c.items[static_cast<size_t>(k)] : c.text;
}

// When the item is absent, the first item is chosen, or none when the list is empty.
void choose(ui::Control& c, const std::string& item) {
  const int k = c.findItem(item);
  c.setCurSel(k >= 0 ? k : (c.items.empty() ? -1 : 0));
}

// The five statistics lines of a grid's last CellStatistics.
std::vector<std::string> statisticsLines(const grid::myGrid& g) {
  return {base::cformat("Total Sample: %d", g.SampleCount()), base::cformat("Mean: %f", g.StatMean()),
          base::cformat("Standard Deviation: %f", g.StatStdDev()),
          base::cformat("Minimum Value: %f (%d samples)", g.StatMin(), g.MinCellCount()),
          base::cformat("Maximum Value: %f (%d samples)", g.StatMax(), g.MaxCellCount())};
}

// Whether the name names a grid file (.grd) rather than a one-value-per-line
// file; extensions compared without regard to case.
bool isGrdName(const std::string& name) { return base::toLower(name).find("grd") != std::string::npos; }

}  // namespace

namespace {

// The share of a cell that must lie inside the statistics polygons, kept for
// the session.
struct StatisticsShare {
  // Starts at 50 percent in each session.
  double percentage = 50.0;
};

}  // namespace

// Stored in the current session's data; OnStatistic reads it as the prompt's default and writes
// back what is typed.
double& dlg_gridutility::AreaPercentage() { return host::currentSession().data<StatisticsShare>().percentage; }

// Builds the three groups and the information box. Each button runs its handler on this dialog;
// changing the operation or leaving the value field refreshes the fields through readControls.
dlg_gridutility::dlg_gridutility() : Dialog("Grid Utility") {
  beginGroup("Current Grid File");
  // Shows the current file name; setFileName keeps it in step with fileName_.
  file_ = &addStatic("");
  addButton("Select File ...").onClick = [this] { OnSelectFile(); };
  addButton("New Grid ...").onClick = [this] { OnNewGrid(); };
  addButton("Save As ...").onClick = [this] { OnSaveAs(); };
  endGroup();

  beginGroup("Grid Operations");
  operationList_ = &addDropDown("Operations:", kOperations);
  operationList_->onSelChange = [this] { readControls(); };
  valueEdit_ = &addNumberEdit("Value:");
  valueEdit_->onFieldLeft = [this] { readControls(); };
  addButton("Apply to Grid", "Apply operation with the value.").onClick = [this] { OnApplyToGrid(); };
  addButton("Apply with Grids...", "Apply operation with another grid.").onClick = [this] { OnApplyWithGrids(); };
  addButton("Read from ...").onClick = [this] { OnReadFrom(); };
  addButton("< Move Position", "Move grid origin point.").onClick = [this] { OnMovePosition(); };
  addButton("< Editor", "Check and change element value.").onClick = [this] { OnEditor(); };
  addButton("Statistic").onClick = [this] { OnStatistic(); };
  addButton("Correlation with").onClick = [this] { OnCorrelation(); };
  endGroup();

  beginGroup("Plot");
  layerList_ = &addDropDown("Layer:");
  addButton("< New", "Create a new layer.").onClick = [this] { OnNewLayer(); };
  typeList_ = &addDropDown("Type:", kPlotTypes);
  colourCheck_ = &addCheckBox("Color", true);
  groupCheck_ = &addCheckBox("Group", false);
  addButton("< Preview", "Preview the grid plot.").onClick = [this] { OnPlot(true); };
  addButton("< Plot", "Draw grid in the select layer.").onClick = [this] { OnPlot(false); };
  addButton("< Legend", "Draw legend in the select layer.").onClick = [this] { OnLegend(); };
  addButton("Colors ...", "Set color schema for plot.").onClick = [this] { OnColors(); };
  endGroup();

  // The lines addLog appends are shown here.
  log_ = &addMultiLineText("Information:");
}

// COLOR and GROUP are stored as "1"/"0", so any other stored text reads as false.
void dlg_gridutility::onInitDialog() {
  layer_ = remembered("LAYER", host::CurrentLayer());
  operation_ = remembered("OPERATION", "Add");
  type_ = remembered("TYPE", "Polygons");
  colour_ = remembered("COLOR", "1") == "1";
  group_ = remembered("GROUP", "0") == "1";
  // Kept as text and parsed only when Apply to Grid runs.
  value_ = remembered("VALUE", "0");
  fillLayers(layer_);
  choose(*operationList_, operation_);
  choose(*typeList_, type_);
  if (typeList_->curSel() < 0) typeList_->setCurSel(0);
  valueEdit_->text = value_;
  colourCheck_->checked = colour_;
  groupCheck_->checked = group_;
}

// Refills the list from the drawing's layers, then selects layer, or the first layer when it is
// absent.
void dlg_gridutility::fillLayers(const std::string& layer) {
  host::FillLayerList(*layerList_);
  choose(*layerList_, layer);
}

void dlg_gridutility::readControls() {
  layer_ = chosen(*layerList_);
  operation_ = chosen(*operationList_);
  type_ = chosen(*typeList_);
  value_ = valueEdit_->text;
  colour_ = colourCheck_->checked;
  group_ = groupCheck_->checked;
}

void dlg_gridutility::addLog(const std::string& text) {
  // Lines are separated by CRLF, with no separator before the first.
  if (!log_->text.empty()) log_->text += "\r\n";
  log_->text += text;
}

bool dlg_gridutility::requireGrid() {
  if (grid_.IsDefined()) return true;
  addLog("Grid is not defined!");
  return false;
}

// True without asking when the grid is unmodified or saved since its last change; otherwise true
// only on Yes.
bool dlg_gridutility::mayDiscard(const char* question) {
  if (!modified_ || saved_) return true;
  return host::messageBox(question, host::Buttons::YesNo, host::Icon::Question) == host::kIdYes;
}

void dlg_gridutility::hide(bool hidden) { host::ShowDialogForPick(*this, hidden); }

void dlg_gridutility::setFileName(std::string name) {
  fileName_ = std::move(name);
  file_->text = fileName_;
}

void dlg_gridutility::onOK() {
  // A No keeps the dialog open. Settings are stored only on OK, never on Cancel.
  if (!mayDiscard("Grid is modified but not saved, Do you want exit anyway?")) return;
  readControls();
  ui::Settings& s = ui::settings();
  s.setDialogData(kGridUtilityDialogName, "LAYER", layer_);
  s.setDialogData(kGridUtilityDialogName, "OPERATION", operation_);
  s.setDialogData(kGridUtilityDialogName, "TYPE", type_);
  s.setDialogData(kGridUtilityDialogName, "COLOR", colour_ ? "1" : "0");
  s.setDialogData(kGridUtilityDialogName, "GROUP", group_ ? "1" : "0");
  s.setDialogData(kGridUtilityDialogName, "VALUE", value_);
  endDialog(host::kIdOk);
}

void dlg_gridutility::onCancel() {
  if (!mayDiscard("Grid is modified but not saved, Do you want exit anyway?")) return;
  endDialog(host::kIdCancel);
}

void dlg_gridutility::OnSelectFile() {
  // Loading replaces the grid: unsaved changes are not dropped unasked.
  if (!mayDiscard("Grid is modified but not saved, Do you want to discard anyway?")) return;
  // The file prompt starts from the current file name.
  std::string name = fileName_;
  if (!host::AskFileName(true, "grd", name)) return;
  grid::myGrid loaded;
  // Loads into a separate grid, so a failed load leaves the current grid and name untouched.
  // isGrdName chooses LoadGrd; otherwise ImportTop reads the file.
  const bool ok = isGrdName(name) ? loaded.LoadGrd(name, true) : loaded.ImportTop(name, true);
  if (!ok) {
    host::messageBox("Grid file loading failed!");
    return;
  }
  grid_ = std::move(loaded);
  setFileName(name);
  grid_.InfoText(true);
  addLog("grid loaded: " + fileName_);
  // A freshly loaded grid counts as unmodified.
  saved_ = modified_ = false;
}

void dlg_gridutility::OnNewGrid() {
  if (!mayDiscard("Grid is modified but not saved, Do you want to discard anyway?")) return;
  // The dialog is hidden while the grid definition dialog runs, and shown again on every path out.
  hide(true);
  gridding::CProMainTab frame("Define a Grid");
  gridding::CGridTab page;
  frame.AddPage(gridding::CGridTab::IDD, "Grid Dimension", page);
  if (frame.doModal() == host::kIdOk) {
    std::string name = host::GetDrawingFolder() + "Untitled.grd";
    grid::myGrid defined;
    // Both the file name and the built grid are needed; otherwise the current grid stays. The name
    // is only remembered here; nothing is written until Save As.
    if (host::AskFileName(false, "grd", name) && frame.BuildGridFromMainDialog(defined)) {
      // A new grid starts at 0.0 and counts as modified and unsaved, so leaving asks first.
      defined.Fill(0.0);
      grid_ = std::move(defined);
      setFileName(name);
      addLog(base::cformat("New Grid Defined ! ( %d X %d ) for %s", grid_.CountX(), grid_.CountY(),
                           fileName_.c_str()));
      saved_ = false;
      modified_ = true;
    }
  }
  hide(false);
}

void dlg_gridutility::OnSaveAs() {
  if (!requireGrid()) return;
  std::string name = fileName_;
  if (!host::AskFileName(false, "grd", name)) return;
  // A failed save leaves the name and flags unchanged, with no message.
  if (!grid_.SaveGrd(name)) return;
  setFileName(name);
  addLog(base::cformat("grid saved to %s", fileName_.c_str()));
  // modified_ stays set, but saved_ lets mayDiscard pass until the next change.
  saved_ = true;
}

void dlg_gridutility::OnReadFrom() {
  if (!requireGrid()) return;
  std::string name;
  if (!host::AskFileName(true, "grd", name)) return;
  grid::myGrid other;
  if (!other.LoadGrd(name, true)) {
    host::messageBox("File is not correctly read in!");
    addLog("Read file error!");
    return;
  }
  // Asks only after the file has loaded; Cancel leaves the grid unchanged.
  const std::string question = base::cformat(
      "Get grid values from %s, the nearest value will be assigned to grid cells out of range!", name.c_str());
  if (host::messageBox(question, host::Buttons::OkCancel) != host::kIdOk) return;
  ReadFrom(grid_, other);
  saved_ = false;
  modified_ = true;
  const std::string done = base::cformat("Grid values have been read in from %s", name.c_str());
  host::messageBox(done);
  addLog(done);
}

void dlg_gridutility::OnApplyToGrid() {
  readControls();
  if (!requireGrid()) return;
  // An empty or blank value does nothing, silently.
  if (base::trim(value_).empty()) return;
  const double c = base::leadingReal(value_);
  // A value within 1e-10 of zero is refused whatever the operation, including Square and Square
  // Root, which do not use it.
  if (std::fabs(c) < kZero) {
    host::messageBox("No Zero value makes sense!!");
    return;
  }
  const Operation op = ParseOperation(operation_);
  std::string question;
  switch (op) {
    case Operation::Add:
      question = base::cformat("Apply <%s> to grid cells with value < %s >!", operation_.c_str(), value_.c_str());
      break;
    case Operation::Subtract:
    case Operation::Multiply:
    case Operation::Divide:
      question = base::cformat("Apply <%s> to grid cells with value <%s>!", operation_.c_str(), value_.c_str());
      break;
    case Operation::SquareRoot: {
      double min = 0.0, max = 0.0;
      // DataRange skips no-data cells; a grid with no data at all passes the check.
      if (DataRange(grid_, min, max) && min < 0.0) {
        host::messageBox("Negative value can not find square root !!");
        return;
      }
      question = base::cformat("Apply <%s> to grid cells!", operation_.c_str());
      break;
    }
    case Operation::Square: question = base::cformat("Apply <%s> to grid cells!", operation_.c_str()); break;
    case Operation::Unsupported: host::messageBox("Unsupported Operation!!"); return;
  }
  // Nothing is applied unless the person answers OK.
  if (host::messageBox(question, host::Buttons::OkCancel) != host::kIdOk) return;
  ApplyValue(grid_, op, c);
  addLog(question + " Done!");
  saved_ = false;
  modified_ = true;
}

void dlg_gridutility::OnApplyWithGrids() {
  readControls();
  if (!requireGrid()) return;
  const Operation op = ParseOperation(operation_);
  // Only the four arithmetic operations have a cell-by-cell form.
  if (op != Operation::Add && op != Operation::Subtract && op != Operation::Multiply && op != Operation::Divide) {
    host::messageBox("Unsupported Operation!!");
    return;
  }
  std::string name;
  if (!host::AskFileName(true, "grd", name)) return;
  const std::string question =
      base::cformat("Apply <%s> to grid cells with values from grid <%s>!", operation_.c_str(), name.c_str());
  // The confirmation comes before loading, so a file that fails to load is reported after OK.
  if (host::messageBox(question, host::Buttons::OkCancel) != host::kIdOk) return;
  grid::myGrid other;
  if (!other.LoadGrd(name, true)) {
    host::messageBox("Can not read in grid file!");
    return;
  }
  ApplyGrid(grid_, other, op);
  addLog(question + " Done!");
  saved_ = false;
  modified_ = true;
}

void dlg_gridutility::OnMovePosition() {
  if (!requireGrid()) return;
  hide(true);
  // The outline's four corners; path closes them and ends on the diagonal from corner 0 to corner
  // 2.
  const geom::PointList outline = grid_.GridOutline();
  // The outline with one diagonal, so the person sees where the grid goes.
  const geom::PointList path = {outline[0], outline[1], outline[2], outline[3], outline[0], outline[2]};
  // A temporary polyline of colour 7, highlighted while the drag runs and erased on every path
  // afterwards.
  const host::ObjectId temp = host::CreatePolyline(path, false, 0.0, 7);
  host::HighlightIds({temp}, true);
  const geom::Point3d origin = grid_.Origin();
  geom::PointList relative;
  // Offsets from the origin, so the drag draws the outline relative to the cursor position.
  for (const geom::Point2d& p : path) relative.push_back(p - origin.xy());
  const host::Input in = host::Drag("\nNew position:", {origin.x, origin.y, 0.0}, relative);
  if (in.ok()) {
    addLog(base::cformat("Origin position moved from (%f,%f) to (%f,%f)", origin.x, origin.y, in.point.x,
                         in.point.y));
    // The origin's z is set to 0.
    grid_.SetOrigin(in.point.x, in.point.y, 0.0);
    saved_ = false;
    modified_ = true;
  }
  host::HighlightIds({temp}, false);
  host::EraseEntities({temp}, true);
  hide(false);
}

void dlg_gridutility::OnStatistic() {
  // With no grid it returns without the log message requireGrid writes.
  if (!grid_.IsDefined()) return;
  hide(true);
  auto polygons = [](const char* prompt) {
    std::vector<geom::PointList> list;
    host::print(prompt);
    // Each selected object's vertices are taken as one polygon.
    if (const auto set = host::SelectObjects())
      for (host::ObjectId id : *set) list.push_back(host::CurveVertices(id));
    return list;
  };
  const std::vector<geom::PointList> inclusion = polygons("\nSelect inclusion polygons:");
  const std::vector<geom::PointList> exclusion = polygons("\nSelect exclusion polygons:");
  double& percentage = AreaPercentage();
  bool go = true;
  // The percentage is asked only when at least one polygon was selected. Esc skips the statistics,
  // Enter keeps the shown value, and a typed value is kept for the session.
  if (!inclusion.empty() || !exclusion.empty()) {
    const host::Input in = host::GetReal(
        base::cformat("\nInput area percentage criteria of grid cell inside/outside polygons<%g>:", percentage));
    if (in.status == host::InputStatus::Cancel) go = false;
    if (in.ok()) percentage = in.value;
  }
  if (go) {
    // Computes the statistics that statisticsLines then reads.
    grid_.CellStatistics(inclusion, exclusion, percentage);
    std::string box = fileName_ + "\nStatistics:";
    for (const std::string& line : statisticsLines(grid_)) {
      addLog(line);
      host::printf("\n%s", line.c_str());
      box += "\n" + line;
    }
    host::messageBox(box);
  }
  host::RedrawAndRefresh();
  hide(false);
}

void dlg_gridutility::OnCorrelation() {
  if (!grid_.IsDefined()) return;
  std::string name;
  if (!host::AskFileName(true, "grd", name)) return;
  grid::myGrid other;
  if (!other.LoadGrd(name, true)) {
    host::messageBox("File read error!");
    return;
  }
  // Cell by cell needs the same cells: a coefficient over grids of other
  // counts would be a made-up 0.
  if (other.CountX() != grid_.CountX() || other.CountY() != grid_.CountY()) {
    const std::string refused = base::cformat("Grid <%s> has %d X %d cells, the current grid %d X %d: no correlation!",
                                              name.c_str(), other.CountX(), other.CountY(), grid_.CountX(),
                                              grid_.CountY());
    host::messageBox(refused);
    addLog(refused);
    return;
  }
  // Whole-grid statistics (no polygons, 50 percent) for both grids. This replaces the current
  // grid's last statistics and leaves the session percentage as it is.
  grid_.CellStatistics({}, {}, 50.0);
  other.CellStatistics({}, {}, 50.0);
  std::vector<std::string> lines = {"Current Grid:"};
  for (std::string& line : statisticsLines(grid_)) lines.push_back(std::move(line));
  lines.push_back("Grid: " + name);
  for (std::string& line : statisticsLines(other)) lines.push_back(std::move(line));
  lines.push_back("");
  lines.push_back(base::cformat("Correlation Coefficent: %f", grid_.CorrelationWith(other)));
  lines.push_back("");
  std::string box;
  // Each line goes to the log, to the command line with a trailing period, and into the message
  // box.
  for (const std::string& line : lines) {
    addLog(line);
    host::printf("\n%s.", line.c_str());
    box += "\n" + line;
  }
  host::messageBox(box);
}

void dlg_gridutility::OnEditor() {
  if (!requireGrid()) return;
  hide(true);
  host::printf("\nGrid File : %s", fileName_.c_str());
  grid_.InfoText(true);
  // DYNMODE is set to 0 while the editor runs and restored afterwards, whether or not the edits
  // were accepted.
  const int dynmode = host::GetSysVarInt("DYNMODE");
  host::SetSysVarInt("DYNMODE", 0);
  // Accepted edits are unsaved changes like any other.
  if (EditGrid(grid_)) {
    saved_ = false;
    modified_ = true;
  }
  host::SetSysVarInt("DYNMODE", dynmode);
  hide(false);
}

void dlg_gridutility::OnColors() {
  // With no grid defined, nothing happens.
  if (grid_.IsDefined()) plot::EditColourSchema(grid_);
}

void dlg_gridutility::OnLegend() {
  // Refreshes the layer and group fields the legend options use; no grid check is made here.
  readControls();
  plot::GridLegendOptions options;
  options.layer = layer_;
  options.makeGroup = group_;
  options.dialog = this;
  options.log = [this](const std::string& text) { addLog(text); };
  plot::DrawGridLegend(grid_, options);
  // Shows the dialog again once the legend is drawn.
  hide(false);
}

void dlg_gridutility::OnNewLayer() {
  hide(true);
  // Asks until a name not yet in use is given; an empty name or Esc ends without creating
  // anything.
  for (;;) {
    const host::Input in = host::GetString("\nInput new layer name:", true);
    if (!in.ok() || base::trim(in.text).empty()) break;
    const std::string name(base::trim(in.text));
    if (host::LayerExists(name)) {
      host::printf("\nLayer < %s > has existed!", name.c_str());
      continue;
    }
    // A new layer is created with colour 7, then the list is refilled with it selected and the
    // fields are re-read.
    if (host::EnsureLayer(name, 7)) {
      addLog(base::cformat("New layer < %s > has been created!", name.c_str()));
      fillLayers(name);
      readControls();
    } else {
      host::printf("\nLayer < %s > can not been created!", name.c_str());
    }
    break;
  }
  hide(false);
}

void dlg_gridutility::OnPlot(bool preview) {
  if (!requireGrid()) return;
  readControls();
  int typeIndex = 0;
  // type_'s position in kPlotTypes, or 0 when it is not found; for example, "Faces" gives 2.
  for (size_t k = 0; k < kPlotTypes.size(); ++k)
    if (type_ == kPlotTypes[k]) typeIndex = static_cast<int>(k);
  hide(true);
  const std::string message =
      base::cformat(preview ? "Preview %s on layer %s in %s %s" : "Plot %s on layer %s in %s %s", type_.c_str(),
                    layer_.c_str(), colour_ ? "color" : "black/white", group_ ? " to group" : "");
  if (host::AskYesNo(message, true) == host::kIdYes) {
    // Colour mode 2 means colour and 1 black and white; a preview never makes a group.
    grid_.SetPlotSettings(typeIndex, colour_ ? 2 : 1, layer_, preview, preview ? false : group_);
    plot::PlotGrid(grid_);
    addLog(message);
    // After a real plot, the command line waits for Enter before the dialog returns.
    if (!preview) host::GetString("\n <Enter> key to continue ...");
  }
  hide(false);
}

}  // namespace utility
