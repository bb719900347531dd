/*
 * Turns each kind of editor input into one io::PromptRequest sent through the current channel, and
 * builds the system's own prompts on those calls. The typed getters differ only in the kind of
 * prompt they set. EntSel also resolves the reply to an entity of the current drawing and sets
 * ERRNO. AskYesNo, PickEntity, PickPoint and AskLayersAndSelect sit on GetKword, EntSel, GetPoint
 * and GetString.
 */
#include "host/prompts.h"

#include "base/format.h"
#include "cad/selection.h"
#include "host/display.h"
#include "cad/geometry.h"
#include "host/layers.h"
#include "host/feedback.h"
#include "host/sysvars.h"
#include "io/channel.h"

namespace host {

namespace {

// Fills only kind, text, base, flags and keywords; GetString and Drag build their own request
// because they set allowBlanks and dragOutline instead.
Input ask(io::PromptKind kind, std::string_view prompt, std::optional<geom::Point3d> base, int flags,
          std::string_view keywords) {
  io::PromptRequest r;
  r.kind = kind;
  r.text = std::string(prompt);
  r.base = base;
  r.flags = flags;
  r.keywords = std::string(keywords);
  return io::current().prompt(r);
}

}  // namespace

Input GetPoint(std::string_view prompt, std::optional<geom::Point3d> base, int flags, std::string_view keywords) {
  return ask(io::PromptKind::Point, prompt, base, flags, keywords);
}
Input GetCorner(std::string_view prompt, geom::Point3d base, int flags, std::string_view keywords) {
  return ask(io::PromptKind::Corner, prompt, base, flags, keywords);
}
Input GetDist(std::string_view prompt, std::optional<geom::Point3d> base, int flags, std::string_view keywords) {
  return ask(io::PromptKind::Distance, prompt, base, flags, keywords);
}
Input GetAngle(std::string_view prompt, std::optional<geom::Point3d> base, int flags, std::string_view keywords) {
  return ask(io::PromptKind::Angle, prompt, base, flags, keywords);
}
Input GetReal(std::string_view prompt, int flags, std::string_view keywords) {
  return ask(io::PromptKind::Real, prompt, std::nullopt, flags, keywords);
}
Input GetInteger(std::string_view prompt, int flags, std::string_view keywords) {
  return ask(io::PromptKind::Integer, prompt, std::nullopt, flags, keywords);
}
Input GetKword(std::string_view prompt, std::string_view keywords, int flags) {
  return ask(io::PromptKind::Keyword, prompt, std::nullopt, flags, keywords);
}
Input GetString(std::string_view prompt, bool allowBlanks) {
  io::PromptRequest r;
  r.kind = io::PromptKind::String;
  r.text = std::string(prompt);
  r.allowBlanks = allowBlanks;
  return io::current().prompt(r);
}
Input Drag(std::string_view prompt, geom::Point3d base, const geom::PointList& outline) {
  io::PromptRequest r;
  r.kind = io::PromptKind::Drag;
  r.text = std::string(prompt);
  r.base = base;
  r.dragOutline = outline;
  return io::current().prompt(r);
}

// The reply's status is kept in every case, so a pick that hits nothing still answers Ok with id
// kNullId.
EntityPick EntSel(std::string_view prompt, int flags, std::string_view keywords) {
  Input in = ask(io::PromptKind::Entity, prompt, std::nullopt, flags, keywords);
  EntityPick out;
  out.status = in.status;
  if (in.status == InputStatus::None) {
    SetSysVarInt("ERRNO", kErrnoNullInput);
    return out;
  }
  if (in.status == InputStatus::Keyword) out.keyword = in.text;
  if (in.status != InputStatus::Ok) return out;
  const cad::Drawing& d = currentDrawing();
  // A handle reply names the entity directly. It is taken only when the entity exists and its
  // layer is on and not frozen, or it has no layer. Its point is the entity's start point, or the
  // origin when it has none.
  if (!in.handle.empty()) {
    const ObjectId h = cad::parseHandle(in.handle);
    if (const cad::Entity* e = d.find(h)) {
      const cad::Layer* layer = d.layerOf(*e);
      if (!layer || (layer->on && !layer->frozen)) {
        out.id = h;
        out.point = cad::startPoint(*e).value_or(geom::Point3d{});
      }
    }
  } else {
    // A point reply keeps the pick point even on a miss, and takes the entity cad::pick finds
    // within the drawing's pick aperture.
    out.point = in.point;
    if (auto h = cad::pick(d, in.point.xy(), pickAperture(d))) out.id = *h;
  }
  // Also reached when a handle named a missing entity or one on a hidden layer.
  if (out.id == kNullId) SetSysVarInt("ERRNO", kErrnoPickMissed);
  return out;
}

int AskYesNo(std::string_view question, bool defaultYes) {
  const std::string q(question);
  // The copy gives c_str a terminated string, which a string_view need not be.
  const std::string prompt = base::cformat(defaultYes ? "\n%s [No/<Yes>]:" : "\n%s [Yes/<No>]:", q.c_str());
  Input in = GetKword(prompt, "Yes No");
  switch (in.status) {
    case InputStatus::None: return defaultYes ? kIdYes : kIdNo;
    case InputStatus::Keyword:
    case InputStatus::Ok:
      // A Keyword or Ok reply other than exactly Yes or No, and any other status such as Cancel,
      // answers kIdCancel.
      if (in.text == "Yes") return kIdYes;
      if (in.text == "No") return kIdNo;
      return kIdCancel;
    default: return kIdCancel;
  }
}

std::optional<ObjectId> PickEntity() {
  EntityPick p = EntSel("\nSelect object:");
  if (!p.picked()) return std::nullopt;
  return p.id;
}

std::optional<geom::Point3d> PickPoint() {
  Input in = GetPoint("\nPick a Point: ");
  if (!in.ok()) return std::nullopt;
  return in.point;
}

std::optional<SelectionSet> AskLayersAndSelect() {
  Input in = GetString("\n[<Input Layer Name>/Extract from object]:", true);
  if (in.status != InputStatus::Ok && in.status != InputStatus::None) return std::nullopt;
  std::string layers;
  // Any text beginning with E or e takes this branch, so "e" and "Extract" both do.
  if (!in.text.empty() && (in.text[0] == 'E' || in.text[0] == 'e')) {
    for (;;) {
      EntityPick p = EntSel("\nSelect object:");
      if (!p.picked()) break;
      if (!layers.empty()) layers += ",";
      // A layer picked twice is listed twice.
      layers += EntityLayer(p.id);
      host::printf("\nSelcted Layers: %s", layers.c_str());
    }
  } else {
    layers = in.text;
  }
  // Enter, which leaves the text empty, ends here, and so does an extraction whose first pick was
  // not answered.
  if (layers.empty()) return std::nullopt;
  SelectionSet s;
  if (SelectEntities(s, layers, {}, {}) == 0) return std::nullopt;
  return s;
}

}  // namespace host
