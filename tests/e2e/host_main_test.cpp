// `vestrel [DRAWING ...] [--script FILE] [--save OUT]`, run as a person runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cad/drawing_file.h"
#include "support/run_vestrel.h"

namespace {

using test::Outcome;

Outcome vestrel(const test::TempDir& dir, const std::string& args) { return test::runVestrel(dir, args); }

// A plan with two lines on "Pillars" and one on "Gob".
std::string writePlan(const test::TempDir& dir) {
  cad::Drawing d;
  cad::Entity a(cad::LineData{{0, 0, 0}, {10, 0, 0}});
  a.layer = "Pillars";
  cad::Entity b(cad::LineData{{0, 5, 0}, {10, 5, 0}});
  b.layer = "Pillars";
  cad::Entity c(cad::LineData{{100, 100, 0}, {110, 100, 0}});
  c.layer = "Gob";
  d.add(a), d.add(b), d.add(c);
  std::string error;
  const std::string path = dir.file("plan.dxf");
  EXPECT_TRUE(cad::writeDrawingFile(d, path, error)) << error;
  return path;
}

TEST(HostMain, AScriptRunsOnTheDrawingAndSaveWritesTheResult) {
  test::TempDir dir;
  const std::string plan = writePlan(dir);
  dir.write("run.scr", "; erase what lies near the origin\nERASE\nw\n-1,-1\n11,6\n\nLAYER\nnew\nResults\n\n");
  Outcome r = vestrel(dir, plan + " --script " + dir.file("run.scr") + " --save " + dir.file("out.dxf"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\nCommand: ERASE\nSelect objects: w\nSpecify first corner: -1,-1\n"
                       "Specify opposite corner: 11,6\n2 found\nSelect objects: \nCommand: LAYER"),
            std::string::npos)
      << r.out;
  std::string error;
  std::unique_ptr<cad::Drawing> out = cad::readDrawingFile(dir.file("out.dxf"), error);
  ASSERT_TRUE(out) << error;
  EXPECT_EQ(out->entityCount(), 1u);
  EXPECT_TRUE(out->layers().contains("Results"));
}

TEST(HostMain, AScriptThatEndsWithAPromptOpenFailsNamingIt) {
  test::TempDir dir;
  dir.write("open.scr", "ERASE\nw\n0,0\n");
  Outcome r = vestrel(dir, "--script " + dir.file("open.scr") + " --save " + dir.file("out.dxf"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("the script ended while the prompt \"Specify opposite corner:\" (a corner point) was open"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("out.dxf")));
}

TEST(HostMain, BadStartsAreRefused) {
  test::TempDir dir;
  dir.write("quit.scr", "quit\n");
  EXPECT_EQ(vestrel(dir, dir.file("missing.dxf") + " --script " + dir.file("quit.scr")).status, 1);
  EXPECT_EQ(vestrel(dir, "--script " + dir.file("missing.scr")).status, 2);
  EXPECT_EQ(vestrel(dir, "--script " + dir.file("quit.scr")).status, 0);
  EXPECT_EQ(vestrel(dir, "nosuchsubcommand").status, 2);
}

}  // namespace
