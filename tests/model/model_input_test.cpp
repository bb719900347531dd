/*
 * Tests the input file reader, the fixed-width format scanner, the unit system table and the
 * engine's matrix allocators. Most reader tests start from `validInp`, change one line of it,
 * write the text to a fresh temporary folder and read it through `test::readModel`. They then
 * compare the first message shown, the returned number and, for refused files, the error's file,
 * line and check code. Files that are accepted also write per-step code files, which some tests
 * read back to check layout. The last three tests call the scanner, unit and array functions
 * directly.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "model/format_scanner.h"
#include "model_fixture.h"

namespace {

using test::Inp;

Inp validInp(int steps = 1, int seams = 1) {
  Inp inp;
  inp.host = base::cformat("0.0, 1000000.0, 3.4641016, %d, 0", seams);
  inp.seams.clear();
  for (int s = 1; s <= seams; ++s) inp.seams.push_back(base::cformat("0, 0, %d, 1.0", -100 * s));
  inp.control = base::cformat("1.5, 1e-12, 20000, 1, %d, 0, 0, 0", steps);
  for (int k = 0; k < steps * seams; ++k) inp.codeBlocks.push_back(test::uniformBlock(10, 10, 'A'));
  return inp;
}

// One row of the reader table: a name for the trace, an edit to the valid input, the expected
// first message and the expected return number.
struct ReaderCase {
  const char* name;
  std::function<void(Inp&)> change;
  const char* message;  // first message shown; nullptr: accepted
  int rc;
};

// The returned number is the number of the check group that refused the file, and is 0 on
// acceptance. With one material, the file's lines are title 1, host 2, material count 3, material
// 4, grid 5, seam 6, control 7 and boundary 8. So for these cases the number matches the line that
// was edited.
TEST(ReadInputFile, ChecksEveryLineInOrder) {
  const ReaderCase cases[] = {
      {"valid 10 x 10", [](Inp&) {}, nullptr, 0},
      {"15 x 10", [](Inp& i) { i.grid = "1.0, 15, 10, 1.0"; }, "Fine mesh size must be divisible by 10 - RI5b\n", 5},
      {"10 x 15", [](Inp& i) { i.grid = "1.0, 10, 15, 1.0"; }, "Fine mesh size must be divisible by 10 - RI5b\n", 5},
      {"0 x 10", [](Inp& i) { i.grid = "1.0, 0, 10, 1.0"; }, "The number of X elements must be non-zero - RI5d\n", 5},
      {"10 x 0", [](Inp& i) { i.grid = "1.0, 10, 0, 1.0"; }, "The number of Y elements must be non-zero - RI5e\n", 5},
      {"negative count", [](Inp& i) { i.grid = "1.0, -10, 10, 1.0"; },
       "The number of X elements must be non-zero - RI5d\n", 5},
      {"zero width", [](Inp& i) { i.grid = "0.0, 10, 10, 1.0"; }, "Element width must be non-zero - RI5c\n", 5},
      {"huge mesh", [](Inp& i) { i.grid = "1.0, 100000, 100000, 1.0"; },
       "Error reading the general grid information - RI5a\n", 5},
      {"grid line short", [](Inp& i) { i.grid = "1.0, 10, 10"; }, "Error reading the general grid information - RI5a\n",
       5},
      {"host garbage", [](Inp& i) { i.host = "abc"; }, "Error reading the host properties - RI2a\n", 2},
      {"5 seams", [](Inp& i) { i.host = "0.0, 1000000.0, 3.4641016, 5, 0"; },
       "Can Only Specify up to 4 Different Seams - RI2b\n", 2},
      {"0 seams", [](Inp& i) { i.host = "0.0, 1000000.0, 3.4641016, 0, 0"; },
       "The Number of Seams Must be at Least 1 - RI2b\n", 2},
      {"unit 4", [](Inp& i) { i.host = "0.0, 1000000.0, 3.4641016, 1, 4"; },
       "Can Only Specify a Unit Number up to 4 - RI2c\n", 2},
      {"unit -1", [](Inp& i) { i.host = "0.0, 1000000.0, 3.4641016, 1, -1"; },
       "Unit Code Out of Range in Input File - PU1\n", 2},
      {"zero modulus", [](Inp& i) { i.host = "0.0, 0.0, 3.4641016, 1, 0"; },
       "The host modulus and lamination thickness must be positive and Poisson's ratio between -1 and 1 - RI2d\n", 2},
      {"0 materials", [](Inp& i) { i.materials.clear(); },
       "The Number of In Seam Materials Must Be Between 1 and 26 - RI3b\n", 3},
      {"27 materials", [](Inp& i) { i.materials.assign(27, "1, 1000.0, 0, 0, 0, 0"); },
       "The Number of In Seam Materials Must Be Between 1 and 26 - RI3b\n", 3},
      {"26 materials", [](Inp& i) { i.materials.assign(26, "1, 1000.0, 0, 0, 0, 0"); }, nullptr, 0},
      {"material short", [](Inp& i) { i.materials = {"1, 1000.0, 0, 0, 0"}; },
       "Error reading the in seam material properties - RI4a\n", 4},
      {"material type 7", [](Inp& i) { i.materials = {"7, 1000.0, 0, 0, 0, 0"}; },
       "The Material Type Number Must Be Between 1 and 6 - RI4b\n", 4},
      {"zero peak strain", [](Inp& i) { i.materials = {"2, 1000.0, 0.0, 200.0, 0.03, 0.25"}; },
       "Material 1: the Peak Strain must be non-zero - RI4c\n", 4},
      {"zero gob height", [](Inp& i) { i.materials = {"6, 1000.0, 0, 0.0, 0, 0"}; },
       "Material 1: the Gob Height Factor must be non-zero - RI4c\n", 4},
      {"no hardening span", [](Inp& i) { i.materials = {"5, 100.0, 100.0, 500.0, 1.0, 0.25"}; },
       "Material 1: the Final Modulus less the Initial Modulus must be non-zero - RI4c\n", 4},
      {"seam line short", [](Inp& i) { i.seams = {"0, 0, -100"}; },
       "Error reading the seam coordinate information - RI6\n", 6},
      {"zero thickness", [](Inp& i) { i.seams = {"0, 0, -100, 0"}; },
       "The thickness of seam 1 must be positive - RI6b\n", 6},
      {"control garbage", [](Inp& i) { i.control = "1.5, x"; }, "Error reading the program control parameters - RI7a\n",
       7},
      {"21 steps", [](Inp& i) { i.control = "1.5, 1e-12, 20000, 1, 21, 0, 0, 0"; },
       "The Number of Steps Must be Less Than 20 - RI7b\n", 7},
      {"20 steps",
       [](Inp& i) {
         i.control = "1.5, 1e-12, 20000, 1, 20, 0, 0, 0";
         // The code block count must follow the step count, so the single 'A' block is repeated
         // for all 20 steps.
         i.codeBlocks.assign(20, test::uniformBlock(10, 10, 'A'));
       },
       nullptr, 0},
      {"seam at the surface with surface effects",
       [](Inp& i) {
         // Seam depth 0 together with the sixth control field set to 1 is the combination the
         // reader refuses. A depth of 0 alone is not tested here.
         i.seams = {"0, 0, 0, 1.0"};
         i.control = "1.5, 1e-12, 20000, 1, 1, 1, 0, 0";
       },
       "Seam 1 lies at the surface datum; surface effects need it below - RI7c\n", 7},
      {"boundary short", [](Inp& i) { i.boundary = "1, 1, 1"; },
       "Error reading the boundary condition parameters - RI8a\n", 8},
      {"north 2", [](Inp& i) { i.boundary = "2, 1, 1, 1"; },
       "The Boundary Conditions must be either a '0' or a '1' - RI8b\n", 8},
      {"east 2", [](Inp& i) { i.boundary = "1, 2, 1, 1"; },
       "The Boundary Conditions must be either a '0' or a '1' - RI8b\n", 8},
      {"south 2", [](Inp& i) { i.boundary = "1, 1, 2, 1"; },
       "The Boundary Conditions must be either a '0' or a '1' - RI8b\n", 8},
      {"west 2", [](Inp& i) { i.boundary = "1, 1, 1, 2"; },
       "The Boundary Conditions must be either a '0' or a '1' - RI8b\n", 8},
      {"off-seam 10 x 12 total 100",
       [](Inp& i) {
         // The seventh control field set to 1 makes the reader expect the off-seam line that
         // `text()` writes after the boundary line.
         i.control = "1.5, 1e-12, 20000, 1, 1, 0, 1, 0";
         i.offSeam = "100, 1.0, 10, 12, 0, 0, -50";
       },
       "Inconsistent Data in the Offseam Input Line - RI9b\n", 9},
      {"off-seam line short",
       [](Inp& i) {
         i.control = "1.5, 1e-12, 20000, 1, 1, 0, 1, 0";
         i.offSeam = "100, 1.0, 10, 10";
       },
       "Error reading the off-seam grid details - RI9a\n", 9},
      {"off-seam plane in the seam",
       [](Inp& i) {
         i.control = "1.5, 1e-12, 20000, 1, 1, 0, 1, 0";
         // Depth -100 is the seam's own depth.
         i.offSeam = "100, 1.0, 10, 10, 0, 0, -100";
       },
       "The off-seam plane lies at the level of seam 1 or its image - RI9c\n", 9},
      // Values that cannot mean anything are refused before any work.
      {"inf modulus", [](Inp& i) { i.host = "0.0, inf, 3.4641016, 1, 0"; },
       "The Host Properties must be Finite Numbers - RI2e\n", 2},
      {"nan lamination", [](Inp& i) { i.host = "0.0, 1000000.0, nan, 1, 0"; },
       "The Host Properties must be Finite Numbers - RI2e\n", 2},
      {"nan material parameter", [](Inp& i) { i.materials = {"1, nan, 0, 0, 0, 0"}; },
       "Material 1: the parameters must be finite numbers - RI4d\n", 4},
      {"inf density", [](Inp& i) { i.grid = "1.0, 10, 10, inf"; },
       "The Element Width and Overburden Density must be Finite Numbers - RI5f\n", 5},
      {"nan width", [](Inp& i) { i.grid = "nan, 10, 10, 1.0"; },
       "The Element Width and Overburden Density must be Finite Numbers - RI5f\n", 5},
      {"nan seam z", [](Inp& i) { i.seams = {"0, 0, nan, 1.0"}; },
       "The Coordinates and Thickness of Seam 1 must be Finite Numbers - RI6d\n", 6},
      {"inf seam x", [](Inp& i) { i.seams = {"-inf, 0, -100, 1.0"}; },
       "The Coordinates and Thickness of Seam 1 must be Finite Numbers - RI6d\n", 6},
      {"omega 0", [](Inp& i) { i.control = "0.0, 1e-12, 20000, 1, 1, 0, 0, 0"; },
       "The Over-Relaxation Factor must be Between 0 and 2 - RI7d\n", 7},
      {"omega 2", [](Inp& i) { i.control = "2.0, 1e-12, 20000, 1, 1, 0, 0, 0"; },
       "The Over-Relaxation Factor must be Between 0 and 2 - RI7d\n", 7},
      {"omega nan", [](Inp& i) { i.control = "nan, 1e-12, 20000, 1, 1, 0, 0, 0"; },
       "The Over-Relaxation Factor must be Between 0 and 2 - RI7d\n", 7},
      {"nan criterion", [](Inp& i) { i.control = "1.5, nan, 20000, 1, 1, 0, 0, 0"; },
       "The Convergence Criterion must be a Finite Number - RI7e\n", 7},
      {"no sweeps", [](Inp& i) { i.control = "1.5, 1e-12, 0, 1, 1, 0, 0, 0"; },
       "The Maximum Number of Iterations must be at Least 1 - RI7f\n", 7},
      {"negative sweeps", [](Inp& i) { i.control = "1.5, 1e-12, -5, 1, 1, 0, 0, 0"; },
       "The Maximum Number of Iterations must be at Least 1 - RI7f\n", 7},
      {"nan off-seam z",
       [](Inp& i) {
         // The off-seam line must be switched on again, or the nan depth would never be read.
         i.control = "1.5, 1e-12, 20000, 1, 1, 0, 1, 0";
         i.offSeam = "100, 1.0, 10, 10, 0, 0, nan";
       },
       "The Off-Seam Grid Details must be Finite Numbers - RI9d\n", 9},
      {"codes short", [](Inp& i) { i.codeBlocks[0].resize(50); }, "Error reading the fine mesh codes - RI10b\n", 10},
  };
  // Each case gets its own folder, feedback and loaded model, so no files or messages carry over
  // from an earlier case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Inp inp = validInp();
    c.change(inp);
    test::TempDir dir;
    test::RecordingEngineFeedback fb;
    test::Loaded m;
    EXPECT_EQ(test::readModel(m, dir, "case", inp.text(), fb), c.rc);
    // A refused file must leave `m.model` empty as well as showing its message.
    if (c.message) {
      ASSERT_FALSE(fb.messages.empty());
      EXPECT_EQ(fb.messages.front(), c.message);
      EXPECT_FALSE(m.model);
    } else {
      // The streamed `front()` is only evaluated when the expectation fails, which is when the
      // list has at least one message.
      EXPECT_TRUE(fb.messages.empty()) << fb.messages.front();
    }
  }
}

TEST(ReadInputFile, MissingOrEmptyFile) {
  test::TempDir dir;
  const auto missing = model::ReadInputFile(dir.file("none.inp"), dir.path());
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message, "Error in Opening Input File - RI1a\n");
  EXPECT_EQ(missing.error().number, 1);
  EXPECT_EQ(missing.error().line, 0u);
  const auto empty = model::ReadInputFile(dir.write("empty.inp", ""), dir.path());
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error().message, "Error in Reading Title - RI1a\n");
}

// Refusals carry the file path, a 1-based line number, the check code and the group number.
// `describe()` must begin with the path followed by ", line ".
TEST(ReadInputFile, ErrorNamesTheFileTheLineAndTheCheck) {
  struct Case {
    const char* name;
    std::function<void(Inp&)> change;
    std::size_t line;
    const char* code;
    int number;
  };
  const Case cases[] = {
      {"mesh not divisible", [](Inp& i) { i.grid = "1.0, 15, 10, 1.0"; }, 5, "RI5b", 5},
      {"host line", [](Inp& i) { i.host = "abc"; }, 2, "RI2a", 2},
      {"second seam line", [](Inp& i) { i.seams.push_back("0, 0"); }, 7, "RI6", 6},
      // The third code row of the only block (line 11) is short.
      {"short code row", [](Inp& i) { i.codeBlocks[0] = test::uniformBlock(10, 2, 'A') + "A A\n"; }, 11, "RI10b", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Inp inp = validInp();
    c.change(inp);
    if (inp.seams.size() == 2) inp.host = "0.0, 1000000.0, 3.4641016, 2, 0";
    test::TempDir dir;
    const std::string path = dir.write("case.inp", inp.text());
    const auto r = model::ReadInputFile(path, dir.path());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().file, path);
    EXPECT_EQ(r.error().line, c.line);
    EXPECT_EQ(r.error().code, c.code);
    EXPECT_EQ(r.error().number, c.number);
    EXPECT_EQ(r.error().describe().rfind(path + ", line ", 0), 0u) << r.error().describe();
  }
}

// A 100-character title is cut to its first 79 characters.
TEST(ReadInputFile, KeepsSeventyNineCharactersOfTheTitle) {
  Inp inp = validInp();
  inp.title = std::string(100, 'T');
  test::TempDir dir;
  test::RecordingEngineFeedback fb;
  test::Loaded m;
  ASSERT_EQ(test::readModel(m, dir, "long", inp.text(), fb), 0);
  EXPECT_EQ(m->input().title, std::string(79, 'T'));
}

// Blocks go step by step, with the seams of each step inside it, so index 3 of (2, 2) is step 2,
// seam 2. Each STEP file holds 10 rows per seam, 20 rows in all. Codes are run together with no
// spaces, 10 characters per row.
TEST(ReadInputFile, WritesOneCodeFilePerStepWithEverySeam) {
  Inp inp = validInp(2, 2);
  inp.codeBlocks[3] = test::codeBlock(10, 10, [](int x, int y) { return x == 3 && y == 10 ? '1' : 'A'; });
  test::TempDir dir;
  test::RecordingEngineFeedback fb;
  test::Loaded m;
  ASSERT_EQ(test::readModel(m, dir, "two", inp.text(), fb), 0);
  for (const char* name : {"STEP1.CHR", "STEP2.CHR"}) {
    const auto rows = test::lines(dir.read(name));
    ASSERT_EQ(rows.size(), 20u) << name;
    for (const auto& r : rows) EXPECT_EQ(r.size(), 10u);
  }
  // Step 2, seam 2, top row (y = 10) holds the open element at x = 3.
  EXPECT_EQ(test::lines(dir.read("STEP2.CHR"))[10], "AA1AAAAAAA");
}

// A step file that cannot be written names the file and the system's reason
// before the check's own message, whose code stays last.
TEST(ReadInputFile, AStepFileThatCannotBeWrittenSaysWhich) {
  test::TempDir dir;
  // A folder with the second step file's name stops the reader from writing that file.
  std::filesystem::create_directory(dir.file("STEP2.CHR"));  // a folder in the way
  const auto r = model::ReadInputFile(dir.write("two.inp", validInp(2, 2).text()), dir.path());
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().code, "RI10c");
  // The system's text "Is a directory" comes from the platform's error description for this case.
  EXPECT_EQ(r.error().message, "cannot write " + dir.file("STEP2.CHR") +
                                   ": Is a directory\nError writing the fine mesh codes - RI10c\n");
}

// The same codes laid out as spaced rows, one per line, and all run together must give
// byte-identical STEP1.CHR files. This shows the reader skips spaces and newlines between codes. A
// second material is added so the 'B' codes are in range.
TEST(ReadInputFile, CodesOnePerLineOrRunTogetherReadTheSame) {
  Inp spaced = validInp();
  // (x + y) % 5 cycles through A, B, A, B, 1 along each row and column.
  spaced.codeBlocks[0] = test::codeBlock(10, 10, [](int x, int y) { return "ABAB1"[(x + y) % 5]; });
  spaced.materials = {"1, 1000.0, 0, 0, 0, 0", "1, 2000.0, 0, 0, 0, 0"};
  Inp perLine = spaced, runTogether = spaced;
  perLine.codeBlocks[0].clear();
  runTogether.codeBlocks[0].clear();
  for (char c : spaced.codeBlocks[0])
    if (c != ' ' && c != '\n') {
      perLine.codeBlocks[0] += std::string(1, c) + "\n";
      runTogether.codeBlocks[0] += c;
    }
  std::string files[3];
  const Inp* inps[3] = {&spaced, &perLine, &runTogether};
  for (int i = 0; i < 3; ++i) {
    test::TempDir dir;
    test::RecordingEngineFeedback fb;
    test::Loaded m;
    ASSERT_EQ(test::readModel(m, dir, "codes", inps[i]->text(), fb), 0) << i;
    files[i] = dir.read("STEP1.CHR");
  }
  EXPECT_EQ(files[0], files[1]);
  EXPECT_EQ(files[0], files[2]);
}

TEST(FormatScanner, FieldsWidthsAndSeparators) {
  int a = 0, b = 0;
  float f = 0;
  model::FormatScanner s("  12,3.5   ,\n 7");
  // %3i skips the two leading spaces and reads "12". "3.5" is followed by spaces before its comma,
  // but the format's comma must come right after the field. The scan stops there with two fields
  // read.
  EXPECT_EQ(s.scan("%3i, %12f, %3i\n", &a, &f, &b), 2);  // the comma must follow the field directly
  // A number longer than its field runs into the next one: refused, not
  // split ("100" and "0", or a height of thirteen characters in two).
  model::FormatScanner t("1000, 5");
  // The first field reads "100", and the fourth digit then meets the comma's place. The whole scan
  // returns 0, not 1.
  EXPECT_EQ(t.scan("%3i, %3i", &a, &b), 0);
  double h1 = 0, h2 = 0;
  model::FormatScanner v("123456.000000\n7.5\n");
  // "123456.000000" is 13 characters, one more than the width of 12, so the first field is
  // refused.
  EXPECT_EQ(v.scan("%12lf\n%12lf\n", &h1, &h2), 0);
  model::FormatScanner w("123456.000000\n-12345.500000\n");
  EXPECT_EQ(w.scan("%lf\n%lf\n", &h1, &h2), 2);
  EXPECT_EQ(h1, 123456.0);
  EXPECT_EQ(h2, -12345.5);
  model::FormatScanner x("100, 5");
  // Exactly three digits fit the width, so both fields are read.
  EXPECT_EQ(x.scan("%3i, %3i", &a, &b), 2);
  model::FormatScanner u("12,3.5, \n\n  7\nnext");
  // Whitespace in the format matches any run of spaces and blank lines in the input, so "7" is
  // found two lines further on. The trailing newline is consumed, which leaves `line()` at "next".
  EXPECT_EQ(u.scan("%3i, %12f, %3i\n", &a, &f, &b), 3);
  EXPECT_EQ(b, 7);
  std::string_view rest;
  ASSERT_TRUE(u.line(rest));
  EXPECT_EQ(rest, "next");
}

TEST(UnitSystem, LabelsAndFactors) {
  const struct {
    int code;
    const char* length;
    const char* stress;
    double lf, sf;
  } rows[] = {{0, "in", "psi", 1, 1}, {1, "ft", "psi", 1.0 / 12, 1}, {2, "m", "Pa", 1, 1}, {3, "m", "MPa", 1, 1e-6}};
  // After the loop, `u` holds the last code applied, code 3 (m and MPa), which is what the
  // `seamUnitsLine` check below relies on.
  model::UnitSystem u;
  for (const auto& r : rows) {
    ASSERT_TRUE(model::SetUnitSystem(r.code, u));
    EXPECT_EQ(u.lengthLabel, r.length);
    EXPECT_EQ(u.stressLabel, r.stress);
    model::ModelInput in;
    in.unitCode = r.code;
    model::CModelDat m(in);
    double lf = 0, sf = 0;
    // These are factors from the input units to the result units. For example, feet give a length
    // factor of 1/12 and MPa gives a stress factor of 1e-6.
    ASSERT_EQ(m.ConvertResultUnits(lf, sf), 0);
    EXPECT_DOUBLE_EQ(lf, r.lf);
    EXPECT_DOUBLE_EQ(sf, r.sf);
  }
  EXPECT_EQ(u.seamUnitsLine, base::cformat("%3d,%25s,%25s,%25s,%25s,%25s\n", 5, "m", "MPa", "MPa", "MPa", "MPa"));
  // Only codes 0 through 3 are accepted. The neighbours just outside that range, -1 and 4, are
  // both refused.
  EXPECT_FALSE(model::SetUnitSystem(-1, u));
  EXPECT_FALSE(model::SetUnitSystem(4, u));
  model::ModelInput bad;
  bad.unitCode = 7;
  model::CModelDat m(bad);
  test::RecordingEngineFeedback fb;
  m.SetFeedback(&fb);
  double lf, sf;
  // The engine itself also rejects an out-of-range code: it returns 1 and shows PU1 through the
  // feedback set on it.
  EXPECT_EQ(m.ConvertResultUnits(lf, sf), 1);
  EXPECT_EQ(fb.messages.back(), "Unit Code Out of Range in Input File - PU1\n");
}

TEST(EngineArrays, BoundsAndRefusals) {
  test::RecordingEngineFeedback fb;
  model::Matrix<double> m;
  // Both bounds are inclusive, so rows 0..3 and columns 0..2 can be indexed. The two writes below
  // use both corners.
  ASSERT_TRUE(model::dmatrix(m, 0, 3, 0, 2, fb));
  m(3, 2) = 5;
  m(0, 0) = 1;
  EXPECT_EQ(m(3, 2), 5);
  // The first entry is printed in a 13-character %lg field.
  EXPECT_EQ(model::dprintmat2(m).substr(0, 13), base::cformat("%13.7lg", 1.0));
  model::Matrix<double> wide;
  ASSERT_TRUE(model::dmatrix(wide, 1, 2, 1, 7, fb));
  // A 7-column matrix is refused as text instead of being printed.
  EXPECT_EQ(model::dprintmat2(wide), "too many columns for dprintmat2()");
  model::Cube<char> c;
  // 4 x 2^20 x 2^20 one-byte cells is 2^42 bytes, so allocation fails. The failure reports two
  // messages in order, the last being the exit notice.
  EXPECT_FALSE(model::ccubix(c, 1, 4, 1, 1 << 20, 1, 1 << 20, fb));
  EXPECT_EQ(fb.messages,
            (std::vector<std::string>{"allocation failure 1 in ccubix()", "...now exiting to the system...\n"}));
}

}  // namespace
