// The module's entry: the host sends it messages (load, unload, drawings
// opened and closed, ...); on load it registers its commands and puts its
// menu on the menu bar, on unload it removes its commands.
#pragma once

namespace app {

// The host's application messages.
enum AppMsgCode {
  kNullMsg = 0,
  kInitAppMsg = 1,
  kUnloadAppMsg = 2,
  kLoadDwgMsg = 3,
  kUnloadDwgMsg = 4,
  kInvkSubrMsg = 5,
  kCfgMsg = 6,
  kEndMsg = 7,
  kQuitMsg = 8,
  kSaveMsg = 9,
  kDependencyMsg = 10,
  kNoDependencyMsg = 11,
  kOleUnloadAppMsg = 12,
  kPreQuitMsg = 13,
  kInitDialogMsg = 14,
  kEndDialogMsg = 15,
};

// What a message handler answers the host.
enum AppRetCode { kRetOK = 0, kRetError = 3 };

// The host's application-module base: every message is answered kRetOK and
// does nothing, except the load message, which unlocks the module (so that
// it can be unloaded) and declares it aware of several open drawings.
class AcRxDbxApp {
 public:
  virtual ~AcRxDbxApp() = default;
  virtual AppRetCode On_kInitAppMsg(void* pkt);
  virtual AppRetCode On_kUnloadAppMsg(void* pkt) { return kRetOK; }
  virtual void RegisterServerComponents() {}
  // Handles message 0 .. 15 (others answer kRetOK too).
  AppRetCode dispatch(int msg, void* pkt);

  bool unlocked() const { return unlocked_; }
  bool mdiAware() const { return mdiAware_; }

 private:
  bool unlocked_ = false;
  bool mdiAware_ = false;
};

class AcRxArxApp : public AcRxDbxApp {};

class CVestrelApp : public AcRxArxApp {
 public:
  // Registers every built command of the table in the host's command stack
  // under "TORVVestrel" and toggles the menu onto the menu bar.
  AppRetCode On_kInitAppMsg(void* pkt) override;
  // Removes the commands it registered; the menu stays in the host.
  AppRetCode On_kUnloadAppMsg(void* pkt) override;
};

// The host's entry point into the module: messages 0 .. 15 go to the
// current session's application object; any other number answers 0.
int acrxEntryPoint(int msg, void* pkt);

}  // namespace app
