// vestrel: the command-line entry point. Without a subcommand it starts the
// interactive host; otherwise it dispatches to the subcommand by name.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <system_error>

#include "shell/host_main.h"
#include "shell/subcommands.h"

namespace {

// Whether an argument is meant for the interactive host rather than naming
// a subcommand: an option, or something that looks like a file.
bool forHost(const char* arg) {
  std::error_code ec;
  return arg[0] == '-' || std::strchr(arg, '.') || std::strchr(arg, '/') || std::filesystem::exists(arg, ec);
}

}  // namespace

int main(int argc, char** argv) {
  std::span<char*> args(argv, static_cast<size_t>(argc));
  if (argc < 2) return shell::hostMain(args);
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    shell::printUsage();
    return 0;
  }
  for (const auto& s : shell::subcommands())
    if (s.name == argv[1]) return s.run(args.subspan(1));
  if (forHost(argv[1])) return shell::hostMain(args);
  shell::printUsage();
  return 2;
}
