#pragma once
// The one line that sums up a whole-scenery run, for trelin-cli wire and the window's status
// line alike.
#include <string>

#include "engine/wiring_run.h"

namespace trelin {

// "słupy: N  przęsła: N  druty: N  nieodrutowane z dwóch stron: N  odwrócone: N  skrzyżowane: N":
// the poles, spans and wires of `stats`, then the poles of dane.bin in `programFolder` with
// the problem of each map mode, their roles in dane.rol counted (all 0 when the file cannot be
// read). A run with "[Siec trakcyjna]" adds "  trakcja: N  łańcuchy: N  uskoki: N
// bez zasilania: N", the traction nodes and what their checks found. A run by the tracks adds
// "  tory: N  słupy przy torach: N  słupy boczne: N  konstrukcje: N  słupy bez toru: N
// słupy podwójne: N  odrzucone węzły: N". A run that found poles and made no span adds a
// second line, a warning that names the distances of `settings` to look at.
std::string WiringSummary(const RunStats& stats, const std::string& programFolder,
                          const Settings& settings);

}  // namespace trelin
