#!/usr/bin/env python3
"""Writes the bundled example scenery (examples/sim/scenery): a double-track line with a curve,
a station the neighbour search cannot reach, two poles set the wrong way round (their wires
cross) and one pole turned by 180 degrees. Deterministic; run it again after changing it."""
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sim", "scenery")
CRLF = "\r\n"


def write(rel, lines):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="") as f:
        f.write(CRLF.join(lines) + CRLF)


def fmt(v):
    s = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def centre_line():
    """Stations every 50 m along the track centre: (x, y, heading in degrees, distance)."""
    points = []
    for k in range(13):  # straight, 600 m along +x
        points.append((50.0 * k, 0.0, 0.0, 50.0 * k))
    radius, x0, y0 = 400.0, 600.0, 0.0
    for k in range(1, 9):  # a left curve of 400 m radius
        a = 50.0 * k / radius
        points.append((x0 + radius * math.sin(a), y0 + radius * (1 - math.cos(a)),
                       math.degrees(a), 600 + 50.0 * k))
    return points


def pole_entry(model, x, z, y, rot, extra=" 0 0"):
    return f"include {model} 1 {fmt(x)} {fmt(z)} {fmt(y)} {int(round(rot)) % 360}{extra} end"


def side_poles(x, y, heading, dist, offset):
    h = math.radians(heading)
    nx, ny = -math.sin(h), math.cos(h)  # left of the heading
    z = 100 + 0.005 * dist
    left = (x + offset * nx, y + offset * ny, z, 90 - heading)
    right = (x - offset * nx, y - offset * ny, z, 270 - heading)
    return left, right


def line_file(points, model, wrong, turned):
    out = []
    for k, (x, y, heading, dist) in enumerate(points):
        left, right = side_poles(x, y, heading, dist, 10.0)
        out.append(f"// kilometr {dist / 1000:.2f}")
        out.append(f"node -1 0 tor_{k} track normal 50 1.435 0.2 0.2 2 "
                   f"{fmt(x)} {fmt(left[2] - 1)} {fmt(y)} 0 end")
        lr = left[3] + (160 if k in wrong else 0)
        rr = right[3] + (180 if k in turned else 0)
        out.append(pole_entry(model, left[0], left[2], left[1], lr))
        out.append(pole_entry(model, right[0], right[2], right[1], rr).replace(" ", ";  ", 1))
        if k % 4 == 0:
            out.append(f"include modele/drzewo.inc {fmt(x + 5)} {fmt(left[2])} {fmt(y + 25)} 0 end")
    return out


def main():
    points = centre_line()
    straight, curve = points[:13], points[13:]
    write("demo.scn", [
        "// Scenariusz przykładowy: linia dwutorowa z łukiem i stacją",
        "//include tracks/stary_uklad.scm",
        "include tracks\\Linia_Wschod.scm",
        "include Stacja/peron.scm",
        "include TRACKS\\LINIA_WSCHOD.SCM",
        "include modele\\nastawnia.inc 20 100 -40 90 end",
        "atmo 0.3 0.3 0.4 endatmo",
    ])
    east = ["// odcinek prosty"] + line_file(straight, "poles\\mast1.inc", wrong={5, 6},
                                             turned={9})
    east.append("include tracks/luk.scm end")
    write("Tracks/linia_wschod.SCM", east)
    write("Tracks/Luk.scm", ["// łuk R=400"] + line_file(curve, "poles/mast1.inc", set(), set()))
    # The station lies 80 m beyond the end of the curve: farther than the search reaches.
    last = curve[-1]
    h = math.radians(last[2])
    station = []
    for k in range(6):
        d = 80 + 45.0 * k
        x, y = last[0] + d * math.cos(h), last[1] + d * math.sin(h)
        left, right = side_poles(x, y, last[2], last[3] + d, 14.0)
        station.append(pole_entry("POLES/MAST2.INC", left[0], left[2], left[1], left[3], ""))
        station.append(pole_entry("poles/mast2.inc", right[0], right[2], right[1], right[3], ""))
        station.append(f"include modele/latarnia.inc {fmt(x)} {fmt(left[2])} {fmt(y)} 0 end")
    write("stacja/Peron.scm", ["// stacja, cztery tory"] + station)


if __name__ == "__main__":
    main()
