// Ends a subcommand whose command line could not be read, as CLI11 does
// (the error and the usage hint), and names the nearest options or
// subcommands for a word it did not know: "Did you mean --legend?".
#pragma once

#include <CLI/CLI.hpp>

namespace shell {

// Answers the exit status app.exit(e) answers.
int cliExit(const CLI::App& app, const CLI::ParseError& e);

}  // namespace shell
