#pragma once
// The plan points a pole's wires hang from, as the span drawing would place them.
#include <vector>

#include "engine/records/pole_table.h"
#include "settings/pole_types.h"

namespace trelin {

// The plan points a pole's wires hang from: the mean of each group of its insulator points
// (points within 1.5 m of each other form a group, one group a track: a portal or a mast
// between two tracks has one per track), turned by the pole's rotations as the span drawing
// turns them, before any simulated turn. Only the sagging wires count when the type has any
// (straight wires are feeders beside the track); a type without wires hangs them from its
// position. Appends to `points` as x, y pairs.
void WirePoints(const Pole& pole, const PoleTypeTable& types, std::vector<double>& points);

}  // namespace trelin
