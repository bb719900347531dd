/*
 * Tests the Settings store with XDG_CONFIG_HOME pointed at a folder made fresh for each test, so
 * defaultPath lands at vestrel/settings.json inside it. Values written through the shared
 * settings() object are read back by a new Settings built on the same path, which shows they
 * reached the file. The cases cover damaged, deeply nested and oversized files, which are moved
 * aside as settings.json.bad, bytes that are not UTF-8, an unwritable location and the prompt of
 * the file dialog.
 */
#include "ui/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "io/script_channel.h"
#include "ui/common_dialogs.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep parallel runs and separate tests out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("vestrel-ui-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left by an earlier run that did not reach TearDown.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const char* old = std::getenv("XDG_CONFIG_HOME");
    if (old) old_ = old;
    setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
  }
  void TearDown() override {
    // An empty saved value is taken as unset, so the variable is removed rather than set to an
    // empty string.
    if (old_.empty())
      unsetenv("XDG_CONFIG_HOME");
    else
      setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
    fs::remove_all(dir_);
  }
  fs::path dir_;
  std::string old_;
};

TEST_F(SettingsTest, RemembersDialogDataAndProfileInOneFile) {
  EXPECT_EQ(Settings::defaultPath(), (dir_ / "vestrel" / "settings.json").string());
  EXPECT_FALSE(settings().dialogData("TORVVestrel::CRainBow", "RainBowColor"));
  EXPECT_TRUE(settings().setDialogData("TORVVestrel::CRainBow", "RainBowColor", "174,170,190"));
  EXPECT_TRUE(settings().writeProfileString("Settings", "GridXNum", "10"));
  // A second object on the same path reads the file, so dialog data and profile strings written
  // through settings() share it.
  Settings again(Settings::defaultPath());
  EXPECT_EQ(again.dialogData("TORVVestrel::CRainBow", "RainBowColor").value(), "174,170,190");
  EXPECT_EQ(again.profileString("Settings", "GridXNum").value(), "10");
  EXPECT_FALSE(again.profileString("Settings", "GridYNum"));
}

TEST_F(SettingsTest, ADamagedFileIsKeptAsideNotLost) {
  fs::create_directories(dir_ / "vestrel");
  std::ofstream(dir_ / "vestrel" / "settings.json") << "{ not json";
  Settings s(Settings::defaultPath());
  EXPECT_NE(s.error().find("is damaged"), std::string::npos);
  EXPECT_TRUE(s.writeProfileString("Settings", "GridOX", "0"));
  std::ifstream bad(dir_ / "vestrel" / "settings.json.bad");
  std::string kept((std::istreambuf_iterator<char>(bad)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "{ not json");
  EXPECT_EQ(Settings(Settings::defaultPath()).profileString("Settings", "GridOX").value(), "0");
}

TEST_F(SettingsTest, AFileTooDeepOrTooLargeIsRefusedAtOnceAndKeptAside) {
  fs::create_directories(dir_ / "vestrel");
  const fs::path file = dir_ / "vestrel" / "settings.json";
  // 100000 nested arrays; the other text holds a single value of 2 << 20, that is 2097152,
  // characters.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string large = "{\"profile\": {\"Settings\": {\"GridOX\": \"" + std::string(2 << 20, '1') + "\"}}}";
  const std::string fine = "{\"profile\": {\"Settings\": {\"GridOX\": \"[[[[{{{{\"}}}";
  for (const std::string* text : {&deep, &large}) {
    std::ofstream(file, std::ios::binary) << *text;
    io::ScriptChannel script("");
    io::ScopedChannel use(script);
    const auto start = std::chrono::steady_clock::now();
    Settings s(Settings::defaultPath());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_NE(s.error().find("is damaged"), std::string::npos);
    EXPECT_FALSE(s.profileString("Settings", "GridOX"));
    EXPECT_TRUE(s.writeProfileString("Settings", "GridOY", "5"));
    // Each damaged text replaces the previous .bad file, since its size matches the text of the
    // current pass.
    EXPECT_EQ(fs::file_size(dir_ / "vestrel" / "settings.json.bad"), text->size());
    EXPECT_NE(script.transcript().find("it is kept as " + file.string() + ".bad."), std::string::npos)
        << script.transcript();
  }
  std::ofstream(file, std::ios::binary) << fine;  // brackets inside a string do not count
  EXPECT_EQ(Settings(Settings::defaultPath()).profileString("Settings", "GridOX").value(), "[[[[{{{{");
}

TEST_F(SettingsTest, ManyKeysAreOneChangeAndBytesThatAreNotUtf8LoseNothing) {
  EXPECT_TRUE(settings().writeProfileStrings(
      "Settings", {{"GridXNum", "10"}, {"GridOX", "1\xFF" "2"}, {"GridOY", "7"}, {"GridRotA", "\xC3"}}));
  Settings again(Settings::defaultPath());
  EXPECT_EQ(again.profileString("Settings", "GridXNum").value(), "10");
  // Each invalid byte, the lone 0xFF and the truncated 0xC3, comes back as U+FFFD (EF BF BD),
  // while the valid bytes around it and the other keys are kept.
  EXPECT_EQ(again.profileString("Settings", "GridOX").value(), "1\xEF\xBF\xBD" "2");
  EXPECT_EQ(again.profileString("Settings", "GridOY").value(), "7");
  EXPECT_EQ(again.profileString("Settings", "GridRotA").value(), "\xEF\xBF\xBD");
  EXPECT_TRUE(again.setDialogData("D", "K\xFF", "v"));  // a key too
}

TEST_F(SettingsTest, SettingsThatCannotBeWrittenAreSaidOnce) {
  // A plain file named vestrel blocks creating the folder, so every write fails.
  std::ofstream(dir_ / "vestrel") << "a file where the folder should be";
  io::ScriptChannel script("");
  io::ScopedChannel use(script);
  Settings s(Settings::defaultPath());
  EXPECT_FALSE(s.writeProfileString("Settings", "GridOX", "0"));
  EXPECT_FALSE(s.setDialogData("D", "K", "v"));
  EXPECT_NE(s.error().find("Cannot write the settings file"), std::string::npos);
  const std::string said = script.transcript();
  const size_t first = said.find("Cannot write the settings file");
  ASSERT_NE(first, std::string::npos) << said;
  // Two writes failed, yet the message appears only once in the transcript.
  EXPECT_EQ(said.find("Cannot write the settings file", first + 1), std::string::npos) << said;
  EXPECT_EQ(s.profileString("Settings", "GridOX").value(), "0");  // kept for this session
}

TEST_F(SettingsTest, FileDialogStartsInItsFolderAndAddsTheExtension) {
  io::ScriptChannel script("survey\n");
  io::ScopedChannel use(script);
  FileDialogOptions o;
  o.open = false;
  o.folder = dir_.string();
  o.filter = "Select Files (*.grd)|*.grd|All files(*.*)|*.*||";
  o.defaultExt = "grd";
  // The answer has no extension, so defaultExt is appended and the name is resolved in the
  // starting folder; the prompt shows the first filter's description.
  EXPECT_EQ(askFile(o).value(), (dir_ / "survey.grd").string());
  EXPECT_EQ(script.transcript(), "\nFile to save [Select Files (*.grd)] in " + dir_.string() + "/: survey\n");
}

}  // namespace
}  // namespace ui
