#pragma once
// The numbers of the SVG picture. Its coordinates run from the area's corner of greatest x
// and y, rightwards as x falls and downwards as y falls (a greater x further left, a greater y
// higher, as the window shows the plan), written with as many decimals as a tenth of a pixel
// needs and no more, so that a picture of a million poles stays small. Written at a pointer:
// the picture's hot path.
#include <cstddef>
#include <cstdint>
#include <string>

#include "plan/plan_model.h"

namespace trelin::plan {

class SvgNumbers {
 public:
  static constexpr std::size_t kRoom = 32;  // the longest text of one number

  SvgNumbers() = default;
  // For a picture of `area` at `unitsPerPixel` scenery units a pixel: 0 to 6 decimals.
  SvgNumbers(const PlanRect& area, double unitsPerPixel);

  int Decimals() const { return decimals_; }
  // Writes the picture coordinate of a scenery x or y, rounded to Decimals() (halves to
  // even), without trailing zeros, at `out`, which has room for kRoom bytes; gives the end.
  char* X(char* out, double x) const { return Write(out, right_ - x); }
  char* Y(char* out, double y) const { return Write(out, top_ - y); }
  // The same for a coordinate of the picture itself.
  char* Value(char* out, double value) const { return Write(out, value); }
  // Appends "x,y" of the point's picture position.
  void Point(std::string& out, PlanPoint p) const;
  // A length for attributes (radius, stroke width): four significant digits.
  static std::string Length(double units);

  // Plain decimal digits.
  static char* Whole(char* out, std::int64_t value);
  // Copies a text without its terminating NUL.
  template <std::size_t N>
  static char* Literal(char* out, const char (&text)[N]) {
    for (std::size_t i = 0; i + 1 < N; ++i) *out++ = text[i];
    return out;
  }

 private:
  char* Write(char* out, double value) const;

  double right_ = 0, top_ = 0;
  int decimals_ = 3;
  std::int64_t factor_ = 1000;
};

}  // namespace trelin::plan
