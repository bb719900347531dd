/*
 * Drives the host's interactive prompts through the test script: yes/no questions, point and
 * entity picks, EntSel's status and ERRNO, and the layer prompt that selects by names or by picked
 * objects. Each case queues typed lines with answer, then checks the returned value and the echoed
 * transcript.
 */
#include "host/prompts.h"

#include "fixture.h"
#include "host/entities.h"
#include "host/feedback.h"
#include "host/sysvars.h"

namespace host {
namespace {

using test::HostTest;

TEST_F(HostTest, AskYesNoAnswersTheDefaultOnEnterAndTheKeywordOtherwise) {
  struct Case {
    bool defaultYes;
    const char* typed;
    int answer;
  } cases[] = {
      {true, "", kIdYes},   {false, "", kIdNo},     {true, "No", kIdNo},         {true, "n", kIdNo},
      {false, "y", kIdYes}, {false, "YES", kIdYes}, {true, "*cancel*", kIdCancel},
  };
  // Enter gives the default, while n, No, y and YES pick their keyword whatever the case, and
  // *cancel* gives kIdCancel.
  for (const Case& c : cases) {
    answer(std::string(c.typed) + "\n");
    EXPECT_EQ(AskYesNo("Erase it?", c.defaultYes), c.answer) << c.defaultYes << " '" << c.typed << "'";
  }
  // The default is shown in angle brackets after the other choice.
  EXPECT_EQ(transcript().substr(0, 48), "\nErase it? [No/<Yes>]:\nErase it? [Yes/<No>]:\nEra");
  EXPECT_FALSE(script.failed());
}

TEST_F(HostTest, PickPointAndPickEntity) {
  const ObjectId line = CreateLine({0, 0, 0}, {10, 0, 0}, 1);
  answer("3,4\n*cancel*\n5,0\n#" + cad::handleText(line) + "\n50,50\n");
  EXPECT_EQ(PickPoint()->y, 4);
  EXPECT_FALSE(PickPoint());
  // A point on the line picks it, as does its handle after '#'; the point (50, 50) hits nothing.
  EXPECT_EQ(PickEntity(), line);  // a point on the line
  EXPECT_EQ(PickEntity(), line);  // its handle
  EXPECT_FALSE(PickEntity());     // a miss
  EXPECT_EQ(transcript(), "\nPick a Point: 3,4\nPick a Point: *cancel*\nSelect object:5,0\nSelect object:#" +
                              cad::handleText(line) + "\nSelect object:50,50\n");
}

TEST_F(HostTest, EntSelTellsAMissFromAnEmptyPickThroughErrno) {
  CreateLine({0, 0, 0}, {10, 0, 0}, 1);
  answer("50,50\n\n");
  // A point that hits nothing returns Ok with no entity and sets ERRNO to the pick-missed code,
  // while a bare Enter returns None and sets the null-input code.
  EntityPick miss = EntSel("\nSelect object:");
  EXPECT_FALSE(miss.picked());
  EXPECT_EQ(miss.status, InputStatus::Ok);
  EXPECT_EQ(GetSysVarInt("ERRNO"), kErrnoPickMissed);
  EntityPick enter = EntSel("\nSelect object:");
  EXPECT_EQ(enter.status, InputStatus::None);
  EXPECT_EQ(GetSysVarInt("ERRNO"), kErrnoNullInput);
}

TEST_F(HostTest, AskLayersAndSelectByNamesOrByPickedEntities) {
  CreateLine({0, 0, 0}, {1, 0, 0}, 1, "Pillars");
  const ObjectId gob = CreateLine({0, 5, 0}, {1, 5, 0}, 1, "Gob Area");
  CreateLine({0, 9, 0}, {1, 9, 0}, 1, "Roads");

  answer("Pillars,Gob Area\n");
  EXPECT_EQ(AskLayersAndSelect()->size(), 2u);

  // The 'e' keyword switches to picking: each picked object adds its layer to the echoed list, and
  // Enter ends the picking.
  answer("e\n0.5,5\n0,0\n\n");
  std::optional<SelectionSet> picked = AskLayersAndSelect();
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->size(), 2u);
  EXPECT_NE(transcript().find("Selcted Layers: Gob Area\n"), std::string::npos);
  EXPECT_NE(transcript().find("Selcted Layers: Gob Area,Pillars\n"), std::string::npos);
  // The selection spans both picked layers, and its second entry is the Gob Area line.
  EXPECT_EQ((*picked)[1], gob);

  // An unknown layer name selects nothing, and the empty line that follows gives no list; both
  // return an empty optional.
  answer("NoSuchLayer\n\n");
  EXPECT_FALSE(AskLayersAndSelect());  // selects nothing
  EXPECT_FALSE(AskLayersAndSelect());  // empty list
}

}  // namespace
}  // namespace host
