#include "app/vestrel_app.h"

#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/menu.h"
#include "base/text.h"
#include "doc/doc_data.h"
#include "host/commands.h"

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

// The commands this load registered (group, global name).
std::vector<std::string>& registered() {
  static std::vector<std::string> names;
  return names;
}

// The menu's help text for a command, shown by the host's HELP.
std::string helpFor(const char* localName, const MenuDescription& menu) {
  for (size_t k = 0; k < menu.macros().size(); ++k)
    if (base::iequals(macroCommand(menu.macros()[k]), localName)) return menu.helps()[k];
  return {};
}

}  // namespace

AppRetCode CVestrelApp::On_kInitAppMsg(void* pkt) {
  AppRetCode result = AcRxArxApp::On_kInitAppMsg(pkt);
  doc::docDataManager();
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
  static CVestrelApp theApp;
  if (msg < 0 || msg > 15) return 0;
  return theApp.dispatch(msg, pkt);
}

}  // namespace app
