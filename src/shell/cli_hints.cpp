#include "shell/cli_hints.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "base/nearest_names.h"

namespace shell {

namespace {

// The long options ("--name") and subcommand names of `app` and of every
// subcommand under it.
void collectNames(const CLI::App& app, std::vector<std::string>& options, std::vector<std::string>& commands) {
  for (const CLI::Option* o : app.get_options()) {
    for (const std::string& l : o->get_lnames()) options.push_back("--" + l);
    for (const std::string& s : o->get_snames()) options.push_back("-" + s);
  }
  for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) {
    commands.push_back(sub->get_name());
    collectNames(*sub, options, commands);
  }
}

}  // namespace

int cliExit(const CLI::App& app, const CLI::ParseError& e) {
  const int code = app.exit(e);
  // Only words given that name nothing (not a missing or a bad value).
  if (!dynamic_cast<const CLI::ExtrasError*>(&e)) return code;
  std::vector<std::string> options, commands;
  collectNames(app, options, commands);
  // The words CLI11 did not expect follow the message's colon.
  const std::string what = e.what();
  const size_t colon = what.find(": ");
  if (colon == std::string::npos) return code;
  std::istringstream words(what.substr(colon + 2));
  for (std::string word; words >> word;) {
    if (const size_t eq = word.find('='); eq != std::string::npos) word.resize(eq);
    const bool option = !word.empty() && word[0] == '-';
    std::vector<std::string> near = base::nearestNames(word, option ? options : commands);
    if (!near.empty())
      std::fprintf(stderr, "%s: \"%s\": did you mean %s?\n", app.get_name().c_str(), word.c_str(),
                   base::orList(near).c_str());
  }
  return code;
}

}  // namespace shell
