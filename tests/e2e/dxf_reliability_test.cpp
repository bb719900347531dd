// Drawings from outside, run through the vestrel binary as a user runs it:
// names that are not UTF-8, blocks that insert themselves, a drawing opened
// by a relative name, and a save that keeps what Vestrel does not model.
#include <gtest/gtest.h>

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

}  // namespace
