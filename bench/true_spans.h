#pragma once
// The true spans of a generated scenery (kTrueSpansFile): written by the generator, read by
// the quality measurement.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "structure_kind.h"

namespace trelin::bench {

struct TrueSpan {
  std::int64_t a = 0, b = 0;  // pole numbers, a < b
  bool operator==(const TrueSpan&) const = default;
  auto operator<=>(const TrueSpan&) const = default;
};

// Writes `spans` to `path`, one "a b" line each after a comment line. Throws
// std::runtime_error when the file cannot be written.
void WriteTrueSpans(const std::string& path, const std::vector<TrueSpan>& spans);

// The spans of a file that WriteTrueSpans wrote. Throws std::runtime_error when it cannot be
// read or a line is not two pole numbers.
std::vector<TrueSpan> ReadTrueSpans(const std::string& path);

// The poles of a structure, (pole number, kind), in increasing order: written by the generator
// (kStructureKindsFile), read by the quality measurement. Throw as the spans' functions.
using PoleKinds = std::vector<std::pair<std::int64_t, StructureKind>>;
void WriteStructureKinds(const std::string& path, const PoleKinds& kinds);
PoleKinds ReadStructureKinds(const std::string& path);

}  // namespace trelin::bench
