// One fuzz input for the settings reader: the bytes are read as
// settings.json, looked up, changed and saved. Shared by the libFuzzer
// target and the regression test over the corpus.
#pragma once

#include <filesystem>

#include "fuzz/temp_input_file.h"
#include "ui/settings.h"

namespace fuzz {

// Answers false when a change could not be saved and read back.
inline bool readSettingsInput(const uint8_t* data, size_t size) {
  const std::string folder = inputFolder("settings");
  std::error_code ec;
  std::filesystem::remove(folder + "/input.json.bad", ec);
  const std::string file = writeInputFile(data, size, ".json", folder);
  if (file.empty()) return false;
  ui::Settings s(file);
  (void)s.profileString("Settings", "GridOX");
  (void)s.dialogData("TORVVestrel::CRainBow", "RainBowColor");
  if (!s.writeProfileStrings("Settings", {{"GridOX", "1"}, {"GridOY", "2"}})) return false;
  return ui::Settings(file).profileString("Settings", "GridOY") == "2";
}

}  // namespace fuzz
