#!/usr/bin/env python3
"""Writes the overburden stress model's input (.tmp) from a topography grid
(.top), the way the overburden stress command writes it, for `vestrel topo`.

    examples/write_topo_input.py DEPTH.top OUT.tmp [SEAM_NX SEAM_NY]

The topography grid holds overburden thickness above the seam (so the seam
level is 0); the seam mesh has the grid's origin and cell width and
SEAM_NX x SEAM_NY elements (multiples of 10; default 50 x 30). Units:
meters and MegaPascals, with that unit's default rock-mass properties.
A .top file in feet (written in inches) is refused: this script writes the
metric model only.
"""
import sys


def read_top(path):
    with open(path) as f:
        lines = [line.strip() for line in f if line.strip()]
    head = lines[0].split(",")
    if len(head) < 8 or lines[2] != "1,Meter":
        sys.exit(f"{path}: not a topography grid in meters")
    cells, width, nx, ny = int(head[1]), float(head[2]), int(head[3]), int(head[4])
    values = [float(v) for v in lines[3:3 + cells]]
    if len(values) != cells or cells != nx * ny:
        sys.exit(f"{path}: {len(values)} values for {nx} x {ny} cells")
    return width, nx, ny, values


def main():
    if len(sys.argv) not in (3, 5):
        sys.exit(__doc__)
    top, out = sys.argv[1], sys.argv[2]
    seam_nx, seam_ny = (int(sys.argv[3]), int(sys.argv[4])) if len(sys.argv) == 5 else (50, 30)
    if seam_nx % 10 or seam_ny % 10:
        sys.exit("Ferrok requires the numbers of elements in X and Y are divisible by 10!")
    width, nx, ny, heights = read_top(top)
    mean = sum(heights) / len(heights)
    # Unit code 3 (meters, MPa): Poisson's ratio, modulus, lamination
    # thickness; gradient; over-relaxation, convergence, iterations.
    text = "Overburden stress input file"
    text += "\n%f,%f,%f,%d" % (0.25, 20700.0, 15.0, 3)
    text += "\n%f,%d,%d,%f" % (width, seam_nx, seam_ny, 0.0249)
    text += "\n0.0,0.0"
    text += "\n%f,%.10g,%d" % (1.35, 1e-7, 5000)
    # The topography grid starts where the seam mesh does.
    text += "\n%f,%d,%d,%f,%f,%f" % (width, nx, ny, 0.0, 0.0, mean)
    for h in heights:  # x outer, y inner, as in the .top file
        text += "\n%f" % h
    with open(out, "w") as f:
        f.write(text)
    print(f"wrote {out}: {nx} x {ny} heights above the seam, datum {mean:.2f} m, seam mesh {seam_nx} x {seam_ny}")


if __name__ == "__main__":
    main()
