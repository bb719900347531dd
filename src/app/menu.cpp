/*
 * Holds a menu as three parallel lists of trimmed captions, macros and help texts, builds the
 * module's menu from them, and turns it into a pull-down in the host's first group. ToggleMenu
 * fills that pull-down only when the group first gets it; afterwards it just adds the pull-down to
 * the bar or removes it.
 */
#include "app/menu.h"

#include "base/text.h"

namespace app {

// Every accepted item adds one entry to each of the three lists, so an index k names the same item
// in all of them; for caption "&Join" in a menu named "M" with no help, the help becomes "Join --
// M Command.".
void MenuDescription::AddItem(std::string_view caption, std::string_view macro, std::string_view help) {
  std::string c(base::trim(caption));
  if (c.empty()) return;
  std::string h(help);
  if (h.empty()) {
    for (char ch : c)
      if (ch != '&') h += ch;
    h += " -- " + name_ + " Command.";
  }
  captions_.push_back(c);
  // A separator or submenu opener with an empty macro still stores the two cancel characters and a
  // blank.
  macros_.push_back("\x03\x03" + std::string(base::trim(macro)) + " ");
  helps_.push_back(std::move(h));
}

MenuDescription vestrelMenu() {
  MenuDescription m("Vestrel");
  m.AddItem("&Define Base Grid", "_torv_setgrid", "defines a base grid for this session");
  m.AddItem("--", "", "");
  m.AddItem("Factor from &Contour Lines", "_torv_gridFromContour", "generates grid files from various contour lines");
  m.AddItem("Factor from Point Features", "_torv_gridfrompoint",
            "generates grid file from point geological features such as drill holes");
  m.AddItem("Factor from Linear Features", "_torv_geofeatures",
            "generates grid file from linear geological features such as faults and cutter roof");
  m.AddItem("Factor from &Area Boundaries", "_torv_sFactorInArea",
            "generates grid file from closed boundary areas such as valleys or ponds");
  m.AddItem("--", "", "");
  m.AddItem("&Topography Stress Calculation", "torv_topostressmodel", "");
  m.AddItem("&Horizontal Stress Gridding", "torv_horizstress", "");
  m.AddItem("--", "", "");
  m.AddItem("RFRI - Assign/Input Defects", "torv_RFRI_Input", "");
  m.AddItem("RFRI - List Defects", "torv_RFRI_List", "");
  m.AddItem("RFRI - Label Defects", "torv_RFRI_Label", "");
  m.AddItem("RFRI - Calculate and Mapping", "torv_RFRI_Mapping", "");
  m.AddItem("--", "", "");
  m.AddItem("RFRI - Draw Defects", "torv_RFRI_Draw", "");
  m.AddItem("RFRI - Calculate RFRI", "torv_RFRI_Calc", "");
  m.AddItem("--", "", "");
  m.AddItem("Topography Grid Generation for Ferrok", "torv_topogrid", "");
  m.AddItem("&Seam Grid Generation for Ferrok", "torv_seamgrid",
            "generates a grid for importing into FerrokPre application.");
  m.AddItem("&Ferrok Calculation", "torv_ferrok", "");
  m.AddItem("Transfer &Ferrok/MulSim Results", "torv_convferrokgrid",
            "transfers the results of Ferrok to grid file of Vestrel Modules");
  m.AddItem("--", "", "");
  m.AddItem("Transformation of Individual &Factors", "_torv_genFactor",
            "generates individual stability index for selected grid");
  m.AddItem("Final Stability &Index", "torv_StabilityIndex",
            "integrates individual index grids into composite stability index");
  m.AddItem("&Index Mapping", "torv_indexmapping", "mapping stability index grid over entries");
  m.AddItem("--", "", "");
  m.AddItem("Grid &Utilities", "torv_gridutility", "views, plots and manipulates grids");
  // Every item from here through "<-Clear Objects in Layer" goes into this submenu, the
  // clear-layer command being its last entry.
  m.AddItem("->&Polyline Utilities", "", "");
  m.AddItem("Create Polyline from Objects", "torv_createPolylineFromObjects", "");
  m.AddItem("Join Polylines", "torv_joinPolylines", "");
  m.AddItem("Close Polylines", "torv_checkClosedPolylines", "");
  m.AddItem("Check Overlaped Polygones", "torv_checkOverlaps", "");
  m.AddItem("Check Duplicate Polygones", "torv_checkDuplicates", "");
  m.AddItem("Check Abnormal Contour Lines", "torv_checkContours", "");
  m.AddItem("--", "", "");
  m.AddItem("<-Clear Objects in Layer", "torv_clearWorkingLayer", "");
  m.AddItem("--", "", "");
  m.AddItem("About Vestrel", "'_torv_torvabout", "About Vestrel System for Mines");
  return m;
}

namespace {

void fill(const MenuDescription& menu, PopMenu& pop) {
  // into is where the next item goes: the top level, or the items of the submenu last opened.
  // While a submenu is open only a new "->" adds to pop.items, and it re-points into at once.
  std::vector<PopMenuItem>* into = &pop.items;
  for (size_t k = 0; k < menu.captions().size(); ++k) {
    const std::string& caption = menu.captions()[k];
    if (base::startsWith(caption, "->")) {
      // The opener's own macro and help are dropped; only the caption after "->" is kept.
      pop.items.push_back({PopMenuItem::Kind::SubMenu, caption.substr(2), "", "", {}});
      into = &pop.items.back().items;
    } else if (base::startsWith(caption, "<-")) {
      into->push_back({PopMenuItem::Kind::Command, caption.substr(2), menu.macros()[k], menu.helps()[k], {}});
      // The closing item belongs to the submenu; only the items after it return to the top level.
      into = &pop.items;
    } else if (base::startsWith(caption, "--")) {
      into->push_back({PopMenuItem::Kind::Separator, "", "", "", {}});
    } else {
      into->push_back({PopMenuItem::Kind::Command, caption, menu.macros()[k], menu.helps()[k], {}});
    }
  }
}

}  // namespace

MenuResult ToggleMenu(const MenuDescription& menu, HostMenus& host) {
  if (host.groups.empty()) return MenuResult::Failed;
  const int count = host.bar.count();
  MenuGroup& group = *host.groups.front();
  PopMenu* pop = group.find(menu.name());
  if (!pop) {
    pop = &group.add(menu.name());
    fill(menu, *pop);
  }
  // Being on the bar is checked by identity, and taking the pull-down off leaves it in the group
  // for the next toggle.
  if (host.bar.indexOf(*pop) >= 0) {
    host.bar.remove(*pop);
    return MenuResult::Removed;
  }
  // With 7 menus on the bar the position is 5, two before the end; 4 menus give 2; 3 or fewer give
  // 1, which insert clamps to 0 on an empty bar.
  int position = count - 2;
  if (position < 2) position = 1;
  host.bar.insert(position, *pop);
  return MenuResult::Inserted;
}

// The description is rebuilt on every call, but after the first call only its name is used to find
// the existing pull-down.
void TORVMenu() { ToggleMenu(vestrelMenu(), hostMenus()); }

}  // namespace app
