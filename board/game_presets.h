#pragma once
#include "engine/behaviour.h"

namespace lumevard {

// Sets the engine's global behaviour when the game scene starts: no log output, one touch at a
// time, 60 frames per second, the screen kept awake.
class GamePresets : public engine::Behaviour {
 protected:
  void Awake() override;
};

}  // namespace lumevard
