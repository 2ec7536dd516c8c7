#include "settings/settings.h"

#include <algorithm>
#include <cmath>

#include "base/messages.h"
#include "base/numbers.h"
#include "base/text.h"
#include "platform/change_places.h"
#include "platform/files.h"
#include "platform/line_reader.h"

namespace trelin {

const char* const kSectionTitles[kSectionCount] = {
    "[Sciezka dostepu]",
    "[Maksymalna odleglosc miedzy slupami]",
    "[Minimalna odleglosc miedzy slupami]",
    "[Wartosc ugiecia]",
    "[Maksymalny procent zmiany ugiecia]",
    "[Ilosc krokow na jeden narysowny drut]",
    "[Przedzial przy ktorym nastapi symulowany obrot slupa o 180 stopni]",
    "[Przedzial roznicy wysokosci identyfikacji krzyzowania drutow]",
    "[Maksymalna ilosc linii w deklaracli LINE]",
    "[Wartosc node]",
    "[Wartosc R]",
    "[Wartosc G]",
    "[Wartosc B]",
    "[Grubosc linii]",
    "[Konfiguracja slupow]",
    "[Kopiowanie pliku]",
    "[Dobor sasiadow wzdluz toru]",
    "[Dobor sasiadow wedlug torow]",
};

namespace {

constexpr int kPoleSection = 15;
constexpr int kTrackSection = 18;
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

// The value line of a single-value section.
void HandleValue(int section, const std::string& line, Settings& s) {
  switch (section) {
    case 1:
      s.SimulatorFolder = line;
      break;
    case 2:
      s.MaxPoleDistance = LeadingNumber(line);
      break;
    case 3:
      s.MinPoleDistance = LeadingNumber(line);
      break;
    case 4:
      s.WireSag = LeadingNumber(line);
      break;
    case 5:
      s.SagVariation = LeadingNumber(line);
      break;
    case 6:
      s.StepsPerWire = LeadingNumber(line);
      break;
    case 7:
      ReadInterval(line, s.TurnIntervalFrom, s.TurnIntervalTo);
      break;
    case 8:
      ReadInterval(line, s.CrossingHeightFrom, s.CrossingHeightTo);
      break;
    case 9:
      s.MaxLinesPerDeclaration = LeadingNumber(line);
      break;
    case 10:
      s.NodeRange = line;
      break;
    case 11:
      s.ColourRed = line;
      break;
    case 12:
      s.ColourGreen = line;
      break;
    case 13:
      s.ColourBlue = line;
      break;
    case 14:
      s.LineThickness = line;
      break;
    case 16:
      s.CopyFilePath = line;
      break;
    case 17:
      s.AlongTrackTolerance = LeadingNumber(line);
      break;
    default:
      break;
  }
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
  const std::string path = programFolder + platform::kSettingsFile;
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
  int section = 0, trackLine = 0;
  std::string line;
  std::string_view raw;
  while (reader.Next(raw) == platform::LineReader::Result::Line) {
    line.assign(raw);
    NormaliseLine(line);
    if (line.size() >= 2 && line[0] == '\\' && line[1] == '\\') continue;
    if (line.find('[') != std::string::npos && line.find(']') != std::string::npos) section = 0;
    if (section == kPoleSection) {
      settings.Poles.HandleLine(line);
    } else if (section == kTrackSection) {
      // Its value lines follow one another; an empty line or the next section ends them.
      HandleTrackValue(++trackLine, line, settings.TrackRule);
      if (line.empty() || trackLine == kTrackLines) section = 0;
    } else if (section > 0) {
      HandleValue(section, line, settings);
      section = 0;
    }
    for (int n = 1; n <= kSectionCount; ++n)
      if (ContainsNoCase(line, kSectionTitles[n - 1])) section = n, trackLine = 0;
  }
  reader.Close();
  Adjust(settings);
  std::string& folder = settings.SimulatorFolder;
  if (!folder.empty()) {
    if (folder.back() != '\\') folder += '\\';
    if (!platform::FolderExists(platform::ResolvePath(folder + "Scenery\\"))) {
      feedback.Message(msg::kNoSceneryFolder);
      folder.clear();
    }
  }
}

}  // namespace trelin
