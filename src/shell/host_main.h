// The interactive host's entry: `vestrel [DRAWING ...] [--script FILE] [--save OUT]`.
#pragma once

#include <span>

namespace shell {

// `args` is the whole command line (args[0] the program). Answers the exit
// status: 0 when the session (or the script) ran to its end, 1 when a
// script stopped early or a drawing could not be opened or saved, 2 for a
// bad command line.
int hostMain(std::span<char*> args);

}  // namespace shell
