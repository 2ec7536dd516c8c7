#pragma once
// The poles of one line of the realistic layout as they are laid, the wires hung from them, and
// what the line gives in the end: its poles in the order of their places along it, cut where no
// structure is, with their true spans.
#include <cstdint>
#include <utility>
#include <vector>

#include "realistic_line.h"
#include "structure_kind.h"

namespace trelin::bench {

struct RealisticOptions;

class LaidPoles {
 public:
  LaidPoles(BenchRandom& random, const RealisticOptions& options, const Line& line);

  // A pole at chainage s, `across` metres left of the line's centre and `above` metres above the
  // ground there, its axis turned `turn` degrees from the line's direction towards its left;
  // returns its index. Wire poles (misturned ones among them, by the options) are turned so with
  // the small errors of a real line.
  int Add(double s, double across, double above, double turn, PoleModel model, StructureKind kind);
  PlacedPole& Pole(int i) { return laid_[static_cast<std::size_t>(i)].pole; }
  double PlaceOf(int i) const { return laid_[static_cast<std::size_t>(i)].s; }
  // The height of pole i above the ground at its place.
  double Above(int i) const { return laid_[static_cast<std::size_t>(i)].above; }

  // The spans of a wire over `poles`, one after another (negative indices are skipped).
  void Hang(const std::vector<int>& poles);
  void Span(int a, int b);
  // A second entry within 4.5 cm of pole i, of another model and turn: the first of the two in
  // the scenery's order carries the spans.
  void Duplicate(int i);
  // No cut falls between `from` and `to`: a structure stands there.
  void KeepWhole(double from, double to) { whole_.emplace_back(from, to); }

  // The first poles along the line, about `want` of them and at least one, up to a place outside
  // every structure, and the true spans between them (indices into `poles`).
  void Give(std::int64_t want, std::vector<PlacedPole>& poles,
            std::vector<std::pair<std::int32_t, std::int32_t>>& spans);

 private:
  struct Laid {
    double s, above;
    PlacedPole pole;
  };
  double TurnError(double s);
  double Cut(const std::vector<std::int32_t>& order, std::int64_t want) const;

  BenchRandom& random_;
  const RealisticOptions& options_;
  const Line& line_;
  std::vector<Laid> laid_;
  std::vector<std::pair<std::int32_t, std::int32_t>> spans_, duplicates_;
  std::vector<std::pair<double, double>> whole_;
};

}  // namespace trelin::bench
