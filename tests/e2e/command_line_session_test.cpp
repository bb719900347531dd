// The host's command line as a CAD user meets it: at a terminal (the binary
// under a pseudo-terminal, keys sent and the screen read back), UNDO of a
// big grid plot, --version and the nearest names for a slip.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "grid/my_grid.h"
#include "support/recording_feedback.h"
#include "support/run_vestrel.h"

namespace {

using test::Outcome;

// vestrel under a pseudo-terminal: keys go in, what the terminal shows comes
// back. Every wait reads until the expected text shows, or fails after a
// time limit; nothing sleeps.
class Terminal {
 public:
  Terminal(const test::TempDir& dir, const test::TempDir& home) {
    struct winsize size {};
    size.ws_row = 40;
    size.ws_col = 120;
    pid_ = ::forkpty(&fd_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
      // As a terminal starts a program: no signal blocked or ignored (a test
      // runner may block SIGINT for its children).
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      ::signal(SIGINT, SIG_DFL);
      ::setenv("XDG_CONFIG_HOME", home.file("config").c_str(), 1);
      ::setenv("XDG_STATE_HOME", home.file("state").c_str(), 1);
      ::setenv("HOME", home.path().c_str(), 1);
      ::setenv("TERM", "xterm", 1);
      ::execl(VESTREL_BINARY, VESTREL_BINARY, static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~Terminal() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) ::close(fd_);
  }

  bool started() const { return pid_ > 0; }
  void send(const std::string& keys) { ASSERT_EQ(::write(fd_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }

  // Reads until `text` shows after what earlier waits consumed; answers
  // what was read up to and including it ("" after the time limit).
  std::string waitFor(const std::string& text, int seconds = 60) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
      if (const size_t at = screen_.find(text, seen_); at != std::string::npos) {
        std::string got = screen_.substr(seen_, at + text.size() - seen_);
        seen_ = at + text.size();
        return got;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        ADD_FAILURE() << "waited for \"" << text << "\"; the terminal shows:\n" << screen_.substr(seen_);
        return {};
      }
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buf[4096];
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n <= 0) {
        ADD_FAILURE() << "the terminal closed waiting for \"" << text << "\":\n" << screen_.substr(seen_);
        return {};
      }
      screen_.append(buf, static_cast<size_t>(n));
    }
  }
  // Waits for the process to end (reading what it still shows, so that it is
  // never blocked writing); answers its exit status, -2 after a minute.
  int exitStatus() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      pollfd p{fd_, POLLIN, 0};
      char buf[4096];
      if (::poll(&p, 1, 1000) <= 0) continue;
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n > 0) {
        screen_.append(buf, static_cast<size_t>(n));
        continue;
      }
      // The terminal is closed: the process is ending.
      if (::waitpid(pid_, &status, 0) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
    }
    return -2;
  }
  const std::string& screen() const { return screen_; }

 private:
  int fd_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  std::string screen_;
  size_t seen_ = 0;
};

TEST(TerminalSession, HistoryCompletionCancelAndCtrlDAsACadUserExpects) {
  test::TempDir dir, home;
  Terminal t(dir, home);
  ASSERT_TRUE(t.started());
  EXPECT_NE(t.waitFor("Command: ").find("HELP lists the commands"), std::string::npos);  // the banner

  t.send("POINT\r");
  t.waitFor("Specify a point: ");
  t.send("1,1\r");
  t.waitFor("Command: ");
  // Up twice recalls POINT (the answer 1,1 came after it); Enter runs it.
  t.send("\x1b[A\x1b[A\r");
  t.waitFor("Specify a point: ");
  t.send("2,2\r");
  t.waitFor("Command: ");

  // Tab completes a command name, and a layer name at a layer prompt.
  t.send("REC\t\r");
  t.waitFor("Specify first corner point: ");
  // Esc cancels the prompt; nothing of it is echoed.
  t.send("\x1b");
  std::string shown = t.waitFor("Command: ");
  EXPECT_NE(shown.find("*Cancel*"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("^["), std::string::npos) << shown;
  const std::string options = "LOck/Unlock]: ";
  t.send("LAYER\r");
  t.waitFor(options);
  t.send("new\r");
  t.waitFor("new layer(s): ");
  t.send("Pillars\r");
  t.waitFor(options);
  t.send("s\r");
  t.waitFor("make current: ");
  t.send("Pil\t\r");
  t.waitFor(options);
  t.send("\r");
  t.waitFor("Command: ");
  t.send("GETVAR\r");
  t.waitFor("variable name or [?]: ");
  t.send("clayer\r");
  EXPECT_NE(t.waitFor("Command: ").find("CLAYER = \"Pillars\""), std::string::npos);

  // Ctrl-C at an empty prompt: *Cancel* and a new prompt, not a command.
  t.send("\x03");
  shown = t.waitFor("Command: ");
  EXPECT_NE(shown.find("*Cancel*"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Unknown command"), std::string::npos) << shown;

  // Ctrl-D with a changed drawing asks as QUIT does; Cancel goes back.
  t.send("\x04");
  t.waitFor("[Yes] [No] [Cancel]: ");
  t.send("Cancel\r");
  t.waitFor("Command: ");
  t.send("\x04");
  t.waitFor("[Yes] [No] [Cancel]: ");
  t.send("No\r");
  EXPECT_EQ(t.exitStatus(), 0) << t.screen();

  // The history outlives the session.
  const std::string history = home.read("state/vestrel/history");
  EXPECT_NE(history.find("POINT"), std::string::npos) << history;
}

// A grid of n x n cells with values rising across it.
std::string writeGrid(const test::TempDir& dir, int n) {
  test::RecordingFeedback quiet;
  grid::myGrid g;
  g.SetOrigin(1000, 2000, 0);
  g.SetUp(n, n, 2, 2, 0);
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j) g.SetValue(i, j, i + j * 0.5 + std::sin(i * 0.1));
  const std::string file = dir.file("big.grd");
  EXPECT_TRUE(g.SaveGrd(file));
  return file;
}

TEST(CommandLineSession, UndoOfABigGridPlotLeavesTheDrawingAsItWas) {
  test::TempDir dir;
  const std::string grd = writeGrid(dir, 500);
  const std::string before = dir.file("before.dxf"), after = dir.file("after.dxf"), redone = dir.file("redone.dxf");
  dir.write("plot.scr", "line\n0,0\n100,50\n\nsaveas\n" + before +
                            "\ntorv_gridUtility\npress \"Select File ...\"\n" + grd +
                            "\npress \"< Plot\"\n\n\nok\nu\nsaveas\n" + after + "\nredo\nsaveas\n" + redone + "\n");
  Outcome r = test::runVestrel(dir, "--script " + dir.file("plot.scr"));
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("Undone: TORV_GRIDUTILITY"), std::string::npos) << r.out;
  const std::string a = dir.read("before.dxf"), b = dir.read("after.dxf");
  ASSERT_FALSE(a.empty());
  EXPECT_TRUE(a == b) << "the drawing saved after UNDO differs from the one saved before the plot";
  EXPECT_GT(dir.read("redone.dxf").size(), a.size() + 250000u * 50);  // REDO brings the 250,000 cells back
}

TEST(CommandLineSession, VersionAndTheNearestNamesForASlip) {
  test::TempDir dir;
  Outcome v = test::runVestrel(dir, "--version");
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.out.rfind("vestrel ", 0), 0u) << v.out;

  Outcome sub = test::runVestrel(dir, "gird info x.grd");
  EXPECT_EQ(sub.status, 2);
  EXPECT_NE(sub.err.find("unknown command \"gird\". Did you mean grid?"), std::string::npos) << sub.err;

  Outcome opt = test::runVestrel(dir, "render plan.dxf -o p.png --sise 10x10");
  EXPECT_NE(opt.status, 0);
  EXPECT_NE(opt.err.find("did you mean --size?"), std::string::npos) << opt.err;

  Outcome help = test::runVestrel(dir, "render --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("At \"Command:\": the current view"), std::string::npos) << help.out;  // HELP RENDER's text
}

}  // namespace
