#!/usr/bin/env python3
"""Writes the example model two_seams.inp and its topography two_seams.top.

Two flat coal seams 30 m apart under 250 m of laminated rock (metric input,
results in MPa), two mining steps: a longwall panel retreating in the lower
seam and a room-and-pillar section opened in the upper one. Surface effects,
an off-seam plane between the seams and a hill on the ground surface.
"""
import math
import os

NX, NY, WIDTH = 60, 40, 5.0
# Under the sample mine plan (examples/sample_mine.dxf), in its coordinates.
ORIGIN = (1600.0, 1350.0)


def lower_seam(step):
    """Longwall: gob behind a two-element open face, open gate entries."""
    face = 34 if step == 1 else 46
    rows = []
    for y in range(NY, 0, -1):
        row = []
        for x in range(1, NX + 1):
            c = 'A'
            if 10 <= x <= 55 and (13 <= y <= 14 or 27 <= y <= 28):
                c = '1'
            if 15 <= y <= 26 and 10 <= x < face:
                c = 'B'
            if 15 <= y <= 26 and face <= x <= face + 1:
                c = '1'
            row.append(c)
        rows.append(' '.join(row))
    return '\n'.join(rows) + '\n'


def upper_seam(step):
    """Solid coal, then a room-and-pillar section with entries every 5 elements."""
    rows = []
    for y in range(NY, 0, -1):
        row = []
        for x in range(1, NX + 1):
            mined = step == 2 and 5 <= x <= 25 and 20 <= y <= 35 and (x % 5 == 0 or y % 5 == 0)
            row.append('1' if mined else 'A')
        rows.append(' '.join(row))
    return '\n'.join(rows) + '\n'


def inp_text():
    lines = [
        "Two seams, two steps: longwall below, room and pillar above",
        "0.25, 2.0e10, 40.0, 2, 3",              # host nu, E (Pa), lamination (m), seams, units
        "2",
        "2, 2.0e7, 0.008, 4.0e6, 0.03, 0.3",   # A: strain-softening coal
        "5, 5.0e6, 2.0e9, 3.0e7, 1.0, 0.25",  # B: strain-hardening gob
        f"{WIDTH}, {NX}, {NY}, 25000.0",                # element width, counts, density (Pa/m)
        f"{ORIGIN[0]}, {ORIGIN[1]}, -250.0, 2.5",
        f"{ORIGIN[0]}, {ORIGIN[1]}, -220.0, 2.0",
        "1.5, 1.0e-7, 5000, 1, 2, 1, 1, 1",         # omega, criterion, max it, start, steps, surface, off, topo
        "0, 0, 0, 0",
        f"300, 10.0, 20, 15, {ORIGIN[0] + 50}, {ORIGIN[1] + 25}, -235.0",
    ]
    text = '\n'.join(lines) + '\n'
    for step in (1, 2):
        text += lower_seam(step) + upper_seam(step)
    return text


def top_text():
    nx, ny, w = 40, 30, 10.0
    x0, y0, datum = ORIGIN[0] - 50, ORIGIN[1] - 50, 250.0
    out = [f"1,{nx * ny},{w:f},{nx},{ny},{x0:f},{y0:f},{datum:f}", "1,Overburden Depth", "2,m"]
    for i in range(nx):
        for j in range(ny):
            x, y = x0 + (i + 0.5) * w, y0 + (j + 0.5) * w
            hill = 30.0 * math.exp(-((x - ORIGIN[0] - 150) ** 2 + (y - ORIGIN[1] - 100) ** 2) / (2 * 60.0 ** 2))
            out.append(f"{datum + hill - 5.0:f}")
    return '\n'.join(out) + '\n'


here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, 'two_seams.inp'), 'w') as f:
    f.write(inp_text())
with open(os.path.join(here, 'two_seams.top'), 'w') as f:
    f.write(top_text())
