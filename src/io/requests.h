// The requests a channel answers besides prompts and dialogs: message boxes,
// file dialogs, the colour dialog, progress and temporary graphics. Plain
// data, ready to be sent to any front-end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "geom/point.h"

namespace io {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Information, Warning, Error, Question };

// The codes a message box answers (the host's IDOK, IDCANCEL, IDYES, IDNO).
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

struct MessageBoxRequest {
  std::string text;
  std::string caption;  // window title; empty: the application's name
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
  // The id of the dialog field whose value the box refuses (0: none), so a
  // front-end may show the text beside that field.
  int control = 0;
};

// The captions of the buttons, in order, and the code each answers.
struct ButtonChoice {
  const char* caption;
  int code;
};
std::vector<ButtonChoice> buttonChoices(Buttons buttons);
// The code a box answers when closed without a choice: Cancel when it has a
// Cancel button, otherwise its first button's (OK) or No.
int closedAnswer(Buttons buttons);

struct FileFilter {
  std::string description;            // "Select Files (*.grd)"
  std::vector<std::string> patterns;  // "*.grd"
};

struct FileRequest {
  bool open = true;                 // open: the file must exist; save: may be new
  std::string title;
  std::vector<FileFilter> filters;
  std::string folder;               // where the dialog starts (absolute, ends with '/')
  std::string fileName;             // the name filled in, may be empty
  std::string defaultExt;           // appended to a name typed without an extension
  bool overwritePrompt = true;      // save: ask before replacing an existing file
};

// The absolute path a name typed into the file dialog stands for: a relative
// name is taken in request.folder, "~/" in the home folder; with a default
// extension, a name without one gets "." + defaultExt.
std::string resolveFileName(const FileRequest& request, std::string_view typed);
// Why the file dialog refuses `path` ("<path>\nFile not found. ..."), or empty
// when it may be answered (a save over an existing file still asks first).
std::string refuseFileName(const FileRequest& request, const std::string& path);

// Parses a filter text of the host's file dialogs:
// "Select Files (*.grd)|*.grd|All files(*.*)|*.*||" (patterns separated by ';').
std::vector<FileFilter> parseFileFilter(const std::string& text);

struct ColourRequest {
  int colour = 7;          // the colour index shown first (1 .. 255)
  bool allowByLayer = false;  // 0 (by block) and 256 (by layer) may be chosen too
};

// The state of the progress display: the status-bar meter, or a progress window.
struct ProgressView {
  bool active = false;      // false: hidden (restored status bar)
  std::string caption;      // "Building grids..." or the window caption
  std::vector<std::string> lines;  // text lines of a progress window
  int lower = 0;
  int upper = 100;
  int position = 0;
  bool cancellable = false; // shows a Cancel button (also the break key)
};

// Temporary vectors on screen, in world coordinates and a host colour index,
// gone at the next redraw.
struct TempVectors {
  geom::PointList points;
  int colour = 7;
  bool closed = false;
  bool highlighted = false;
};

}  // namespace io
