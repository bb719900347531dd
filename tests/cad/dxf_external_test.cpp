// Our DXF files checked by readers we did not write (ezdxf, LibreCAD), and
// files ezdxf writes read by us.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "cad/drawing_file.h"
#include "dxf_sample.h"
#include "support/temp_dir.h"

namespace cad {
namespace {

// The one interpreter used for every script and audit.
const char* kPython = "/usr/bin/python3";

bool haveEzdxf() {
  // The static keeps the probe for ezdxf to one run per test process.
  static const bool have = std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0;
  return have;
}

// Runs a command; answers its standard output (and the exit status).
std::string run(const std::string& command, int* status = nullptr) {
  std::string out;
  // Standard error is merged into the output, so failure messages show what the command printed.
  // If popen fails, the output is empty and the status is left as it was.
  if (FILE* p = ::popen((command + " 2>&1").c_str(), "r")) {
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    // pclose answers the wait status of the command.
    const int rc = ::pclose(p);
    if (status) *status = rc;
  }
  return out;
}

std::string python(const test::TempDir& dir, const std::string& script, const std::string& args) {
  // Each call overwrites script.py in the same folder.
  const std::string file = dir.write("script.py", script);
  return run(std::string(kPython) + " " + file + " " + args);
}

// What ezdxf sees in a file, as JSON.
const char* kReadBack = R"(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
def value(v):
    return [v[0], v[1], v[2]] if isinstance(v, tuple) or hasattr(v, 'x') else v
out = {"entities": {}, "layers": {}, "groups": {}, "xrecord": []}
for e in doc.modelspace():
    d = {"type": e.dxftype(), "layer": e.dxf.layer, "xdata": {}}
    if e.xdata:
        for app in e.xdata.data.keys():
            d["xdata"][app] = [[t.code, value(t.value)] for t in e.get_xdata(app)]
    if e.dxftype() == "LWPOLYLINE":
        d["const_width"] = e.dxf.get("const_width", None)
        d["count"] = len(e)
    out["entities"][e.dxf.handle] = d
for l in doc.layers:
    out["layers"][l.dxf.name] = {"colour": l.color, "on": l.is_on(), "frozen": l.is_frozen(), "locked": l.is_locked()}
for name, g in doc.groups:
    out["groups"][name] = [e.dxf.handle for e in g]
x = doc.rootdict["TORV_STABILITY_DICTIONARY"]["BaseGrid"]
out["xrecord"] = [[t.code, value(t.value)] for t in x.tags]
out["mlinestyles"] = [name for name, s in doc.mline_styles]
print(json.dumps(out))
)";

TEST(DxfExternal, EzdxfAuditsCleanAndReadsBackWhatWeWrote) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  test::TempDir dir;
  auto d = test::sampleDrawing();
  std::string error;
  const std::string path = dir.file("sample.dxf");
  ASSERT_TRUE(writeDrawingFile(*d, path, error)) << error;

  // The audit output must contain "No errors found".
  const std::string audit = run(std::string(kPython) + " -m ezdxf audit " + path);
  EXPECT_NE(audit.find("No errors found"), std::string::npos) << audit;

  const std::string out = python(dir, kReadBack, path);
  nlohmann::json j;
  try {
    // Output that is not JSON, such as a Python traceback, becomes a failure that shows that
    // output.
    j = nlohmann::json::parse(out);
  } catch (const std::exception&) {
    FAIL() << "ezdxf could not read the file: " << out;
  }
  // Every entity is there with its handle, type and layer (a region as its
  // boundary polylines).
  d->forEach([&](const Entity& e) {
    // Entities are looked up by their handle in hexadecimal text, as ezdxf keys them.
    const auto& je = j["entities"][handleText(e.handle)];
    ASSERT_TRUE(je.is_object()) << typeName(e) << " " << handleText(e.handle);
    EXPECT_EQ(je["type"], e.type() == EntityType::Region ? "LWPOLYLINE" : std::string(typeName(e)));
    EXPECT_EQ(je["layer"], e.layer);
    // For xdata only the number of items per application is compared here; item values are checked
    // for one polyline below.
    for (const auto& x : e.xdata) EXPECT_EQ(je["xdata"][x.application].size(), x.items.size()) << x.application;
  });
  const Entity* pillar = nullptr;
  d->forEach([&](const Entity& e) {
    // The first lightweight polyline met is the one whose width and xdata are checked.
    if (!pillar && e.as<LwPolylineData>()) pillar = &e;
  });
  const auto& jp = j["entities"][handleText(pillar->handle)];
  EXPECT_EQ(jp["const_width"], 0.5);
  const auto& xd = jp["xdata"]["RFRI_ORNEX_DALVI_APPLICATION"];
  EXPECT_EQ(xd[0], nlohmann::json({1000, "RFRI"}));
  EXPECT_EQ(xd[2], nlohmann::json({1040, 0.125}));
  // 70000 is above the 16-bit range, so it checks that a 1071 value keeps its full size.
  EXPECT_EQ(xd[4], nlohmann::json({1071, 70000}));
  // A point comes back as its three coordinates.
  EXPECT_EQ(xd[5], nlohmann::json({1010, {1.5, 2.5, 3.5}}));

  // Each layer's colour and on, frozen and locked flags must read back unchanged.
  for (const auto& l : d->layers()) {
    const auto& jl = j["layers"][l.name];
    ASSERT_TRUE(jl.is_object()) << l.name;
    EXPECT_EQ(jl["colour"], l.colour) << l.name;
    EXPECT_EQ(jl["on"], l.on) << l.name;
    EXPECT_EQ(jl["frozen"], l.frozen) << l.name;
    EXPECT_EQ(jl["locked"], l.locked) << l.name;
  }
  std::vector<std::string> members;
  for (Handle h : d->groups().find("Torv_Grid_Group")->entities) members.push_back(handleText(h));
  // (ezdxf keeps a group's members as a set while loading: compare sorted.)
  std::vector<std::string> theirs = j["groups"]["Torv_Grid_Group"];
  std::sort(members.begin(), members.end());
  std::sort(theirs.begin(), theirs.end());
  EXPECT_EQ(theirs, members);
  // The xrecord's first item and its point at index 3 are checked by position.
  EXPECT_EQ(j["xrecord"][0], nlohmann::json({1, "1000.0"}));
  EXPECT_EQ(j["xrecord"][3], nlohmann::json({10, {1.0, 2.0, 0.0}}));
  EXPECT_NE(std::find(j["mlinestyles"].begin(), j["mlinestyles"].end(), "MineGrid_Opening"), j["mlinestyles"].end());
}

// One run of LibreCAD (it is slow to start) converts both the drawing with
// everything we create and the sample mine plan after a change and a save.
TEST(DxfExternal, LibreCadConvertsOurFiles) {
  if (std::system("command -v librecad >/dev/null 2>&1") != 0) GTEST_SKIP() << "librecad is not installed";
  // The source folder comes from the environment, so that the example plan can be found.
  const char* src = std::getenv("VESTREL_SOURCE_DIR");
  ASSERT_NE(src, nullptr);
  test::TempDir dir;
  std::string error;
  ASSERT_TRUE(writeDrawingFile(*test::sampleDrawing(), dir.file("plan.dxf"), error)) << error;
  auto mine = readDrawingFile(std::string(src) + "/examples/sample_mine.dxf", error);
  ASSERT_NE(mine, nullptr) << error;
  // Before saving, the plan is changed by erasing its first entity and turning a layer off.
  mine->erase(mine->handles().front());
  mine->layers().find("CONTOURS")->on = false;
  ASSERT_TRUE(writeDrawingFile(*mine, dir.file("mine.dxf"), error)) << error;
  int status = 0;
  // The offscreen platform lets LibreCAD run without a display, XDG_RUNTIME_DIR points into the
  // temp folder, and timeout ends a run that hangs after 120 seconds.
  const std::string out = run("cd " + dir.path().string() +
                                  " && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + dir.path().string() +
                                  " timeout 120 librecad dxf2pdf plan.dxf mine.dxf",
                              &status);
  EXPECT_EQ(status, 0) << out;
  for (const char* pdf : {"plan.pdf", "mine.pdf"}) {
    ASSERT_TRUE(std::filesystem::exists(dir.file(pdf))) << pdf << "\n" << out;
    // More than 1000 bytes means each PDF has content rather than being an empty shell.
    EXPECT_GT(std::filesystem::file_size(dir.file(pdf)), 1000u) << pdf;
  }
}

// A plan as another program exports it, written by ezdxf in R12 and R2000.
const char* kWritePlan = R"(
import sys, ezdxf
for version, name in (("R12", "r12.dxf"), ("R2000", "r2000.dxf")):
    doc = ezdxf.new(version)
    doc.layers.add("PILLARS", color=3)
    doc.layers.add("GOB", color=1).off()
    doc.appids.add("SURVEY")
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 5), dxfattribs={"layer": "PILLARS"})
    msp.add_point((1, 2, 3), dxfattribs={"layer": "0"}).set_xdata("SURVEY", [(1000, "DH-7"), (1040, 12.5)])
    msp.add_polyline2d([(0, 0), (4, 0), (4, 4)], close=True, dxfattribs={"layer": "GOB"})
    msp.add_polyline3d([(0, 0, 1), (4, 0, 2), (4, 4, 3)])
    msp.add_text("Panel 1", dxfattribs={"height": 2.5, "rotation": 90}).set_placement((5, 5))
    msp.add_circle((3, 3), 2)
    msp.add_arc((3, 3), 2, 0, 90)
    msp.add_solid([(0, 0), (1, 0), (0, 1)])
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1)])
    blk = doc.blocks.new("MARK")
    blk.add_circle((0, 0), 1)
    msp.add_blockref("MARK", (20, 20))
    if version == "R12":
        msp.add_attdef("TAG", (0, 0))
    else:
        msp.add_ellipse((0, 0), (2, 0), 0.5)
    if version == "R2000":
        msp.add_lwpolyline([(0, 0, 0.2, 0.2, 0.5), (5, 0, 0.2, 0.2, 0)], format="xyseb", dxfattribs={"const_width": 0.2})
        h = msp.add_hatch(color=2)
        h.paths.add_polyline_path([(0, 0), (5, 0), (5, 5), (0, 5)], is_closed=True)
        ep = h.paths.add_edge_path()
        ep.add_line((6, 0), (8, 0))
        ep.add_arc((8, 1), 1, -90, 90)
        ep.add_line((8, 2), (6, 2))
        ep.add_line((6, 2), (6, 0))
        msp.add_mtext("Two\\Plines", dxfattribs={"char_height": 1.5}).set_location((0, 30))
        msp.add_spline([(0, 0), (3, 4), (6, 0), (9, 4)])
        g = doc.groups.new("PANEL")
        g.extend([e for e in msp.query("LINE CIRCLE")])
        d = doc.rootdict.add_new_dict("TORV_STABILITY_DICTIONARY")
        x = d.add_xrecord("BaseGrid")
        x.reset([(1, "1000.0"), (40, 2.5)])
        msp.add_mline([(0, 40), (20, 40), (20, 60)])
    doc.saveas(sys.argv[1] + "/" + name)
)";

TEST(DxfExternal, ReadsWhatEzdxfWrites) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  test::TempDir dir;
  const std::string out = python(dir, kWritePlan, dir.path().string());
  // If the script failed, its output is shown.
  ASSERT_TRUE(std::filesystem::exists(dir.file("r2000.dxf"))) << out;
  for (const char* name : {"r12.dxf", "r2000.dxf"}) {
    SCOPED_TRACE(name);
    std::string error;
    DxfReadReport report;
    auto d = readDrawingFile(dir.file(name), error, &report);
    ASSERT_NE(d, nullptr) << error;
    const bool r2000 = std::string(name) == "r2000.dxf";
    // AC1015 and AC1009 are the version codes the reader reports for the two files.
    EXPECT_EQ(d->header().version, r2000 ? "AC1015" : "AC1009");
    EXPECT_EQ(report.skipped["ATTDEF"], r2000 ? 0u : 1u);  // the R2000 file's ELLIPSE is held
    // R12 gives 10 entities: line, point, the 2D and 3D polylines, text, circle, arc, solid, 3D
    // face and block reference. R2000 adds ellipse, lightweight polyline, hatch, mtext, spline and
    // mline, making 16.
    EXPECT_EQ(d->entityCount(), r2000 ? 16u : 10u);
    EXPECT_EQ(d->layers().find("PILLARS")->colour, 3);
    // GOB was switched off in the script.
    EXPECT_FALSE(d->layers().find("GOB")->on);
    EXPECT_TRUE(d->blocks().contains("MARK"));
    std::map<EntityType, int> types;
    const Entity* point = nullptr;
    d->forEach([&](const Entity& e) {
      ++types[e.type()];
      if (e.type() == EntityType::Point) point = &e;
    });
    EXPECT_EQ(types[EntityType::Polyline2d], 1);
    EXPECT_EQ(types[EntityType::Polyline3d], 1);
    EXPECT_EQ(types[EntityType::Insert], 1);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->as<PointData>()->position.z, 3.0);
    const DataList* xd = findXData(point->xdata, "SURVEY");
    ASSERT_NE(xd, nullptr);
    EXPECT_EQ(*xd, (DataList{DataItem::text(1000, "DH-7"), DataItem::real(1040, 12.5)}));
    // The remaining checks apply only to the R2000 file.
    if (!r2000) continue;
    EXPECT_EQ(types[EntityType::Hatch], 1);
    EXPECT_EQ(types[EntityType::MLine], 1);
    EXPECT_EQ(types[EntityType::Spline], 1);
    // The PANEL group holds the line and the circle.
    EXPECT_EQ(d->groups().find("PANEL")->entities.size(), 2u);
    const Xrecord* x = d->namedObjects().dictionary("TORV_STABILITY_DICTIONARY")->xrecord("BaseGrid");
    ASSERT_NE(x, nullptr);
    // The xrecord keeps its codes: 1 as text and 40 as a real.
    EXPECT_EQ(x->data, (DataList{DataItem::text(1, "1000.0"), DataItem::real(40, 2.5)}));
    d->forEach([&](const Entity& e) {
      if (auto lw = e.as<LwPolylineData>()) {
        EXPECT_EQ(lw->constantWidth(), 0.2);
      }
      if (auto h = e.as<HatchData>()) {
        ASSERT_EQ(h->loops.size(), 2u);
        // The second loop is the edge path: line, arc, line, line.
        EXPECT_EQ(h->loops[1].edges.size(), 4u);
      }
    });
    // And what we read saves to a file ezdxf audits clean.
    ASSERT_TRUE(writeDrawingFile(*d, dir.file("again.dxf"), error)) << error;
    const std::string audit = run(std::string(kPython) + " -m ezdxf audit " + dir.file("again.dxf"));
    EXPECT_NE(audit.find("No errors found"), std::string::npos) << audit;
  }
}

TEST(DxfExternal, TheSamplePlanChangedAndSavedAuditsClean) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const char* src = std::getenv("VESTREL_SOURCE_DIR");
  ASSERT_NE(src, nullptr);
  std::string error;
  auto d = readDrawingFile(std::string(src) + "/examples/sample_mine.dxf", error);
  ASSERT_NE(d, nullptr) << error;
  RegionData region;
  // A triangular ring placed at 1000 to 1100 in x and y.
  region.rings = {{{1000, 1000}, {1100, 1000}, {1100, 1100}}};
  Entity e(region);
  e.layer = "TORV_Working_Layer";
  Group g;
  g.name = "Torv_Grid_Group";
  // The braced list is evaluated left to right, so the region is added before front() is read.
  // front() is the first entity of the loaded plan, since the region is added last.
  g.entities = {d->add(e), d->handles().front()};
  d->groups().add(g);
  test::TempDir dir;
  ASSERT_TRUE(writeDrawingFile(*d, dir.file("changed.dxf"), error)) << error;
  const std::string audit = run(std::string(kPython) + " -m ezdxf audit " + dir.file("changed.dxf"));
  // The changed plan with a region and a new group must still audit clean.
  EXPECT_NE(audit.find("No errors found"), std::string::npos) << audit;
}

}  // namespace
}  // namespace cad
