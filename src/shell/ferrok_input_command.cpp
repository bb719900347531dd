// `vestrel ferrok-input MODEL.json -o MODEL.inp`: the model pre-processor.
// Turns a JSON model description and its seam grid files into the input
// file of the laminated stress model, checked with the engine's own reader.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include "model/ferrok_input.h"

namespace shell {

int ferrokInputMain(std::span<char*> args) {
  CLI::App app{"Write a laminated model input file (.inp) from a JSON model description and its seam grid files.",
               "vestrel ferrok-input"};
  std::string json, out;
  app.add_option("MODEL", json, "JSON model description (see the README)")->required();
  app.add_option("-o,--output", out, "model input file to write (default: MODEL with the extension .inp)");
  try {
    app.parse(static_cast<int>(args.size()), args.data());
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  if (out.empty()) out = std::filesystem::path(json).replace_extension(".inp").string();
  model::FerrokInput input;
  std::string error;
  if (!model::writeFerrokInput(json, out, input, error)) {
    std::fprintf(stderr, "vestrel ferrok-input: %s\nNothing was written.\n", error.c_str());
    return 1;
  }
  std::printf("Wrote %s: %d seam(s), %d mining step(s), %d x %d elements.\n", out.c_str(), input.nSeams, input.nSteps,
              input.nx, input.ny);
  for (const std::string& note : input.notes) std::printf("  %s\n", note.c_str());
  if (!input.topography.empty())
    std::printf("  topography grid %s copied beside it as %s\n", input.topography.c_str(),
                (std::filesystem::path(out).parent_path() / (std::filesystem::path(out).stem().string() + ".top"))
                    .string()
                    .c_str());
  return 0;
}

}  // namespace shell
