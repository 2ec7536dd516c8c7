#include "realistic_layout.h"

#include "realistic_line.h"
#include "realistic_tracks.h"
#include "realistic_wires.h"
#include "scenery_lines.h"

namespace trelin::bench {
namespace {

// Every model hangs its wires at its entry, as a configuration that knows only the models'
// names gives them: the drop pieces over the tracks, the anchors beside them, the portals' frames
// on the ground and the insulators set at a drop piece's point.
constexpr ModelSpec kModels[] = {
    {PoleModel::DropPiece,
     "trakcja/wieszak.inc",
     {1, 2, 3, 4, 0, 0},
     {"-0.3 0 0", "0.3 0 0.6", nullptr},
     "Obrot=X"},
    {PoleModel::AnchorMast,
     "trakcja/kotwa.inc",
     {1, 2, 3, 4, 0, 0},
     {"-0.3 0 0", "0.3 0 0.6", nullptr},
     "Obrot=X"},
    {PoleModel::PortalFrame,
     "trakcja/bramka.inc",
     {1, 2, 3, 4, 0, 0},
     {"-0.3 0 0", "0.3 0 0.6", nullptr},
     "Obrot=X"},
    {PoleModel::Insulator,
     "trakcja/izolator.inc",
     {1, 2, 3, 4, 0, 0},
     {"-0.3 0 0", "0.3 0 0.6", nullptr},
     "Obrot=X"},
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
