// NEW, OPEN, SAVE, SAVEAS, CLOSE and QUIT: the drawings of the session and
// their files.
#include <filesystem>
#include <memory>
#include <string>

#include "cad/drawing_file.h"
#include "host/feedback.h"
#include "host/files.h"
#include "host/session.h"
#include "host/sysvars.h"
#include "shell/builtin_commands.h"
#include "shell/command_line.h"
#include "shell/drawing_files.h"
#include "ui/common_dialogs.h"

namespace shell {

namespace {

constexpr const char* kDrawingFilter = "Drawing (*.dxf)|*.dxf|All files(*.*)|*.*||";

std::string displayName(const cad::Drawing& d) {
  return d.path().empty() ? d.vars().getText("DWGNAME") : std::filesystem::path(d.path()).filename().string();
}

// Asks for a name and saves the current drawing under it; false when
// cancelled or failed.
bool saveAs(CommandLine& cl) {
  cad::Drawing& d = host::currentDrawing();
  ui::FileDialogOptions o;
  o.open = false;
  o.title = "Save Drawing As";
  o.filter = kDrawingFilter;
  o.folder = host::GetDrawingFolder();
  o.fileName = d.path().empty() ? std::filesystem::path(displayName(d)).stem().string() + ".dxf"
                                : std::filesystem::path(d.path()).filename().string();
  o.defaultExt = "dxf";
  std::optional<std::string> path = ui::askFile(o);
  return path && saveDrawing(cl, d, *path);
}

bool save(CommandLine& cl) {
  cad::Drawing& d = host::currentDrawing();
  if (d.path().empty()) return saveAs(cl);
  return saveDrawing(cl, d, d.path());
}

// Asks whether to save a changed drawing before it is dropped; false when
// the person cancels (or the save fails).
bool mayDrop(CommandLine& cl, cad::Drawing& d) {
  const host::DocumentId id = host::documentId(d);
  if (!cl.askToSave() || !cl.changed(id)) return true;
  host::documents().setCurrent(&d);
  const int answer = host::messageBox("Save changes to " + displayName(d) +
                                          "?\nYes saves them, No drops them, Cancel keeps the drawing open.",
                                      host::Buttons::YesNoCancel, host::Icon::Question);
  if (answer == host::kIdCancel) return false;
  if (answer == host::kIdNo) return true;
  return save(cl);
}

}  // namespace

bool saveDrawing(CommandLine& cl, cad::Drawing& d, const std::string& path) {
  std::string error;
  if (!cad::writeDrawingFile(d, path, error)) {
    host::print("\n" + error);
    cl.noteFailure(error);
    return false;
  }
  d.setPath(path);
  cl.markSaved(host::documentId(d));
  host::print("\nSaved " + path + ".");
  return true;
}

bool openDrawingFile(const std::string& path) {
  std::string error;
  cad::DxfReadReport report;
  std::unique_ptr<cad::Drawing> d = cad::readDrawingFile(path, error, &report);
  if (!d) {
    host::print("\n" + error);
    return false;
  }
  // Damage mended while reading is listed, as a CAD program's recover does.
  for (const auto& r : report.repaired) host::print("\nRepaired: " + r);
  host::openDrawing(std::move(d));
  return true;
}

void newCommand(CommandLine&) {
  host::openDrawing(std::make_unique<cad::Drawing>());
  // Each new drawing gets its own name, as the host numbers them.
  const size_t n = host::documents().size();
  host::currentDrawing().vars().set("DWGNAME", "Drawing" + std::to_string(n) + ".dwg", true);
}

void openCommand(CommandLine&) {
  ui::FileDialogOptions o;
  o.open = true;
  o.title = "Open Drawing";
  o.filter = kDrawingFilter;
  o.folder = host::GetDrawingFolder();
  if (std::optional<std::string> path = ui::askFile(o)) openDrawingFile(*path);
}

void saveCommand(CommandLine& cl) { save(cl); }
void saveAsCommand(CommandLine& cl) { saveAs(cl); }

void closeCommand(CommandLine& cl) {
  cad::Drawing& d = host::currentDrawing();
  if (mayDrop(cl, d)) host::closeDrawing(d);
}

void quitCommand(CommandLine& cl) {
  cad::Documents& docs = host::documents();
  for (size_t i = 0; i < docs.size(); ++i)
    if (!mayDrop(cl, docs.at(i))) return;
  cl.quit();
}

}  // namespace shell
