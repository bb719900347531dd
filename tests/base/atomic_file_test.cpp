/*
 * Tests for base::AtomicFile, which writes to a temporary beside its target and replaces the
 * target only on commit(). Each test works in a folder of its own under the system temp directory.
 * Counting that folder's entries proves whether a temporary was left behind. Leaving without
 * commit keeps the old contents. SIGINT or SIGTERM removes every temporary in progress while still
 * killing the process, and removeTempFilesInProgress() does the same on demand.
 */
#include "base/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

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
    // The process id in the folder name keeps test processes running at the same time from sharing
    // a folder.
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
  // Exactly one entry is left: the target, with no temporary beside it.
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
  // The destructor without commit() drops the temporary, so again only the target remains.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(AtomicFileTest, MissingFolderFails) {
  base::AtomicFile f((dir_ / "no" / "such" / "a.txt").string());
  EXPECT_FALSE(f.ok());
  // A file whose temporary could not be created cannot be committed either.
  EXPECT_FALSE(f.commit());
}

// Ctrl-C (or SIGTERM) while files are being written: the process still dies
// of the signal, and no temporary file is left beside the targets.
TEST_F(AtomicFileTest, AnInterruptRemovesTheTemporariesInProgress) {
  for (int sig : {SIGINT, SIGTERM}) {
    const fs::path a = dir_ / "a.txt", b = dir_ / "b.txt";
    std::ofstream(a) << "old";
    // The signal is raised in a forked child so that the test process survives. The parent then
    // checks how the child ended and what it left on disk.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      base::AtomicFile fa(a.string()), fb(b.string());
      fa.write(std::string(100000, 'x'));
      fb.write(std::string("partial"));
      std::raise(sig);
      ::_exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
    // The old target is untouched, and neither a.txt's nor b.txt's temporary remains; b.txt never
    // existed, so the count stays at one.
    EXPECT_EQ(slurp(a), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << sig;
  }
  // Once no file is in progress, the signals are left as they were.
  struct sigaction now {};
  ::sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST_F(AtomicFileTest, RemovingTheTemporariesTakesWhatIsInProgress) {
  const fs::path a = dir_ / "a.txt";
  base::AtomicFile f(a.string());
  f.write(std::string("partial"));
  base::removeTempFilesInProgress();
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 0);
  EXPECT_FALSE(f.commit());  // its temporary is gone
  // The target was never created, because the failed commit had nothing to put in its place.
  EXPECT_FALSE(fs::exists(a));
}

}  // namespace
