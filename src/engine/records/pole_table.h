#pragma once
// The run's table of poles: row n is pole n and record n of dane.bin.
#include <cstdint>
#include <vector>

namespace trelin {

struct Pole {
  double x = 0, z = 0, y = 0;           // columns 1, 2 (height of the base), 3
  double rotZ = 0, rotX = 0, rotY = 0;  // columns 4 (whole degrees 0..359), 5, 6
  int type = 0;                         // column 7, 1-based PoleType row
  std::int64_t first = 0, second = 0;   // columns 8 and 9: chosen neighbours, 0 for none
};

// Row 0 is never used: poles are 1..size()-1.
using PoleTable = std::vector<Pole>;

// The distance of the neighbour search, in its order of operations.
double PoleDistance(const Pole& from, const Pole& to);

}  // namespace trelin
