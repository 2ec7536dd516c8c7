#!/usr/bin/env python3
"""Writes the bundled example scenery (examples/sim/scenery): a double-track line with a curve,
a station the neighbour search cannot reach, two poles set the wrong way round (their wires
cross) and one pole turned by 180 degrees. Written as sceneries are: Windows-1250 text with
CR LF line ends. The tracks lie under the poles' wire points, ended
by endtrack: the line's two tracks in pieces of 50 m, and the station's throat (a turnout into
one station track, an S-curve into the other) inside an origin block. Deterministic; run it
again after changing it."""
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sim", "scenery")
CRLF = "\r\n"


def write(rel, lines):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="", encoding="cp1250") as f:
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


# The tracks lie under the contact wires: that of mast1 hangs 1.7 m from its foot towards the
# track, that of mast2 3.5 m, both 5.6 m above the rails, at the height of the masts' feet.
LINE_TRACK = 10.0 - 1.7
STATION_TRACK = 14.0 - 3.5
RAILS = 100


def track_node(name, kind, length, paths):
    """A track node: `paths` of (p1, cv1, cv2, p2), each point (x, height, y)."""
    numbers = []
    for p1, cv1, cv2, p2 in paths:
        numbers += [*p1, 0, *cv1, *cv2, *p2, 0, 0]
    return (f"node -1 0 {name} track {kind} {fmt(length)} 1.435 0.25 20 20 0 flat vis "
            f"szyny 4 podsypka 0.2 0.5 1.1 " + " ".join(fmt(v) for v in numbers) + " endtrack")


def offset_point(x, y, heading, d, offset):
    """The point `d` ahead along `heading` from (x, y) and `offset` to its left."""
    h = math.radians(heading)
    return x + d * math.cos(h) - offset * math.sin(h), y + d * math.sin(h) + offset * math.cos(h)


def line_tracks(a, b, radius, k):
    """The two tracks from station a to station b: straight, or an arc of the centre line's
    `radius` turning left (the left track on the inner side)."""
    out = []
    for side, offset in (("l", LINE_TRACK), ("p", -LINE_TRACK)):
        x1, y1 = offset_point(a[0], a[1], a[2], 0, offset)
        x2, y2 = offset_point(b[0], b[1], b[2], 0, offset)
        z1, z2 = RAILS + 0.005 * a[3], RAILS + 0.005 * b[3]
        cv1 = cv2 = (0, 0, 0)
        length = math.hypot(x2 - x1, y2 - y1)
        if radius:
            turn = math.radians(b[2] - a[2])
            r = radius - offset
            length = r * turn
            reach = 4 / 3 * math.tan(turn / 4) * r
            h1, h2 = math.radians(a[2]), math.radians(b[2])
            cv1 = (reach * math.cos(h1), 0, reach * math.sin(h1))
            cv2 = (-reach * math.cos(h2), 0, -reach * math.sin(h2))
        out.append(track_node(f"tor_{side}_{k}", "normal", length,
                              [((x1, z1, y1), cv1, cv2, (x2, z2, y2))]))
    return out


def line_file(points, model, wrong, turned, start=None, radius=0):
    """Poles at `points`, with the tracks to each from the one before (from `start` to the
    first), turning at `radius` when not 0."""
    out = []
    for k, (x, y, heading, dist) in enumerate(points):
        left, right = side_poles(x, y, heading, dist, 10.0)
        out.append(f"// kilometr {dist / 1000:.2f}")
        before = points[k - 1] if k > 0 else start
        if before:
            out += line_tracks(before, points[k], radius, k)
        lr = left[3] + (160 if k in wrong else 0)
        rr = right[3] + (180 if k in turned else 0)
        out.append(pole_entry(model, left[0], left[2], left[1], lr))
        out.append(pole_entry(model, right[0], right[2], right[1], rr).replace(" ", ";  ", 1))
        if k % 4 == 0:
            out.append(f"include modele/drzewo.inc {fmt(x + 5)} {fmt(left[2])} {fmt(y + 25)} 0 end")
    return out


def station_tracks(last):
    """The station's tracks from the end of the curve `last`, in an origin block there: on the
    left a turnout whose straight path goes on as the through track and whose diverging path
    leads to the station track, on the right an S-curve into the other station track."""
    ox, oy, heading, dist = last
    throat, end = 40.0, 330.0

    def at(d, offset):
        x, y = offset_point(0, 0, heading, d, offset)
        return (x, RAILS + 0.005 * (dist + d), y)

    h = math.radians(heading)
    ahead = lambda reach: (reach * math.cos(h), 0, reach * math.sin(h))
    zero = (0, 0, 0)
    bend = throat * 0.4
    out = [f"origin {fmt(ox)} 0 {fmt(oy)}", "// głowica stacji"]
    out.append(track_node("zwrotnica_1", "switch", throat, [
        (at(0, LINE_TRACK), zero, zero, at(throat, LINE_TRACK)),
        (at(0, LINE_TRACK), ahead(bend), ahead(-bend), at(throat, STATION_TRACK))]))
    out.append(track_node("luk_s_2", "normal", throat, [
        (at(0, -LINE_TRACK), ahead(bend), ahead(-bend), at(throat, -STATION_TRACK))]))
    out.append(track_node("tor_glowny", "normal", end - throat, [
        (at(throat, LINE_TRACK), zero, zero, at(end, LINE_TRACK))]))
    for name, offset in (("tor_1", STATION_TRACK), ("tor_2", -STATION_TRACK)):
        out.append(track_node(name, "normal", end - throat, [
            (at(throat, offset), zero, zero, at(end, offset))]))
    out.append("endorigin")
    return out


def main():
    points = centre_line()
    straight, curve = points[:13], points[13:]
    write("demo.scn", [
        "// Scenariusz przykładowy: linia dwutorowa z łukiem i stacją",
        "//include tracks/stary_uklad.scm",
        "include tracks\\Linia_Wschod.scm end",
        "include Stacja/peron.scm end",
        "include modele\\nastawnia.inc 20 100 -40 90 end",
        "atmo 0.3 0.3 0.4 endatmo",
    ])
    east = ["// odcinek prosty"] + line_file(straight, "poles\\mast1.inc", wrong={5, 6},
                                             turned={9})
    east.append("include tracks/luk.scm end")
    write("Tracks/linia_wschod.SCM", east)
    write("Tracks/Luk.scm", ["// łuk R=400"] + line_file(curve, "poles/mast1.inc", set(), set(),
                                                    start=straight[-1], radius=400.0))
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
    write("stacja/Peron.scm", ["// stacja, cztery tory"] + station + station_tracks(last))


if __name__ == "__main__":
    main()
