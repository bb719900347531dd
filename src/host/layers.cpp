/*
 * Reads and changes the layer table of the current drawing and reports on an entity's layer and
 * colour. TurnOffOtherLayers and SetLayerOff work as a pair: the names the first answers are
 * exactly the layers it switched off, so a caller can turn each back on afterwards. All lookups go
 * by the name given.
 */
#include "host/layers.h"

#include <algorithm>

#include "host/feedback.h"
#include "ui/control.h"

namespace host {

bool EnsureLayer(std::string_view name, int colourIndex) {
  cad::Drawing& d = currentDrawing();
  if (cad::Layer* layer = d.layers().find(name)) {
    // An existing layer is made editable and thawed, but its on/off state is left as it is.
    layer->locked = false;
    layer->frozen = false;
    return true;
  }
  // A layer that addLayer cannot create makes the result false.
  return d.addLayer(name, colourIndex) != nullptr;
}

bool EnsureWorkingLayer() {
  if (EnsureLayer(kWorkingLayer, kWorkingLayerColour)) return true;
  print("\nERROR: Couldn't create working layer record.");
  return false;
}

bool LayerExists(std::string_view name) { return currentDrawing().layers().contains(name); }

bool SetLayerOff(std::string_view name, bool off) {
  cad::Layer* layer = currentDrawing().layers().find(name);
  if (!layer) return false;
  layer->on = !off;
  return true;
}

std::vector<std::string> TurnOffOtherLayers(const std::vector<std::string>& keep) {
  std::vector<std::string> turnedOff;
  for (cad::Layer& layer : currentDrawing().layers()) {
    // Layers already off, frozen or locked are skipped, so the answered list holds only layers
    // this call changed.
    if (!layer.on || layer.frozen || layer.locked) continue;
    if (std::find(keep.begin(), keep.end(), layer.name) != keep.end()) continue;
    layer.on = false;
    turnedOff.push_back(layer.name);
  }
  return turnedOff;
}

std::vector<std::string> VisibleLayerNames() {
  std::vector<std::string> names;
  for (const cad::Layer& layer : currentDrawing().layers())
    if (layer.on && !layer.frozen) names.push_back(layer.name);
  std::sort(names.begin(), names.end());
  return names;
}

void FillLayerList(ui::Control& list) {
  list.clearItems();
  for (std::string& name : VisibleLayerNames()) list.addItem(std::move(name));
}

std::vector<std::string> LayerNames() {
  std::vector<std::string> names;
  for (const cad::Layer& layer : currentDrawing().layers()) names.push_back(layer.name);
  return names;
}

std::optional<cad::Layer> GetLayer(std::string_view name) {
  if (const cad::Layer* layer = currentDrawing().layers().find(name)) return *layer;
  return std::nullopt;
}

std::string CurrentLayer() { return currentDrawing().currentLayer(); }
bool SetCurrentLayer(std::string_view name) { return currentDrawing().setCurrentLayer(name); }

std::string EntityLayer(ObjectId id) {
  const cad::Entity* e = currentDrawing().find(id);
  return e ? e->layer : std::string();
}

int EntityColour(ObjectId id) {
  const cad::Entity* e = currentDrawing().find(id);
  // A missing entity answers 0, which is the same value as a by-block colour.
  return e ? e->colour : 0;
}

}  // namespace host
