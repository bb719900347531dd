// What a text channel offers a person beyond the answers themselves: the
// file dialog's listing, `show` and *cancel* in a dialog, the form shown
// again on another tab page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "io/file_listing.h"
#include "io/script_channel.h"

namespace io {
namespace {

TEST(TextChannelAids, FileDialogListsTheFolderAndCompletesNames) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("vestrel-aids-" + std::to_string(::getpid()));
  fs::create_directories(dir / "plans");
  for (const char* name : {"roof.grd", "ROOF2.GRD", "notes.txt", ".hidden.grd", "plans/seam.grd"})
    std::ofstream(dir / name) << "x";
  FileRequest r;
  r.folder = dir.string() + "/";
  r.filters = {{"Grid files (*.grd)", {"*.grd"}}};
  // Folders first, then the files the filter takes (case-blind), hidden ones left out.
  EXPECT_EQ(listFileNames(r), (std::vector<std::string>{"plans/", "ROOF2.GRD", "roof.grd"}));
  EXPECT_EQ(listFileNames(r, "ro"), (std::vector<std::string>{"roof.grd"}));
  EXPECT_EQ(listFileNames(r, "plans/s"), (std::vector<std::string>{"plans/seam.grd"}));
  EXPECT_TRUE(matchesPattern("A.Grd", "*.grd"));
  EXPECT_FALSE(matchesPattern("a.grdx", "*.grd"));

  // "?" lists, then a name relative to the folder is taken.
  ScriptChannel s("?\nplans/seam.grd\n");
  EXPECT_EQ(s.fileDialog(r).value(), (dir / "plans/seam.grd").string());
  EXPECT_NE(s.transcript().find("\nIn " + r.folder + ":\n  plans/\n  ROOF2.GRD\n  roof.grd\n"), std::string::npos)
      << s.transcript();
  EXPECT_FALSE(s.failed());
  fs::remove_all(dir);
}

TEST(TextChannelAids, ShowAndCancelInADialog) {
  DialogView v;
  v.id = 3;
  v.title = "Grid";
  v.tabs = {"Grid Dimension", "Build Grid"};
  v.activeTab = 0;
  ControlView& edit = v.controls.emplace_back();
  edit.id = 1;
  edit.kind = ControlKind::Edit;
  edit.label = "Cells:";
  edit.text = "10";
  ScriptChannel s("show\n*cancel*\n", "d.scr");
  EXPECT_EQ(s.dialogEvent(v).kind, DialogEvent::Kind::Cancel);  // as Esc: the dialog's Cancel
  EXPECT_FALSE(s.failed()) << s.failure();
  EXPECT_NE(s.transcript().find("==== Grid ====\nTabs: [Grid Dimension]  Build Grid \n  Cells: [10]"), std::string::npos)
      << s.transcript();
}

}  // namespace
}  // namespace io
