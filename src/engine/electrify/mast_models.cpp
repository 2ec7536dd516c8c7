/*
 * Turns mast spots into typed, rotated entries and writes them as include lines. ResolveModels
 * comes first: it maps the configured names to type rows and refuses types whose parameter
 * positions cannot be written. ChooseModels then picks a row and rotation for each spot and shifts
 * the mast so that its wire meets the spot. PoleOf and MastModuleText both take the resulting
 * values, so the wiring and the module agree.
 */
#include "engine/electrify/mast_models.h"

#include <algorithm>
#include <cmath>

#include "base/messages.h"
#include "base/numbers.h"
#include "base/rotation.h"
#include "engine/wires/contact_rows.h"

namespace trelin::electrify {
namespace {

constexpr int kMostParameters = 64;  // a type's positions beyond this are no entry to write

// The word numbers (1-based parameters) of x, height, y, rotation Z, X, Y, or false when two
// share one, or one is no whole parameter number.
bool WrittenSlots(const ParameterSlots& slots, int (&parameter)[6]) {
  if (!slots.Usable()) return false;
  for (int k = 0; k < slots.count; ++k) {
    const double p = slots.position[k];
    // Written as a negation so that NaN fails too, and checked before the cast to int.
    if (!(p >= 1 && p <= kMostParameters) || p != std::floor(p)) return false;
    parameter[k] = static_cast<int>(p);
    for (int j = 0; j < k; ++j)
      if (parameter[j] == parameter[k]) return false;
  }
  return true;
}

struct RoleKey {
  const char* key;
  std::string ElectrifySettings::*model;
  int RoleModels::*row;
};

constexpr RoleKey kRoles[] = {
    {"maszt_lewy", &ElectrifySettings::lineLeft, &RoleModels::lineLeft},
    {"maszt_prawy", &ElectrifySettings::lineRight, &RoleModels::lineRight},
    {"kotwa", &ElectrifySettings::anchor, &RoleModels::anchor},
    {"maszt_podniesiony", &ElectrifySettings::raised, &RoleModels::raised},
    {"bramka", &ElectrifySettings::portal, &RoleModels::portal},
    {"zwis", &ElectrifySettings::drop, &RoleModels::drop},
};

}  // namespace

std::string ResolveModels(const ElectrifySettings& settings, const PoleTypeTable& types,
                          RoleModels& models) {
  // Rows left by an earlier call must not survive in roles that now have no name.
  models = RoleModels{};
  for (const RoleKey& role : kRoles) {
    const std::string& name = settings.*role.model;
    if (name.empty()) continue;
    const int row = types.FindPoleType(name);
    if (row == 0)
      return msg::kElectrifyModel + name + msg::kElectrifyModelOf + role.key +
             msg::kElectrifyNoType;
    int parameter[6];
    if (!WrittenSlots(types.Slots(row), parameter))
      return msg::kElectrifyModel + name + msg::kElectrifyModelOf + role.key +
             msg::kElectrifyNoSlots;
    models.*role.row = row;
  }
  // One side is enough, as ChooseModels uses it for both.
  if (models.lineLeft == 0 && models.lineRight == 0) return msg::kElectrifyNoLineMast;
  return "";
}

std::vector<PlacedMast> ChooseModels(const std::vector<MastSpot>& spots, const RoleModels& m,
                                     const PoleTypeTable& types) {
  const ContactRows contacts(types);
  std::vector<PlacedMast> placed;
  placed.reserve(spots.size());
  for (const MastSpot& spot : spots) {
    // A left mast is the left model, or the right one turned half round: each tension length
    // takes the other.
    const bool odd = spot.parity % 2 != 0;
    // Side +1 at parity 0 takes the left model as it is; at parity 1 it takes the right one turned
    // by 180.
    const bool left = (spot.side > 0) != odd;
    int line = left ? m.lineLeft : m.lineRight;
    if (line == 0) line = left ? m.lineRight : m.lineLeft;
    double turn = spot.turn + (odd ? 180 : 0);
    int type = line;
    switch (spot.role) {
      case MastRole::Anchor:
        type = m.anchor ? m.anchor : line;
        break;
      case MastRole::Raised:
        type = m.raised ? m.raised : line;
        break;
      case MastRole::Drop:
        type = m.drop ? m.drop : line;
        break;
      case MastRole::Portal:
        type = m.portal;
        turn = spot.turn;
        break;
      case MastRole::Branch:
        // The half turn is undone here, while the model still follows the parity.
        turn = spot.turn;
        break;
      case MastRole::Line:
        break;
    }
    // Reached by a portal without a model, as the other roles fall back to the line mast.
    if (type == 0) continue;
    PlacedMast mast;
    // The program's axis of rotation r is (sin r, cos r): an axis along heading h is r = 90 - h.
    mast.rotZ = NormaliseRotationZ(90 - spot.heading - turn).value_or(0);
    AttachPoint contact{0, 0, 0, 0};
    if (const std::vector<ContactWire>& wires = contacts.Of(type);
        spot.role != MastRole::Portal && !wires.empty()) {
      contact = {0, wires.front().contact[0], wires.front().contact[1], wires.front().contact[2]};
      // The offset is turned with the mast before it is subtracted, or the wire would miss the
      // spot's point on a rotated mast.
      TurnOffset(contact, PoleTurn::FromDegrees(0, 0, 180 - mast.rotZ));
    }
    // With the spot at x 100 and a turned offset of 2.5 the mast stands at 97.5; rounding here
    // gives the wired pole and the written entry the same value.
    mast.x = RoundHalfEven(spot.x - contact[1], 3);
    mast.y = RoundHalfEven(spot.y - contact[2], 3);
    mast.z = RoundHalfEven(spot.z - contact[3], 3);
    mast.type = type;
    mast.role = spot.role;
    placed.push_back(mast);
  }
  return placed;
}

Pole PoleOf(const PlacedMast& mast) {
  Pole pole;
  pole.x = mast.x;
  pole.y = mast.y;
  pole.z = mast.z;
  pole.rotZ = mast.rotZ;
  pole.type = mast.type;
  return pole;
}

std::string MastModuleText(const std::vector<PlacedMast>& masts, const PoleTypeTable& types) {
  std::string text = msg::kElectrifyModuleHeader;
  text += "\r\n";
  for (const PlacedMast& mast : masts) {
    const ParameterSlots& slots = types.Slots(mast.type);
    int parameter[6];
    // Fills the positions used below only for types that ResolveModels accepts; others must not
    // reach this point.
    WrittenSlots(slots, parameter);
    // In WrittenSlots' order, so the height z comes before y.
    const double values[6] = {mast.x, mast.z, mast.y, mast.rotZ, 0, 0};
    int last = 0;
    // Positions 1, 2, 3 and 5 give last = 5, with a 0 written as the fourth parameter.
    for (int k = 0; k < slots.count; ++k) last = std::max(last, parameter[k]);
    text += "include ";
    text += types.Type(mast.type).ModelName;
    // A parameter that is none of the six the type names is written 0.
    for (int p = 1; p <= last; ++p) {
      double value = 0;
      for (int k = 0; k < slots.count; ++k)
        if (parameter[k] == p) value = values[k];
      text += ' ';
      AppendNumberText(text, value);
    }
    text += " end\r\n";
  }
  return text;
}

}  // namespace trelin::electrify
