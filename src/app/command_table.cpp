/*
 * Lists the module's commands as a fixed array of entries built by one macro and hands it out as a
 * read-only span; the order of the initializers is the registration order.
 */
#include "app/command_table.h"

#include <array>

#include "app/about_box.h"
#include "app/clear_layer.h"
#include "app/grid_commands.h"
#include "app/menu.h"
#include "app/stress_commands.h"
#include "cleanup/polyline_commands.h"
#include "gridding/area_commands.h"
#include "gridding/grid_from_contour_command.h"
#include "gridding/grid_from_point_command.h"
#include "gridding/line_feature_commands.h"
#include "stress/conv_ferrok_grid_dialog.h"
#include "stress/ferrok_dialog.h"
#include "rfri/factor_page.h"
#include "rfri/final_calc.h"
#include "rfri/record_commands.h"
#include "index/index_commands.h"
#include "utility/grid_utility_command.h"

namespace app {

namespace {

// Stringizes the command name twice: for torv_setGrid the global name becomes "_torv_setGrid" and
// the local name "torv_setGrid". The handler is the second argument, which may name a function in
// another namespace.
#define VESTREL_COMMAND(name, handler) CommandEntry{kCommandGroup, "_" #name, #name, kModal, handler}

// The size must match the entries: more than 31 initializers do not compile, and fewer leave the
// trailing entries value-initialized, with null pointers throughout, which the header treats as
// not registered. Reordering entries changes the registration order.
const std::array<CommandEntry, 31> kTable = {
    VESTREL_COMMAND(torv_setGrid, torv_setGrid),
    VESTREL_COMMAND(torv_gridFromContour, gridding::torv_gridFromContour),
    VESTREL_COMMAND(torv_gridFromPoint, gridding::torv_gridFromPoint),
    VESTREL_COMMAND(torv_geoFeatures, gridding::torv_geoFeatures),
    VESTREL_COMMAND(torv_sFactorInArea, gridding::torv_sFactorInArea),
    VESTREL_COMMAND(torv_topoStressModel, torv_topoStressModel),
    VESTREL_COMMAND(torv_horizStress, gridding::torv_horizStress),
    VESTREL_COMMAND(torv_topoGrid, gridding::torv_topoGrid),
    VESTREL_COMMAND(torv_seamGrid, gridding::torv_seamGrid),
    VESTREL_COMMAND(torv_ferrok, stress::torv_ferrok),
    VESTREL_COMMAND(torv_convFerrokGrid, stress::torv_convFerrokGrid),
    VESTREL_COMMAND(torv_genFactor, stability::torv_genFactor),
    VESTREL_COMMAND(torv_StabilityIndex, stability::torv_StabilityIndex),
    VESTREL_COMMAND(torv_indexMapping, stability::torv_indexMapping),
    VESTREL_COMMAND(torv_gridUtility, utility::torv_gridUtility),
    VESTREL_COMMAND(torv_createPolylineFromObjects, cleanup::torv_createPolylineFromObjects),
    VESTREL_COMMAND(torv_joinPolylines, cleanup::torv_joinPolylines),
    VESTREL_COMMAND(torv_checkClosedPolylines, cleanup::torv_checkClosedPolylines),
    VESTREL_COMMAND(torv_checkOverlaps, cleanup::torv_checkOverlaps),
    VESTREL_COMMAND(torv_checkDuplicates, cleanup::torv_checkDuplicates),
    VESTREL_COMMAND(torv_checkContours, cleanup::torv_checkContours),
    VESTREL_COMMAND(torv_clearWorkingLayer, torv_clearWorkingLayer),
    VESTREL_COMMAND(torv_RFRI_Draw, rfri::torv_RFRI_Draw),
    VESTREL_COMMAND(torv_RFRI_Calc, rfri::torv_RFRI_Calc),
    VESTREL_COMMAND(torv_torvabout, torv_torvabout),
    VESTREL_COMMAND(tabTest, tabTest),
    VESTREL_COMMAND(TORVMenu, TORVMenu),
    VESTREL_COMMAND(torv_RFRI_Input, rfri::torv_RFRI_Input),
    VESTREL_COMMAND(torv_RFRI_List, rfri::torv_RFRI_List),
    VESTREL_COMMAND(torv_RFRI_Label, rfri::torv_RFRI_Label),
    VESTREL_COMMAND(torv_RFRI_Mapping, rfri::torv_RFRI_Mapping),
};

#undef VESTREL_COMMAND

}  // namespace

// The span views the static array, so it stays valid for the whole run and copying it copies no
// entries.
std::span<const CommandEntry> commandTable() { return kTable; }

}  // namespace app
