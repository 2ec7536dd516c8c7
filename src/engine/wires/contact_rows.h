#pragma once
// Which insulator rows of a pole type carry the contact wire and its messenger: the rows marked
// "J" and "N", or, for a type that marks none, its lowest rows and the row above each.
#include <array>
#include <vector>

#include "settings/pole_types.h"

namespace trelin {

// One contact wire of a type, in the pole's own frame. Twin rows (two contact rows at one
// height, close together) are one wire at their midpoint.
struct ContactWire {
  std::array<int, 2> rows{-1, -1};  // its rows among the type's wires, from 0; the second or -1
  std::array<double, 3> contact{};  // x, y, z offset
  std::array<double, 3> messenger{};
  bool messengerRow = false;  // from a row; else 1.7 m above the contact wire
  double halfGap = 0;         // twin rows: half their distance; 0 for one row

  bool Twin() const { return rows[1] >= 0; }
  bool HasRow(int row) const { return rows[0] == row || rows[1] == row; }
};

// Where no row holds the messenger, it runs this far above the contact wire.
inline constexpr double kMessengerAbove = 1.7;

// The contact wires of every type of a table, computed once for a run.
class ContactRows {
 public:
  explicit ContactRows(const PoleTypeTable& types);
  // The contact wires of type `type` (none for a row that is no type).
  const std::vector<ContactWire>& Of(int type) const;
  // The wires of the type: the rows its spans pair.
  int RowCount(int type) const;

 private:
  std::vector<std::vector<ContactWire>> wires_;  // by type row, 0 unused
  std::vector<int> rows_;
};

// The contact wires of rows `offsets` of one type, in the order of their rows.
std::vector<ContactWire> FindContactWires(const std::vector<WireOffset>& offsets);

}  // namespace trelin
