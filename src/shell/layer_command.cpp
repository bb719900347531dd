// LAYER: list, make, set, turn on and off, freeze and thaw, lock and unlock
// layers, and give them a colour, one option after another until Enter.
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/text.h"
#include "cad/wildcard.h"
#include "host/feedback.h"
#include "host/layers.h"
#include "host/prompts.h"
#include "shell/builtin_commands.h"

namespace shell {

namespace {

// The layers of `d` whose names match the pattern list (the host's wild
// cards, ignoring case); complains when there are none. Listing reads a
// const drawing, so it leaves the layer table untouched (no undo step).
template <class D>
auto matching(D& d, const std::string& patterns) {
  // The element type follows the constness of `d`: a const drawing yields const Layer pointers,
  // and a mutable one yields pointers that changeLayers can modify. The pattern list first passes
  // through cad::literalNames, which is given a test for names present in the table.
  std::vector<decltype(&*d.layers().begin())> out;
  const std::string list = cad::literalNames(patterns, [&](std::string_view name) { return d.layers().contains(name); });
  for (auto& l : d.layers())
    if (cad::wcmatch(l.name, list, true)) out.push_back(&l);
  if (out.empty()) host::print("\nNo matching layer names found.");
  return out;
}

std::optional<std::string> askNames(const std::string& prompt) {
  // Answers nullopt when the input fails or is cancelled, or when the text is blank; otherwise the
  // trimmed text.
  host::Input in = host::GetString(prompt, true);
  if (!in.ok() || base::trim(in.text).empty()) return std::nullopt;
  return std::string(base::trim(in.text));
}

void listLayers() {
  host::Input in = host::GetString("\nEnter layer name(s) to list <*>: ", true);
  // Only Cancel ends the listing; a blank or any other answer lists every layer ("*").
  if (in.status == host::InputStatus::Cancel) return;
  const std::string pattern = base::trim(in.text).empty() ? "*" : std::string(base::trim(in.text));
  const auto layers = matching(std::as_const(host::currentDrawing()), pattern);
  if (layers.empty()) return;
  host::printf("\n%-31s %-4s %-7s %-9s %s", "Layer name", "On", "Frozen", "Locked", "Color");
  for (const cad::Layer* l : layers)
    host::printf("\n%-31s %-4s %-7s %-9s %d", l->name.c_str(), l->on ? "on" : "off", l->frozen ? "frozen" : "thawed",
                 l->locked ? "locked" : "unlocked", l->colour);
  host::printf("\nCurrent layer: %s", host::CurrentLayer().c_str());
}

void newLayers() {
  std::optional<std::string> names = askNames("\nEnter name list for new layer(s): ");
  if (!names) return;
  cad::Drawing& d = host::currentDrawing();
  // Names are split on commas and trimmed. Blank names and names already in the table are skipped
  // silently, and each new layer gets colour 7.
  for (const std::string& raw : base::split(*names, ',')) {
    const std::string name(base::trim(raw));
    if (name.empty() || d.layers().contains(name)) continue;
    if (!d.addLayer(name, 7)) host::printf("\nInvalid layer name: %s", name.c_str());
  }
}

void setLayer() {
  std::optional<std::string> name = askNames("\nEnter layer name to make current: ");
  if (!name) return;
  // GetLayer answers the layer by value. The current layer is set to the table's spelling of the
  // name, not to the typed text.
  std::optional<cad::Layer> l = host::GetLayer(*name);
  if (!l) host::printf("\nCannot find layer \"%s\".", name->c_str());
  else if (l->frozen) host::printf("\nCannot make layer \"%s\" current: it is frozen.", l->name.c_str());
  else host::SetCurrentLayer(l->name);
}

// Applies `change` to the layers named at `prompt`.
void changeLayers(const std::string& prompt, const std::function<void(cad::Layer&)>& change) {
  std::optional<std::string> names = askNames(prompt);
  if (!names) return;
  for (cad::Layer* l : matching(host::currentDrawing(), *names)) change(*l);
}

void colourLayers() {
  // The colour's range is checked before the layer names are asked for, so 0 or 256 ends the
  // option at once.
  host::Input c = host::GetInteger("\nEnter color number (1-255): ", host::kNoNull);
  if (!c.ok()) return;
  const int colour = static_cast<int>(c.value);
  if (colour < 1 || colour > 255) {
    host::print("\nRequires an integer between 1 and 255.");
    return;
  }
  changeLayers(base::cformat("\nEnter name list of layer(s) for color %d: ", colour),
               [colour](cad::Layer& l) { l.colour = colour; });
}

}  // namespace

void layerCommand(CommandLine&) {
  // Loops over options until the answer is neither a keyword nor Ok, so Enter or a cancel ends
  // LAYER.
  for (;;) {
    host::Input option = host::GetKword("\nEnter an option [?/New/Set/ON/OFF/Color/Freeze/Thaw/LOck/Unlock]: ",
                                        "? New Set ON OFF Color Freeze Thaw LOck Unlock");
    if (option.status != host::InputStatus::Keyword && option.status != host::InputStatus::Ok) return;
    const std::string& k = option.text;
    // Read afresh on each pass, so a Freeze after a Set in the same LAYER run protects the newly
    // current layer.
    const std::string current = host::CurrentLayer();
    if (k == "?") listLayers();
    else if (k == "New") newLayers();
    else if (k == "Set") setLayer();
    else if (k == "Color") colourLayers();
    else if (k == "ON") changeLayers("\nEnter name list of layer(s) to turn on: ", [](cad::Layer& l) { l.on = true; });
    else if (k == "OFF") changeLayers("\nEnter name list of layer(s) to turn off: ", [](cad::Layer& l) { l.on = false; });
    else if (k == "Thaw") changeLayers("\nEnter name list of layer(s) to thaw: ", [](cad::Layer& l) { l.frozen = false; });
    else if (k == "LOck") changeLayers("\nEnter name list of layer(s) to lock: ", [](cad::Layer& l) { l.locked = true; });
    else if (k == "Unlock")
      changeLayers("\nEnter name list of layer(s) to unlock: ", [](cad::Layer& l) { l.locked = false; });
    else if (k == "Freeze")
      changeLayers("\nEnter name list of layer(s) to freeze: ", [&current](cad::Layer& l) {
        // Compares without regard to case, so "walls" is refused when "WALLS" is current; the
        // other matched layers are still frozen.
        if (base::iequals(l.name, current))
          host::printf("\nCannot freeze layer \"%s\".  It is the CURRENT layer.", l.name.c_str());
        else
          l.frozen = true;
      });
  }
}

}  // namespace shell
