/*
 * Turns a point in place about one axis at a time, from an angle or from sines and cosines worked
 * out beforehand, through the same three helpers.
 */
#include "base/rotation.h"

#include <cmath>

#include "base/numbers.h"

namespace trelin {
namespace {

void RotX(AttachPoint& p, double c, double s) {
  // Both old values are kept, as the second result still needs y after p[2] is overwritten.
  double y = p[2], z = p[3];
  p[2] = c * y - s * z;
  p[3] = s * y + c * z;
}

void RotY(AttachPoint& p, double c, double s) {
  double x = p[1], z = p[3];
  p[1] = c * x + s * z;
  p[3] = c * z - s * x;
}

void RotZ(AttachPoint& p, double c, double s) {
  double x = p[1], y = p[2];
  p[1] = c * x - s * y;
  p[2] = s * x + c * y;
}

}  // namespace

void RotPointsX(AttachPoint& point, double angle_rad) {
  RotX(point, std::cos(angle_rad), std::sin(angle_rad));
}
void RotPointsY(AttachPoint& point, double angle_rad) {
  RotY(point, std::cos(angle_rad), std::sin(angle_rad));
}
void RotPointsZ(AttachPoint& point, double angle_rad) {
  RotZ(point, std::cos(angle_rad), std::sin(angle_rad));
}

PoleTurn PoleTurn::FromDegrees(double rotY, double rotX, double zAngle) {
  double y = DegToRad(rotY), x = DegToRad(rotX), z = DegToRad(zAngle);
  // The values must follow the field order of PoleTurn, cosine before sine.
  return {std::cos(y), std::sin(y), std::cos(x), std::sin(x), std::cos(z), std::sin(z)};
}

void TurnOffset(AttachPoint& point, const PoleTurn& t) {
  // Each turn works on the result of the one before, so another order would put the point
  // elsewhere.
  RotY(point, t.cosY, t.sinY);
  RotX(point, t.cosX, t.sinX);
  RotZ(point, t.cosZ, t.sinZ);
}

}  // namespace trelin
