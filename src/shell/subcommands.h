// The `vestrel` command line: one entry per subcommand.
//
// Each subcommand is a function taking the arguments after its own name
// (argv[0] is the subcommand name) and answering the process exit status.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace shell {

using SubcommandMain = int (*)(std::span<char*> args);

struct Subcommand {
  std::string_view name;
  std::string_view summary;
  SubcommandMain run;
};

// Every subcommand, in the order `vestrel --help` lists them.
std::span<const Subcommand> subcommands();

// Prints the usage of `vestrel` to stdout.
void printUsage();

// "vestrel 0.1": the program and its version (`vestrel --version`).
std::string versionText();

}  // namespace shell
