/*
 * Turns trelin.ini into a Settings value and reports on the result. ReadSettings probes the file,
 * resets values that must not carry over from an earlier read, hands each line with its number to
 * IniLines, and only then settles values that depend on each other and checks the simulator folder
 * on disk. Warnings do not stop a read: they gather in settings.warnings, which WarningsText turns
 * into text and ReadSettingsForRun shows. ReportSections describes the same Settings by way of the
 * section table, so it too needs a finished read.
 */
#include "settings/settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/encoding.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "base/text.h"
#include "platform/change_places.h"
#include "platform/files.h"
#include "platform/line_reader.h"
#include "platform/undo_store.h"
#include "settings/ini_lines.h"
#include "settings/section_table.h"

namespace trelin {
namespace {

void Adjust(Settings& s) {
  s.SagVariation = s.SagVariation / 100 * s.WireSag;
  // An odd count above 1 is raised to the next even one, so 3 becomes 4, while 1 stays. The upper
  // bound is applied later: 51 becomes 52 here and then 50.
  if (s.StepsPerWire >= 2 && std::fmod(RoundWhole(s.StepsPerWire), 2.0) != 0) s.StepsPerWire += 1;
  if (s.StepsPerWire < 1) s.StepsPerWire = 1;
  if (s.StepsPerWire > 50) s.StepsPerWire = 50;
  if (s.MaxLinesPerDeclaration < 1) s.MaxLinesPerDeclaration = 1;
  s.Poles.FinishRead();
  // The side limit may not lie inside the wire limit: a WireLimit of 6 lifts the default SideLimit
  // of 4.5 to 6.
  if (s.TrackRule.SideLimit < s.TrackRule.WireLimit) s.TrackRule.SideLimit = s.TrackRule.WireLimit;
}

// A file with the UTF-8 mark, or valid UTF-8 throughout with at least one letter beyond ASCII:
// Windows-1250 text is almost never that.
bool SavedAsUtf8(const std::string& path) {
  platform::LineReader reader;
  if (!reader.Open(path)) return false;
  std::string_view line;
  bool first = true, beyondAscii = false;
  while (reader.Next(line) == platform::LineReader::Result::Line) {
    // The mark settles the question at once, without validating the rest of the file.
    if (first && line.starts_with("\xEF\xBB\xBF")) return true;
    first = false;
    if (!IsValidUtf8(line)) return false;
    beyondAscii = beyondAscii || std::any_of(line.begin(), line.end(), [](char c) {
                    return static_cast<unsigned char>(c) >= 0x80;
                  });
  }
  // Pure ASCII has the same bytes in both encodings, so the answer false loses nothing there.
  return beyondAscii;
}

// The folder above `folder` (ending with a backslash) when it is itself a "scenery" folder
// without one of its own: the path that users copy from the window's address bar.
bool TakeParentOfScenery(std::string& folder) {
  // For "C:\Sim\scenery\" `end` is 14, the final backslash; the search from 13 finds the one at 6,
  // so `start` is 7 and the name between them is "scenery". Cutting at 7 leaves "C:\Sim\", which
  // keeps its closing backslash.
  const std::size_t end = folder.size() - 1;
  const std::size_t cut = folder.rfind('\\', end == 0 ? 0 : end - 1);
  const std::size_t start = cut == std::string::npos ? 0 : cut + 1;
  if (!EqualNoCase(std::string_view(folder).substr(start, end - start), "scenery")) return false;
  // With `start` at 0 the text names no parent, and cutting would leave an empty path.
  if (start == 0 || !platform::FolderExists(platform::ResolvePath(folder))) return false;
  folder.resize(start);
  return true;
}

// The simulator folder ends with a backslash and has its scenery subfolder, or is emptied.
void CheckSimulatorFolder(Settings& s, const ini::IniLines& lines, SettingsRead& read,
                          Feedback& feedback) {
  std::string& folder = s.SimulatorFolder;
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  // Kept before the steps below can shorten or empty `folder`, which is a reference into the
  // settings.
  s.SimulatorFolderAsWritten = folder;
  s.SimulatorFolderLines = {lines.ValueLine(kSimulatorFolderTitle),
                            lines.TitleLine(kSimulatorFolderTitle)};
  if (folder.empty()) return;
  // Captures `folder` by reference, so the second call tests the parent folder if
  // TakeParentOfScenery has cut the path in between.
  const auto hasScenery = [&] {
    return platform::FolderExists(platform::ResolvePath(folder + "Scenery\\"));
  };
  if (!hasScenery() && TakeParentOfScenery(folder))
    s.warnings.push_back({lines.ValueLine(kSimulatorFolderTitle),
                          msg::kWarnSection + std::string(kSimulatorFolderTitle) +
                              msg::kWarnSceneryGiven + platform::ResolvePath(folder) + '.'});
  if (hasScenery()) return;
  feedback.Message(msg::kNoSceneryFolder);
  read.withoutScenery = platform::ResolvePath(folder);
  folder.clear();
}

// A line per pole type: its model, parameter positions, number of wires and turn rule.
std::vector<std::string> DescribePoleTypes(const PoleTypeTable& poles) {
  static constexpr const char* kAxes[] = {"", "X", "Y", "XY"};
  std::vector<std::string> lines;
  for (int i = 1; i <= poles.PoleTypeCount(); ++i) {
    const PoleType& type = poles.Type(i);
    // Both ends of the wire range count: wires 3 to 6 give 4. A first wire not above 0 means no
    // wires, shown as 0.
    const double first = LeadingNumber(type.FirstWire), last = LeadingNumber(type.LastWire);
    std::string line = type.ModelName + msg::kCheckPositions + type.ParameterPositions +
                       msg::kCheckWires + NumberText(first > 0 ? last - first + 1 : 0);
    // The range check keeps the index inside kAxes; a value outside 1 to 3 adds no turn text.
    const double axes = LeadingNumber(type.TurnAxes);
    if (axes >= 1 && axes <= 3) line += msg::kCheckTurn + std::string(kAxes[int(axes)]);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

SettingsRead ReadSettings(const std::string& programFolder, Settings& settings,
                          Feedback& feedback) {
  SettingsRead read;
  const std::string path = programFolder + platform::kSettingsFile;
  if (!platform::FileExists(path)) {
    feedback.Message(msg::kNoIni);
    read.file = SettingsRead::File::Missing;
    return read;
  }
  if (platform::FileLength(path) < 10) {
    feedback.Message(msg::kEmptyIni);
    read.file = SettingsRead::File::Empty;
    return read;
  }
  // The encoding has to be known before the first line is interpreted, so the file is read through
  // once for this and then opened again.
  const bool utf8 = SavedAsUtf8(path);
  platform::LineReader reader;
  if (!reader.Open(path)) {
    // Exists but cannot be read: the same as missing for the user, and nothing changes.
    feedback.Message(msg::kNoIni);
    read.file = SettingsRead::File::Missing;
    return read;
  }
  // Resetting starts only once the file is open, so that the early returns above leave the
  // caller's settings untouched. Without it, pole types and section values of an earlier read
  // would survive in a file that no longer holds them.
  settings.Poles.Clear();
  settings.TrackRule = Settings::TrackRuleLimits{};
  settings.Traction = TractionSettings{};
  settings.Electrify = ElectrifySettings{};
  settings.UndoChanges = platform::kUndoGenerations;
  settings.warnings.clear();
  settings.readAsUtf8 = utf8;
  ini::IniLines lines(settings, utf8);
  int number = 0;
  std::string_view raw;
  while (reader.Next(raw) == platform::LineReader::Result::Line) lines.Line(raw, ++number);
  reader.Close();
  Adjust(settings);
  lines.Finish();
  CheckSimulatorFolder(settings, lines, read, feedback);
  // In the order of the lines; what no line holds comes last.
  std::stable_sort(settings.warnings.begin(), settings.warnings.end(),
                   [](const SettingsWarning& a, const SettingsWarning& b) {
                     constexpr int kLast = std::numeric_limits<int>::max();
                     return (a.line == 0 ? kLast : a.line) < (b.line == 0 ? kLast : b.line);
                   });
  return read;
}

// Line breaks go between warnings only, so the text has none at its end and is empty exactly when
// the list is.
std::string WarningsText(const Settings& settings) {
  std::string text;
  for (const SettingsWarning& w : settings.warnings) {
    if (!text.empty()) text += '\n';
    text += w.line > 0 ? msg::kWarnLine + WholeText(w.line) + ": " : std::string(msg::kWarnFile);
    text += w.text;
  }
  return text;
}

SettingsRead ReadSettingsForRun(const std::string& programFolder, Settings& settings,
                                Feedback& feedback) {
  const SettingsRead read = ReadSettings(programFolder, settings, feedback);
  const std::string warnings = WarningsText(settings);
  // After a missing or empty file, settings.warnings still holds what an earlier read left, so the
  // warnings are shown only for a file that was really read.
  if (read.file == SettingsRead::File::Read && !warnings.empty()) feedback.Message(warnings);
  return read;
}

std::vector<SectionReport> ReportSections(const Settings& settings) {
  std::vector<SectionReport> report;
  for (const ini::Section& section : ini::Sections()) {
    SectionReport r;
    r.title = section.title;
    // An exact comparison is enough because sectionsRead holds the program's spelling of the
    // titles, not the file's.
    r.inFile = std::find(settings.sectionsRead.begin(), settings.sectionsRead.end(), r.title) !=
               settings.sectionsRead.end();
    if (section.show) r.value = section.show(settings);
    // The table can be empty, which leaves `details` empty as well.
    if (section.kind == ini::SectionKind::PoleTypes) r.details = DescribePoleTypes(settings.Poles);
    report.push_back(std::move(r));
  }
  return report;
}

}  // namespace trelin
