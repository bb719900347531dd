/*
 * Holds the table of subcommands that main dispatches on by exact name, and prints the usage list
 * from that table. Each entry pairs a name and a one-line summary with its entry function.
 * subcommands() hands out the table as a span, so main's lookup, its near-name suggestions and
 * printUsage all read the same rows in the same order. A new subcommand needs its entry function
 * declared below and a row added to the table.
 */
#include "shell/subcommands.h"

#include <array>
#include <cstdio>

namespace shell {

// Entry points of the subcommands, each defined in its own file.
// (Add one line here and one declaration for each new subcommand.)
int gridMain(std::span<char*> args);
int ferrokMain(std::span<char*> args);
int ferrokInputMain(std::span<char*> args);
int infoMain(std::span<char*> args);
int renderMain(std::span<char*> args);
int topoMain(std::span<char*> args);
int indexMain(std::span<char*> args);
int serveMain(std::span<char*> args);

namespace {
// std::to_array deduces the array's length from the braced rows, so adding a row changes no count;
// the row order is the order `vestrel --help` lists.
const std::array kSubcommands{std::to_array<Subcommand>({
    {"grid", "look at grid files, convert them and plot them into drawings (info, export, plot)", gridMain},
    {"ferrok", "run the laminated stress model on a model input file (.inp)", ferrokMain},
    {"ferrok-input", "write a model input file (.inp) from a JSON model description and seam grid files",
     ferrokInputMain},
    {"topo", "overburden stress on a seam from a topographic input file (.tmp)", topoMain},
    {"info", "show what a drawing file (DXF) holds: layers, entities, groups, xdata", infoMain},
    {"render", "draw a drawing file to a PNG or SVG picture", renderMain},
    {"index", "stability index: transform factor grids, combine an index project (.prj)", indexMain},
    {"serve", "the CAD host in a browser on this machine (127.0.0.1, a secret token)", serveMain},
})};
}  // namespace

// The span views the static array, so it stays valid for the whole run.
std::span<const Subcommand> subcommands() { return kSubcommands; }

void printUsage() {
  std::printf("Vestrel: ground-stability mapping over underground mine plans.\n\n");
  std::printf("usage: vestrel [DRAWING ...] [--script FILE] [--save OUT]   the CAD host at a Command: prompt\n");
  std::printf("       vestrel <command> [options]\n\ncommands:\n");
  for (const auto& s : kSubcommands)
    std::printf("  %-12.*s %.*s\n", static_cast<int>(s.name.size()), s.name.data(), static_cast<int>(s.summary.size()),
                s.summary.data());
  std::printf("\nRun 'vestrel <command> --help' for a command's options, 'vestrel --version' for the version.\n");
}

// VESTREL_VERSION is a string literal joined after "vestrel ".
std::string versionText() { return std::string("vestrel ") + VESTREL_VERSION; }

}  // namespace shell
