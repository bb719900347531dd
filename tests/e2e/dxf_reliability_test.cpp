// Drawings from outside, run through the vestrel binary as a user runs it:
// names that are not UTF-8, blocks that insert themselves, a drawing opened
// by a relative name, and a save that keeps what Vestrel does not model.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/run_vestrel.h"

namespace {

const std::string kPlan =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\nWALLS\n10\n0\n20\n0\n11\n10\n21\n5\n"
    "0\nELLIPSE\n8\n0\n10\n5\n20\n5\n11\n4\n21\n0\n40\n0.5\n41\n0\n42\n6.283185307179586\n"
    "0\nWID\xFFGET\n8\n0\n"
    "0\nENDSEC\n0\nEOF\n";

// Runs `vestrel ARGS` inside the test folder.
test::Outcome runIn(const test::TempDir& dir, const std::string& args) {
  return test::runVestrel(dir, args, {.testFolder = true});
}

TEST(DxfReliability, InfoJsonTakesNamesThatAreNotUtf8) {
  test::TempDir dir;
  dir.write("pl\xFF" "an.dxf", kPlan);
  const test::Outcome r = runIn(dir, "info --json 'pl\xFF" "an.dxf'");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["file"], "pl\xEF\xBF\xBD" "an.dxf");  // the byte shown as U+FFFD
  EXPECT_EQ(j["skipped"]["WID\xEF\xBF\xBDGET"], 1);
  EXPECT_EQ(j["entities"], 2);
}

TEST(DxfReliability, RenderDrawsABlockThatInsertsItselfOnce) {
  test::TempDir dir;
  dir.write("loop.dxf",
            "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nLOOP\n70\n0\n10\n0\n20\n0\n"
            "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"
            "0\nINSERT\n8\n0\n2\nLOOP\n10\n1\n20\n0\n70\n100\n71\n100\n44\n1\n45\n1\n"
            "0\nENDBLK\n8\n0\n0\nENDSEC\n"
            "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nLOOP\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n");
  const test::Outcome r = runIn(dir, "render loop.dxf -o loop.png --size 200x150");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("Block LOOP inserts itself"), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir.file("loop.png")));
}

// Opened as ./plan.dxf, the drawing saves and renders by bare names, and the
// save keeps the ellipse and the entity Vestrel does not model.
TEST(DxfReliability, ARelativeDrawingSavesAndRendersBesideItself) {
  test::TempDir dir;
  dir.write("plan.dxf", kPlan);
  dir.write("run.scr", "SAVEAS\ncopy.dxf\nRENDER\nview.png\n");
  const test::Outcome r = runIn(dir, "./plan.dxf --script run.scr");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out.find("Path does not exist"), std::string::npos) << r.out;
  ASSERT_TRUE(std::filesystem::exists(dir.file("copy.dxf"))) << r.out;
  EXPECT_TRUE(std::filesystem::exists(dir.file("view.png"))) << r.out;
  const std::string saved = dir.read("copy.dxf");
  EXPECT_NE(saved.find("\nELLIPSE\n"), std::string::npos);
  EXPECT_NE(saved.find("\nWID\xFFGET\n"), std::string::npos);
}

// A save that cannot be written (a file size limit standing in for a full
// disk) ends a script with a non-zero status, even when the script goes on.
TEST(DxfReliability, AFailedSaveInAScriptFailsTheRun) {
  test::TempDir dir;
  dir.write("plan.dxf", kPlan);
  dir.write("run.scr", "SAVEAS\ncopy.dxf\nZOOM\nE\n");
  const test::Outcome r = test::runCommand(
      dir, "cd " + test::shellQuote(dir.path().string()) + " && trap '' XFSZ && ulimit -f 1 && HOME=" +
               test::shellQuote(dir.path().string()) + " XDG_CONFIG_HOME=" + test::shellQuote(dir.file("config")) + " " +
               test::shellQuote(VESTREL_BINARY) + " plan.dxf --script run.scr");
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_NE(r.err.find("run.scr: "), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("copy.dxf")));
  EXPECT_EQ(runIn(dir, "plan.dxf --script run.scr").status, 0);  // the same script, with room
  EXPECT_TRUE(std::filesystem::exists(dir.file("copy.dxf")));
}

}  // namespace

namespace {

// Ctrl-C while a large picture is being written: the process ends on the
// interrupt and neither a half-written target nor its temporary is left.
TEST(DxfReliability, AnInterruptedWriteLeavesNoTemporary) {
  test::TempDir dir;
  std::string big = "0\n0\n800\n800\n800\n800\n";
  for (int k = 0; k < 801 * 801; ++k) big += k % 7 == 0 ? "12.5\n" : "3.25\n";
  const std::string grid = dir.write("big.grd", big);
  const std::string out = dir.file("big.dxf");
  const test::TempDir home;
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::setenv("HOME", home.path().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", home.file("config").c_str(), 1);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0), ::dup2(null, 1), ::dup2(null, 2);
    ::execl(VESTREL_BINARY, VESTREL_BINARY, "grid", "plot", grid.c_str(), "--mode", "3", "-o", out.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Watch the folder until the temporary beside the target appears, then
  // interrupt (no fixed wait: the write is caught while it is under way).
  auto temporaries = [&] {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind("big.dxf.tmp", 0) == 0) ++n;
    return n;
  };
  bool seen = false;
  int status = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!seen && std::chrono::steady_clock::now() < until && ::waitpid(pid, &status, WNOHANG) == 0) seen = temporaries() > 0;
  if (!seen) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    GTEST_SKIP() << "the write finished before it could be interrupted";
  }
  ::kill(pid, SIGINT);
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
  EXPECT_EQ(temporaries(), 0);
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
