#pragma once
// The sections of trelin.ini, in their order of testing, and how the lines under each title are
// read and shown. The reader and the report of `trelin-cli check` both go by this table.
#include <span>
#include <string>
#include <string_view>

#include "settings/settings.h"

namespace trelin::ini {

// How the lines under a section's title are read.
enum class SectionKind {
  Value,      // the one value line after the title
  PoleTypes,  // every line up to the next title: the pole type table
  TrackRule,  // up to four value lines, ended early by an empty line
  Keys,       // "key=value" lines up to the next title, in any order
};

// What a Value section's line holds, for its checks.
enum class ValueForm {
  Text,      // copied as it stands
  Path,      // a folder or file path: quotes around it go
  Number,    // one number
  Interval,  // two numbers, from and to
};

struct Section {
  const char* title;
  SectionKind kind;
  ValueForm form = ValueForm::Text;
  // A section the output cannot do without: its absence, or an empty value, is warned of.
  bool required = false;
  // A Value section's line, after its checks.
  void (*take)(const std::string& line, Settings& s) = nullptr;
  // The value as the program takes it after a read, for `trelin-cli check`; nullptr for none.
  std::string (*show)(const Settings& s) = nullptr;
  // A Keys section's line: `key` in lower case with plain letters (PlainLetters), `value` as
  // written. False for a key the section does not know; `problem` set to the program's words
  // for a value it cannot take.
  bool (*takeKey)(std::string_view key, std::string_view value, Settings& s,
                  std::string& problem) = nullptr;
  // Called when a title opens the section: a Keys section is there also without a line.
  void (*opened)(Settings& s) = nullptr;
  // A required section's value as the example's trelin.ini gives it, and what the run does
  // without the section (", więc …"; "" where the value taken says it all): its warning says
  // what to add.
  const char* example = "";
  const char* missingMeans = "";
};

std::span<const Section> Sections();

// The section whose title `plain` (a line as PlainLetters gives it) holds, or nullptr; when it
// holds several titles, the last of the table.
const Section* OpenedSection(std::string_view plain);

// The section whose title is nearest to the unknown `plainTitle` (PlainLetters, brackets
// included), when it is near enough to be a slip of the keyboard; nullptr otherwise.
const Section* NearestSection(std::string_view plainTitle);

// The warning of a key of a key=value section whose value it does not take: `sectionIs` is the
// section's own "w sekcji [...] ma wartość ", `wanted` what the key takes. The value is shown
// in UTF-8, whichever code page the file was read in.
std::string KeyValueProblem(std::string_view key, std::string_view value, const char* sectionIs,
                            const char* wanted);

}  // namespace trelin::ini
