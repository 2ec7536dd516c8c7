/*
 * Builds the pole type table from the lines of its section. HandleLine sorts each line into a
 * turn, a type or a wire row, and turns and wire rows attach to the type added last, so the order
 * of lines matters. Wires of all types share one array, in which a type marks its own stretch by
 * its first and last row. Clear starts a read, and FinishRead has to close it to count the last
 * type's wires.
 */
#include "settings/pole_types.h"

#include <cmath>

#include "base/numbers.h"
#include "base/text.h"

namespace trelin {
namespace {

ParameterSlots ReadSlots(const std::string& positions) {
  ParameterSlots slots;
  if (positions.empty()) return slots;
  for (std::string_view word : SplitAt(positions, ' ')) {
    // Numbers after the sixth are ignored, which also keeps the write inside the array.
    if (slots.count == 6) break;
    slots.position[slots.count++] = LeadingNumber(word);
  }
  return slots;
}

}  // namespace

int ParameterSlots::ReadEntry(const std::vector<std::string_view>& words,
                              double (&values)[6]) const {
  // Converted before the subtraction, so an entry without words gives -1 rather than a huge
  // unsigned number, and no position fits.
  const double last = static_cast<double>(words.size()) - 1;
  int read = 0;
  for (int slot = 0; slot < count; ++slot) {
    // Compared as a double: a position such as 1e30 or -5 names no word, without overflow.
    double index = RoundWhole(position[slot] + 1);
    // Position 3 names word 4, which an entry of five words still has and one of four lacks.
    // Written as a negation so that a NaN is skipped too.
    if (!(index >= 0 && index <= last)) continue;
    values[slot] = LeadingNumber(words[static_cast<std::size_t>(index)]);
    // The rotations about X and Y are optional and do not count.
    if (slot < 4) ++read;
  }
  return read;
}

PoleTypeTable::PoleTypeTable() {
  Clear();
}

void PoleTypeTable::Clear() {
  // Row 0 is a placeholder, which leaves 0 free to mean "not found" in FindPoleType.
  types_.assign(1, PoleType{});
  slots_.assign(1, ParameterSlots{});
  wires_.assign(kMaxWires + 1, WireOffset{});
  wireRow_ = currentWireCount_ = maxWiresPerType_ = 0;
  full_ = false;
}

const WireOffset& PoleTypeTable::Wire(long long row) const {
  if (row < 0 || row > kMaxWires) return wires_[0];
  return wires_[static_cast<std::size_t>(row)];
}

int PoleTypeTable::FindPoleType(std::string_view model) const {
  for (std::size_t i = 1; i < types_.size(); ++i)
    if (EqualNoCase(types_[i].ModelName, model)) return static_cast<int>(i);
  return 0;
}

PoleLineNote PoleTypeTable::HandleLine(const std::string& line) {
  // Past 500 types or 5000 wire rows the rest of the section is ignored: further lines could
  // only be attached to the wrong type.
  if (full_) return PoleLineNote::None;
  if (ContainsNoCase(line, "obrot")) return HandleTurn(line);
  std::vector<std::string_view> words = SplitAt(line, ' ');
  // Tested before the word count, since a type line also has the three words that make a wire row.
  if (ContainsNoCase(line, ".inc")) {
    if (!ContainsNoCase(words[0], ".inc")) return PoleLineNote::ModelNotFirst;
    return words.size() >= 5 ? AddType(words) : PoleLineNote::ShortTypeLine;
  }
  if (words.size() >= 3) return AddWire(words);
  return line.empty() ? PoleLineNote::None : PoleLineNote::ShortRow;
}

PoleLineNote PoleTypeTable::HandleTurn(const std::string& line) {
  std::string packed;
  for (char c : line)
    if (c != ' ') packed += c;
  // With the blanks gone, "obrot = X Y" yields the axes "XY". The parts are views into `packed`,
  // which must outlive them.
  std::vector<std::string_view> parts = SplitAt(packed, '=');
  if (parts.size() < 2) return PoleLineNote::UnknownTurn;
  if (PoleTypeCount() == 0) return PoleLineNote::TurnWithoutType;
  std::string_view axes = parts[1];
  std::string& turn = types_.back().TurnAxes;
  if (EqualNoCase(axes, "xy") || EqualNoCase(axes, "yx"))
    turn = "3";
  else if (EqualNoCase(axes, "x"))
    turn = "1";
  else if (EqualNoCase(axes, "y"))
    turn = "2";
  else
    return PoleLineNote::UnknownTurn;
  return PoleLineNote::None;
}

PoleLineNote PoleTypeTable::AddType(const std::vector<std::string_view>& words) {
  if (PoleTypeCount() == kMaxTypes) {
    full_ = true;
    return PoleLineNote::TableFull;
  }
  // The next type line closes the count of the type before it.
  if (currentWireCount_ > maxWiresPerType_) maxWiresPerType_ = currentWireCount_;
  currentWireCount_ = 0;
  std::string positions;
  bool dropped = false;
  for (std::size_t i = 1; i < words.size(); ++i) {
    // "a.inc 1 2 x 3 4" keeps "1 2 3 4": the type is usable and the dropped word is reported.
    if (!IsNumberWord(words[i])) {
      dropped = true;
      continue;
    }
    positions.append(words[i]);
    positions += ' ';
  }
  NormaliseLine(positions);
  PoleType type;
  type.ModelName = std::string(words[0]);
  type.ParameterPositions = positions;
  // Both lists grow together so that one row number serves both. A type without enough positions
  // is kept as well; otherwise its wire rows would go to the type before it.
  types_.push_back(std::move(type));
  slots_.push_back(ReadSlots(positions));
  if (!slots_.back().Usable()) return PoleLineNote::TypeWithoutPositions;
  return dropped ? PoleLineNote::TypeWordDropped : PoleLineNote::None;
}

PoleLineNote PoleTypeTable::AddWire(const std::vector<std::string_view>& words) {
  if (wireRow_ == kMaxWires) {
    full_ = true;
    return PoleLineNote::TableFull;
  }
  int w = ++wireRow_;
  WireOffset& wire = wires_[static_cast<std::size_t>(w)];
  wire.OffsetX = LeadingNumber(words[0]);
  wire.OffsetY = LeadingNumber(words[1]);
  wire.OffsetZ = LeadingNumber(words[2]);
  wire.Straight = words.size() >= 4 && EqualNoCase(words[3], "P");
  // The mark is the word after the numbers, or after the straight mark.
  const std::size_t markWord = wire.Straight ? 4 : 3;
  wire.Mark = WireMark::None;
  if (words.size() > markWord) {
    if (EqualNoCase(words[markWord], "J")) wire.Mark = WireMark::Contact;
    if (EqualNoCase(words[markWord], "N")) wire.Mark = WireMark::Messenger;
  }
  ++currentWireCount_;
  const bool numbers = IsNumberWord(words[0]) && IsNumberWord(words[1]) && IsNumberWord(words[2]);
  // Returns before types_.back(), which would be the placeholder row 0 here.
  if (PoleTypeCount() == 0) return PoleLineNote::RowWithoutType;
  PoleType& type = types_.back();
  // Three rows read after wire 4 give the type "5" as its first and "7" as its last wire.
  if (type.FirstWire.empty()) type.FirstWire = WholeText(w);
  type.LastWire = WholeText(w);
  return numbers ? PoleLineNote::None : PoleLineNote::NonNumericRow;
}

void PoleTypeTable::FinishRead() {
  if (currentWireCount_ > maxWiresPerType_) maxWiresPerType_ = currentWireCount_;
  // The result is at least 2, even for a table without wires.
  if (maxWiresPerType_ < 2) maxWiresPerType_ = 2;
}

}  // namespace trelin
