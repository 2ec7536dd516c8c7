#pragma once
// The traction checks of a program folder, computed when asked: from the traction nodes of
// trelin.scm, the poles of dane.bin with their roles in dane.rol, and the tracks and power
// sources of the scenery that the last run wired (trelin.run). No file is written.
#include <string>

#include "editing/module_blocks.h"
#include "engine/traction/traction_checks.h"

namespace trelin::editing {

struct ModuleTractionCheck {
  ModuleTraction traction;  // what trelin.scm holds
  TractionReport report;
  bool tracks = false;  // the run went by the tracks: heights and wires beside them checked
};

// The checks for `programFolder` (ending with a separator), each file as a change that a killed
// command committed leaves it. False when trelin.scm cannot be read to its end.
bool CheckModuleTraction(const std::string& programFolder, ModuleTractionCheck& out, int threads);

}  // namespace trelin::editing
