// vestrel: the command-line entry point. Dispatches to a subcommand by name.
#include <cstdio>
#include <cstring>
#include <span>

#include "shell/subcommands.h"

int main(int argc, char** argv) {
  std::span<char*> args(argv, static_cast<size_t>(argc));
  if (argc >= 2) {
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
      shell::printUsage();
      return 0;
    }
    for (const auto& s : shell::subcommands())
      if (s.name == argv[1]) return s.run(args.subspan(1));
  }
  shell::printUsage();
  return argc >= 2 ? 2 : 0;
}
