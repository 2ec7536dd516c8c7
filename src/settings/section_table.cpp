/*
 * Describes the sections of trelin.ini in one constant table: the title, the kind of lines below
 * it, how a line is stored in the settings and how the stored value is shown again. The line
 * reader finds an entry through OpenedSection and calls its functions, so a plain value needs no
 * code outside its entry. NearestSection serves titles that match nothing and looks for one that
 * differs by a few letters. Entries are handed out as pointers into the table, and the reader
 * tells sections apart by these addresses.
 */
#include "settings/section_table.h"

#include <algorithm>
#include <vector>

#include "base/encoding.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "base/text.h"
#include "platform/undo_store.h"

namespace trelin::ini {
namespace {

// Two numbers of an interval line; both 10000 unless the line has two words.
void ReadInterval(const std::string& line, double& from, double& to) {
  // Set first, so that a line with one word, such as "170", leaves both ends at 10000 instead of
  // half an interval. "170 190" gives 170 and 190, and further words are ignored.
  from = 10000;
  to = 10000;
  auto words = SplitAt(line, ' ');
  if (words.size() >= 2) {
    from = LeadingNumber(words[0]);
    to = LeadingNumber(words[1]);
  }
}

// A whole number of changes from 0 to the undo store's most; a number beyond is taken as the
// nearest end.
int UndoChangesOf(const std::string& line) {
  // Rounded and clamped while still a double, because converting a number like 1e30 to int first
  // would be undefined. A line of "-3" gives 0.
  const double n = RoundWhole(LeadingNumber(line));
  return static_cast<int>(std::clamp(n, 0.0, double(platform::kUndoGenerations)));
}

std::string Two(double a, double b) {
  return NumberText(a) + ' ' + NumberText(b);
}

// A number whose 0 switches its rule off, so shown.
std::string Switch(double value) {
  // The test is the same "above 0" that HandleTrackValue applies to the wire limit.
  return NumberText(value) + (value > 0 ? "" : msg::kCheckOff);
}

// Builds an entry that reads one line. The key reader and the opening hook stay null, and the
// section is optional until Needed wraps it.
constexpr Section Value(const char* title, ValueForm form,
                        void (*take)(const std::string&, Settings&),
                        std::string (*show)(const Settings&)) {
  return Section{title, SectionKind::Value, form, false, take, show};
}

// `section` made one the output cannot do without, with the value the example's trelin.ini
// gives it and what its absence does to a run.
constexpr Section Needed(Section section, const char* example, const char* missingMeans = "") {
  section.required = true;
  section.example = example;
  section.missingMeans = missingMeans;
  return section;
}

// The traction wires' values as the program takes them.
std::string ShowTraction(const Settings& s) {
  const TractionSettings& t = s.Traction;
  // The first literal is joined to a std::string, which makes the rest of the chain string
  // additions. Numbers pass through NumberText, while the power name is shown as it is stored.
  std::string text = "zasilanie=" + t.power + " zrodlo=" + (t.writeSource ? "tak" : "nie");
  text += " napiecie=" + NumberText(t.voltage) + " prad=" + NumberText(t.current);
  text += " druty=" + WholeText(t.wires) + " widocznosc=" + (t.visible ? "vis" : "unvis");
  return text;
}

// The electrification's values as the program takes them; a role without a model shows "-".
std::string ShowElectrify(const Settings& s) {
  const ElectrifySettings& e = s.Electrify;
  auto model = [](const std::string& m) { return m.empty() ? std::string("-") : m; };
  std::string text = "maszt_lewy=" + model(e.lineLeft) + " maszt_prawy=" + model(e.lineRight);
  text += " kotwa=" + model(e.anchor) + " maszt_podniesiony=" + model(e.raised);
  text += " bramka=" + model(e.portal) + " zwis=" + model(e.drop);
  // An empty list of tracks is shown as "*", so the key is not left without a value.
  text += " tory=" + (e.tracks.empty() ? std::string("*") : e.tracks);
  text += " przeslo=" + NumberText(e.span) + " przeslo_max=" + NumberText(e.spanMax);
  text += " odchylenie=" + NumberText(e.arrow) + " naprezenie=" + NumberText(e.tension);
  text += " zygzak=" + NumberText(e.stagger) + " wysokosc=" + NumberText(e.height);
  return text + " bramki=" + (e.portals ? "tak" : "nie");
}

constexpr ValueForm kText = ValueForm::Text, kPath = ValueForm::Path, kNumber = ValueForm::Number,
                    kInterval = ValueForm::Interval;

// The order counts: OpenedSection lets the last match win, NearestSection the first of equals, and
// Finish warns of missing sections from top to bottom. Titles are written without Polish accents
// because they are compared with text that went through PlainLetters. A Value entry must have
// `take` and a Keys entry must have `takeKey`, since the reader calls them without a null check;
// the pole types and the track rule have their own readers and leave both out.
const Section kSections[] = {
    Value(
        kSimulatorFolderTitle, kPath,
        [](const std::string& line, Settings& s) { s.SimulatorFolder = line; },
        [](const Settings& s) { return s.SimulatorFolder; }),
    Needed(
        Value(
            "[Maksymalna odleglosc miedzy slupami]", kNumber,
            [](const std::string& line, Settings& s) { s.MaxPoleDistance = LeadingNumber(line); },
            [](const Settings& s) { return NumberText(s.MaxPoleDistance); }),
        "70", msg::kMissingMeansNoSpans),
    Value(
        "[Minimalna odleglosc miedzy slupami]", kNumber,
        [](const std::string& line, Settings& s) { s.MinPoleDistance = LeadingNumber(line); },
        [](const Settings& s) { return NumberText(s.MinPoleDistance); }),
    Value(
        "[Wartosc ugiecia]", kNumber,
        [](const std::string& line, Settings& s) { s.WireSag = LeadingNumber(line); },
        [](const Settings& s) { return NumberText(s.WireSag); }),
    Value(
        "[Maksymalny procent zmiany ugiecia]", kNumber,
        [](const std::string& line, Settings& s) { s.SagVariation = LeadingNumber(line); },
        // Held as a length after the read.
        [](const Settings& s) {
          // `take` stores the percent from the line, so the unit is right just after the later
          // conversion to a length; shown earlier, this would label a percent as metres.
          return msg::kCheckSagVariation + NumberText(s.SagVariation) + msg::kCheckMetres;
        }),
    Value(
        "[Ilosc krokow na jeden narysowny drut]", kNumber,
        [](const std::string& line, Settings& s) { s.StepsPerWire = LeadingNumber(line); },
        [](const Settings& s) { return NumberText(s.StepsPerWire); }),
    Needed(Value(
               "[Przedzial przy ktorym nastapi symulowany obrot slupa o 180 stopni]", kInterval,
               [](const std::string& line, Settings& s) {
                 // Both ends are written on each read, so a second, incomplete line does not keep
                 // the limits of the first.
                 ReadInterval(line, s.TurnIntervalFrom, s.TurnIntervalTo);
               },
               [](const Settings& s) { return Two(s.TurnIntervalFrom, s.TurnIntervalTo); }),
           "170 190", msg::kMissingMeansTurned),
    Needed(Value(
               "[Przedzial roznicy wysokosci identyfikacji krzyzowania drutow]", kInterval,
               [](const std::string& line, Settings& s) {
                 ReadInterval(line, s.CrossingHeightFrom, s.CrossingHeightTo);
               },
               [](const Settings& s) { return Two(s.CrossingHeightFrom, s.CrossingHeightTo); }),
           "0 0.2", msg::kMissingMeansCrossing),
    Value(
        "[Maksymalna ilosc linii w deklaracli LINE]", kNumber,
        [](const std::string& line, Settings& s) {
          // Kept as a double like the other number sections, without rounding or a range check at
          // this point.
          s.MaxLinesPerDeclaration = LeadingNumber(line);
        },
        [](const Settings& s) { return NumberText(s.MaxLinesPerDeclaration); }),
    Needed(Value(
               "[Wartosc node]", kText,
               [](const std::string& line, Settings& s) { s.NodeRange = line; },
               [](const Settings& s) { return s.NodeRange; }),
           "1000"),
    Needed(
        Value(
            "[Wartosc R]", kText, [](const std::string& line, Settings& s) { s.ColourRed = line; },
            [](const Settings& s) { return s.ColourRed; }),
        "30"),
    Needed(Value(
               "[Wartosc G]", kText,
               [](const std::string& line, Settings& s) { s.ColourGreen = line; },
               [](const Settings& s) { return s.ColourGreen; }),
           "30"),
    Needed(
        Value(
            "[Wartosc B]", kText, [](const std::string& line, Settings& s) { s.ColourBlue = line; },
            [](const Settings& s) { return s.ColourBlue; }),
        "30"),
    Needed(Value(
               "[Grubosc linii]", kText,
               [](const std::string& line, Settings& s) { s.LineThickness = line; },
               [](const Settings& s) { return s.LineThickness; }),
           "2"),
    {"[Konfiguracja slupow]", SectionKind::PoleTypes, kText, false, nullptr,
     [](const Settings& s) { return msg::kCheckTypes + WholeText(s.Poles.PoleTypeCount()); }},
    Value(
        "[Kopiowanie pliku]", kPath,
        [](const std::string& line, Settings& s) { s.CopyFilePath = line; },
        [](const Settings& s) { return s.CopyFilePath; }),
    Value(
        "[Dobor sasiadow wzdluz toru]", kNumber,
        [](const std::string& line, Settings& s) { s.AlongTrackTolerance = LeadingNumber(line); },
        [](const Settings& s) { return Switch(s.AlongTrackTolerance); }),
    {"[Dobor sasiadow wedlug torow]", SectionKind::TrackRule, kNumber, false, nullptr,
     [](const Settings& s) {
       const Settings::TrackRuleLimits& t = s.TrackRule;
       // With the rule off, the other three limits are left out of the text.
       if (!(t.WireLimit > 0)) return Switch(t.WireLimit);
       // The four numbers come in the order of the section's lines: wire, side, kink, walk factor.
       return Two(t.WireLimit, t.SideLimit) + ' ' + Two(t.KinkLimit, t.WalkFactor);
     }},
    Value(
        "[Ilosc zmian do cofniecia]", kNumber,
        [](const std::string& line, Settings& s) { s.UndoChanges = UndoChangesOf(line); },
        [](const Settings& s) { return WholeText(s.UndoChanges); }),
    {"[Siec trakcyjna]", SectionKind::Keys, kText, false, nullptr, ShowTraction,
     [](std::string_view key, std::string_view value, Settings& s, std::string& problem) {
       // The reader passes the key in plain letters and both parts without blanks around them. The
       // hook after this function sets `present` as soon as the title is met, so a section with no
       // keys below it still counts as present.
       return TakeTractionKey(key, value, s.Traction, problem);
     },
     [](Settings& s) { s.Traction.present = true; }},
    {"[Elektryfikacja]", SectionKind::Keys, kText, false, nullptr, ShowElectrify,
     [](std::string_view key, std::string_view value, Settings& s, std::string& problem) {
       // Follows the same contract as the traction keys: false for an unknown key, and `problem`
       // for a value that cannot be taken.
       return TakeElectrifyKey(key, value, s.Electrify, problem);
     },
     [](Settings& s) { s.Electrify.present = true; }},
};

// The edits that turn `a` into `b` (insertions, deletions, replacements of one byte each).
std::size_t EditDistance(std::string_view a, std::string_view b) {
  // One row of the distance table is enough. Before step i, row[j] holds the distance from the
  // first i - 1 bytes of `a` to the first j bytes of `b`; at the start that is j insertions.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // Saves the upper-left value before row[0] is overwritten, as the first replacement still
    // needs it.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      // The three choices are dropping a byte of `a`, adding one of `b`, or replacing, which costs
      // nothing when the bytes agree. For "ab" and "b" the row goes from 0 1 to 1 1 and then 2 1,
      // so the distance is 1.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

// The span points at static storage, so it and the addresses of its entries stay valid after the
// call.
std::span<const Section> Sections() {
  return kSections;
}

const Section* OpenedSection(std::string_view plain) {
  const Section* opened = nullptr;
  // A title may stand anywhere in the line, with other text around it. The loop does not stop at a
  // hit, so of several titles in one line the one lowest in the table is opened.
  for (const Section& section : kSections)
    if (ContainsNoCase(plain, section.title)) opened = &section;
  return opened;
}

const Section* NearestSection(std::string_view plainTitle) {
  const Section* nearest = nullptr;
  std::size_t best = 0;
  for (const Section& section : kSections) {
    // The comparison goes byte by byte against the lowered title, so a capital letter in
    // `plainTitle` would count as a slip.
    const std::string title = LowerText(section.title);
    // A slip changes a letter or two, and a few more in a long title; a title whose length is
    // farther off cannot be one, and costs nothing to pass over.
    const std::size_t allowed = std::max<std::size_t>(2, title.size() / 8);
    // The smaller size is taken from the larger because an unsigned difference would wrap. The gap
    // in length is the least number of edits possible, so skipping on it loses no match.
    const std::size_t apart = title.size() > plainTitle.size() ? title.size() - plainTitle.size()
                                                               : plainTitle.size() - title.size();
    if (apart > allowed) continue;
    const std::size_t d = EditDistance(plainTitle, title);
    // Just a smaller distance replaces the find, so a tie stays with the earlier entry: "[wartosc
    // x]" is one edit from the titles for R, G and B, and R is returned.
    if (d <= allowed && (!nearest || d < best)) nearest = &section, best = d;
  }
  return nearest;
}

std::string KeyValueProblem(std::string_view key, std::string_view value, const char* sectionIs,
                            const char* wanted) {
  // The value is converted to UTF-8 for the message, while the key is inserted as given.
  return msg::kKeyBadValue + std::string(key) + sectionIs + Utf8FromMixed(value) +
         msg::kKeyBadValueWanted + wanted + '.';
}

}  // namespace trelin::ini
