/*
 * Tests the host's file-name prompt. AskFileName reads the typed name from the script and resolves
 * it against the drawing's folder or the folder used last. It adds the extension only when the
 * name lacks it and asks before replacing an existing file.
 */
#include "host/files.h"

#include "fixture.h"
#include "host/sysvars.h"
#include "support/temp_dir.h"

namespace host {
namespace {

class Files : public test::HostTest {
 protected:
  // Each test starts with no remembered folder and a drawing placed in its own temporary folder,
  // so bare names resolve there.
  void SetUp() override {
    ResetLastFolder();
    drawing().setPath(dir.file("plan.dxf"));
  }
  test::TempDir dir;
};

TEST_F(Files, DrawingFolderIsDwgPrefix) { EXPECT_EQ(GetDrawingFolder(), dir.path().string() + "/"); }

TEST_F(Files, SavingAppendsTheExtensionOnlyWhenItIsMissing) {
  struct Case {
    const char* typed;
    const char* chosen;
  } cases[] = {
      {"result", "result.grd"},
      {"result.grd", "result.grd"},
      {"result.grd.bak", "result.grd.bak"},  // ".grd" anywhere counts
      {"result.txt", "result.txt.grd"},
      {"RESULT.GRD", "RESULT.GRD"},  // extensions compare case-blind
  };
  for (const Case& c : cases) {
    answer(std::string(c.typed) + "\n");
    std::string name = "old";
    ASSERT_TRUE(AskFileName(false, "grd", name)) << c.typed;
    EXPECT_EQ(name, dir.file(c.chosen));
  }
  // The prompt shows the filter, the folder and the current name as the default.
  EXPECT_NE(transcript().find("File to save [Select Files (*.grd)] in " + dir.path().string() + "/ <old>: result"),
            std::string::npos);
}

TEST_F(Files, CancelKeepsTheNameAndTheFolderUsedLastIsRemembered) {
  std::filesystem::create_directory(dir.file("sub"));
  const std::string grid = dir.write("sub/a.grd", "x");
  std::string name = "keep";
  // The queued answers are a cancel, then a full path into sub, then a bare name that must resolve
  // to sub, the folder used just before.
  answer("*cancel*\n" + grid + "\na.grd\n");
  EXPECT_FALSE(AskFileName(true, "grd", name));
  EXPECT_EQ(name, "keep");
  ASSERT_TRUE(AskFileName(true, "grd", name));
  EXPECT_EQ(name, grid);
  ASSERT_TRUE(AskFileName(true, "grd", name));  // a name alone is taken in the folder used last
  EXPECT_EQ(name, grid);
}

TEST_F(Files, ReplacingAFileNamedByTheAddedExtensionIsAsked) {
  dir.write("out.grd", "old");
  std::string name;
  // Answering No to replacing out.grd makes the first call fail, and answering Yes lets the second
  // one succeed.
  answer("out\nNo\nout\nYes\n");
  EXPECT_FALSE(AskFileName(false, "grd", name));
  EXPECT_TRUE(AskFileName(false, "grd", name));
  EXPECT_EQ(name, dir.file("out.grd"));
}

}  // namespace
}  // namespace host
