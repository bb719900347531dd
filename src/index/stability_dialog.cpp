/*
 * Runs the modal dialog that edits a list of weighted index factors, builds their composite index
 * grid and saves the list as a project file. The constructor wires every button and the list's
 * selection to the handlers. entries_ holds the factors, and refreshList rebuilds the list view
 * from it after each change, so a list row number is also the index into entries_. Field values go
 * through fieldsEntry, which Add and Update share, and all project file work goes through the
 * functions of stability_project.
 */
#include "index/stability_dialog.h"

#include "index/index_commands.h"

#include <cmath>

#include "base/format.h"
#include "base/text.h"
#include "geom/point.h"
#include "grid/my_grid.h"
#include "host/feedback.h"
#include "host/files.h"
#include "host/session.h"

namespace stability {

namespace {

// Every ".prj" of `name` replaced by ".grd".
std::string gridNameOf(const std::string& name) {
  std::string out = name;
  // The search resumes after the inserted ".grd", which is as long as ".prj", so "a.prj.prj"
  // becomes "a.grd.grd".
  for (size_t at = out.find(".prj"); at != std::string::npos; at = out.find(".prj", at + 4)) out.replace(at, 4, ".grd");
  return out;
}

}  // namespace

dlg_stability::dlg_stability() : ui::Dialog("Stability Index Generation", false) {
  current_ = &addStatic("Current Project: " + project_);
  addButton("< Select Project").onClick = [this] { OnSelectProject(); };
  list_ = &addListView("Factors", {"Factor Name", "Grid File", "Description", "Weighting"});
  // Selecting a row copies that entry into the fields; the description has no field of its own and
  // is kept in description_ until the next Add or Update.
  list_->onSelChange = [this] {
    const int row = list_->curSel();
    if (row < 0 || row >= static_cast<int>(entries_.size())) return;
    const ProjectEntry& e = entries_[static_cast<size_t>(row)];
    name_->text = e.name;
    grid_->text = e.gridFile;
    description_ = e.description;
    weighting_->text = e.weighting;
  };
  name_ = &addEdit("Name");
  weighting_ = &addNumberEdit("Weighting Factor");
  addStatic("(0 -- 100)");
  grid_ = &addEdit("Factor Grid:");
  grid_->readOnly = true;
  addButton("< Select Index Grid").onClick = [this] { OnSelectGrid(); };
  addButton("Add").onClick = [this] { OnAdd(); };
  addButton("Remove").onClick = [this] { OnRemove(); };
  addButton("Update").onClick = [this] { OnUpdate(); };
  addButton("Create Index").onClick = [this] { OnCreateIndex(); };
  addButton("Save and Exit").onClick = [this] { OnSaveAndExit(); };
  addButton("Exit").onClick = [this] { endDialog(host::kIdCancel); };
}

void dlg_stability::setProject(std::string name) {
  project_ = std::move(name);
  current_->text = "Current Project: " + project_;
}

void dlg_stability::refreshList() {
  list_->clearItems();
  for (const ProjectEntry& e : entries_) list_->addRow({e.name, e.gridFile, e.description, e.weighting});
}

void dlg_stability::OnSelectProject() {
  std::string name;
  if (!host::AskFileName(true, "prj", name)) return;
  ProjectFile file;
  int error = 0;
  if (!ReadProjectFile(name, file, error)) {
    host::messageBox(base::cformat("File could not be opened: %d", error));
    return;
  }
  entries_ = std::move(file.entries);
  refreshList();
  // An incomplete file still fills the list with what was read, but the project name is left as it
  // was.
  if (!file.complete) {
    host::printf("\nProject file %s ends after %d of its %d entries.", name.c_str(),
                 static_cast<int>(entries_.size()), file.declared);
    return;
  }
  if (file.extraLines > 0)
    host::printf("\nProject file %s: %d lines after its %d entries are ignored.", name.c_str(), file.extraLines,
                 file.declared);
  setProject(name);
}

void dlg_stability::OnSelectGrid() {
  std::string name;
  if (!host::AskFileName(true, "grd", name)) return;
  // The title follows the values in a grid file: the whole file is read to
  // reach it (a header-only read would leave the name empty).
  grid::myGrid g;
  // On failure the grid and description are cleared while the name and weighting fields keep their
  // text, so Add and Update refuse until a grid is picked or a row selected.
  if (!g.LoadGrd(name, true)) {
    host::messageBox("invalid grid file: reading failed");
    grid_->text.clear();
    description_.clear();
    return;
  }
  grid_->text = name;
  name_->text = g.Title();
  description_ = FactorDescription(g);
  weighting_->text = "50";
}

bool dlg_stability::fieldsEntry(ProjectEntry& entry) {
  entry = {name_->text, grid_->text, description_, weighting_->text};
  if (entry.name.empty() || entry.gridFile.empty() || entry.weighting.empty()) {
    host::messageBox("Not all data is specified!");
    return false;
  }
  // WeightingAccepted wants an integer part of at least 1, so "0.5" is refused though above zero,
  // while "1.5" passes.
  if (!WeightingAccepted(entry.weighting)) {
    host::messageBox("Weighting Factor must larger than zero!");
    return false;
  }
  return true;
}

void dlg_stability::OnAdd() {
  ProjectEntry e;
  if (!fieldsEntry(e)) return;
  // Names must stay unique because Update finds its entry by name, not by the selected row.
  for (const ProjectEntry& o : entries_)
    if (o.name == e.name) {
      host::messageBox("The entry with same name is already in the list!");
      return;
    }
  entries_.push_back(std::move(e));
  refreshList();
}

void dlg_stability::OnUpdate() {
  ProjectEntry e;
  if (!fieldsEntry(e)) return;
  // Changing the name in the fields therefore gives the "not in the list" message rather than
  // changing the selected entry.
  for (ProjectEntry& o : entries_)
    if (o.name == e.name) {
      o = std::move(e);
      refreshList();
      return;
    }
  host::messageBox("This entry not in the list!");
}

void dlg_stability::OnRemove() {
  const int row = list_->curSel();
  if (row < 0 || row >= static_cast<int>(entries_.size())) {
    host::messageBox("No items were selected!\n");
    return;
  }
  // Erasing by row index holds because refreshList adds rows in entries_ order.
  entries_.erase(entries_.begin() + row);
  refreshList();
}

void dlg_stability::OnCreateIndex() {
  if (entries_.empty()) return;
  // A weighting read from a project file has not been through "Add".
  for (const ProjectEntry& e : entries_)
    if (!WeightingAccepted(e.weighting)) {
      host::printf("\nFactor %s: weighting \"%s\"", e.name.c_str(), e.weighting.c_str());
      host::messageBox("Weighting Factor must larger than zero!");
      return;
    }
  grid::myGrid composite;
  double total = 0.0;
  std::string failure;
  if (!SumWeightedGrids(entries_, project_, composite, total, failure)) {
    host::messageBox(failure);
    return;
  }
  // FinishComposite divides by this total, so a zero total stops here.
  if (std::fabs(total) <= geom::kZero) {
    host::print("\nStrange! Total Weight could not be zero!");
    return;
  }
  if (host::messageBox("Final index for project: " + project_ + " produced! Do you want to save?",
                       host::Buttons::YesNo, host::Icon::Question) != host::kIdYes)
    return;
  // The grid name offered is the project name with ".prj" turned into ".grd". Cancelling the file
  // dialog drops the composite unsaved, and FinishComposite runs only once a name is chosen.
  std::string name = gridNameOf(project_);
  if (!host::AskFileName(false, "grd", name)) return;
  FinishComposite(composite, total);
  if (composite.SaveGrd(name)) host::messageBox("Final Index saved to grid file: " + name);
}

void dlg_stability::OnSaveAndExit() {
  std::string name = project_;
  // Only the default project name asks for a file name; any other project is written over its own
  // file.
  if (project_ == kDefaultProjectName && !host::AskFileName(false, "prj", name)) return;
  int error = 0;
  if (!WriteProjectFile(name, entries_, error)) {
    host::messageBox(base::cformat("File could not be opened for write %d", error));
    return;
  }
  setProject(name);
  endDialog(host::kIdOk);
}

void torv_StabilityIndex() {
  dlg_stability dlg;
  dlg.doModal();
}

}  // namespace stability
