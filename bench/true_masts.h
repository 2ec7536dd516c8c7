#pragma once
// The true masts of a realistic scenery written without them (kTrueMastsFile): set aside by the
// generator, read by the placement measurement, which compares the placed masts with them.
#include <string>
#include <vector>

#include "scenery_layout.h"
#include "structure_kind.h"

namespace trelin::bench {

inline constexpr const char* kTrueMastsFile = "true_masts.txt";

struct TrueMast {
  double x = 0, y = 0, z = 0;
  PoleModel model = PoleModel::DropPiece;
  StructureKind kind = StructureKind::OpenLine;
};

// Writes `masts` to `path`, one "x y z model kind" line each after a comment line. Throws
// std::runtime_error when the file cannot be written.
void WriteTrueMasts(const std::string& path, const std::vector<TrueMast>& masts);

// The masts of a file that WriteTrueMasts wrote. Throws std::runtime_error when it cannot be
// read or a line is not a mast.
std::vector<TrueMast> ReadTrueMasts(const std::string& path);

}  // namespace trelin::bench
