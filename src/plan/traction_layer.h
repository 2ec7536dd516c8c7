#pragma once
// The traction wires over the plan: each contact wire from end to end, with its chain (the
// wires that power runs along) and whether a source feeds it, and the poles that the traction
// checks found wrong. Read with the plan (plan_reading.h), drawn by the SVG above the spans.
#include <cstdint>
#include <vector>

#include "editing/traction_report.h"
#include "plan/plan_model.h"

namespace trelin::plan {

struct TractionWirePlan {
  PlanPoint a, b;
  std::uint32_t chain = 0;
  bool powered = true;
};

struct TractionLayer {
  std::vector<TractionWirePlan> wires;
  std::int64_t chains = 0, steps = 0, unpowered = 0;
  std::vector<std::size_t> problemPoles;  // indices of PlanModel::poles, increasing
  bool Empty() const { return wires.empty(); }
};

// The layer of `check` for a plan of `poleCount` poles (problem poles beyond them left out).
TractionLayer MakeTractionLayer(const editing::ModuleTractionCheck& check, std::size_t poleCount);

// The shade of a chain: neighbouring chain numbers in clearly different hues.
std::uint32_t ChainRgb(std::uint32_t chain);

inline constexpr std::uint32_t kUnpoweredRgb = 0xd0021b;

}  // namespace trelin::plan
