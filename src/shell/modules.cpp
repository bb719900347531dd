#include "shell/modules.h"

#include "app/vestrel_app.h"

namespace shell {

// Each module adds its load and unload calls here.
void loadModules() { app::acrxEntryPoint(app::kInitAppMsg, nullptr); }
void unloadModules() { app::acrxEntryPoint(app::kUnloadAppMsg, nullptr); }

}  // namespace shell
