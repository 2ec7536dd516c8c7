#pragma once
// The plan's tests: a pole of the plan as its record would give it.
#include "core/editing_support.h"
#include "plan/plan_model.h"

namespace trelin::test {

inline plan::PlanPole PlanPoleAt(double x, double y, std::int32_t links = 2, int turned = 0,
                                 int crossed = 0) {
  return plan::PlanModel::PoleOf(PoleAt(x, y, links, turned, crossed));
}

}  // namespace trelin::test
