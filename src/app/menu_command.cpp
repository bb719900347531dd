/*
 * Lets the person run a menu command by typing: chooseMenuCommand prints the bar's menu names,
 * matches the typed name against them ignoring case and '&', then has list walk that menu
 * depth-first. The walk prints every item and collects only the commands, in the order their
 * numbers appear. The typed number indexes that collection, and macroCommand turns the chosen
 * item's macro into the command answered.
 */
#include "app/menu_command.h"

#include <vector>

#include "base/format.h"
#include "base/text.h"
#include "host/feedback.h"
#include "host/prompts.h"

namespace app {

namespace {

// Prints the items of one menu level, numbering the commands into `chosen`.
void list(const std::vector<PopMenuItem>& items, int depth, std::vector<const PopMenuItem*>& chosen) {
  // Two spaces per level, so a submenu's items print one step further in than its caption.
  const std::string indent(static_cast<size_t>(depth) * 2, ' ');
  for (const PopMenuItem& item : items) {
    switch (item.kind) {
      case PopMenuItem::Kind::Separator: host::print("\n      " + indent + "----"); break;
      case PopMenuItem::Kind::SubMenu:
        host::print("\n      " + indent + withoutAmpersands(item.caption) + " >");
        // Recursing at once gives a submenu's commands the numbers right after its caption, before
        // the items that follow it.
        list(item.items, depth + 1, chosen);
        break;
      case PopMenuItem::Kind::Command:
        // Pushing before printing makes the size the item's 1-based number: the third command
        // prints as 3 and is chosen[2].
        chosen.push_back(&item);
        host::print(base::cformat("\n  %2d  %s%-40s %s", static_cast<int>(chosen.size()), indent.c_str(),
                                  withoutAmpersands(item.caption).c_str(), item.help.c_str()));
        break;
    }
  }
}

}  // namespace

std::optional<std::string> chooseMenuCommand(HostMenus& menus) {
  std::string bar;
  for (int k = 0; k < menus.bar.count(); ++k) bar += (k ? " | " : "") + withoutAmpersands(menus.bar.at(k).name);
  host::print("\nMenu bar: " + bar);
  host::Input name = host::GetString("\nMenu: ");
  // A blank answer counts as a cancel.
  if (!name.ok() || base::trim(name.text).empty()) return std::nullopt;
  const PopMenu* menu = nullptr;
  for (int k = 0; k < menus.bar.count() && !menu; ++k)
    if (base::iequals(withoutAmpersands(menus.bar.at(k).name), base::trim(name.text))) menu = &menus.bar.at(k);
  if (!menu) {
    host::print("\nNo menu \"" + std::string(base::trim(name.text)) + "\" on the menu bar.");
    return std::nullopt;
  }
  host::printf("\n%s", withoutAmpersands(menu->name).c_str());
  std::vector<const PopMenuItem*> items;
  list(menu->items, 0, items);
  host::Input number = host::GetInteger("\nItem number: ");
  if (!number.ok()) return std::nullopt;
  const int k = static_cast<int>(number.value);
  // Numbers run 1 to the count of commands listed; separators and submenu captions take none.
  if (k < 1 || k > static_cast<int>(items.size())) {
    host::print(base::cformat("\nNo item %d in the menu.", k));
    return std::nullopt;
  }
  return macroCommand(items[static_cast<size_t>(k - 1)]->macro);
}

}  // namespace app
