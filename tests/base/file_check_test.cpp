/*
 * Tests for whyNotReadable and whyNotWritable, which answer an empty string when a path can be
 * used and otherwise a sentence saying why not. A missing file reports the system's error text. A
 * folder given as a file, a missing parent folder, a parent that is a file and a read-only parent
 * each have their own wording.
 */
#include "base/file_check.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace base {
namespace {

TEST(FileCheck, ReadableAndWritablePlacesAndWhyNot) {
  test::TempDir dir;
  const std::string file = dir.write("a.grd", "1\n");
  const std::string folder = dir.folder("sub");
  EXPECT_EQ(whyNotReadable(file), "");
  EXPECT_EQ(whyNotReadable(folder), "it is a folder, not a file");
  EXPECT_EQ(whyNotReadable(dir.file("missing.grd")), "No such file or directory");
  EXPECT_EQ(whyNotReadable(""), "no file name was given");

  EXPECT_EQ(whyNotWritable(file), "");
  // A file that does not exist yet is writable as long as its folder is.
  EXPECT_EQ(whyNotWritable(dir.file("new.grd")), "");
  EXPECT_EQ(whyNotWritable(folder), "it is a folder, not a file");
  EXPECT_EQ(whyNotWritable(dir.file("no/where/x.grd")), "the folder " + dir.file("no/where") + " does not exist");
  EXPECT_EQ(whyNotWritable(file + "/x.grd"), file + " is not a folder");
  // Permissions do not bind the superuser: only checked for others.
  if (::geteuid() != 0) {
    // Mode 0555 takes write permission from everyone but keeps the folder listable. Resetting it
    // to 0755 afterwards lets the temp folder be removed.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    EXPECT_EQ(whyNotWritable(folder + "/x.grd"), "the folder " + folder + " is read-only");
    ::chmod(folder.c_str(), 0755);
  }
}

}  // namespace
}  // namespace base
