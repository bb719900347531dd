/*
 * Turns the host's menu bar into the JSON the page builds its menus from, walking submenus
 * recursively, and lists the palette colours as hex strings.
 */
#include "shell/web_menu.h"

#include <nlohmann/json.hpp>

#include "shell/web_drawing.h"

namespace shell {

using nlohmann::json;

namespace {

// Each item maps by its kind, and a submenu recurses into its own items, so the JSON nests as deep
// as the menus do.
json items(const std::vector<app::PopMenuItem>& list) {
  json out = json::array();
  for (const app::PopMenuItem& item : list) {
    switch (item.kind) {
      case app::PopMenuItem::Kind::Separator: out.push_back({{"kind", "separator"}}); break;
      case app::PopMenuItem::Kind::SubMenu:
        out.push_back({{"kind", "submenu"}, {"caption", app::withoutAmpersands(item.caption)}, {"items", items(item.items)}});
        break;
      case app::PopMenuItem::Kind::Command:
        out.push_back({{"kind", "command"},
                       {"caption", app::withoutAmpersands(item.caption)},
                       {"command", app::macroCommand(item.macro)},
                       {"help", item.help}});
        break;
    }
  }
  return out;
}

}  // namespace

std::string menuJson(const app::HostMenus& menus, const std::vector<std::string>& commands) {
  json bar = json::array();
  for (int k = 0; k < menus.bar.count(); ++k) {
    const app::PopMenu& menu = menus.bar.at(k);
    bar.push_back({{"name", app::withoutAmpersands(menu.name)}, {"items", items(menu.items)}});
  }
  // error_handler_t::replace makes dump put the replacement character in place of invalid UTF-8 in
  // a caption or help text instead of throwing.
  return json{{"bar", bar}, {"commands", commands}}.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string paletteJson() {
  json out = json::array();
  // Index 0 is included, so the array holds 256 strings and each string's position equals its
  // colour index.
  for (int index = 0; index <= 255; ++index) out.push_back(hexColour(index));
  return out.dump();
}

}  // namespace shell
