/*
 * ScriptChannel plays a text script as the user. It answers commands, prompts, message boxes, file
 * and colour dialogs and dialog events one line at a time, and keeps a transcript of each request
 * and reply. Lines starting with ';' are skipped but still counted. A directive at a prompt, two
 * wrong answers in a row, a bad dialog directive, or the script ending while a request is open
 * records a failure naming the file and line. After a failure nothing more is read and break reads
 * as pressed.
 */
#include "io/script_channel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace io {
namespace {

PromptRequest ask(PromptKind kind, std::string text, std::string keywords = {}) {
  PromptRequest r;
  r.kind = kind;
  r.text = std::move(text);
  r.keywords = std::move(keywords);
  return r;
}

TEST(ScriptChannel, TranscriptShowsPromptsAnswersAndPrintedText) {
  // The final blank line is the Enter that answers the "Value" prompt.
  ScriptChannel s("; a comment\nERASE\n1,2\n\n");
  EXPECT_EQ(s.command("\nCommand: ").value(), "ERASE");
  PromptReply p = s.prompt(ask(PromptKind::Point, "\nPick a Point: "));
  EXPECT_EQ(p.point.y, 2);
  s.print("\nSelcted Layers: A,B");
  EXPECT_EQ(s.prompt(ask(PromptKind::Real, "\nValue: ")).status, Status::None);
  // Running out at the command prompt ends the script without a failure.
  EXPECT_FALSE(s.command("\nCommand: "));  // the script has ended
  EXPECT_FALSE(s.failed());
  // The transcript copies each prompt, including its leading newline, then echoes the answer after
  // it.
  EXPECT_EQ(s.transcript(), "\nCommand: ERASE\nPick a Point: 1,2\nSelcted Layers: A,B\nValue: \nCommand: ");
}

// A dialog directive where no dialog is open means the script is out of
// step: it stops at once, naming the file and line, instead of reading the
// next line as the answer. At a free-text prompt a line is always the text.
TEST(ScriptChannel, ADirectiveAtAPromptStopsTheScriptAtOnce) {
  for (const char* line : {"press \"< Build Grid\"", "set \"Min. Points:\" 3", "ok", "tab \"Build Grid\""}) {
    ScriptChannel s(std::string("; step\n") + line + "\n1,2\n", "run.scr");
    EXPECT_EQ(s.prompt(ask(PromptKind::Point, "\nPick a Point: ")).status, Status::Cancel) << line;
    ASSERT_TRUE(s.failed()) << line;
    EXPECT_EQ(s.failure().substr(0, 10), "run.scr:2:") << s.failure();
    EXPECT_NE(s.failure().find("is a dialog directive, but no dialog is open"), std::string::npos) << s.failure();
  }
  // At a text prompt every line is text, even a directive or "ok". Only "*cancel*" cancels.
  ScriptChannel text("press \"OK\"\nok\n*cancel*\n");
  EXPECT_EQ(text.prompt(ask(PromptKind::String, "\nTitle: ")).text, "press \"OK\"");
  EXPECT_EQ(text.prompt(ask(PromptKind::String, "\nTitle: ")).text, "ok");
  EXPECT_EQ(text.prompt(ask(PromptKind::String, "\nTitle: ")).status, Status::Cancel);
  EXPECT_FALSE(text.failed());
  // A keyword that looks like a directive word is still the keyword.
  ScriptChannel keyword("ok\n");
  // "Ok" is in the keyword list, so "ok" is read as that keyword and not as a directive.
  EXPECT_EQ(keyword.prompt(ask(PromptKind::Keyword, "\nOption [Move/<Ok>]:", "Move Ok")).text, "Ok");
  EXPECT_FALSE(keyword.failed());
}

TEST(ScriptChannel, AWrongAnswerIsAskedAgainAndTwoStopTheRun) {
  ScriptChannel once("x\n1,2\n");
  EXPECT_EQ(once.prompt(ask(PromptKind::Point, "\nPick a Point: ")).point.x, 1);
  // One wrong answer shows the complaint and asks again.
  EXPECT_EQ(once.transcript(), "\nPick a Point: x\nInvalid point.\nPick a Point: 1,2\n");
  EXPECT_FALSE(once.failed());

  ScriptChannel twice("maybe\nperhaps\nYes\n", "run.scr");
  EXPECT_EQ(twice.prompt(ask(PromptKind::Keyword, "\nSure? [Yes/<No>]:", "Yes No")).status, Status::Cancel);
  // The failure gives file and line, the rejected line, the prompt text without its newline, the
  // kind of request in words and the complaint.
  EXPECT_EQ(twice.failure(),
            "run.scr:2: \"perhaps\" does not answer \"Sure? [Yes/<No>]:\" (a keyword): Invalid option keyword.; "
            "the script stops.");
  // Once failed, nothing more is read and the break key reads as pressed.
  EXPECT_EQ(twice.prompt(ask(PromptKind::Keyword, "\nAgain:", "Yes")).status, Status::Cancel);
  EXPECT_TRUE(twice.breakRequested());
  // Not finished, because the "Yes" line is never read.
  EXPECT_FALSE(twice.finished());
}

TEST(ScriptChannel, EndingWithARequestOpenFailsNamingIt) {
  struct Case {
    std::function<void(ScriptChannel&)> open;
    const char* failure;
  };
  // At the end of the script, a YesNo box returns kIdNo and a dialog returns Abandon. Each case
  // still records which request was left open.
  const Case cases[] = {
      {[](ScriptChannel& s) { s.prompt(ask(PromptKind::Entity, "\nSelect object:")); },
       "t.scr: the script ended while the prompt \"Select object:\" (an object pick) was open."},
      {[](ScriptChannel& s) { EXPECT_EQ(s.messageBox({"Save it?", "", Buttons::YesNo}), kIdNo); },
       "t.scr: the script ended while the message box \"Save it?\" was open."},
      {[](ScriptChannel& s) {
         DialogView v;
         v.id = 3;
         v.title = "Select Layers";
         EXPECT_EQ(s.dialogEvent(v).kind, DialogEvent::Kind::Abandon);
       },
       "t.scr: the script ended while the dialog \"Select Layers\" was open."},
  };
  for (const Case& c : cases) {
    ScriptChannel s("", "t.scr");
    c.open(s);
    EXPECT_EQ(s.failure(), c.failure);
  }
}

TEST(ScriptChannel, MessageBoxesFilesColoursAndBreaks) {
  // The lines are used in order: cancel, y, Enter, "/tmp", "*cancel*", 3, "*break*".
  ScriptChannel s("cancel\ny\n\n/tmp\n*cancel*\n3\n*break*\n");
  EXPECT_EQ(s.messageBox({"Remove all 3 objects in layer:<A>!", "", Buttons::OkCancel}), kIdCancel);
  EXPECT_EQ(s.messageBox({"Overwrite?", "", Buttons::YesNo}), kIdYes);
  EXPECT_EQ(s.messageBox({"Done", "", Buttons::Ok}), kIdOk);  // Enter: the first button
  FileRequest f;
  f.open = false;
  f.folder = "/tmp/";
  f.filters = parseFileFilter("Select Files (*.grd)|*.grd|All files(*.*)|*.*||");
  // "/tmp" is a folder, so it is refused and the prompt asks again. "*cancel*" then gives an empty
  // result.
  EXPECT_FALSE(s.fileDialog(f));  // a folder, then a cancel
  EXPECT_EQ(s.colourDialog({}).value(), 3);
  EXPECT_TRUE(s.breakRequested());
  // A break is reported once and then cleared.
  EXPECT_FALSE(s.breakRequested());
  EXPECT_TRUE(s.finished());
  EXPECT_EQ(s.transcript(),
            "\nRemove all 3 objects in layer:<A>!\n[OK] [Cancel]: cancel\n"
            "Overwrite?\n[Yes] [No]: y\n"
            "Done\n[OK]: \n"
            "File to save [Select Files (*.grd)] in /tmp/: /tmp\n"
            "/tmp\nis a folder. Type a file name.\n"
            "File to save [Select Files (*.grd)] in /tmp/: *cancel*\n"
            "Colour index (1-255) <7>: 3\n"
            "*Break*");
}

TEST(ScriptChannel, FileDialogResolvesNamesAndGuardsFiles) {
  namespace fs = std::filesystem;
  // The process id keeps the directory apart from other concurrent runs.
  fs::path dir = fs::temp_directory_path() / ("vestrel-io-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "old.grd") << "x";
  FileRequest save;
  save.open = false;
  save.folder = dir.string() + "/";
  save.defaultExt = "grd";
  FileRequest open = save;
  open.open = true;
  // Save: a new name gets the extension; an existing file asks first (No: ask again).
  ScriptChannel s("new\nold\nNo\nold.grd\nYes\nmissing.grd\nold\n");
  // The bare name "new" is placed in the folder and gets the ".grd" extension.
  EXPECT_EQ(s.fileDialog(save).value(), (dir / "new.grd").string());
  // "old" exists, so the replace question follows. "No" asks for a name again, and "old.grd" with
  // "Yes" is accepted.
  EXPECT_EQ(s.fileDialog(save).value(), (dir / "old.grd").string());
  EXPECT_NE(s.transcript().find("old.grd already exists.\nDo you want to replace it?\n[Yes] [No]: No"), std::string::npos);
  // Open: the file must exist.
  EXPECT_EQ(s.fileDialog(open).value(), (dir / "old.grd").string());
  EXPECT_NE(s.transcript().find("missing.grd\nFile not found.\nCheck the file name and try again."), std::string::npos);
  EXPECT_FALSE(s.failed());
  // A name with another extension keeps it; a folder is said to be one.
  std::ofstream(dir / "holes.csv") << "1,2,3\n";
  fs::create_directories(dir / "sub.txt");
  FileRequest text = open;
  text.defaultExt = "txt";
  ScriptChannel t("sub.txt\nholes.csv\n");
  // The ".csv" name keeps its own extension although "txt" is the default. "sub.txt" is refused
  // because it is a folder.
  EXPECT_EQ(t.fileDialog(text).value(), (dir / "holes.csv").string());
  EXPECT_NE(t.transcript().find("sub.txt\nis a folder. Type a file name."), std::string::npos) << t.transcript();
  EXPECT_FALSE(t.failed());
  fs::remove_all(dir);
}

TEST(ScriptChannel, DialogDirectivesBecomeEventsAndABadOneStopsTheRun) {
  DialogView v;
  v.id = 7;
  v.title = "Select Layers";
  ControlView list;
  list.id = 4;
  list.kind = ControlKind::ListBox;
  list.label = "Item";
  list.checkBoxes = true;
  list.items = {"0", "Walls"};
  v.controls.push_back(list);
  ScriptChannel s("check \"Item\" \"Walls\"\n\npress \"<< Pick Layer\"\n", "d.scr");
  DialogEvent e = s.dialogEvent(v);
  EXPECT_EQ(e.kind, DialogEvent::Kind::Check);
  EXPECT_EQ(e.items, std::vector<int>{1});
  EXPECT_EQ(s.dialogEvent(v).kind, DialogEvent::Kind::Abandon);
  EXPECT_EQ(s.failure(),
            "d.scr:3: No control \"<< Pick Layer\" in dialog \"Select Layers\". Its controls:\n  \"Item\" (list); "
            "the script stops.");
  // Opening the dialog writes a header line, and each directive is echoed with the dialog title in
  // brackets.
  EXPECT_EQ(s.transcript().rfind("\n[Dialog \"Select Layers\"]\n[Select Layers] check \"Item\" \"Walls\"\n", 0), 0u)
      << s.transcript();
}

}  // namespace
}  // namespace io
