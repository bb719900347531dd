// The module's pull-down menu "Vestrel": its description (captions, macros
// and help texts, added in order) and the toggle that puts it on the host's
// menu bar or takes it off.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/host_menus.h"

namespace app {

class MenuDescription {
 public:
  explicit MenuDescription(std::string name) : name_(std::move(name)) {}

  // Adds an item. Caption and macro are trimmed; an empty caption adds
  // nothing. The stored macro is two cancel characters, the macro and one
  // blank. An empty help text becomes the caption without '&', " -- ", the
  // menu name and " Command.".
  //
  // Captions shape the menu: "->Text" opens a submenu "Text" that the
  // following items go into, up to and including an item "<-Text"; "--" is
  // a separator.
  void AddItem(std::string_view caption, std::string_view macro, std::string_view help = {});

  const std::string& name() const { return name_; }
  const std::vector<std::string>& captions() const { return captions_; }
  const std::vector<std::string>& macros() const { return macros_; }
  const std::vector<std::string>& helps() const { return helps_; }

 private:
  std::string name_;
  std::vector<std::string> captions_, macros_, helps_;
};

// The items of the "Vestrel" menu, in order.
MenuDescription vestrelMenu();

enum class MenuResult { Inserted, Removed, Failed };

// Puts the menu on the host's menu bar, or takes it off when it is there.
// The pull-down menu is made in the first menu group and filled only when
// the group has none of that name yet (an existing one is never refilled).
// It goes in before the last two menus of the bar, at position 1 at least.
MenuResult ToggleMenu(const MenuDescription& menu, HostMenus& host);

// The handler of TORVMenu: toggles "Vestrel" on the host's menu bar.
void TORVMenu();

}  // namespace app
