#include "shell/web_drawing.h"

#include <cstdio>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "cad/colour.h"
#include "cad/geometry.h"
#include "cad/handle.h"

namespace shell {

using nlohmann::json;

namespace {

std::string hexColour(int index) {
  const cad::Rgb c = cad::paletteRgb(index >= 1 && index <= 255 ? index : 7);
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

}  // namespace

std::string drawingJson(const cad::Drawing& drawing) {
  json layers = json::array();
  for (const cad::Layer& l : drawing.layers())
    layers.push_back({{"name", l.name}, {"colour", hexColour(l.colour)}, {"on", l.on}, {"frozen", l.frozen}});

  // One batch per (layer, colour), in the order first met.
  std::map<std::pair<std::string, int>, size_t> batchOf;
  json batches = json::array();
  json texts = json::array();
  drawing.forEach([&](const cad::Entity& e) {
    const cad::Layer* layer = drawing.layerOf(e);
    if (layer && layer->frozen) return;
    const int colour = drawing.effectiveColour(e);
    const std::string layerName = layer ? layer->name : e.layer;
    if (const auto* t = e.as<cad::TextData>()) {
      texts.push_back({{"layer", layerName}, {"colour", hexColour(colour)}, {"x", t->position.x},
                       {"y", t->position.y}, {"height", t->height}, {"rotation", t->rotation}, {"text", t->text},
                       {"handle", cad::handleText(e.handle)}});
      return;
    }
    if (const auto* t = e.as<cad::MTextData>()) {
      std::string text;
      for (const std::string& line : cad::mtextLines(t->text)) text += (text.empty() ? "" : " ") + line;
      texts.push_back({{"layer", layerName}, {"colour", hexColour(colour)}, {"x", t->position.x},
                       {"y", t->position.y - t->height}, {"height", t->height}, {"rotation", t->rotation},
                       {"text", text}, {"handle", cad::handleText(e.handle)}});
      return;
    }
    auto [it, fresh] = batchOf.try_emplace({layerName, colour}, batches.size());
    if (fresh)
      batches.push_back({{"layer", layerName}, {"colour", hexColour(colour)}, {"paths", json::array()},
                         {"closed", json::array()}, {"filled", json::array()}});
    json& batch = batches[it->second];
    for (const cad::Outline& o : cad::outlines(drawing, e)) {
      if (o.points.empty()) continue;
      json flat = json::array();
      for (const geom::Point2d& p : o.points) {
        flat.push_back(p.x);
        flat.push_back(p.y);
      }
      // A point entity shows as a dot: a path of one vertex.
      batch["paths"].push_back(std::move(flat));
      batch["closed"].push_back(o.closed);
      batch["filled"].push_back(o.filled);
    }
  });

  json extents = nullptr;
  if (auto box = drawing.extents()) extents = json::array({box->min.x, box->min.y, box->max.x, box->max.y});
  json out = {{"name", drawing.path()}, {"count", drawing.entityCount()}, {"extents", extents},
              {"layers", layers},       {"batches", batches},             {"texts", texts}};
  return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace shell
