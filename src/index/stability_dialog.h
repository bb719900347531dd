// torv_StabilityIndex: the dialog "Stability Index Generation" that edits a
// composite stability index project (stability_project.h), creates the
// composite index grid and saves the project.
#pragma once

#include <string>
#include <vector>

#include "index/stability_project.h"
#include "ui/dialog.h"

namespace stability {

inline constexpr const char* kDefaultProjectName = "Project1.prj";

class dlg_stability : public ui::Dialog {
 public:
  dlg_stability();

  const std::vector<ProjectEntry>& entries() const { return entries_; }
  const std::string& projectName() const { return project_; }

  void OnSelectProject();
  void OnSelectGrid();
  void OnAdd();
  void OnRemove();
  void OnUpdate();
  void OnCreateIndex();
  void OnSaveAndExit();

 private:
  // The entry the fields describe, after the checks of "Add" and "Update";
  // false (with the message shown) when refused.
  bool fieldsEntry(ProjectEntry& entry);
  void refreshList();
  void setProject(std::string name);

  std::vector<ProjectEntry> entries_;
  std::string project_ = kDefaultProjectName;
  ui::Control* current_;
  ui::Control* list_;
  ui::Control* name_;
  ui::Control* weighting_;
  ui::Control* grid_;
  std::string description_;
};

}  // namespace stability
