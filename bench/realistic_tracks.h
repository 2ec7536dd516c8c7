#pragma once
// The tracks of one line of the realistic layout as the scenery grammar writes them: the two
// through tracks, each station's extra tracks with their turnouts and curves, crossovers and
// scissors crossovers between the through tracks, unwired sidings that end in buffers, and
// stretches where both through tracks are missing from the file, and now and then an outer
// station track missing from it whole.
#include <string>
#include <string_view>
#include <vector>

#include "engine/tracks/track_network.h"
#include "realistic_line.h"

namespace trelin::bench {

// A track that runs beside the centre at `lateral` from `from` to `to`.
struct LineTrack {
  double lateral = 0, from = 0, to = 0;
  int neighbour = -1;  // station tracks: the track their turnouts leave
  bool wired = true;
  bool inFile = true;  // false: missing from the scenery, turnouts and all (its poles stand)
  // Station tracks: the starts of their turnouts on the neighbour, at each end.
  double turnout[2] = {0, 0};
};

// A crossover from track `from` (its turnout starting at `fromStart`, leaving towards greater
// chainage) to track `to` (its turnout starting at `toStart`, behind which the crossing
// arrives).
struct Crossover {
  int from, to;
  double fromStart, toStart;
};

class LineTracks {
 public:
  static constexpr double kSwitchLength = 34;

  LineTracks(BenchRandom& random, const Line& line);

  const std::vector<LineTrack>& Tracks() const { return tracks_; }
  const std::vector<Crossover>& Crossovers() const { return crossovers_; }
  // The point of track `track` at chainage `s` of the line.
  TrackPoint PointOf(int track, double s) const;
  // Whether `s` lies where the through tracks are missing from the file.
  bool Missing(double s) const;
  // Appends the line's track nodes, each line ended by `eol`; turnouts are written now in full,
  // now as an include of `turnoutTemplate` inside an origin block. `name` starts their names.
  void Write(std::string& out, std::string_view eol, const std::string& name,
             std::string_view turnoutTemplate);

  // The template's text: a switch whose start is the origin in force and whose other points
  // are its parameters: straight CV1 CV2 P2 as (p1 p2) (p3 p4) (p5 p6), diverging as (p7 p8)
  // (p9 p10) (p11 p12), each x then y, and its name (p13).
  static std::string TurnoutTemplate(std::string_view eol);

 private:
  struct Turnout {
    int track;
    double start;
    int dir;          // +1: its straight path runs towards greater chainage
    int side;         // +1: it diverges to the left of the line
    int serves = -1;  // the station track it leads to
  };
  void AddStation(const Station& st);
  void AddCrossovers(const Station& st);
  void AddSiding(const Station& st);
  void AddMissing();
  // The end of a turnout's diverging path and the direction of travel leaving it there.
  TrackPoint DivergingEnd(const Turnout& t) const;
  BezierPath Piece(int track, double s0, double s1) const;
  BezierPath Connect(const TrackPoint& a, const TrackPoint& b) const;
  void WriteTrack(int track, std::string& out, std::string_view eol, const std::string& name,
                  std::string_view turnoutTemplate);
  void WriteTurnout(const Turnout& t, std::string& out, std::string_view eol,
                    const std::string& name, std::string_view turnoutTemplate);

  BenchRandom& random_;
  const Line& line_;
  std::vector<LineTrack> tracks_;
  std::vector<Turnout> turnouts_;
  std::vector<Crossover> crossovers_;
  std::vector<BezierPath> extras_;  // the curves from turnouts to their tracks, crossings, sidings
  std::vector<int> extraServes_;    // of each: the station track it leads to, -1 for none
  std::vector<std::pair<double, double>> missing_;
  int written_ = 0;
};

}  // namespace trelin::bench
