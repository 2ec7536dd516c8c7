/*
 * Works out, from the insulator rows of each pole type, where its contact wires hang and where the
 * messenger above each one runs. The constructor goes through the type table once; for each type
 * with wires it picks the contact rows, joins close pairs into one wire and finds a messenger
 * point for the result. Later calls only look up the stored lists by type number. Marks in the
 * table take precedence over geometry, separately for contact and messenger rows.
 */
#include "engine/wires/contact_rows.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/numbers.h"

namespace trelin {
namespace {

// Serves two tests, both including the limit itself: which rows count as lowest, and which two may
// be twins.
constexpr double kSameHeight = 0.05;    // m: rows at one height
// The limit itself is excluded: rows exactly this far apart stay two wires.
constexpr double kTwinApart = 0.2;      // m: twin rows are closer than this
constexpr double kMessengerSide = 0.3;  // m: the row above an unmarked contact row

// Distance in plan only: a row straight above another is at distance 0.
double Horizontal(const WireOffset& a, const WireOffset& b) {
  return std::hypot(a.OffsetX - b.OffsetX, a.OffsetY - b.OffsetY);
}

// The contact rows: the marked ones, or the rows at the lowest height of those that are
// neither straight nor marked as messenger.
std::vector<int> ContactCandidates(const std::vector<WireOffset>& rows) {
  std::vector<int> marked, free;
  for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
    const WireOffset& r = rows[static_cast<std::size_t>(k)];
    if (r.Mark == WireMark::Contact) marked.push_back(k);
    if (r.Mark == WireMark::None && !r.Straight) free.push_back(k);
  }
  // One contact mark switches the search by height off for the whole type. With neither marked nor
  // free rows the empty list goes back, and the type has no contact wire.
  if (!marked.empty() || free.empty()) return marked;
  double lowest = rows[static_cast<std::size_t>(free[0])].OffsetZ;
  for (int k : free) lowest = std::min(lowest, rows[static_cast<std::size_t>(k)].OffsetZ);
  std::vector<int> low;
  // Measured from the lowest row, not from row to row: of the heights 5.60, 5.64 and 5.68 the
  // first two stay, and the third, 0.08 above the lowest, is left out.
  for (int k : free)
    if (rows[static_cast<std::size_t>(k)].OffsetZ - lowest <= kSameHeight) low.push_back(k);
  return low;
}

// The messenger row of `wire`: the marked row nearest beside it, or, without marks, the row
// nearest above it within a short reach; none when there is no such row.
std::optional<int> MessengerRow(const std::vector<WireOffset>& rows, const WireOffset& wire,
                                const std::vector<int>& contacts) {
  // A single messenger mark in the type rules out the search by height for all its contact wires.
  bool anyMarked = false;
  for (const WireOffset& r : rows) anyMarked = anyMarked || r.Mark == WireMark::Messenger;
  std::optional<int> best;
  double bestDistance = 0;
  for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
    const WireOffset& r = rows[static_cast<std::size_t>(k)];
    if (std::find(contacts.begin(), contacts.end(), k) != contacts.end()) continue;
    double distance = 0;
    if (anyMarked) {
      if (r.Mark != WireMark::Messenger) continue;
      // A marked row is taken at any distance and any height; only the plan distance ranks it.
      distance = Horizontal(r, wire);
    } else {
      if (r.Straight || r.OffsetZ <= wire.OffsetZ || Horizontal(r, wire) > kMessengerSide) continue;
      // Here the height ranks the rows: above a wire at 5.6, a row at 6.8 wins over one at 7.5,
      // even if the latter is nearer in plan.
      distance = r.OffsetZ - wire.OffsetZ;
    }
    // The strict comparison leaves a tie with the earlier row.
    if (!best || distance < bestDistance) best = k, bestDistance = distance;
  }
  return best;
}

std::array<double, 3> OffsetOf(const WireOffset& w) {
  return {w.OffsetX, w.OffsetY, w.OffsetZ};
}

}  // namespace

std::vector<ContactWire> FindContactWires(const std::vector<WireOffset>& rows) {
  const std::vector<int> contacts = ContactCandidates(rows);
  std::vector<bool> taken(contacts.size(), false);
  std::vector<ContactWire> wires;
  for (std::size_t i = 0; i < contacts.size(); ++i) {
    if (taken[i]) continue;
    const WireOffset& first = rows[static_cast<std::size_t>(contacts[i])];
    ContactWire wire;
    wire.rows[0] = contacts[i];
    WireOffset at = first;
    // Takes the first later row that fits, not the nearest, and stops there: a wire has two rows
    // at most, and a third close row starts a wire of its own.
    for (std::size_t j = i + 1; j < contacts.size(); ++j) {
      const WireOffset& other = rows[static_cast<std::size_t>(contacts[j])];
      if (taken[j] || std::fabs(other.OffsetZ - first.OffsetZ) > kSameHeight ||
          !(Horizontal(other, first) < kTwinApart))
        continue;
      taken[j] = true;
      wire.rows[1] = contacts[j];
      // Rows at x -0.05 and 0.05 and one height lie 0.1 apart: half the gap is 0.05 and the wire
      // hangs at x 0.
      wire.halfGap = std::hypot(other.OffsetX - first.OffsetX, other.OffsetY - first.OffsetY,
                                other.OffsetZ - first.OffsetZ) /
                     2;
      at.OffsetX = (first.OffsetX + other.OffsetX) / 2;
      at.OffsetY = (first.OffsetY + other.OffsetY) / 2;
      at.OffsetZ = (first.OffsetZ + other.OffsetZ) / 2;
      break;
    }
    wire.contact = OffsetOf(at);
    // Searched from the midpoint of twin rows, so both share one messenger.
    if (const std::optional<int> m = MessengerRow(rows, at, contacts)) {
      wire.messenger = OffsetOf(rows[static_cast<std::size_t>(*m)]);
      wire.messengerRow = true;
    } else {
      wire.messenger = {at.OffsetX, at.OffsetY, at.OffsetZ + kMessengerAbove};
    }
    wires.push_back(wire);
  }
  return wires;
}

ContactRows::ContactRows(const PoleTypeTable& types) {
  const int count = types.PoleTypeCount();
  // One slot more than there are types, so that a type number is its own index.
  wires_.resize(static_cast<std::size_t>(count) + 1);
  rows_.assign(static_cast<std::size_t>(count) + 1, 0);
  std::vector<WireOffset> offsets;
  for (int t = 1; t <= count; ++t) {
    const PoleType& type = types.Type(t);
    // A type without wires keeps an empty list and a row count of 0.
    if (type.FirstWire.empty()) continue;
    const auto first = static_cast<long long>(LeadingNumber(type.FirstWire));
    const auto last = static_cast<long long>(LeadingNumber(type.LastWire));
    offsets.clear();
    // Both ends are included: rows 3 to 6 give four offsets. The row indexes in a ContactWire
    // count from the type's first row, so index 0 is table row 3 here.
    for (long long row = first; row <= last; ++row) offsets.push_back(types.Wire(row));
    rows_[static_cast<std::size_t>(t)] = static_cast<int>(offsets.size());
    wires_[static_cast<std::size_t>(t)] = FindContactWires(offsets);
  }
}

const std::vector<ContactWire>& ContactRows::Of(int type) const {
  // A lasting empty list, since the function returns a reference also for a number that is no
  // type.
  static const std::vector<ContactWire> kNone;
  if (type < 1 || type >= static_cast<int>(wires_.size())) return kNone;
  return wires_[static_cast<std::size_t>(type)];
}

int ContactRows::RowCount(int type) const {
  if (type < 1 || type >= static_cast<int>(rows_.size())) return 0;
  return rows_[static_cast<std::size_t>(type)];
}

}  // namespace trelin
