// A dialog as a channel sees it: a snapshot of its controls (plain data), and
// the one event a person's action turns into. The dialog's behaviour lives in
// its model (ui::Dialog); a channel only renders snapshots and sends events.
#pragma once

#include <string>
#include <vector>

namespace io {

enum class ControlKind {
  Static,         // text; reacts to clicks when `clickable` (a hyperlink)
  Edit,           // one-line text field
  NumberEdit,     // field for a real number
  AngleEdit,      // field for an angle in degrees
  IntegerEdit,    // field for a whole number, with a spinner range min .. max
  MultiLineText,  // several lines of text, usually read-only
  CheckBox,
  RadioGroup,     // one of `items` is chosen (selected[0])
  ListBox,        // rows `items`; single or multiple selection; optional check boxes
  DropDown,       // one of `items` (selected[0]); `text` may be typed when editable
  ListView,       // rows `rows` under `columns`; `items` holds each row's first cell
  SwatchList,     // rows `items`, each drawn on a swatch of colour index `colours[k]`
  Button,
  GroupBox,       // a frame with a caption around other controls
};

const char* kindName(ControlKind kind);

enum class ControlRole { None, Ok, Cancel };

struct ControlView {
  int id = 0;
  ControlKind kind = ControlKind::Static;
  ControlRole role = ControlRole::None;
  std::string label;     // the name a person reads for it (its caption, or the text beside it)
  std::string text;      // the field's text, a static's text
  std::string group;     // caption of the group box it sits in, if any
  std::string tooltip;
  bool enabled = true;
  bool visible = true;
  bool readOnly = false;
  bool focused = false;
  bool checked = false;  // check box
  bool clickable = false;
  bool multiSelect = false;
  bool checkBoxes = false;  // list box rows with check boxes
  bool editable = false;    // drop-down whose text may be typed
  std::vector<std::string> items;
  std::vector<int> selected;      // indexes into items, ascending
  std::vector<int> checkedItems;  // indexes into items, ascending
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
  std::vector<int> colours;
  int min = 0;
  int max = 0;  // IntegerEdit spinner range when min < max
};

struct DialogView {
  int id = 0;  // distinct for every dialog shown in a session
  std::string title;
  std::vector<std::string> tabs;  // tab captions, empty when not tabbed
  int activeTab = -1;
  std::vector<ControlView> controls;  // the frame's and the active page's, in order
};

struct DialogEvent {
  enum class Kind {
    SetText,      // type `text` into `control` and leave it
    Press,        // click `control`
    Check,        // tick a check box, or tick `items` of a list with check boxes
    Uncheck,
    Choose,       // choose item `items[0]` of radio group `control`
    Select,       // select exactly `items` of a list or drop-down
    DoubleClick,  // double-click `control`, or item `items[0]` of it
    Tab,          // go to tab `tab`
    Ok,
    Cancel,       // the Cancel button, Esc or the close box
    Abandon,      // the front-end has gone: end the dialog as cancelled
  };
  DialogEvent() = default;
  explicit DialogEvent(Kind k, int controlId = 0) : kind(k), control(controlId) {}

  Kind kind = Kind::Cancel;
  int control = 0;
  std::string text;
  std::vector<int> items;
  int tab = -1;
};

}  // namespace io
