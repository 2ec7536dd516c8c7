/*
 * Goes through the pole records once, from number 1, testing each record read against the three
 * modes, and gives one flag per mode.
 */
#include "gui/app/problem_modes.h"

#include "engine/records/pole_data.h"
#include "engine/records/pole_roles.h"

namespace trelin::app {

std::array<bool, 3> ProblemModes(const platform::FileView& view, const platform::FileView& roles) {
  std::array<bool, 3> found{};
  PoleDataFile file;
  if (!file.OpenView(view)) return found;
  const PoleProblems problems(view, roles);
  PoleRecord record;
  // A failed read ends the scan and keeps the flags found so far.
  for (std::int64_t n = 1; n <= file.RecordCount() && file.Read(n, record); ++n) {
    for (int mode = 1; mode <= 3; ++mode)
      if (problems.Has(n, record, mode)) found[mode - 1] = true;
    if (found[0] && found[1] && found[2]) break;
  }
  return found;
}

}  // namespace trelin::app
