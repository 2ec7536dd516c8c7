// Where the progress bar stands for a run's progress.
#include <gtest/gtest.h>

#include "engine/run_progress.h"

namespace trelin {
namespace {

TEST(RunProgress, TheBarFollowsThePhaseAndItsCounts) {
  struct Case {
    Progress progress;
    // Whether there is a bar at all, and whether its percentage means anything: reading has a bar
    // but no known total.
    bool some, known;
    int percent;
  };
  // Neighbours fill the first 40 percent and drawing the other 60: 1 of 4 drawn gives 40 + 60 / 4
  // = 55, and 1 of 100 neighbours gives 0.4, shown as 0.
  const Case cases[] = {
      {{Phase::Reading, 0, 0, "/sim/scenery/a.scn"}, true, false, 0},
      {{Phase::Neighbours, 1, 100, {}}, true, true, 0},
      {{Phase::Neighbours, 50, 100, {}}, true, true, 20},
      {{Phase::Neighbours, 100, 100, {}}, true, true, 40},
      {{Phase::Drawing, 1, 4, {}}, true, true, 55},
      {{Phase::Drawing, 4, 4, {}}, true, true, 100},
      {{Phase::Drawing, 9, 4, {}}, true, true, 100},  // never past the end
      {{Phase::Drawing, 3, 0, {}}, false, false, 0},  // the two-pole run
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ProgressText(c.progress));
    const std::optional<RunBar> bar = BarOf(c.progress);
    ASSERT_EQ(bar.has_value(), c.some);
    // An expected absence ends the case here, as an empty optional must not be read.
    if (!bar) continue;
    EXPECT_EQ(bar->known, c.known);
    EXPECT_EQ(bar->percent, c.percent);
  }
}

TEST(RunProgress, TextsAreTheProgramsWords) {
  EXPECT_EQ(ProgressText({Phase::Reading, 0, 0, "C:\\sim\\scenery\\a.scn"}),
            "Czytam plik: C:\\sim\\scenery\\a.scn");
  EXPECT_EQ(ProgressText({Phase::Neighbours, 12, 3400, {}}),
            "Wyznaczanie sąsiadów dla słupa: 12/3400");
  // A total of 0 is still written out, though BarOf gives no bar for it.
  EXPECT_EQ(ProgressText({Phase::Drawing, 7, 0, {}}), "Rysuje trelin dla słupa: 7/0");
}

}  // namespace
}  // namespace trelin
