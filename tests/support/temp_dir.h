// A fresh folder for one test's files, removed with everything in it when
// the object goes away.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <stdlib.h>

namespace test {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vestrel_test_XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The full name of `name` inside the folder.
  std::string file(std::string_view name) const { return (path_ / name).string(); }
  // Writes `content` byte for byte into `name`; answers its full name.
  std::string write(std::string_view name, std::string_view content) const {
    const std::string f = file(name);
    std::ofstream(f, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
    return f;
  }
  // Makes the folder `name` inside the folder; answers its full name.
  std::string folder(std::string_view name) const {
    std::filesystem::create_directories(path_ / name);
    return file(name);
  }
  // The bytes of `name` (empty when it cannot be read).
  std::string read(std::string_view name) const {
    std::ifstream in(file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

}  // namespace test
