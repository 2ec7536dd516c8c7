/*
 * Writes the plan as an SVG text and saves it as a file. The writer's constructor fixes the scale
 * and whether the picture is seen from far; Write then puts out one group after another, from the
 * bottom layer up, and the legend last, because it shows the counts that the spans and poles leave
 * behind. Long lists are cut into parts that threads format into memory and the calling thread
 * writes in order. SavePlanSvg wraps this in a temporary file that takes the place of the target
 * once it is complete.
 */
#include "plan/plan_svg.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "base/messages.h"
#include "base/numbers.h"
#include "base/ordered_jobs.h"
#include "plan/plan_overview.h"
#include "plan/plan_style.h"
#include "plan/svg_legend.h"
#include "plan/svg_numbers.h"
#include "plan/svg_overview.h"
#include "platform/files.h"

namespace trelin::plan {
namespace {

constexpr std::size_t kPart = 8192;  // poles or spans formatted by one job: some 700 KB

// The text of one part, written at a pointer into memory that the slot keeps for its next
// part.
struct TextPart {
  std::vector<char> bytes;
  std::size_t size = 0;
  std::int64_t count = 0;
  // Room for `n` more bytes at the end of the text.
  char* Room(std::size_t n) {
    // Growing may move the memory, so a pointer from an earlier Room must not be used after the
    // next one. Doubling keeps the copying small over a part's thousands of items.
    if (bytes.size() < size + n) bytes.resize(std::max(bytes.size() * 2, size + n));
    return bytes.data() + size;
  }
  // Takes the item in: text written after Room counts for nothing until its end is given here.
  void End(const char* end) {
    size = static_cast<std::size_t>(end - bytes.data());
    ++count;
  }
  // An item counted that is drawn by other means.
  void Count() { ++count; }
  // Empty parts are not written: they may have no memory behind them.
  std::string_view Text() const { return {bytes.data(), size}; }
  void Clear() {
    size = 0;
    count = 0;
  }
};

using FormatPart = std::function<void(std::size_t begin, std::size_t end, TextPart& part)>;

// Formats items 0 .. count - 1 in parts of kPart on `threads` threads and writes the parts in
// order; gives how many items the parts counted.
std::int64_t WriteParts(std::size_t count, int threads, platform::TextWriter& out,
                        const FormatPart& format) {
  const std::size_t parts = (count + kPart - 1) / kPart;
  auto range = [&](std::size_t i, TextPart& part) {
    format(i * kPart, std::min(count, (i + 1) * kPart), part);
  };
  std::int64_t total = 0;
  if (threads < 1 || parts < 2) {
    TextPart part;
    for (std::size_t i = 0; i < parts; ++i, part.Clear()) {
      range(i, part);
      if (part.size > 0) out.Write(part.Text());
      total += part.count;
    }
    return total;
  }
  OrderedJobs<TextPart> jobs(threads, static_cast<std::size_t>(threads) * 2);
  for (std::size_t i = 0; i < parts; ++i) jobs.Add([&, i](int, TextPart& part) { range(i, part); });
  // Waiting by index, not by who finishes first, gives the same file for any number of threads.
  // The part lives in the job's slot, so its text and count are taken before Release.
  for (std::size_t i = 0; i < parts; ++i) {
    const TextPart& part = jobs.Wait(i);
    if (part.size > 0) out.Write(part.Text());
    total += part.count;
    jobs.Release(i);
  }
  return total;
}

char* Copy(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// Good for one picture. It keeps references to the model, the picture and the output, which must
// outlive it.
class SvgWriter {
 public:
  SvgWriter(const PlanModel& model, const SvgPicture& picture, platform::TextWriter& out,
            int threads)
      : model_(model), picture_(picture), out_(out), threads_(threads) {
    const PlanRect& a = picture.area;
    width_ = std::max(1.0, picture.width);
    // Plan units per pixel: an area 2000 by 1000 units drawn 1000 pixels wide gives 2 and a height
    // of 500 pixels.
    unit_ = SvgUnitsPerPixel(picture);
    height_ = std::max(1.0, std::round(a.Height() / unit_));
    numbers_ = SvgNumbers(a, unit_);
    radius_ = kSvgMarkRadius * unit_;
    // Wider by a mark's radius: a pole centred just outside the picture still shows the part of
    // its mark that reaches in.
    poleArea_ = {a.left - radius_, a.bottom - radius_, a.right + radius_, a.top + radius_};
    if (SvgMayBeFromFar(picture)) {
      index_ = picture.index;
      // Building an index costs time and memory, so a picture drawn close in does without: levels_
      // then keeps its default, no overview. own_ holds an index made here, index_ merely points
      // at the one in use.
      if (!index_) index_ = (own_ = std::make_unique<PoleIndex>(model.poles)).get();
      levels_ = SvgOverviewLevels(picture, *index_);
    }
  }

  // SVG paints in document order, so a later group lies over the earlier ones. Legend must follow
  // Spans and Poles, which set its counts.
  void Write() {
    Head();
    Tracks();
    Spans();
    Traction();
    Poles();
    Highlight();
    if (picture_.legend) Legend();
    out_.Write("</svg>\n");
  }

 private:
  const std::vector<PlanTrack>& TrackLines() const {
    return picture_.tracks ? *picture_.tracks : model_.tracks;
  }
  // The viewBox is in plan units, so a size in pixels is scaled: 3 pixels at 2 units per pixel
  // become 6.
  std::string Size(double pixels) const { return SvgNumbers::Length(pixels * unit_); }

  void Head() {
    const PlanRect& a = picture_.area;
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + NumberText(width_) +
         "\" height=\"" + NumberText(height_) + "\" viewBox=\"0 0 " + NumberText(a.Width()) + " " +
         NumberText(a.Height()) + "\">\n";
    s += std::string("<title>") + msg::kPlanTitle + "</title>\n";
    s += "<rect x=\"0\" y=\"0\" width=\"" + NumberText(a.Width()) + "\" height=\"" +
         NumberText(a.Height()) + "\" fill=\"" + HexColour(kBackgroundRgb) + "\"/>\n";
    out_.Write(s);
  }

  void Tracks() {
    out_.Write("<g id=\"tracks\" fill=\"none\" stroke=\"" + HexColour(kTrackRgb) +
               "\" stroke-width=\"" + Size(3) +
               "\" stroke-linejoin=\"round\" stroke-linecap=\"round\">\n");
    if (levels_.Overview()) {
      SvgOverview(picture_.area, unit_, numbers_).WriteTracks(TrackLines(), out_);
    } else {
      std::string s;
      for (const PlanTrack& track : TrackLines()) {
        s.clear();
        TrackRuns(track, s);
        out_.Write(s);
      }
    }
    out_.Write("</g>\n");
  }

  // One polyline for each run of consecutive pieces that meet the area.
  void TrackRuns(const PlanTrack& track, std::string& s) const {
    // With five points whose third piece lies outside, two polylines result: points 1 to 3 and
    // points 4 to 5. A track of fewer than two points gives none.
    const auto& p = track.points;
    bool open = false;
    for (std::size_t i = 1; i < p.size(); ++i) {
      // One infinite or NaN coordinate spoils the sum, so a single test covers four values; such a
      // piece ends the run like one outside.
      const bool meets = std::isfinite(p[i - 1].x + p[i - 1].y + p[i].x + p[i].y) &&
                         SegmentMeetsRect(p[i - 1], p[i], picture_.area);
      if (meets && !open) {
        s += "<polyline points=\"";
        numbers_.Point(s, p[i - 1]);
        open = true;
      }
      if (meets) {
        s += ' ';
        numbers_.Point(s, p[i]);
      } else if (open) {
        s += "\"/>\n";
        open = false;
      }
    }
    if (open) s += "\"/>\n";
  }

  void Spans() {
    const bool far = levels_.Overview();
    out_.Write("<g id=\"spans\" stroke=\"" + HexColour(SpanRgb(far)) + "\" stroke-width=\"" +
               Size(far ? kLinePixels : 1.2) + "\" stroke-linecap=\"round\">\n");
    spansShown_ = WriteParts(model_.spans.size(), threads_, out_,
                             [this](std::size_t b, std::size_t e, TextPart& part) {
                               for (std::size_t i = b; i < e; ++i) SpanLine(i, part);
                             });
    out_.Write("</g>\n");
  }

  void SpanLine(std::size_t i, TextPart& part) const {
    const PlanSpan& span = model_.spans[i];
    const PlanPole &a = model_.poles[span.a], &b = model_.poles[span.b];
    if (!a.placed || !b.placed || !SegmentMeetsRect({a.x, a.y}, {b.x, b.y}, picture_.area)) return;
    // From far a span shorter than the line is wide is part of the line.
    const double extent = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    // The longer side of the span's box is measured, not its length: at 2 units per pixel the
    // limit is 4, so a span of 3 by 3 units is left out though 4.2 long. It still counts for the
    // legend.
    if (levels_.Overview() && extent < kLinePixels * unit_) return part.Count();
    using N = SvgNumbers;
    // The fixed text below takes 52 of the 64 bytes, and six numbers have kRoom each. The writes
    // go through a bare pointer, so another attribute needs this sum checked again.
    char* p = part.Room(64 + 6 * N::kRoom);
    p = N::Literal(p, "<line data-a=\"");
    p = N::Whole(p, PlanModel::PoleIdOf(span.a));
    p = N::Literal(p, "\" data-b=\"");
    p = N::Whole(p, PlanModel::PoleIdOf(span.b));
    p = N::Literal(p, "\" x1=\"");
    p = numbers_.X(p, a.x);
    p = N::Literal(p, "\" y1=\"");
    p = numbers_.Y(p, a.y);
    p = N::Literal(p, "\" x2=\"");
    p = numbers_.X(p, b.x);
    p = N::Literal(p, "\" y2=\"");
    p = numbers_.Y(p, b.y);
    part.End(N::Literal(p, "\"/>\n"));
  }

  void Traction() {
    // From far the wires are the spans' line: only close in is each one its own.
    if (!picture_.traction || picture_.traction->Empty() || levels_.Overview()) return;
    const std::vector<TractionWirePlan>& wires = picture_.traction->wires;
    out_.Write("<g id=\"traction\" stroke-width=\"" + Size(1.6) + "\" stroke-linecap=\"round\">\n");
    WriteParts(wires.size(), threads_, out_, [&](std::size_t b, std::size_t e, TextPart& part) {
      for (std::size_t i = b; i < e; ++i) TractionLine(wires[i], part);
    });
    out_.Write("</g>\n");
  }

  void TractionLine(const TractionWirePlan& w, TextPart& part) const {
    if (!SegmentMeetsRect(w.a, w.b, picture_.area)) return;
    using N = SvgNumbers;
    // Room for the longer, unpowered form: 101 bytes of text and colour, and six numbers, namely
    // the chain, the dash length and four coordinates.
    char* p = part.Room(160 + 6 * N::kRoom);
    p = N::Literal(p, "<line data-chain=\"");
    p = N::Whole(p, w.chain);
    p = Copy(p, w.powered ? "\" stroke=\"" : "\" class=\"unpowered\" stroke=\"");
    p = Copy(p, HexColour(w.powered ? ChainRgb(w.chain) : kUnpoweredRgb));
    if (!w.powered) p = Copy(p, "\" stroke-dasharray=\"" + Size(4));
    p = N::Literal(p, "\" x1=\"");
    p = numbers_.X(p, w.a.x);
    p = N::Literal(p, "\" y1=\"");
    p = numbers_.Y(p, w.a.y);
    p = N::Literal(p, "\" x2=\"");
    p = numbers_.X(p, w.b.x);
    p = N::Literal(p, "\" y2=\"");
    p = numbers_.Y(p, w.b.y);
    part.End(N::Literal(p, "\"/>\n"));
  }

  void Poles() {
    if (levels_.Overview()) return PolesFromFar();
    out_.Write("<g id=\"poles\">\n");
    const std::string r = "\" r=\"" + SvgNumbers::Length(radius_) + "\"/>\n";
    // The problems last, so that they lie on top.
    for (int look = 0; look < kLookCount; ++look) {
      const auto l = static_cast<PoleLook>(look);
      out_.Write(LookGroup(l));
      // Each look goes through the whole list of poles again, and PoleCircle passes over those of
      // another look. The count is thus of the circles drawn.
      poleCounts_[look] = WriteParts(model_.poles.size(), threads_, out_,
                                     [&](std::size_t b, std::size_t e, TextPart& part) {
                                       for (std::size_t i = b; i < e; ++i)
                                         PoleCircle(i, l, r, part);
                                     });
      out_.Write("</g>\n");
    }
    out_.Write("</g>\n");
  }

  void PolesFromFar() {
    // Counted from the poles, not from the marks: a mark may stand for many, and the groups below
    // go by state, which would lose the poles the run placed.
    for (const PlanPole& p : model_.poles)
      if (p.placed && poleArea_.Contains(p.x, p.y)) ++poleCounts_[static_cast<int>(p.Look())];
    OverviewShapes shapes;
    // The radius goes in as pixels, the unit of OverviewMark, while the area is in plan units;
    // index_ is set whenever there is an overview level.
    CollectOverview(*index_, model_.poles, levels_, poleArea_, kSvgMarkRadius, shapes);
    const SvgOverview overview(picture_.area, unit_, numbers_);
    out_.Write("<g id=\"poles\">\n");
    // From far the masts the run placed are of the wired line.
    for (int state = 0; state < kStateCount; ++state) {
      const auto s = static_cast<PoleState>(state);
      out_.Write(LookGroup(LookOf(s)));
      if (s == PoleState::Wired) overview.WriteLine(shapes, out_);
      overview.WriteMarks(shapes, s, out_);
      out_.Write("</g>\n");
    }
    out_.Write("</g>\n");
  }

  static std::string LookGroup(PoleLook look) {
    return std::string("<g class=\"") + kLookClass[static_cast<int>(look)] + "\" fill=\"" +
           HexColour(StyleOf(look).rgb) + "\">\n";
  }

  void PoleCircle(std::size_t i, PoleLook look, const std::string& r, TextPart& part) const {
    const PlanPole& p = model_.poles[i];
    if (p.Look() != look || !p.placed || !poleArea_.Contains(p.x, p.y)) return;
    using N = SvgNumbers;
    char* at = part.Room(32 + 3 * N::kRoom + r.size());
    at = N::Literal(at, "<circle id=\"p");
    at = N::Whole(at, PlanModel::PoleIdOf(i));
    at = N::Literal(at, "\" cx=\"");
    at = numbers_.X(at, p.x);
    at = N::Literal(at, "\" cy=\"");
    at = numbers_.Y(at, p.y);
    at = std::copy(r.begin(), r.end(), at);
    part.End(at);
  }

  void Highlight() {
    const std::int64_t h = picture_.highlight;
    // An index out of range, such as -1, or a pole without a place means no ring.
    if (h < 0 || h >= static_cast<std::int64_t>(model_.poles.size())) return;
    const PlanPole& p = model_.poles[static_cast<std::size_t>(h)];
    if (!p.placed) return;
    char x[SvgNumbers::kRoom], y[SvgNumbers::kRoom];
    std::string s = "<circle id=\"highlight\" cx=\"" + std::string(x, numbers_.X(x, p.x)) +
                    "\" cy=\"" + std::string(y, numbers_.Y(y, p.y));
    s += "\" r=\"" + Size(8) + "\" fill=\"none\" stroke=\"" + HexColour(kHighlightRgb) +
         "\" stroke-width=\"" + Size(2.5) + "\"/>\n";
    out_.Write(s);
  }

  void Legend();

  static constexpr const char* kLookClass[kLookCount] = {"wired", "placed", "not-both-sides",
                                                         "turned", "crossed"};
  const PlanModel& model_;
  const SvgPicture& picture_;
  platform::TextWriter& out_;
  int threads_;
  double width_ = 1, height_ = 1, unit_ = 1, radius_ = 1;
  PlanRect poleArea_;
  SvgNumbers numbers_;
  std::unique_ptr<PoleIndex> own_;
  const PoleIndex* index_ = nullptr;
  OverviewLevels levels_;
  std::int64_t poleCounts_[kLookCount] = {};
  std::int64_t spansShown_ = 0;
};

void SvgWriter::Legend() {
  LegendFacts facts;
  facts.area = picture_.area;
  facts.unitsPerPixel = unit_;
  facts.heightPixels = height_;
  for (int l = 0; l < kLookCount; ++l) facts.poles[l] = poleCounts_[l];
  facts.spans = spansShown_;
  facts.tracks = !TrackLines().empty();
  facts.overview = levels_.Overview();
  if (picture_.traction && !picture_.traction->Empty()) {
    facts.traction = true;
    facts.chains = picture_.traction->chains;
    facts.unpowered = picture_.traction->unpowered;
  }
  out_.Write(SvgLegend(facts));
}

}  // namespace

double SvgUnitsPerPixel(const SvgPicture& picture) {
  const double width = picture.area.Width();
  return width > 0 ? width / std::max(1.0, picture.width) : 1;
}

// Asks nothing of an index, so the constructor can test it before it builds one.
bool SvgMayBeFromFar(const SvgPicture& picture) {
  // The marks would cover their neighbours once the finest cells of an index are narrower.
  return 2 * kSvgMarkRadius * SvgUnitsPerPixel(picture) >= PoleIndex::kBaseCell;
}

OverviewLevels SvgOverviewLevels(const SvgPicture& picture, const PoleIndex& index) {
  if (!SvgMayBeFromFar(picture)) return {};
  return OverviewAt(index, SvgUnitsPerPixel(picture), kSvgMarkRadius);
}

PlanRect WholePlanArea(const PlanModel& model) {
  PlanRect area = model.bounds;
  // An empty plan gets a square around the origin, and one that is a single point a square around
  // that point, so that the area has a size to scale by.
  if (area.Empty()) return SquareAround({0, 0}, 100);
  const double side = std::max(area.Width(), area.Height());
  if (side <= 0) return SquareAround({area.left, area.bottom}, 100);
  // Three hundredths of the longer side, but at least 10 units: a side of 200 gives 10, not 6, and
  // one of 1000 gives 30.
  const double margin = std::max(10.0, side * 0.03);
  return {area.left - margin, area.bottom - margin, area.right + margin, area.top + margin};
}

void MakeRoomForLegend(SvgPicture& picture, bool tracks) {
  PlanRect& a = picture.area;
  if (a.Empty() || !(a.Width() > 0)) return;
  const double unit = SvgUnitsPerPixel(picture);
  // Only the height grows, so the scale taken above stays right: a band of 90 pixels at 2 units
  // per pixel adds 180 units. A second call would add the bands again.
  a.top += LegendBandPixels(tracks, picture.traction && !picture.traction->Empty()) * unit;
  a.bottom -= ScaleBandPixels() * unit;
}

bool WritePlanSvg(const PlanModel& model, const SvgPicture& picture, platform::TextWriter& out,
                  int threads) {
  if (picture.area.Empty()) return false;
  SvgWriter(model, picture, out, threads).Write();
  return out.Ok();
}

bool SavePlanSvg(const PlanModel& model, const SvgPicture& picture, const std::string& path,
                 int threads) {
  // A picture, not a file the program depends on: complete before it replaces another, but
  // not forced onto the disk. The temporary is created new, so that a file of the user's that
  // bears its name is neither overwritten nor removed. A read-only file, or anything but a
  // regular file, in the picture's place is not replaced.
  if (!platform::MayReplace(path)) return false;
  const bool replaces = platform::KindOf(path) == platform::PathKind::Regular;
  platform::TextWriter out;
  std::string temporary;
  // Tries path.tmp, then path.1.tmp up to path.99.tmp, and gives up when none can be created.
  for (int n = 0; n < 100 && !out.IsOpen(); ++n) {
    temporary = path + (n == 0 ? "" : "." + std::to_string(n)) + ".tmp";
    out.Open(temporary, platform::TextWriter::Mode::CreateNew);
  }
  if (!out.IsOpen()) return false;
  bool ok = false;
  try {
    ok = WritePlanSvg(model, picture, out, threads);
  } catch (const std::bad_alloc&) {
    // The index of a picture from far, or its pieces, did not fit: no picture, nothing lost.
  }
  // Close stands first so that it runs after a failure too: the file is closed before it is
  // renamed or removed, and an error on closing spoils the picture as well.
  ok = out.Close() && ok;
  // The old file gives its attributes while it is still there; with nothing to replace there are
  // none to copy.
  ok = ok && (!replaces || platform::CopyAttributes(path, temporary));
  ok = ok && platform::ReplaceFile(temporary, path);
  // Reached only with a temporary created above, so no file of another origin is removed.
  if (!ok) platform::RemoveFile(temporary);
  return ok;
}

}  // namespace trelin::plan
