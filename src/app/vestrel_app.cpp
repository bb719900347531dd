#include "app/vestrel_app.h"

#include <string>
#include <utility>
#include <vector>

#include "app/command_table.h"
#include "app/menu.h"
#include "base/text.h"
#include "doc/doc_data.h"
#include "host/commands.h"
#include "host/session.h"

namespace app {

AppRetCode AcRxDbxApp::On_kInitAppMsg(void*) {
  unlocked_ = true;
  mdiAware_ = true;
  return kRetOK;
}

AppRetCode AcRxDbxApp::dispatch(int msg, void* pkt) {
  switch (msg) {
    case kInitAppMsg: return On_kInitAppMsg(pkt);
    case kUnloadAppMsg: return On_kUnloadAppMsg(pkt);
    default: return kRetOK;
  }
}

namespace {

// The commands this load registered in the session (global names).
struct Registered {
  std::vector<std::string> names;
};
std::vector<std::string>& registered() { return host::currentSession().data<Registered>().names; }

// HELP lines for the roof fall risk commands, whose menu items carry none.
const char* rfriHelp(const char* localName) {
  static constexpr std::pair<const char*, const char*> kLines[] = {
      {"torv_RFRI_Draw", "draws roof defects of the twelve RFRI factors and grids each factor"},
      {"torv_RFRI_Calc", "combines the twelve RFRI factor grids into the final RFRI grid"},
      {"torv_RFRI_Input", "attaches an RFRI assessment record to an entity, or edits it"},
      {"torv_RFRI_List", "lists the RFRI assessment records of the entities selected"},
      {"torv_RFRI_Label", "labels entities with their RFRI measurement identifiers"},
      {"torv_RFRI_Mapping", "colours entities by the RFRI of their records, with labels and a legend"},
  };
  for (const auto& [name, line] : kLines)
    if (base::iequals(localName, name)) return line;
  return nullptr;
}

// The line the host's HELP shows for a command: its menu item's help text
// (without a submenu marker), or a line of its own for the commands the
// menu does not hold.
std::string helpFor(const char* localName, const MenuDescription& menu) {
  for (size_t k = 0; k < menu.macros().size(); ++k) {
    if (!base::iequals(macroCommand(menu.macros()[k]), localName)) continue;
    std::string_view help = menu.helps()[k];
    if (base::startsWith(help, "<-") || base::startsWith(help, "->")) help.remove_prefix(2);
    if (!help.empty()) return std::string(help);
  }
  if (const char* rfri = rfriHelp(localName)) return rfri;
  if (base::iequals(localName, "TORVMenu")) return "puts the Vestrel menu on the menu bar, or takes it off";
  if (base::iequals(localName, "tabTest")) return "the grid definition dialog; keeps the base grid for this session only";
  return {};
}

}  // namespace

AppRetCode CVestrelApp::On_kInitAppMsg(void* pkt) {
  AppRetCode result = AcRxArxApp::On_kInitAppMsg(pkt);
  const MenuDescription menu = vestrelMenu();
  for (const CommandEntry& e : commandTable()) {
    if (!e.handler) continue;
    host::Command c;
    c.group = e.group;
    c.globalName = e.globalName;
    c.localName = e.localName;
    c.flags = e.flags;
    c.run = e.handler;
    c.help = helpFor(e.localName, menu);
    if (host::addCommand(std::move(c))) registered().push_back(e.globalName);
  }
  ToggleMenu(menu, hostMenus());
  return result;
}

AppRetCode CVestrelApp::On_kUnloadAppMsg(void*) {
  for (const std::string& name : registered()) host::removeCommand(kCommandGroup, name);
  registered().clear();
  doc::releaseDocData();
  return kRetOK;
}

int acrxEntryPoint(int msg, void* pkt) {
  if (msg < 0 || msg > 15) return 0;
  // The module's application object: one per session.
  return host::currentSession().data<CVestrelApp>().dispatch(msg, pkt);
}

}  // namespace app
