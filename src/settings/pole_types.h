#pragma once
// The pole type table of the configuration: which models are poles, where their coordinates
// and rotations stand among an entry's parameters, and the insulator offsets of their wires.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trelin {

struct PoleType {
  std::string ModelName;           // include name of the model, written with backslashes
  std::string ParameterPositions;  // the numeric words of the type line, joined by blanks
  std::string FirstWire;           // WireTable row of the first wire; empty without wires
  std::string LastWire;            // WireTable row of the last wire
  std::string TurnAxes = "0";      // "0" none, "1" X, "2" Y, "3" X and Y
};

// What a wire row carries for the traction wires: its mark after the numbers, "J" the contact
// wire, "N" the messenger.
enum class WireMark : std::uint8_t { None, Contact, Messenger };

struct WireOffset {
  double OffsetX = 0, OffsetY = 0, OffsetZ = 0;
  bool Straight = false;
  WireMark Mark = WireMark::None;
};

// The parameter positions of a type, as its users read them. `count` tells how many of the six
// the type gives; a type with fewer than four cannot place a pole.
struct ParameterSlots {
  double position[6] = {0, 0, 0, 0, 0, 0};
  int count = 0;
  bool Usable() const { return count >= 4; }
  // Reads the values of an entry split into words (word 0 the include keyword, word 1 the
  // model): x, z, y, rotation Z, rotation X, rotation Y, in the order of the positions. Position
  // n names word n + 1 (taken to the nearest whole number); a value whose position the type
  // does not give, or whose word the entry lacks, stays as it is. Returns how many of the first
  // four were read: a pole needs all four.
  int ReadEntry(const std::vector<std::string_view>& words, double (&values)[6]) const;
};

// What a line of the pole type section was taken as, where the writer may have meant otherwise;
// the configuration reader turns these into warnings.
enum class PoleLineNote {
  None,
  ShortTypeLine,         // a type line of fewer than five words: ignored
  ModelNotFirst,         // ".inc" in a later word than the first: ignored
  TypeWithoutPositions,  // a type with fewer than four numeric parameter positions
  TypeWordDropped,       // a type line with a word that is no number: left out
  NonNumericRow,         // a wire row with a word among its first three that is no number
  RowWithoutType,        // a wire row before the first type: it belongs to no type
  ShortRow,              // fewer than three words: neither a type nor a wire row
  TurnWithoutType,       // a turn line before the first type
  UnknownTurn,           // a turn line whose axes are not X, Y or XY
  TableFull,             // the first line past 500 types or 5000 wire rows
};

class PoleTypeTable {
 public:
  static constexpr int kMaxTypes = 500;
  static constexpr int kMaxWires = 5000;

  PoleTypeTable();

  int PoleTypeCount() const { return static_cast<int>(types_.size()) - 1; }
  // Row 1..PoleTypeCount(); the caller checks the range.
  const PoleType& Type(int row) const { return types_[static_cast<std::size_t>(row)]; }
  bool HasType(long long row) const { return row >= 1 && row <= PoleTypeCount(); }
  const ParameterSlots& Slots(int row) const { return slots_[static_cast<std::size_t>(row)]; }
  // WireTable row 0..5000; any other row reads as zero offsets, like the never-filled row 0.
  const WireOffset& Wire(long long row) const;
  int MaxWiresPerType() const { return maxWiresPerType_; }

  // The first row whose ModelName equals `model` without regard to letter case, or 0.
  int FindPoleType(std::string_view model) const;

  // Reading (used by the configuration reader).
  void Clear();
  // One line of the section; what it was taken as when that may not be what was meant.
  PoleLineNote HandleLine(const std::string& line);
  void FinishRead();

 private:
  PoleLineNote HandleTurn(const std::string& line);
  PoleLineNote AddType(const std::vector<std::string_view>& words);
  PoleLineNote AddWire(const std::vector<std::string_view>& words);

  std::vector<PoleType> types_;  // row 0 unused
  std::vector<ParameterSlots> slots_;
  std::vector<WireOffset> wires_;  // rows 0..5000
  int wireRow_ = 0, currentWireCount_ = 0, maxWiresPerType_ = 0;
  bool full_ = false;
};

}  // namespace trelin
