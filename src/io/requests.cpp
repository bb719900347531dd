/*
 * Turns the plain request types into what a text front-end needs: the buttons of a message box
 * with the code each answers, the code for a box closed without a choice, the filters of a host
 * filter string, and the absolute path a typed file name stands for. A typed name goes through
 * resolveFileName first, then refuseFileName checks the resolved path on disk; kindName names
 * control kinds for messages.
 */
#include "io/requests.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/text.h"
#include "io/dialog_view.h"

namespace io {

// Captions come in the order the box shows them; a value outside the enum falls through to a lone
// OK.
std::vector<ButtonChoice> buttonChoices(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return {{"OK", kIdOk}};
    case Buttons::OkCancel: return {{"OK", kIdOk}, {"Cancel", kIdCancel}};
    case Buttons::YesNo: return {{"Yes", kIdYes}, {"No", kIdNo}};
    case Buttons::YesNoCancel: return {{"Yes", kIdYes}, {"No", kIdNo}, {"Cancel", kIdCancel}};
  }
  return {{"OK", kIdOk}};
}

// OkCancel and YesNoCancel reach the default and answer kIdCancel.
int closedAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return kIdOk;
    case Buttons::YesNo: return kIdNo;
    default: return kIdCancel;
  }
}

// Reads description and pattern fields in pairs; a last field without its partner is dropped, and
// a pair of empty fields ends the list, as the closing "||" gives when the split keeps empty
// fields. Patterns are trimmed and blank ones dropped, so "*.a; ;*.b" yields two.
std::vector<FileFilter> parseFileFilter(const std::string& text) {
  std::vector<FileFilter> out;
  std::vector<std::string> parts = base::split(text, '|');
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty() && parts[i + 1].empty()) break;
    FileFilter f;
    f.description = parts[i];
    for (const std::string& p : base::split(parts[i + 1], ';'))
      if (!base::trim(p).empty()) f.patterns.emplace_back(base::trim(p));
    out.push_back(std::move(f));
  }
  return out;
}

// Example: folder "/home/u/maps/", typed "old/../site", defaultExt "grd" gives
// "/home/u/maps/site.grd". With HOME unset, "~/" is taken from "/"; with no folder, a relative
// name is taken in the current folder.
std::string resolveFileName(const FileRequest& request, std::string_view typed) {
  namespace fs = std::filesystem;
  std::string name(base::trim(typed));
  fs::path p;
  if (base::startsWith(name, "~/")) {
    const char* home = std::getenv("HOME");
    p = fs::path(home ? home : "/") / name.substr(2);
  } else {
    p = name;
    if (p.is_relative()) p = fs::path(request.folder.empty() ? fs::current_path().string() : request.folder) / p;
  }
  p = p.lexically_normal();
  // A path ending in a folder separator has no file name, so it gets no extension.
  if (!request.defaultExt.empty() && !p.has_extension() && p.has_filename()) p += "." + request.defaultExt;
  return p.string();
}

// The error_code overloads turn a failed file system query into false instead of an exception, so
// a path that cannot be examined is refused, not thrown.
std::string refuseFileName(const FileRequest& request, const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p(path);
  if (request.open) {
    if (fs::is_directory(p, ec)) return path + "\nis a folder. Type a file name.";
    if (!fs::is_regular_file(p, ec)) return path + "\nFile not found.\nCheck the file name and try again.";
    return {};
  }
  if (!p.has_filename() || fs::is_directory(p, ec)) return path + "\nis a folder. Type a file name.";
  // A name without a folder ("plan.png", what "./plan.png" comes to) is in
  // the current folder.
  const fs::path folder = p.parent_path().empty() ? fs::path(".") : p.parent_path();
  if (!fs::is_directory(folder, ec)) return path + "\nPath does not exist.\nCheck the path and try again.";
  return {};
}

const char* kindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Static: return "text";
    case ControlKind::Edit: return "edit";
    case ControlKind::NumberEdit: return "number";
    case ControlKind::AngleEdit: return "angle";
    case ControlKind::IntegerEdit: return "integer";
    case ControlKind::MultiLineText: return "multi-line text";
    case ControlKind::CheckBox: return "check box";
    case ControlKind::RadioGroup: return "radio group";
    case ControlKind::ListBox: return "list";
    case ControlKind::DropDown: return "drop-down list";
    case ControlKind::ListView: return "list view";
    case ControlKind::SwatchList: return "swatch list";
    case ControlKind::Button: return "button";
    case ControlKind::GroupBox: return "group box";
  }
  return "control";
}

}  // namespace io
