// The settings a host keeps for its user: per-dialog remembered data and the
// user profile, in one JSON file under the user's config folder
// ($XDG_CONFIG_HOME/vestrel/settings.json, or ~/.config/vestrel/settings.json).
//
//   {"dialogs": {"TORVVestrel::CRainBow": {"RainBowColor": "174,170"}},
//    "profile": {"Settings": {"GridXNum": "10"}}}
//
// Every change is written at once, in one write (through a temporary file,
// so a failed write leaves the former file); a write that fails is said once.
// A file that cannot be read (damaged, or too large or deeply nested to be a
// settings file) is kept beside the new one as settings.json.bad, and said.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace ui {

class Settings {
 public:
  // The settings file of the user running the process (looked up each call).
  static std::string defaultPath();

  // Reads `path` if it exists.
  explicit Settings(std::string path);
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // Per-dialog data store: the value stored under `key` for `dialog`.
  std::optional<std::string> dialogData(std::string_view dialog, std::string_view key) const;
  // Answers false (and says why in error()) when the file could not be written.
  bool setDialogData(std::string_view dialog, std::string_view key, std::string_view value);

  // User profile: section / key strings.
  std::optional<std::string> profileString(std::string_view section, std::string_view key) const;
  bool writeProfileString(std::string_view section, std::string_view key, std::string_view value);
  // Several keys of one section, written as one change.
  bool writeProfileStrings(std::string_view section,
                           std::initializer_list<std::pair<std::string_view, std::string_view>> entries);

  // The text members of the top-level object `area` (the user's command
  // aliases: {"aliases": {"GU": "torv_gridUtility"}}), in name order;
  // members that are not texts are left out.
  std::vector<std::pair<std::string, std::string>> texts(std::string_view area) const;

  const std::string& path() const { return path_; }
  // Why the last read or write failed; empty when it did not.
  const std::string& error() const { return error_; }

 private:
  std::optional<std::string> get(const char* area, std::string_view group, std::string_view key) const;
  void put(const char* area, std::string_view group, std::string_view key, std::string_view value);
  bool set(const char* area, std::string_view group, std::string_view key, std::string_view value);
  bool save();

  std::string path_;
  std::unique_ptr<nlohmann::json> data_;
  bool damaged_ = false;
  bool writeFailureReported_ = false;
  std::string error_;
};

// A session's hold on the user's settings: Settings(defaultPath()), opened on
// first use and read again whenever the default path changes (tests point
// XDG_CONFIG_HOME at a temporary folder).
class SettingsStore {
 public:
  Settings& get();

 private:
  std::unique_ptr<Settings> settings_;
};

// The user's settings as the store installed on this thread holds them (a
// session installs its own when it is made current). A thread with none
// installed uses a store of its own, made on first use.
Settings& settings();

// Installs `store` as this thread's settings for its lifetime, then puts back
// the former. REQUIRES: destroyed on the thread that made it.
class ScopedSettings {
 public:
  explicit ScopedSettings(SettingsStore& store);
  ~ScopedSettings();
  ScopedSettings(const ScopedSettings&) = delete;
  ScopedSettings& operator=(const ScopedSettings&) = delete;

 private:
  SettingsStore* previous_;
};

}  // namespace ui
