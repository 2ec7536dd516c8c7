/*
 * Turns placed poles into scenery text: include entries for the poles, filler lines around them,
 * and the type lines that describe the models to the configuration. The type lines and the entries
 * are both made from one ModelSpec, so the word numbers declared for a model are the ones its
 * entries follow. Everything is appended to the caller's string. Spelling, blanks and filler come
 * from BenchRandom draws, so the number and order of the draws shape the output as much as the
 * literals do; a change to either calls for a new kGeneratorVersion.
 */
#include "scenery_lines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <span>

#include "realistic_layout.h"
#include "track_text.h"

namespace trelin::bench {
namespace {

// Open-line masts carry the contact wire and messenger of their track and two straight
// feeders; anchor masts one more; station masts reach over two tracks.
constexpr ModelSpec kModels[] = {
    {PoleModel::OpenLine,
     "trakcja/slup_a.inc",
     {2, 3, 4, 5, 6, 7},
     {"-0.2 -2.6 5.5", "-0.2 -2.6 6.9", "0.3 -0.4 7.8 P", "0 0.3 7.2 P", nullptr},
     "Obrot=Y"},
    {PoleModel::Anchor,
     "trakcja/slup_b.inc",
     {2, 3, 4, 5, 0, 0},
     {"-0.2 -2.6 5.5", "-0.2 -2.6 6.9", "0.3 -0.4 7.8 P", "0 0.3 7.2 P", "0.4 0.4 8.2 P", nullptr},
     nullptr},
    {PoleModel::Station,
     "trakcja/slup_stacja.inc",
     {1, 2, 3, 4, 5, 6},
     {"-0.2 -2.6 5.5", "-0.2 -2.6 6.9", "-0.2 -7.35 5.5", "-0.2 -7.35 6.9", "0.3 -0.4 7.8 P",
      "0 0.3 7.2 P", nullptr},
     "Obrot = x y"},
};

// Line picks from these with Below(5), so the bound there has to follow the number of entries.
const char* const kObjects[] = {"obiekty/drzewo_07.inc", "obiekty/latarnia.inc",
                                "budynki/nastawnia_2.inc", "trakcja/kabel.inc",
                                "obiekty/ogrodzenie.inc"};

// A 64-bit value takes at most 20 characters with its sign, so the conversion cannot run out of
// buffer and its error code is not looked at.
void AppendWhole(std::string& out, long long value) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr);
}

// The blank between two words: mostly one blank, in some lines anything the scan accepts.
void AppendGap(std::string& out, bool loose, BenchRandom& random) {
  // Returns before any draw: an entry that is not loose uses up no random numbers for its gaps.
  if (!loose) {
    out += ' ';
    return;
  }
  static const char* const kGaps[] = {" ", "  ", "\t", ";", " ; ", "   "};
  out += kGaps[random.Below(6)];
}

}  // namespace

// The realistic layout's specs are asked first; the table here serves the models they do not
// cover.
const ModelSpec& SpecOf(PoleModel model) {
  if (const ModelSpec* kind = RealisticSpecOf(model)) return *kind;
  for (const ModelSpec& kind : kModels)
    if (kind.model == model) return kind;
  return kModels[0];
}

std::string PoleTypeSection(std::string_view eol) {
  return PoleTypeLines(kModels, std::size(kModels), eol);
}

// A position of 0 is left out rather than written, so zeros belong at the end of the array: {2, 3,
// 4, 5, 0, 0} gives "trakcja/slup_b.inc 2 3 4 5", while a zero in the middle would shift the
// numbers after it.
std::string PoleTypeLines(const ModelSpec* models, std::size_t count, std::string_view eol) {
  std::string out;
  for (const ModelSpec& kind : std::span(models, count)) {
    out += "// ";
    out += kind.name;
    out += eol;
    out += kind.name;
    for (int p : kind.position)
      if (p > 0) {
        out += ' ';
        AppendWhole(out, p);
      }
    out += eol;
    // The list ends at its null entry, not at a count, so a spec's wires need that entry.
    for (const char* const* wire = kind.wires; *wire; ++wire) {
      out += *wire;
      out += eol;
    }
    if (kind.turn) {
      out += kind.turn;
      out += eol;
    }
  }
  return out;
}

// With `trim`, 12.500 becomes "12.5" and 7.00 becomes "7". Whole numbers are exempt by the test on
// `decimals`; without it 100 would shrink to "1".
void AppendFixed(std::string& out, double value, int decimals, bool trim) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  char* end = r.ptr;
  if (trim && decimals > 0) {
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
  }
  out.append(buf, end);
}

// Splits at '/' whatever `separator` joins the parts again. `style` is called once per part that
// is not empty: 1 raises the first letter, 2 the whole part, 3 only the extension ("linia.scm" to
// "linia.SCM", a folder without a dot unchanged); other values keep the part as it is.
std::string Recased(std::string_view name, char separator,
                    const std::function<int(std::string_view)>& style) {
  std::string out;
  std::size_t start = 0;
  for (;;) {
    std::size_t slash = name.find('/', start);
    std::string part(name.substr(start, slash == std::string_view::npos ? slash : slash - start));
    const std::size_t dot = part.rfind('.');
    switch (part.empty() ? 0 : style(part)) {
      case 1:
        part[0] = static_cast<char>(std::toupper(part[0]));
        break;
      case 2:
        std::transform(part.begin(), part.end(), part.begin(), ::toupper);
        break;
      case 3:
        if (dot != std::string::npos)
          std::transform(part.begin() + dot, part.end(), part.begin() + dot, ::toupper);
        break;
      default:
        break;
    }
    out += part;
    if (slash == std::string_view::npos) return out;
    out += separator;
    start = slash + 1;
  }
}

// Draws afresh on each call, so an include's spelling can differ from the case DiskCase gave the
// file.
std::string MixedCase(std::string_view name, BenchRandom& random) {
  const char separator = random.Chance(0.25) ? '\\' : '/';
  return Recased(name, separator, [&](std::string_view) { return random.Below(4); });
}

// Leaves the line open; the caller adds its end. For positions {2, 3, 4, 5, 0, 0} the words after
// the name are 1, x, height, y and rotZ, then "end".
void AppendPoleEntry(std::string& out, const PlacedPole& pole, BenchRandom& random) {
  const ModelSpec& kind = SpecOf(pole.model);
  const bool loose = random.Chance(0.15);
  if (random.Chance(0.04)) out += random.Chance(0.5) ? "  " : "\t";
  out += random.Chance(0.1) ? "Include" : "include";
  AppendGap(out, loose, random);
  out += random.Chance(0.7) ? std::string(kind.name) : MixedCase(kind.name, random);
  double rotZ = pole.rotZ;
  // The draw stands first so that it is made whatever the angle is. 350 may come out as -10.
  if (random.Chance(0.3) && rotZ >= 180) rotZ -= 360;  // some editors write -180..180
  const bool trim = random.Chance(0.5);
  // The highest numbered word ends the loop. Counting starts at 1, so zeros, which mark values the
  // model does not take, are never matched.
  const int last = *std::max_element(kind.position, kind.position + 6);
  for (int param = 1; param <= last; ++param) {
    AppendGap(out, loose, random);
    // The index into `position` says which value this word holds; a word found nowhere gives 6 and
    // falls to the default case.
    const int slot =
        static_cast<int>(std::find(kind.position, kind.position + 6, param) - kind.position);
    switch (slot) {
      case 0:
        AppendFixed(out, pole.x, 3, trim);
        break;
      // The height is the second coordinate in the text, though PlacedPole keeps it in z.
      case 1:
        AppendFixed(out, pole.z, 2, trim);
        break;
      case 2:
        AppendFixed(out, pole.y, 3, trim);
        break;
      case 3:
        AppendFixed(out, rotZ, 1, trim);
        break;
      case 4:
        AppendFixed(out, pole.rotX, 2, true);
        break;
      case 5:
        AppendFixed(out, pole.rotY, 2, true);
        break;
      default:
        out += '1';
        break;  // a parameter of the model that is no position
    }
  }
  AppendGap(out, loose, random);
  out += "end";
  if (random.Chance(0.03)) out += "  ";
}

// Returns the lines written, which the caller takes off its line debt: with 8 wanted and 7 done, a
// block of 4 leaves -3, and the next pole gets 5.
int FillerLines::AppendBlock(std::string& out, const PlacedPole& near, std::string_view eol) {
  ++counter_;
  if (random_.Chance(0.2)) {
    if (grammar_)
      Terrain(out, near, eol);
    else
      Track(out, near, eol);
    return 4;
  }
  Line(out, near);
  out += eol;
  return 1;
}

// One draw `u` picks the kind by cumulative limits, so each share is the difference from the limit
// before: 0.58 to 0.75 makes 17% events, and the last 5% stay empty.
void FillerLines::Line(std::string& out, const PlacedPole& near) {
  const double u = random_.Uniform();
  const char* gap = random_.Chance(0.1) ? "\t" : " ";
  auto place = [&](double dx, double dy) {
    AppendFixed(out, near.x + dx, 3, true);
    out += gap;
    AppendFixed(out, near.z + 0.5, 2, true);
    out += gap;
    AppendFixed(out, near.y + dy, 3, true);
  };
  if (u < 0.35) {
    out += "include ";
    out += kObjects[random_.Below(5)];
    out += gap;
    place(random_.Between(-20, 20), random_.Between(-20, 20));
    out += gap;
    AppendFixed(out, random_.Between(0, 360), 1, true);
    out += " end";
  } else if (u < 0.38) {
    out += "include obiekty/znak_w4.inc 2.5 end";  // four words: neither file nor entry
  } else if (u < 0.58) {
    out += "node 500 0 budka_";
    AppendWhole(out, counter_);
    out += " model ";
    place(random_.Between(-30, 30), random_.Between(-30, 30));
    out += " 90 budynki/budka.t3d none";
    if (grammar_) out += " endmodel";
  } else if (u < 0.75) {
    out += "event ev_";
    AppendWhole(out, counter_);
    out += " multiple 0 none ev_a";
    AppendWhole(out, counter_ % 97);
    out += " ev_b endevent";
  } else if (u < 0.8) {
    out += "//include stare/odcinek_";
    AppendWhole(out, counter_ % 1000);
    out += ".scm end";
  } else if (u < 0.95) {
    out += "// km ";
    AppendFixed(out, random_.Between(0, 300), 3);
  }
  // else: an empty line
}

// One header, two vertices and the closing word make the 4 lines AppendBlock reports; the two must
// change together.
void FillerLines::Terrain(std::string& out, const PlacedPole& near, std::string_view eol) {
  out += "node 1000 0 teren triangles teren/trawa.tex";
  out += eol;
  for (int v = 0; v < 2; ++v) {
    AppendFixed(out, near.x + random_.Between(-40, 40), 2, true);
    out += ' ';
    AppendFixed(out, near.z - 1, 2, true);
    out += ' ';
    AppendFixed(out, near.y + random_.Between(-40, 40), 2, true);
    out += " 0 1 0 0 0 end";
    out += eol;
  }
  out += "endtri";
  out += eol;
}

// Lays a piece 20 to 60 m long in a random direction near the pole, rising 0.1 m from end to end.
// The middle component of each point is the height.
void FillerLines::Track(std::string& out, const PlacedPole& near, std::string_view eol) {
  const double x = near.x + random_.Between(-30, 30), y = near.y + random_.Between(-30, 30);
  const double length = random_.Between(20, 60), heading = random_.Between(0, 6.283);
  // A straight piece as the simulator's grammar has it: P1 roll, two zero control vectors,
  // P2 roll, radius.
  const BezierPath path{
      {x, near.z + 0.2, y},
      {0, 0, 0},
      {0, 0, 0},
      {x + length * std::cos(heading), near.z + 0.3, y + length * std::sin(heading)}};
  AppendTrackNode(out, "tor_" + std::to_string(counter_), "normal", &path, 1, true, eol);
}

}  // namespace trelin::bench
