/*
 * Drives a WebChannel from a second thread the way a browser page would. Each blocking call
 * (prompt, command, dialogEvent, fileDialog) runs under std::async, and this thread polls
 * pending() for the interaction it posts. It then replies through answer() with that interaction's
 * number and is told Taken, Stale or Malformed. Everything the channel tells the page is read back
 * through eventsAfter() as numbered JSON events. Later tests check that answers naming a path stay
 * inside the root folder the channel was built on, and the last test checks confinedPath and
 * insideRoot directly.
 */
#include "io/web_channel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "io/confined_path.h"
#include "support/temp_dir.h"

namespace io {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Waits (at most 5 s) until an interaction other than `after` is pending; answers it.
json nextPending(const WebChannel& c, std::uint64_t after = 0) {
  // 500 polls 10 ms apart give the 5 s limit; comparing with `after` lets a caller skip an
  // interaction it already answered and wait for the one asked next.
  for (int i = 0; i < 500; ++i) {
    json p = c.pending();
    if (!p.is_null() && p["interaction"].get<std::uint64_t>() != after) return p;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // ADD_FAILURE does not stop the test, so a caller then gets a null json and fails on its own
  // checks.
  ADD_FAILURE() << "no interaction came";
  return json();
}

// Everything the channel has told the page so far, as one text.
std::string allEvents(WebChannel& c) {
  std::string out;
  // A zero wait returns what is already queued from sequence 0 on, without blocking.
  for (const WebChannel::Event& e : c.eventsAfter(0, std::chrono::milliseconds(0))) out += e.json + "\n";
  return out;
}

// A dialog `id` titled `title` with one field.
DialogView oneFieldDialog(int id, const std::string& title, int fieldId, ControlKind kind, const std::string& label) {
  DialogView view;
  view.id = id;
  view.title = title;
  ControlView field;
  field.id = fieldId;
  field.kind = kind;
  field.label = label;
  view.controls.push_back(field);
  return view;
}

TEST(WebChannel, PromptWaitsForTheAnswerOfItsOwnInteraction) {
  test::TempDir dir;
  WebChannel c(dir.path());
  PromptRequest r;
  r.kind = PromptKind::Keyword;
  r.text = "\nDelete it? [Yes/No]: ";
  r.keywords = "Yes No";
  r.flags = kNoNull;
  // The prompt blocks until answered, so it runs on its own thread while this one plays the page.
  auto reply = std::async(std::launch::async, [&] { return c.prompt(r); });

  json p = nextPending(c);
  EXPECT_EQ(p["type"], "prompt");
  EXPECT_EQ(p["kind"], "keyword");
  EXPECT_EQ(p["keywords"], "Yes No");
  const std::uint64_t id = p["interaction"];

  // Each of these leaves the prompt waiting: a number one past the current one is Stale, and a
  // dialog event, a line holding a newline or a body that is not an object are Malformed.
  EXPECT_EQ(c.answer({{"interaction", id + 1}, {"line", "Yes"}}), WebChannel::Answer::Stale);
  EXPECT_EQ(c.answer({{"interaction", id}, {"event", {{"kind", "ok"}}}}), WebChannel::Answer::Malformed);
  EXPECT_EQ(c.answer({{"interaction", id}, {"line", "Yes\nERASE"}}), WebChannel::Answer::Malformed);
  EXPECT_EQ(c.answer(json::parse("[1,2]")), WebChannel::Answer::Malformed);
  // A wrong answer is complained about and asked again, as at the console.
  EXPECT_EQ(c.answer({{"interaction", id}, {"line", "maybe"}}), WebChannel::Answer::Taken);
  // The complaint echoes the rejected text, so waiting for "maybe" among the events shows the
  // answer was handled before the prompt is checked to be still open.
  for (int i = 0; i < 500 && allEvents(c).find("maybe") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(reply.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  // Asked again under a new number; the old one takes nothing more.
  const std::uint64_t again = nextPending(c, id)["interaction"];
  EXPECT_EQ(c.answer({{"interaction", id}, {"line", "n"}}), WebChannel::Answer::Stale);
  // "n" is taken on the new number and comes back below as the keyword "No", completed against the
  // "Yes No" list.
  EXPECT_EQ(c.answer({{"interaction", again}, {"line", "n"}}), WebChannel::Answer::Taken);

  PromptReply got = reply.get();
  EXPECT_EQ(got.status, Status::Keyword);
  EXPECT_EQ(got.text, "No");
  // Once settled nothing is pending, and the page has been told of the interaction opening, of it
  // settling, and of the prompt text.
  EXPECT_TRUE(c.pending().is_null());
  const std::string told = allEvents(c);
  EXPECT_NE(told.find("\"type\":\"interaction\""), std::string::npos);
  EXPECT_NE(told.find("\"type\":\"settled\""), std::string::npos);
  EXPECT_NE(told.find("Delete it?"), std::string::npos);
}

// The menus are read at each command prompt; the page is told only when they change.
TEST(WebChannel, MenusAreToldWhenTheyChange) {
  test::TempDir dir;
  WebChannel c(dir.path());
  std::string menus = "[\"File\"]";
  c.setMenuSource([&] { return menus; });
  // Before any command prompt has read the source, the channel holds no menu and reports the text
  // null.
  EXPECT_EQ(c.menu(), "null");
  // Each ask opens one command prompt, which is when the menu source is read, and answers it with
  // LINE.
  auto ask = [&] {
    auto line = std::async(std::launch::async, [&] { return c.command("Command: "); });
    const json p = nextPending(c);
    EXPECT_EQ(c.answer({{"interaction", p["interaction"]}, {"line", "LINE"}}), WebChannel::Answer::Taken);
    EXPECT_EQ(line.get(), "LINE");
  };
  auto told = [&] {
    const std::string all = allEvents(c);
    size_t n = 0;
    // Counts menu events by searching for the type tag again one past each hit.
    for (size_t at = all.find("\"type\":\"menu\""); at != std::string::npos; at = all.find("\"type\":\"menu\"", at + 1)) ++n;
    return n;
  };
  ask();
  EXPECT_EQ(c.menu(), "[\"File\"]");
  ask();
  // The second prompt saw unchanged menus, so the count stays at one.
  EXPECT_EQ(told(), 1u);
  menus = "[\"File\",\"Vestrel\"]";
  ask();
  // The changed list is told once more, making two.
  EXPECT_EQ(told(), 2u);
  EXPECT_EQ(c.menu(), menus);
}

TEST(WebChannel, DialogTakesOneEventAndClosingAbandonsIt) {
  test::TempDir dir;
  WebChannel c(dir.path());
  const DialogView view = oneFieldDialog(4, "Grid Settings", 7, ControlKind::NumberEdit, "Cell width:");

  auto first = std::async(std::launch::async, [&] { return c.dialogEvent(view); });
  json p = nextPending(c);
  EXPECT_EQ(p["type"], "dialog");
  EXPECT_EQ(p["controls"][0]["label"], "Cell width:");
  const std::uint64_t id = p["interaction"];
  // A dialog takes only event answers; a bare line is Malformed.
  EXPECT_EQ(c.answer({{"interaction", id}, {"line", "OK"}}), WebChannel::Answer::Malformed);
  EXPECT_EQ(c.answer({{"interaction", id}, {"event", {{"kind", "set"}, {"control", 7}, {"text", "-5"}}}}),
            WebChannel::Answer::Taken);
  DialogEvent e = first.get();
  EXPECT_EQ(e.kind, DialogEvent::Kind::SetText);
  EXPECT_EQ(e.control, 7);
  // The text is passed through as typed, negative value included; one call yields one event.
  EXPECT_EQ(e.text, "-5");

  auto second = std::async(std::launch::async, [&] { return c.dialogEvent(view); });
  // Waiting past `id` makes sure the second dialog has posted its own interaction before close().
  nextPending(c, id);
  // Closing while it waits ends it with Abandon instead of leaving the thread blocked.
  c.close();
  EXPECT_EQ(second.get().kind, DialogEvent::Kind::Abandon);
  // Once closed, the command line ends and the break key reads as pressed.
  EXPECT_EQ(c.command("\nCommand: "), std::nullopt);
  EXPECT_TRUE(c.breakRequested());
}

TEST(WebChannel, BreakKeyIsTakenOnce) {
  test::TempDir dir;
  WebChannel c(dir.path());
  EXPECT_FALSE(c.breakRequested());
  c.requestBreak();
  EXPECT_TRUE(c.breakRequested());
  // requestBreak is used up by the first breakRequested read; the next read is false again.
  EXPECT_FALSE(c.breakRequested());
  EXPECT_NE(allEvents(c).find("*Break*"), std::string::npos);  // as the console says it
}

// Progress reported thousands of times reaches the page once per percent,
// and every change of text or state reaches it.
TEST(WebChannel, ProgressIsToldWhenTheBarWouldChange) {
  test::TempDir dir;
  WebChannel c(dir.path());
  ProgressView v;
  v.active = true;
  v.caption = "SOR Iterating";
  v.upper = 100000;
  v.cancellable = true;
  for (int k = 0; k <= 100000; ++k) {
    v.position = k;
    c.progress(v);
  }
  v.lines = {"Step 2"};
  c.progress(v);
  v.active = false;
  c.progress(v);
  // Positions 0 to 100000 cross 101 whole percents (0 through 100); the new lines and the switch
  // to inactive add one event each, giving 103.
  EXPECT_EQ(c.eventsAfter(0, std::chrono::milliseconds(0)).size(), 103u);
}

TEST(WebChannel, EventWaitEndsWhenSomethingIsTold) {
  test::TempDir dir;
  WebChannel c(dir.path());
  // The wait may last 10 s, but print() ends it; the sleep gives the waiter time to block first.
  auto waiting = std::async(std::launch::async, [&] { return c.eventsAfter(0, std::chrono::seconds(10)); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  c.print("\nBuilding grids...");
  std::vector<WebChannel::Event> got = waiting.get();
  ASSERT_EQ(got.size(), 1u);
  // Sequence numbers start at 1, and asking after 1 returns nothing new.
  EXPECT_EQ(got[0].seq, 1u);
  EXPECT_NE(got[0].json.find("Building grids..."), std::string::npos);
  EXPECT_TRUE(c.eventsAfter(1, std::chrono::milliseconds(0)).empty());
}

TEST(WebChannel, FileDialogAnswersOnlyPathsInsideTheRoot) {
  test::TempDir dir;
  const fs::path root = dir.folder("root");
  dir.write("root/plan.dxf", "0\nEOF\n");
  dir.write("secret.dxf", "0\nEOF\n");
  // `up` points back at the folder holding secret.dxf, so reaching that file from the root means
  // following the link.
  fs::create_symlink(dir.path(), fs::path(root) / "up");
  WebChannel c(root);
  FileRequest r;
  r.open = true;
  r.title = "Open";
  r.folder = "/tmp/";
  auto chosen = std::async(std::launch::async, [&] { return c.fileDialog(r); });

  json p = nextPending(c);
  EXPECT_EQ(p["type"], "fileDialog");
  EXPECT_EQ(p["folder"], "");  // the dialog's own folder is outside the root
  std::uint64_t id = 0;
  // Each answer waits for the interaction after the last one answered, since every refused line is
  // taken and then asked again under a new number.
  auto answer = [&](const std::string& line) {
    id = nextPending(c, id)["interaction"];
    EXPECT_EQ(c.answer({{"interaction", id}, {"line", line}}), WebChannel::Answer::Taken) << line;
  };
  // The four refused forms: climbing with .., an absolute path to the file beside root, the path
  // through the up link, and an absolute path that does not exist.
  for (const std::string& bad : std::vector<std::string>{"../secret.dxf", dir.file("secret.dxf"), "up/secret.dxf",
                                                         "/nonexistent/x.dxf"})
    answer(bad);
  answer("plan.dxf");
  std::optional<std::string> path = chosen.get();
  ASSERT_TRUE(path);
  // The accepted name is resolved inside the root and compared in canonical form.
  EXPECT_EQ(fs::path(*path), fs::canonical(root) / "plan.dxf");
  const std::string told = allEvents(c);
  EXPECT_NE(told.find("outside the folder"), std::string::npos);
  EXPECT_NE(told.find("symbolic links"), std::string::npos);
  // Refused before anything is looked up: nothing says what exists out there.
  EXPECT_EQ(told.find("not found"), std::string::npos) << told;

  // The chooser opens in the dialog's folder, named relative to the root.
  dir.folder("root/models");
  // The root itself shows as the empty folder and a folder beneath it as its relative name; each
  // chooser is then cancelled with *cancel*, which yields nullopt.
  for (const auto& [folder, shown] : std::vector<std::pair<std::string, std::string>>{
           {fs::canonical(root).string() + "/", ""}, {fs::canonical(root).string() + "/models/", "models"}}) {
    r.folder = folder;
    auto again = std::async(std::launch::async, [&] { return c.fileDialog(r); });
    const json q = nextPending(c, id);
    EXPECT_EQ(q["folder"], shown) << folder;
    id = q["interaction"];
    EXPECT_EQ(c.answer({{"interaction", id}, {"line", "*cancel*"}}), WebChannel::Answer::Taken);
    EXPECT_EQ(again.get(), std::nullopt);
  }
}

// A path typed into a dialog field or at a text prompt may not lead out of
// the root either; other text, and paths inside it, go through.
TEST(WebChannel, TypedPathsLeadingOutOfTheRootAreRefused) {
  test::TempDir dir;
  const fs::path root = dir.folder("root");
  WebChannel c(root);
  std::uint64_t id = 0;
  // Sends `body` to the next interaction after the last one, so an answer that is refused and
  // asked again is followed to its new number.
  auto answerNext = [&](const json& body) {
    json p = nextPending(c, id);
    id = p["interaction"];
    json b = body;
    b["interaction"] = id;
    EXPECT_EQ(c.answer(b), WebChannel::Answer::Taken) << body;
  };

  PromptRequest r;
  r.kind = PromptKind::String;
  r.text = "\nOutput file: ";
  r.allowBlanks = true;
  auto typed = std::async(std::launch::async, [&] { return c.prompt(r); });
  // Climbing, absolute and home-relative paths are each refused; the prompt keeps asking until a
  // relative path is typed, and that path need not exist yet.
  for (const char* out : {"../escaped.grd", "/tmp/escaped.grd", "~/escaped.grd"}) answerNext({{"line", out}});
  answerNext({{"line", "grids/12/05/out.grd"}});
  EXPECT_EQ(typed.get().text, "grids/12/05/out.grd");

  const DialogView view = oneFieldDialog(9, "Save", 3, ControlKind::Edit, "Output File (.grd) :");
  auto event = std::async(std::launch::async, [&] { return c.dialogEvent(view); });
  answerNext({{"event", {{"kind", "set"}, {"control", 3}, {"text", dir.file("escaped.grd")}}}});
  // Text holding a slash that does not lead out of the root is taken unchanged.
  answerNext({{"event", {{"kind", "set"}, {"control", 3}, {"text", "Sandstone 1/2 m"}}}});
  EXPECT_EQ(event.get().text, "Sandstone 1/2 m");

  const std::string told = allEvents(c);
  size_t refusals = 0;
  for (size_t at = told.find("outside the folder"); at != std::string::npos; at = told.find("outside the folder", at + 1))
    ++refusals;
  // Three refused prompt answers plus the one refused dialog field make four.
  EXPECT_EQ(refusals, 4u) << told;
}

TEST(ConfinedPath, RefusesWaysOutOfTheRoot) {
  test::TempDir dir;
  // root is canonical so results can be compared with it directly; `etc` inside it is a link
  // leading out.
  const fs::path root = fs::canonical(dir.folder("root"));
  dir.folder("root/sub");
  dir.write("root/sub/a.grd", "x");
  fs::create_symlink("/etc", root / "etc");
  struct Case {
    std::string path;
    bool ok;
  };
  // Empty names the root itself and new files under it are allowed; refused are every climb out,
  // even "sub/.." which would land on root, the link out, an embedded NUL and backslash
  // separators.
  const Case cases[] = {
      {"", true},          {"sub", true},         {"sub/a.grd", true},   {"./sub//a.grd", true},
      {"sub/new.grd", true}, {"/etc/passwd", false}, {"../x", false},       {"sub/../../x", false},
      {"sub/..", false},   {"etc/passwd", false},   {"etc", false},        {std::string("a\0b", 3), false},
      {"sub\\..\\x", false},
  };
  for (const Case& k : cases) {
    std::string why;
    std::optional<fs::path> p = confinedPath(root, k.path, &why);
    EXPECT_EQ(p.has_value(), k.ok) << k.path << ": " << why;
    if (p) {
      // An accepted path is either strictly inside root or root itself, which the empty case
      // returns.
      EXPECT_TRUE(insideRoot(root, *p) || *p == root) << k.path;
    }
  }
  EXPECT_FALSE(insideRoot(root, "/etc/passwd"));
  // insideRoot is not fooled by a path that starts with root: the .. and the etc link each make it
  // false.
  EXPECT_FALSE(insideRoot(root, root / "sub/../../x"));
  EXPECT_FALSE(insideRoot(root, root / "etc/passwd"));
  EXPECT_TRUE(insideRoot(root, root / "sub/a.grd"));
}

}  // namespace
}  // namespace io
