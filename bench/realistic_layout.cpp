#include "realistic_layout.h"

#include "realistic_line.h"
#include "realistic_tracks.h"
#include "realistic_wires.h"
#include "scenery_lines.h"

namespace trelin::bench {
namespace {

// The entries of the wire arms stand at the wire's point (their insulators at the position);
// the line masts at their foot, their arms reaching over the track along their own -x axis; the
// masts between two tracks reach both ways; anchors hold one wire; portal legs none.
constexpr ModelSpec kModels[] = {
    {PoleModel::WireArm,
     "trakcja/wysiegnik.inc",
     {2, 3, 4, 5, 6, 7},
     {"0 0 5.6", "0.05 0 7.0", "-2.8 0 8.2 P", nullptr},
     nullptr},
    {PoleModel::LineMast,
     "trakcja/maszt_szlakowy.inc",
     {2, 3, 4, 5, 6, 7},
     {"-2.6 0 5.5", "-2.6 0 6.9", "-0.4 0.3 7.8 P", "0.3 0 7.2 P", nullptr},
     "Obrot=Y"},
    {PoleModel::InnerMast,
     "trakcja/maszt_miedzytorowy.inc",
     {2, 3, 4, 5, 6, 7},
     {"-2.9 0 5.5", "-2.9 0 6.9", "2.9 0 5.5", "2.9 0 6.9", "0 0 7.8 P", nullptr},
     "Obrot=XY"},
    {PoleModel::AnchorMast,
     "trakcja/kotwa.inc",
     {2, 3, 4, 5, 0, 0},
     {"0 0 6.2", "0 0 7.0", nullptr},
     nullptr},
    {PoleModel::PortalLeg,
     "trakcja/bramka_noga.inc",
     {1, 2, 3, 4, 0, 0},
     {"0 0 8 P", nullptr},
     nullptr},
};

}  // namespace

RealisticLayout::RealisticLayout(std::int64_t poles, std::uint64_t seed, RealisticOptions options)
    : random_(seed ^ 0x5EA1u), options_(options), remaining_(poles), starts_(poles) {}

bool RealisticLayout::NextLine(std::vector<PlacedPole>& poles, std::vector<LaidSpan>& spans,
                               std::string& tracks, std::string_view eol) {
  poles.clear();
  spans.clear();
  tracks.clear();
  if (remaining_ <= 0) return false;
  std::int64_t want = 0;
  const TrackPoint start = starts_.Next(random_, remaining_, want);
  const Line line(random_, start, static_cast<double>(want) * 30 + 3000);
  LineTracks lineTracks(random_, line);
  LineWires wires(random_, options_, line, lineTracks);
  wires.Place(want, poles, spans);
  lineTracks.Write(tracks, eol, "t" + std::to_string(lines_++), kTurnoutTemplateFile);
  remaining_ -= static_cast<std::int64_t>(poles.size());
  return true;
}

std::string RealisticPoleTypeSection(std::string_view eol) {
  return PoleTypeLines(kModels, std::size(kModels), eol);
}

const ModelSpec* RealisticSpecOf(PoleModel model) {
  for (const ModelSpec& kind : kModels)
    if (kind.model == model) return &kind;
  return nullptr;
}

}  // namespace trelin::bench
