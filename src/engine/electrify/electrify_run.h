#pragma once
// "Elektryfikuj tory": masts placed along the chosen tracks of a scenery and written into
// trelin-maszty.scm in the program folder, then the scenery wired together with them by the
// track rule, all in one change of the journal (one undo step).
#include <cstdint>
#include <string>

#include "base/feedback.h"
#include "engine/electrify/mast_spots.h"
#include "engine/run_request.h"
#include "platform/change_places.h"
#include "settings/settings.h"

namespace trelin {

inline constexpr const char* kMastModuleName = platform::kMastModuleFile;
std::string MastModulePath(const std::string& programFolder);

struct ElectrifyResult {
  RunResult run;  // the wiring's figures, or the refusal (nothing changed then)
  electrify::PlacementCounts counts;
};

// Electrifies `scenery` (a file of the scenery folder) in `programFolder`: the tracks named by
// `tracks` when given (patterns as the key `tory`), else by "[Elektryfikacja]". The masts stand
// by the rules of that section, never within 10 m along a track of a pole of the scenery; the
// installed copy of trelin-maszty.scm is not read (its masts are placed anew). The scenery is
// then wired by the track rule ("[Dobor sasiadow wedlug torow]", 1 m when it is absent), with
// traction when the configuration asks for it, and trelin-maszty.scm, trelin.scm, dane.bin,
// dane.rol and trelin.run change together. Refused before any work (nothing changed, the
// message in the refusal) when the section names no line mast or a model that cannot be
// placed; otherwise returns and throws as RunWiring. A distance window whose minimum is longer
// than an anchor's span is reported through `feedback`: those anchors get no wire.
ElectrifyResult ElectrifyScenery(const std::string& programFolder, const Settings& settings,
                                 const std::string& scenery, const std::string* tracks,
                                 std::uint64_t seed, Feedback& feedback);

// "maszty: N  kotwy: N  naprężenia: N  bramki: N  przęsła: N  druty: N …": what was placed,
// then the wiring's summary from its spans on.
std::string ElectrifySummary(const ElectrifyResult& result, const std::string& programFolder,
                             const Settings& settings);

}  // namespace trelin
