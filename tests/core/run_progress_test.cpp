// The progress bar's reading of a run's status texts.
#include <gtest/gtest.h>

#include "engine/run_progress.h"

namespace trelin {
namespace {

TEST(RunProgress, ReadsThePhaseAndItsCounts) {
  struct Case {
    const char* status;
    bool some, known;
    int percent;
  };
  const Case cases[] = {
      {"Czytam plik: /sim/scenery/a.scn", true, false, 0},
      {"Wyznaczanie sąsiadów dla słupa: 1/100", true, true, 0},
      {"Wyznaczanie sąsiadów dla słupa: 50/100", true, true, 20},
      {"Wyznaczanie sąsiadów dla słupa: 100/100", true, true, 40},
      {"Rysuje trelin dla słupa: 1/4", true, true, 55},
      {"Rysuje trelin dla słupa: 4/4", true, true, 100},
      {"Rysuje trelin dla słupa: 9/4", true, true, 100},  // never past the end
      {"Rysuje trelin dla słupa: 3/0", false, false, 0},
      {"Rysuje trelin dla słupa: x/4", false, false, 0},
      {"Trwa usuwanie drutów...", false, false, 0},
      {"", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    const std::optional<RunProgress> progress = ProgressOfStatus(c.status);
    ASSERT_EQ(progress.has_value(), c.some);
    if (!progress) continue;
    EXPECT_EQ(progress->known, c.known);
    EXPECT_EQ(progress->percent, c.percent);
  }
}

}  // namespace
}  // namespace trelin
