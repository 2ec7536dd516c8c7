#pragma once
// The configuration reader's walk over the lines of one trelin.ini: which section is open, what
// each line gives the settings, and what the reader warns of as it goes.
#include <string>
#include <string_view>
#include <vector>

#include "settings/section_table.h"
#include "settings/settings.h"

namespace trelin::ini {

class IniLines {
 public:
  // `utf8`: the file is UTF-8, its texts are turned into Windows-1250 and its paths into the
  // host's. The pole table and the track rule's limits are to be cleared by the caller.
  IniLines(Settings& settings, bool utf8) : s_(settings), utf8_(utf8) {}

  // Line `number` (1-based) as the file holds it, without its line end.
  void Line(std::string_view raw, int number);
  // After the last line and the adjustments of the values: the warnings that the whole file
  // decides (sections missing, no pole types, types without wires or twice).
  void Finish();
  // The line of the value that the section `title` took at this read (its empty line too), or
  // 0; and the line of its last title, or 0.
  int ValueLine(std::string_view title) const;
  int TitleLine(std::string_view title) const;

 private:
  void Warn(int line, std::string text);
  // The warning of a character lost on the way into Windows-1250, for a text that goes there.
  void WarnLossy(int line);
  // An empty value line waits for the next line that is not empty to tell which warning it is.
  void Settle(const std::string& text, bool bracket);
  void Opened(const Section* section, const std::string& text, const std::string& plain,
              bool bracket, int number);
  void Take(const std::string& text, const std::string& original, int number);
  void TakeValue(const std::string& text, const std::string& original, int number);
  void TakePoleLine(std::string text, int number);
  void TakeTrackLine(std::string text, int number);
  void TakeKeyLine(const std::string& text, int number);

  Settings& s_;
  bool utf8_;
  const Section* section_ = nullptr;
  int trackLine_ = 0;
  bool lossy_ = false;                // the line has a character that Windows-1250 lacks
  const Section* pending_ = nullptr;  // its value line was empty
  int pendingLine_ = 0;
  std::vector<const Section*> seen_;   // the sections whose title the file holds
  std::vector<const Section*> meant_;  // named by a warning of an unknown title
  std::vector<std::pair<const Section*, int>> valueLines_, titleLines_;
  std::vector<int> typeLines_;  // the line of each pole type, in table order
};

}  // namespace trelin::ini
