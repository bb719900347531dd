/*
 * Fills a channel request from the caller's options and hands it to the current channel's file or
 * colour dialog, answering whatever the channel returns.
 */
#include "ui/common_dialogs.h"

#include <filesystem>
#include <system_error>

#include "io/channel.h"

namespace ui {

std::optional<std::string> askFile(const FileDialogOptions& o) {
  io::FileRequest r;
  r.open = o.open;
  r.title = o.title;
  r.filters = io::parseFileFilter(o.filter);
  r.folder = o.folder;
  // An empty folder becomes the current directory; the error_code form leaves it empty on failure,
  // and a non-empty folder gets a trailing '/', so "/data" becomes "/data/".
  if (r.folder.empty()) {
    std::error_code ec;
    r.folder = std::filesystem::current_path(ec).string();
  }
  if (!r.folder.empty() && r.folder.back() != '/') r.folder += '/';
  r.fileName = o.fileName;
  r.defaultExt = o.defaultExt;
  r.overwritePrompt = o.overwritePrompt;
  return io::current().fileDialog(r);
}

std::optional<int> askColour(int colour, bool allowByLayer) {
  io::ColourRequest r;
  r.colour = colour;
  r.allowByLayer = allowByLayer;
  return io::current().colourDialog(r);
}

}  // namespace ui
