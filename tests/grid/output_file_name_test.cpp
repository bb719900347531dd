/*
 * Checks DefaultOutputFileName, which joins the folder, Untitled and the extension, and
 * CheckOutputFileName. CheckOutputFileName keeps an empty or unchanged name and appends the
 * extension unless the name already ends in it exactly. When the result names an existing file, it
 * asks before overwriting and keeps the previous name if the answer is No.
 */
#include "grid/output_file_name.h"

#include <gtest/gtest.h>

#include "support/recording_feedback.h"
#include "support/temp_dir.h"

namespace {

TEST(OutputFileName, Rules) {
  test::TempDir dir;
  const std::string prev = dir.file("Untitled.grd");
  EXPECT_EQ(grid::DefaultOutputFileName("/mine/", ".top"), "/mine/Untitled.top");
  struct Case {
    std::string edited, expect;
  } cases[] = {
      {"", ""},                                        // emptied: nothing happens
      {prev, prev},                                    // unchanged
      {dir.file("pillars"), dir.file("pillars.grd")},  // extension added
      {dir.file("p.GRD"), dir.file("p.GRD.grd")},      // the test is case-sensitive
      {dir.file("p.grd"), dir.file("p.grd")},
      {dir.file("p.grd.bak"), dir.file("p.grd.bak.grd")},
  };
  test::RecordingFeedback fb;
  for (const Case& c : cases) EXPECT_EQ(grid::CheckOutputFileName(prev, c.edited, ".grd"), c.expect) << c.edited;
  // None of these names exists on disk, so no message is shown.
  EXPECT_TRUE(fb.messages.empty());
}

TEST(OutputFileName, AsksBeforeOverwriting) {
  test::TempDir dir;
  const std::string prev = dir.file("Untitled.top");
  const std::string existing = dir.write("old.top", "x");
  test::RecordingFeedback fb;
  // Answers are used in order: the first call gets No and keeps prev, the second gets Yes and
  // takes the existing file.
  fb.answers = {host::kIdNo, host::kIdYes};
  EXPECT_EQ(grid::CheckOutputFileName(prev, dir.file("old"), ".top"), prev);
  EXPECT_EQ(grid::CheckOutputFileName(prev, dir.file("old"), ".top"), existing);
  ASSERT_EQ(fb.boxes.size(), 2u);
  EXPECT_EQ(fb.boxes[0].text, "File Exists, Do you want to Overwrite it?");
  EXPECT_EQ(fb.boxes[0].buttons, host::Buttons::YesNo);
  EXPECT_EQ(fb.boxes[0].icon, host::Icon::Question);
}

}  // namespace
