// The SVG picture of a plan seen from far: what it can tell apart, and every pole accounted for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "base/messages.h"
#include "core/plan_test_support.h"
#include "plan/plan_style.h"
#include "plan/plan_svg.h"
#include "plan/svg_overview.h"
#include "support/svg_reader.h"
#include "support/test_support.h"

namespace trelin::plan {
namespace {

using test::PlanPoleAt;
using test::ReadSvg;
using test::SvgDocument;

// Four straight lines of `perLine` poles 50 apart, each wired along, every 33rd pole an end
// of its wires and every 101st crossed; a crossed pole and a wired one alone far off (the last
// two poles); a track under each line.
PlanModel Lines(int perLine) {
  PlanModel m;
  for (int line = 0; line < 4; ++line) {
    const auto first = static_cast<std::uint32_t>(m.poles.size());
    for (int i = 0; i < perLine; ++i) {
      const int n = line * perLine + i;
      m.poles.push_back(PlanPoleAt(i * 50.0, line * 20000.0, n % 33 ? 2 : 1, 0, n % 101 == 0));
      if (i > 0) m.spans.push_back({first + i - 1, first + i});
    }
    m.tracks.push_back({{{-30, line * 20000.0 + 3}, {perLine * 50.0, line * 20000.0 + 3}}});
  }
  m.poles.push_back(PlanPoleAt(-60000, -60000, 2, 0, 1));
  m.poles.push_back(PlanPoleAt(-60000, 100000));
  m.UpdateBounds();
  return m;
}

std::string Svg(const PlanModel& model, const SvgPicture& picture) {
  test::TempFolder tmp;
  EXPECT_TRUE(SavePlanSvg(model, picture, tmp / "plan.svg", 2));
  return test::ReadFile(tmp / "plan.svg");
}

SvgPicture Whole(const PlanModel& model) {
  SvgPicture picture;
  picture.area = WholePlanArea(model);
  MakeRoomForLegend(picture, !model.tracks.empty());
  return picture;
}

TEST(PlanSvgFromFar, EveryProblemPoleIsInOneMarkAndLonePolesKeepTheirIds) {
  const PlanModel model = Lines(12500);
  const SvgDocument doc = ReadSvg(Svg(model, Whole(model)));
  ASSERT_TRUE(doc.wellFormed);
  // Closer in it would take an element for each of the 50,002 poles and 49,996 spans.
  EXPECT_LT(doc.elements.size(), 3000u);
  std::set<std::string> ids;
  std::map<std::string, std::int64_t> shown;  // poles of each state's group, by their marks
  for (const auto* c : doc.Named("circle")) {
    if (!c->InGroup("poles")) continue;
    const bool single = c->attributes.count("id") > 0;
    EXPECT_NE(single, c->attributes.count("data-poles") > 0);
    if (single) ids.insert(c->attributes.at("id"));
    shown[c->groups.back()] += single ? 1 : std::stoll(c->attributes.at("data-poles"));
  }
  EXPECT_EQ(ids, (std::set<std::string>{"p50002", "p50003"}));
  const std::vector<std::int64_t> counts = model.StateCounts();
  EXPECT_EQ(shown["crossed"], counts[3]);
  EXPECT_EQ(shown["not-both-sides"], counts[1]);
  EXPECT_EQ(shown["wired"], 1);  // the lone one; the others are the line
  // The legend counts every pole and span of the picture, however drawn.
  std::set<std::string> texts;
  for (const auto* t : doc.Named("text")) texts.insert(t->text);
  EXPECT_TRUE(texts.count(std::string(msg::kPlanCrossed) + " (" + std::to_string(counts[3]) + ")"));
  EXPECT_TRUE(texts.count(std::string(msg::kPlanWired) + " (" + std::to_string(counts[0]) + ")"));
  EXPECT_TRUE(texts.count(std::string(msg::kPlanSpan) + " (49996)"));
  // The spans are of the wired line, too short here to be drawn apart from it.
  for (const auto& e : doc.elements)
    if (e.name == "g" && e.attributes.count("id") && e.attributes.at("id") == "spans") {
      EXPECT_EQ(e.attributes.at("stroke"), HexColour(StyleOf(PoleState::Wired).rgb));
    }
  for (const auto* l : doc.Named("line")) EXPECT_FALSE(l->InGroup("spans"));
  std::size_t linePaths = 0;
  for (const auto* p : doc.Named("path")) linePaths += p->InGroup("wired");
  EXPECT_GT(linePaths, 0u);
}

// The subpaths of the tracks' <path> elements.
std::vector<std::string> TrackPieces(const SvgDocument& doc) {
  std::vector<std::string> pieces;
  for (const auto* p : doc.Named("path")) {
    if (!p->InGroup("tracks")) continue;
    const std::string& d = p->attributes.at("d");
    for (std::size_t at = d.find('M'); at != std::string::npos;) {
      const std::size_t next = d.find('M', at + 1);
      std::string piece = d.substr(at + 1, next == std::string::npos ? next : next - at - 1);
      while (!piece.empty() && piece.back() == ' ') piece.pop_back();
      pieces.push_back(piece);
      at = next;
    }
  }
  return pieces;
}

TEST(PlanSvgFromFar, TracksThePictureCannotTellApartAreWrittenOnce) {
  const PlanModel model = Lines(2000);
  const PlanTrack along = {{{0, 500}, {30000, 500}, {60000, 9000}}};
  SvgPicture picture;
  picture.area = {-1000, -1000, 119000, 119000};  // 100 units a pixel, quarters on round numbers
  std::vector<PlanTrack> one = {along};
  picture.tracks = &one;
  const std::vector<std::string> alone = TrackPieces(ReadSvg(Svg(model, picture)));
  ASSERT_EQ(alone.size(), 1u);
  // The second track of a double line, 4.5 units beside the first, and a track of a few units
  // where the first one bends: the same pixels, so the same pieces.
  PlanTrack beside = along, piece = {{{30000, 500}, {30003, 500}}};
  for (PlanPoint& p : beside.points) p.y += 4.5;
  std::vector<PlanTrack> three = {along, beside, piece};
  picture.tracks = &three;
  EXPECT_EQ(TrackPieces(ReadSvg(Svg(model, picture))), alone);
  // A track within a quarter of a pixel is a dot; one outside the picture is not written.
  std::vector<PlanTrack> apart = {{{{50000, 100000}, {50010, 100000}}},
                                  {{{1e7, 1e7}, {1e7 + 5e4, 1e7}}}};
  picture.tracks = &apart;
  const std::vector<std::string> dots = TrackPieces(ReadSvg(Svg(model, picture)));
  ASSERT_EQ(dots.size(), 1u);
  const std::size_t gap = dots[0].find(' ');
  EXPECT_EQ(dots[0].substr(0, gap), dots[0].substr(gap + 1));
}

#ifndef _WIN32
// The common SVG library reads at most a million elements; the picture of a large plan from
// far holds a few thousand and renders.
TEST(PlanSvgFromFar, TheCommonSvgLibraryRendersALargePlan) {
  if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "rsvg-convert (Debian's librsvg2-bin) is not installed";
  test::TempFolder tmp;
  const PlanModel model = Lines(75000);
  ASSERT_TRUE(SavePlanSvg(model, Whole(model), tmp / "plan.svg", 2));
  const std::string command =
      "rsvg-convert -o '" + (tmp / "plan.png") + "' '" + (tmp / "plan.svg") + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // The PNG's header gives its width: the picture's 1200 pixels.
  const std::string png = test::ReadFile(tmp / "plan.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(png[i]); };
  EXPECT_EQ((byte(16) << 24) | (byte(17) << 16) | (byte(18) << 8) | byte(19), 1200);
}
#endif

}  // namespace
}  // namespace trelin::plan
