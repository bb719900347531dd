/*
 * Models the host's menus as groups that own their pull-down menus and a bar of non-owning
 * pointers into them, kept per session. fill rebuilds the start state, and the two string helpers
 * strip captions and macros down to what is shown or run.
 */
#include "app/host_menus.h"

#include <algorithm>

#include "base/text.h"
#include "host/session.h"

namespace app {

PopMenu* MenuGroup::find(std::string_view menuName) {
  for (auto& m : menus_)
    if (base::iequals(m->name, menuName)) return m.get();
  return nullptr;
}

// Menus are held by unique_ptr, so the returned reference and the bar's pointers survive later
// additions that reallocate the vector.
PopMenu& MenuGroup::add(std::string menuName) {
  menus_.push_back(std::make_unique<PopMenu>());
  menus_.back()->name = std::move(menuName);
  return *menus_.back();
}

// Compares addresses, not names: a different menu with the same name is not found.
int MenuBar::indexOf(const PopMenu& menu) const {
  auto it = std::find(menus_.begin(), menus_.end(), &menu);
  return it == menus_.end() ? -1 : static_cast<int>(it - menus_.begin());
}

// With 5 menus on the bar, position 9 becomes 5 (appended) and -1 becomes 0.
void MenuBar::insert(int position, PopMenu& menu) {
  position = std::clamp(position, 0, count());
  menus_.insert(menus_.begin() + position, &menu);
}

void MenuBar::remove(const PopMenu& menu) { std::erase(menus_, &menu); }

namespace {

PopMenuItem command(std::string caption, std::string macro, std::string help) {
  return {PopMenuItem::Kind::Command, std::move(caption), "\x03\x03" + macro + " ", std::move(help), {}};
}

void fill(HostMenus& menus) {
  menus.groups.clear();
  // The bar is reset as well, because its pointers refer to menus of the groups just cleared.
  menus.bar = MenuBar();
  menus.groups.push_back(std::make_unique<MenuGroup>("ACAD"));
  MenuGroup& acad = *menus.groups.front();
  PopMenu& file = acad.add("&File");
  file.items = {command("&New", "_new", "Creates a new drawing"),
                command("&Open...", "_open", "Opens a drawing file"),
                command("&Save", "_save", "Saves the current drawing"),
                command("Save &As...", "_saveas", "Saves the current drawing under a new name"),
                command("&Close", "_close", "Closes the current drawing"),
                {PopMenuItem::Kind::Separator, "", "", "", {}},
                command("E&xit", "_quit", "Quits the program")};
  PopMenu& edit = acad.add("&Edit");
  edit.items = {command("&Erase", "_erase", "Removes objects from the drawing")};
  PopMenu& view = acad.add("&View");
  view.items = {command("&Redraw", "_redraw", "Refreshes the display"),
                command("&Zoom", "_zoom", "Zooms the view")};
  PopMenu& tools = acad.add("&Tools");
  tools.items = {command("&Layers", "_layer", "Manages layers"), command("&List", "_list", "Lists objects"),
                 command("&Set Variable", "_setvar", "Sets a system variable")};
  PopMenu& help = acad.add("&Help");
  help.items = {command("&Commands", "_help", "Lists the commands")};
  // Inserting at the current count appends, so the bar shows the five menus in this order.
  for (PopMenu* m : {&file, &edit, &view, &tools, &help}) menus.bar.insert(menus.bar.count(), *m);
}

// The session's menus, as they are at start until a module changes them.
struct SessionMenus {
  HostMenus menus;
  SessionMenus() { fill(menus); }
};

}  // namespace

HostMenus& hostMenus() { return host::currentSession().data<SessionMenus>().menus; }

void resetHostMenus() { fill(hostMenus()); }

std::string withoutAmpersands(std::string_view caption) {
  std::string s;
  for (char c : caption)
    if (c != '&') s += c;
  return s;
}

// Two cancel characters followed by "'_torv_torvabout " lose the cancel characters first, trimming
// gives "'_torv_torvabout", then the apostrophe and the underscore are dropped in that order,
// leaving "torv_torvabout"; with "_'" at the front the apostrophe would remain.
std::string macroCommand(std::string_view macro) {
  std::string m;
  for (char c : macro)
    if (c != '\x03') m += c;
  std::string_view s = base::trim(m);
  if (!s.empty() && s.front() == '\'') s.remove_prefix(1);
  if (!s.empty() && s.front() == '_') s.remove_prefix(1);
  return std::string(s);
}

}  // namespace app
