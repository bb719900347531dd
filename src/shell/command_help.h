// The long help of the host's commands: what each does, its prompts and its
// options. One table holds it; HELP <command> prints it, and a subcommand of
// `vestrel` that does the same work (RENDER and `vestrel render`) shows the
// same text under its --help.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// The long help of the command `name` (any case), "" when it has none.
std::string_view commandHelp(std::string_view name);

}  // namespace shell
