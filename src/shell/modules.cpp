#include "shell/modules.h"

namespace shell {

// Each module adds its load and unload calls here.
void loadModules() {}
void unloadModules() {}

}  // namespace shell
