#pragma once
// The checks of trelin.ini's lines: what a line is read as where its writer may have meant
// otherwise, mended where users mean one thing only (a decimal comma, quotes around a path), and
// the warning that says so.
#include <string>
#include <vector>

#include "settings/pole_types.h"
#include "settings/section_table.h"

namespace trelin::ini {

// Every number word of `line` written with a decimal comma ("0,6", "-2,8") gets a point
// instead; true when any did. Other words, model names and paths among them, stay.
bool MendDecimalCommas(std::string& line);

// The warning for a line of `section` whose decimal commas were mended from `before` to `after`.
std::string CommaWarning(const Section& section, const std::string& before,
                         const std::string& after);

// A double quote at either end of `line` removed ("Copy as path" puts them there); true when
// one was.
bool StripQuotes(std::string& line);

// The warnings of a Value line of `section` that is not empty, in the order of their causes;
// `line` comes back as the reader takes it (commas and quotes mended).
std::vector<std::string> CheckValueLine(const Section& section, std::string& line);

// The same for one value line of the track rule's section.
std::vector<std::string> CheckNumberLine(const Section& section, std::string& line);

// The warning for a line of the pole type section taken as `note` (empty for None); `types` is
// the table after the line.
std::string PoleLineWarning(PoleLineNote note, const std::string& line, const PoleTypeTable& types);

// The warning for a section without its value: absent from the file or with an empty value line.
std::string MissingSectionWarning(const Section& section, const Settings& s);
std::string EmptyValueWarning(const Section& section);
// An empty value line whose next line holds `value`.
std::string ValueBelowWarning(const Section& section, const std::string& value);
// A bracketed `title` that names no section, with the section it may have meant.
std::string UnknownSectionWarning(const std::string& title, const Section* meant);

}  // namespace trelin::ini
