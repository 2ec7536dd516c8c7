// Placeholder until the map windows exist.
#include "map/map_entry.h"

namespace trelin::map {

void MapModeButton(int) {}
void UnloadMapWindows() {}

}  // namespace trelin::map
