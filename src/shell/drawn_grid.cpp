/*
 * Gathers a drawn grid from the drawing's plot groups for painting with a legend. Closed
 * four-vertex polylines are cells: one fill per colour, with the elevation range and cell count of
 * that colour. Hatches, solids and regions give their outlines as fills per colour. Every entity
 * taken is listed in out.entities, and the extent covers each painted ring. With a window, only
 * outlines that reach into it count.
 */
#include "shell/drawn_grid.h"

#include <algorithm>
#include <map>

#include "base/text.h"
#include "cad/colour.h"
#include "cad/entity.h"
#include "cad/geometry.h"

namespace shell {

namespace {

// Accepts a name that starts with either base (any case) and has only digits after it, so
// "FerrokGrid12" and the bare base pass but "FerrokGrid_A" fails.
bool plotGroup(const std::string& name) {
  for (std::string_view base : {"FerrokGrid", "Torv_Grid_Group"}) {
    if (name.size() < base.size() || !base::iequals(std::string_view(name).substr(0, base.size()), base)) continue;
    const std::string_view rest = std::string_view(name).substr(base.size());
    if (rest.find_first_not_of("0123456789") == std::string_view::npos) return true;
  }
  return false;
}

// Index 7 and any index outside 1..255 become mid grey; other indices take the palette colour,
// scaled from 0..255 to 0..1.
cad::Rgba rgba(int index, double opacity) {
  if (index == 7 || index < 1 || index > 255) return {0.5, 0.5, 0.5, opacity};
  const cad::Rgb c = cad::paletteRgb(index);
  return {c.r / 255.0, c.g / 255.0, c.b / 255.0, opacity};
}

}  // namespace

std::optional<DrawnGrid> FindDrawnGrid(const cad::Drawing& d, double opacity,
                                       const std::optional<std::pair<geom::Point2d, geom::Point2d>>& window) {
  // One colour's cells: their lowest and highest elevation, how many there are, and the index of
  // their fill in out.fills.
  struct Class {
    double lo = 1e300, hi = -1e300;
    int count = 0;
    size_t fill = 0;
  };
  std::map<int, Class> byColour;  // cell outlines
  std::map<int, size_t> hatchFill;
  DrawnGrid out;
  geom::Point2d lo{1e300, 1e300}, hi{-1e300, -1e300};
  bool any = false;
  // An outline meets the window when any one vertex lies in its box, whichever way round the two
  // corners were given.
  auto meets = [&](const geom::PointList& pts) {
    if (!window) return true;
    const geom::Point2d a = window->first, b = window->second;
    for (const geom::Point2d& p : pts)
      if (p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
          p.y <= std::max(a.y, b.y))
        return true;
    return false;
  };
  auto include = [&](const geom::PointList& pts) {
    for (const geom::Point2d& p : pts) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
  };
  for (const cad::Group& g : d.groups()) {
    if (!plotGroup(g.name)) continue;
    for (cad::Handle h : g.entities) {
      const cad::Entity* e = d.find(h);
      // An entity listed in two plot groups is taken once.
      if (!e || out.entities.contains(h)) continue;
      const int colour = d.effectiveColour(*e);
      if (const auto* p = e->as<cad::LwPolylineData>(); p && p->closed && p->vertices.size() == 4) {
        geom::PointList ring;
        for (const cad::LwVertex& v : p->vertices) ring.push_back(v.point);
        if (!meets(ring)) continue;
        // Such a cell is still listed in out.entities, but it adds no class, no ring and no
        // extent, and does not set `any`.
        if (p->elevation <= -1e20) {  // a cell without data: not painted
          out.entities.insert(h);
          continue;
        }
        Class& c = byColour[colour];
        // The first cell of a colour opens that colour's fill.
        if (c.count == 0) {
          c.fill = out.fills.size();
          out.fills.push_back({{}, rgba(colour, opacity)});
        }
        c.lo = std::min(c.lo, p->elevation);
        c.hi = std::max(c.hi, p->elevation);
        ++c.count;
        ++out.cells;
        include(ring);
        out.fills[c.fill].rings.push_back(std::move(ring));
        out.entities.insert(h);
        any = true;
      } else if (e->as<cad::HatchData>() || e->as<cad::SolidData>() || e->as<cad::RegionData>()) {
        std::vector<geom::PointList> rings;
        for (const cad::Outline& o : cad::outlines(d, *e)) rings.push_back(o.points);
        if (rings.empty() || !std::any_of(rings.begin(), rings.end(), meets)) continue;
        out.entities.insert(h);
        any = true;
        // A region is listed in out.entities but gets no fill.
        if (e->as<cad::RegionData>()) continue;  // its hatch paints it
        // Hatch fills are keyed apart from cell fills, so cells and a hatch of the same colour
        // give two fills.
        auto [it, added] = hatchFill.try_emplace(colour, out.fills.size());
        if (added) out.fills.push_back({{}, rgba(colour, opacity)});
        for (auto& r : rings) {
          include(r);
          out.fills[it->second].rings.push_back(std::move(r));
        }
      }
    }
  }
  // A grid whose cells all lack data, with no hatch, solid or region, yields nothing.
  if (!any) return std::nullopt;
  out.extent = {lo, hi};
  std::vector<std::pair<int, Class>> classes(byColour.begin(), byColour.end());
  // The legend runs from the lowest elevation up, not by colour index.
  std::sort(classes.begin(), classes.end(), [](const auto& a, const auto& b) { return a.second.lo < b.second.lo; });
  for (const auto& [colour, c] : classes) {
    plot::LegendClass l;
    l.from = c.lo;
    l.to = c.hi;
    const cad::Rgba f = rgba(colour, opacity);
    l.colour = {f.r, f.g, f.b, f.a};
    // For example, 30 of 120 cells gives 0.25; cells is above zero here because only cells add
    // classes.
    l.share = static_cast<double>(c.count) / out.cells;
    out.classes.push_back(l);
  }
  return out;
}

}  // namespace shell
