#pragma once
// Rotation of an insulator offset about one axis, in place.
#include <array>

namespace trelin {

// Index 1 x, 2 y, 3 z; index 0 is never used.
using AttachPoint = std::array<double, 4>;

void RotPointsX(AttachPoint& point, double angle_rad);
void RotPointsY(AttachPoint& point, double angle_rad);
void RotPointsZ(AttachPoint& point, double angle_rad);

// The sines and cosines of one pole's three rotations, computed once for all its wires.
struct PoleTurn {
  double cosY, sinY, cosX, sinX, cosZ, sinZ;
  // Rotations in degrees; `zAngle` is the Z angle of the program: 180 minus the pole's rotation.
  static PoleTurn FromDegrees(double rotY, double rotX, double zAngle);
};

// Turns an offset by the pole's rotations in the program's order (about Y, then X, then Z);
// the same as RotPointsY, RotPointsX, RotPointsZ with the angles of `turn`.
void TurnOffset(AttachPoint& point, const PoleTurn& turn);

}  // namespace trelin
