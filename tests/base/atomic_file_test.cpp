#include "base/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vestrel_atomic_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(AtomicFileTest, CommitReplacesTargetAndLeavesNoTemporary) {
  fs::path target = dir_ / "a.txt";
  std::ofstream(target) << "old";
  {
    base::AtomicFile f(target.string());
    ASSERT_TRUE(f.ok());
    f.write(std::string("new"));
    ASSERT_TRUE(f.commit());
  }
  EXPECT_EQ(slurp(target), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(AtomicFileTest, AbandonedWriteKeepsOldFile) {
  fs::path target = dir_ / "a.txt";
  std::ofstream(target) << "old";
  {
    base::AtomicFile f(target.string());
    f.write(std::string("partial"));
  }
  EXPECT_EQ(slurp(target), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(AtomicFileTest, MissingFolderFails) {
  base::AtomicFile f((dir_ / "no" / "such" / "a.txt").string());
  EXPECT_FALSE(f.ok());
  EXPECT_FALSE(f.commit());
}

}  // namespace
