// The application modules the interactive host loads at start-up (they
// register their commands in the host's command stack) and unloads at the
// end of the session.
#pragma once

namespace shell {

void loadModules();
void unloadModules();

}  // namespace shell
