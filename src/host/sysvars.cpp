/*
 * Reads and writes the current drawing's system variables through one lookup, read, which yields
 * nothing for an unknown name. Each typed getter falls back to an empty text, 0 or the origin when
 * the stored kind differs. The setters hand back the drawing's own verdict. GetViewExtents derives
 * the view rectangle from three of these variables.
 */
#include "host/sysvars.h"

#include <algorithm>

#include "host/session.h"

namespace host {

namespace {

std::optional<cad::SysValue> read(std::string_view name) { return currentDrawing().getVar(name); }

}  // namespace

std::string GetSysVarText(std::string_view name) {
  auto v = read(name);
  if (!v) return {};
  if (auto* s = std::get_if<std::string>(&*v)) return *s;
  return {};
}

int GetSysVarInt(std::string_view name) {
  auto v = read(name);
  if (!v) return 0;
  if (auto* i = std::get_if<int>(&*v)) return *i;
  return 0;
}

double GetSysVarReal(std::string_view name) {
  auto v = read(name);
  if (!v) return 0.0;
  if (auto* d = std::get_if<double>(&*v)) return *d;
  // An integer variable widens here, so a stored 3 reads as 3.0.
  if (auto* i = std::get_if<int>(&*v)) return *i;
  return 0.0;
}

geom::Point3d GetSysVarPoint(std::string_view name) {
  auto v = read(name);
  if (!v) return {};
  if (auto* p = std::get_if<geom::Point3d>(&*v)) return *p;
  return {};
}

bool SetSysVarText(std::string_view name, std::string_view text) {
  return currentDrawing().setVar(name, std::string(text));
}
bool SetSysVarInt(std::string_view name, int value) { return currentDrawing().setVar(name, value); }
bool SetSysVarReal(std::string_view name, double value) { return currentDrawing().setVar(name, value); }

// Only the upper end is limited: 5 becomes 1, while 0 and -1 pass as they are.
void SetCmdEcho(int value) { SetSysVarInt("CMDECHO", std::min(value, 1)); }

bool GetViewExtents(geom::Point3d& lowerLeft, geom::Point3d& upperRight, geom::Point3d& centre) {
  auto c = read("VIEWCTR"), h = read("VIEWSIZE"), s = read("SCREENSIZE");
  if (!c || !h || !s) return false;
  auto* cp = std::get_if<geom::Point3d>(&*c);
  auto* sp = std::get_if<geom::Point3d>(&*s);
  if (!cp || !sp) return false;
  // VIEWSIZE is read again through GetSysVarReal so that an integer value is accepted too; a
  // VIEWSIZE of another kind gives height 0.
  const double height = GetSysVarReal("VIEWSIZE");
  if (sp->y <= 0.0) return false;
  // Width follows the screen's aspect: SCREENSIZE (800, 600), VIEWSIZE 30 and VIEWCTR (10, 10)
  // give width 40 and corners (-10, -5) and (30, 25). Both corners lie at z 0, while centre keeps
  // VIEWCTR's own z.
  const double width = height * sp->x / sp->y;
  centre = *cp;
  lowerLeft = {cp->x - width / 2, cp->y - height / 2, 0.0};
  upperRight = {cp->x + width / 2, cp->y + height / 2, 0.0};
  return true;
}

}  // namespace host
