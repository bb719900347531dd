// Opening a hyperlink's target (a web address, a "mailto:" address) with the
// desktop's default handler.
#pragma once

#include <functional>
#include <string>

namespace app {

// Starts `xdg-open <target>` with a fixed argument list (no shell sees the
// target) and does not wait for it. Answers whether it could be started;
// says why not on the command line.
bool openLink(const std::string& target);

// Replaces what openLink does (tests); an empty function puts back xdg-open.
void setLinkOpener(std::function<bool(const std::string&)> opener);

}  // namespace app
