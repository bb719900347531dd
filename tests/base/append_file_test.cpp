/*
 * Tests for base::AppendFile. Opening an existing file adds text after what is already there. The
 * destructor flushes and closes when close() was never called. close() answers false both when
 * nothing is open and when buffered data could not be written out, and writes to a closed file are
 * dropped.
 */
#include "base/append_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace {

// Reads the whole file in binary mode so the text compares byte for byte, line endings included.
std::string slurp(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(AppendFile, AppendsAndIsClosedOnEveryPath) {
  test::TempDir dir;
  const std::string path = dir.write("report.out", "echo\n");
  {
    base::AppendFile f(path);
    ASSERT_TRUE(f.isOpen());
    f.printf("step %d\n", 1);
    f.write("text\n");
    // Left without close(): the destructor flushes and closes.
  }
  EXPECT_EQ(slurp(path), "echo\nstep 1\ntext\n");
  base::AppendFile g;
  EXPECT_FALSE(g.close());  // nothing open
  ASSERT_TRUE(g.open(path));
  g.write("more\n");
  EXPECT_TRUE(g.close());
  EXPECT_FALSE(g.isOpen());
  g.write("lost\n");  // on a closed file nothing happens
  EXPECT_EQ(slurp(path), "echo\nstep 1\ntext\nmore\n");
}

TEST(AppendFile, RefusalsAndFailedWritesAreReported) {
  test::TempDir dir;
  base::AppendFile folder;
  // Opening a folder, or a file inside a folder that does not exist, fails and leaves nothing
  // open.
  EXPECT_FALSE(folder.open(dir.path().string()));
  EXPECT_FALSE(folder.open((dir.path() / "missing" / "x.out").string()));
  // The full device accepts open but fails every write. The lost data must therefore show up as
  // false from close(). The check is skipped where the device is absent.
  if (std::filesystem::exists("/dev/full")) {
    base::AppendFile full("/dev/full");
    ASSERT_TRUE(full.isOpen());
    full.write(std::string(1 << 16, 'x'));
    EXPECT_FALSE(full.close());
  }
}

}  // namespace
