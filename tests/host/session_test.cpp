/*
 * Tests session services. Each drawing has its own document id, and close listeners hear each
 * close. Commands can be found and removed by name or group. Messages and printf go through the
 * scripted channel, and a progress window builds a percentage caption and can be cancelled.
 */
#include "host/session.h"

#include "fixture.h"
#include "host/commands.h"
#include "host/feedback.h"
#include "host/progress_window.h"

namespace host {
namespace {

using test::HostTest;

TEST_F(HostTest, EveryDrawingHasItsOwnIdentityAndClosingIsAnnounced) {
  const DocumentId first = currentDocument();
  // Opening a drawing makes it current, while the first stays at index 0 of documents().
  cad::Drawing& second = openDrawing(std::make_unique<cad::Drawing>());
  EXPECT_NE(documentId(second), first);
  EXPECT_EQ(currentDocument(), documentId(second));
  EXPECT_EQ(findDocument(first), &documents().at(0));

  std::vector<DocumentId> closed;
  const int key = addCloseListener([&](DocumentId id) { closed.push_back(id); });
  const DocumentId secondId = documentId(second);
  // Closing the current drawing calls the listener with its id and makes the first drawing current
  // again.
  EXPECT_TRUE(closeDrawing(second));
  EXPECT_EQ(closed, (std::vector<DocumentId>{secondId}));
  EXPECT_EQ(currentDocument(), first);
  EXPECT_EQ(findDocument(secondId), nullptr);
  removeCloseListener(key);
  // With the listener removed, this close is not heard. Closing the last drawing leaves none, so
  // the next currentDocument() opens a fresh one with a new id.
  closeDrawing(currentDrawing());
  EXPECT_EQ(closed.size(), 1u);
  EXPECT_NE(currentDocument(), first);  // a new drawing opens on demand
}

TEST(Commands, AreFoundByEitherNameIgnoringCaseAndRemovedByGroup) {
  int runs = 0;
  ASSERT_TRUE(addCommand({"TEST_GROUP", "_torv_setGrid", "torv_setGrid", kCmdModal, [&] { ++runs; }, {}}));
  ASSERT_TRUE(addCommand({"TEST_GROUP", "_tabTest", "tabTest", kCmdModal, [] {}, {}}));
  // Names are compared ignoring case and across groups, so a clash with the first command's
  // underscore name refuses the add.
  EXPECT_FALSE(addCommand({"OTHER", "_TORV_SETGRID", "x", kCmdModal, [] {}, {}}));  // name taken
  const Command* c = findCommand("TORV_SETGRID");
  ASSERT_TRUE(c);
  c->run();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(findCommand("_torv_setgrid"), c);
  EXPECT_TRUE(removeCommand("TEST_GROUP", "_tabTest"));
  EXPECT_FALSE(findCommand("tabtest"));
  // The group name also ignores case. Only one command was left in it, so the count is 1.
  EXPECT_EQ(removeGroup("test_group"), 1);
  EXPECT_TRUE(allCommands().empty());
}

TEST_F(HostTest, FeedbackSpeaksThroughTheChannel) {
  answer("No\n");
  // The question and the button list are printed, and the scripted "No" is read and mapped to
  // kIdNo.
  EXPECT_EQ(messageBox("Save the grid?", Buttons::YesNo), kIdNo);
  host::printf("\n%d cells", 12);
  EXPECT_EQ(transcript(), "\nSave the grid?\n[Yes] [No]: No\n12 cells");
}

TEST_F(HostTest, ProgressWindowCaptionAndCancel) {
  CProgressWnd w;
  ASSERT_TRUE(w.Create(nullptr, "Building"));
  w.SetRange(0, 200);
  w.SetStep(10);
  // Range 0 to 200 with step 10: five steps reach 50, and 50 / 200 gives 25%. An empty range, such
  // as 5 to 5, shows 0%.
  for (int k = 0; k < 5; ++k) w.StepIt();
  EXPECT_EQ(w.caption(), "Building [25%]");
  w.SetRange(5, 5);
  EXPECT_EQ(w.caption(), "Building [0%]");
  // With no pending input, pumping reports no cancel. The scripted break makes it report one and
  // sets Cancelled.
  EXPECT_FALSE(w.PeekAndPump());
  answer("*break*\n");
  EXPECT_TRUE(w.PeekAndPump());
  EXPECT_TRUE(w.Cancelled());
}

}  // namespace
}  // namespace host
