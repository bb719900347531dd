// ERASE and LIST: commands on selected objects.
#include <string>

#include "base/format.h"
#include "cad/geometry.h"
#include "geom/polygon.h"
#include "host/display.h"
#include "host/entities.h"
#include "host/feedback.h"
#include "host/selection.h"
#include "host/sysvars.h"
#include "shell/builtin_commands.h"

namespace shell {

namespace {

// A number at the drawing's precision (LUPREC).
std::string num(double v) { return base::cformat("%.*f", host::GetSysVarInt("LUPREC"), v); }

// Every point LIST prints goes through here: three coordinates at LUPREC precision, two spaces
// apart.
std::string point(const geom::Point3d& p) { return "X=" + num(p.x) + "  Y=" + num(p.y) + "  Z=" + num(p.z); }

// The two logical colour values are shown by name; any other value is shown as its number.
std::string colourText(int c) {
  if (c == cad::kByLayer) return "BYLAYER";
  if (c == cad::kByBlock) return "BYBLOCK";
  return std::to_string(c);
}

void listVertices(const geom::Point3dList& vertices) {
  for (const geom::Point3d& p : vertices) host::print("\n      at point  " + point(p));
}

// The header is common to all entities; the as<> checks that follow are independent, so an entity
// carrying several kinds of data prints a section for each.
void describe(const cad::Entity& e) {
  host::printf("\n%s  Layer: \"%s\"  Handle = %s", std::string(cad::typeName(e)).c_str(), e.layer.c_str(),
               cad::handleText(e.handle).c_str());
  host::print("\n    Color: " + colourText(e.colour) + "  Linetype: " + e.linetype);
  if (const auto* p = e.as<cad::PointData>()) host::print("\n    at point  " + point(p->position));
  if (const auto* l = e.as<cad::LineData>()) {
    host::print("\n    from point  " + point(l->start) + "\n      to point  " + point(l->end));
  }
  if (const auto* t = e.as<cad::TextData>()) host::print("\n    Text: " + t->text + "\n    at point  " + point(t->position));
  if (const auto* t = e.as<cad::MTextData>()) host::print("\n    Text: " + t->text);
  if (const auto* h = e.as<cad::HatchData>())
    host::printf("\n    Pattern: %s  Loops: %d%s", h->pattern.c_str(), static_cast<int>(h->loops.size()),
                 h->associative ? "  Associative" : "");
  if (const auto* r = e.as<cad::RegionData>()) {
    double area = 0.0;  // rings inside others are holes (even-odd)
    for (const geom::PointList& ring : r->rings) {
      // Counts the other rings that hold this ring's first vertex. An odd count makes it a hole
      // whose area is subtracted: if polygonArea gives 100 for an outer ring and 20 for one ring
      // inside it, the total is 100 - 20 = 80.
      int around = 0;
      for (const geom::PointList& other : r->rings)
        if (&other != &ring && !ring.empty() && geom::PointInPolygon(ring.front(), other)) ++around;
      area += (around % 2 ? -1 : 1) * geom::polygonArea(ring);
    }
    host::print("\n    Area: " + num(area));
  }
  // Curves print as open or closed, then their vertices, then their length when curveLength gives
  // one. Area is printed only for closed curves, from the vertices' X and Y with Z dropped.
  if (cad::isCurve(e)) {
    const bool closed = cad::isClosedCurve(e);
    host::print(closed ? "\n    Closed" : "\n    Open");
    geom::Point3dList v = cad::curveVertices(e);
    if (!v.empty()) listVertices(v);
    if (auto len = cad::curveLength(e)) host::print("\n    Length: " + num(*len));
    if (closed && !v.empty()) {
      geom::PointList ring;
      for (const geom::Point3d& p : v) ring.push_back(p.xy());
      host::print("\n    Area: " + num(geom::polygonArea(ring)));
    }
  }
  for (const cad::XData& x : e.xdata)
    host::printf("\n    Extended data of %s: %d item(s)", x.application.c_str(), static_cast<int>(x.items.size()));
}

}  // namespace

// EraseEntity returns false for an object it could not erase, and such objects are counted as on a
// locked layer. One line sums them, with "was" or "were" by count. A cancelled selection returns
// before the refresh.
void eraseCommand(CommandLine&) {
  std::optional<host::SelectionSet> s = host::SelectObjects();
  if (!s) return;
  int locked = 0;
  for (host::ObjectId id : *s)
    if (!host::EraseEntity(id)) ++locked;
  if (locked) host::printf("\n%d %s on a locked layer.", locked, locked == 1 ? "was" : "were");
  host::RefreshDisplay();
}

// Objects are described in selection order; an id that GetEntity does not resolve is skipped
// without a message.
void listCommand(CommandLine&) {
  std::optional<host::SelectionSet> s = host::SelectObjects();
  if (!s) return;
  for (host::ObjectId id : *s)
    if (const cad::Entity* e = host::GetEntity(id)) describe(*e);
}

}  // namespace shell
