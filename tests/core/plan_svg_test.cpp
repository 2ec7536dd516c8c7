/*
 * Checks the SVG picture of a plan by saving it, reading it back and comparing the parsed elements
 * with the model they came from. Row() gives a small plan with one pole in each state, Svg() saves
 * a picture in a folder of its own and returns the text, and PlaceOf() turns picture coordinates
 * back into scenery ones. The later tests save directly to see what a failed save or an occupied
 * temporary name leaves behind. The last one checks the number and scale bar texts without drawing
 * a picture.
 */
#include "plan/plan_svg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "base/messages.h"
#include "core/plan_test_support.h"
#include "plan/plan_style.h"
#include "plan/svg_numbers.h"
#include "support/svg_reader.h"
#include "support/test_support.h"

namespace trelin::plan {
namespace {

using test::PlanPoleAt;
using test::ReadSvg;
using test::SvgDocument;

// Five poles in a row 50 apart (identifiers 2 to 6) wired in turn, an unplaced pole
// (identifier 7) and a track beside them.
PlanModel Row() {
  PlanModel m;
  // The arguments after x and y are links, turned and crossed, with two links by default. The ends
  // have one link, index 1 is turned, index 2 is crossed and index 3 is plainly wired. An index i
  // is identifier i + 2 in the picture.
  m.poles = {PlanPoleAt(0, 0, 1), PlanPoleAt(50, 0, 2, 1), PlanPoleAt(100, 0, 2, 0, 1),
             PlanPoleAt(150, 0),  PlanPoleAt(200, 0, 1),   PlanPoleAt(std::nan(""), 0, 2)};
  // The last span leads to the unplaced pole, so five spans are stored but four can be drawn.
  m.spans = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}};
  m.tracks = {{{{-20, 4}, {100, 4}, {220, 4}}}};
  // Comes after the poles and tracks are filled in, because the bounds are derived from both.
  m.UpdateBounds();
  return m;
}

// A failed save is reported here but does not stop the caller's test, which then goes on with
// whatever text was read. The temporary file must be gone once the save has succeeded.
std::string Svg(const PlanModel& model, const SvgPicture& picture, int threads = 0) {
  test::TempFolder tmp;
  EXPECT_TRUE(SavePlanSvg(model, picture, tmp / "plan.svg", threads));
  EXPECT_FALSE(std::filesystem::exists(tmp / "plan.svg.tmp"));
  return test::ReadFile(tmp / "plan.svg");
}

// The scenery position of a circle, from the picture's coordinates.
PlanPoint PlaceOf(const test::SvgElement& circle, const PlanRect& area) {
  // Both axes are turned round: the picture grows right and down, the scenery's x grows left and
  // its y up. With the area 60 around (100, 0), right is 160 and top is 60, so that pole stands at
  // cx 60, cy 60.
  return {area.right - circle.Number("cx"), area.top - circle.Number("cy")};
}

TEST(PlanSvg, EveryPlacedPoleAndEverySpanOnceAndTheTracksBeneath) {
  const PlanModel model = Row();
  SvgPicture picture;
  picture.area = WholePlanArea(model);
  const SvgDocument doc = ReadSvg(Svg(model, picture));
  ASSERT_TRUE(doc.wellFormed);
  std::map<std::string, const test::SvgElement*> circles;
  // Filtering by group keeps a circle drawn elsewhere, such as the highlight ring, from passing
  // for a pole.
  for (const auto* c : doc.Named("circle"))
    if (c->InGroup("poles")) circles[c->attributes.at("id")] = c;
  ASSERT_EQ(circles.size(), 5u);  // identifier 7 has no place
  const char* expectedClass[] = {"not-both-sides", "turned", "crossed", "wired", "not-both-sides"};
  for (int i = 0; i < 5; ++i) {
    const auto* c = circles.at("p" + std::to_string(i + 2));
    const PlanPoint p = PlaceOf(*c, picture.area);
    // The written coordinates are rounded, so they agree with the model within a tolerance and not
    // exactly.
    EXPECT_NEAR(p.x, model.poles[i].x, 0.1);
    EXPECT_NEAR(p.y, model.poles[i].y, 0.1);
    EXPECT_EQ(c->groups.back(), expectedClass[i]);
  }
  // A greater x further left.
  EXPECT_GT(circles.at("p2")->Number("cx"), circles.at("p3")->Number("cx"));
  std::set<std::pair<std::string, std::string>> spans;
  for (const auto* l : doc.Named("line"))
    if (l->InGroup("spans")) spans.emplace(l->attributes.at("data-a"), l->attributes.at("data-b"));
  // The pair 6 and 7 is missing because identifier 7 has no place to draw a line to.
  EXPECT_EQ(spans, (std::set<std::pair<std::string, std::string>>{
                       {"2", "3"}, {"3", "4"}, {"4", "5"}, {"5", "6"}}));
  const auto polylines = doc.Named("polyline");
  ASSERT_FALSE(polylines.empty());
  EXPECT_TRUE(polylines[0]->InGroup("tracks"));
  EXPECT_EQ(polylines[0]->attributes.at("points").find(' ') != std::string::npos, true);
  // Document order is paint order: tracks, spans, poles.
  auto first = [&](const std::string& name) {
    for (std::size_t i = 0; i < doc.elements.size(); ++i)
      if (doc.elements[i].name == "g" && doc.elements[i].attributes.count("id") &&
          doc.elements[i].attributes.at("id") == name)
        return i;
    // A missing group counts as standing after all elements, so a comparison with it on the left
    // fails.
    return doc.elements.size();
  };
  EXPECT_LT(first("tracks"), first("spans"));
  EXPECT_LT(first("spans"), first("poles"));
  EXPECT_LT(first("poles"), first("legend"));
}

TEST(PlanSvg, TheLegendNamesEveryStateWithItsCount) {
  const PlanModel model = Row();
  SvgPicture picture;
  picture.area = WholePlanArea(model);
  const SvgDocument doc = ReadSvg(Svg(model, picture));
  std::vector<std::string> texts;
  for (const auto* t : doc.Named("text")) texts.push_back(t->text);
  auto has = [&](const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  EXPECT_TRUE(has(std::string(msg::kPlanCrossed) + " (1)"));
  EXPECT_TRUE(has(std::string(msg::kPlanTurned) + " (1)"));
  EXPECT_TRUE(has(std::string(msg::kPlanNotBothSides) + " (2)"));
  // The unplaced pole has two links as well, yet the count is 1: the legend counts what the
  // picture can show. For the same reason the spans below count 4 and not 5.
  EXPECT_TRUE(has(std::string(msg::kPlanWired) + " (1)"));
  EXPECT_TRUE(has(std::string(msg::kPlanSpan) + " (4)"));
  EXPECT_TRUE(has(msg::kPlanTrack));
  EXPECT_TRUE(has("20 m"));  // the scale bar
  // Without the legend the scale bar's text goes too, so no text element at all may remain.
  picture.legend = false;
  EXPECT_TRUE(ReadSvg(Svg(model, picture)).Named("text").empty());
}

TEST(PlanSvg, ASquareShowsWhatMeetsItAndRingsItsPole) {
  const PlanModel model = Row();
  SvgPicture picture;
  // The square reaches 60 each way, from x 40 to 160, which takes in the poles at 50, 100 and 150
  // and leaves out those at 0 and 200.
  picture.area = SquareAround({100, 0}, 60);
  // The highlight is an index into the model's poles, not an identifier: index 2 is the pole at x
  // 100, drawn as p4.
  picture.highlight = 2;
  const SvgDocument doc = ReadSvg(Svg(model, picture));
  std::set<std::string> circles, spans;
  for (const auto* c : doc.Named("circle"))
    if (c->InGroup("poles")) circles.insert(c->attributes.at("id"));
  for (const auto* l : doc.Named("line"))
    if (l->InGroup("spans")) spans.insert(l->attributes.at("data-a"));
  EXPECT_EQ(circles, (std::set<std::string>{"p3", "p4", "p5"}));
  // Spans with one end inside, and none that lies wholly outside.
  EXPECT_EQ(spans, (std::set<std::string>{"2", "3", "4", "5"}));
  const auto ring = std::find_if(doc.elements.begin(), doc.elements.end(), [](const auto& e) {
    return e.attributes.count("id") && e.attributes.at("id") == "highlight";
  });
  ASSERT_NE(ring, doc.elements.end());
  EXPECT_NEAR(PlaceOf(*ring, picture.area).x, 100, 0.1);
  const auto svg = doc.Named("svg");
  ASSERT_EQ(svg.size(), 1u);
  // The view box is in scenery units, twice 60 a side, and the 1200 pixels then make ten pixels a
  // unit.
  EXPECT_EQ(svg[0]->attributes.at("viewBox"), "0 0 120 120");
  EXPECT_EQ(svg[0]->attributes.at("width"), "1200");
  EXPECT_EQ(svg[0]->attributes.at("height"), "1200");
}

TEST(PlanSvg, ThreadsChangeNothingInALargePicture) {
  PlanModel model;
  // The height climbs in steps of 3.25 and falls back after a hundred poles, so the nearest two
  // poles are about 3.3 units apart, more than a pixel at this width.
  for (int i = 0; i < 30000; ++i)
    model.poles.push_back(PlanPoleAt(i * 0.5, (i % 100) * 3.25, i % 4));
  // The step of two pairs 0 with 1, 2 with 3 and so on, giving 15000 spans that share no pole.
  for (std::uint32_t i = 0; i + 1 < 30000; i += 2) model.spans.push_back({i, i + 1});
  model.UpdateBounds();
  SvgPicture picture;
  picture.area = WholePlanArea(model);
  picture.width = 8000;  // two units a pixel: every pole its own mark
  const std::string one = Svg(model, picture, 0);
  // The text made with five threads must match byte for byte, so the order of the elements may not
  // depend on which thread finishes first.
  EXPECT_EQ(Svg(model, picture, 5), one);
  const SvgDocument doc = ReadSvg(one);
  EXPECT_TRUE(doc.wellFormed);
  std::size_t circles = 0, lines = 0;
  for (const auto& e : doc.elements) {
    circles += e.name == "circle" && e.InGroup("poles");
    lines += e.name == "line" && e.InGroup("spans");
  }
  EXPECT_EQ(circles, 30000u);
  EXPECT_EQ(lines, 15000u);
}

// The whole plan with room made for the legend and the scale bar: neither covers a pole, for a
// long row with tracks and for a square filled with poles up to its corners.
TEST(PlanSvg, TheLegendAndTheScaleBarCoverNoPole) {
  PlanModel square;
  for (int i = 0; i < 11; ++i)
    for (int j = 0; j < 11; ++j) square.poles.push_back(PlanPoleAt(i * 10.0, j * 10.0));
  square.UpdateBounds();
  for (const PlanModel& model : {Row(), square}) {
    SvgPicture picture;
    picture.area = WholePlanArea(model);
    picture.width = 600;
    MakeRoomForLegend(picture, !model.tracks.empty());
    const SvgDocument doc = ReadSvg(Svg(model, picture));
    ASSERT_TRUE(doc.wellFormed);
    // Both start at values no drawn element should give, so the two assertions after the loop show
    // that a legend box and a scale bar text were really found.
    double legendBottom = -1, scaleTop = std::numeric_limits<double>::max();
    for (const auto& e : doc.elements) {
      if (e.name == "rect" && e.InGroup("legend"))
        legendBottom = e.Number("y") + e.Number("height");
      // The scale bar's text (the only text outside the legend), 12 pixels high, stands highest.
      if (e.name == "text" && !e.InGroup("legend"))
        scaleTop = e.Number("y") - 12 * picture.area.Width() / picture.width;
    }
    ASSERT_GT(legendBottom, 0);
    ASSERT_LT(scaleTop, std::numeric_limits<double>::max());
    std::size_t poles = 0;
    for (const auto* c : doc.Named("circle")) {
      if (!c->InGroup("poles")) continue;
      ++poles;
      // The legend is at the top and y grows downward, so the pole's upper edge must have the
      // greater y. The lower edge is held against the scale bar in the same way.
      EXPECT_GT(c->Number("cy") - c->Number("r"), legendBottom);
      EXPECT_LT(c->Number("cy") + c->Number("r"), scaleTop);
    }
    // Having tracks marks the model as Row(), whose unplaced pole is not drawn: 6 - 1 gives 5. The
    // square shows all its 121 poles.
    EXPECT_EQ(poles, model.poles.size() - (model.tracks.empty() ? 0 : 1));
  }
}

TEST(PlanSvg, AFailedWriteLeavesThePictureThatWasThere) {
  test::TempFolder tmp;
  SvgPicture picture;
  picture.area = SquareAround({0, 0}, 10);
  // The folders on the way to the picture are not made by the save, so it must report failure.
  EXPECT_FALSE(SavePlanSvg(Row(), picture, tmp / "no/such/folder/plan.svg", 0));
  test::WriteFile(tmp / "plan.svg", "old");
  picture.area = PlanRect{};  // nothing to show: refused before anything is written
  EXPECT_FALSE(SavePlanSvg(Row(), picture, tmp / "plan.svg", 0));
  EXPECT_EQ(test::ReadFile(tmp / "plan.svg"), "old");
  EXPECT_FALSE(std::filesystem::exists(tmp / "plan.svg.tmp"));
}

// A file of the user's under the temporary's first names is neither overwritten nor removed,
// and a link there is not followed.
TEST(PlanSvg, FilesUnderTheTemporarysNameAreLeftAlone) {
  test::TempFolder tmp;
  SvgPicture picture;
  picture.area = SquareAround({0, 0}, 10);
  test::WriteFile(tmp / "plan.svg.tmp", "mine");
#ifndef _WIN32
  // The link's target does not exist, so writing through the link would create "outside". With
  // both names taken the save has to move on to a further one.
  std::filesystem::create_symlink(tmp / "outside", tmp / "plan.svg.1.tmp");
#endif
  EXPECT_TRUE(SavePlanSvg(Row(), picture, tmp / "plan.svg", 0));
  // Svg() saves in a fresh folder where no name is taken, so equal texts show that the search for
  // a free name changes nothing in the picture.
  EXPECT_EQ(test::ReadFile(tmp / "plan.svg"), Svg(Row(), picture));
  EXPECT_EQ(test::ReadFile(tmp / "plan.svg.tmp"), "mine");
  EXPECT_FALSE(std::filesystem::exists(tmp / "outside"));
  EXPECT_FALSE(std::filesystem::exists(tmp / "plan.svg.2.tmp"));
}

TEST(SvgNumbers, DecimalsForATenthOfAPixelFromTheAreasCorner) {
  // X() writes the distance from the area's right edge, here 100, so a value given as 100 - 12.25
  // should be written as 12.25, rounded. The decimals follow the scale: one at 1 unit a pixel,
  // none at 500, four at 0.001.
  struct Case {
    double unitsPerPixel, value;
    const char* text;
  } cases[] = {
      {1, 100 - 12.25, "12.2"},  // halves to even
      {1, 100 - 12.375, "12.4"},
      {1, 100 - 0.5, ".5"},
      {1, 100, "0"},
      {1, 100 + 3, "-3"},
      {500, 100 - 123456.7, "123457"},
      {0.001, 100 - 1.2345678, "1.2346"},
      {1e-9, 100 - 1.0000004, "1"},  // six decimals at most
      {1, -1e300, "1E+300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SvgNumbers numbers({0, 0, 100, 100}, c.unitsPerPixel);
    char text[SvgNumbers::kRoom];
    // The string's extent comes from what X() returns, so the buffer needs no terminating NUL.
    EXPECT_EQ(std::string(text, numbers.X(text, c.value)), c.text);
  }
  // Lengths keep four significant digits whatever their size, and a zero before the point is
  // dropped.
  EXPECT_EQ(SvgNumbers::Length(1824.1666), "1824");
  EXPECT_EQ(SvgNumbers::Length(0.0123456), ".01235");
  // The bar takes a round length no longer than the one asked for: 130 gives 100 and 260 gives
  // 200.
  EXPECT_EQ(ScaleBarLength(130), 100);
  EXPECT_EQ(ScaleBarLength(260), 200);
  EXPECT_EQ(ScaleBarLength(0.7), 0.5);
  EXPECT_EQ(ScaleBarText(2000), "2 km");
  EXPECT_EQ(ScaleBarText(0.5), ".5 m");
}

}  // namespace
}  // namespace trelin::plan
