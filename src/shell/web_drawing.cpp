/*
 * Turns a drawing into one JSON text for the browser page: its name, entity count, extents, the
 * host's view, its layers, its outlines in batches and its texts. Most of the text is appended
 * piece by piece through Writer; nlohmann::json is used only to escape strings and to build the
 * small layer array. Entities on frozen layers are left out. Text and multiline text entities go
 * to a separate texts array. Every other entity is reduced to outlines and filed into one batch
 * per layer name and effective colour, whose paths, closed, filled and handles arrays hold one
 * element per outline at the same index.
 */
#include "shell/web_drawing.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "cad/colour.h"
#include "cad/geometry.h"
#include "cad/handle.h"

namespace shell {

using nlohmann::json;

std::string hexColour(int index) {
  // Indexes outside 1..255, such as 0, negatives or 256, fall back to 7 before the palette lookup;
  // "#rrggbb" is seven characters plus the nul, which fits buf.
  const cad::Rgb c = cad::paletteRgb(index >= 1 && index <= 255 ? index : 7);
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

namespace {

// The drawing is written straight to text: a plan of 200,000 entities is
// several megabytes, too many small JSON values to build one by one.
class Writer {
 public:
  void raw(std::string_view s) { out_.append(s); }
  void number(double v) {
    // NaN or infinity would make invalid JSON, so they are written as 0; to_chars gives the
    // shortest text that reads back to the same double, for example 0.1 as "0.1".
    if (!std::isfinite(v)) v = 0.0;
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
  }
  // The dump includes the quotes; invalid UTF-8 is replaced with U+FFFD instead of throwing.
  void text(const std::string& s) { out_ += json(s).dump(-1, ' ', false, json::error_handler_t::replace); }
  // The key is written without escaping, so it suits only literal keys like the ones used here.
  void key(std::string_view k) {
    out_ += '"';
    out_.append(k);
    out_ += "\":";
  }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

// One layer-and-colour group; the four strings hold array bodies without their brackets, and
// `empty` tells whether an outline is already in them, which decides the leading comma.
struct Batch {
  std::string layer;
  int colour = 7;
  std::string paths, closed, filled, handles;  // the array bodies, comma separated
  bool empty = true;
};

}  // namespace

std::string drawingJson(const cad::Drawing& drawing) {
  Writer w;
  w.raw("{");
  w.key("name");
  w.text(drawing.path());
  w.raw(",");
  w.key("count");
  w.number(static_cast<double>(drawing.entityCount()));
  w.raw(",");
  w.key("extents");
  if (auto box = drawing.extents()) {
    w.raw("[");
    w.number(box->min.x);
    w.raw(",");
    w.number(box->min.y);
    w.raw(",");
    w.number(box->max.x);
    w.raw(",");
    w.number(box->max.y);
    w.raw("]");
  } else {
    w.raw("null");
  }
  // The host's view (ZOOM and the commands that zoom set it): its centre
  // and height in drawing units.
  const geom::Point3d centre = drawing.vars().getPoint("VIEWCTR");
  const double viewHeight = drawing.vars().getReal("VIEWSIZE");
  w.raw(",");
  w.key("view");
  // The view is written only when both centre coordinates are finite and the height is positive;
  // otherwise it is null.
  if (std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(viewHeight) && viewHeight > 0) {
    w.raw("[");
    w.number(centre.x);
    w.raw(",");
    w.number(centre.y);
    w.raw(",");
    w.number(viewHeight);
    w.raw("]");
  } else {
    w.raw("null");
  }
  w.raw(",");
  w.key("layers");
  json layers = json::array();
  for (const cad::Layer& l : drawing.layers())
    layers.push_back({{"name", l.name}, {"colour", hexColour(l.colour)}, {"index", l.colour}, {"on", l.on}, {"frozen", l.frozen}});
  w.raw(layers.dump(-1, ' ', false, json::error_handler_t::replace));

  // One batch per (layer, colour), in the order first met.
  std::map<std::pair<std::string, int>, size_t> batchOf;
  // The map gives an index into this vector, not a reference, because the vector grows; the vector
  // keeps batches in the order first met.
  std::vector<Batch> batches;
  Writer texts;
  // Decides whether the next text object needs a leading comma.
  bool firstText = true;
  auto addText = [&](const std::string& layer, int colour, double x, double y, double height, double rotation,
                     const std::string& text, cad::Handle handle) {
    texts.raw(firstText ? "{" : ",{");
    firstText = false;
    texts.key("layer");
    texts.text(layer);
    texts.raw(",\"colour\":\"" + hexColour(colour) + "\",");
    texts.key("x");
    texts.number(x);
    texts.raw(",");
    texts.key("y");
    texts.number(y);
    texts.raw(",");
    texts.key("height");
    texts.number(height);
    texts.raw(",");
    texts.key("rotation");
    texts.number(rotation);
    texts.raw(",");
    texts.key("text");
    texts.text(text);
    texts.raw(",\"handle\":\"" + cad::handleText(handle) + "\"}");
  };
  drawing.forEach([&](const cad::Entity& e) {
    const cad::Layer* layer = drawing.layerOf(e);
    // Entities on frozen layers are skipped; an entity with no layer record is kept and grouped
    // under its own layer field.
    if (layer && layer->frozen) return;
    const int colour = drawing.effectiveColour(e);
    const std::string layerName = layer ? layer->name : e.layer;
    if (const auto* t = e.as<cad::TextData>()) {
      addText(layerName, colour, t->position.x, t->position.y, t->height, t->rotation, t->text, e.handle);
      return;
    }
    if (const auto* t = e.as<cad::MTextData>()) {
      std::string text;
      // The lines of a multiline text are joined with single spaces into one line.
      for (const std::string& line : cad::mtextLines(t->text)) text += (text.empty() ? "" : " ") + line;
      // A multiline text is sent one text height below its stored position.
      addText(layerName, colour, t->position.x, t->position.y - t->height, t->height, t->rotation, text, e.handle);
      return;
    }
    // try_emplace stores batches.size() as the index only for a new pair; the batch is created
    // before any outline is known, so a batch can be written with empty arrays.
    auto [it, fresh] = batchOf.try_emplace({layerName, colour}, batches.size());
    if (fresh) batches.push_back({layerName, colour, {}, {}, {}, {}, true});
    Batch& batch = batches[it->second];
    for (const cad::Outline& o : cad::outlines(drawing, e)) {
      // Outlines with no points are skipped before anything is appended, so the four arrays stay
      // in step.
      if (o.points.empty()) continue;
      Writer flat;
      // Each outline is one flat array of alternating x and y, such as [0,0,10,0,10,5] for three
      // points.
      flat.raw(batch.empty ? "[" : ",[");
      bool first = true;
      for (const geom::Point2d& p : o.points) {
        if (!first) flat.raw(",");
        first = false;
        flat.number(p.x);
        flat.raw(",");
        flat.number(p.y);
      }
      flat.raw("]");
      batch.paths += flat.take();
      // All four arrays take the same separator from batch.empty, so element i in each describes
      // the same outline.
      const char* sep = batch.empty ? "" : ",";
      batch.closed += std::string(sep) + (o.closed ? "true" : "false");
      batch.filled += std::string(sep) + (o.filled ? "true" : "false");
      batch.handles += std::string(sep) + "\"" + cad::handleText(e.handle) + "\"";
      batch.empty = false;
    }
  });
  w.raw(",");
  w.key("batches");
  w.raw("[");
  for (size_t i = 0; i < batches.size(); ++i) {
    const Batch& b = batches[i];
    // Each batch's stored bodies are wrapped in brackets here; the layer name is escaped, and the
    // colour is turned into hex once per batch.
    w.raw(i ? ",{" : "{");
    w.key("layer");
    w.text(b.layer);
    w.raw(",\"colour\":\"" + hexColour(b.colour) + "\",\"paths\":[");
    w.raw(b.paths);
    w.raw("],\"closed\":[");
    w.raw(b.closed);
    w.raw("],\"filled\":[");
    w.raw(b.filled);
    w.raw("],\"handles\":[");
    w.raw(b.handles);
    w.raw("]}");
  }
  w.raw("],");
  w.key("texts");
  w.raw("[");
  // The texts were gathered in their own writer so they can follow the batches as one array.
  w.raw(texts.take());
  w.raw("]}");
  return w.take();
}

}  // namespace shell
