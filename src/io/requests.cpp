#include "io/requests.h"

#include "base/text.h"
#include "io/dialog_view.h"

namespace io {

std::vector<ButtonChoice> buttonChoices(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return {{"OK", kIdOk}};
    case Buttons::OkCancel: return {{"OK", kIdOk}, {"Cancel", kIdCancel}};
    case Buttons::YesNo: return {{"Yes", kIdYes}, {"No", kIdNo}};
    case Buttons::YesNoCancel: return {{"Yes", kIdYes}, {"No", kIdNo}, {"Cancel", kIdCancel}};
  }
  return {{"OK", kIdOk}};
}

int closedAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return kIdOk;
    case Buttons::YesNo: return kIdNo;
    default: return kIdCancel;
  }
}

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
