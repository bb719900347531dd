#!/usr/bin/python3
"""Generates the sample mine plan examples/sample_mine.dxf.

A room-and-pillar coal mine on a local mine grid (metres): a set of main
entries running east, three production panels driven north off the mains,
barrier pillars between the panels, the northern half of the west panel
extracted (gob), surface contours over a hill and a valley, seam-floor
contours, drill-hole survey
points carrying the immediate-roof sandstone thickness, faults, and measured
horizontal-stress directions. The file is written by ezdxf, an independent
DXF writer, so the plan reaches Vestrel the way an engineer's export does.

The output is deterministic: running the script again gives the same file.
"""
import math
import random
import sys
from pathlib import Path

import ezdxf

OUT_DIR = Path(__file__).resolve().parent

# Room-and-pillar geometry.
ENTRY = 6.0            # entry (room) width
PILLAR = 24.0          # square pillar side
PITCH = ENTRY + PILLAR  # centre-to-centre pillar spacing

MAINS_Y0 = 1100.0      # south rib of the mains
MAINS_ROWS = 4         # pillar rows in the mains (5 entries)
MAINS_X0, MAINS_X1 = 1000.0, 2410.0
PANEL_X0 = [1090.0, 1540.0, 1990.0]  # west rib of each panel
PANEL_COLS = 6         # pillar columns per panel (7 entries)
PANEL_ROWS = 20
GOB_FROM_ROW = 10      # rows >= this in the west panel are extracted

LAYERS = {
    # name: (colour, description)
    "PILLARS": (3, "pillar outlines, closed"),
    "GOB": (1, "caved (extracted) areas, closed"),
    "ENTRY_CL": (8, "entry centre lines"),
    "MINE_OUTLINE": (5, "outline of the developed workings"),
    "CONTOURS": (30, "surface contours, elevation in metres"),
    "SURVEY_POINTS": (2, "drill holes: z = immediate-roof sandstone thickness (m)"),
    "SURVEY_LABELS": (2, "drill-hole names"),
    "FAULTS": (6, "mapped faults"),
    "HSTRESS": (4, "measured major horizontal stress directions"),
    "TITLE": (7, "title block"),
}


def surface(x, y):
    """Surface elevation (m): a ridge over the panels and a valley to the east."""
    hill = 85.0 * math.exp(-(((x - 1500.0) / 420.0) ** 2 + ((y - 1550.0) / 300.0) ** 2))
    valley = -55.0 * math.exp(-(((x - 2250.0) / 140.0) ** 2)) * (0.7 + 0.3 * math.sin(y / 160.0))
    slope = 0.02 * (y - 1000.0)
    return 320.0 + hill + valley + slope


def contour_segments(f, x0, y0, x1, y1, n, level):
    """Marching squares over an n x n lattice: segments where f = level."""
    dx, dy = (x1 - x0) / n, (y1 - y0) / n
    vals = [[f(x0 + i * dx, y0 + j * dy) for j in range(n + 1)] for i in range(n + 1)]

    def interp(p, q, vp, vq):
        t = (level - vp) / (vq - vp)
        return (p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]))

    segs = []
    for i in range(n):
        for j in range(n):
            corners = [(x0 + i * dx, y0 + j * dy), (x0 + (i + 1) * dx, y0 + j * dy),
                       (x0 + (i + 1) * dx, y0 + (j + 1) * dy), (x0 + i * dx, y0 + (j + 1) * dy)]
            v = [vals[i][j], vals[i + 1][j], vals[i + 1][j + 1], vals[i][j + 1]]
            pts = []
            for k in range(4):
                a, b = k, (k + 1) % 4
                if (v[a] < level) != (v[b] < level):
                    pts.append(interp(corners[a], corners[b], v[a], v[b]))
            if len(pts) == 2:
                segs.append((pts[0], pts[1]))
            elif len(pts) == 4:  # saddle: pair by the centre value
                centre = sum(v) / 4.0
                if (centre < level) == (v[0] < level):
                    segs += [(pts[0], pts[3]), (pts[1], pts[2])]
                else:
                    segs += [(pts[0], pts[1]), (pts[2], pts[3])]
    return segs


def chain(segs):
    """Joins segments that share end points into polylines."""
    key = lambda p: (round(p[0], 6), round(p[1], 6))
    ends = {}
    for idx, (a, b) in enumerate(segs):
        ends.setdefault(key(a), []).append(idx)
        ends.setdefault(key(b), []).append(idx)
    used = [False] * len(segs)
    lines = []
    for start in range(len(segs)):
        if used[start]:
            continue
        used[start] = True
        line = [segs[start][0], segs[start][1]]
        for forward in (True, False):
            while True:
                tip = line[-1] if forward else line[0]
                nxt = None
                for idx in ends.get(key(tip), []):
                    if not used[idx]:
                        nxt = idx
                        break
                if nxt is None:
                    break
                used[nxt] = True
                a, b = segs[nxt]
                other = b if key(a) == key(tip) else a
                if forward:
                    line.append(other)
                else:
                    line.insert(0, other)
        lines.append(line)
    return lines


def square(x, y, w, h):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


def add_line_work_faults(msp, panel_top):
    """Faults in the line work, planted for the polyline utilities to find and mend.

    A row of set-up pillars north of the middle panel holds a pillar left
    open, a pillar drawn twice, two pillars drawn into each other and a
    pillar drawn as four separate lines; east of the plan two contours at
    different elevations cross. Nothing here is on a layer the survey-point
    grid reads, and nothing uses the plan's random numbers.
    """
    x0 = PANEL_X0[1] + ENTRY
    y = panel_top + ENTRY
    # An unclosed pillar: the outline stops short of its first corner.
    msp.add_lwpolyline(square(x0, y, PILLAR, PILLAR), close=False, dxfattribs={"layer": "PILLARS"})
    # A duplicated pillar.
    for _ in range(2):
        msp.add_lwpolyline(square(x0 + PITCH, y, PILLAR, PILLAR), close=True, dxfattribs={"layer": "PILLARS"})
    # Two overlapping pillars: the second drawn 8 m east of its place.
    msp.add_lwpolyline(square(x0 + 2 * PITCH, y, PILLAR, PILLAR), close=True, dxfattribs={"layer": "PILLARS"})
    msp.add_lwpolyline(square(x0 + 2 * PITCH + 8.0, y, PILLAR, PILLAR), close=True,
                       dxfattribs={"layer": "PILLARS"})
    # A pillar drawn as four lines, out of order and not all the same way round.
    c = square(x0 + 4 * PITCH, y, PILLAR, PILLAR)
    for a, b in [(c[1], c[2]), (c[0], c[1]), (c[3], c[2]), (c[0], c[3])]:
        msp.add_line(a, b, dxfattribs={"layer": "PILLARS"})
    # Two contours at 330 m and 340 m crossing each other east of the plan.
    msp.add_lwpolyline([(2520.0, 1200.0), (2550.0, 1235.0), (2580.0, 1260.0)],
                       dxfattribs={"layer": "CONTOURS", "elevation": 330.0})
    msp.add_lwpolyline([(2520.0, 1260.0), (2550.0, 1225.0), (2580.0, 1200.0)],
                       dxfattribs={"layer": "CONTOURS", "elevation": 340.0})
def add_seam_floor_contours(doc, msp, x0, y0, x1, y1):
    """Seam-floor elevation contours (layer SEAM_FLOOR) every 2 m: the seam
    dips gently to the east-north-east, floor = 205 - 0.012 (x - 1000)
    - 0.006 (y - 1000) metres. Each is a straight polyline across the plan at
    its elevation; the overburden depth is the surface less the seam level
    read from one of them."""
    layer = doc.layers.add("SEAM_FLOOR", color=52)
    layer.description = "seam floor contours, elevation in metres"
    a, b = 0.012, 0.006
    for level in range(182, 208, 2):
        c = 205.0 - level + a * 1000.0 + b * 1000.0  # a x + b y = c
        pts = []
        for x in (x0, x1):  # crossings of the west and east edges
            y = (c - a * x) / b
            if y0 <= y <= y1:
                pts.append((x, y))
        for y in (y0, y1):  # and of the south and north edges
            x = (c - b * y) / a
            if x0 < x < x1:
                pts.append((x, y))
        if len(pts) == 2:
            pts.sort()
            msp.add_lwpolyline(pts, dxfattribs={"layer": "SEAM_FLOOR", "elevation": float(level)})


def add_entry_projections(doc, msp, mains_top, panel_top):
    """Entry projection lines (layer ENTRY_PROJECTION) for gridding the effect
    of the major horizontal stress on the entries: one polyline along each
    entry of the workings, the mains and the panels' crosscuts running east,
    the panels' rooms running north. The measured stress direction (N70E,
    layer HSTRESS) is stated where the grid is built."""
    layer = doc.layers.add("ENTRY_PROJECTION", color=140)
    layer.description = "entry projection lines (entry centre lines as polylines)"
    attribs = {"layer": "ENTRY_PROJECTION"}
    for e in range(MAINS_ROWS + 1):
        yc = MAINS_Y0 + ENTRY / 2 + e * PITCH
        msp.add_lwpolyline([(MAINS_X0, yc), (MAINS_X1, yc)], dxfattribs=attribs)
    for px in PANEL_X0:
        for e in range(PANEL_COLS + 1):
            xc = px + ENTRY / 2 + e * PITCH
            msp.add_lwpolyline([(xc, mains_top - ENTRY), (xc, panel_top)], dxfattribs=attribs)
        for r in range(PANEL_ROWS):
            yc = mains_top + r * PITCH + PILLAR + ENTRY / 2
            msp.add_lwpolyline([(px, yc), (px + PANEL_COLS * PITCH + ENTRY, yc)], dxfattribs=attribs)
# Roof fall risk: defects of several factors drawn on their layers (the
# polyline's constant width is the assessment code), and assessment records
# kept as extended data on outlines around a few entry crossings.
RFRI_LAYERS = {
    # factor layer: colour
    "RFRI_AngDisc": 1,
    "RFRI_JointFreq": 2,
    "RFRI_StrataStrength": 3,
    "RFRI_ShearRupt": 4,
    "RFRI_RockDebris": 60,
    "RFRI_Water": 140,
    "RFRI_Seismic": 192,
    "RFRI_RoofDefRate": 200,
    "RFRI_ASSESSMENTS": 6,
}
RFRI_APP = "RFRI_ORNEX_DALVI_APPLICATION"


def add_rfri_defects(doc, msp):
    for name, colour in RFRI_LAYERS.items():
        doc.layers.add(name, color=colour)

    def area(layer, pts, code):
        msp.add_lwpolyline(pts, close=True, dxfattribs={"layer": layer, "const_width": float(code)})

    def line(layer, pts, code):
        msp.add_lwpolyline(pts, dxfattribs={"layer": layer, "const_width": float(code)})

    # Joint frequency: moderately spaced joints over the west panel's inbye
    # half, closely spaced ones where the middle panel meets the mains, and
    # widely spaced ones overlapping the first (the overlap keeps level 4).
    area("RFRI_JointFreq", square(1100.0, 1300.0, 160.0, 140.0), 4)
    area("RFRI_JointFreq", square(1560.0, 1230.0, 120.0, 110.0), 5)
    area("RFRI_JointFreq", square(1220.0, 1400.0, 120.0, 100.0), 2)
    # Thin, weakly bedded roof in the east panel.
    area("RFRI_StrataStrength", square(2000.0, 1250.0, 160.0, 200.0), 5)
    # Rock debris on the floor along the mains, drippers in the east mains.
    area("RFRI_RockDebris", square(1300.0, 1110.0, 250.0, 100.0), 4)
    area("RFRI_Water", square(2150.0, 1100.0, 240.0, 120.0), 4)
    # Microseismic clustering near the gob edge; accelerating deflection in
    # the middle panel; a width of 4 is no roof deformation code (skipped).
    area("RFRI_Seismic", square(1100.0, 1500.0, 180.0, 120.0), 5)
    area("RFRI_RoofDefRate", square(1600.0, 1600.0, 150.0, 150.0), 5)
    area("RFRI_RoofDefRate", square(1800.0, 1650.0, 60.0, 60.0), 4)
    # Angular discontinuities (multiple strong contacts) and a large shear
    # traced along the roof.
    line("RFRI_AngDisc", [(1450.0, 1260.0), (1520.0, 1420.0), (1640.0, 1520.0)], 4)
    line("RFRI_ShearRupt", [(2040.0, 1500.0), (2180.0, 1560.0), (2300.0, 1540.0)], 5)

    # Assessment records on outlines around entry crossings (the corner given
    # is that of the crossing's 14 m square).
    doc.appids.add(RFRI_APP)
    records = [
        ((1093.0, 1283.0), "WP-01", {0: "(4) Multiple Strong Contacts", 1: "(4) Moderately Spaced (1-3 ft)",
                                     10: "(30) Clustering"}),
        ((1573.0, 1253.0), "MP-01", {1: "(5) Closely Spaced (<1ft)", 7: "(4) Moderate",
                                     11: "(15) Constant Deflection"}),
        ((2023.0, 1313.0), "EP-01", {2: "(5) Thin Layers (<1 ft), Weak Bedding Contacts",
                                     3: "(5) Larger Shear (cutter > 3ft)"}),
        ((1333.0, 1163.0), "MN-01", {0: "(1) None", 1: "(2) Widely Spaced (>3 ft)", 8: "(1) Smooth",
                                     10: "(-5) No Microseismic Clustering", 11: "(-5) No Roof Deflection Movement"}),
        ((2263.0, 1163.0), "MN-02", {9: "(4) Drippers"}),
    ]
    defaults = ["(3) One Weak Contact or Unknown", "(3) Unknown",
                "(3) Med. Layers (1-3 ft), Weak Bedding Contacts, or Unknown",
                "(3) Small Shear (cutter < 3ft) or Unknown", "(3) Unknown",
                "(3) < 1 in of Offset, Partial Drillhole Offset,or Unknown",
                "(3) Slight (Barely Detectable),or Unknown", "(3) Unknown", "(3) Intermediate or Unknown",
                "(3) Unknown", "(0) Unknown", "(0) Unknown"]
    for (x, y), name, changes in records:
        texts = [changes.get(k, d) for k, d in enumerate(defaults)]
        # A 60 m square centred on the crossing.
        e = msp.add_lwpolyline(square(x - 23.0, y - 23.0, 60.0, 60.0), close=True,
                               dxfattribs={"layer": "RFRI_ASSESSMENTS"})
        e.set_xdata(RFRI_APP, [(1000, t) for t in texts] + [(1000, name)])


def add_planned_extraction(doc, msp):
    """The next mining step (layer GOB_STEP2): the north half of the middle
    panel extracted as the west panel's was. The seam grid of the demo's
    second step marks it as gob once its pillars are taken out. Also the
    barrier pillars between the panels (layer BARRIERS)."""
    layer = doc.layers.add("GOB_STEP2", color=1)
    layer.description = "planned extraction, mining step 2, closed"
    mains_top = MAINS_Y0 + MAINS_ROWS * PITCH + ENTRY
    panel_top = mains_top + PANEL_ROWS * PITCH
    gx0 = PANEL_X0[1]
    gy0 = mains_top + GOB_FROM_ROW * PITCH - ENTRY / 2
    msp.add_lwpolyline(square(gx0, gy0, PANEL_COLS * PITCH + ENTRY, panel_top - gy0), close=True,
                       dxfattribs={"layer": "GOB_STEP2"})
    # The solid coal of the barriers between the panels, as closed outlines,
    # so that a seam grid sees coal there and not an opening.
    barriers = doc.layers.add("BARRIERS", color=3)
    barriers.description = "solid coal barriers between the panels, closed"
    for left, right in zip(PANEL_X0, PANEL_X0[1:]):
        x0 = left + PANEL_COLS * PITCH + ENTRY
        msp.add_lwpolyline(square(x0, mains_top, right - x0, panel_top - mains_top), close=True,
                           dxfattribs={"layer": "BARRIERS"})


def main():
    rnd = random.Random(20261212)
    # Fixed time stamps and GUIDs, so that the file only changes when the plan does.
    ezdxf.options.write_fixed_meta_data_for_testing = True
    doc = ezdxf.new("R2000", setup=True)
    doc.header["$INSUNITS"] = 6  # metres
    msp = doc.modelspace()
    for name, (colour, desc) in LAYERS.items():
        layer = doc.layers.add(name, color=colour)
        layer.description = desc

    # Mains: 5 entries, 4 rows of pillars, from the portal east to the last panel.
    y = MAINS_Y0 + ENTRY
    for r in range(MAINS_ROWS):
        x = MAINS_X0 + ENTRY
        while x + PILLAR <= MAINS_X1 - ENTRY:
            msp.add_lwpolyline(square(x, y, PILLAR, PILLAR), close=True, dxfattribs={"layer": "PILLARS"})
            x += PITCH
        y += PITCH
    mains_top = MAINS_Y0 + MAINS_ROWS * PITCH + ENTRY
    for e in range(MAINS_ROWS + 1):
        yc = MAINS_Y0 + ENTRY / 2 + e * PITCH
        msp.add_line((MAINS_X0, yc), (MAINS_X1, yc), dxfattribs={"layer": "ENTRY_CL"})

    # Panels driven north off the mains; the barrier between panels is solid coal.
    panel_top = mains_top + PANEL_ROWS * PITCH
    for p, px in enumerate(PANEL_X0):
        for c in range(PANEL_COLS):
            for r in range(PANEL_ROWS):
                if p == 0 and r >= GOB_FROM_ROW:
                    continue
                x = px + ENTRY + c * PITCH
                yy = mains_top + r * PITCH
                # Slightly irregular pillars, as mined.
                w = PILLAR + rnd.uniform(-0.8, 0.8)
                h = PILLAR + rnd.uniform(-0.8, 0.8)
                msp.add_lwpolyline(square(x, yy, w, h), close=True, dxfattribs={"layer": "PILLARS"})
        for e in range(PANEL_COLS + 1):
            xc = px + ENTRY / 2 + e * PITCH
            msp.add_line((xc, mains_top - ENTRY), (xc, panel_top), dxfattribs={"layer": "ENTRY_CL"})
        for r in range(PANEL_ROWS):
            yc = mains_top + r * PITCH + PILLAR + ENTRY / 2
            msp.add_line((px, yc), (px + PANEL_COLS * PITCH + ENTRY, yc), dxfattribs={"layer": "ENTRY_CL"})

    # Gob: the extracted north half of the west panel.
    gx0 = PANEL_X0[0]
    gy0 = mains_top + GOB_FROM_ROW * PITCH - ENTRY / 2
    msp.add_lwpolyline(square(gx0, gy0, PANEL_COLS * PITCH + ENTRY, panel_top - gy0), close=True,
                       dxfattribs={"layer": "GOB"})

    # Outline of the workings.
    outline = [(MAINS_X0, MAINS_Y0), (MAINS_X1, MAINS_Y0), (MAINS_X1, mains_top)]
    for px in reversed(PANEL_X0):
        right = px + PANEL_COLS * PITCH + ENTRY
        outline += [(right, mains_top), (right, panel_top), (px, panel_top), (px, mains_top)]
    outline += [(MAINS_X0, mains_top)]
    msp.add_lwpolyline(outline, close=True, dxfattribs={"layer": "MINE_OUTLINE"})

    # Surface contours every 10 m, as elevated polylines.
    x0, y0, x1, y1 = 900.0, 950.0, 2500.0, 2000.0
    for level in range(270, 440, 10):
        for line in chain(contour_segments(surface, x0, y0, x1, y1, 160, float(level))):
            if len(line) < 3:
                continue
            closed = math.dist(line[0], line[-1]) < 1e-6
            pts = line[:-1] if closed else line
            msp.add_lwpolyline(pts, close=closed, dxfattribs={"layer": "CONTOURS", "elevation": float(level)})

    # Drill holes: the immediate-roof sandstone thinning towards the north-east.
    holes = []
    for k in range(48):
        x = rnd.uniform(1000.0, 2400.0)
        yy = rnd.uniform(1050.0, 1900.0)
        thick = 2.0 + 6.0 * math.exp(-(((x - 1300.0) / 500.0) ** 2 + ((yy - 1300.0) / 400.0) ** 2))
        thick = round(thick + rnd.uniform(-0.3, 0.3), 2)
        holes.append((x, yy, thick))
        msp.add_point((x, yy, thick), dxfattribs={"layer": "SURVEY_POINTS"})
        msp.add_text(f"DH-{k + 1:02d}", height=4.0,
                     dxfattribs={"layer": "SURVEY_LABELS", "insert": (x + 3.0, yy + 3.0)})
    with open(OUT_DIR / "sample_survey_points.txt", "w", newline="\n") as f:
        for x, yy, z in holes:
            f.write(f"{x:.3f},{yy:.3f},{z:.2f}\n")

    # Faults: two normal faults crossing the panels and one short one in the mains.
    msp.add_lwpolyline([(1180.0, 1960.0), (1330.0, 1700.0), (1420.0, 1520.0), (1470.0, 1380.0)],
                       dxfattribs={"layer": "FAULTS"})
    msp.add_lwpolyline([(2080.0, 1990.0), (2150.0, 1750.0), (2260.0, 1560.0)], dxfattribs={"layer": "FAULTS"})
    msp.add_line((1700.0, 1080.0), (1790.0, 1260.0), dxfattribs={"layer": "FAULTS"})

    # Major horizontal stress directions (N70E) measured at three sites.
    for sx, sy in [(1200.0, 1160.0), (1700.0, 1500.0), (2150.0, 1300.0)]:
        a = math.radians(20.0)  # N70E = 20 degrees from east
        dx, dy = 40.0 * math.cos(a), 40.0 * math.sin(a)
        msp.add_line((sx - dx, sy - dy), (sx + dx, sy + dy), dxfattribs={"layer": "HSTRESS"})

    msp.add_text("SAMPLE COLLIERY - SEAM 1 WORKINGS (metres, local mine grid)", height=12.0,
                 dxfattribs={"layer": "TITLE", "insert": (1000.0, 2040.0)})

    add_line_work_faults(msp, panel_top)
    add_seam_floor_contours(doc, msp, x0, y0, x1, y1)
    add_entry_projections(doc, msp, mains_top, panel_top)
    add_rfri_defects(doc, msp)
    add_planned_extraction(doc, msp)

    doc.header["$EXTMIN"] = (x0, y0, 0.0)
    doc.header["$EXTMAX"] = (x1, 2060.0, 0.0)
    out = OUT_DIR / "sample_mine.dxf"
    doc.saveas(out)
    print(f"wrote {out}")


if __name__ == "__main__":
    sys.exit(main())
