/*
 * Converts the channel's requests, dialog snapshots and answers to nlohmann::json objects,
 * requests and snapshots tagged by a "type" field, and reads prompt replies and dialog events
 * back. Enumerations travel as fixed words from the kindText, statusText and eventText tables, and
 * eventFromJson walks eventText in reverse so both directions share one spelling. The readers
 * catch the library's exceptions and answer nothing when a required field is missing or of the
 * wrong type, while optional fields fall back to defaults.
 */
#include "io/json.h"

#include <nlohmann/json.hpp>

#include "io/cursor_grid.h"

namespace io {

using nlohmann::json;

namespace {

// Values outside the listed enumerators fall through the switch to "point".
const char* kindText(PromptKind k) {
  switch (k) {
    case PromptKind::Point: return "point";
    case PromptKind::Corner: return "corner";
    case PromptKind::Distance: return "distance";
    case PromptKind::Angle: return "angle";
    case PromptKind::Real: return "real";
    case PromptKind::Integer: return "integer";
    case PromptKind::Keyword: return "keyword";
    case PromptKind::String: return "string";
    case PromptKind::Entity: return "entity";
    case PromptKind::Selection: return "selection";
    case PromptKind::Drag: return "drag";
  }
  return "point";
}

// Values outside the listed enumerators are sent as "cancel".
const char* statusText(Status s) {
  switch (s) {
    case Status::Ok: return "ok";
    case Status::None: return "none";
    case Status::Cancel: return "cancel";
    case Status::Keyword: return "keyword";
  }
  return "cancel";
}

// eventFromJson reverses this table by enumerator index from 0 to Abandon, so each kind in that
// range needs its own distinct word here.
const char* eventText(DialogEvent::Kind k) {
  using K = DialogEvent::Kind;
  switch (k) {
    case K::SetText: return "set";
    case K::Press: return "press";
    case K::Check: return "check";
    case K::Uncheck: return "uncheck";
    case K::Choose: return "choose";
    case K::Select: return "select";
    case K::DoubleClick: return "double";
    case K::Tab: return "tab";
    case K::Ok: return "ok";
    case K::Cancel: return "cancel";
    case K::Abandon: return "abandon";
  }
  return "cancel";
}

// Three-dimensional points become [x, y, z]; points() writes two-dimensional outlines as a list of
// [x, y] pairs.
json point(const geom::Point3d& p) { return json::array({p.x, p.y, p.z}); }

json points(const geom::PointList& list) {
  json a = json::array();
  for (const geom::Point2d& p : list) a.push_back(json::array({p.x, p.y}));
  return a;
}

}  // namespace

json toJson(const PromptRequest& r) {
  json j = {{"type", "prompt"},  {"kind", kindText(r.kind)}, {"text", r.text},
            {"keywords", r.keywords}, {"flags", r.flags},   {"allowBlanks", r.allowBlanks}};
  // The base point, drag outline and cursor grid are written only when present, so readers must
  // treat these keys as optional.
  if (r.base) j["base"] = point(*r.base);
  if (!r.dragOutline.empty()) j["dragOutline"] = points(r.dragOutline);
  if (r.cursorGrid) {
    const CursorGrid& g = *r.cursorGrid;
    // Origin and the two step vectors go out as [x, y] pairs next to the counts nX and nY and the
    // values list.
    j["cursorGrid"] = {{"origin", json::array({g.origin.x, g.origin.y})},
                       {"stepX", json::array({g.stepX.x, g.stepX.y})},
                       {"stepY", json::array({g.stepY.x, g.stepY.y})},
                       {"nX", g.nX},
                       {"nY", g.nY},
                       {"values", g.values}};
  }
  return j;
}

json toJson(const PromptReply& r) {
  return {{"status", statusText(r.status)}, {"point", point(r.point)}, {"value", r.value},
          {"text", r.text},                {"handle", r.handle}};
}

json toJson(const MessageBoxRequest& r) {
  json buttons = json::array();
  // The button set is expanded through buttonChoices into caption and code pairs; the icon is sent
  // as its integer value.
  for (const ButtonChoice& c : buttonChoices(r.buttons)) buttons.push_back({{"caption", c.caption}, {"code", c.code}});
  return {{"type", "messageBox"}, {"text", r.text}, {"caption", r.caption}, {"buttons", buttons},
          {"icon", static_cast<int>(r.icon)}, {"control", r.control}};
}

json toJson(const FileRequest& r) {
  json filters = json::array();
  for (const FileFilter& f : r.filters) filters.push_back({{"description", f.description}, {"patterns", f.patterns}});
  return {{"type", "fileDialog"}, {"open", r.open}, {"title", r.title}, {"filters", filters},
          {"folder", r.folder},    {"fileName", r.fileName}};
}

json toJson(const ColourRequest& r) {
  return {{"type", "colourDialog"}, {"colour", r.colour}, {"allowByLayer", r.allowByLayer}};
}

json toJson(const ProgressView& v) {
  return {{"type", "progress"}, {"active", v.active}, {"caption", v.caption}, {"lines", v.lines},
          {"lower", v.lower},   {"upper", v.upper},   {"position", v.position}, {"cancellable", v.cancellable}};
}

json toJson(const TempVectors& v) {
  return {{"type", "vectors"}, {"points", points(v.points)}, {"colour", v.colour}, {"closed", v.closed},
          {"highlighted", v.highlighted}};
}

json toJson(const DialogView& v) {
  json controls = json::array();
  for (const ControlView& c : v.controls) {
    json jc = {{"id", c.id},
               {"kind", kindName(c.kind)},
               {"role", c.role == ControlRole::Ok ? "ok" : c.role == ControlRole::Cancel ? "cancel" : ""},
               {"label", c.label},
               {"text", c.text},
               {"group", c.group},
               {"tooltip", c.tooltip},
               {"enabled", c.enabled},
               {"visible", c.visible},
               {"readOnly", c.readOnly},
               {"focused", c.focused},
               {"checked", c.checked},
               {"clickable", c.clickable},
               {"multiSelect", c.multiSelect},
               {"checkBoxes", c.checkBoxes},
               {"editable", c.editable},
               {"items", c.items},
               {"selected", c.selected},
               {"checkedItems", c.checkedItems},
               {"columns", c.columns},
               {"rows", c.rows},
               {"colours", c.colours},
               {"min", c.min},
               {"max", c.max}};
    controls.push_back(std::move(jc));
  }
  return {{"type", "dialog"}, {"id", v.id},         {"title", v.title},
          {"tabs", v.tabs},   {"activeTab", v.activeTab}, {"controls", controls}};
}

json toJson(const DialogEvent& e) {
  return {{"kind", eventText(e.kind)}, {"control", e.control}, {"text", e.text}, {"items", e.items}, {"tab", e.tab}};
}

// The status word is required, and a word outside the four known ones refuses the whole reply.
std::optional<PromptReply> replyFromJson(const json& j) {
  try {
    PromptReply r;
    std::string s = j.at("status").get<std::string>();
    if (s == "ok") r.status = Status::Ok;
    else if (s == "none") r.status = Status::None;
    else if (s == "cancel") r.status = Status::Cancel;
    else if (s == "keyword") r.status = Status::Keyword;
    else return std::nullopt;
    if (j.contains("point")) {
      const json& p = j.at("point");
      // At least two coordinates are needed; z defaults to 0, so [1, 2] gives (1, 2, 0), while a
      // shorter array throws inside at() and the reply is refused.
      r.point = {p.at(0).get<double>(), p.at(1).get<double>(), p.size() > 2 ? p.at(2).get<double>() : 0.0};
    }
    // Absent fields take defaults, but a field present with the wrong type throws, which the catch
    // turns into no reply.
    r.value = j.value("value", 0.0);
    r.text = j.value("text", std::string());
    r.handle = j.value("handle", std::string());
    return r;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

std::optional<DialogEvent> eventFromJson(const json& j) {
  try {
    DialogEvent e;
    std::string k = j.at("kind").get<std::string>();
    bool found = false;
    // Each kind's word is compared in turn; e.g. "double" matches at DoubleClick, and an unknown
    // word leaves found false.
    for (int i = 0; i <= static_cast<int>(DialogEvent::Kind::Abandon); ++i)
      if (k == eventText(static_cast<DialogEvent::Kind>(i))) {
        e.kind = static_cast<DialogEvent::Kind>(i);
        found = true;
      }
    if (!found) return std::nullopt;
    e.control = j.value("control", 0);
    e.text = j.value("text", std::string());
    e.items = j.value("items", std::vector<int>());
    // An absent tab reads as -1 and an absent control as 0.
    e.tab = j.value("tab", -1);
    return e;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

}  // namespace io
