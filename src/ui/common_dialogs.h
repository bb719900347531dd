// The host's common dialogs, asked through the current channel: the file
// dialog and the colour dialog.
#pragma once

#include <optional>
#include <string>

namespace ui {

struct FileDialogOptions {
  bool open = true;         // open: the file must exist; save: asks before replacing one
  std::string title;
  std::string filter;       // "Select Files (*.grd)|*.grd|All files(*.*)|*.*||"
  std::string folder;       // where the dialog starts; empty: the current directory
  std::string fileName;     // the name filled in
  std::string defaultExt;   // appended to a name typed without an extension
  bool overwritePrompt = true;
};

// Answers the absolute path chosen, or nothing when cancelled.
std::optional<std::string> askFile(const FileDialogOptions& options);

// The colour dialog starting at `colour`; answers the index chosen (1 .. 255,
// or 0 / 256 when `allowByLayer`), or nothing when cancelled.
std::optional<int> askColour(int colour, bool allowByLayer = false);

}  // namespace ui
