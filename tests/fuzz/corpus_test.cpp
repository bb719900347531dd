// Every input the fuzzers keep in corpus/ runs through its reader again:
// none may crash, hang or read out of bounds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "dxf_fuzz_input.h"
#include "engine_fuzz_input.h"
#include "grid_fuzz_input.h"
#include "points_fuzz_input.h"
#include "settings_fuzz_input.h"

namespace {

namespace fs = std::filesystem;

// These are the regular files under corpus/<target>, sorted so runs and trace names come in a
// stable order. An unset VESTREL_SOURCE_DIR gives an empty list, which replay reports as a
// failure.
std::vector<fs::path> corpusFiles(const char* target) {
  const char* src = std::getenv("VESTREL_SOURCE_DIR");
  std::vector<fs::path> files;
  if (!src) return files;
  for (const auto& e : fs::directory_iterator(fs::path(src) / "tests/fuzz/corpus" / target))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Runs `read` over every input kept for `target`.
void replay(const char* target, bool (*read)(const uint8_t*, size_t)) {
  const auto files = corpusFiles(target);
  ASSERT_FALSE(files.empty()) << "no corpus found for " << target << " (is VESTREL_SOURCE_DIR set?)";
  for (const fs::path& p : files) {
    std::ifstream in(p, std::ios::binary);
    // All bytes are read, including nulls, exactly as the fuzzer saw them.
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // SCOPED_TRACE names the corpus file in any failure inside this iteration.
    SCOPED_TRACE(p.filename().string());
    // Each reader answers false when a property it checks is broken, not only on a crash.
    EXPECT_TRUE(read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  }
}

// Each test replays one corpus folder through its matching reader.
TEST(FuzzCorpus, PointsReader) { replay("points", fuzz::readPointsInput); }
TEST(FuzzCorpus, SettingsReader) { replay("settings", fuzz::readSettingsInput); }
TEST(FuzzCorpus, EngineReaders) { replay("engine", fuzz::readEngineInput); }

TEST(FuzzCorpus, GridReaders) { replay("grid", fuzz::readGridInput); }

TEST(FuzzCorpus, DxfReader) { replay("dxf", fuzz::readDxfInput); }

}  // namespace
