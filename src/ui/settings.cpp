#include "ui/settings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "base/atomic_file.h"
#include "io/channel.h"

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

namespace {

// What a settings file may be: a few kilobytes of dialogs' and profile
// strings, nested three deep. Anything far beyond is not one, and is refused
// before a parser spends time and memory on it.
constexpr size_t kMaxFileSize = 1 << 20;
constexpr int kMaxDepth = 32;

// The deepest nesting of objects and arrays in `text` (brackets inside
// strings not counted); stops counting once past kMaxDepth.
int nestingDepth(const std::string& text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > deepest && (deepest = depth) > kMaxDepth) return deepest;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

Settings::Settings(std::string path)
    : path_(std::move(path)), data_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;
  std::string text(kMaxFileSize + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  nlohmann::json parsed;
  if (text.size() <= kMaxFileSize && nestingDepth(text) <= kMaxDepth)
    parsed = nlohmann::json::parse(text, nullptr, false);
  else
    parsed = nlohmann::json(nlohmann::json::value_t::discarded);
  if (parsed.is_discarded() || !parsed.is_object()) {
    damaged_ = true;
    error_ = "The settings file " + path_ + " is damaged (or too large or too deeply nested to be one); it is kept as " +
             path_ + ".bad when settings are next saved.";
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

std::vector<std::pair<std::string, std::string>> Settings::texts(std::string_view area) const {
  std::vector<std::pair<std::string, std::string>> out;
  auto a = data_->find(std::string(area));
  if (a == data_->end() || !a->is_object()) return out;
  for (auto it = a->begin(); it != a->end(); ++it)
    if (it.value().is_string()) out.emplace_back(it.key(), it.value().get<std::string>());
  return out;
}

void Settings::put(const char* area, std::string_view group, std::string_view key, std::string_view value) {
  nlohmann::json& a = (*data_)[area];
  if (!a.is_object()) a = nlohmann::json::object();
  nlohmann::json& g = a[std::string(group)];
  if (!g.is_object()) g = nlohmann::json::object();
  g[std::string(key)] = std::string(value);
}

bool Settings::set(const char* area, std::string_view group, std::string_view key, std::string_view value) {
  put(area, group, key, value);
  return save();
}

bool Settings::save() {
  std::error_code ec;
  fs::create_directories(fs::path(path_).parent_path(), ec);
  if (damaged_) {
    // The file that could not be read is set aside, not overwritten.
    fs::rename(path_, path_ + ".bad", ec);
    damaged_ = false;
    io::current().print("\nThe settings file " + path_ + " could not be read; it is kept as " + path_ + ".bad.");
  }
  // Bytes that are not UTF-8 (typed into a field) are stored as U+FFFD:
  // JSON holds UTF-8 only, and refusing them would lose the whole change.
  const std::string text = data_->dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  base::AtomicFile file(path_);
  file.write(text);
  if (!file.commit()) {
    error_ = "Cannot write the settings file " + path_ + " (" + std::strerror(file.error() ? file.error() : EIO) + ")";
    // Said once: every later change would fail the same way.
    if (!writeFailureReported_) io::current().print("\n" + error_ + "; settings are not kept.");
    writeFailureReported_ = true;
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

bool Settings::writeProfileStrings(std::string_view section,
                                   std::initializer_list<std::pair<std::string_view, std::string_view>> entries) {
  for (const auto& [key, value] : entries) put("profile", section, key, value);
  return save();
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
