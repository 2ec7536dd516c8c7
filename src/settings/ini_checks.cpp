/*
 * Mends and checks lines of the settings file and words the warnings about them. The two Check
 * functions rewrite the caller's line first, removing quotes or turning decimal commas into
 * points, and then judge the mended text, so the caller must go on with the changed line. Where a
 * warning names the number taken, it comes from LeadingNumber and may differ from what was
 * written. The remaining warning functions put into words a condition the caller has already
 * found, and no state is kept between calls.
 */
#include "settings/ini_checks.h"

#include "base/encoding.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "base/text.h"

namespace trelin::ini {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// "0,6", "-2,8", ",5", "1,5e3": a number but for its one comma, with a digit after it.
bool CommaNumber(std::string_view word) {
  const std::size_t comma = word.find(',');
  // A comma at the end, as in "5,", stops here, which also keeps the index in range.
  if (comma == std::string_view::npos || comma + 1 >= word.size() || !IsDigit(word[comma + 1]))
    return false;
  std::string pointed(word);
  pointed[comma] = '.';
  return IsNumberWord(pointed);
}

std::string InSection(const Section& section) {
  return msg::kWarnInSection + std::string(section.title);
}

// The first word must be a number, and the reading must not join it to the next ("12 5" is 125).
std::string NumberWarning(const Section& section, const std::string& line) {
  const std::vector<std::string_view> words = SplitAt(line, ' ');
  const std::string taken = NumberText(LeadingNumber(line));
  if (!IsNumberWord(words[0]))
    return InSection(section) + msg::kWarnValue + line + msg::kWarnNotNumber + msg::kWarnTakes +
           taken + '.';
  // Values are compared, not texts: "12 5" reads as 125 against 12 and is reported, while further
  // words that leave the number unchanged pass without a warning.
  if (LeadingNumber(line) != LeadingNumber(words[0]))
    return InSection(section) + msg::kWarnRow + line + msg::kWarnSeveralNumbers + taken + '.';
  return {};
}

std::vector<std::string> IntervalWarnings(const Section& section, const std::string& line) {
  const std::vector<std::string_view> words = SplitAt(line, ' ');
  // A single word gives this one warning and is not checked as a number; with more, the first two
  // are checked and the rest ignored.
  if (words.size() < 2)
    return {msg::kWarnSection + std::string(section.title) + msg::kWarnNeedsTwo + line +
            msg::kWarnNeedsTwoSuffix};
  std::vector<std::string> out;
  for (std::size_t i = 0; i < 2; ++i)
    if (!IsNumberWord(words[i]))
      out.push_back(InSection(section) + msg::kWarnValue + std::string(words[i]) +
                    msg::kWarnNotNumber + msg::kWarnTakes + NumberText(LeadingNumber(words[i])) +
                    '.');
  return out;
}

std::string Offsets(const std::string& line) {
  const std::vector<std::string_view> words = SplitAt(line, ' ');
  std::string text;
  for (std::size_t i = 0; i < 3 && i < words.size(); ++i)
    text += (i ? " " : "") + NumberText(LeadingNumber(words[i]));
  return text;
}

}  // namespace

// Works word by word and overwrites in place, so length and positions hold. In "0,6 x 1,5" the
// words start at 0, 4 and 6; the commas at 1 and 7 become points and x is left alone.
bool MendDecimalCommas(std::string& line) {
  bool mended = false;
  std::size_t start = 0;
  while (start <= line.size()) {
    std::size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    const std::string_view word = std::string_view(line).substr(start, end - start);
    if (CommaNumber(word)) {
      line[start + word.find(',')] = '.';
      mended = true;
    }
    start = end + 1;
  }
  return mended;
}

std::string CommaWarning(const Section& section, const std::string& before,
                         const std::string& after) {
  return InSection(section) + msg::kWarnComma + before + msg::kWarnCommaSuffix + after +
         msg::kWarnQuoteEnd;
}

// Each end loses at most one quote, independently, so an unpaired quote goes too. A line of one
// quote is emptied by the first test, and the second then finds nothing.
bool StripQuotes(std::string& line) {
  bool stripped = false;
  if (!line.empty() && line.back() == '"') line.pop_back(), stripped = true;
  if (!line.empty() && line.front() == '"') line.erase(0, 1), stripped = true;
  // The quotes may have held blanks at the ends.
  if (stripped) NormaliseLine(line);
  return stripped;
}

std::vector<std::string> CheckValueLine(const Section& section, std::string& line) {
  std::vector<std::string> out;
  // A comma is a legal part of a path, so paths return before the mending.
  if (section.form == ValueForm::Path) {
    if (StripQuotes(line)) out.push_back(InSection(section) + msg::kWarnQuotedPath);
    return out;
  }
  // Copied because mending overwrites the line. The form is judged afterwards, so "0,6" brings the
  // comma warning but then counts as a number.
  const std::string before = line;
  if (MendDecimalCommas(line)) out.push_back(CommaWarning(section, before, line));
  if (section.form == ValueForm::Number) {
    std::string warning = NumberWarning(section, line);
    if (!warning.empty()) out.push_back(std::move(warning));
  } else if (section.form == ValueForm::Interval) {
    for (std::string& warning : IntervalWarnings(section, line)) out.push_back(std::move(warning));
  }
  return out;
}

// Checks the line as a number whatever form the section has. "1,5 2" gives two warnings: the
// comma, then the joined reading 1.52 instead of 1.5.
std::vector<std::string> CheckNumberLine(const Section& section, std::string& line) {
  std::vector<std::string> out;
  const std::string before = line;
  if (MendDecimalCommas(line)) out.push_back(CommaWarning(section, before, line));
  std::string warning = NumberWarning(section, line);
  if (!warning.empty()) out.push_back(std::move(warning));
  return out;
}

std::string PoleLineWarning(PoleLineNote note, const std::string& line,
                            const PoleTypeTable& types) {
  // Types are numbered from 1, so count is also the newest type; a note must be worded before
  // another type is added.
  const int count = types.PoleTypeCount();
  const std::string model = count > 0 ? types.Type(count).ModelName : std::string();
  switch (note) {
    case PoleLineNote::None:
      return {};
    case PoleLineNote::ShortTypeLine:
      return msg::kWarnTypeLine + line + msg::kWarnShortTypeLine +
             (count > 0 ? msg::kWarnRowsGoAbove + model + '.' : msg::kWarnRowsGoNowhere);
    case PoleLineNote::ModelNotFirst:
      return msg::kWarnLineQuote + line + msg::kWarnModelNotFirst;
    case PoleLineNote::TypeWithoutPositions:
      return msg::kWarnPoleType + model + msg::kWarnTypeWithoutPositions;
    case PoleLineNote::TypeWordDropped:
      // Reads the newest type without testing count, so this note needs a table with at least one
      // type.
      return msg::kWarnTypeLine + line + msg::kWarnTypeWordDropped +
             types.Type(count).ParameterPositions + '.';
    case PoleLineNote::NonNumericRow:
      return msg::kWarnWireRow + line + msg::kWarnNonNumericRow + Offsets(line) + '.';
    case PoleLineNote::RowWithoutType:
      return msg::kWarnWireRow + line + msg::kWarnRowWithoutType;
    case PoleLineNote::ShortRow:
      // "Obrót" with its accent is no turn line: say so rather than call it a stray word.
      return msg::kWarnLineQuote + line +
             (PlainLetters(line).find("obrot") != std::string::npos ? msg::kWarnPolishTurn
                                                                    : msg::kWarnShortRow);
    case PoleLineNote::TurnWithoutType:
      return msg::kWarnTurnLine + line + msg::kWarnTurnWithoutType;
    case PoleLineNote::UnknownTurn:
      return msg::kWarnTurnLine + line + msg::kWarnUnknownTurn;
    case PoleLineNote::TableFull:
      return msg::kWarnTableFull;
  }
  return {};
}

std::string MissingSectionWarning(const Section& section, const Settings& s) {
  // A section need not have a show function; without one, or when it gives nothing, the words for
  // an empty text are used.
  const std::string value = section.show ? section.show(s) : std::string();
  std::string text = msg::kWarnMissingSection + std::string(section.title) + msg::kWarnTakes +
                     (value.empty() ? std::string(msg::kWarnEmptyText) : value) +
                     section.missingMeans + '.';
  // The example must not be null; an empty one leaves out the advice to add the section.
  if (*section.example)
    text += msg::kWarnAddSection + std::string(section.title) + msg::kWarnAddSectionValue +
            section.example + "\".";
  return text;
}

std::string EmptyValueWarning(const Section& section) {
  // Number and Interval have their own words for an empty value; every other form is taken as
  // empty text.
  const char* taken = section.form == ValueForm::Number     ? "0"
                      : section.form == ValueForm::Interval ? msg::kWarnIntervalOff
                                                            : msg::kWarnEmptyText;
  return msg::kWarnSection + std::string(section.title) + msg::kWarnEmptyValue + msg::kWarnTakes +
         taken + '.' + msg::kWarnWriteValue;
}

std::string ValueBelowWarning(const Section& section, const std::string& value) {
  return InSection(section) + msg::kWarnValueBelow + value + msg::kWarnValueBelowSuffix;
}

std::string UnknownSectionWarning(const std::string& title, const Section* meant) {
  std::string text = msg::kWarnUnknownSection + title + msg::kWarnUnknownSectionSuffix;
  // A null meant leaves out the question.
  if (meant) text += msg::kWarnDidYouMean + std::string(meant->title) + '?';
  return text;
}

}  // namespace trelin::ini
