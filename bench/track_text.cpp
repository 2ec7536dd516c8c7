/*
 * Builds track nodes as scenery text, and from them a large test scenery with its settings file
 * and turnout template. TrackPiece advances a cursor along a straight or an arc and returns the
 * Bezier path, which AppendTrackNode formats. WriteDenseTrackFile chains the two, passing each
 * piece's end on as the next one's start, collects the main file in one string and writes it at
 * the end. Its random generator has a fixed seed, so the text depends on the order of the draws.
 */
#include "track_text.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "scenery_layout.h"
#include "scenery_lines.h"

namespace trelin::bench {
namespace {

namespace fs = std::filesystem;

// Leaves a blank after the last number too, so the next field can be appended directly.
void AppendPoint(std::string& out, const double (&v)[3]) {
  for (int k = 0; k < 3; ++k) {
    AppendFixed(out, v[k], 3, true);
    out += ' ';
  }
}

// Binary mode keeps the line ends as given. The result of fclose counts as well, since buffered
// bytes may reach the disk only there.
void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::FILE* f = std::fopen(path.string().c_str(), "wb");
  if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0)
    throw std::runtime_error("cannot write " + path.string());
}

// A turnout with its geometry given by the include: the straight path to ((p1), 0, (p2)), the
// diverging one to ((p3), 0, (p4)) with controls along ((p5), (p6)); both start where the origin
// puts them.
constexpr const char* kTurnoutTemplate =
    "// rozjazd: parametry (p1) (p2) koniec prosty, (p3) (p4) koniec zwrotny\n"
    "node -1 0 (p7) track switch 34 1.435 0.25 25 20 0 flat vis\n"
    "tory/szyna60.tex 4 tory/podsypka.tex 0.2 0.5 1.1\n"
    "0 0 0 0  0 0 0  0 0 0  (p1) 0 (p2) 0 0\n"
    "0 0 0 0  (p5) 0 (p6)  0 0 0  (p3) 0 (p4) 0 300\n"
    "velocity 40 endtrack\n";

// 36 vertices make 12 separate triangles spread within 40 m of (x, y), each vertex being position,
// upward normal and texture coordinates.
void AppendTriangles(std::string& out, double x, double y, BenchRandom& random) {
  out += "node 2000 0 teren triangles teren/trawa.tex\n";
  for (int v = 0; v < 36; ++v) {
    const double vx = x + random.Between(-40, 40), vy = y + random.Between(-40, 40);
    const double values[8] = {vx, random.Between(90, 110), vy, 0, 1, 0, vx / 10, vy / 10};
    for (double value : values) {
      AppendFixed(out, value, 2, true);
      out += ' ';
    }
    out += "end\n";
  }
  out += "endtri\n";
}

}  // namespace

void AppendTrackNode(std::string& out, std::string_view name, std::string_view kind,
                     const BezierPath* paths, int count, bool vis, std::string_view eol) {
  out += "node -1 0 ";
  out += name;
  out += " track ";
  out += kind;
  out += " 50 1.435 0.25 25 20 0 flat ";
  out += vis ? "vis" : "unvis";
  out += eol;
  if (vis) {
    out += "tory/szyna60.tex 4 tory/podsypka.tex 0.2 0.5 1.1";
    out += eol;
  }
  // Roll and radius are written as zeros; an arc's shape lies in its control points alone.
  for (int k = 0; k < count; ++k) {
    const BezierPath& p = paths[k];
    AppendPoint(out, p.p1);
    out += "0 ";
    AppendPoint(out, p.cv1);
    AppendPoint(out, p.cv2);
    AppendPoint(out, p.p2);
    out += "0 0";
    out += eol;
  }
  out += "endtrack";
  out += eol;
}

// `from` and `end` must be different objects: `from` is still read after `end` has been moved.
BezierPath TrackPiece(const TrackCursor& from, double length, double curvature, double rise,
                      TrackCursor& end) {
  end = from;
  end.h += rise;
  BezierPath p{{from.x, from.h, from.y}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  double control = 0;
  // Zero has its own branch because the radius is 1 / curvature; a straight keeps both control
  // vectors at zero.
  if (curvature == 0) {
    end.x += length * std::cos(from.heading);
    end.y += length * std::sin(from.heading);
  } else {
    // For a right turn both turn and r are negative, and the same formulas hold. A length of 50
    // with curvature 0.00125 gives turn 0.0625, r 800 and a control of about 16.67, a third of the
    // length.
    const double turn = curvature * length, r = 1 / curvature;
    end.heading = from.heading + turn;
    end.x += r * (std::sin(end.heading) - std::sin(from.heading));
    end.y += r * (std::cos(from.heading) - std::cos(end.heading));
    // The Bezier closest to an arc: controls 4/3 tan(turn / 4) of the radius along the ends.
    control = std::fabs(4.0 / 3 * std::tan(turn / 4) * r);
  }
  p.p2[0] = end.x, p.p2[1] = end.h, p.p2[2] = end.y;
  if (control > 0) {
    p.cv1[0] = control * std::cos(from.heading), p.cv1[2] = control * std::sin(from.heading);
    // Controls are offsets from their own end point, so the second points backwards along the
    // final heading.
    p.cv2[0] = -control * std::cos(end.heading), p.cv2[2] = -control * std::sin(end.heading);
  }
  return p;
}

DenseTrackFile WriteDenseTrackFile(const std::string& folder, std::int64_t nodes) {
  const fs::path root = fs::absolute(folder).lexically_normal();
  const fs::path scenery = root / "sim" / "scenery";
  WriteFile(root / "trelin.ini", "[Sciezka dostepu]\r\n" + (root / "sim").string() +
                                     "\r\n[Konfiguracja slupow]\r\ntrakcja/maszt.inc 1 2 3 4\r\n"
                                     "0 0 5.5\r\n");
  WriteFile(scenery / "tory" / "rozjazd.inc", kTurnoutTemplate);
  DenseTrackFile made;
  made.programFolder = (root / "").string();
  made.sceneryName = "gesty.scn";
  BenchRandom random(7);
  std::string text = "// gesta sceneria torow\n";
  const std::int64_t perLine = 500;
  // Lines of 500 nodes start 200 m apart; the last one breaks off once the wanted count is
  // reached.
  for (std::int64_t line = 0; made.trackNodes < nodes; ++line) {
    TrackCursor at{0, 100, 200.0 * static_cast<double>(line), random.Between(-0.2, 0.2)};
    for (std::int64_t k = 0; k < perLine && made.trackNodes < nodes; ++k) {
      const std::string name = "t" + std::to_string(line) + "_" + std::to_string(k);
      TrackCursor end;
      if (k % 25 == 24) {
        // A turnout from the template: placed by an origin, shaped by its parameters.
        const double c = std::cos(at.heading), s = std::sin(at.heading);
        text += "origin ";
        for (double v : {at.x, at.h, at.y}) AppendFixed(text, v, 3, true), text += ' ';
        text += "\ninclude tory/rozjazd.inc";
        // The six values are offsets from the origin. With heading 0 they are (34, 0) for the
        // straight end, (33.8, 3) for the diverging end and (12, 0) for the control.
        for (double v : {34 * c, 34 * s, 33.8 * c - 3 * s, 33.8 * s + 3 * c, 12 * c, 12 * s})
          text += ' ', AppendFixed(text, v, 3, true);
        text += ' ' + name + " end\nendorigin\n";
        // The line goes on from the straight end, with height and heading unchanged.
        end = at;
        end.x += 34 * c, end.y += 34 * s;
      } else {
        // Every third k is straight; the others bend either way with a radius of at least 800 m.
        const double curvature = k % 3 == 0 ? 0 : random.Between(-1.0, 1.0) / 800;
        const BezierPath piece = TrackPiece(at, random.Between(30, 70), curvature, 0.05, end);
        AppendTrackNode(text, name, "normal", &piece, 1, k % 2 == 0, "\n");
      }
      ++made.trackNodes;
      if (k % 10 == 5) AppendTriangles(text, at.x, at.y, random);
      if (k % 50 == 7) text += "node 500 0 dom model 0 0 0 0 budynki/dom.t3d none endmodel\n";
      at = end;
    }
  }
  WriteFile(scenery / made.sceneryName, text);
  // Counts the main file alone, without the template and trelin.ini.
  made.bytes = static_cast<std::int64_t>(text.size());
  return made;
}

}  // namespace trelin::bench
