// Layers of the current drawing: making sure one exists, the working layer,
// turning layers off and on, and the layer and colour of an entity.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cad/tables.h"
#include "host/session.h"

namespace ui {
struct Control;
}

namespace host {

// The layer that holds boundaries and set-aside entities, and its colour.
inline constexpr const char* kWorkingLayer = "TORV_Working_Layer";
inline constexpr int kWorkingLayerColour = 7;

// Creates the layer with `colourIndex` when missing; unlocks and thaws it
// when it exists. False when the name cannot name a layer.
bool EnsureLayer(std::string_view name, int colourIndex);
// EnsureLayer(kWorkingLayer, 7); on failure prints
// "\nERROR: Couldn't create working layer record.".
bool EnsureWorkingLayer();

bool LayerExists(std::string_view name);
// Turns the layer off (or on); false when it does not exist.
bool SetLayerOff(std::string_view name, bool off);
// Turns off every layer that is on, thawed and unlocked and whose name is
// not in `keep` (exact, case-sensitive); answers the names turned off.
std::vector<std::string> TurnOffOtherLayers(const std::vector<std::string>& keep);

// The names of the layers that are neither off nor frozen, sorted by name.
std::vector<std::string> VisibleLayerNames();
// Replaces the items of a list control with VisibleLayerNames().
void FillLayerList(ui::Control& list);

// Every layer name, in table order.
std::vector<std::string> LayerNames();
// A copy of the layer record, or nothing when missing.
std::optional<cad::Layer> GetLayer(std::string_view name);
// The current layer (CLAYER), and making an existing thawed layer current.
std::string CurrentLayer();
bool SetCurrentLayer(std::string_view name);

// The layer name ("" when the entity is missing) and the colour index (its
// own: 256 by layer; 0 when missing) of an entity.
std::string EntityLayer(ObjectId id);
int EntityColour(ObjectId id);

}  // namespace host
