#pragma once
// Where the include of the wire module stands in a scenery, as the simulator reads it: its
// LINE and traction nodes hold world coordinates, so the include must stand at the scenery's
// top level, outside every origin block, where no scale applies and the rotation in effect is
// 0 (a rotate lasts until the next one, also across the files that an include reads in).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"

namespace trelin::editing {

// The state in effect at one place of the selected scenery file.
struct Placement {
  bool inOrigin = false, inScale = false;
  bool rotated = false;  // a rotate other than 0 0 0 is in effect, or one that cannot be read
};

struct SceneryPlacement {
  Placement atEnd;           // after the file's last line
  bool endsInBlock = false;  // the file ends inside a node or a block: a line after it is in it
  std::vector<Placement> includes;  // each include of the module in the file, in order
  std::int64_t traction = 0;        // traction nodes of the scenery, the module's own aside
};

// Reads `bytes`, the selected scenery file `scenery` (a name in the scenery folder of
// `settings`), with every file it includes (each file once; a file that is read again counts
// again), the includes of `moduleName` read as places only.
SceneryPlacement ScanPlacement(const Settings& settings, std::string_view bytes,
                               std::string_view moduleName);

}  // namespace trelin::editing
