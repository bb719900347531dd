// A small drawing holding one of everything the system puts into drawings:
// layers in every state, each entity type with xdata, constant and varying
// widths, a region with a hole, hatches with polyline and edge loops, a
// block with an insert, a group, a multiline style and a dictionary with
// xrecords. Shared by the DXF and rendering tests.
#pragma once

#include <cmath>
#include <memory>

#include "cad/drawing.h"
#include "cad/mline.h"
#include "cad/spline.h"

namespace test {

// Builds a new drawing on every call, so each test can change its copy freely. Later steps use
// handles returned by earlier ones (the pillar, line and region handles go to the xdata and the
// group), so steps that add entities must run before the steps that refer to them.
inline std::unique_ptr<cad::Drawing> sampleDrawing() {
  using namespace cad;
  auto d = std::make_unique<Drawing>();
  d->addLayer("PILLARS", 3);
  // addLayer returns the new layer, whose flags are set directly, so the table holds one layer
  // switched off, one frozen and one locked.
  d->addLayer("GOB", 1)->on = false;
  d->addLayer("Frozen", 5)->frozen = true;
  d->addLayer("Locked", 6)->locked = true;
  d->addLayer("TORV_Working_Layer", 7);
  // The application is registered here, before any xdata below names it.
  d->regApps().add(RegApp{"RFRI_ORNEX_DALVI_APPLICATION", d->newHandle()});
  d->setCurrentLayer("PILLARS");
  d->vars().set("LUPREC", 2);
  d->vars().set("ELEVATION", 12.5);
  d->header().insUnits = 6;

  // Each entity gets a layer and a colour (kByLayer when none is given), and put returns the
  // handle the drawing assigned to it.
  auto put = [&](EntityGeometry g, const char* layer, int colour = kByLayer) {
    Entity e(std::move(g));
    e.layer = layer;
    e.colour = colour;
    return d->add(std::move(e));
  };
  put(PointData{{10, 20, 3.5}}, "0");
  const Handle line = put(LineData{{0, 0, 0}, {100, 50, 0}}, "PILLARS", 1);

  LwPolylineData pillar;
  for (Point2d p : {Point2d{0, 0}, Point2d{24, 0}, Point2d{24, 24}, Point2d{0, 24}}) pillar.addVertexAt(99, p);
  pillar.closed = true;
  pillar.elevation = 4.0;
  // The round-trip test reads this back through constantWidth() and expects 0.5.
  pillar.setConstantWidth(0.5);
  const Handle pillarHandle = put(pillar, "PILLARS");

  LwPolylineData varying;
  // Here the widths change from vertex to vertex, unlike the pillar's single constant width.
  varying.vertices = {{{30, 0}, 0.5, 0.0, 1.0}, {{40, 0}, -1.0, 1.0, 2.0}, {{50, 10}, 0.0, 2.0, 0.0}};
  put(varying, "GOB", 2);

  Polyline2dData p2;
  p2.elevation = 7;
  // Only the middle vertex carries kVertexSplineFit, and the whole polyline is marked cubic, so a
  // fitted 2D polyline is part of the sample.
  p2.vertices = {{{0, 30, 7}, 0.25, 0, 0, 0}, {{10, 35, 7}, 0, 0, 0, kVertexSplineFit}, {{20, 30, 7}, 0, 0, 0, 0}};
  p2.spline = PolylineFit::Cubic;
  put(p2, "0");
  Polyline3dData p3;
  // Every vertex of the 3D polyline carries kVertex3d.
  p3.vertices = {{{0, 40, 1}, 0, 0, 0, kVertex3d}, {{5, 45, 2}, 0, 0, 0, kVertex3d}, {{10, 40, 3}, 0, 0, 0, kVertex3d}};
  p3.closed = true;
  put(p3, "0");

  SplineData spline;
  fitSpline(spline, {{0, 60, 0}, {10, 65, 0}, {20, 58, 0}, {30, 62, 0}});
  put(spline, "0", 4);
  put(Face3dData{{Point3d{0, 70, 0}, Point3d{10, 70, 1}, Point3d{10, 80, 2}, Point3d{0, 80, 3}}, 2}, "0");
  put(SolidData{{Point3d{20, 70, 0}, Point3d{30, 70, 0}, Point3d{20, 80, 0}, Point3d{30, 80, 0}}, 0.0}, "0", 5);

  HatchData hatch;
  HatchLoop outer;
  outer.polyline = {{{40, 70}, 0, 0, 0}, {{60, 70}, 0.4, 0, 0}, {{60, 90}, 0, 0, 0}, {{40, 90}, 0, 0, 0}};
  hatch.loops.push_back(outer);
  HatchLoop edges;
  edges.flags = kLoopExternal;
  // The four edges join end to end: the line ends at (55,75); the arc about (55,80) with radius 5
  // runs from angle -π/2, which is (55,75), to π/2, which is (55,85); the last two lines return to
  // (45,75).
  edges.edges = {HatchLineEdge{{45, 75}, {55, 75}}, HatchArcEdge{{55, 80}, 5.0, -M_PI / 2, M_PI / 2, true},
                 HatchLineEdge{{55, 85}, {45, 85}}, HatchLineEdge{{45, 85}, {45, 75}}};
  hatch.loops.push_back(edges);
  hatch.elevation = 2.0;
  put(hatch, "GOB", 30);

  HatchData pattern;
  pattern.pattern = "ANSI31";
  pattern.solid = false;
  pattern.patternAngle = M_PI / 4;
  pattern.patternScale = 2.0;
  pattern.patternLines = {{M_PI / 4, {0, 0}, {-2.2, 2.2}, {}}};
  HatchLoop square;
  square.polyline = {{{70, 70}, 0, 0, 0}, {{80, 70}, 0, 0, 0}, {{80, 80}, 0, 0, 0}, {{70, 80}, 0, 0, 0}};
  pattern.loops.push_back(square);
  put(pattern, "0", 8);

  RegionData region;
  // The second ring, from (110,10) to (120,20), lies inside the 40 by 40 outer ring, which gives
  // the region its hole.
  region.rings = {{{100, 0}, {140, 0}, {140, 40}, {100, 40}}, {{110, 10}, {120, 10}, {120, 20}, {110, 20}}};
  region.elevation = 1.5;
  const Handle regionHandle = put(region, "TORV_Working_Layer", 3);

  TextData text;
  text.position = {0, 100, 0};
  text.height = 2.5;
  text.rotation = M_PI / 6;
  text.text = "Pillar P-12 \xc3\xa9t\xc3\xa9";  // "été"
  put(text, "0");
  TextData centred;
  centred.position = {50, 100, 0};
  centred.alignment = {50, 100, 0};
  centred.horizontal = 1;
  centred.vertical = 2;
  centred.text = "Centre";
  put(centred, "0");
  MTextData mtext;
  mtext.position = {0, 120, 0};
  mtext.height = 3.0;
  mtext.width = 40.0;
  mtext.attachment = 5;
  // The 30 appended words lengthen the text from 24 to 354 characters, so a long value is written
  // and read; the round-trip test compares it whole.
  mtext.text = "Roof fall risk\\Pline two";
  for (int i = 0; i < 30; ++i) mtext.text += " more words";
  put(mtext, "0");

  MlineStyle opening;
  opening.name = "MineGrid_Opening";
  opening.description = "entries";
  opening.flags = kMlineFillOn;
  opening.fillColour = 8;
  opening.elements = {{3.0, 1, "ByLayer"}, {-3.0, 2, "ByLayer"}};
  // Styles, blocks, groups, dictionaries and xrecords take their handles from newHandle, just as
  // the application registrations do.
  opening.handle = d->newHandle();
  d->mlineStyles().add(opening);
  MLineData ml;
  ml.scale = 1.0;
  ml.justification = MlineJustification::Zero;
  // setMlineVertices derives the vertices from the style; the round-trip test expects three back.
  setMlineVertices(ml, opening, {{0, 140, 0}, {50, 140, 0}, {50, 170, 0}});
  put(ml, "0");

  Block block;
  block.name = "SURVEY_MARK";
  block.base = {0, 0, 0};
  block.handle = d->newHandle();
  block.entities.push_back(Entity(LineData{{-1, 0, 0}, {1, 0, 0}}));
  block.entities.push_back(Entity(CircleData{{0, 0, 0}, 1.0}));
  d->blocks().add(std::move(block));
  InsertData ins;
  ins.block = "SURVEY_MARK";
  ins.position = {150, 100, 0};
  ins.scale = {2, 2, 1};
  ins.rotation = M_PI / 2;
  put(ins, "0");
  put(ArcData{{160, 60, 0}, 5.0, 0.0, M_PI / 2}, "0");
  put(CircleData{{170, 60, 0}, 3.0}, "0");

  // xdata of two applications, with every kind of item.
  Entity* e = d->edit(pillarHandle);
  // The 1002 braces enclose the other items. 1071 holds 70000, which is past the 16-bit range of
  // 1070. 1005 carries a handle value.
  setXData(e->xdata, "RFRI_ORNEX_DALVI_APPLICATION",
           {DataItem::text(1000, "RFRI"), DataItem::text(1002, "{"), DataItem::real(1040, 0.125),
            DataItem::integer(1070, 12), DataItem::integer(1071, 70000), DataItem::point(1010, {1.5, 2.5, 3.5}),
            DataItem::text(1005, "2F"), DataItem::text(1002, "}")});
  d->regApps().add(RegApp{"TORV", d->newHandle()});
  setXData(d->edit(regionHandle)->xdata, "TORV", {DataItem::text(1000, "boundary")});

  Group group;
  group.name = "Torv_Grid_Group";
  group.description = "grid cells";
  // These three handles are the ones put returned above.
  group.entities = {line, pillarHandle, regionHandle};
  group.handle = d->newHandle();
  d->groups().add(group);

  Dictionary* torv = d->namedObjects().addDictionary("TORV_STABILITY_DICTIONARY");
  torv->handle = d->newHandle();
  // The items cover text (1), real (40), integer (70) and point (10) data.
  Xrecord* x = torv->setXrecord("BaseGrid", {DataItem::text(1, "1000.0"), DataItem::real(40, 2.5),
                                             DataItem::integer(70, 3), DataItem::point(10, {1, 2, 0})});
  x->handle = d->newHandle();
  return d;
}

}  // namespace test
