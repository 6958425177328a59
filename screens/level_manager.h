#pragma once
#include "engine/behaviour.h"

namespace lumevard {

// The level browser: packs, level lists and their cards. A component of the manager object.
class LevelManager : public engine::Behaviour {
 public:
  // Applies the stored theme and builds the level lists once; called when the player's record has
  // been loaded at start-up.
  void GenerateLevelsByTheme();
};

}  // namespace lumevard
