// `vestrel grid info|export`, run as a user runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_vestrel.h"

namespace {

using test::Outcome;

// Same default wrapper as the DXF tests; paths come from dir.write and dir.file.
Outcome vestrel(const test::TempDir& dir, const std::string& args) { return test::runVestrel(dir, args); }

// 3 x 2 cells of 2 x 2 at (10, 20); one cell without data.
const char* const kGrd =
    "20\n10\n24\n16\n3\n2\n"
    "1\n2\n3\n0\n"
    "4\nN\n6\n0\n"
    "0\n0\n0\n0\n"
    "Pillar stress\nTORV Stability Application";

// The five data cells are 1, 2, 3, 4 and 6. Their mean is 16 / 5 = 3.2. Squared deviations sum to
// 14.8, and 14.8 / 5 = 2.96, whose root is 1.720465, so the deviation is taken over the
// population, not the sample.
TEST(GridCommand, Info) {
  test::TempDir dir;
  const std::string f = dir.write("p.grd", kGrd);
  Outcome r = vestrel(dir, "grid info " + f);
  EXPECT_EQ(r.status, 0) << r.err;
  // The cell without data is counted and left out of every figure.
  EXPECT_EQ(r.out,
            "Pillar stress\nGrid origin: 10.000000, 20.000000\nCells: 3 in X by 2 in Y, 2.000000 x 2.000000 drawing "
            "units wide\nCells with data: 5 of 6 (1 cell without data, left out of the figures below)\n"
            "Mean: 3.200000\nStandard deviation: 1.720465\nMinimum: 1.000000 (1 cell)\nMaximum: 6.000000 (1 cell)\n");
  // With --unit Pa, 6 Pa is 0.000006 MPa, shown to three decimals as 0.000.
  r = vestrel(dir, "grid info " + f + " --unit Pa");
  EXPECT_NE(r.out.find("Maximum: 6.000000 Pa (0.000 MPa) (1 cell)"), std::string::npos) << r.out;

  // Seam result files go through the topography reader, in any case of the
  // extension; so do topography files and grids named in capitals.
  for (const char* name : {"seam.f2", "SEAM.F1", "hill.TOP"}) {
    // The values 1, 1, 3 and 3 give mean 2, population deviation 1, and a minimum of 1 held by 2
    // cells. The same result is expected for each name, whatever the case of its extension.
    const std::string top = dir.write(name, "4,1,2,2,0,0,0\n1\n1\n3\n3\n");
    r = vestrel(dir, "grid info " + top);
    EXPECT_EQ(r.status, 0) << name << ": " << r.err;
    EXPECT_NE(r.out.find("Cells with data: 4 of 4\nMean: 2.000000\nStandard deviation: 1.000000\n"), std::string::npos)
        << name << ": " << r.out;
    EXPECT_NE(r.out.find("Minimum: 1.000000 (2 cells)"), std::string::npos) << r.out;
  }
  // A .GRD extension in capitals still goes through the grid reader.
  r = vestrel(dir, "grid info " + dir.write("B.GRD", kGrd));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Cells with data: 5 of 6"), std::string::npos) << r.out;
}

TEST(GridCommand, UnreadableFilesFail) {
  test::TempDir dir;
  struct Case {
    std::string file, err;
  } cases[] = {
      {dir.write("short.grd", "1\n2\n3\n"), "short.grd: Error in reading fourth line!\n"},
      {dir.write("big.top", "1,9000,1,3000,3,0,0,0\n"), "big.top: bad grid definition -- 3!\n"},
      {dir.write("cut.grd", "0\n0\n2\n2\n2\n2\n1\n"), "cut.grd: the file ends before all its values\n"},
      {dir.write("notes.txt", "x"), "notes.txt: Unknown grid file !\n"},
      {dir.write("flat.grd", "0\n10\n10\n10\n2\n2\n1\n2\n3\n4\n5\n6\n7\n8\n9\n"),
       "flat.grd: the cell width in X is zero or negative.\n"},
      {dir.write("back.grd", "0\n10\n10\n-10\n2\n2\n1\n2\n3\n4\n5\n6\n7\n8\n9\n"),
       "back.grd: the cell width in X is zero or negative.\n"},
      {dir.write("nan.grd", "0\n0\n2\n2\n1\n1\n1\nnan\n3\n4\n"), "nan.grd, line 8: the value is not a finite number.\n"},
      {dir.write("inf.top", "1,4,1,2,2,0,0,0\nt\nu\n1\n2\ninf\n4\n"), "inf.top, line 6: the value is not a finite number.\n"},
      {dir.file("missing.grd"),
       "File could not be opened: " + dir.file("missing.grd") + " (No such file or directory)\n"},
      {dir.folder("dir.grd"), "File could not be opened: " + dir.file("dir.grd") + " (it is a folder, not a file)\n"},
      {dir.folder("seam.f1"), "File could not be opened: " + dir.file("seam.f1") + " (it is a folder, not a file)\n"},
  };
  for (const Case& c : cases) {
    const Outcome r = vestrel(dir, "grid info " + c.file);
    EXPECT_EQ(r.status, 1) << c.file;
    EXPECT_TRUE(r.out.empty()) << c.file;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.file << ": " << r.err;
  }
  // An unknown subcommand, and export without -o, are usage errors with status 2, not the status 1
  // of a bad file.
  EXPECT_EQ(vestrel(dir, "grid frobnicate x.grd").status, 2);
  EXPECT_EQ(vestrel(dir, "grid export " + dir.file("short.grd")).status, 2) << "-o is required";
}

// An export that runs out of room (a file size limit standing in for a full
// disk) says which file and why, fails, and leaves nothing behind.
TEST(GridCommand, AnExportThatCannotBeWrittenSaysWhy) {
  // The input is 201 × 201 values of 11 bytes each, far above the file size limit set below. trap
  // '' XFSZ ignores SIGXFSZ, so the write fails with EFBIG ("File too large") instead of the
  // process being killed.
  test::TempDir dir;
  std::string big = "0\n0\n200\n200\n200\n200\n";
  for (int k = 0; k < 201 * 201; ++k) big += "123.456789\n";
  const std::string f = dir.write("big.grd", big);
  const struct {
    std::string out, says;
  } cases[] = {{dir.file("out.grd"), dir.file("out.grd") + " could not be written: File too large"},
               {dir.file("out.top"), dir.file("out.top") + ": cannot write the file: File too large"}};
  // The .grd and .top writers word the failure differently. Both must name the target file and
  // leave it absent.
  for (const auto& c : cases) {
    const Outcome r =
        test::runCommand(dir, "trap '' XFSZ; ulimit -f 100; HOME=" + test::shellQuote(dir.path().string()) + " " +
                                  test::shellQuote(VESTREL_BINARY) + " grid export " + f + " -o " + c.out);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(c.out));
  }
  // No .tmp file may be left anywhere in the folder after either failed export.
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST(GridCommand, ExportFormats) {
  test::TempDir dir;
  const std::string f = dir.write("p.grd", kGrd);
  Outcome r = vestrel(dir, "grid export " + f + " -o " + dir.file("p.csv"));
  ASSERT_EQ(r.status, 0) << r.err;
  // Rows run by i, then j. x and y are cell centres: for i = 1, 10 + 1 × 2 + 2 / 2 = 13.
  EXPECT_EQ(dir.read("p.csv"),
            "i,j,x,y,value\n0,0,11.000000,21.000000,1.000000\n0,1,11.000000,23.000000,4.000000\n"
            "1,0,13.000000,21.000000,2.000000\n1,1,13.000000,23.000000,\n"
            "2,0,15.000000,21.000000,3.000000\n2,1,15.000000,23.000000,6.000000\n")
      << "a cell without data is an empty field, which numeric tools read as missing";
  r = vestrel(dir, "grid export " + f + " -o " + dir.file("q.csv") + " --csv-nodata NA");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(dir.read("q.csv").find("\n1,1,13.000000,23.000000,NA\n"), std::string::npos) << dir.read("q.csv");
  // ESRI rows are written from the top row down, so row j = 1 (4, no data, 6) comes first.
  // xllcorner and yllcorner are the origin corner itself.
  r = vestrel(dir, "grid export " + f + " -o " + dir.file("p.asc"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.read("p.asc"),
            "ncols 3\nnrows 2\nxllcorner 10.000000\nyllcorner 20.000000\ncellsize 2.000000\nNODATA_value -9999\n"
            "4.000000 -9999 6.000000\n1.000000 2.000000 3.000000\n");
  r = vestrel(dir, "grid export " + f + " -o " + dir.file("copy.grd"));
  ASSERT_EQ(r.status, 0) << r.err;
  // A .grd copy rewrites the header values with six decimals, in the same order as kGrd.
  EXPECT_EQ(dir.read("copy.grd").substr(0, 20), "20.000000\n10.000000\n");
  // The topography format has no mark for a cell without data.
  r = vestrel(dir, "grid export " + f + " -o " + dir.file("p.top"));
  // The .top export is refused as a whole rather than writing the no-data cell as some value.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("has no mark for cells without data, and 1 cell of " + f + " holds none; nothing written"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("p.top")));
  // Same shape as kGrd, with the no-data cell replaced by 5, so every cell holds data.
  const std::string full = dir.write("full.grd", "20\n10\n24\n16\n3\n2\n1\n2\n3\n0\n4\n5\n6\n0\n0\n0\n0\n0\n\nTORV Stability Application");
  r = vestrel(dir, "grid export " + full + " -o " + dir.file("p.top"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.read("p.top").substr(0, 46), "1,6,2.000000,3,2,10.000000,20.000000,3.500000\n");

  // Cells that are not square have no ESRI or topography form.
  const std::string oblong = dir.write("o.grd", "0\n0\n3\n4\n2\n2\n1\n2\n3\n4\n5\n6\n7\n8\n9\n\nTORV Stability Application");
  // Both the .asc and .top forms carry a single cell size, so a grid whose cells are not square is
  // refused for each, and no file is written.
  for (const char* out : {"o.asc", "o.top"}) {
    r = vestrel(dir, "grid export " + oblong + " -o " + dir.file(out));
    EXPECT_EQ(r.status, 1) << out;
    EXPECT_NE(r.err.find("needs square cells"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file(out))) << out;
  }
  // An unknown export extension ends with status 1. Plot, below, treats an unknown kind as a usage
  // error with status 2.
  r = vestrel(dir, "grid export " + f + " -o " + dir.file("p.xlsx"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("unknown output format"), std::string::npos) << r.err;
  // A target in a folder that does not exist is refused with a message naming that folder.
  r = vestrel(dir, "grid export " + f + " -o " + dir.file("no/such/folder/p.csv"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot write here: the folder " + dir.file("no/such/folder") + " does not exist"),
            std::string::npos)
      << r.err;
}

// Each output kind is checked by its first bytes. p.PDF shows that the extension is matched
// whatever its case.
TEST(GridCommand, PlotWritesWhatTheOutputsNameSays) {
  test::TempDir dir;
  const std::string f = dir.write("p.grd", kGrd);
  const struct {
    const char* out;
    std::string magic;  // the file's first bytes
  } cases[] = {{"p.png", "\x89PNG"}, {"p.svg", "<?xml"}, {"p.PDF", "%PDF"}, {"p.dxf", "  0\nSECTION"}};
  for (const auto& c : cases) {
    const Outcome r = vestrel(dir, "grid plot " + f + " --mode 3 -o " + dir.file(c.out));
    ASSERT_EQ(r.status, 0) << c.out << ": " << r.err;
    EXPECT_EQ(dir.read(c.out).substr(0, c.magic.size()), c.magic) << c.out;
  }
  // An unknown kind is refused before anything is read or drawn.
  const Outcome r = vestrel(dir, "grid plot " + dir.file("missing.grd") + " -o " + dir.file("p.jpg"));
  // The input does not exist, which would end with status 1, so status 2 with no p.jpg shows that
  // the format is checked before the grid is opened.
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("unknown output format '.jpg'"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("p.jpg")));
}

}  // namespace
