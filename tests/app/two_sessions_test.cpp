// Two people's sessions in one process, each on its own thread at the same
// time: each loads the module, draws, defines its base grid through a
// command answered by its own script, zooms and sets the cell colour range.
// Neither sees the other's drawings, document data, views, colour range,
// commands or channel output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <latch>
#include <string>
#include <thread>

#include "app/vestrel_app.h"
#include "doc/doc_data.h"
#include "grid/cell_colour.h"
#include "host/commands.h"
#include "host/display.h"
#include "host/entities.h"
#include "host/layers.h"
#include "host/session.h"
#include "io/script_channel.h"
#include "support/temp_dir.h"

namespace app {
namespace {

struct Person {
  // What the person does.
  std::string name, layer, originX, cellsX;
  int zooms = 0;
  bool grey = false;
  // What the person's session shows afterwards.
  std::string transcript, failure, countX, firstLayer;
  size_t drawings = 0, entities = 0;
  int previousViews = 0, colour = 0;
  bool hadCommand = false, keptCommandAfterOtherUnloaded = false;
};

void work(Person& p, std::latch& stateSet, std::latch& unloaded) {
  io::ScriptChannel channel(
      "set \"X Coordinate of Grid Origin:\" " + p.originX + "\nset \"Number of Cells in X Direction:\" " + p.cellsX +
          "\nok\n",
      p.name + ".scr");
  host::Session session;
  session.setChannel(&channel);
  host::UseSession use(session);

  acrxEntryPoint(kInitAppMsg, nullptr);
  cad::Drawing& drawing = host::currentDrawing();
  host::CreateLine({0, 0, 0}, {10, 10, 0}, 1, p.layer);
  const host::Command* c = host::findCommand("tabTest");
  p.hadCommand = c != nullptr;
  if (c) c->run();
  for (int k = 0; k < p.zooms; ++k) host::zoomWindow(drawing, {0, 0}, {1.0 + k, 1.0 + k});
  grid::SetCellColourRange(0, 10, p.grey);

  stateSet.arrive_and_wait();  // both sessions hold their state now

  p.countX = doc::DocData().grid.countX;
  p.drawings = host::documents().size();
  p.entities = host::AllEntities().size();
  if (p.entities > 0) p.firstLayer = host::EntityLayer(host::AllEntities().front());
  while (host::zoomPrevious(drawing)) ++p.previousViews;
  p.colour = grid::CellColour(10);
  if (p.name == "first") acrxEntryPoint(kUnloadAppMsg, nullptr);

  unloaded.arrive_and_wait();  // the first has unloaded the module

  p.keptCommandAfterOtherUnloaded = host::findCommand("tabTest") != nullptr;
  if (p.name != "first") acrxEntryPoint(kUnloadAppMsg, nullptr);
  p.transcript = channel.transcript();
  p.failure = channel.failure();
}

TEST(TwoSessions, RunSideBySideWithoutSeeingEachOther) {
  test::TempDir config;
  setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  Person a, b;
  a.name = "first", a.layer = "ROADWAYS", a.originX = "111", a.cellsX = "30", a.zooms = 1;
  b.name = "second", b.layer = "PILLARS", b.originX = "222", b.cellsX = "7", b.zooms = 3, b.grey = true;
  {
    std::latch stateSet(2), unloaded(2);
    std::thread ta(work, std::ref(a), std::ref(stateSet), std::ref(unloaded));
    std::thread tb(work, std::ref(b), std::ref(stateSet), std::ref(unloaded));
    ta.join();
    tb.join();
  }
  unsetenv("XDG_CONFIG_HOME");

  for (const Person* p : {&a, &b}) {
    SCOPED_TRACE(p->name);
    EXPECT_TRUE(p->hadCommand);
    EXPECT_EQ(p->failure, "");
    EXPECT_EQ(p->drawings, 1u);
    EXPECT_EQ(p->entities, 1u);
    EXPECT_EQ(p->countX, p->cellsX);
  }
  EXPECT_EQ(a.firstLayer, "ROADWAYS");
  EXPECT_EQ(b.firstLayer, "PILLARS");
  // Each undoes only its own zooms (plus the same start-up view).
  EXPECT_EQ(b.previousViews - a.previousViews, 2);
  EXPECT_EQ(a.colour, 10);   // the colour palette's last entry
  EXPECT_EQ(b.colour, 250);  // the grey palette's last entry
  // The second keeps its commands when the first unloads the module.
  EXPECT_FALSE(a.keptCommandAfterOtherUnloaded);
  EXPECT_TRUE(b.keptCommandAfterOtherUnloaded);
  // Each channel heard only its own session.
  EXPECT_NE(a.transcript.find("111"), std::string::npos) << a.transcript;
  EXPECT_EQ(a.transcript.find("222"), std::string::npos) << a.transcript;
  EXPECT_NE(b.transcript.find("222"), std::string::npos) << b.transcript;
  EXPECT_EQ(b.transcript.find("111"), std::string::npos) << b.transcript;

  // This thread's own session saw none of it.
  host::ScopedSession mine;
  EXPECT_EQ(host::documents().size(), 0u);
  EXPECT_EQ(host::findCommand("tabTest"), nullptr);
}

}  // namespace
}  // namespace app
