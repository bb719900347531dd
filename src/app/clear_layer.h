// Clearing layers: erasing every object on the working layer, or on layers
// the user chooses.
#pragma once

namespace app {

// Asks "\n[Select Layers to clear/<TORV_Working_Layer>]:"; "Select" opens the
// layer dialog "Select Layers to Clear", anything else takes the working
// layer. Shows how many objects the layers hold and erases them on OK.
void torv_clearWorkingLayer();

}  // namespace app
