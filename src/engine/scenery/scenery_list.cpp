/*
 * Resolves the scenery folder and lists its .scn files anew on each call, keeping nothing in
 * between.
 */
#include "engine/scenery/scenery_list.h"

#include "base/polish_order.h"
#include "platform/files.h"

namespace trelin {

std::string SceneryFolder(const Settings& settings) {
  return platform::ResolvePath(settings.SimulatorFolder + "scenery\\");
}

std::vector<std::string> SceneryNames(const Settings& settings) {
  std::vector<std::string> names = platform::ListFiles(SceneryFolder(settings), ".scn");
  // Sorts in place, so the order ListFiles gives need not matter.
  SortPolish(names);
  return names;
}

}  // namespace trelin
