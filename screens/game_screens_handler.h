#pragma once
#include "engine/behaviour.h"

namespace engine {
class Object;
}

namespace lumevard {

// The screen switcher on the manager object: knows the screens' root objects. The changes
// between screens with their fades and slides arrive with the switcher itself.
class GameScreensHandler : public engine::Behaviour {
 public:
  enum class ScreenType {
    HOME = 0,
    SETTINGS = 1,
    LEVEL = 2,
    GAME = 3,
    THEME = 4,
    WEEKLY_LEVEL = 5,
    MY_LEVELS = 6,
    LEVEL_EDITOR = 7,
    EXPLORE = 8,
    FAVORITES = 9,
  };

  // Set in the scene. The board reads the finger only while the game screen is shown.
  engine::Object* gameScreen = nullptr;
};

}  // namespace lumevard
