// The host's pull-down menus as its automation interface shows them: menu
// groups, each with a collection of pull-down menus, and the menu bar that
// shows some of those menus in order. A module adds its own pull-down menu
// to the first group and puts it on the bar.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct PopMenuItem {
  enum class Kind { Command, Separator, SubMenu };
  Kind kind = Kind::Command;
  std::string caption;  // may hold '&' before the access key
  std::string macro;    // what choosing the item types at the command line
  std::string help;     // the status-bar help string
  std::vector<PopMenuItem> items;  // a submenu's items
};

struct PopMenu {
  std::string name;
  std::vector<PopMenuItem> items;
};

class MenuGroup {
 public:
  explicit MenuGroup(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  // The pull-down menu of that name (compared ignoring case), or null.
  PopMenu* find(std::string_view menuName);
  // Adds an empty pull-down menu; the reference stays valid.
  PopMenu& add(std::string menuName);
  size_t size() const { return menus_.size(); }

 private:
  std::string name_;
  std::vector<std::unique_ptr<PopMenu>> menus_;
};

class MenuBar {
 public:
  int count() const { return static_cast<int>(menus_.size()); }
  const PopMenu& at(int index) const { return *menus_.at(static_cast<size_t>(index)); }
  // The position of `menu` on the bar, or -1.
  int indexOf(const PopMenu& menu) const;
  // Inserts at `position` (clamped to 0 .. count()).
  void insert(int position, PopMenu& menu);
  void remove(const PopMenu& menu);

 private:
  std::vector<PopMenu*> menus_;
};

struct HostMenus {
  std::vector<std::unique_ptr<MenuGroup>> groups;  // the first is the host's own
  MenuBar bar;
};

// The current session's host menus: one group "ACAD" whose menus File, Edit,
// View, Tools and Help are on the bar.
HostMenus& hostMenus();
// Puts the host's menus back as they are at start (tests).
void resetHostMenus();

// The command a macro runs: without cancel characters, surrounding blanks,
// the transparent-call apostrophe and the leading underscore.
std::string macroCommand(std::string_view macro);

// A caption as shown: without the '&' that marks its access key.
std::string withoutAmpersands(std::string_view caption);

}  // namespace app
