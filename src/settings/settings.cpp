#include "settings/settings.h"

#include <algorithm>
#include <cmath>

#include "base/encoding.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "base/text.h"
#include "platform/files.h"
#include "platform/line_reader.h"
#include "platform/path_text.h"
#include "platform/undo_store.h"

namespace trelin {

namespace {

// How the lines under a section's title are read.
enum class SectionKind {
  Value,      // the one value line after the title
  PoleTypes,  // every line up to the next title: the pole type table
  TrackRule,  // up to four value lines, ended early by an empty line
  Keys,       // "key=value" lines up to the next title, in any order
};

struct Section {
  const char* title;
  SectionKind kind;
  void (*take)(const std::string& line, Settings& s);  // a Value section's line
  // A Keys section's line: `key` in lower case with plain letters (PlainLetters), `value` as
  // written. False for a key the section does not know; `problem` set to the program's words
  // for a value it cannot take.
  bool (*takeKey)(std::string_view key, std::string_view value, Settings& s,
                  std::string& problem) = nullptr;
  // Called when a title opens the section: a Keys section is there also without a line.
  void (*opened)(Settings& s) = nullptr;
};

// Two numbers of an interval line; both 10000 unless the line has two words.
void ReadInterval(const std::string& line, double& from, double& to) {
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
  const double n = RoundWhole(LeadingNumber(line));
  return static_cast<int>(std::clamp(n, 0.0, double(platform::kUndoGenerations)));
}

// The sections in their order of testing: a line that names two titles opens the later one.
const Section kSections[] = {
    {kSimulatorFolderTitle, SectionKind::Value,
     [](const std::string& line, Settings& s) { s.SimulatorFolder = platform::PathOfText(line); }},
    {"[Maksymalna odleglosc miedzy slupami]", SectionKind::Value,
     [](const std::string& line, Settings& s) { s.MaxPoleDistance = LeadingNumber(line); }},
    {"[Minimalna odleglosc miedzy slupami]", SectionKind::Value,
     [](const std::string& line, Settings& s) { s.MinPoleDistance = LeadingNumber(line); }},
    {"[Wartosc ugiecia]", SectionKind::Value,
     [](const std::string& line, Settings& s) { s.WireSag = LeadingNumber(line); }},
    {"[Maksymalny procent zmiany ugiecia]", SectionKind::Value,
     [](const std::string& line, Settings& s) { s.SagVariation = LeadingNumber(line); }},
    {"[Ilosc krokow na jeden narysowny drut]", SectionKind::Value,
     [](const std::string& line, Settings& s) { s.StepsPerWire = LeadingNumber(line); }},
    {"[Przedzial przy ktorym nastapi symulowany obrot slupa o 180 stopni]", SectionKind::Value,
     [](const std::string& line, Settings& s) {
       ReadInterval(line, s.TurnIntervalFrom, s.TurnIntervalTo);
     }},
    {"[Przedzial roznicy wysokosci identyfikacji krzyzowania drutow]", SectionKind::Value,
     [](const std::string& line, Settings& s) {
       ReadInterval(line, s.CrossingHeightFrom, s.CrossingHeightTo);
     }},
    {"[Maksymalna ilosc linii w deklaracli LINE]", SectionKind::Value,
     [](const std::string& line, Settings& s) { s.MaxLinesPerDeclaration = LeadingNumber(line); }},
    {"[Wartosc node]", SectionKind::Value,
     [](const std::string& line, Settings& s) { s.NodeRange = line; }},
    {"[Wartosc R]", SectionKind::Value,
     [](const std::string& line, Settings& s) { s.ColourRed = line; }},
    {"[Wartosc G]", SectionKind::Value,
     [](const std::string& line, Settings& s) { s.ColourGreen = line; }},
    {"[Wartosc B]", SectionKind::Value,
     [](const std::string& line, Settings& s) { s.ColourBlue = line; }},
    {"[Grubosc linii]", SectionKind::Value,
     [](const std::string& line, Settings& s) { s.LineThickness = line; }},
    {"[Konfiguracja slupow]", SectionKind::PoleTypes, nullptr},
    {"[Kopiowanie pliku]", SectionKind::Value,
     [](const std::string& line, Settings& s) { s.CopyFilePath = line; }},
    {"[Dobor sasiadow wzdluz toru]", SectionKind::Value,
     [](const std::string& line, Settings& s) { s.AlongTrackTolerance = LeadingNumber(line); }},
    {"[Dobor sasiadow wedlug torow]", SectionKind::TrackRule, nullptr},
    {"[Ilosc zmian do cofniecia]", SectionKind::Value,
     [](const std::string& line, Settings& s) { s.UndoChanges = UndoChangesOf(line); }},
    {"[Siec trakcyjna]", SectionKind::Keys, nullptr,
     [](std::string_view key, std::string_view value, Settings& s, std::string& problem) {
       return TakeTractionKey(key, value, s.Traction, problem);
     },
     [](Settings& s) { s.Traction.present = true; }},
    {"[Elektryfikacja]", SectionKind::Keys, nullptr,
     [](std::string_view key, std::string_view value, Settings& s, std::string& problem) {
       return TakeElectrifyKey(key, value, s.Electrify, problem);
     },
     [](Settings& s) { s.Electrify.present = true; }},
};

constexpr int kTrackLines = 4;

// Value line `n` (1-based) of the track-guided rule's section. A further limit that is not a
// number above 0 keeps its default.
void HandleTrackValue(int n, const std::string& line, Settings::TrackRuleLimits& t) {
  const double v = LeadingNumber(line);
  const Settings::TrackRuleLimits defaults;
  switch (n) {
    case 1:
      t.WireLimit = v > 0 ? std::min(v, 50.0) : 0;
      break;
    case 2:
      t.SideLimit = v > 0 ? std::min(v, 50.0) : defaults.SideLimit;
      break;
    case 3:
      t.KinkLimit = v > 0 ? std::min(v, 90.0) : defaults.KinkLimit;
      break;
    case 4:
      t.WalkFactor = v > 0 ? std::clamp(v, 1.0, 3.0) : defaults.WalkFactor;
      break;
    default:
      break;
  }
}

// A "key=value" line of a Keys section; what is wrong with it becomes a warning.
void TakeKeyLine(const Section& section, const std::string& line, int number, Settings& s) {
  if (line.empty()) return;
  const std::size_t equals = line.find('=');
  std::string_view key = std::string_view(line).substr(0, equals), value;
  if (equals != std::string::npos) value = std::string_view(line).substr(equals + 1);
  auto trim = [](std::string_view& t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  };
  trim(key);
  trim(value);
  if (equals == std::string::npos || key.empty()) {
    s.warnings.push_back({number, msg::kKeyLineWithoutValue + std::string(section.title) +
                                      msg::kKeyLineWithoutValueSuffix + line});
    return;
  }
  std::string problem;
  if (!section.takeKey(PlainLetters(key), value, s, problem))
    s.warnings.push_back({number, msg::kUnknownKey + std::string(key) + msg::kUnknownKeyIn +
                                      std::string(section.title) + '.'});
  else if (!problem.empty())
    s.warnings.push_back({number, std::move(problem)});
}

// The section that `line` opens, or nullptr.
const Section* OpenedSection(const std::string& line) {
  const Section* opened = nullptr;
  for (const Section& section : kSections)
    if (ContainsNoCase(line, section.title)) opened = &section;
  return opened;
}

void Adjust(Settings& s) {
  s.SagVariation = s.SagVariation / 100 * s.WireSag;
  if (s.StepsPerWire >= 2 && std::fmod(RoundWhole(s.StepsPerWire), 2.0) != 0) s.StepsPerWire += 1;
  if (s.StepsPerWire < 1) s.StepsPerWire = 1;
  if (s.StepsPerWire > 50) s.StepsPerWire = 50;
  if (s.MaxLinesPerDeclaration < 1) s.MaxLinesPerDeclaration = 1;
  s.Poles.FinishRead();
  if (s.TrackRule.SideLimit < s.TrackRule.WireLimit) s.TrackRule.SideLimit = s.TrackRule.WireLimit;
}

}  // namespace

void ReadSettings(const std::string& programFolder, Settings& settings, Feedback& feedback) {
  const std::string path = programFolder + "trelin.ini";
  if (!platform::FileExists(path)) {
    feedback.Message(msg::kNoIni);
    return;
  }
  if (platform::FileLength(path) < 10) {
    feedback.Message(msg::kEmptyIni);
    return;
  }
  platform::LineReader reader;
  if (!reader.Open(path)) {
    // Exists but cannot be read: the same as missing for the user, and nothing changes.
    feedback.Message(msg::kNoIni);
    return;
  }
  settings.Poles.Clear();
  settings.TrackRule = Settings::TrackRuleLimits{};
  settings.Traction = TractionSettings{};
  settings.Electrify = ElectrifySettings{};
  settings.warnings.clear();
  settings.SimulatorFolderLines = {};
  settings.UndoChanges = platform::kUndoGenerations;
  const Section* section = nullptr;
  int trackLine = 0, number = 0;
  std::string line;
  std::string_view raw;
  while (reader.Next(raw) == platform::LineReader::Result::Line) {
    ++number;
    line.assign(raw);
    NormaliseLine(line);
    if (line.size() >= 2 && line[0] == '\\' && line[1] == '\\') continue;
    if (line.find('[') != std::string::npos && line.find(']') != std::string::npos)
      section = nullptr;
    if (section) {
      switch (section->kind) {
        case SectionKind::PoleTypes:
          settings.Poles.HandleLine(line);
          break;
        case SectionKind::TrackRule:
          // Its value lines follow one another; an empty line or the next section ends them.
          HandleTrackValue(++trackLine, line, settings.TrackRule);
          if (line.empty() || trackLine == kTrackLines) section = nullptr;
          break;
        case SectionKind::Value:
          section->take(line, settings);
          if (section == &kSections[0]) settings.SimulatorFolderLines.value = number;
          section = nullptr;
          break;
        case SectionKind::Keys:
          TakeKeyLine(*section, line, number, settings);
          break;
      }
    }
    if (const Section* opened = OpenedSection(line)) {
      section = opened, trackLine = 0;
      if (opened == &kSections[0]) settings.SimulatorFolderLines.title = number;
      if (opened->opened) opened->opened(settings);
    }
  }
  reader.Close();
  Adjust(settings);
  std::string& folder = settings.SimulatorFolder;
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  settings.SimulatorFolderAsWritten = folder;
  if (!folder.empty()) {
    if (!platform::FolderExists(platform::ResolvePath(folder + "Scenery\\"))) {
      feedback.Message(msg::kNoSceneryFolder);
      folder.clear();
    }
  }
}

}  // namespace trelin
