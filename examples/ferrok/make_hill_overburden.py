#!/usr/bin/env python3
"""Writes hill_overburden.tmp: an overburden stress model input (metric,
Pascals) for a 600 x 400 m seam mesh of 10 m elements under a surface with a
hill and a valley, about 300 m of cover. The datum is the mean height, as
the overburden stress command writes it.
"""
import math
import os

nx_t, ny_t, wt = 80, 60, 10.0
x0, y0 = -100.0, -100.0
heights = []
for i in range(nx_t):
    for j in range(ny_t):
        x, y = x0 + (i + 0.5) * wt, y0 + (j + 0.5) * wt
        hill = 60.0 * math.exp(-((x - 380) ** 2 + (y - 220) ** 2) / (2 * 70.0 ** 2))
        valley = -35.0 * math.exp(-((x - 120) ** 2) / (2 * 40.0 ** 2))
        heights.append(300.0 + hill + valley)
mean = sum(heights) / len(heights)

text = "Overburden stress input file"
text += "\n%f,%f,%f,%d" % (0.25, 2.07e10, 15.0, 2)
text += "\n%f,%d,%d,%f" % (10.0, 60, 40, 24900.0)
text += "\n0.0,0.0"
text += "\n%f,%.10g,%d" % (1.35, 1e-7, 5000)
text += "\n%f,%d,%d,%f,%f,%f" % (wt, nx_t, ny_t, x0, y0, mean)
for h in heights:
    text += "\n%f" % h

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, 'hill_overburden.tmp'), 'w') as f:
    f.write(text)
