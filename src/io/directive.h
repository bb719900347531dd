// Dialog directives: the text form of a person's action on a dialog, used by
// scripts and by the console.
//
//   set "<label>" <text>         type text into a field and leave it
//   press "<label>"              click a button (or a clickable text, or a check box)
//   check "<label>"              tick a check box;  check "<list>" "<item>" ... ticks rows
//   uncheck "<label>"            the reverse
//   choose "<radio label>"       choose a radio button (or: choose "<group>" "<radio label>")
//   select "<list>" "<item>" ... select exactly these items of a list or drop-down
//   double "<label>" ["<item>"]  double-click a control, or one item of a list
//   tab "<caption>"              go to a tab
//   ok, cancel
//
// Labels are compared without '&', surrounding blanks or case. A control
// without a label is named by the caption of its group box. When several
// controls carry the same label, "<label>#2" names the second.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "io/dialog_view.h"

namespace io {

struct DirectiveResult {
  std::optional<DialogEvent> event;  // the action, or nothing when `error` says why not
  std::string error;
  bool unknownControl = false;       // the error is a label that names no control
};

DirectiveResult parseDirective(std::string_view line, const DialogView& view);

// Whether a line has the form of a directive (its first word is one of the
// directive words and a quoted label follows, or it is "ok" or "cancel"),
// whatever dialog is open. Used to say so when one is given where no dialog
// is open.
bool looksLikeDirective(std::string_view line);

// A label as directives compare it: without '&', trimmed, lower case.
std::string normalizeLabel(std::string_view label);

// One line per addressable control: "  \"label\" (kind)".
std::string listControls(const DialogView& view);

}  // namespace io
