/*
 * Draws grid and schema legends into a fresh host drawing from scripted answers, then reads back
 * their texts, hatches, groups and log lines. The fixture builds a 2 x 2 grid with values 0, 10
 * and 60 and one cell without data, under breaks 0, 50 and 100 with colours 1, 2 and 3. run()
 * queues the script, asks for the Legend layer and an optional group, and sends log lines into
 * `log`. TearDown checks that the whole script was used.
 */
#include "plot/legend.h"

#include <gtest/gtest.h>

#include "cad/drawing.h"
#include "host/entities.h"
#include "host/session.h"
#include "io/script_channel.h"
#include "support/recording_feedback.h"

namespace {

// The texts of the drawing, in drawing order, with their positions.
struct Text {
  // One text entity as the tests compare it: its string, its insertion point in plan and its
  // height.
  std::string text;
  geom::Point2d at;
  double height;
  friend bool operator==(const Text&, const Text&) = default;
};

class LegendTest : public ::testing::Test {
 protected:
  LegendTest() {
    g.SetUp(2, 2, 1, 1, 0);
    g.SetValue(0, 0, 0);
    g.SetValue(0, 1, 10);
    g.SetValue(1, 0, 60);
    g.SetValue(1, 1, grid::kNoData);  // not counted in the shares
    // Two classes: 0 and 10 fall below 50 and 60 falls above, so the shares are 2 of 3 (67%) and 1
    // of 3 (33%).
    g.ColourSchema() = {{0, 1}, {50, 2}, {100, 3}};
  }
  std::vector<Text> texts() {
    std::vector<Text> out;
    host::currentDrawing().forEach([&](const cad::Entity& e) {
      if (const auto* t = e.as<cad::TextData>()) out.push_back({t->text, t->position.xy(), t->height});
    });
    return out;
  }
  std::vector<std::pair<int, geom::Point2d>> hatches() {  // colour and first corner
    std::vector<std::pair<int, geom::Point2d>> out;
    host::currentDrawing().forEach([&](const cad::Entity& e) {
      // The colour of each hatch, with the first vertex of its first loop.
      if (const auto* h = e.as<cad::HatchData>()) out.push_back({e.colour, h->loops.at(0).polyline.at(0).point});
    });
    return out;
  }
  std::vector<host::ObjectId> run(const std::string& script, bool group = true) {
    channel.add(script);
    plot::GridLegendOptions o;
    o.layer = "Legend";
    o.makeGroup = group;
    o.log = [this](const std::string& s) { log.push_back(s); };
    return plot::DrawGridLegend(g, o);
  }
  void TearDown() override {
    EXPECT_FALSE(channel.failed()) << channel.failure();
    EXPECT_TRUE(channel.finished()) << channel.transcript();
  }

  grid::myGrid g;
  host::ScopedSession session;
  io::ScriptChannel channel;
  io::ScopedChannel use{channel};
  test::RecordingFeedback feedback;
  std::vector<std::string> log;
};

TEST_F(LegendTest, GridLegendWithSharesMovesAndGroups) {
  // Picked from the upper-right corner: moves go from that corner.
  const std::vector<host::ObjectId> ids = run("10,20\n0,0\n\nMove\n100,100\nMove\n110,110\nOk\n");
  // The ids are two hatches, three break texts, two shares and the no-data note.
  ASSERT_EQ(ids.size(), 2u * 3u + 1u + 1u);
  // Classes stacked upwards from the lower-left corner, moved by (100, 90).
  EXPECT_EQ(hatches(), (std::vector<std::pair<int, geom::Point2d>>{{1, {100, 90}}, {2, {100, 100}}}));
  // h is 10, the height of each class band in a box 20 high. The texts sit 0.33 h to the right of
  // the box's right edge at x 110.
  const double h = 10.0, x = 110 + 0.33 * h;
  EXPECT_EQ(texts(), (std::vector<Text>{{"0.0000", {x, 90}, 0.33 * h},
                                        {"67%", {x, 95}, 0.33 * h},
                                        {"50.0000", {x, 100}, 0.33 * h},
                                        {"33%", {x, 105}, 0.33 * h},
                                        {"100.0000", {x, 110}, 0.33 * h},
                                        {"No data: 1 cell", {100, 90 - 0.66 * h}, 0.33 * h}}));
  host::currentDrawing().forEach([](const cad::Entity& e) { EXPECT_EQ(e.layer, "Legend"); });
  EXPECT_EQ(log, (std::vector<std::string>{"TORV Grid Lengend is created!"}));
  const cad::Group* group = host::currentDrawing().groups().find("TORV Grid Lengend");
  ASSERT_NE(group, nullptr);
  // The group holds exactly the returned ids, in order.
  EXPECT_EQ(group->entities, ids);
  EXPECT_NE(channel.transcript().find("Compute Group Percentage? [No/<Yes>]:"), std::string::npos);
}

TEST_F(LegendTest, GridLegendRefusalsAndDelete) {
  // No skips the shares and Delete erases the legend, so nothing is returned or logged.
  EXPECT_TRUE(run("0,0\n10,20\nNo\nDelete\n").empty());
  EXPECT_TRUE(host::AllEntities().empty());
  EXPECT_TRUE(log.empty());  // nothing kept: no group

  // A box of zero width is refused as an invalid point pair.
  EXPECT_TRUE(run("0,0\n0,20\n").empty());
  // Cancelling at the shares prompt draws nothing and logs nothing.
  EXPECT_TRUE(run("0,0\n10,20\n*cancel*\n").empty());
  // A single break gives no class, so the schema is refused.
  g.ColourSchema() = {{5, 1}};
  EXPECT_TRUE(run("").empty());
  grid::myGrid undefined;
  std::swap(g, undefined);
  EXPECT_TRUE(run("").empty());
  EXPECT_EQ(log, (std::vector<std::string>{"Invalid point pair!", "Invalid grid color group definition!",
                                           "Grid is not defined!"}));
  EXPECT_TRUE(host::AllEntities().empty());
}

TEST_F(LegendTest, GridLegendWithoutSharesAndLegendInABox) {
  // Without grouping, no completion line is logged.
  run("0,0\n10,20\nNo\n\n", false);
  EXPECT_EQ(texts().size(), 4u);  // breaks and the no-data count
  EXPECT_TRUE(log.empty());

  host::ScopedSession fresh;
  std::string error;
  // The boxed variant reports refusals through the error string instead of the log.
  EXPECT_TRUE(plot::GridLegendInBox(g, {0, 0}, {0, 5}, true, {}, &error).empty());
  EXPECT_EQ(error, "Invalid point pair!");
  // This gives eight entities, as with the picked legend. Once the last cell holds data, the
  // no-data note goes away.
  EXPECT_EQ(plot::GridLegendInBox(g, {10, 20}, {0, 0}, true, {}).size(), 8u);
  g.SetValue(1, 1, 60);
  host::ScopedSession known;
  EXPECT_EQ(plot::GridLegendInBox(g, {10, 20}, {0, 0}, true, {}).size(), 7u) << "every cell holds data: no note";
}

TEST_F(LegendTest, SchemaLegendIsGroupedWithTheCallersPrecision) {
  grid::CColorRainbow rainbow;
  // Four classes of 25 from 0 to 100, labelled with one decimal.
  rainbow.SetRange(0, 100, 4);
  channel.add("0,0\n10,100\n");
  const std::vector<host::ObjectId> ids = plot::DrawLegend(rainbow, 1);
  // One hatch per class and one text per break.
  EXPECT_EQ(ids.size(), 4u + 5u);
  std::vector<std::string> values;
  for (const Text& t : texts()) values.push_back(t.text);
  EXPECT_EQ(values, (std::vector<std::string>{"0.0", "25.0", "50.0", "75.0", "100.0"}));
  EXPECT_EQ(hatches().front().first, 174);
  ASSERT_NE(host::currentDrawing().groups().find("TORV Lengend"), nullptr);

  channel.add("0,0\n10,0\n");
  // A box of zero height is refused and the message is printed.
  EXPECT_TRUE(plot::DrawLegend(rainbow, 1).empty());
  EXPECT_NE(feedback.printed.find("Invalid point pair!"), std::string::npos);
}

}  // namespace
