// ZOOM, REDRAW, GETVAR and SETVAR: the view and the system variables.
#include <algorithm>
#include <string>
#include <vector>
#include <variant>

#include "base/format.h"
#include "base/text.h"
#include "host/display.h"
#include "host/feedback.h"
#include "host/prompts.h"
#include "host/sysvars.h"
#include "io/answer.h"
#include "shell/builtin_commands.h"

namespace shell {

namespace {

// A value as the host shows it: reals and points at the drawing's
// precision (LUPREC), texts in quotes.
std::string show(const cad::SysValue& v) {
  // LUPREC is read on each call and sets the digits after the point for reals and for each point
  // coordinate; for example, LUPREC 4 shows 2.5 as "2.5000", while ints print whole.
  const int prec = host::GetSysVarInt("LUPREC");
  if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (const double* d = std::get_if<double>(&v)) return base::cformat("%.*f", prec, *d);
  if (const std::string* s = std::get_if<std::string>(&v)) return "\"" + *s + "\"";
  // Any value that is not an int, double or string is taken to be a point; std::get throws
  // bad_variant_access if it is not one.
  const geom::Point3d& p = std::get<geom::Point3d>(v);
  return base::cformat("%.*f,%.*f,%.*f", prec, p.x, prec, p.y, prec, p.z);
}

// The variable named at the prompt, upper-cased, with its value; nothing
// (complained about) when unknown or not answered.
std::optional<std::pair<std::string, cad::SysValue>> askVariable() {
  host::Input in = host::GetString("\nEnter variable name or [?]: ");
  // A cancel, an error or an empty answer all give nothing, with no message.
  if (!in.ok() || in.text.empty()) return std::nullopt;
  // The name is upper-cased, so "clayer" and "CLAYER" find the same variable and pass the same
  // read-only checks; "?" is unaffected.
  const std::string name = base::toUpper(in.text);
  if (name == "?") {
    const cad::Drawing& d = host::currentDrawing();
    std::vector<std::string> names = d.vars().names();
    // CLAYER is listed by hand alongside the table's names and is read through getVar like the
    // others; here and in setVarCommand it is never treated as read-only.
    names.push_back("CLAYER");
    std::sort(names.begin(), names.end());
    for (const std::string& n : names)
      host::printf("\n%-12s %s%s", n.c_str(), show(*d.getVar(n)).c_str(),
                   n != "CLAYER" && d.vars().isReadOnly(n) ? "  (read only)" : "");
    // The listing ends the command: "?" never yields a variable, so both GETVAR and SETVAR stop
    // after printing it.
    return std::nullopt;
  }
  std::optional<cad::SysValue> v = host::currentDrawing().getVar(name);
  if (!v) {
    host::print("\nUnknown variable name \"" + name + "\".");
    return std::nullopt;
  }
  return std::make_pair(name, *v);
}

}  // namespace

void zoomCommand(CommandLine&) {
  cad::Drawing& d = host::currentDrawing();
  host::Input k = host::GetKword("\nEnter an option [Extents/Window/Previous] <Extents>: ", "Extents Window Previous");
  if (k.status == host::InputStatus::Cancel) return;
  // Pressing Enter with no keyword (status None) takes the default, Extents.
  if (k.status == host::InputStatus::None || k.text == "Extents") {
    host::zoomExtents(d);
  } else if (k.text == "Window") {
    host::Input a = host::GetPoint("\nSpecify first corner: ");
    if (!a.ok()) return;
    // GetCorner is given the first corner to drag from; only the x and y of both corners reach
    // zoomWindow, so z plays no part.
    host::Input b = host::GetCorner("\nSpecify opposite corner: ", a.point);
    if (!b.ok()) return;
    host::zoomWindow(d, a.point.xy(), b.point.xy());
  } else if (!host::zoomPrevious(d)) {
    host::print("\nNo previous view saved.");
  }
  // Every path that was not cancelled at the option prompt or at a corner prompt reaches this
  // refresh, including a failed Previous.
  host::RefreshDisplay();
}

void redrawCommand(CommandLine&) { host::RedrawAndRefresh(); }

void getVarCommand(CommandLine&) {
  if (auto v = askVariable()) host::print("\n" + v->first + " = " + show(v->second));
}

void setVarCommand(CommandLine&) {
  cad::Drawing& d = host::currentDrawing();
  std::optional<std::pair<std::string, cad::SysValue>> v = askVariable();
  if (!v) return;
  const std::string& name = v->first;
  // The read-only check looks up the upper-cased name; CLAYER skips it and goes straight to
  // setVar.
  if (name != "CLAYER" && d.vars().isReadOnly(name)) {
    host::print("\n" + name + " is a read-only variable.");
    return;
  }
  // The prompt shows the current value as its default; an empty or cancelled answer leaves the
  // variable as it is.
  host::Input in = host::GetString("\nEnter new value for " + name + " <" + show(v->second) + ">: ", true);
  if (!in.ok() || in.text.empty()) return;
  const std::string text(base::trim(in.text));
  std::optional<cad::SysValue> value;
  // The text is parsed by the type of the current value, so a variable never changes type: texts
  // take any text, points go through parsePoint, reals take any number, and ints take only whole
  // numbers, so "3" sets 3 and "3.5" is refused.
  if (std::holds_alternative<std::string>(v->second)) {
    value = text;
  } else if (std::holds_alternative<geom::Point3d>(v->second)) {
    if (auto p = io::parsePoint(text)) value = *p;
  } else if (auto n = io::parseNumber(text)) {
    if (std::holds_alternative<double>(v->second)) value = *n;
    else if (*n == static_cast<int>(*n)) value = static_cast<int>(*n);
  }
  // A text that does not parse and a value that setVar refuses get the same message.
  if (!value || !d.setVar(name, *value)) host::print("\nInvalid value for " + name + ".");
}

}  // namespace shell
