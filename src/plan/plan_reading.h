#pragma once
// Reading the plan from the program folder: the poles from dane.bin, the spans from the
// comment lines of trelin.scm. Both files are read as they stand and never changed.
#include <cstdint>
#include <string>
#include <vector>

#include "plan/plan_model.h"
#include "plan/traction_layer.h"
#include "platform/recovery.h"

namespace trelin::plan {

// Reads every whole record of the dane.bin of `view`, block by block, into `poles` (replacing
// what it held), with the roles of `roles` (dane.rol's view) when that file matches it: the
// memory is that of the plan itself, not of the file. False when the file cannot be opened or
// read to its end.
bool ReadPlanPoles(const platform::FileView& view, std::vector<PlanPole>& poles,
                   const platform::FileView& roles = {});

// Reads the spans of the trelin.scm of `view`: one per distinct pair of PoleIDs named by its
// comment lines (SpanIds), both within the `poleCount` poles, sorted. Every other line that
// begins with "//" is skipped and counted in `badComments`. The file is read in parts on up
// to `threads` further threads. A missing file holds no spans; false when it cannot be read.
bool ReadPlanSpans(const platform::FileView& view, std::size_t poleCount,
                   std::vector<PlanSpan>& spans, std::int64_t& badComments, int threads);

struct PlanLoad {
  std::string refusal;       // the message the user must read; empty when the plan is there
  bool readFailure = false;  // the refusal is a file that could not be read
  bool Ok() const { return refusal.empty(); }
};

// The plan of the program folder `programFolder` (ending with a separator): poles, spans and,
// `withTracks`, the tracks of the recorded scenery (ReadPlanTracks), as a change that a killed
// command committed leaves them (nothing is settled or written here; the caller holds the command
// lock), and the traction checks of its traction wires (the poles they find wrong marked, the
// wires in `traction` when given). Refused when there is nothing to show
// ("Brak pliku dane.bin", "Plik dane.bin jest pusty."), dane.bin holds more records than the
// program handles, a file is no regular one, or a file cannot be read to its end.
PlanLoad LoadPlan(const std::string& programFolder, PlanModel& model, int threads,
                  bool withTracks = true, TractionLayer* traction = nullptr);

// A text that changes whenever one of the files the plan is read from changes (their sizes and
// times of last change): the window reads the plan again when it differs.
std::string PlanFilesStamp(const std::string& programFolder);

}  // namespace trelin::plan
