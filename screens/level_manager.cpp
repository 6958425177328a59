#include "screens/level_manager.h"

namespace lumevard {

// The level lists arrive with the level browser; until then there is nothing to build.
void LevelManager::GenerateLevelsByTheme() {}

}  // namespace lumevard
