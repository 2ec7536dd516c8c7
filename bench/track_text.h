#pragma once
// Track nodes as the scenery grammar writes them, and a dense scenery file of tracks for
// measuring the scenery reader.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/tracks/track_network.h"

namespace trelin::bench {

// Appends "node -1 0 NAME track KIND LENGTH ... vis|unvis [textures] PATH [PATH2] ... endtrack"
// with `paths` paths (1, or 2 for a switch), each as P1 roll CV1 CV2 P2 roll radius, the numbers
// with 3 decimals; the node's lines are ended by `eol`. `vis` adds the texture fields.
void AppendTrackNode(std::string& out, std::string_view name, std::string_view kind,
                     const BezierPath* paths, int count, bool vis, std::string_view eol);

// A straight path, and an arc of a circle (`radius` metres, positive turning left) as a Bezier,
// from (x, height, y) along `heading` (radians from +x towards +y) over `length` metres; `end`
// receives the last point and the heading there.
struct TrackCursor {
  double x = 0, h = 0, y = 0, heading = 0;
};
BezierPath TrackPiece(const TrackCursor& from, double length, double curvature, double rise,
                      TrackCursor& end);

struct DenseTrackFile {
  std::string programFolder, sceneryName;
  std::int64_t trackNodes = 0, bytes = 0;
};

// Writes into `folder` a trelin.ini and a scenery folder with one main file of LF lines that
// holds about `nodes` track nodes (lines of curved and straight track with turnouts included
// from a template with parameters inside origin blocks, and triangles of terrain between them,
// some 4 MB for 10,000 nodes) and the template. Throws std::runtime_error when a file cannot be
// written.
DenseTrackFile WriteDenseTrackFile(const std::string& folder, std::int64_t nodes);

}  // namespace trelin::bench
