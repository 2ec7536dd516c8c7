/*
 * Feeds trelin.ini into the settings one line at a time. Line cleans and converts the raw line,
 * settles a warning left waiting by an empty value, hands the text to the open section according
 * to its kind, and then looks for a title that opens the next section. The open section, the
 * waiting one and the lists of titles and line numbers last from call to call. Finish draws on
 * those lists for its warnings, so it has to run after the last Line.
 */
#include "settings/ini_lines.h"

#include <algorithm>

#include "base/encoding.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "base/text.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "settings/ini_checks.h"

namespace trelin::ini {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kTrackLines = 4;

// Value line `n` (1-based) of the track-guided rule's section. A further limit that is not a
// number above 0 keeps its default.
void HandleTrackValue(int n, const std::string& line, Settings::TrackRuleLimits& t) {
  // A wire limit of 60 is cut to 50 and a walk factor of 0.5 is raised to 1. In the first line a
  // value not above 0 becomes 0, which switches the rule off when the settings are shown.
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

// The bracketed part of `line`: from its first "[" to the next "]" (or the end).
std::string BracketedPart(const std::string& line) {
  // The closing bracket is searched from the opening one, so "a] [b] c" gives "[b]". The line must
  // hold a "[", since substr throws when its start lies past the end.
  const std::size_t open = line.find('[');
  const std::size_t close = line.find(']', open);
  return line.substr(open, close == std::string::npos ? std::string::npos : close - open + 1);
}

template <typename T>
bool Holds(const std::vector<T>& list, const T& item) {
  // For sections this compares addresses, which works because each pointer leads into the one
  // table behind Sections().
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

void IniLines::Warn(int line, std::string text) {
  s_.warnings.push_back({line, std::move(text)});
}

void IniLines::WarnLossy(int line) {
  if (lossy_) Warn(line, msg::kWarnOutsideCodePage);
}

void IniLines::Line(std::string_view raw, int number) {
  std::string line(raw);
  // The mark goes before the test for leading backslashes, which would otherwise look at the
  // mark's bytes.
  if (number == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
  NormaliseLine(line);
  // Such a line changes no state: it neither counts as a track value nor settles a waiting
  // warning.
  if (line.size() >= 2 && line[0] == '\\' && line[1] == '\\') return;
  lossy_ = false;
  const std::string text = utf8_ ? Cp1250FromUtf8(line, &lossy_) : line;
  const bool bracket = text.find('[') != std::string::npos && text.find(']') != std::string::npos;
  Settle(text, bracket);
  // A bracketed line closes the open section even if its title is unknown, so the lines below a
  // misspelt title do not land in the section above it.
  if (bracket) section_ = nullptr;
  if (section_) Take(text, line, number);
  // Only a line with a bracket can hold a title.
  if (line.find('[') == std::string::npos) return;
  const std::string plain = PlainLetters(line);
  Opened(OpenedSection(plain), text, plain, bracket, number);
}

void IniLines::Settle(const std::string& text, bool bracket) {
  if (!pending_ || (text.empty() && !bracket)) return;
  if (!bracket)
    Warn(pendingLine_, ValueBelowWarning(*pending_, text));
  else if (pending_->required)
    Warn(pendingLine_, EmptyValueWarning(*pending_));
  pending_ = nullptr;
}

void IniLines::Opened(const Section* section, const std::string& text, const std::string& plain,
                      bool bracket, int number) {
  if (section) {
    section_ = section;
    trackLine_ = 0;
    // A repeated title is listed once here but again in titleLines_, where the later entry wins.
    if (!Holds(seen_, section)) seen_.push_back(section);
    titleLines_.emplace_back(section, number);
    if (section->opened) section->opened(s_);
    return;
  }
  if (!bracket) return;
  const Section* meant = NearestSection(BracketedPart(plain));
  // Remembering the likely section keeps Finish from also reporting it as missing.
  if (meant) meant_.push_back(meant);
  Warn(number, UnknownSectionWarning(BracketedPart(text), meant));
}

void IniLines::Take(const std::string& text, const std::string& original, int number) {
  switch (section_->kind) {
    case SectionKind::PoleTypes:
      TakePoleLine(text, number);
      break;
    case SectionKind::TrackRule:
      TakeTrackLine(text, number);
      break;
    case SectionKind::Value:
      TakeValue(text, original, number);
      section_ = nullptr;
      break;
    case SectionKind::Keys:
      TakeKeyLine(text, number);
      break;
  }
}

void IniLines::TakeValue(const std::string& text, const std::string& original, int number) {
  if (text.empty()) {
    // The empty text is still taken as the value and Take then closes the section, so a value
    // further down is named in a warning but not read.
    pending_ = section_;
    pendingLine_ = number;
    section_->take(text, s_);
    valueLines_.emplace_back(section_, number);
    return;
  }
  // A path keeps the letters the file system spells it with; the other texts go into the
  // sceneries' code page.
  const bool path = section_->form == ValueForm::Path;
  if (!path) WarnLossy(number);
  std::string value = path ? platform::PathOfText(original) : text;
  // The check mends commas and quotes in `value` itself, so it has to come before take.
  for (std::string& warning : CheckValueLine(*section_, value)) Warn(number, std::move(warning));
  section_->take(value, s_);
  valueLines_.emplace_back(section_, number);
}

void IniLines::TakePoleLine(std::string text, int number) {
  WarnLossy(number);
  const std::string before = text;
  if (MendDecimalCommas(text)) Warn(number, CommaWarning(*section_, before, text));
  const int types = s_.Poles.PoleTypeCount();
  const PoleLineNote note = s_.Poles.HandleLine(text);
  // The table grows by at most one type per line, even when that type draws a warning. This keeps
  // entry i - 1 of typeLines_ in step with table row i, provided the table was empty at the start.
  if (s_.Poles.PoleTypeCount() > types) typeLines_.push_back(number);
  std::string warning = PoleLineWarning(note, text, s_.Poles);
  if (!warning.empty()) Warn(number, std::move(warning));
}

void IniLines::TakeTrackLine(std::string text, int number) {
  WarnLossy(number);
  // Its value lines follow one another; an empty line or the next section ends them.
  ++trackLine_;
  // An empty first line waits like an empty value; an empty later line just ends the list, and the
  // limits after it are not touched.
  if (text.empty() && trackLine_ == 1) {
    pending_ = section_;
    pendingLine_ = number;
  } else if (!text.empty()) {
    for (std::string& warning : CheckNumberLine(*section_, text)) Warn(number, std::move(warning));
  }
  HandleTrackValue(trackLine_, text, s_.TrackRule);
  if (text.empty() || trackLine_ == kTrackLines) section_ = nullptr;
}

void IniLines::TakeKeyLine(const std::string& line, int number) {
  if (line.empty()) return;
  WarnLossy(number);
  // The split is at the first "=", so "a = b=c" gives the key "a" and the value "b=c". Without any
  // "=" the key is the whole line and the value stays empty.
  const std::size_t equals = line.find('=');
  std::string_view key = std::string_view(line).substr(0, equals), value;
  if (equals != std::string::npos) value = std::string_view(line).substr(equals + 1);
  auto trim = [](std::string_view& t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  };
  trim(key);
  trim(value);
  const std::string title = section_->title;
  std::string problem;
  if (equals == std::string::npos || key.empty())
    Warn(number, msg::kKeyLineWithoutValue + title + msg::kKeyLineWithoutValueSuffix + line);
  else if (!section_->takeKey(PlainLetters(key), value, s_, problem))
    Warn(number, msg::kUnknownKey + std::string(key) + msg::kUnknownKeyIn + title + '.');
  else if (!problem.empty())
    Warn(number, std::move(problem));
}

void IniLines::Finish() {
  // No line followed the empty value, so the warning is given here.
  if (pending_ && pending_->required) Warn(pendingLine_, EmptyValueWarning(*pending_));
  pending_ = nullptr;
  for (const Section& section : Sections())
    if (section.required && !Holds(seen_, &section) && !Holds(meant_, &section))
      Warn(0, MissingSectionWarning(section, s_));
  const PoleTypeTable& poles = s_.Poles;
  if (poles.PoleTypeCount() == 0) Warn(0, msg::kWarnNoPoleTypes);
  for (int i = 1; i <= poles.PoleTypeCount(); ++i) {
    const PoleType& type = poles.Type(i);
    const int line = typeLines_[static_cast<std::size_t>(i - 1)];
    // FindPoleType returns the first row of a model. If rows 2 and 5 share a name, row 5 finds 2
    // and is reported as the duplicate, whether or not it has wires.
    if (poles.FindPoleType(type.ModelName) != i)
      Warn(line, msg::kWarnPoleType + type.ModelName + msg::kWarnDuplicateType);
    else if (type.FirstWire.empty())
      Warn(line, msg::kWarnPoleType + type.ModelName + msg::kWarnTypeWithoutWires);
  }
  s_.sectionsRead.clear();
  for (const Section* section : seen_) s_.sectionsRead.push_back(section->title);
}

namespace {

// The last line that `lines` holds for the section `title`, or 0.
int LastLineOf(const std::vector<std::pair<const Section*, int>>& lines, std::string_view title) {
  // The search runs to the end so that a section given twice reports its later line. Just
  // TakeValue fills valueLines_, so ValueLine gives 0 for the pole types, the track rule and the
  // key sections.
  int found = 0;
  for (const auto& [section, line] : lines)
    if (section->title == title) found = line;
  return found;
}

}  // namespace

int IniLines::ValueLine(std::string_view title) const {
  return LastLineOf(valueLines_, title);
}

int IniLines::TitleLine(std::string_view title) const {
  return LastLineOf(titleLines_, title);
}

}  // namespace trelin::ini
