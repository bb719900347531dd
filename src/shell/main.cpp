// vestrel: the command-line entry point. Without a subcommand it starts the
// interactive host; otherwise it dispatches to the subcommand by name.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "base/nearest_names.h"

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
  if (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-V") == 0) {
    std::printf("%s\n", shell::versionText().c_str());
    return 0;
  }
  for (const auto& s : shell::subcommands())
    if (s.name == argv[1]) return s.run(args.subspan(1));
  if (forHost(argv[1])) return shell::hostMain(args);
  std::vector<std::string> names;
  for (const auto& s : shell::subcommands()) names.emplace_back(s.name);
  const std::vector<std::string> near = base::nearestNames(argv[1], names);
  std::fprintf(stderr, "vestrel: unknown command \"%s\".%s\n\n", argv[1],
               near.empty() ? "" : (" Did you mean " + base::orList(near) + "?").c_str());
  shell::printUsage();
  return 2;
}
