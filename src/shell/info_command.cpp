// `vestrel info DRAWING [--json]`: what a drawing file holds — version,
// units, extents, layers with their state and per layer the count of each
// entity type, groups, applications with xdata, and the entity types the
// reader skipped. --json prints the same as one JSON object.
#include <algorithm>
#include <cstdio>
#include <map>
#include <span>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "cad/drawing_file.h"
#include "shell/cli_hints.h"

namespace shell {

namespace {

// Looks up the header's version code in a fixed table; any code not in the table gives "unknown
// release".
std::string releaseName(const std::string& version) {
  static const std::map<std::string, std::string> names{
      {"AC1009", "R12"},   {"AC1012", "R13"},   {"AC1014", "R14"},   {"AC1015", "R2000"}, {"AC1018", "R2004"},
      {"AC1021", "R2007"}, {"AC1024", "R2010"}, {"AC1027", "R2013"}, {"AC1032", "R2018"}};
  auto it = names.find(version);
  return it == names.end() ? "unknown release" : it->second;
}

// Indexes the name table by the header's unit code. Codes outside 0 to 20 give "unknown".
std::string unitName(int code) {
  static const char* names[] = {"unitless",   "inches",      "feet",       "miles",          "millimetres",
                                "centimetres", "metres",      "kilometres", "microinches",    "mils",
                                "yards",      "angstroms",   "nanometres", "microns",        "decimetres",
                                "decametres", "hectometres", "gigametres", "astronomical units", "light years",
                                "parsecs"};
  return code >= 0 && code <= 20 ? names[code] : "unknown";
}

// Builds an ordered_json, so keys keep their insertion order. Both the JSON output and printText
// read this one object.
nlohmann::ordered_json describe(const std::string& file, const cad::Drawing& d, const cad::DxfReadReport& report) {
  nlohmann::ordered_json j;
  j["file"] = file;
  j["version"] = d.header().version;
  j["release"] = releaseName(d.header().version);
  j["units"] = {{"code", d.header().insUnits}, {"name", unitName(d.header().insUnits)}};
  if (auto ext = d.extents())
    j["extents"] = {{"min", {ext->min.x, ext->min.y}}, {"max", {ext->max.x, ext->max.y}}};
  else
    j["extents"] = nullptr;
  j["entities"] = d.entityCount();
  j["currentLayer"] = d.currentLayer();

  std::map<std::string, std::map<std::string, size_t>> perLayer;  // upper-case layer -> type -> count
  std::map<std::string, size_t> perApp;
  d.forEach([&](const cad::Entity& e) {
    const cad::Layer* layer = d.layerOf(e);
    // An entity whose layer is found is counted under the table's spelling of the name; otherwise
    // it is counted under the entity's own layer string. Only layers in the table are listed
    // below.
    ++perLayer[layer ? layer->name : e.layer][std::string(cad::typeName(e))];
    // Counts xdata records, not distinct entities: an entity with two records for one application
    // adds 2.
    for (const auto& x : e.xdata) ++perApp[x.application];
  });
  nlohmann::ordered_json layers = nlohmann::ordered_json::array();
  for (const auto& l : d.layers()) {
    nlohmann::ordered_json counts = nlohmann::ordered_json::object();
    // operator[] inserts an empty map for a layer with no entities, so that layer gets an empty
    // "entities" object.
    for (const auto& [type, n] : perLayer[l.name]) counts[type] = n;
    layers.push_back({{"name", l.name}, {"colour", l.colour}, {"on", l.on}, {"frozen", l.frozen},
                      {"locked", l.locked}, {"entities", counts}});
  }
  j["layers"] = layers;
  nlohmann::ordered_json groups = nlohmann::ordered_json::array();
  for (const auto& g : d.groups()) groups.push_back({{"name", g.name}, {"entities", g.entities.size()}});
  j["groups"] = groups;
  nlohmann::ordered_json apps = nlohmann::ordered_json::array();
  for (const auto& [name, n] : perApp) apps.push_back({{"name", name}, {"entities", n}});
  j["applications"] = apps;
  nlohmann::ordered_json skipped = nlohmann::ordered_json::object();
  for (const auto& [type, n] : report.skipped) skipped[type] = n;
  j["skipped"] = skipped;
  // "repaired" appears only when something was repaired; printText tests for the key before
  // reading it.
  if (!report.repaired.empty()) j["repaired"] = report.repaired;
  return j;
}

// `decimals` sets the precision of the extents only; the counts and colours print as integers.
void printText(const nlohmann::ordered_json& j, int decimals) {
  std::printf("File:       %s\n", j["file"].get<std::string>().c_str());
  std::printf("Version:    %s (%s)\n", j["version"].get<std::string>().c_str(),
              j["release"].get<std::string>().c_str());
  std::printf("Units:      %s\n", j["units"]["name"].get<std::string>().c_str());
  if (j["extents"].is_null()) {
    std::printf("Extents:    none (no entities)\n");
  } else {
    const auto& e = j["extents"];
    std::printf("Extents:    (%.*f, %.*f) - (%.*f, %.*f)\n", decimals, e["min"][0].get<double>(), decimals,
                e["min"][1].get<double>(), decimals, e["max"][0].get<double>(), decimals, e["max"][1].get<double>());
  }
  std::printf("Entities:   %zu\n", j["entities"].get<size_t>());
  std::printf("Layers:     %zu (current %s)\n", j["layers"].size(), j["currentLayer"].get<std::string>().c_str());
  for (const auto& l : j["layers"]) {
    std::string state = l["on"].get<bool>() ? "on" : "off";
    if (l["frozen"].get<bool>()) state += ", frozen";
    if (l["locked"].get<bool>()) state += ", locked";
    std::string counts;
    for (const auto& [type, n] : l["entities"].items())
      counts += (counts.empty() ? "" : ", ") + type + " " + std::to_string(n.get<size_t>());
    std::printf("  %-24s colour %3d  %-18s %s\n", l["name"].get<std::string>().c_str(), l["colour"].get<int>(),
                state.c_str(), counts.empty() ? "(empty)" : counts.c_str());
  }
  std::printf("Groups:     %zu\n", j["groups"].size());
  for (const auto& g : j["groups"])
    std::printf("  %-24s %zu entities\n", g["name"].get<std::string>().c_str(), g["entities"].get<size_t>());
  std::printf("Applications with xdata: %zu\n", j["applications"].size());
  for (const auto& a : j["applications"])
    std::printf("  %-24s %zu entities\n", a["name"].get<std::string>().c_str(), a["entities"].get<size_t>());
  if (j["skipped"].empty()) {
    std::printf("Skipped:    none\n");
  } else {
    std::printf("Skipped entity types (not held by Vestrel, kept as read when saved):\n");
    for (const auto& [type, n] : j["skipped"].items()) std::printf("  %-24s %zu\n", type.c_str(), n.get<size_t>());
  }
  if (j.contains("repaired")) {
    std::printf("Repaired while reading:\n");
    for (const auto& r : j["repaired"]) std::printf("  %s\n", r.get<std::string>().c_str());
  }
}

}  // namespace

int infoMain(std::span<char*> args) {
  CLI::App app{"Show what a drawing file (DXF) holds.", "vestrel info"};
  std::string file;
  bool json = false;
  app.add_option("DRAWING", file, "drawing file (.dxf)")->required();
  app.add_flag("--json", json, "print one JSON object");
  try {
    app.parse(static_cast<int>(args.size()), args.data());
  } catch (const CLI::ParseError& e) {
    // As in indexMain, an answer of 0 (for example from --help) stays 0 and any other becomes 2.
    const int code = cliExit(app, e);
    return code == 0 ? 0 : 2;
  }
  std::string error;
  cad::DxfReadReport report;
  // On failure `error` holds the message and `report` is not used.
  auto drawing = cad::readDrawingFile(file, error, &report);
  if (!drawing) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  const auto j = describe(file, *drawing, report);
  // A file or type name need not be UTF-8: bytes that are not come out as
  // U+FFFD rather than stopping the writer.
  if (json) std::printf("%s\n", j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
  else printText(j, std::clamp(drawing->vars().getInt("LUPREC"), 0, 8));
  return 0;
}

}  // namespace shell
