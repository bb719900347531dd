#include "ui/settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "base/atomic_file.h"

namespace ui {

namespace fs = std::filesystem;

std::string Settings::defaultPath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  fs::path base;
  if (xdg && *xdg && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = fs::path(home && *home ? home : ".") / ".config";
  }
  return (base / "vestrel" / "settings.json").string();
}

Settings::Settings(std::string path)
    : path_(std::move(path)), data_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {
  std::ifstream in(path_);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    damaged_ = true;
    error_ = "The settings file " + path_ + " is damaged; it is kept as " + path_ + ".bad when settings are next saved.";
    return;
  }
  *data_ = std::move(parsed);
}

Settings::~Settings() = default;

std::optional<std::string> Settings::get(const char* area, std::string_view group, std::string_view key) const {
  auto a = data_->find(area);
  if (a == data_->end() || !a->is_object()) return std::nullopt;
  auto g = a->find(std::string(group));
  if (g == a->end() || !g->is_object()) return std::nullopt;
  auto v = g->find(std::string(key));
  if (v == g->end() || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

bool Settings::set(const char* area, std::string_view group, std::string_view key, std::string_view value) {
  nlohmann::json& a = (*data_)[area];
  if (!a.is_object()) a = nlohmann::json::object();
  nlohmann::json& g = a[std::string(group)];
  if (!g.is_object()) g = nlohmann::json::object();
  g[std::string(key)] = std::string(value);
  return save();
}

bool Settings::save() {
  std::error_code ec;
  fs::create_directories(fs::path(path_).parent_path(), ec);
  if (damaged_) {
    fs::rename(path_, path_ + ".bad", ec);
    damaged_ = false;
  }
  base::AtomicFile file(path_);
  file.write(data_->dump(2) + "\n");
  if (!file.commit()) {
    error_ = "Cannot write the settings file " + path_;
    return false;
  }
  error_.clear();
  return true;
}

std::optional<std::string> Settings::dialogData(std::string_view dialog, std::string_view key) const {
  return get("dialogs", dialog, key);
}

bool Settings::setDialogData(std::string_view dialog, std::string_view key, std::string_view value) {
  return set("dialogs", dialog, key, value);
}

std::optional<std::string> Settings::profileString(std::string_view section, std::string_view key) const {
  return get("profile", section, key);
}

bool Settings::writeProfileString(std::string_view section, std::string_view key, std::string_view value) {
  return set("profile", section, key, value);
}

Settings& SettingsStore::get() {
  std::string path = Settings::defaultPath();
  if (!settings_ || settings_->path() != path) settings_ = std::make_unique<Settings>(path);
  return *settings_;
}

namespace {

// The store installed on this thread, and the thread's own for when none is.
thread_local SettingsStore* t_installed = nullptr;
thread_local SettingsStore t_own;

}  // namespace

Settings& settings() { return (t_installed ? *t_installed : t_own).get(); }

ScopedSettings::ScopedSettings(SettingsStore& store) : previous_(t_installed) { t_installed = &store; }
ScopedSettings::~ScopedSettings() { t_installed = previous_; }

}  // namespace ui
