#include "host/files.h"

#include <filesystem>
#include <system_error>

#include "base/format.h"
#include "base/text.h"
#include "host/feedback.h"
#include "host/session.h"
#include "host/sysvars.h"
#include "ui/common_dialogs.h"

namespace host {

namespace {

// The folder the last file dialog of the session chose a file in.
struct LastFolder {
  std::string path;
};
std::string& lastFolder() { return currentSession().data<LastFolder>().path; }

std::string withSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

std::string GetDrawingFolder() {
  std::string folder = GetSysVarText("DWGPREFIX");
  if (!folder.empty()) return withSlash(folder);
  std::error_code ec;
  return withSlash(std::filesystem::current_path(ec).string());
}

void ResetLastFolder() { lastFolder().clear(); }

std::string FileDialogFolder() { return lastFolder().empty() ? GetDrawingFolder() : lastFolder(); }

void RememberFolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (!folder.empty()) lastFolder() = withSlash(folder);
}

bool AskFileName(bool open, std::string_view ext, std::string& fileName) {
  const std::string e(ext);
  ui::FileDialogOptions o;
  o.open = open;
  o.filter = base::cformat("Select Files (*.%s)|*.%s|All files(*.*)|*.*||", e.c_str(), e.c_str());
  o.folder = FileDialogFolder();
  o.fileName = std::filesystem::path(fileName).filename().string();
  o.overwritePrompt = true;
  std::optional<std::string> chosen = ui::askFile(o);
  if (!chosen) return false;
  std::string path = *chosen;
  RememberFolderOf(path);
  // Extensions are compared case-blind: "X.GRD" is a grid file already.
  if (!open && base::toLower(path).find("." + base::toLower(e)) == std::string::npos) {
    path += "." + e;
    // The dialog asked about the name chosen, not about the one with the
    // extension added: ask before that file is replaced.
    std::error_code ec;
    if (std::filesystem::exists(path, ec) &&
        messageBox(path + " already exists.\nDo you want to replace it?", Buttons::YesNo, Icon::Warning) != kIdYes)
      return false;
  }
  fileName = path;
  return true;
}

}  // namespace host
