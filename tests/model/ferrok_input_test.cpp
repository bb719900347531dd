/*
 * Checks writeFerrokInput, which turns a JSON model plus per-step seam grid text files into an
 * engine input file, by reading that file back with ReadInputFile. The fixture writes two step
 * files into a temp folder, and model() saves a JSON variant beside them and returns its path, so
 * each test edits baseModel() and then writes. The checks cover grid padding, unit conversions for
 * units 3 and units 1, the per-step character rows in the steps folder, refusals that write
 * nothing, and readSeamGridText on its own.
 */
#include "model/ferrok_input.h"

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/model_input.h"
#include "model/seam_grid_text.h"
#include "support/temp_dir.h"

namespace model {
namespace {

using nlohmann::json;

// Two steps of a 12 x 3 seam: pillars A, entries 1, gob S.
constexpr const char* kStep1 =
    "12,3,1000.000000,2000.000000\n"
    "AAAA1AAAA1AA\n"
    "AAAA1AAAA1AA\n"
    "111111111111\n";
// The same grid after mining: the first four columns of the two pillar rows turned to gob S, used
// as the second step.
constexpr const char* kStep2 =
    "12,3,1000.000000,2000.000000\n"
    "SSSS1AAAA1AA\n"
    "SSSS1AAAA1AA\n"
    "111111111111\n";

// A valid one-seam, two-step model whose numbers make conversions easy to trace: for example,
// modulus 20000 is read back as 2.0e10 under units 3, and element width 5 becomes 60 under units
// 1.
json baseModel() {
  return json::parse(R"({
    "title": "Test panel",
    "units": 3,
    "rock": {"poisson": 0.25, "modulus": 20000, "lamination_thickness": 10},
    "overburden_density": 0.025,
    "element_width": 5,
    "materials": [
      {"code": "A", "type": 2, "name": "solid coal", "parameters": [20, 0.008, 4, 0.03, 0.3]},
      {"code": "S", "type": 5, "name": "gob", "parameters": [5, 2000, 30, 1.0, 0.25]}
    ],
    "seams": [{"elevation": -250, "thickness": 2.5, "steps": ["step1.txt", "step2.txt"]}],
    "solver": {"over_relaxation": 1.5, "convergence": 1e-7, "max_iterations": 5000},
    "surface_effects": true,
    "boundary": {"north": 0, "east": 0, "south": 0, "west": 1}
  })");
}

class FerrokInputTest : public ::testing::Test {
 protected:
  // The step files are written before each test so the seam paths in baseModel resolve inside the
  // temp folder.
  FerrokInputTest() {
    dir.write("step1.txt", kStep1);
    dir.write("step2.txt", kStep2);
  }
  // Returns the written file's path, which is what writeFerrokInput takes.
  std::string model(const json& j) { return dir.write("model.json", j.dump(2)); }

  test::TempDir dir;
};

TEST_F(FerrokInputTest, WritesAnInputTheEngineReadsInConsistentUnits) {
  FerrokInput out;
  std::string error;
  const std::string inp = dir.file("model.inp");
  ASSERT_TRUE(writeFerrokInput(model(baseModel()), inp, out, error)) << error;
  // The 12 x 3 seam grid is padded to 20 x 10, and the note saying so is checked below.
  EXPECT_EQ(out.nx, 20);
  EXPECT_EQ(out.ny, 10);
  EXPECT_EQ(out.nSteps, 2);
  // The padding is said.
  bool padded = false;
  for (const std::string& n : out.notes) padded |= n.find("padded to 20 x 10") != std::string::npos;
  EXPECT_TRUE(padded);

  // Reading back through the engine's reader checks the file itself rather than the writer's
  // account of it.
  ReadResult<ModelInput> read = ReadInputFile(inp, dir.folder("steps"));
  ASSERT_TRUE(read) << read.error().describe();
  EXPECT_EQ(read->title, "Test panel");
  EXPECT_EQ(read->unitCode, 3);
  EXPECT_FLOAT_EQ(read->hostModulus, 2.0e10f);          // MPa to Pa
  EXPECT_FLOAT_EQ(read->density, 25000.0f);             // MPa/m to Pa/m
  EXPECT_FLOAT_EQ(read->materialParam[1][1], 2.0e7f);   // peak stress
  EXPECT_FLOAT_EQ(read->materialParam[1][2], 0.008f);   // peak strain stays
  EXPECT_FLOAT_EQ(read->materialParam[2][2], 2.0e9f);   // final modulus
  EXPECT_FLOAT_EQ(read->materialParam[2][4], 1.0f);     // gob height factor stays
  EXPECT_EQ(read->materialType[2], 5);
  EXPECT_FLOAT_EQ(read->seamX[1], 1000.0f);             // from the seam file
  EXPECT_FLOAT_EQ(read->seamZ[1], -250.0f);
  EXPECT_EQ(read->surfaceEffects, 1);
  EXPECT_EQ(read->boundary[3], 1);

  // Step 2, top row first: the file's rows under 7 padding rows, gob as
  // material 2 ('B'), padding columns solid coal.
  const std::string step2 = dir.read("steps/STEP2.CHR");
  std::vector<std::string> lines;
  // Splits on newlines; a last line without a trailing newline is not collected, so the count of
  // 10 also shows every row is ended.
  for (size_t a = 0, b; (b = step2.find('\n', a)) != std::string::npos; a = b + 1) lines.push_back(step2.substr(a, b - a));
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "AAAAAAAAAAAAAAAAAAAA");
  // The file's second row, with S written as B and eight columns of A padding to reach 20.
  EXPECT_EQ(lines[7], "BBBB1AAAA1AAAAAAAAAA");
  EXPECT_EQ(lines[9], "111111111111AAAAAAAA");
}

TEST_F(FerrokInputTest, FeetAreConvertedToInches) {
  json j = baseModel();
  j["units"] = 1;
  // Material parameters change along with the length unit so the values stay plausible; the checks
  // below look only at lengths, density and modulus.
  j["materials"][0]["parameters"] = {3000, 0.008, 600, 0.03, 0.3};
  j["materials"][1]["parameters"] = {700, 300000, 4000, 1.0, 0.25};
  j["rock"]["modulus"] = 3.0e6;
  j["overburden_density"] = 1.1;
  FerrokInput out;
  std::string error;
  ASSERT_TRUE(writeFerrokInput(model(j), dir.file("ft.inp"), out, error)) << error;
  ReadResult<ModelInput> read = ReadInputFile(dir.file("ft.inp"), dir.folder("steps"));
  ASSERT_TRUE(read);
  EXPECT_FLOAT_EQ(read->width, 60.0f);                  // 5 ft
  EXPECT_FLOAT_EQ(read->seamX[1], 12000.0f);
  EXPECT_FLOAT_EQ(read->thickness[1], 30.0f);
  EXPECT_FLOAT_EQ(read->density, 1.1f / 12);            // psi/ft to psi/in
  EXPECT_FLOAT_EQ(read->hostModulus, 3.0e6f);           // psi stays
}

// Every refusal names the field's JSON path (or the seam file and line);
// nothing is written.
TEST_F(FerrokInputTest, RefusalsNameTheFieldAndWriteNothing) {
  // Each file breaks one rule: row 3 is one character short, column 8 of row 3 holds the unknown
  // code Q, there are 10 columns instead of 12, or the x origin is 1005 instead of 1000.
  dir.write("short_row.txt", "12,3,1000,2000\nAAAA1AAAA1AA\nAAAA1AAAA1A\n111111111111\n");
  dir.write("unknown_code.txt", "12,3,1000,2000\nAAAA1AAAA1AA\nAAAA1AAQA1AA\n111111111111\n");
  dir.write("other_size.txt", "10,3,1000,2000\nAAAA1AAAA1\nAAAA1AAAA1\n1111111111\n");
  dir.write("other_origin.txt", "12,3,1005,2000\nAAAA1AAAA1AA\nAAAA1AAAA1AA\n111111111111\n");
  struct Case {
    const char* name;
    std::function<void(json&)> change;
    std::string expected;
  };
  // Each case changes one field of a good model; `expected` is matched as a substring of the
  // error, so some cases check only the start of the path.
  const std::vector<Case> cases = {
      {"missing", [](json& j) { j["rock"].erase("modulus"); }, "$.rock.modulus: is missing"},
      {"wrong type", [](json& j) { j["units"] = "3"; }, "$.units: must be a number, not a text"},
      {"unit range", [](json& j) { j["units"] = 4; }, "$.units: must be from 0 to 3"},
      {"misspelt", [](json& j) { j["surface_effect"] = true; }, "$.surface_effect: is not a field"},
      {"material type", [](json& j) { j["materials"][1]["type"] = 7; }, "$.materials[1].type: must be from 1 to 6"},
      {"code twice", [](json& j) { j["materials"][1]["code"] = "A"; }, "$.materials[1].code: 'A' is already"},
      {"too few parameters", [](json& j) { j["materials"][0]["parameters"] = {20, 0.008}; },
       "$.materials[0].parameters: a type 2 material"},
      {"zero strain", [](json& j) { j["materials"][0]["parameters"][1] = 0; }, "$.materials[0].parameters[1]"},
      {"no seams", [](json& j) { j["seams"] = json::array(); }, "$.seams: must hold 1 to 4 seams"},
      {"step missing", [](json& j) { j["seams"][0]["steps"][1] = "nowhere.txt"; },
       "$.seams[0].steps[1]: "},
      {"row length", [](json& j) { j["seams"][0]["steps"][1] = "short_row.txt"; }, "short_row.txt, line 3: a row must hold 12"},
      {"unknown code", [](json& j) { j["seams"][0]["steps"][1] = "unknown_code.txt"; },
       "unknown_code.txt, line 3: column 8 holds the code 'Q'"},
      {"sizes differ", [](json& j) { j["seams"][0]["steps"][1] = "other_size.txt"; },
       "$.seams[0].steps[1]: "},
      {"origins differ", [](json& j) { j["seams"][0]["steps"][1] = "other_origin.txt"; },
       "must share their origin"},
      {"steps per seam", [](json& j) { j["seams"].push_back({{"elevation", -220}, {"thickness", 2}, {"steps", {"step1.txt"}}}); },
       "$.seams[1].steps: every seam needs the same number of steps"},
  };
  for (const Case& c : cases) {
    json j = baseModel();
    c.change(j);
    FerrokInput out;
    std::string error;
    const std::string inp = dir.file("refused.inp");
    EXPECT_FALSE(writeFerrokInput(model(j), inp, out, error)) << c.name;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    // No output file is created at all, which is also what lets every case reuse one path.
    EXPECT_FALSE(std::filesystem::exists(inp)) << c.name;
  }
  FerrokInput out;
  std::string error;
  // Truncated JSON is refused before any field is looked at, and the error names the file.
  EXPECT_FALSE(writeFerrokInput(dir.write("bad.json", "{\"title\": "), dir.file("x.inp"), out, error));
  EXPECT_NE(error.find("bad.json: is not valid JSON"), std::string::npos) << error;
}

TEST(SeamGridTextTest, ReadsRowsTopFirstAndRefusesExtraRows) {
  test::TempDir dir;
  // CRLF endings and a blank trailing line are accepted; rows keep file order, top first.
  ReadResult<SeamGridText> g = readSeamGridText(dir.write("a.txt", "3,2,1.5,2.5\r\nAS1\r\nAAA\r\n\r\n"));
  ASSERT_TRUE(g) << g.error().describe();
  EXPECT_EQ(g->rows, (std::vector<std::string>{"AS1", "AAA"}));
  EXPECT_EQ(g->originX, 1.5);
  ReadResult<SeamGridText> extra = readSeamGridText(dir.write("b.txt", "3,1,0,0\nAAA\nAAA\n"));
  ASSERT_FALSE(extra);
  EXPECT_EQ(extra.error().describe(), dir.file("b.txt") + ", line 3: more rows than the 1 the first line gives");
  ReadResult<SeamGridText> header = readSeamGridText(dir.write("c.txt", "3;2\nAAA\n"));
  ASSERT_FALSE(header);
  EXPECT_EQ(header.error().line, 1u);
}

}  // namespace
}  // namespace model
