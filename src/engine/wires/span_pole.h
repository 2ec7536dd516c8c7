#pragma once
// A pole as a span takes it.
#include <cstdint>

namespace trelin {

struct SpanPole {
  std::int64_t number = 0;  // pole number: PoleTable row and dane.bin record
  double x = 0, y = 0, z = 0;
  double rotZ = 0, rotX = 0, rotY = 0;  // degrees; rotZ whole, 0..359
  int type = 0;                         // PoleType row, checked by the caller
};

}  // namespace trelin
